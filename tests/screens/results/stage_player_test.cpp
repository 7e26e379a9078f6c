// The stage player's walk through a screen's stages, the continue stage, and the rate-us screen carrying out the
// load a result screen asked for.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "results_fixture.h"
#include "screens/results/continue_stage.h"
#include "screens/results/rate_us_screen.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Drives a player directly, without the screen, root or fader that MakeScreen builds, so a failure
// here points to the walk through the stages itself.
class StagePlayerTest : public testing::ResultsTest {
protected:
    /// A bare player over `count` fake stages, with the shared background it switches.
    ScreenStagesPlayer& MakePlayer(int count) {
        // The object stays inactive until its stage list and subscriptions are in place.
        // Activation prepares the stages, so a list set after it would come too late.
        engine::SceneObject& object = Inactive("Player");
        std::vector<engine::Ref<ScreenStage>> list;
        for (int i = 0; i < count; ++i) {
            FakeStage& stage = object.CreateChild("Stage" + std::to_string(i)).AddComponent<testing::FakeStage>();
            // All stages write their names to one list, so its order is the order of showing
            // across the whole player.
            stage.shown = &shownStages;
            stages.push_back(&stage);
            list.emplace_back(&stage);
        }
        auto& made = object.AddComponent<ScreenStagesPlayer>();
        SetField(made, "stages", list);
        made.Complete.Subscribe(nullptr, [this] { ++completions; });
        made.ChangeBackgroundState.Subscribe(nullptr, [this](bool shared) { backgroundShared.push_back(shared); });
        object.SetActive(true);
        return made;
    }
    using FakeStage = testing::FakeStage;

    int completions = 0;
    // One entry per stage shown: true asks for the shared background, false means the stage brings
    // its own.
    std::vector<bool> backgroundShared;
};

TEST_F(StagePlayerTest, StagesPlayInOrderEachAskedWhenItsTurnComes) {
    ScreenStagesPlayer& stagesPlayer = MakePlayer(4);
    // Play has not run yet, so the preparation counted here comes from activation alone.
    for (const FakeStage* stage : stages)
        EXPECT_EQ(stage->initializations, 1) << "every stage is prepared once, shown or not";
    bool keysPaid = false;
    // The lambda captures the flag by reference, so the answer depends on when the player asks. An
    // answer taken at Play would be false and Stage1 would be skipped.
    stages[1]->take = [&keysPaid] { return keysPaid; };
    stages[2]->take = [] { return false; };
    stages[1]->SetOwnBackground(true);

    stagesPlayer.Play();
    EXPECT_EQ(shownStages, std::vector<std::string>{"Stage0"});
    EXPECT_FALSE(stages[1]->Owner().IsActiveSelf()) << "Play hides every stage first";
    keysPaid = true;  // the first stage changes whether the second takes part
    stages[0]->Complete();
    EXPECT_FALSE(stages[0]->Owner().IsActiveSelf());
    stages[1]->Complete();
    // Stage3 is already showing by now. If this repeat counted, it would end Stage3 too and raise
    // completions to 1 before the check below.
    stages[1]->Complete();
    EXPECT_EQ(shownStages, (std::vector<std::string>{"Stage0", "Stage1", "Stage3"})) << "a second call is ignored";
    // Stage0 gives true, Stage1 with its own background false, Stage3 true again. The declined
    // Stage2 adds no entry.
    EXPECT_EQ(backgroundShared, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(completions, 0);
    stages[3]->Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stagesPlayer.CurrentStage(), nullptr);

    shownStages.clear();
    stagesPlayer.Play();
    EXPECT_EQ(shownStages, std::vector<std::string>{"Stage0"}) << "Play always starts from the top";
}

TEST_F(StagePlayerTest, AnEmptyListOrOneThatAllDeclineCompletesInsidePlay) {
    for (int count : {0, 2}) {
        SetUp();
        ScreenStagesPlayer& stagesPlayer = MakePlayer(count);
        for (FakeStage* stage : stages)
            stage->take = [] { return false; };
        // No frame runs between this call and the checks, so completion has to be announced before
        // Play returns.
        stagesPlayer.Play();
        EXPECT_EQ(completions, 1) << count << " stages";
        EXPECT_TRUE(shownStages.empty());
        TearDown();
        // MakePlayer appends to this list without clearing it, so stages left from one pass would
        // be mixed with those of the next.
        stages.clear();
        completions = 0;
    }
}

