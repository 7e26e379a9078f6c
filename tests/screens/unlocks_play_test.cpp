// The hands that screens hand out, in the real game scene: the merged-hand offer before a level (when it is due,
// the late reject button, an accept that merges and selects the hand and starts the level once, a close during a
// load that starts nothing), the feature track on the win screen (its fills, a pair completed by the level's share
// and the way to try the new hands), and the offer to keep a super hand after the level it was worn in. Each of the
// three answers once per showing: no decline while its video plays, and no reward after it was declined.
// SCRAPSTORM_SCREENS_SHOTS=DIR keeps a picture of each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "screens/merge_hand_offer.h"
#include "screens/results/unlock_feature_stage.h"
#include "screens/results/unlock_power_stage.h"
#include "screens/screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

constexpr const char* kOffer = "ScreensCanvas/MergeHandOffer";
constexpr const char* kWinStages = "ScreensCanvas/WinScreen/Root/Stages";

class UnlocksPlayTest : public testing::ScreensLayoutTest {
protected:
    void SetUp() override {
        ScreensLayoutTest::SetUp();
        _observer = Hub::ObservePublishes(nullptr, [this](const foundation::HubSubjectInfo& subject, std::string_view) {
            published.emplace_back(subject.Name());
        });
    }
    void TearDown() override {
        _observer.Dispose();
        ScreensLayoutTest::TearDown();
    }

    int Count(const std::string& subject) const {
        return static_cast<int>(std::count(published.begin(), published.end(), subject));
    }
    /// Runs until `done` holds, in small steps; false after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        constexpr float kStep = 0.05f;
        for (float waited = 0; waited < seconds; waited += kStep) {
            if (done())
                return true;
            Run("wait 0.05");
        }
        return done();
    }
    bool Pressable(const std::string& nameOrText) const {
        const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
        for (const auto& button : screen["buttons"]) {
            if (button["name"] == nameOrText || button["text"] == nameOrText)
                return true;
        }
        return false;
    }
    std::vector<std::string> Errors() const {
        const auto state = nlohmann::json::parse(_driver->Execute("state"));
        return state["errors"].get<std::vector<std::string>>();
    }
    static bool OfferShown() { return Find(std::string(kOffer) + "/Root").IsActiveSelf(); }

    /// Level 7 with both hands of the first pair owned beside the defaults: water and knife make a hand still locked,
    /// and the countdown to the offer has run out.
    static void MakeOfferDue() {
        PlayerProfile::SetVisualLevelIndex(6);
        for (const char* id : {"FireHand", "KnifeHand"})
            HandsManager::UnlockHand(id);
        PlayerProfile::SetLevelsToOfferSuperpower(0);
    }
    /// The lobby, a tap on play, and the ride to the level's start, where the offer comes up. The first level starts
    /// by itself, so the lobby is the second's.
    void RideToTheOffer() {
        LaunchOnTheSecondLevel();
        Run("lobby");
        MakeOfferDue();
        published.clear();
        Run("tap Play");
        ASSERT_TRUE(RunUntil([] { return Offer().IsActive(); }, 20)) << "no offer at the level's start";
    }
    /// The level flow's announcements of a won level 4; the record moves on right after, as the flow does. The
    /// offer to remove advertisements that the win's interstitial stage brings from the fourth level on was seen
    /// before, so that it stands over none of the stages.
    static void WinLevel4() {
        PlayerProfile::SetNoAdsOffered(true);
        // As the tap that started the level did.
        Hub::HideLobbyScreen.Publish();
        Hub::ToggleBottomBar.Publish(false);
        PlayerProfile::SetVisualLevelIndex(3);
        foundation::LevelMetaData meta;
        meta.VisualLevelIndex = 3;
        Hub::LevelLoadingCompleted.Publish(meta);
        Hub::LevelStarted.Publish();
        Hub::LevelComplete.Publish();
        PlayerProfile::SetVisualLevelIndex(4);
    }
    /// Runs past the win screen's delay, its scores stage (this level earned no coins: its own button goes on) and
    /// its interstitial, which may still stand over the next stage, with the offer to remove advertisements that
    /// follows it from the fourth level on, to the stage at `stage` with the game running again.
    void RunToStage(const std::string& stage) {
        const std::string path = std::string(kWinStages) + "/" + stage;
        const std::string scores = std::string(kWinStages) + "/Scores";
        auto ready = [&] { return Find(path).IsActiveInHierarchy() && engine::Time::TimeScale() > 0; };
        auto scoresWaiting = [&] { return Find(scores).IsActiveInHierarchy() && Pressable("Continue"); };
        for (int tries = 0; tries < 4 && !ready(); ++tries) {
            RunUntil(
                [&] {
                    return ready() || Pressable("CloseAdvertisement") || Pressable("DeclineNoAds") || scoresWaiting();
                },
                12);
            if (Pressable("CloseAdvertisement"))
                Run("tap CloseAdvertisement");
            else if (Pressable("DeclineNoAds"))
                Run("tap DeclineNoAds");
            else if (scoresWaiting())
                Run("tap Continue");
        }
        ASSERT_TRUE(ready()) << stage << " did not come";
    }

