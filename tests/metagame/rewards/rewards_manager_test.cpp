// The rewards manager: the schedules built by the launch step, the start-up's new day carried over, the bounded wait
// for the remote values, and the two queues of waiting actions.
#include <gtest/gtest.h>

#include "foundation/log_capture.h"
#include "metagame/rewards/rewards_fixture.h"
#include "metagame/rewards/rewards_manager.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// Drives the rewards manager over a small fixed configuration and checks what it leaves in the
// player profile, the action queues and the daily ladder. A test writes the profile first, then
// calls LoadManagers, then either Launch or the manager's Initialize directly. The profile, the
// queues and the initialized and synchronized flags are reached through static calls, so the order
// of these steps matters.
class RewardsManagerTest : public testing::RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManagers();
        std::vector<DailyRewardData> days;
        for (int32_t day = 1; day <= 7; ++day)
            days.push_back({.LoopDay = day, .SoftCurrency = 100});
        ProgressRewardsIteration iteration;
        // Indices 0 to 4 fall on game days 1, 3, 5, 7 and 9, so a day without a reward lies
        // between two rewards.
        for (int32_t i = 0; i < 5; ++i)
            iteration.Rewards.push_back({.Index = i, .GameDay = 2 * i + 1, .SoftCurrency = 100});
        RewardsConfig& config = Config(days, {iteration}, {{.Index = 0, .TimerInMinutes = 1, .SoftCurrency = 100}},
                                       {{.Index = 0, .TimerInMinutes = 1, .Zuvadar = 1}});
        manager = &Prepare<RewardsManager>("Rewards");
        foundation::testing::SetField(*manager, "config", engine::Ref<RewardsConfig>(&config));
        foundation::testing::SetField(*manager, "handList", handList);
        launcher = &Prepare<RewardsLauncher>("RewardsLauncher");
    }
    /// Runs the launch step as the launching manager does; it completes within the call.
    void Launch() {
        // The callback writes to this local by reference, so it has to be called before Run
        // returns.
        bool completed = false;
        launcher->Run([&completed](foundation::Launcher&) { completed = true; });
        EXPECT_TRUE(completed);
        ASSERT_TRUE(RewardsManager::IsInitialized());
    }

    RewardsManager* manager = nullptr;
    RewardsLauncher* launcher = nullptr;
};

TEST_F(RewardsManagerTest, TheStartUpsNewDayAdvancesTheSchedulesOnceAndLaterDaysOnceEach) {
    PlayerProfile::SetDailyRewardsActivated(true);
    PlayerProfile::SetProgressRewardsActivated(true);
    PlayerProfile::SetCollectedDailyLadderCount(3);
    // Exactly 86400 seconds, one day, before the start time, so that the day check at start-up
    // finds a new day.
    PlayerProfile::SetLastDayCheckTime(static_cast<int64_t>(kStart) - 86400);
    Prepare<foundation::DaysChecker>("Days");
    LoadManagers();
    ASSERT_TRUE(foundation::DaysChecker::WasNextDayOnStartup());
    Launch();
    // The day found at start-up moves both schedules to 2 and clears the ladder count of 3; a day
    // applied twice would show as 3 here.
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 2);
    EXPECT_EQ(PlayerProfile::ProgressRewardsDay(), 2);
    EXPECT_EQ(PlayerProfile::CollectedDailyLadderCount(), 0);
    Hub::NewDayBegins.Publish();
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 3);
    EXPECT_EQ(PlayerProfile::ProgressRewardsDay(), 3);
    EXPECT_TRUE(manager->DailyBonusActivated());
    EXPECT_TRUE(manager->HasAvailableDailyBonus());
}

TEST_F(RewardsManagerTest, QueuedActionsRunInOrderOnceAndAThrowingOneDoesNotStopTheRest) {
    LoadManagers();
    std::vector<std::string> order;
    RewardsManager::InvokeOnInit([&order] { order.push_back("init 1"); });
    RewardsManager::InvokeOnInit([] { throw std::runtime_error("broken view"); });
    RewardsManager::InvokeOnInit(nullptr);
    // Queues another action while the queue is being run. It has to run in the same pass, since
    // the order is checked right after Launch.
    RewardsManager::InvokeOnInit([&order] {
        order.push_back("init 2");
        RewardsManager::InvokeOnInit([&order] { order.push_back("init from init"); });
    });
    // Reads the ladder when it runs, not when it is queued, so its text tells which ladder it saw.
    RewardsManager::InvokeOnSync([&order, this] {
        order.push_back("sync with " + std::to_string(manager->DailyLadderRewardsService().LadderRewards.size()) +
                        " steps");
    });
    foundation::testing::LogCapture log;
    Launch();
    EXPECT_EQ(order, (std::vector<std::string>{"init 1", "init 2", "init from init"}));
    EXPECT_EQ(log.Count("broken view"), 1);

    RewardsManager::InvokeOnInit([&order] { order.push_back("init later"); });
    EXPECT_EQ(order.back(), "init later");
    // Past the limit of the wait, which is over by frame 182 in the test below.
    RunFrames(200);
    EXPECT_EQ(order.back(), "sync with 5 steps") << "the ladder is rebuilt before the queue runs";
    RewardsManager::InvokeOnSync([&order] { order.push_back("sync later"); });
    EXPECT_EQ(order.back(), "sync later");
}

TEST_F(RewardsManagerTest, TheWaitForTheRemoteValuesEndsWhenTheyArriveOrAfterThreeSeconds) {
    struct Case {
        const char* name;
        bool appliedBefore;
        // Without values 178 frames still wait and 178 + 4 = 182 do not, which fits three seconds
        // at 60 frames a second. With values applied before, Initialize alone does not
        // synchronize, but the first frame does.
        int framesWaiting;
        int framesToEnd;
    };
    LoadManagers();
    for (const Case& test : std::vector<Case>{{"applied before", true, 0, 1}, {"never applied", false, 178, 4}}) {
        SCOPED_TRACE(test.name);
        // Both cases share the statics, so without this the second would start out synchronized by
        // the first.
        RewardsManager::ResetStatics();
        foundation::CustomRemoteConfigValues::Reset();
        if (test.appliedBefore)
            ApplyRemoteValues(
                {{"DailyLadder_RewardConfig", R"({"coinsFree": 7, "coinsS": 1, "coinsB": 1, "key": 1, "vovodo": 1})"}});
        manager->Initialize();
        RunFrames(test.framesWaiting);
        EXPECT_FALSE(RewardsManager::IsSynchronized());
        RunFrames(test.framesToEnd);
        EXPECT_TRUE(RewardsManager::IsSynchronized());
        EXPECT_EQ(manager->DailyLadderRewardsService().LadderRewards[0].SoftCurrency, test.appliedBefore ? 7 : 200);
    }
}

}  // namespace
}  // namespace metagame
