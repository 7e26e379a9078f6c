// The four result screens: which one a level's end brings up, what ends them, what they ask for when their stages
// are done (with the rate-us screen carrying the request out), the hand-to-try wait, and the shows that a level
// load or a revival cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "results_fixture.h"
#include "screens/results/rate_us_screen.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// Lets the tests loop over the four screen classes; Make turns a value into the matching class.
enum class Kind { Win, SpecialWin, Fail, SpecialFail };

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Win:
            return "WinScreen";
        case Kind::SpecialWin:
            return "SpecialWinScreen";
        case Kind::Fail:
            return "FailScreen";
        case Kind::SpecialFail:
            return "SpecialFailScreen";
    }
    // Reached only for a value outside the enum, since each of the four cases returns.
    return "?";
}

class ResultScreensTest : public testing::ResultsTest {
protected:
    // The order matters where a test builds one screen per kind and then matches the screens to
    // the kinds by index.
    static constexpr Kind kKinds[] = {Kind::Win, Kind::SpecialWin, Kind::Fail, Kind::SpecialFail};

    // Builds the screen with the given number of stages and returns it as the common base, so one
    // test body can serve all four kinds. SpecialFail leaves the switch and is built by the last
    // return, which gives the function a result on every path.
    ResultScreen& Make(Kind kind, int stageCount = 1) {
        switch (kind) {
            case Kind::Win:
                return MakeScreen<WinScreen>(stageCount, KindName(kind));
            case Kind::SpecialWin:
                return MakeScreen<SpecialWinScreen>(stageCount, KindName(kind));
            case Kind::Fail:
                return MakeScreen<FailScreen>(stageCount, KindName(kind));
            case Kind::SpecialFail:
                break;
        }
        return MakeScreen<SpecialFailScreen>(stageCount, KindName(kind));
    }
    static bool IsSpecial(Kind kind) { return kind == Kind::SpecialWin || kind == Kind::SpecialFail; }
    static bool IsWin(Kind kind) { return kind == Kind::Win || kind == Kind::SpecialWin; }

    /// The level of the screen's kind loads and ends as that screen follows.
    static void EndLevelFor(Kind kind) {
        // The load comes first because it tells the screens whether the level is special; the win
        // or death that follows carries no such detail.
        Loaded(IsSpecial(kind));
        IsWin(kind) ? Hub::LevelComplete.Publish() : Hub::PlayerDied.Publish();
    }

    /// Journals the next-step subjects, the rate-us request with what it asks, and adds the rate-us screen.
    void WatchNextSteps() {
        Record(Hub::LoadLevel, "LoadLevel");
        Record(Hub::ReloadLevel, "ReloadLevel");
        // This subscription is made before the rate-us screen exists. The request is therefore
        // journalled ahead of the load that the screen publishes in answer, giving "RateUs(load)"
        // and then "LoadLevel".
        Hub::ShowRateUs.Subscribe(nullptr, [this](const foundation::RateUsRequest& request) {
            journal.push_back(request.ShouldLoadLevel     ? "RateUs(load)"
                              : request.ShouldReloadLevel ? "RateUs(reload)"
                                                          : "RateUs(nothing)");
        });
        // The rate-us screen gets no config, root or buttons here. The tests expect it to pass a
        // request on at once, without a prompt in between.
        engine::SceneObject& object = Inactive("RateUs");
        object.AddComponent<RateUsScreen>();
        object.SetActive(true);
    }
};

TEST_F(ResultScreensTest, EachEndOfALevelBringsUpItsOwnScreenAfterItsDelay) {
    struct Case {
        bool won, special, declined;
        Kind expected;
    };
    const Case cases[] = {
        {true, false, false, Kind::Win},   {true, true, false, Kind::SpecialWin},   {true, true, true, Kind::Win},
        {false, false, false, Kind::Fail}, {false, true, false, Kind::SpecialFail}, {false, true, true, Kind::Fail},
    };
    // All four screens exist together in each case, so the test also shows that the other three
    // stay down.
    for (const Case& c : cases) {
        SetUp();
        std::vector<ResultScreen*> screens;
        for (Kind kind : kKinds)
            screens.push_back(&Make(kind));
        // A special level whose index is among the skipped ones ends like an ordinary one. The
        // index has to match the 3 given to Loaded below, and it is inserted before the level
        // loads.
        if (c.declined)
            PlayerProfile::SkippedLevelIndices().insert(3);
        Loaded(c.special, 3);
        c.won ? Hub::LevelComplete.Publish() : Hub::PlayerDied.Publish();
        // The show is still pending at 1.5 s and done by 2.1 s. Only the expected screen may be
        // waiting; a second pending one would open over it.
        RunSeconds(1.5f);
        for (size_t i = 0; i < screens.size(); ++i) {
            const bool expected = kKinds[i] == c.expected;
            EXPECT_FALSE(screens[i]->IsShown()) << KindName(kKinds[i]) << " before the delay";
            EXPECT_EQ(screens[i]->IsShowPending(), expected) << KindName(kKinds[i]);
        }
        RunSeconds(0.6f);
        for (size_t i = 0; i < screens.size(); ++i)
            EXPECT_EQ(screens[i]->IsShown(), kKinds[i] == c.expected)
                << KindName(kKinds[i]) << " won " << c.won << " special " << c.special;
        TearDown();
    }
}