public:
    /// The merged-hand offer at a level's start, its decline button up.
    void ReachMergeOffer() {
        RideToTheOffer();
        ASSERT_TRUE(RunUntil([this] { return Pressable("No thanks"); }, 4));
    }
    /// The feature stage of a win that left the first pair at 34 %, its decline button up.
    void ReachFeatureStage() {
        WinLevel4();
        RunToStage("Feature");
        ASSERT_TRUE(RunUntil([this] { return Pressable("NO THANKS"); }, 5));
    }
    /// The power stage of a win worn with a merged hand on the left, its decline button up.
    void ReachPowerStage() {
        PlayerProfile::SetUnlockingFeatureData({5, 100, 0});  // the track is done, so its stage stays away
        HandsManager::MergeHand("GlassHand");
        WinLevel4();
        HandsManager::SelectLeftHand("GlassHand");
        RunToStage("Power");
        ASSERT_TRUE(RunUntil([this] { return Pressable("NO THANKS"); }, 3));
    }

    static MergeHandOfferUI& Offer() { return *Find(kOffer).GetComponent<MergeHandOfferUI>(); }
    using ScreensLayoutTest::Find;

protected:
    std::vector<std::string> published;

private:
    engine::Subscription _observer;
};

TEST_F(UnlocksPlayTest, EachWinListHoldsTheFeatureStageOnceThenThePowerStageBeforeContinueAndNoFailListEither) {
    struct Case {
        const char* screen;
        int features;
        int powers;
    };
    for (const Case& c : {Case{"WinScreen", 1, 1}, Case{"SpecialWinScreen", 1, 1}, Case{"FailScreen", 0, 0},
                          Case{"SpecialFailScreen", 0, 0}}) {
        SCOPED_TRACE(c.screen);
        const auto& stages =
            Find(std::string("ScreensCanvas/") + c.screen).GetComponent<ScreenStagesPlayer>()->Stages();
        int features = 0;
        int powers = 0;
        for (const engine::Ref<ScreenStage>& stage : stages) {
            if (dynamic_cast<UnlockFeatureStage*>(stage.TryGet())) {
                EXPECT_EQ(powers, 0) << "the feature stage comes before the power stage";
                ++features;
            }
            if (dynamic_cast<UnlockPowerStage*>(stage.TryGet()))
                ++powers;
        }
        EXPECT_EQ(features, c.features) << "the feature stage adds a level's share each time it shows";
        EXPECT_EQ(powers, c.powers);
        EXPECT_EQ(stages.back()->ObjectName(), "Continue");
    }
}

