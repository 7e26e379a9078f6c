// The daily calendar: the loop day and the taken days in the record, credits before the popups, the multiplier's
// extra coins, the skin's coin stand-in, and the wrap after the last day.
#include <gtest/gtest.h>

#include "metagame/rewards/daily_rewards_service.h"
#include "metagame/rewards/rewards_fixture.h"

namespace metagame {
namespace {

using foundation::PlayerProfile;
using foundation::RewardType;

class DailyRewardsServiceTest : public testing::RewardsTest {
protected:
    // A day pays 100 coins times its number, with two exceptions: day two adds a random skin to
    // 100 coins, and day three pays 2 Zuvadar and a key but no coins.
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManagers();
        LoadManagers();
        std::vector<DailyRewardData> days;
        for (int32_t day = 1; day <= 7; ++day)
            days.push_back({.LoopDay = day, .SoftCurrency = 100 * day});
        days[1] = {.LoopDay = 2, .SoftCurrency = 100, .RandomSkin = true};
        days[2] = {.LoopDay = 3, .Zuvadar = 2, .Keys = 1};
        config = &Config(days, {});
        service = std::make_unique<DailyRewardsService>(*config, *utility);
        service->Initialize();
    }
    // Loop days count from 1 and the list from 0, so Day(3) is element 2. There is no range check:
    // loopDay must be 1 to 7.
    const DailyRewardData& Day(int32_t loopDay) const { return config->DailyRewards()[loopDay - 1]; }

    // Points at the object the fixture's Config returned, and this class does not delete it.
    RewardsConfig* config = nullptr;
    std::unique_ptr<DailyRewardsService> service;
};

TEST_F(DailyRewardsServiceTest, ANewRecordOpensDayOneBeforeActivationAndTheCalendarStandsStillUntilThen) {
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 1);
    EXPECT_TRUE(service->IsRewardAvailable(Day(1)));
    EXPECT_FALSE(service->IsRewardAvailable(Day(2)));
    // A value other than zero makes the clearing visible: the new day resets the lobby counter
    // even while the loop day stands still.
    PlayerProfile::SetDailyBonusInputsFromLobby(4);
    service->OnNewDayBegins();
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 1);
    EXPECT_EQ(PlayerProfile::DailyBonusInputsFromLobby(), 0);

    // Before activation the coins come without a multiplier: the tutorial's own take.
    service->CollectReward(Day(1));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].WithMultiplier);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
    EXPECT_EQ(PlayerProfile::LastDailyRewardTime(), static_cast<int64_t>(kStart));
}

TEST_F(DailyRewardsServiceTest, MissedDaysStayAvailableUntilTheWrapAndLapseThere) {
    // Activation is what lets a new day move the calendar on.
    PlayerProfile::SetDailyRewardsActivated(true);
    service->CollectReward(Day(1));
    // Two new days move the loop day from 1 to 3, so day 2 goes by untaken but stays open.
    service->OnNewDayBegins();
    service->OnNewDayBegins();
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 3);
    service->CollectReward(Day(3));
    EXPECT_TRUE(service->IsRewardAvailable(Day(2)));
    EXPECT_TRUE(service->IsRewardCollected(Day(3)));
    EXPECT_FALSE(service->IsRewardAvailable(Day(4)));
    // Four more days lead from 3 to 7, the last day, with days 2, 4, 5, 6 and 7 still to take.
    for (int i = 0; i < 4; ++i)
        service->OnNewDayBegins();
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 7);
    EXPECT_TRUE(service->HasAvailableRewards());
    // One day past the seventh wraps to day 1 and empties the taken list. Day 2 lies ahead again,
    // so what was missed in the old loop can't be taken now.
    service->OnNewDayBegins();
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 1);
    EXPECT_TRUE(PlayerProfile::CollectedDailyRewardsLoopDays().empty());
    EXPECT_FALSE(service->IsRewardAvailable(Day(2)));
}

