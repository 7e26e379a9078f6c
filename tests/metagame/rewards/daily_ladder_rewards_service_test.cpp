// The daily ladder: its steps from the remote value, taken in order, and a fresh ladder every day.
#include <gtest/gtest.h>

#include "metagame/rewards/daily_ladder_rewards_service.h"
#include "metagame/rewards/rewards_fixture.h"

namespace metagame {
namespace {

using foundation::PlayerProfile;
using foundation::RewardType;

class DailyLadderRewardsServiceTest : public testing::RewardsTest {};

TEST_F(DailyLadderRewardsServiceTest, TheRemoteValueBuildsTheFiveSteps) {
    struct Case {
        const char* remote;
        std::vector<DailyLadderRewardData> steps;
    };
    // A step reads as index, coins, Zuvadar, keys. The remote fields map to fixed places:
    // coinsFree to step 0, coinsS to 1, key to 2, coinsB to 3 and vovodo to 4.
    const std::vector<Case> cases = {
        {nullptr, {{0, 200, 0, 0}, {1, 500, 0, 0}, {2, 0, 0, 1}, {3, 1000, 0, 0}, {4, 0, 3, 0}}},
        {R"({"coinsFree": 100, "coinsS": 300, "coinsB": 900, "key": 2, "vovodo": 5})",
         {{0, 100, 0, 0}, {1, 300, 0, 0}, {2, 0, 0, 2}, {3, 900, 0, 0}, {4, 0, 5, 0}}},
        // The fields a partial value leaves out keep their defaults rather than becoming empty steps.
        {R"({"coinsFree": 100})", {{0, 100, 0, 0}, {1, 500, 0, 0}, {2, 0, 0, 1}, {3, 1000, 0, 0}, {4, 0, 3, 0}}},
    };
    for (const Case& test : cases) {
        // Values applied by one case would otherwise carry into the next, and the last case
        // expects defaults for four of its steps.
        foundation::CustomRemoteConfigValues::Reset();
        if (test.remote)
            ApplyRemoteValues({{"DailyLadder_RewardConfig", test.remote}});
        DailyLadderRewardsService service(Config({}, {}));
        service.OnRemoteConfigSynchronized();
        EXPECT_EQ(service.LadderRewards, test.steps) << (test.remote ? test.remote : "defaults");
    }
}

TEST_F(DailyLadderRewardsServiceTest, StepsAreTakenOneAfterAnotherAndANewDayStartsOver) {
    DailyLadderRewardsService service(Config({}, {}));
    service.OnRemoteConfigSynchronized();
    // This refers to the service's own list, so the steps passed back are the ones it built.
    const auto& steps = service.LadderRewards;
    EXPECT_TRUE(service.IsRewardAvailable(steps[0]));
    EXPECT_FALSE(service.IsRewardAvailable(steps[1]));
    std::vector<RewardType> popups;
    for (const DailyLadderRewardData& step : steps) {
        // Step 1 was closed before the loop, so this passes for it only because collecting step 0
        // opened it.
        ASSERT_TRUE(service.IsRewardAvailable(step));
        service.CollectReward(step);
        EXPECT_TRUE(service.IsRewardCollected(step));
    }
    for (const auto& request : requests)
        popups.push_back(request.Type);
    EXPECT_EQ(popups, (std::vector<RewardType>{RewardType::SoftCurrency, RewardType::SoftCurrency, RewardType::Keys,
                                               RewardType::SoftCurrency, RewardType::Zuvadar}));
    // The coins are 200 + 500 + 1000, already in the record although no popup has been taken.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1700);
    EXPECT_EQ(PlayerProfile::Keys(), 1);
    EXPECT_EQ(PlayerProfile::Zuvadar(), 3);
    EXPECT_FALSE(service.HasAvailableRewards());
    // A new day clears the taken marks and puts the ladder back at step 0, which is open without a
    // wait.
    service.OnNewDayBegins();
    EXPECT_TRUE(service.IsRewardAvailable(steps[0]));
    EXPECT_FALSE(service.IsRewardCollected(steps[0]));
}

}  // namespace
}  // namespace metagame
