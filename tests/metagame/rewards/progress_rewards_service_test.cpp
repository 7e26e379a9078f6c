// The progress chests: the day counter once activated, the move to the next iteration after the last chest, the
// generated iterations past the configured ones, and what one chest gives when items run out.
#include <gtest/gtest.h>

#include "metagame/rewards/progress_rewards_service.h"
#include "metagame/rewards/rewards_fixture.h"

namespace metagame {
namespace {

using foundation::PlayerProfile;
using foundation::RewardType;

// Numbers the chests one after another from firstIndex, so Iteration(5, {6, 8}) gives index 5 on
// day 6 and index 6 on day 8. A chest pays 100 coins, which lets a test count taken chests from
// the balance.
ProgressRewardsIteration Iteration(int32_t firstIndex, std::vector<int32_t> days) {
    ProgressRewardsIteration iteration;
    for (size_t i = 0; i < days.size(); ++i)
        iteration.Rewards.push_back(
            {.Index = firstIndex + static_cast<int32_t>(i), .GameDay = days[i], .SoftCurrency = 100});
    return iteration;
}

class ProgressRewardsServiceTest : public testing::RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManagers();
        LoadManagers();
        PlayerProfile::SetProgressRewardsActivated(true);
    }
    // Can be called again within one test: the old service is replaced while the profile keeps its
    // values, so profile state meant for the new service must be set before the call.
    void MakeService(std::vector<ProgressRewardsIteration> iterations) {
        config = &Config({}, std::move(iterations));
        service = std::make_unique<ProgressRewardsService>(*config, *utility);
        service->Initialize();
    }
    // Offers the whole strip to CollectReward and relies on the service to turn down chests that
    // are taken already or whose day is still to come.
    void TakeAllAvailable() {
        for (const ProgressRewardData& chest : service->GetCurrentRewardsIteration().Rewards)
            service->CollectReward(chest);
    }
    std::vector<int32_t> Days() {
        std::vector<int32_t> days;
        for (const ProgressRewardData& chest : service->GetCurrentRewardsIteration().Rewards)
            days.push_back(chest.GameDay);
        return days;
    }

    RewardsConfig* config = nullptr;
    std::unique_ptr<ProgressRewardsService> service;
};

TEST_F(ProgressRewardsServiceTest, TheNextIterationBeginsOnTheFirstNewDayAfterItsLastChest) {
    MakeService({Iteration(0, {1, 2, 3, 4, 5}), Iteration(5, {6, 8, 10, 12, 14})});
    EXPECT_EQ(PlayerProfile::ProgressRewardsDay(), 1);
    EXPECT_TRUE(service->IsRewardAvailable(service->GetCurrentRewardsIteration().Rewards[0]));
    // Each pass takes the day's chest before the day changes, so the loop ends on day 5 with the
    // chests of days 1 to 4 taken and the fifth waiting.
    for (int day = 2; day <= 5; ++day) {
        TakeAllAvailable();
        service->OnNewDayBegins();
    }
    EXPECT_EQ(PlayerProfile::ProgressRewardsDay(), 5);
    EXPECT_EQ(PlayerProfile::ProgressRewardsIterationIndex(), 0);
    // The last chest left untaken: new days go on but the iteration stays.
    service->OnNewDayBegins();
    EXPECT_EQ(PlayerProfile::ProgressRewardsIterationIndex(), 0);
    TakeAllAvailable();
    EXPECT_TRUE(service->AllIterationRewardsCollected());
    EXPECT_FALSE(service->HasAvailableRewards());
    service->OnNewDayBegins();
    // The counter runs on across iterations: 5 after the loop, 6 on the day the last chest was
    // left, 7 at the move. The chest of day 6 is therefore open at once.
    EXPECT_EQ(PlayerProfile::ProgressRewardsDay(), 7);
    EXPECT_EQ(PlayerProfile::ProgressRewardsIterationIndex(), 1);
    // The list of collected days covers the current iteration and is emptied by the move. The 500
    // coins checked below are the five old chests at 100 each.
    EXPECT_TRUE(PlayerProfile::CollectedProgressRewardsDays().empty());
    EXPECT_TRUE(service->HasAvailableRewards()) << "day 6 has come already";
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 500);
}

TEST_F(ProgressRewardsServiceTest, TheCounterWaitsForActivationAndAChestIsTakenOnce) {
    // Undoes the activation made in SetUp before the service is built. The new day then leaves the
    // counter at 1, yet the chest of day 1 can still be taken.
    PlayerProfile::SetProgressRewardsActivated(false);
    MakeService({Iteration(0, {1, 3, 5, 7, 10})});
    service->OnNewDayBegins();
    EXPECT_EQ(PlayerProfile::ProgressRewardsDay(), 1);
    const ProgressRewardData chest = service->GetCurrentRewardsIteration().Rewards[0];
    service->CollectReward(chest);
    service->CollectReward(chest);
    // The second chest belongs to day 3 while the counter stands at 1, so it is refused. Of the
    // three calls, one pays.
    service->CollectReward(service->GetCurrentRewardsIteration().Rewards[1]);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
    EXPECT_EQ(PlayerProfile::LastProgressRewardDay(), 1);
}