TEST_F(DailyRewardsServiceTest, EachPartIsCreditedAtOnceAndShownInOrder) {
    struct Case {
        const char* name;
        int32_t day;
        bool skinsLeft;
        std::vector<RewardType> popups;
        int64_t coins, zuvadar;
        int32_t keys;
        int unlockedSkins;  // besides the default skins
    };
    // In the second case 1600 is the day's 100 coins plus 1500 for the skin that could not be
    // drawn, and the 4 skins are those the setup unlocked, not a gift.
    const std::vector<Case> cases = {
        {"coins and a skin", 2, true, {RewardType::SoftCurrency, RewardType::Skin}, 100, 0, 0, 1},
        {"coins and the skin's price", 2, false, {RewardType::SoftCurrency, RewardType::SoftCurrency}, 1600, 0, 0, 4},
        {"Zuvadar and keys", 3, true, {RewardType::Zuvadar, RewardType::Keys}, 0, 2, 1, 0},
    };
    int anyCollected = 0;
    foundation::Hub::AnyRewardCollected.Subscribe(nullptr, [&anyCollected] { ++anyCollected; });
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PlayerProfile::Reset();
        PlayerProfile::SetDailyRewardsActivated(true);
        // With the loop day at 3, both days used by the cases are open.
        PlayerProfile::SetDailyRewardsLoopDay(3);
        PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
        if (!test.skinsLeft)
            UnlockCommonSkins();
        // The service is shared by the cases, so the queue and the counter start again here along
        // with the record.
        requests.clear();
        anyCollected = 0;
        service->CollectReward(Day(test.day));
        std::vector<RewardType> popups;
        for (const auto& request : requests)
            popups.push_back(request.Type);
        EXPECT_EQ(popups, test.popups);
        EXPECT_EQ(PlayerProfile::SoftCurrency(), test.coins);
        EXPECT_EQ(PlayerProfile::Zuvadar(), test.zuvadar);
        EXPECT_EQ(PlayerProfile::Keys(), test.keys);
        int skins = 0;
        // An entry may have no id, so the id is tested before it is read. Default skins are told
        // apart by the word in their id.
        for (const auto& skin : PlayerProfile::SkinDatas())
            skins += skin.Unlocked && skin.Id && skin.Id->find("default") == std::string::npos ? 1 : 0;
        EXPECT_EQ(skins, test.unlockedSkins);
        // A day with two parts still counts as one collected reward.
        EXPECT_EQ(anyCollected, 1);
        // Only the day's own coins offer the multiplier; the skin's stand-in does not.
        if (test.popups.size() == 2 && test.popups[1] == RewardType::SoftCurrency) {
            EXPECT_FALSE(requests[1].WithMultiplier);
        }
        // A second tap on the day gives nothing.
        service->CollectReward(Day(test.day));
        // The popups list was copied before the second tap, so equal sizes mean that the tap
        // queued nothing.
        EXPECT_EQ(popups.size(), requests.size());
        EXPECT_EQ(anyCollected, 1);
    }
}

TEST_F(DailyRewardsServiceTest, TheMultiplierAddsTheExtraCoinsWhenThePopupIsTaken) {
    PlayerProfile::SetDailyRewardsActivated(true);
    service->CollectReward(Day(1));
    ASSERT_EQ(requests.size(), 1u);
    // The same day 1 offers no multiplier before activation; the flag in the record makes the
    // difference.
    EXPECT_TRUE(requests[0].WithMultiplier);
    EXPECT_EQ(requests[0].AdPlacementReason, foundation::RVShowReason::DailyBonusMultiplier);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
    // The base 100 coins were credited on collecting, so taking the popup with 2 adds only the
    // other 100 and the total is 200, not 300.
    TakeFirst(2);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 200);
}

TEST_F(DailyRewardsServiceTest, TheNextRewardComesAtLocalMidnight) {
    clock.offset = 3600;
    clock.now = static_cast<double>(foundation::testing::UtcSeconds(2026, 3, 2, 20, 30));  // 21:30 local
    // From 21:30 to midnight is two and a half hours, or 150 minutes. Counting to UTC midnight
    // would give 210.
    EXPECT_EQ(service->GetTimeToNextReward(), std::chrono::minutes(150));
}

}  // namespace
}  // namespace metagame
