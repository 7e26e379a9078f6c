// The journey track: timers from the last take, credits only when a popup is taken, a requested reward held back
// until then, the pass's column, the end of a cycle, and the event of each take.
#include <gtest/gtest.h>

#include "metagame/rewards/journey_rewards_service.h"
#include "metagame/rewards/rewards_fixture.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::RewardType;

// In seconds, the unit of the fixture's clock.
constexpr double kMinute = 60;

// Index has to match the row's place in the track, since the tests reach rows by position and the
// service by Index.
JourneyRewardData Coins(int32_t index, int32_t minutes, int32_t coins) {
    return {.Index = index, .TimerInMinutes = minutes, .SoftCurrency = coins};
}

class JourneyRewardsServiceTest : public testing::RewardsTest {
protected:
    // The track has six rows, and a paid row has the same timer as the free one beside it.
    // Together the columns cover coins, keys, Zuvadar and the three random kinds.
    void SetUp() override {
        RewardsTest::SetUp();
        CreateManagers();
        LoadManagers();
        free = {Coins(0, 1, 100), {.Index = 1, .TimerInMinutes = 30, .Keys = 2},
                Coins(2, 5, 300), {.Index = 3, .TimerInMinutes = 5, .RandomSkin = true},
                Coins(4, 5, 500), Coins(5, 10, 600)};
        paid = {{.Index = 0, .TimerInMinutes = 1, .Zuvadar = 2},
                Coins(1, 30, 1000),
                {.Index = 2, .TimerInMinutes = 5, .RandomHand = true},
                {.Index = 3, .TimerInMinutes = 5, .RandomPet = true},
                Coins(4, 5, 1500),
                Coins(5, 10, 1600)};
        MakeService();
    }
    // Builds the config from `free` and `paid` as they are now, so a changed track takes effect
    // only after another call. The player record is kept, which makes a second call stand in for
    // restarting the game.
    void MakeService() {
        RewardsConfig& config = Config({}, {}, free, paid);
        service = std::make_unique<JourneyRewardsService>(*config.JourneyRewardsConfig(), config, *utility);
        service->Initialize();
    }
    foundation::JourneyRewardsProgressData& Progress() { return PlayerProfile::JourneyRewardsProgress(); }
    /// Takes the free reward at the current index with every popup it asks for.
    void TakeFree(int32_t index) {
        // Runs until the queue is empty, so a popup added by taking another would be taken as
        // well.
        service->CollectFreeReward(free[index]);
        while (!requests.empty())
            TakeFirst();
    }

    std::vector<JourneyRewardData> free, paid;
    std::unique_ptr<JourneyRewardsService> service;
};

TEST_F(JourneyRewardsServiceTest, EachRewardWaitsItsTimerFromTheLastTake) {
    // The record has no take yet, so its last time is 0 and the one minute timer is long over.
    EXPECT_TRUE(service->IsFreeRewardAvailable(free[0])) << "the first reward's timer runs from 1970";
    // Row 1 is closed by order, not by time: it has to become the current row first.
    EXPECT_FALSE(service->IsFreeRewardAvailable(free[1]));
    TakeFree(0);
    EXPECT_EQ(Progress().CurrentRewardIndex, 1);
    EXPECT_EQ(Progress().LastRewardTime, static_cast<int64_t>(kStart));
    EXPECT_EQ(service->GetNextRewardTimer(), std::chrono::minutes(30));

    MoveClock(10 * kMinute);
    // 30 minutes from the take less the 10 gone by.
    EXPECT_EQ(service->GetTimeToNextReward(), std::chrono::minutes(20));
    EXPECT_FALSE(service->IsFreeRewardAvailable(free[1]));
    EXPECT_TRUE(service->IsFutureReward(2));
    MoveClock(20 * kMinute);
    // Exactly 30 minutes are enough; the end of the timer belongs to the open time.
    EXPECT_TRUE(service->IsFreeRewardAvailable(free[1]));
    MoveClock(kMinute);
    // One minute past the end the remaining time stays at zero and does not turn negative.
    EXPECT_EQ(service->GetTimeToNextReward(), foundation::TimeSpan::zero());
}

