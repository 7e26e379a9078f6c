// The debug entries: the list the panel and the driver share, the saved clocks moved back (and the new day that
// follows), the currencies' floors, the level jumps and the unlocks, each through the record and the hub.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/player_profile.h"
#include "metagame/rewards/rewards_fixture.h"
#include "metagame/rewards/rewards_manager.h"
#include "store/debug/debug_options.h"

namespace store {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::TimeSpan;

// Each test starts from a fresh DebugOptions instance, runs entries by name through Use, and then
// checks what changed in PlayerProfile and what was published on the Hub. The options are one
// shared instance, so a number set directly on it is the number the next action reads. The time
// test and the refusal test also look at spans, which SetUp fills from the time-move event.
class DebugOptionsTest : public metagame::testing::RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        DebugOptions::ResetInstance();
        // The handler captures this fixture, so the event must not be published once the test
        // object is gone.
        Hub::MoveTimeCheatUsed.Subscribe(nullptr, [this](const TimeSpan& span) { spans.push_back(span); });
    }
    void TearDown() override {
        DebugOptions::ResetInstance();
        RewardsTest::TearDown();
    }
    /// Uses an entry as the driver does.
    static std::string Use(const std::string& name, std::optional<std::string> value = std::nullopt) {
        // The list is kept in a local so that it stays alive until UseDebugEntry has returned. It
        // is built again on every call and reaches the current option values each time.
        const std::vector<DebugEntry> entries = DebugOptions::Instance().Entries();
        // With no value, a number entry just returns its text and an action runs. An unknown name,
        // or a value the entry can't take, ends in DebugEntryError.
        return UseDebugEntry(FindDebugEntry(entries, name), value);
    }

    // The announced moves in publishing order, one per time action that ran.
    std::vector<TimeSpan> spans;
};

// Order is part of what is checked. The panel starts a title whenever the category changes, so
// entries of one category have to stay next to each other.
TEST_F(DebugOptionsTest, TheListGroupsEveryEntryByCategoryWithItsDisplayNameKindAndDefault) {
    using K = DebugEntryKind;
    struct Expected {
        const char* name;
        const char* category;
        const char* label;
        K kind;
        const char* value;
    };
    // The first column is the exact key that Use looks up, so renaming an entry breaks its callers
    // even when its label stays the same. Actions have an empty value text, and numbers show their
    // default.
    const std::vector<Expected> expected = {
        {"ForwardDays", "Time", "ForwardDays", K::Integer, "1"},
        {"ForwardHours", "Time", "ForwardHours", K::Integer, "1"},
        {"MoveTimeForwardDays", "Time", "MoveTimeForwardDays", K::Action, ""},
        {"MoveTimeForwardHours", "Time", "MoveTimeForwardHours", K::Action, ""},
        {"ShowMediationDebugger", "Integrations", "Show Mediation Debugger", K::Action, ""},
        {"AddThousandSoftCurrency", "Currency", "+1000", K::Action, ""},
        {"AddTenThousandsSoftCurrency", "Currency", "+10000", K::Action, ""},
        {"RemoveThousandSoftCurrency", "Currency", "-1000", K::Action, ""},
        {"RemoveTenThousandsSoftCurrency", "Currency", "-10000", K::Action, ""},
        {"AddOneKey", "Keys", "+1", K::Action, ""},
        {"RemoveOneKey", "Keys", "-1", K::Action, ""},
        {"AddTenVovodo", "Zuvadar;", "+10", K::Action, ""},
        {"RemoveTenVovodo", "Zuvadar;", "-10", K::Action, ""},
        {"SpecifiedLocation", "Levels", "Specified Location", K::UnsignedInteger, "1"},
        {"SpecifiedLevel", "Levels", "Specified Level", K::UnsignedInteger, "1"},
        {"WinLevel", "Levels", "Win Level", K::Action, ""},
        {"FailLevel", "Levels", "Fail Level", K::Action, ""},
        {"LoadSpecifiedLevel", "Levels", "Load Specified Level", K::Action, ""},
        {"LevelToGo", "Go To", "Level To Go", K::Integer, "1"},
        {"GoToLevel", "Go To", "Go To Level", K::Action, ""},
        {"KillEnemies", "Gameplay", "Kill Enemies", K::Action, ""},
        {"UnlcokAllHands", "Hands", "Unlock All Hands", K::Action, ""},
        {"UnlcokCommonHands", "Hands", "Unlock Common Hands", K::Action, ""},
        {"UnlockSuperHands", "Hands", "Unlock Super Hands", K::Action, ""},
        {"GetFreeMerge", "Hands", "Get Free Merge", K::Action, ""},
        {"UnlockAllSkins", "Skins", "Unlock all skins", K::Action, ""},
        {"UnlockAllPets", "Pets", "Unlock All Pets", K::Action, ""},
        {"FirstSpace", "Just Bottom Space", "FirstSpace", K::ReadOnlyText, "Space 1"},
        {"SecondSpace", "Just Bottom Space", "SecondSpace", K::ReadOnlyText, "Space 2"},
    };
    const std::vector<DebugEntry> entries = DebugOptions::Instance().Entries();
    // This has to stop the test on a mismatch, because the loop indexes expected with positions
    // taken from entries and would otherwise read past its end.
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].category, expected[i].category);
        EXPECT_EQ(entries[i].Label(), expected[i].label);
        EXPECT_EQ(entries[i].kind, expected[i].kind);
        EXPECT_EQ(entries[i].ValueText(), expected[i].value);
    }
    // Only the counts are compared. By the unlock test below they are 14 common and 26 super
    // hands, 40 together.
    EXPECT_EQ(DebugOptions::kAllHands.size(), DebugOptions::kCommonHands.size() + DebugOptions::kSuperHands.size());
}