TEST_F(UnlocksPlayTest, TheMergeOfferIsDueOnlyWhenTheLabIsOpenAHandCanBeMadeNoSuperHandIsWornAndTheCountRanOut) {
    Run("lobby");
    struct Case {
        const char* name;
        std::function<void()> change;
        bool due;
    };
    const Case cases[] = {
        {"every condition holds", [] {}, true},
        {"level 5, before the craft lab", [] { PlayerProfile::SetVisualLevelIndex(4); }, false},
        {"level 6 opens the craft lab", [] { PlayerProfile::SetVisualLevelIndex(5); }, true},
        {"no recipe of owned hands", [] { PlayerProfile::UnlockedHandIds().erase("KnifeHand"); }, false},
        {"the only result was merged already", [] { HandsManager::MergeHand("BlueShotHand"); }, false},
        {"the only result is owned", [] { HandsManager::UnlockHand("BlueShotHand"); }, false},
        {"a super hand on the left", [] { HandsManager::SelectLeftHand("GlassHand"); }, false},
        {"a super hand on the right", [] { HandsManager::SelectRightHand("GlassHand"); }, false},
        {"a level still to go", [] { PlayerProfile::SetLevelsToOfferSuperpower(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
        PlayerProfile::MergedHandsIds().clear();
        HandsManager::SelectLeftHand("LightHand");
        HandsManager::SelectRightHand("WaterHand");
        MakeOfferDue();
        c.change();
        EXPECT_EQ(Offer().ShoudBeShow(), c.due);
    }
}

TEST_F(UnlocksPlayTest, AnAcceptedOfferMergesAndSelectsTheHandAndStartsTheLevelOnceForThisLevelOnly) {
    PlayerProfile::SetZuvadar(1);
    RideToTheOffer();
    EXPECT_EQ(Count("OfferMergeHand"), 1);
    EXPECT_EQ(PlayerProfile::LevelsToOfferSuperpower(), 3) << "the countdown starts again with the offer";
    EXPECT_EQ(Offer().MergingHandId(), "BlueShotHand") << "the one recipe of owned hands";
    Run("wait 0.4");
    EXPECT_FALSE(OfferShown()) << "the panel comes half a second after the offer";
    Run("wait 0.2");
    ASSERT_TRUE(OfferShown());
    EXPECT_FALSE(Pressable("No thanks"));
    Run("wait 1.8");
    EXPECT_FALSE(Pressable("No thanks")) << "2.5 s after the offer, not before";
    Run("wait 0.3");
    EXPECT_TRUE(Pressable("No thanks"));
    Shot("merge_hand_offer");
    ExpectReadableAndInView(Find(kOffer));
    EXPECT_EQ(Find(std::string(kOffer) + "/Root/Frame/HandName").GetComponent<engine::Text>()->GetText(),
              "Blue Blaster");
    EXPECT_EQ(Count("LevelStarted"), 0) << "the level waits for the answer";

    Run("tap Use 1");
    EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
    EXPECT_TRUE(HandsManager::IsMergedHand("BlueShotHand"));
    EXPECT_FALSE(HandsManager::IsUnlockedHand("BlueShotHand"));
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "BlueShotHand");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "BlueShotHand");
    EXPECT_FALSE(Offer().IsActive());
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Count("LevelStarted"), 1);
    EXPECT_EQ(Count("ShowInterstitial"), 0) << "only a rejection asks for an interstitial";
    Offer().Hide();
    Offer().Hide();
    EXPECT_EQ(Count("LevelStarted"), 1) << "a later close starts nothing";

    // The merged hand is not owned: the next level's load puts the hands worn before back.
    Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "LightHand");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "WaterHand");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UnlocksPlayTest, WhileTheOffersVideoPlaysItCannotBeDeclinedAndItsRewardMergesTheHandOnce) {
    RideToTheOffer();
    ASSERT_TRUE(RunUntil([this] { return Pressable("No thanks"); }, 4));
    Run("tap Take it");
    EXPECT_FALSE(Pressable("No thanks")) << "the offer waits for the video's answer";
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 6));
    Run("tap CloseAdvertisement");
    ASSERT_TRUE(RunUntil([] { return !Offer().IsActive(); }, 1));
    EXPECT_TRUE(HandsManager::IsMergedHand("BlueShotHand"));
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "BlueShotHand");
    Run("wait 0.5");
    EXPECT_EQ(Count("LevelStarted"), 1);
    EXPECT_EQ(Count("ShowInterstitial"), 0);
}