TEST_F(JourneyRewardsServiceTest, ARequestedRewardIsHeldBackUntilItsPopupIsTaken) {
    using Collect = void (JourneyRewardsService::*)(const JourneyRewardData&);
    using Ask = bool (JourneyRewardsService::*)(const JourneyRewardData&) const;
    // Free and paid rewards follow the same rules through different methods, so each case carries
    // pointers to its own set. The reward is a reference into the track, which must not be
    // reassigned while the cases run.
    struct Case {
        const char* name;
        bool pass;
        const JourneyRewardData& reward;
        Collect collect;
        Ask available, collected, pending;
        std::int64_t (*credit)();
        std::int64_t amount;
        // The free take sends one event, the paid take none.
        int events;
    };
    const std::vector<Case> cases = {
        {"free", false, free[0], &JourneyRewardsService::CollectFreeReward,
         &JourneyRewardsService::IsFreeRewardAvailable, &JourneyRewardsService::IsFreeRewardCollected,
         &JourneyRewardsService::IsFreeRewardPending, &PlayerProfile::SoftCurrency, 100, 1},
        {"paid", true, paid[0], &JourneyRewardsService::CollectPaidReward,
         &JourneyRewardsService::IsPaidRewardAvailable, &JourneyRewardsService::IsPaidRewardCollected,
         &JourneyRewardsService::IsPaidRewardPending, &PlayerProfile::Zuvadar, 2, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases run in turn on one record: the free take moves the track on, which leaves row 0 open to the pass.
        analytics.events.clear();
        Progress().HasJourneyPass = test.pass;
        JourneyRewardsService& journey = *service;
        const std::int64_t before = test.credit();
        // The day's counter goes up when a reward is asked for, not when it is taken, so it is
        // noted before the first tap.
        const auto taps = Progress().RewardsThisDay;

        ASSERT_TRUE((journey.*test.available)(test.reward));
        (journey.*test.collect)(test.reward);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(test.credit(), before) << "nothing is credited before the popup is taken";
        // While the popup waits the reward is neither available nor collected; pending is a third
        // state, and it blocks a second request.
        EXPECT_FALSE((journey.*test.available)(test.reward));
        EXPECT_FALSE((journey.*test.collected)(test.reward));
        EXPECT_TRUE((journey.*test.pending)(test.reward));

        // A second tap while the popup waits asks for nothing and credits nothing.
        (journey.*test.collect)(test.reward);
        EXPECT_EQ(requests.size(), 1u);
        // Two taps, one count: the refused tap leaves the day's counter alone.
        EXPECT_EQ(Progress().RewardsThisDay, taps + 1);

        TakeFirst();
        EXPECT_EQ(test.credit(), before + test.amount);
        EXPECT_TRUE((journey.*test.collected)(test.reward));
        EXPECT_FALSE((journey.*test.pending)(test.reward));
        (journey.*test.collect)(test.reward);
        EXPECT_TRUE(requests.empty());
        // The list was cleared at the start of the case, so this counts its own take, and the tap
        // after it adds no event.
        EXPECT_EQ(analytics.Count("Journey_get_reward"), test.events);
    }
}

TEST_F(JourneyRewardsServiceTest, QuittingWithThePopupQueuedLeavesTheRewardForTheNextRun) {
    // A copy, not the reference Progress returns, or the comparison below would set the record
    // against itself.
    const foundation::JourneyRewardsProgressData before = Progress();
    service->CollectFreeReward(free[0]);
    ASSERT_EQ(requests.size(), 1u);
    // The game ends with the popup on screen: the queue and the service go, the record stays as saved.
    requests.clear();
    foundation::JourneyRewardsProgressData saved = Progress();
    // Asking for the reward changes one saved field, the day's counter. With that put back, the
    // rest must equal the state before the tap.
    saved.RewardsThisDay = before.RewardsThisDay;
    EXPECT_EQ(saved, before);
    // What is pending lives in the service and not in the record, so a new service offers the
    // reward again.
    MakeService();
    EXPECT_TRUE(service->IsFreeRewardAvailable(free[0]));
    TakeFree(0);
    // One payment of 100 for two requests: the dropped popup credited nothing.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100);
}

TEST_F(JourneyRewardsServiceTest, EachPartIsDrawnWhenAskedForAndGivenWhenTaken) {
    struct Case {
        const char* name;
        JourneyRewardData reward;
        bool handsLeft, skinsLeft, petsLeft;
        RewardType popup;
        int32_t amount;
        bool multiplier;
    };
    // The fallbacks show in the table: a hand becomes a skin, then 1500 coins; a skin becomes 1500
    // coins; a pet becomes 2500. An amount of 0 belongs to a reward checked by id and is not
    // compared.
    const std::vector<Case> cases = {
        {"a hand", {.Index = 2, .RandomHand = true}, true, true, true, RewardType::Hand, 0, false},
        {"a hand as a skin", {.Index = 2, .RandomHand = true}, false, true, true, RewardType::Skin, 0, false},
        {"a hand as coins", {.Index = 2, .RandomHand = true}, false, false, true, RewardType::SoftCurrency, 1500, true},
        {"a skin", {.Index = 3, .RandomSkin = true}, true, true, true, RewardType::Skin, 0, false},
        {"a skin as coins", {.Index = 3, .RandomSkin = true}, true, false, true, RewardType::SoftCurrency, 1500, true},
        {"a pet", {.Index = 3, .RandomPet = true}, true, true, true, RewardType::Pet, 0, false},
        {"a pet as coins", {.Index = 3, .RandomPet = true}, true, true, false, RewardType::SoftCurrency, 2500, true},
        {"keys", {.Index = 1, .Keys = 2}, true, true, true, RewardType::Keys, 2, false},
        {"Zuvadar", {.Index = 0, .Zuvadar = 2}, true, true, true, RewardType::Zuvadar, 2, false},
        {"coins of the first reward", Coins(0, 0, 100), true, true, true, RewardType::SoftCurrency, 100, false},
        {"coins of a later reward", Coins(4, 0, 500), true, true, true, RewardType::SoftCurrency, 500, true},
    };
    // Each case overwrites one row, so the untouched track is kept to restore it from.
    const std::vector<JourneyRewardData> track = free;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        free = track;
        PlayerProfile::Reset();
        // The light and water hands are owned in each case; unlocking the glass hand as well
        // leaves the draw no hand to give.
        PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
        if (!test.handsLeft)
            foundation::HandsManager::UnlockHand("GlassHand");
        if (!test.skinsLeft)
            UnlockCommonSkins();
        if (!test.petsLeft) {
            foundation::PetsManager::UnlockPet("Pet_1");
            foundation::PetsManager::UnlockPet("Pet_2");
        }
        // The balances before the tap, compared as one value so that a change in any of the three
        // fails the check.
        const auto wallet = std::tuple(PlayerProfile::SoftCurrency(), PlayerProfile::Zuvadar(), PlayerProfile::Keys());
        const size_t hands = PlayerProfile::UnlockedHandIds().size();
        const size_t pets = PlayerProfile::UnlockedPetsIds().size();
        requests.clear();
        // The highest index in the table is 4, so this gives 5 at most. A value of 6 would mark
        // the track complete, and MakeService would restart it.
        Progress().CurrentRewardIndex = test.reward.Index + 1;  // an earlier reward: no timer
        // The row must be in the track before MakeService, which builds the config from it.
        free[static_cast<size_t>(test.reward.Index)] = test.reward;
        MakeService();
        service->CollectFreeReward(test.reward);
        ASSERT_EQ(requests.size(), 1u);
        // A copy, because the request leaves the queue on being taken and its id is needed
        // afterwards.
        const foundation::RewardShowRequest request = requests.front();
        EXPECT_EQ(request.Type, test.popup);
        EXPECT_EQ(request.WithMultiplier, test.multiplier);
        if (test.popup == RewardType::SoftCurrency || test.popup == RewardType::Zuvadar ||
            test.popup == RewardType::Keys) {
            EXPECT_EQ(request.Amount, test.amount);
        } else {
            EXPECT_FALSE(request.Id.empty());
        }
        // The random prize was already chosen for the popup, but nothing has reached the record
        // yet.
        EXPECT_EQ(std::tuple(PlayerProfile::SoftCurrency(), PlayerProfile::Zuvadar(), PlayerProfile::Keys()), wallet);
        EXPECT_EQ(PlayerProfile::UnlockedHandIds().size(), hands);

        TakeFirst();
        switch (test.popup) {
            case RewardType::Hand:
                EXPECT_TRUE(foundation::HandsManager::IsUnlockedHand(request.Id));
                break;
            case RewardType::Skin:
                EXPECT_TRUE(foundation::SkinsManager::SkinIsUnlocked(request.Id));
                break;
            case RewardType::Pet:
                // The pet is checked by count: one more than before, whichever was drawn.
                EXPECT_EQ(PlayerProfile::UnlockedPetsIds().size(), pets + 1);
                break;
            case RewardType::SoftCurrency:
                // The record was reset for this case, so the balance equals the reward itself.
                EXPECT_EQ(PlayerProfile::SoftCurrency(), test.amount);
                break;
            case RewardType::Zuvadar:
                EXPECT_EQ(PlayerProfile::Zuvadar(), test.amount);
                break;
            case RewardType::Keys:
                EXPECT_EQ(PlayerProfile::Keys(), test.amount);
                break;
        }
        EXPECT_TRUE(service->IsFreeRewardCollected(test.reward));
    }
}