TEST_F(StagePlayerTest, AStageThatAnswersAfterStopDoesNotMoveTheListOn) {
    ScreenStagesPlayer& stagesPlayer = MakePlayer(2);
    stagesPlayer.Play();
    stagesPlayer.Stop();
    EXPECT_FALSE(stages[0]->Owner().IsActiveSelf());
    // The stage was showing when Stop hid it, so this is a late answer. It must neither show
    // Stage1 nor count as completion, and Stop itself announces none.
    stages[0]->Complete();
    EXPECT_EQ(shownStages, std::vector<std::string>{"Stage0"});
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(stages[1]->Owner().IsActiveSelf());
}

TEST_F(StagePlayerTest, TheContinueStageShowsTheRecordsLevelAndCompletesOnItsButton) {
    engine::SceneObject& object = Inactive("Player");
    engine::SceneObject& stageObject = object.CreateChild("Continue");
    auto& button = stageObject.CreateChild("Button").AddComponent<engine::Button>();
    auto& text = stageObject.CreateChild("Level").AddComponent<engine::Text>();
    auto& stage = stageObject.AddComponent<ContinueStage>();
    SetField(stage, "continueBtn", engine::Ref<engine::Button>(&button));
    SetField(stage, "levelText", engine::Ref<engine::Text>(&text));
    auto& stagesPlayer = object.AddComponent<ScreenStagesPlayer>();
    SetField(stagesPlayer, "stages", std::vector<engine::Ref<ScreenStage>>{&stage});
    stagesPlayer.Complete.Subscribe(nullptr, [this] { ++completions; });
    object.SetActive(true);

    // The record changes after activation has prepared the stage, so the label must not keep a
    // number read back then. The index counts from zero: 6 reads as LEVEL 7.
    PlayerProfile::SetVisualLevelIndex(6);
    stagesPlayer.Play();
    EXPECT_TRUE(stage.ShouldBeShown());
    EXPECT_EQ(text.GetText(), "LEVEL 7");
    EXPECT_TRUE(stageObject.IsActiveSelf());
    button.Click();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(stageObject.IsActiveSelf());
}

class RateUsScreenTest : public testing::ResultsTest {
protected:
    RateUsScreen& MakeRateUs() {
        // Recording starts before the object is activated because activation itself publishes a
        // Closed, which the first test below expects.
        Record(Hub::LoadLevel, "LoadLevel");
        Record(Hub::ReloadLevel, "ReloadLevel");
        Record(Hub::ShowInterstitial, "ShowInterstitial");
        Record(Hub::RateUsScreenClosed, "Closed");
        engine::SceneObject& object = Inactive("RateUs");
        prompt = &object.CreateChild("Root");
        auto& screen = object.AddComponent<RateUsScreen>();
        SetField(screen, "root", engine::Ref<engine::SceneObject>(prompt));
        object.SetActive(true);
        return screen;
    }
    engine::SceneObject* prompt = nullptr;
};

TEST_F(RateUsScreenTest, ItStartsClosedAndLoadsNothing) {
    MakeRateUs();
    EXPECT_EQ(journal, std::vector<std::string>{"Closed"});
    EXPECT_FALSE(prompt->IsActiveSelf());
}

TEST_F(RateUsScreenTest, ClosingCarriesOutTheRequestOnce) {
    struct Case {
        bool load, reload, ad;
        std::vector<std::string> expected;
    };
    // The rows fix the order and priority: the ad comes first, then at most one load, then Closed.
    // With both load and reload set, only ReloadLevel goes out.
    const Case cases[] = {
        {true, false, false, {"LoadLevel", "Closed"}},
        {false, true, false, {"ReloadLevel", "Closed"}},
        {true, true, false, {"ReloadLevel", "Closed"}},
        {false, false, false, {"Closed"}},
        {true, false, true, {"ShowInterstitial", "LoadLevel", "Closed"}},
        {false, false, true, {"ShowInterstitial", "Closed"}},
    };
    for (const Case& c : cases) {
        SetUp();
        RateUsScreen& screen = MakeRateUs();
        // Drops the Closed that activation recorded, leaving only what the request causes.
        journal.clear();
        // Nothing answers the prompt here: the request is carried out and the screen closed again
        // before Publish returns.
        Hub::ShowRateUs.Publish({c.load, c.reload, c.ad});
        EXPECT_EQ(journal, c.expected) << c.load << c.reload << c.ad;
        // Both flags must be down after closing, otherwise the Hide below would load the level a
        // second time.
        EXPECT_FALSE(screen.ShouldLoadLevel() || screen.ShouldReloadLevel());
        journal.clear();
        screen.Hide();
        EXPECT_EQ(journal, std::vector<std::string>{"Closed"}) << "a second close loads nothing";
        TearDown();
        journal.clear();
    }
}

}  // namespace
}  // namespace screens