TEST_F(ResultScreensTest, FinishedStagesAskForTheNextLevelOrARetry) {
    struct Case {
        Kind kind;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Kind::Win, {"RateUs(load)", "LoadLevel"}},
        {Kind::SpecialWin, {"RateUs(load)", "LoadLevel"}},
        {Kind::Fail, {"ReloadLevel"}},
        {Kind::SpecialFail, {"RateUs(reload)", "ReloadLevel"}},
    };
    for (const Case& c : cases) {
        SetUp();
        WatchNextSteps();
        // Two stages, so that the test can tell the end of one stage from the end of the whole
        // screen.
        ResultScreen& screen = Make(c.kind, 2);
        EndLevelFor(c.kind);
        RunSeconds(2.1f);
        ASSERT_TRUE(screen.IsShown()) << KindName(c.kind);
        EXPECT_TRUE(root->IsActiveSelf());
        stages[0]->Complete();
        EXPECT_TRUE(journal.empty()) << "a stage is left";
        stages[1]->Complete();
        // Only the ordinary fail screen skips the rate-us request and asks for the reload itself.
        // The other three publish the request and leave the load or reload to the rate-us screen.
        EXPECT_EQ(journal, c.expected) << KindName(c.kind);
        EXPECT_FALSE(screen.IsShown());
        EXPECT_FALSE(root->IsActiveSelf());
        TearDown();
        journal.clear();
    }
}

TEST_F(ResultScreensTest, AHandToTryLoadsAtOnceAndOffersTheRatingWhenTheLaboratoryCloses) {
    for (Kind kind : kKinds) {
        SetUp();
        WatchNextSteps();
        ResultScreen& screen = Make(kind);
        EndLevelFor(kind);
        RunSeconds(2.1f);
        // Published while the screen is up and before its last stage ends, so the request is known
        // when the screen picks its next step.
        Hub::TryHand.Publish();
        stages[0]->Complete();
        const std::string load = kind == Kind::Win || kind == Kind::SpecialWin ? "LoadLevel" : "ReloadLevel";
        // The ordinary fail screen follows its usual path: one reload, and no rating request when
        // the laboratory closes.
        if (kind == Kind::Fail) {
            EXPECT_FALSE(screen.TryHandRequested()) << "the fail screen pays no heed to a hand to try";
            EXPECT_EQ(journal, std::vector<std::string>{"ReloadLevel"});
            Hub::ToggleLab.Publish(false);
            EXPECT_EQ(journal, std::vector<std::string>{"ReloadLevel"});
            TearDown();
            journal.clear();
            continue;
        }
        EXPECT_EQ(journal, std::vector<std::string>{load}) << KindName(kind);
        Hub::ToggleLab.Publish(true);
        EXPECT_EQ(journal, std::vector<std::string>{load}) << "opening the laboratory is not the wait's end";
        Hub::ToggleLab.Publish(false);
        // Closing the laboratory a second time must not ask again: the wait ends with the first
        // closing.
        Hub::ToggleLab.Publish(false);
        // The level was already asked for when the stage completed, so the late request carries
        // neither a load nor a reload. A flag set here would load the level twice.
        EXPECT_EQ(journal, (std::vector<std::string>{load, "RateUs(nothing)"})) << KindName(kind);

        journal.clear();
        // Plays a second level end on the same screen. The request from the first showing must be
        // gone, so the rating request comes first again and carries the load or reload.
        EndLevelFor(kind);
        RunSeconds(2.1f);
        EXPECT_FALSE(screen.TryHandRequested()) << "every showing starts without a hand to try";
        stages[0]->Complete();
        ASSERT_FALSE(journal.empty()) << KindName(kind);
        EXPECT_EQ(journal.front(), load == "LoadLevel" ? "RateUs(load)" : "RateUs(reload)") << KindName(kind);
        TearDown();
        journal.clear();
    }
}

TEST_F(ResultScreensTest, EachScreenHidesOnTheSubjectsThatEndItsShowing) {
    struct Case {
        std::string subject;
        std::function<void()> publish;
        std::vector<Kind> hidden;
    };
    // The lists differ on purpose. The start of a level load hides three screens but leaves an
    // ordinary fail screen up until the load completes, and a revival hides only the two fail
    // screens.
    const Case cases[] = {
        {"LevelLoadingCompleted", [] { Loaded(false); }, {Kind::Win, Kind::SpecialWin, Kind::Fail, Kind::SpecialFail}},
        {"LevelLoadingStarted",
         [] { Hub::LevelLoadingStarted.Publish({}); },
         {Kind::Win, Kind::SpecialWin, Kind::SpecialFail}},
        {"RevivePlayer", [] { Hub::RevivePlayer.Publish(); }, {Kind::Fail, Kind::SpecialFail}},
        {"ShowRateUs",
         [] { Hub::ShowRateUs.Publish({}); },
         {Kind::Win, Kind::SpecialWin, Kind::Fail, Kind::SpecialFail}},
    };
    for (const Case& c : cases) {
        // Each pair of subject and screen gets its own fixture, 4 x 4 = 16 passes, because a
        // screen hidden by one subject could not show what the next one does.
        for (Kind kind : kKinds) {
            SetUp();
            ResultScreen& screen = Make(kind);
            // Shown directly, without a level end and its delay, so the published subject is the
            // only thing that can hide it.
            screen.Show();
            ASSERT_TRUE(screen.IsShown());
            c.publish();
            const bool hides = std::find(c.hidden.begin(), c.hidden.end(), kind) != c.hidden.end();
            EXPECT_EQ(screen.IsShown(), !hides) << KindName(kind) << " on " << c.subject;
            EXPECT_EQ(root->IsActiveSelf(), !hides) << KindName(kind) << " on " << c.subject;
            EXPECT_EQ(stages[0]->Owner().IsActiveSelf(), !hides) << "hiding hides the stages too";
            TearDown();
        }
    }
}