TEST_F(JourneyRewardsServiceTest, TheTakeSendsItsEventWithTheMultiplierItWasTakenWith) {
    PlayerProfile::SetVisualLevelIndex(6);
    clock.offset = 2 * 3600;  // 14:00 local
    TakeFree(0);
    // One minute more than row 1 needs.
    MoveClock(31 * kMinute);
    TakeFree(1);
    MoveClock(5 * kMinute);
    service->CollectFreeReward(free[2]);
    TakeFirst(2);
    // Row 0 gave 100 coins, row 1 keys, and row 2 gave 300 times 2. The multiplier covers the
    // whole sum at the take, as nothing was credited before.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 100 + 600);
    ASSERT_EQ(analytics.events.size(), 3u);
    // The numbers sent count from 1, so row 2 is reward 3 and level index 6 is level 7. The take
    // falls 36 minutes after 14:00 local, and the hour text drops both the minutes and the half of
    // the day.
    const testing::SentEvent& last = analytics.events.back();
    EXPECT_EQ(last.name, "Journey_get_reward");
    const std::vector<std::pair<std::string, std::string>> expected = {{"reward_number", "3"},
                                                                       {"type", "coins"},
                                                                       {"use_x2", "1"},
                                                                       {"get_reward_time", "02:00"},
                                                                       {"level_number", "7"}};
    EXPECT_EQ(last.parameters, expected);
    EXPECT_EQ(analytics.events[1].Parameter("type"), "keys");
    EXPECT_EQ(analytics.events[1].Parameter("use_x2"), "0");
}

