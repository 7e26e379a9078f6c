// The rate-us prompt: when its rule lets it show, how each answer moves the saved record, the level load it carries
// out on closing, one press rating once, the delays of "Later", the closing and the store page, and the debug jump.
#include "screens/results/rate_us_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/profile/local_time.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/widgets.h"
#include "screens/results/results_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::RateUsData;
using foundation::testing::SetField;

// The fixture builds the whole prompt in code and watches it from three sides: the journal for Hub
// subjects, the ratings for tracked answers and the opener for requested addresses. Several tests
// loop over cases and call SetUp and TearDown themselves, so both have to work more than once on
// the same object.
class RateUsTest : public testing::ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // The opener is a fixture member and outlives a single case, so its list is emptied here
        // for cases that call SetUp by hand.
        opener.asked.clear();
        foundation::Links::SetOpener(&opener);
    }
    void TearDown() override {
        // The links hold a plain pointer to a member of this fixture, so it is taken back before
        // the fixture goes away.
        foundation::Links::SetOpener(nullptr);
        ResultsTest::TearDown();
    }

    /// Notes every address asked for and, like a desktop, opens none that is not a web address.
    struct RecordingOpener final : platform::LinkOpener {
        bool Open(std::string_view url) override {
            asked.emplace_back(url);
            // A market address is noted but reported as not opened. The rating test still expects
            // a single entry, so a refused address must not lead to a second request.
            return IsWebUrl(url);
        }
        std::vector<std::string> asked;
    };

    /// The prompt as its template builds it, after a win of level `passed`.
    RateUsScreen& MakePrompt(int32_t passed = 3) {
        // The pointers from an earlier call belong to an earlier prompt. Left in place, they would
        // shift the star indices and be counted by LitStars.
        stars.clear();
        starComponents.clear();
        PlayerProfile::SetVisualLevelIndex(passed);
        Record(Hub::LoadLevel, "LoadLevel");
        Record(Hub::ReloadLevel, "ReloadLevel");
        Record(Hub::RateUsScreenShown, "Shown");
        Record(Hub::RateUsScreenClosed, "Closed");
        // The tracked result is the number of stars pressed, or 0 for "Later".
        Hub::TrackRateUs.Subscribe(
            nullptr, [this](const foundation::RateUsTrackData& data) { ratings.push_back(data.RateResult); });
        // The object stays inactive while it is put together, so the screen does not start before
        // its references are set.
        engine::SceneObject& object = Inactive("RateUs");
        prompt = &object.CreateChild("Root");
        prompt->AddComponent<engine::CanvasGroup>();
        normal = &prompt->CreateChild("Question");
        thanks = &prompt->CreateChild("Thanks");
        cancel = &prompt->CreateChild("Later").AddComponent<engine::Button>();
        std::vector<engine::Ref<StarButton>> list;
        // The order of this list gives each star its value: the button at index 0 rates 1 and the
        // one at index 4 rates 5.
        for (int i = 0; i < 5; ++i) {
            engine::SceneObject& starObject = prompt->CreateChild("Star" + std::to_string(i + 1));
            engine::SceneObject& on = starObject.CreateChild("On");
            engine::SceneObject& off = starObject.CreateChild("Off");
            stars.push_back(&starObject.AddComponent<engine::Button>());
            StarButton& star = starObject.AddComponent<StarButton>();
            SetField(star, "enabledGO", engine::Ref<engine::SceneObject>(&on));
            SetField(star, "disabledGO", engine::Ref<engine::SceneObject>(&off));
            SetField(star, "button", engine::Ref<engine::Button>(stars.back()));
            starComponents.push_back(&star);
            list.emplace_back(&star);
        }
        RateUsScreen& screen = object.AddComponent<RateUsScreen>();
        SetField(screen, "config", engine::Ref<RateUsConfig>(&config));
        SetField(screen, "root", engine::Ref<engine::SceneObject>(prompt));
        SetField(screen, "canvasGroup", engine::Ref<engine::CanvasGroup>(prompt->GetComponent<engine::CanvasGroup>()));
        SetField(screen, "cancelBtn", engine::Ref<engine::Button>(cancel));
        SetField(screen, "normalView", engine::Ref<engine::SceneObject>(normal));
        SetField(screen, "thanksForRatingView", engine::Ref<engine::SceneObject>(thanks));
        SetField(screen, "starButtons", list);
        // Activation has to follow the last SetField. The journal is emptied after it, so that
        // nothing from the setup counts as part of a showing.
        object.SetActive(true);
        journal.clear();
        return screen;
    }
    // Replaces the whole record. The 7 levels and 5 sessions are there to be recognised later: a
    // "Later" must bring the levels to 0 and leave the sessions at 5, and the debug jump adds to
    // the 7.
    static void Answers(bool first, bool second, bool denied) {
        RateUsData data;
        data.RateUsFirstCancel = first;
        data.RateUsSecondCancel = second;
        data.RateUsDeniedCompletely = denied;
        data.RateUsLevels = 7;
        data.RateUsSessionsPlayed = 5;
        PlayerProfile::SetRateUsData(data);
    }
    int LitStars() const {
        int lit = 0;
        for (const StarButton* star : starComponents)
            lit += star->IsLit() ? 1 : 0;
        return lit;
    }

    // Left at its defaults, so the thresholds the tests rely on (3, 12 and 36) are the defaults of
    // the config. The screen refers to this member rather than to a copy made here.
    RateUsConfig config;
    engine::SceneObject* prompt = nullptr;
    engine::SceneObject* normal = nullptr;
    engine::SceneObject* thanks = nullptr;
    engine::Button* cancel = nullptr;
    std::vector<engine::Button*> stars;
    std::vector<StarButton*> starComponents;
    std::vector<int32_t> ratings;
    RecordingOpener opener;
};