TEST_F(UnlocksPlayTest, ARejectionAsksForAnInterstitialAndStartsOnceWhateverTheTaps) {
    RideToTheOffer();
    ASSERT_TRUE(RunUntil([this] { return Pressable("No thanks"); }, 4));
    const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
    std::string at;
    for (const auto& button : screen["buttons"]) {
        if (button["text"] == "No thanks")
            at = std::to_string(button["x"].get<float>()) + " " + std::to_string(button["y"].get<float>());
    }
    Run("tap " + at);
    Run("tap " + at);
    // A second press that got through before the button went away (the same frame's other finger).
    Find(std::string(kOffer) + "/Root/Frame/Reject").GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(Count("LevelStarted"), 1);
    EXPECT_EQ(Count("ShowInterstitial"), 1);
    // A video's reward that comes after the rejection buys nothing.
    Find(std::string(kOffer) + "/Root/Frame/Accept").GetComponent<RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_TRUE(PlayerProfile::MergedHandsIds().empty());
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "LightHand");
    EXPECT_EQ(Count("LevelStarted"), 1);
}

TEST_F(UnlocksPlayTest, AnOfferOpenWhenALoadStartsClosesWithoutStartingALevel) {
    RideToTheOffer();
    Hub::LevelLoadingStarted.Publish(foundation::LevelMetaData{});
    EXPECT_FALSE(Offer().IsActive());
    Offer().Hide();
    Run("wait 1");
    EXPECT_FALSE(OfferShown()) << "the pending panel stays away";
    EXPECT_EQ(Count("LevelStarted"), 0);

    // Closed from outside while a load runs (a second offer opened before the load ended): nothing starts either.
    int started = 0;
    Offer().Show([&] { ++started; });
    Offer().Hide();
    EXPECT_EQ(started, 0) << "a close during a load starts nothing";
    Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
    Offer().Show([&] { ++started; });
    Offer().Hide();
    Offer().Hide();
    EXPECT_EQ(started, 1) << "one offer, one callback";
}

TEST_F(UnlocksPlayTest, FillsTakeTheirShareOfASecondAtMostAndAFastSpeedIsKept) {
    UnlockFeatureUI& view = *Find(std::string(kWinStages) + "/Feature/Card").GetComponent<UnlockFeatureUI>();
    struct Case {
        float added;
        float speed;  // percent per second
    };
    // With the default 0.1 % a second every whole percent would take longer than the second a fill may last.
    for (const Case& c : {Case{1, 1}, Case{34, 34}, Case{32, 32}, Case{100, 100}}) {
        view.PlayProgressAnimation(0, c.added);
        EXPECT_FLOAT_EQ(view.ProgressSpeed(), c.speed) << c.added;
    }
    foundation::testing::SetField(view, "evaluationSpeed", 50.0f);
    view.PlayProgressAnimation(10, 34);
    EXPECT_FLOAT_EQ(view.ProgressSpeed(), 50) << "34 % at 50 % a second fits in the second";
    view.PlayProgressAnimation(10, 80);
    EXPECT_FLOAT_EQ(view.ProgressSpeed(), 80);
    foundation::testing::SetField(view, "evaluationSpeed", UnlockFeatureUI::kDefaultEvaluationSpeed);
}