TEST_F(JourneyRewardsServiceTest, ThePassOpensThePaidColumnUpToTheCurrentRow) {
    // Without the pass even row 0 is closed, although its timer ran out long ago.
    EXPECT_FALSE(service->IsPaidRewardAvailable(paid[0]));
    Progress().CurrentRewardIndex = 4;
    Progress().LastRewardTime = static_cast<int64_t>(kStart);
    Progress().HasJourneyPass = true;
    // Rows behind the current one have no timer, so the pass opens all four at once.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(service->IsPaidRewardAvailable(paid[i])) << i;
    // Row 4 is the current one and waits its 5 minutes from the last take, just as its free reward
    // does.
    EXPECT_FALSE(service->IsPaidRewardAvailable(paid[4]));
    MoveClock(5 * kMinute);
    EXPECT_TRUE(service->IsPaidRewardAvailable(paid[4]));

    // Taking the current row's paid reward first moves the track; its free reward stays as an earlier one.
    service->CollectPaidReward(paid[4]);
    TakeFirst();
    // Either column can move the track on: a paid take of the current row does it too.
    EXPECT_EQ(Progress().CurrentRewardIndex, 5);
    EXPECT_TRUE(service->IsFreeRewardAvailable(free[4]));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 1500);
    EXPECT_EQ(analytics.Count("Journey_get_reward"), 0) << "the paid column sends no event";
}