TEST_F(DebugOptionsTest, ValuesTakeOnlyTextOfTheirTypeAndUnknownNamesAndMisusedEntriesAreRefused) {
    EXPECT_EQ(Use("ForwardDays", "-3"), "-3");
    EXPECT_EQ(DebugOptions::Instance().ForwardDays, -3);
    // 4294967295 is the largest 32-bit unsigned value, so it is still accepted. One more is
    // refused in the cases below.
    EXPECT_EQ(Use("SpecifiedLevel", "4294967295"), "4294967295");
    EXPECT_EQ(Use("LevelToGo"), "1") << "without a value an entry is only read";
    // The number cases cover words, a fraction, one above the signed maximum (2147483647 + 1), a
    // negative for an unsigned entry and one above the unsigned maximum. The last two give a value
    // to a read-only text and to an action, neither of which accepts one.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"NoSuchEntry", std::nullopt},
             {"ForwardDays", "two"},
             {"ForwardDays", "2.5"},
             {"ForwardDays", "2147483648"},
             {"SpecifiedLocation", "-1"},
             {"SpecifiedLocation", "4294967296"},
             {"FirstSpace", "Space 3"},
             {"WinLevel", "1"},
         }) {
        SCOPED_TRACE(name + " " + value.value_or(""));
        EXPECT_THROW(Use(name, value), DebugEntryError);
    }
    EXPECT_EQ(DebugOptions::Instance().ForwardDays, -3) << "a refused value leaves the old one";
    EXPECT_TRUE(spans.empty()) << "the refused action did not run";
}