TEST_F(RateUsTest, TheRuleCountsLevelsFromTheStartAndEachLaterMovesTheNextShowing) {
    // The thresholds are level numbers: 3 at first, 12 after one "Later", 36 after two; never once denied. Each case
    // presses "Later" when the prompt comes and checks the record it leaves.
    struct Case {
        bool first, second, denied;
        int32_t passed;
        bool shows;
    };
    const Case cases[] = {
        {false, false, false, 2, false}, {false, false, false, 3, true}, {false, false, false, 11, true},
        {true, false, false, 11, false}, {true, false, false, 12, true}, {true, true, false, 35, false},
        {true, true, false, 36, true},   {true, true, true, 500, false}, {false, false, true, 500, false},
    };
    // Taken once before the loop, so any dismissal time saved in a case must be equal or later.
    const int64_t now = foundation::UtcNowSeconds();
    for (const Case& c : cases) {
        // A fresh start for each case, on top of the SetUp the framework has already run. The
        // record and the level number are written after it and before the request is published.
        SetUp();
        SCOPED_TRACE(::testing::Message() << c.first << c.second << c.denied << " at level " << c.passed);
        Answers(c.first, c.second, c.denied);
        RateUsScreen& screen = MakePrompt(c.passed);
        // The first flag of the request asks for a level load and the second for a reload.
        Hub::ShowRateUs.Publish({true, false, false});
        EXPECT_EQ(screen.IsShown(), c.shows);
        if (!c.shows) {
            // When the rule says no, the screen still has to carry out the load and announce its
            // closing, or the game would stop here. "Shown" must be missing.
            EXPECT_EQ(journal, (std::vector<std::string>{"LoadLevel", "Closed"})) << "the load comes at once";
        } else {
            EXPECT_EQ(journal, std::vector<std::string>{"Shown"}) << "nothing loads under the prompt";
            // "Later" appears one second into the showing, so the click waits until just after
            // that.
            RunSeconds(1.1f);
            cancel->Click();
            EXPECT_FALSE(screen.IsShown());
            EXPECT_EQ(journal, (std::vector<std::string>{"Shown", "LoadLevel", "Closed"}));
            EXPECT_EQ(ratings, std::vector<int32_t>{0});
            const RateUsData data = PlayerProfile::RateUsData();
            EXPECT_GE(data.LastCancelTime, now);
            // First, then second, then the end for good; the levels count again from the dismissal.
            EXPECT_EQ(data.RateUsFirstCancel, true);
            // The flags move one step for each dismissal. With only the first set, at level 12,
            // the second becomes true and the denial stays false; with both set, at level 36, the
            // denial becomes true.
            EXPECT_EQ(data.RateUsSecondCancel, c.first);
            EXPECT_EQ(data.RateUsDeniedCompletely, c.first && c.second);
            EXPECT_EQ(data.RateUsLevels, 0);
            EXPECT_EQ(data.RateUsSessionsPlayed, 5);
        }
        TearDown();
        journal.clear();
        // MakePrompt empties the journal but not the ratings, so without this the next dismissal
        // would be compared with a list that already holds a 0.
        ratings.clear();
    }
}