TEST_F(ResultScreensTest, ARevivalHidesWithoutCompletingAndTheNextDeathStartsFromTheTop) {
    WatchNextSteps();
    ResultScreen& screen = Make(Kind::Fail, 2);
    EndLevelFor(Kind::Fail);
    RunSeconds(2.1f);
    // Moves the screen on to its second stage, so that the revival interrupts it halfway through.
    stages[0]->Complete();
    Hub::RevivePlayer.Publish();
    EXPECT_FALSE(screen.IsShown());
    // The level goes on after a revival, so the death is published without a new load.
    Hub::PlayerDied.Publish();
    Hub::PlayerDied.Publish();  // a second death within the delay finds the screen already up
    RunSeconds(2.1f);
    EXPECT_TRUE(screen.IsShown());
    // The last "Stage0" shows that the new showing starts over instead of resuming at the second
    // stage. It appears once, so two deaths made one showing.
    EXPECT_EQ(shownStages, (std::vector<std::string>{"Stage0", "Stage1", "Stage0"}));
    // A hide caused by a revival must not count as finished stages; otherwise a reload would be
    // asked for while the player is alive again.
    EXPECT_TRUE(journal.empty()) << "nothing asked for a retry yet";
}

TEST_F(ResultScreensTest, ALevelLoadOrARevivalCancelsAShowStillWaitingForItsDelay) {
    struct Case {
        Kind kind;
        std::string subject;
        std::function<void()> publish;
    };
    // The ordinary fail screen is cancelled by the start of a load while it waits, although the
    // same subject does not hide it once it is up.
    const Case cases[] = {
        {Kind::Win, "LevelLoadingStarted", [] { Hub::LevelLoadingStarted.Publish({}); }},
        {Kind::Win, "LevelLoadingCompleted", [] { Loaded(false, 4); }},
        {Kind::Fail, "LevelLoadingStarted", [] { Hub::LevelLoadingStarted.Publish({}); }},
        {Kind::Fail, "RevivePlayer", [] { Hub::RevivePlayer.Publish(); }},
        {Kind::SpecialFail, "LevelLoadingStarted", [] { Hub::LevelLoadingStarted.Publish({}); }},
    };
    for (const Case& c : cases) {
        SetUp();
        ResultScreen& screen = Make(c.kind);
        EndLevelFor(c.kind);
        // One second is inside the delay. Two more bring the total to 3 s, well past the moment
        // when the show would have happened.
        RunSeconds(1);
        c.publish();
        EXPECT_FALSE(screen.IsShowPending()) << KindName(c.kind) << " on " << c.subject;
        RunSeconds(2);
        EXPECT_FALSE(screen.IsShown()) << KindName(c.kind) << " opened over the next level after " << c.subject;
        EXPECT_FALSE(root->IsActiveSelf());
        TearDown();
    }
}

TEST_F(ResultScreensTest, AScreenWithNothingToShowCompletesAtOnceAndStaysHiddenAfterItsFade) {
    WatchNextSteps();
    ResultScreen& screen = Make(Kind::Win);
    // The only stage declines to take part, so the screen finds nothing to show and finishes as
    // soon as its delay is over.
    stages[0]->take = [] { return false; };
    EndLevelFor(Kind::Win);
    RunSeconds(2.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"RateUs(load)", "LoadLevel"}));
    EXPECT_FALSE(screen.IsShown());
    // Gives a fade-in that was still running time to finish. Checking only right after the
    // completion would miss a root switched on again late.
    RunSeconds(1);
    EXPECT_FALSE(root->IsActiveSelf()) << "the cut-off fade-in must not bring the root back";
}

TEST_F(ResultScreensTest, TheSharedBackgroundGivesWayToAStagesOwn) {
    ResultScreen& screen = Make(Kind::SpecialWin, 2);
    // Only the second stage brings a background of its own, so the shared one must be visible
    // during the first stage and go when the second takes over.
    stages[1]->SetOwnBackground(true);
    screen.Show();
    EXPECT_TRUE(background->IsActiveSelf());
    stages[0]->Complete();
    EXPECT_FALSE(background->IsActiveSelf());
}

}  // namespace
}  // namespace screens