TEST_F(DebugOptionsTest, MovingTimeForwardMovesEverySavedTimeBackAndAnnouncesTheSpan) {
    const int64_t now = static_cast<int64_t>(kStart);
    // Each saved time gets its own distance from now, 10 to 50 seconds, so a time written into the
    // wrong field would show up as a wrong number.
    PlayerProfile::SetFirstLaunchTime(now - 10);
    PlayerProfile::SetLastDailyRewardTime(now - 20);
    PlayerProfile::SetLastDayCheckTime(now - 30);
    PlayerProfile::JourneyRewardsProgress().LastRewardTime = now - 40;
    PlayerProfile::SetVipSubscriptionData({.IsVipEnabled = true, .LastDailyRewardTime = now - 50});
    // Besides the time, the trial holds flags and a level. They are set to non-default values so
    // that a move that rebuilt the record instead of changing its time alone would be noticed.
    PlayerProfile::SetVipTrialData(
        {.IsUsed = true, .IsActivated = true, .ActivationTime = 0, .WasShown = true, .LastShowLevel = 7});
    // The shop's time stays 0, as for a player who never took its gift.

    DebugOptions& options = DebugOptions::Instance();
    // Set on the instance directly. The action takes no value of its own and reads its length from
    // this option.
    options.ForwardDays = 2;
    Use("MoveTimeForwardDays");
    constexpr int64_t kTwoDays = 2 * 86400;
    EXPECT_EQ(PlayerProfile::FirstLaunchTime(), now - 10 - kTwoDays);
    EXPECT_EQ(PlayerProfile::LastDailyRewardTime(), now - 20 - kTwoDays);
    EXPECT_EQ(PlayerProfile::LastDayCheckTime(), now - 30 - kTwoDays) << "no day checker runs here";
    EXPECT_EQ(PlayerProfile::JourneyRewardsProgress().LastRewardTime, now - 40 - kTwoDays);
    EXPECT_EQ(PlayerProfile::VipSubscriptionData().LastDailyRewardTime, now - 50 - kTwoDays);
    EXPECT_TRUE(PlayerProfile::VipSubscriptionData().IsVipEnabled);
    EXPECT_EQ(PlayerProfile::OffersShopData().LastAdOfferTime, -kTwoDays) << "a time never set moves back too";
    const foundation::VipTrialData trial = PlayerProfile::VipTrialData();
    EXPECT_EQ(trial.ActivationTime, -kTwoDays);
    EXPECT_TRUE(trial.IsUsed && trial.IsActivated && trial.WasShown);
    EXPECT_EQ(trial.LastShowLevel, 7);

    // The second move starts from the already moved times, so the total is 172800 + 10800 = 183600
    // seconds. The hours action leaves the days option out of its span.
    options.ForwardHours = 3;
    Use("MoveTimeForwardHours");
    EXPECT_EQ(PlayerProfile::FirstLaunchTime(), now - 10 - kTwoDays - 3 * 3600);
    // The announced spans are positive, the distance time went forward, although the saved times
    // went down by the same amount.
    EXPECT_EQ(spans, (std::vector<TimeSpan>{TimeSpan(kTwoDays), TimeSpan(3 * 3600)}));
}

TEST_F(DebugOptionsTest, ATimeMovedPastTheEarliestDateBecomesTheEarliestDate) {
    constexpr int64_t kEarliest = DebugOptions::kEarliestTimeSeconds;
    struct Case {
        int64_t time;
        int64_t spanSeconds;
        int64_t moved;
    };
    // An ordinary move is a plain subtraction, and a negative span adds. A result below the
    // earliest date is raised to it: kEarliest + 10 - 86400 gives kEarliest. This happens even
    // with a zero span when the time was already too early. The last case passes the latest date
    // instead, kLatest - 5 + 86400, and it also becomes the earliest date, not the latest.
    for (const Case& c : std::vector<Case>{
             {0, 86400, -86400},
             {kEarliest + 86400, 86400, kEarliest},
             {kEarliest + 10, 86400, kEarliest},
             {kEarliest - 1, 0, kEarliest},
             {0, -86400, 86400},
             {DebugOptions::kLatestTimeSeconds - 5, -86400, kEarliest},
         }) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(DebugOptions::MovedBack(c.time, TimeSpan(c.spanSeconds)), c.moved);
    }
}