TEST_F(RateUsTest, ARatingEndsThePromptForGoodAndOnlyAHighOneOpensTheStorePage) {
    struct Case {
        int star;  // pressed, from 1
        bool thanks;
        int store;
    };
    // The cases sit on both sides of the boundary: 3 stars still bring the thanks view and no
    // store page, while 4 bring the store page and leave the question up.
    for (const Case& c : {Case{1, true, 0}, Case{3, true, 0}, Case{4, false, 1}, Case{5, false, 1}}) {
        SetUp();
        SCOPED_TRACE(c.star);
        // One "Later" is already on record, so the threshold is 12 and level 20 passes it. It also
        // lets the test check that a rating leaves that flag alone.
        Answers(true, false, false);
        RateUsScreen& screen = MakePrompt(20);
        Hub::ShowRateUs.Publish({false, true, false});
        ASSERT_TRUE(screen.IsShown());
        stars[static_cast<size_t>(c.star - 1)]->Click();
        EXPECT_EQ(LitStars(), c.star);
        EXPECT_EQ(ratings, std::vector<int32_t>{c.star});
        EXPECT_EQ(thanks->IsActiveSelf(), c.thanks);
        EXPECT_EQ(normal->IsActiveSelf(), !c.thanks);
        EXPECT_TRUE(PlayerProfile::RateUsData().RateUsDeniedCompletely);
        EXPECT_TRUE(PlayerProfile::RateUsData().RateUsFirstCancel) << "the other answers stay";
        // The store page is due 0.5 s after the press and the closing after 1 s. The checks fall
        // at 0.45, 0.55 and 1.05 s.
        RunSeconds(0.45f);
        EXPECT_TRUE(opener.asked.empty());
        RunSeconds(0.1f);
        // Built from a count and a value: with a count of 0 the list is empty, with 1 it holds the
        // address once.
        const std::vector<std::string> storePage(static_cast<size_t>(c.store), "market://details?id=games.scrapstorm");
        EXPECT_EQ(opener.asked, storePage) << "half a second after the press";
        EXPECT_TRUE(screen.IsShown());
        EXPECT_EQ(journal.size(), 1u) << "nothing loads while the thanks are on view";
        RunSeconds(0.5f);
        EXPECT_FALSE(screen.IsShown()) << "a second after the press";
        EXPECT_EQ(journal, (std::vector<std::string>{"Shown", "ReloadLevel", "Closed"}));

        journal.clear();
        // The same prompt is asked again before the teardown, with the rating's denial on record.
        // It must go straight to the load without showing.
        Hub::ShowRateUs.Publish({true, false, false});
        EXPECT_EQ(journal, (std::vector<std::string>{"LoadLevel", "Closed"})) << "rated once, never asked again";
        EXPECT_EQ(opener.asked, storePage) << "the store page was asked for once";
        TearDown();
        journal.clear();
        ratings.clear();
    }
}