TEST_F(JourneyRewardsServiceTest, TheLastFreeRewardEndsTheCycleAndForfeitsUntakenPaidRewards) {
    int resets = 0;
    Hub::JourneyRewardsReseted.Subscribe(nullptr, [&resets] { ++resets; });
    Progress().HasJourneyPass = true;
    // Index 5 is the last of the six rows, and its timer is the 10 minutes the clock moves below.
    Progress().CurrentRewardIndex = 5;
    Progress().LastRewardTime = static_cast<int64_t>(kStart);
    MoveClock(10 * kMinute);
    // One tap takes the row's free and paid rewards; the free one's take ends the cycle, the paid one registers into
    // the fresh cycle, passes its end again and resets once more.
    service->CollectFreeReward(free[5]);
    service->CollectPaidReward(paid[5]);
    // Both are requested while row 5 is still current, so the paid one is accepted before the
    // cycle ends.
    ASSERT_EQ(requests.size(), 2u);
    TakeFirst();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Progress().CurrentRewardIndex, 0);
    TakeFirst();
    // The paid take counts as row 5 again: the index goes from 0 to past the end and back to 0,
    // with a second reset event.
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(Progress().CurrentRewardIndex, 0);
    EXPECT_TRUE(Progress().CollectedPaidRewards->empty());
    // The reset between the two takes costs no coins: both sums are credited.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 600 + 1600);
    // Row 2 now lies ahead of the current row 0, so the pass no longer opens it.
    EXPECT_FALSE(service->IsPaidRewardAvailable(paid[2])) << "the earlier paid rewards were forfeited";

    // The new cycle's first reward waits its own timer from the last take.
    EXPECT_EQ(service->GetTimeToNextReward(), std::chrono::minutes(1));
    EXPECT_FALSE(service->IsFreeRewardAvailable(free[0]));
    // Exactly one minute opens the row, as the timer counts from the take that ended the old
    // cycle.
    MoveClock(kMinute);
    EXPECT_TRUE(service->IsFreeRewardAvailable(free[0]));
}

TEST_F(JourneyRewardsServiceTest, ANewDayClearsTheDayCountersAndACompleteRecordRestartsAtStartUp) {
    Progress().RewardsThisDay = 3;
    Progress().InputsFromLobby = 2;
    service->OnNewDayBegins();
    EXPECT_EQ(Progress().RewardsThisDay, 0);
    EXPECT_EQ(Progress().InputsFromLobby, 0);

    // Six is one past the last row, the sign of a finished track. There is no next reward, so its
    // timer reads zero.
    Progress().CurrentRewardIndex = 6;
    EXPECT_TRUE(service->AllRewardsCollected());
    EXPECT_EQ(service->GetNextRewardTimer(), foundation::TimeSpan::zero());
    // Initialize finds the finished record and puts it back to row 0, so a game that starts with
    // one isn't left without rewards.
    MakeService();
    EXPECT_EQ(Progress().CurrentRewardIndex, 0);
}

}  // namespace
}  // namespace metagame