TEST_F(DebugOptionsTest, ADayMovedForwardOpensTheNextDailyRewardAndTheDayCheckerKeepsItsOwnCheckTime) {
    CreateManagers();
    std::vector<metagame::DailyRewardData> days;
    for (int32_t day = 1; day <= 7; ++day)
        days.push_back({.LoopDay = day, .SoftCurrency = 100});
    metagame::ProgressRewardsIteration iteration;
    // Gives the game days 1, 3, 5, 7 and 9.
    for (int32_t i = 0; i < 5; ++i)
        iteration.Rewards.push_back({.Index = i, .GameDay = 2 * i + 1, .SoftCurrency = 100});
    metagame::RewardsConfig& config = Config(days, {iteration});
    auto& manager = Prepare<metagame::RewardsManager>("Rewards");
    // The config and hand list are put in place before LoadManagers and Initialize.
    foundation::testing::SetField(manager, "config", engine::Ref<metagame::RewardsConfig>(&config));
    foundation::testing::SetField(manager, "handList", handList);
    Prepare<foundation::DaysChecker>("Days");
    LoadManagers();
    manager.Initialize();
    PlayerProfile::SetDailyRewardsActivated(true);
    metagame::DailyRewardsService& daily = manager.DailyRewardsService();
    const std::vector<metagame::DailyRewardData>& calendar = config.DailyRewards();
    // Index 0 is loop day 1. It has to be collected first, otherwise the reward found after the
    // move could be today's instead of the next day's.
    daily.CollectReward(calendar[0]);
    RunFrames(3);
    ASSERT_FALSE(daily.HasAvailableRewards()) << "today's reward is taken";

    // ForwardDays is still at its default, so time moves by one day. No frame runs before the
    // checks below, which means the day checker answers the announcement within this call.
    Use("MoveTimeForwardDays");
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 2);
    EXPECT_TRUE(daily.IsRewardAvailable(calendar[1]));
    EXPECT_EQ(PlayerProfile::LastDayCheckTime(), static_cast<int64_t>(kStart))
        << "the checker's re-check stores now; the entry alone moved its time back";
    // Had the check time stayed a day behind, a later check in these frames could count the same
    // day again and bring the loop day to 3.
    RunFrames(120);
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 2) << "one new day, not two";
}

TEST_F(DebugOptionsTest, SoftCurrencyAndZuvadarStopAtZeroWhileKeysGoBelowIt) {
    int refreshes = 0;
    Hub::ForceRefreshSoftCurrency.Subscribe(nullptr, [&refreshes] { ++refreshes; });
    Hub::ForceRefreshZuvadar.Subscribe(nullptr, [&refreshes] { ++refreshes; });
    Hub::ForceRefreshKeys.Subscribe(nullptr, [&refreshes] { ++refreshes; });
    struct Case {
        const char* entry;
        int64_t coins, zuvadar;
        int32_t keys;
    };
    PlayerProfile::SetSoftCurrency(500);
    PlayerProfile::SetZuvadar(5);
    PlayerProfile::SetKeys(0);
    // Each step continues from the one before. 9500 - 10000 would be -500 and stops at 0, so the
    // following +1000 gives 1000 and not 500. In the same way 5 - 10 Zuvadar stops at 0, while 0 -
    // 1 keys is kept as -1.
    const std::vector<Case> steps = {
        {"AddTenThousandsSoftCurrency", 10500, 5, 0},
        {"RemoveThousandSoftCurrency", 9500, 5, 0},
        {"RemoveTenThousandsSoftCurrency", 0, 5, 0},
        {"AddThousandSoftCurrency", 1000, 5, 0},
        {"RemoveTenVovodo", 1000, 0, 0},
        {"AddTenVovodo", 1000, 10, 0},
        {"RemoveOneKey", 1000, 10, -1},
        {"AddOneKey", 1000, 10, 0},
    };
    for (const Case& step : steps) {
        SCOPED_TRACE(step.entry);
        Use(step.entry);
        EXPECT_EQ(PlayerProfile::SoftCurrency(), step.coins);
        EXPECT_EQ(PlayerProfile::Zuvadar(), step.zuvadar);
        EXPECT_EQ(PlayerProfile::Keys(), step.keys);
    }
    // The three refresh events share a counter: eight uses give eight refreshes, including the
    // removals that were cut off at zero.
    EXPECT_EQ(refreshes, static_cast<int>(steps.size()));
}