TEST_F(RateUsTest, OnePressRatesOnceAndLaterNeitherComesNorCountsAfterIt) {
    RateUsScreen& screen = MakePrompt();
    Hub::ShowRateUs.Publish({true, false, false});
    EXPECT_FALSE(cancel->Owner().IsActiveSelf()) << "\"Later\" waits a moment";
    RunSeconds(0.5f);
    // The first press rates 2. The later presses on 5 and again on 2 must change neither the
    // tracked rating nor the lit stars.
    stars[1]->Click();
    stars[4]->Click();
    stars[1]->Click();
    EXPECT_EQ(ratings, std::vector<int32_t>{2});
    EXPECT_EQ(LitStars(), 2);
    // Now 1.1 s into the showing, past the moment when "Later" would appear, but only 0.6 s after
    // the press, so the prompt has not closed yet.
    RunSeconds(0.6f);
    EXPECT_FALSE(cancel->Owner().IsActiveSelf()) << "the delayed \"Later\" stays away after a rating";
    // Clicks the hidden button directly, to show that a dismissal arriving after a rating is
    // neither tracked nor saved.
    cancel->Click();
    EXPECT_EQ(ratings, std::vector<int32_t>{2});
    RunSeconds(0.5f);
    EXPECT_FALSE(screen.IsShown());
    EXPECT_EQ(journal, (std::vector<std::string>{"Shown", "LoadLevel", "Closed"})) << "one load for one showing";
    EXPECT_FALSE(PlayerProfile::RateUsData().RateUsFirstCancel);
}

TEST_F(RateUsTest, EachShowingStartsUnlitWithTheQuestionAndLaterAfterItsDelay) {
    RateUsScreen& screen = MakePrompt();
    // A request with no flag set still brings the prompt up; it only leaves nothing to load
    // afterwards.
    Hub::ShowRateUs.Publish({});
    RunSeconds(0.95f);
    EXPECT_FALSE(cancel->Owner().IsActiveSelf());
    RunSeconds(0.1f);
    EXPECT_TRUE(cancel->Owner().IsActiveSelf());
    EXPECT_TRUE(normal->IsActiveSelf());
    EXPECT_FALSE(thanks->IsActiveSelf());
    EXPECT_EQ(LitStars(), 0);
    cancel->Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"Shown", "Closed"})) << "a request for nothing loads nothing";
    // The "Later" above raised the threshold from 3 to 12, so the level number has to reach 12
    // before the prompt shows again.
    PlayerProfile::SetVisualLevelIndex(12);
    Hub::ShowRateUs.Publish({true, true, false});
    EXPECT_TRUE(screen.IsShown());
    RunSeconds(1.1f);
    cancel->Click();
    EXPECT_EQ(journal.back(), "Closed");
    // The journal still holds the first showing, so only its last two entries are looked at. With
    // both flags set, the reload is the step that gets published.
    EXPECT_EQ(journal[journal.size() - 2], "ReloadLevel") << "the reload wins over the load";
}

TEST_F(RateUsTest, TheDebugJumpCountsADismissalForEachLevelSkippedWhileThePromptWouldShow) {
    struct Case {
        bool first;
        int32_t from, to;  // the record's level number before the jump, and the jump's target
        bool firstAfter, secondAfter, deniedAfter;
        int32_t levelsAfter;
    };
    // The skipped levels are those strictly between the two numbers, and they are added to the
    // starting 7: from 5 to 8 skips 6 and 7 and gives 9, from 5 to 20 skips 14 and gives 21.
    // Whether dismissals count depends on the number before the jump: from 5 both skips count
    // although one "Later" would raise the threshold to 12, and from 2 none does although level 3
    // is passed.
    const Case cases[] = {
        {false, 5, 5, false, false, false, 7},  // no level skipped
        {false, 5, 3, false, false, false, 7},  // backwards
        {false, 5, 8, true, true, false, 9},    // two skipped, the prompt would show
        {false, 5, 20, true, true, true, 21},   // the third dismissal ends it
        {true, 5, 8, true, false, false, 9},    // after a "Later" the prompt waits for level 12
        {false, 2, 4, false, false, false, 8},  // before level 3
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        Answers(c.first, false, false);
        RateUsScreen& screen = MakePrompt(c.from);
        screen.OnForceGoToLevel(c.to);
        const RateUsData data = PlayerProfile::RateUsData();
        EXPECT_EQ(data.RateUsFirstCancel, c.firstAfter);
        EXPECT_EQ(data.RateUsSecondCancel, c.secondAfter);
        EXPECT_EQ(data.RateUsDeniedCompletely, c.deniedAfter);
        EXPECT_EQ(data.RateUsLevels, c.levelsAfter);
        // Dismissals counted by the jump leave no time behind, unlike a real press of "Later".
        EXPECT_EQ(data.LastCancelTime, 0);
        TearDown();
    }
}

}  // namespace
}  // namespace screens