TEST_F(UnlocksPlayTest, TheLastShareCompletesThePairAndTryingTheHandsLoadsOnAndOpensTheLaboratory) {
    // Two of the pair's three levels are in: 68 %; the third adds the 32 % that are left.
    PlayerProfile::SetUnlockingFeatureData({0, 68, 0});
    WinLevel4();
    RunToStage("Feature");
    const std::string card = std::string(kWinStages) + "/Feature/Card";
    UnlockFeatureUI& view = *Find(card).GetComponent<UnlockFeatureUI>();
    EXPECT_TRUE(HandsManager::IsUnlockedHand("FireHand"));
    EXPECT_TRUE(HandsManager::IsUnlockedHand("KnifeHand"));
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Index, 1) << "the track moved on to the next pair";
    EXPECT_TRUE(view.NewFeatureUnlocked());
    EXPECT_EQ(Find(card + "/Caption").GetComponent<engine::Text>()->GetText(), "LEVEL 4");
    EXPECT_FALSE(Pressable("TRY THEM")) << "the fill runs first";
    ASSERT_TRUE(RunUntil([&] { return !view.AnimationIsPlaying(); }, 1.2f));
    EXPECT_EQ(Find(card + "/Percent").GetComponent<engine::Text>()->GetText(), "100%");
    Run("wait 0.5");
    EXPECT_TRUE(Pressable("TRY THEM"));
    EXPECT_FALSE(Pressable("CONTINUE"));
    EXPECT_FALSE(Pressable("NO THANKS"));
    Shot("feature_complete");
    ExpectReadableAndInView(Find(std::string(kWinStages) + "/Feature"));

    Run("tap TRY THEM");
    EXPECT_EQ(Count("TryHand"), 1);
    EXPECT_TRUE(Find(std::string(kWinStages) + "/Continue").IsActiveInHierarchy()) << "the screen's last stage";
    Run("tap CONTINUE");
    EXPECT_EQ(Count("LoadLevel"), 1) << "the next level loads at once";
    EXPECT_EQ(Count("ShowRateUs"), 0) << "the rate-us prompt waits for the laboratory";
    EXPECT_EQ(Count("ToggleLab"), 0);
    ASSERT_TRUE(RunUntil([this] { return Pressable("Play"); }, 20));
    EXPECT_EQ(Count("ToggleLab"), 1) << "the lobby opens the laboratory when it shows";
    Shot("lobby_after_try_hand");
    // Leaving the laboratory (by the play tab, while it has no screen of its own) lets the prompt come.
    Run("tap Play");
    EXPECT_EQ(Count("ShowRateUs"), 1);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UnlocksPlayTest, ALevelShareLeavesThePairOpenForAVideoAndNoThanksComesLater) {
    WinLevel4();
    RunToStage("Feature");
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Progress, 34) << "a pair of three levels takes 34 % a level";
    const std::string stage = std::string(kWinStages) + "/Feature";
    ASSERT_TRUE(RunUntil([this] { return Pressable("Unlock now"); }, 1.5f));
    EXPECT_EQ(Find(stage + "/Card/Percent").GetComponent<engine::Text>()->GetText(), "34%");
    EXPECT_FALSE(Pressable("NO THANKS"));
    Run("wait 2.6");
    EXPECT_TRUE(Pressable("NO THANKS"));
    Shot("feature_progress");
    ExpectReadableAndInView(Find(stage));

    // A Vovodo completes the pair at once; a second answer for the same showing buys nothing.
    PlayerProfile::SetZuvadar(2);
    Run("wait 0.1");
    Run("tap Use 1");
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Index, 1);
    EXPECT_TRUE(HandsManager::IsUnlockedHand("FireHand"));
    Find(stage + "/Unlock").GetComponent<RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData(), (foundation::FeatureData{1, 0, 0})) << "the next pair untouched";
    ASSERT_TRUE(RunUntil([this] { return Pressable("TRY THEM"); }, 1.5f));
}