TEST_F(ProgressRewardsServiceTest, PastTheConfiguredIterationsChestsOfFiveThousandFollowEveryThirdDay) {
    // The last configured chest is on day 30 and the generated ones go on from it in steps of
    // three: 33 to 45 for iteration 2, 48 to 60 for iteration 3. With five chests an iteration,
    // the first index is 2 * 5 = 10, then 3 * 5 = 15. Names count from one, so index 10 is
    // chest_11.
    ProgressRewardsIteration last = Iteration(5, {18, 21, 24, 27, 30});
    MakeService({Iteration(0, {1, 2, 3, 4, 5}), last});
    struct Case {
        int32_t index;
        std::vector<int32_t> days;
        int32_t firstChest;
    };
    for (const Case& test : std::vector<Case>{{2, {33, 36, 39, 42, 45}, 10}, {3, {48, 51, 54, 57, 60}, 15}}) {
        // Set before the service is rebuilt, so iteration 3 is reached directly, without passing
        // through iteration 2 in the same service.
        PlayerProfile::SetProgressRewardsIterationIndex(test.index);
        MakeService({Iteration(0, {1, 2, 3, 4, 5}), last});
        EXPECT_EQ(Days(), test.days) << test.index;
        const ProgressRewardData& first = service->GetCurrentRewardsIteration().Rewards[0];
        EXPECT_EQ(first.Index, test.firstChest);
        EXPECT_EQ(first.Name(), "chest_" + std::to_string(test.firstChest + 1));
        EXPECT_EQ(first.SoftCurrency, 5000);
    }
    // Moving on from a generated iteration generates the next one.
    PlayerProfile::SetProgressRewardsIterationIndex(2);
    // Day 45 is the day of the last chest in iteration 2, so all five are open and one round of
    // taking empties the strip.
    PlayerProfile::SetProgressRewardsDay(45);
    MakeService({Iteration(0, {1, 2, 3, 4, 5}), last});
    TakeAllAvailable();
    service->OnNewDayBegins();
    EXPECT_EQ(Days(), (std::vector<int32_t>{48, 51, 54, 57, 60}));
}

TEST_F(ProgressRewardsServiceTest, AChestGivesOneItemOrItsPriceInCoins) {
    struct Case {
        const char* name;
        bool randomHand, randomSkin, handsLeft, skinsLeft;
        std::vector<RewardType> popups;
        int64_t coins;
    };
    const std::vector<Case> cases = {
        {"a hand", true, false, true, true, {RewardType::SoftCurrency, RewardType::Hand}, 200},
        {"a hand as a skin", true, false, false, true, {RewardType::SoftCurrency, RewardType::Skin}, 200},
        {"a hand as coins", true, false, false, false, {RewardType::SoftCurrency}, 1700},
        {"a hand as a skin and a skin", true, true, false, true, {RewardType::SoftCurrency, RewardType::Skin}, 200},
        {"a hand and a skin",
         true,
         true,
         true,
         true,
         {RewardType::SoftCurrency, RewardType::Hand, RewardType::Skin},
         200},
        {"both as coins", true, true, false, false, {RewardType::SoftCurrency}, 3200},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Unlocks from the case before would otherwise carry over and change what the chest can
        // give. With the two hands below owned, unlocking GlassHand as well leaves no hand to
        // give.
        PlayerProfile::Reset();
        PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
        PlayerProfile::SetProgressRewardsActivated(true);
        if (!test.handsLeft)
            foundation::HandsManager::UnlockHand("GlassHand");
        if (!test.skinsLeft)
            UnlockCommonSkins();
        ProgressRewardsIteration iteration = Iteration(0, {1, 2, 3, 4, 5});
        iteration.Rewards[0].SoftCurrency = 200;
        iteration.Rewards[0].RandomHand = test.randomHand;
        iteration.Rewards[0].RandomSkin = test.randomSkin;
        MakeService({iteration});
        // The list of requests spans the whole test, so it is emptied to hold this case's popups
        // alone.
        requests.clear();
        service->CollectReward(iteration.Rewards[0]);
        std::vector<RewardType> popups;
        for (const auto& request : requests)
            popups.push_back(request.Type);
        EXPECT_EQ(popups, test.popups);
        // Must stop the test here, because the next lines read the first request. The coin popup
        // comes ahead of any item.
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].Amount, test.coins) << "one coin popup for the chest's coins and any stand-ins";
        EXPECT_EQ(PlayerProfile::SoftCurrency(), test.coins) << "credited before the popups show";
        for (const auto& request : requests) {
            if (request.Type == RewardType::Skin) {
                EXPECT_TRUE(foundation::SkinsManager::SkinIsUnlocked(request.Id));
            }
            if (request.Type == RewardType::Hand) {
                EXPECT_TRUE(foundation::HandsManager::IsUnlockedHand(request.Id));
            }
        }
    }
}

}  // namespace
}  // namespace metagame