TEST_F(DebugOptionsTest, LevelEntriesSetTheRecordAndAskForTheLoadsAndKillingWithoutALevelDoesNothing) {
    std::vector<std::string> published;
    Hub::ReloadLevel.Subscribe(nullptr, [&published] { published.push_back("reload"); });
    Hub::ForceGoToLevel.Subscribe(nullptr,
                                  [&published](int32_t level) { published.push_back("go " + std::to_string(level)); });
    Hub::BossDefeated.Subscribe(nullptr, [&published](const engine::Ref<world::Enemy>& boss) {
        // The boss reference may be empty, as it is here with no level loaded, so a subscriber has
        // to test it before use.
        published.push_back(boss ? "boss" : "no boss");
    });
    Hub::AddLevelProgress.Subscribe(nullptr, [&published](float progress) {
        // The cast keeps the text to "1", as to_string on a float would write "1.000000".
        published.push_back("progress " + std::to_string(static_cast<int>(progress)));
    });
    Hub::PlayerFinished.Subscribe(nullptr, [&published] { published.push_back("finished"); });
    Hub::EnemyAttack.Subscribe(nullptr, [&published] { published.push_back("attack"); });

    // Starts away from 0 so that the 0 expected below can only come from the entry.
    PlayerProfile::SetActualLocationIndex(2);
    Use("SpecifiedLocation", "0");
    Use("SpecifiedLevel", "3");
    Use("LoadSpecifiedLevel");
    EXPECT_EQ(PlayerProfile::ActualLocationIndex(), 0) << "0 - 1 is raised to 0 by the record";
    // The entries count from 1 and the record from 0, so level 3 is stored as 2.
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 2);
    Use("LevelToGo", "7");
    Use("GoToLevel");
    Use("WinLevel");
    Use("FailLevel");
    // All six events write into one log, so this checks their order across the four actions and
    // not just that each was published.
    EXPECT_EQ(published,
              (std::vector<std::string>{"reload", "go 7", "reload", "no boss", "progress 1", "finished", "attack"}));

    EXPECT_NO_THROW(Use("KillEnemies")) << "no world is loaded";
}

TEST_F(DebugOptionsTest, UnlocksGoThroughTheManagersInTheirOrder) {
    CreateManagers();
    LoadManagers();
    std::vector<std::string> pets;
    Hub::PetUnlocked.Subscribe(nullptr, [&pets](const std::string& id) { pets.push_back(id); });
    int hands = 0;
    Hub::HandUnlocked.Subscribe(nullptr, [&hands](const std::string&) { ++hands; });

    Use("UnlcokCommonHands");
    EXPECT_EQ(hands, 12) << "the record starts with two of them";
    EXPECT_TRUE(PlayerProfile::UnlockedHandIds().contains("ForestHand"));
    EXPECT_FALSE(PlayerProfile::UnlockedHandIds().contains("GlassHand"));
    Use("UnlockSuperHands");
    // 12 from before plus 26 super hands. The two hands the record started with were never
    // announced, which is why 38 events end in 40 unlocked ids.
    EXPECT_EQ(hands, 38);
    Use("UnlcokAllHands");
    EXPECT_EQ(hands, 38) << "nothing is left to unlock";
    EXPECT_EQ(PlayerProfile::UnlockedHandIds().size(), 40u);

    Use("UnlockAllPets");
    // Must stop here on failure, since front and back are undefined on an empty vector.
    ASSERT_EQ(pets.size(), 10u);
    EXPECT_EQ(pets.front(), "Pet_1");
    // The pets come in number order. Sorted as text, Pet_10 would follow Pet_1 and Pet_9 would be
    // last.
    EXPECT_EQ(pets.back(), "Pet_10");

    Use("UnlockAllSkins");
    EXPECT_FALSE(foundation::SkinsManager::Instance()->HasLockedSkins("LightHand"));

    // Set to true first, so that false afterwards shows the entry gave the merge back.
    PlayerProfile::SetFreeCombinationUsed(true);
    Use("GetFreeMerge");
    EXPECT_FALSE(PlayerProfile::FreeCombinationUsed());
}

}  // namespace
}  // namespace store