TEST_F(UnlocksPlayTest, AMergedHandWornInTheLevelIsOfferedAfterTheWinAndKeptForAVovodo) {
    PlayerProfile::SetUnlockingFeatureData({5, 100, 0});  // the track is done, so its stage stays away
    PlayerProfile::SetZuvadar(1);
    HandsManager::MergeHand("GlassHand");
    HandsManager::SelectLeftHand("GlassHand");
    WinLevel4();
    // The win's load would take the merged hand off; the flow announces the win before any load.
    HandsManager::SelectLeftHand("GlassHand");
    RunToStage("Power");
    UnlockPowerStage& stage = *Find(std::string(kWinStages) + "/Power").GetComponent<UnlockPowerStage>();
    EXPECT_EQ(stage.UnlockingHandId(), "GlassHand") << "the side that is not owned";
    EXPECT_TRUE(Find("ScreensCanvas/SuperHandsPreview/Root").IsActiveSelf());
    EXPECT_FALSE(Pressable("NO THANKS"));
    Run("wait 2.1");
    EXPECT_TRUE(Pressable("NO THANKS"));
    Shot("keep_super_hand");
    ExpectReadableAndInView(Find(std::string(kWinStages) + "/Power"));

    Run("tap Use 1");
    EXPECT_TRUE(HandsManager::IsUnlockedHand("GlassHand"));
    EXPECT_FALSE(Find("ScreensCanvas/SuperHandsPreview/Root").IsActiveSelf()) << "the preview goes with the stage";
    EXPECT_TRUE(Find(std::string(kWinStages) + "/Continue").IsActiveInHierarchy());
    Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GlassHand") << "a kept hand stays on";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(UnlocksPlayTest, WithNeitherSelectedHandOwnedTheDrawPicksOneAndTheNextWinOffersTheOther) {
    PlayerProfile::SetUnlockingFeatureData({5, 100, 0});
    PlayerProfile::SetZuvadar(2);
    for (const char* id : {"GlassHand", "MeteorHand"})
        HandsManager::MergeHand(id);
    auto winWearingBoth = [this] {
        WinLevel4();
        HandsManager::SelectLeftHand("GlassHand");
        HandsManager::SelectRightHand("MeteorHand");
        RunToStage("Power");
    };
    winWearingBoth();
    const std::string path = std::string(kWinStages) + "/Power";
    UnlockPowerStage& stage = *Find(path).GetComponent<UnlockPowerStage>();
    // A draw of 0..99: an odd number offers the right hand, an even one the left.
    for (const int parity : {0, 1}) {
        uint64_t seed = 1;
        for (;; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 100) % 2 == parity)
                break;
        }
        stage.Hide();
        engine::Random::Seed(seed);
        stage.Show();
        EXPECT_EQ(stage.UnlockingHandId(), parity == 1 ? "MeteorHand" : "GlassHand") << "seed " << seed;
    }
    ASSERT_TRUE(RunUntil([this] { return Pressable("Use 1"); }, 1));
    Run("tap Use 1");
    EXPECT_TRUE(HandsManager::IsUnlockedHand("MeteorHand"));
    EXPECT_EQ(PlayerProfile::Zuvadar(), 1);
    ASSERT_TRUE(Find(std::string(kWinStages) + "/Continue").IsActiveInHierarchy());
    // A second answer for the same showing keeps nothing more.
    Find(path + "/Card/Keep").GetComponent<RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_FALSE(HandsManager::IsUnlockedHand("GlassHand")) << "one hand for each showing";
    EXPECT_EQ(PlayerProfile::Zuvadar(), 1);
    EXPECT_TRUE(Find(std::string(kWinStages) + "/Continue").IsActiveInHierarchy());

    // The next win asks again, for the hand still not owned.
    ASSERT_TRUE(stage.ShouldBeShown());
    winWearingBoth();
    EXPECT_EQ(stage.UnlockingHandId(), "GlassHand") << "the side that is not owned";
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "MeteorHand") << "the kept hand stayed on through the load";
    // Declined this time: a reward that comes after the answer keeps nothing either.
    ASSERT_TRUE(RunUntil([this] { return Pressable("NO THANKS"); }, 3));
    Run("tap NO THANKS");
    Find(path + "/Card/Keep").GetComponent<RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_FALSE(HandsManager::IsUnlockedHand("GlassHand"));
    EXPECT_EQ(PlayerProfile::Zuvadar(), 1);
    EXPECT_TRUE(stage.ShouldBeShown());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

/// A stage or offer that sells something for a video or a Vovodo beside a button that declines it.
struct PlacementCase {
    const char* name;
    std::function<void(UnlocksPlayTest&)> reach;  // brings the offer up, with its decline button pressable
    std::string decline;                          // path of the decline button
    const char* video;                            // text of the video button
    std::function<bool()> bought;                 // the video's reward was paid
    std::function<bool()> stillOpen;              // the offer still waits for its answer
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << c.name;
}

std::string WinStage(const std::string& name) {
    return std::string(kWinStages) + "/" + name;
}

const PlacementCase kPlacements[] = {
    {"MergeOffer", [](UnlocksPlayTest& test) { test.ReachMergeOffer(); }, std::string(kOffer) + "/Root/Frame/Reject",
     "Take it", [] { return HandsManager::IsMergedHand("BlueShotHand"); },
     [] { return UnlocksPlayTest::Offer().IsActive(); }},
    {"FeatureStage", [](UnlocksPlayTest& test) { test.ReachFeatureStage(); }, WinStage("Feature/NoThanks"),
     "Unlock now", [] { return HandsManager::IsUnlockedHand("FireHand"); },
     [] { return UnlocksPlayTest::Find(WinStage("Feature")).IsActiveInHierarchy(); }},
    {"PowerStage", [](UnlocksPlayTest& test) { test.ReachPowerStage(); }, WinStage("Power/Card/Reject"), "Keep it",
     [] { return HandsManager::IsUnlockedHand("GlassHand"); },
     [] { return UnlocksPlayTest::Find(WinStage("Power")).IsActiveInHierarchy(); }},
};

class UnlockPlacementsTest : public UnlocksPlayTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(UnlockPlacementsTest, WhileTheVideoPlaysTheOfferCannotBeDeclinedAndItsRewardIsPaid) {
    const PlacementCase& c = GetParam();
    c.reach(*this);
    if (HasFatalFailure())
        return;
    Run(std::string("tap ") + c.video);
    engine::Button& decline = *Find(c.decline).GetComponent<engine::Button>();
    EXPECT_FALSE(decline.IsInteractable()) << "the offer waits for the video's answer";
    decline.Click();
    EXPECT_TRUE(c.stillOpen());
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 6));
    Run("tap CloseAdvertisement");
    Run("wait 0.1");
    EXPECT_TRUE(c.bought());
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Placements, UnlockPlacementsTest, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST_F(UnlocksPlayTest, AfterNoThanksOnTheFeatureStageALateRewardLeavesTheTrackAlone) {
    ReachFeatureStage();
    Run("tap NO THANKS");
    ASSERT_TRUE(Find(WinStage("Continue")).IsActiveInHierarchy());
    Find(WinStage("Feature/Unlock")).GetComponent<RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData(), (foundation::FeatureData{0, 34, 0}));
    EXPECT_FALSE(HandsManager::IsUnlockedHand("FireHand"));
    Run("wait 1.5");
    EXPECT_TRUE(Find(WinStage("Continue")).IsActiveInHierarchy()) << "the screen stays on its last stage";
}

TEST_F(UnlocksPlayTest, AfterNoThanksOnThePowerStageALateRewardKeepsNothingAndTheNextLoadTakesTheHandOff) {
    ReachPowerStage();
    Run("tap NO THANKS");
    ASSERT_TRUE(Find(WinStage("Continue")).IsActiveInHierarchy());
    EXPECT_FALSE(Find("ScreensCanvas/SuperHandsPreview/Root").IsActiveSelf());
    Find(WinStage("Power/Card/Keep")).GetComponent<RewardPlacement>()->ReceiveReward.Publish();
    EXPECT_FALSE(HandsManager::IsUnlockedHand("GlassHand"));
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "GlassHand") << "worn until the next level";
    Hub::LevelLoadingCompleted.Publish(foundation::LevelMetaData{});
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "LightHand");
    EXPECT_TRUE(HandsManager::IsMergedHand("GlassHand")) << "still merged, only taken off";
}

TEST_F(UnlocksPlayTest, AnOfferWithNothingToMergeLogsItAndStillStartsTheLevelOnce) {
    Run("lobby");
    PlayerProfile::SetVisualLevelIndex(6);  // the craft lab is open, but the two hands owned make nothing
    PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
    int started = 0;
    Offer().Show([&] { ++started; });
    EXPECT_EQ(started, 1) << "the level must not wait for an offer that cannot come";
    EXPECT_FALSE(Offer().IsActive());
    Run("wait 1");
    EXPECT_FALSE(OfferShown());
    Offer().Hide();
    EXPECT_EQ(started, 1);
    const std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("MergeHandOfferUI:: No hands to merge!"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace screens
