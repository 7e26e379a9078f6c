// A fresh player wins the first levels, meets the daily bonus and journey tutorials on the way, and then comes back
// over forty days: some days one after another, some after a gap of several, some by leaving the game in the lobby
// over midnight, often closing the game and opening it again on the same data folder, once with a journey reward's
// popup still waiting. Each time the player takes everything on offer and claims every reward popup by tapping,
// twice where a button stays after the first tap. Every new local day is announced once; the ladder and the
// journey's day counters start again each day; and what the player holds grows by exactly what the tables promise
// for what was taken, with each analytics event once for each take or opening. Everything goes through the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "game_fixture.h"
#include "metagame/rewards/rewards_config.h"

namespace play::testing {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
// 2026-03-02 00:00 UTC, the day the fixture's clock starts on.
constexpr int64_t kFirstDay = 1'772'409'600;
// Levels won before the days begin: past both tutorials (level indices 3 and 4).
constexpr int kLevelsFirst = 5;
constexpr int kDays = 40;
// Taps that wait between them: a double tap lands on the same button a frame later.
constexpr double kSettleSeconds = 1.5;
// Presses in one visit at most; a popup that never lets go strands the loop here.
constexpr int kMaxTaps = 300;
// Looks, a second apart, at a screen with nothing to press before the player is done.
constexpr int kIdleLooks = 6;
// The lobby stands over midnight about this long, looked at four times a minute.
constexpr int64_t kMidnightWaitSeconds = 60;
constexpr int kMaxMidnightLooks = 40;
// Long enough for the day checker's next look.
constexpr double kDayCheckSeconds = 2;
// A second look on the same day, hours later.
constexpr int64_t kLaterSameDay = 5 * kHour;

// What opens the reward popups from the lobby, what takes in them (the calendar's days, an openable chest, the
// ladder's steps free or paid, the journey's rows, and every reward popup's plain "CLAIM", never its multiplier), and
// what closes them and the advertisements a paid step brings.
const std::vector<std::string> kOpeners = {"DailyBonusButton", "DailyLadderButton", "JourneyButton"};
const std::vector<std::string> kTakes = {"CLAIM", "Day1", "Day2",  "Day3", "Day4",       "Day5",
                                         "Day6",  "Day7", "OPEN!", "GET",  "JourneyCell"};
// The popups' close buttons and an advertisement's.
const std::vector<std::string> kClosers = {"Close"};

/// One visit: the day it falls on (from 0), the hour, and how the player comes.
struct Visit {
    int64_t day;
    int64_t hour;
    bool restart;       // the game was closed and is opened again
    bool overMidnight;  // the player waits in the lobby across the night before this visit
};

/// Forty days with runs of daily visits, gaps of two to four days, nights in the lobby and restarts.
std::vector<Visit> Schedule() {
    std::vector<Visit> visits;
    const std::vector<int64_t> gaps = {1, 1, 1, 3, 1, 1, 2, 1, 1, 1, 4, 1, 1, 1, 1, 2, 1, 1, 1, 3, 1, 1, 1, 2, 1};
    int64_t day = 0;
    for (size_t i = 0; i < gaps.size() && day + gaps[i] < kDays; ++i) {
        day += gaps[i];
        const bool overMidnight = gaps[i] == 1 && i % 4 == 1;
        visits.push_back(
            {day, overMidnight ? 0 : 9 + static_cast<int64_t>(i % 5) * 2, !overMidnight && i % 3 != 2, overMidnight});
    }
    return visits;
}

std::string IsoTime(int64_t utcSeconds) {
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

/// What the player holds, or what the tables promise.
struct Purse {
    int64_t coins = 0, zuvadar = 0, keys = 0;
    bool operator==(const Purse&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Purse& purse) {
    return out << purse.coins << " coins, " << purse.zuvadar << " Zuvadar, " << purse.keys << " keys";
}

/// The items that were promised, and that came: each promise of a skin or hand gives one of them or the skin's price
/// in coins; each promise of a pet gives a pet or the pet's price.
struct Items {
    int64_t skinOrHand = 0, pet = 0;
};

// The ladder's steps as the remote values' defaults build them, from step 0.
const std::vector<Purse> kLadderSteps = {{200, 0, 0}, {500, 0, 0}, {0, 0, 1}, {1000, 0, 0}, {0, 3, 0}};

class RewardsPlayTest : public GameTest {
protected:
    void SetUp() override {
        // Days are counted on UTC dates.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        GameTest::SetUp();
        // A copy: each start of the game loads its content afresh.
        const auto config = engine::Content::Load<metagame::RewardsConfig>("config/rewards/rewards_config");
        _days = config->DailyRewards();
        _iterations = config->ProgressRewardsIterations();
        _journey = config->JourneyRewardsConfig()->FreeRewards();
        _skinPrice = config->SkinSoftCurrencyPrice();
        _petPrice = config->PetSoftCurrencyPrice();
    }

    Json Record() { return Run("state")["record"]; }

    static Purse Holdings(const Json& record) {
        return {record["SoftCurrency"].get<int64_t>(), record["Zuvadar"].get<int64_t>(), record["Keys"].get<int64_t>()};
    }

    /// Reads the journal since the last call: counts new days and unlocks, and adds up what each take promises.
    void ReadJournal() {
        const Json journal = Run("journal");
        for (const Json& entry : journal["entries"]) {
            const std::string kind = entry["kind"];
            const std::string subject = entry["name"];
            // Vovodos the player spends (on a boss level's offer the bot takes on) are not the schedules' business.
            if (kind == "hub" && subject == "ZuvadarChanged") {
                const int64_t zuvadar = entry["data"].get<int64_t>();
                _zuvadarSpent += std::max<int64_t>(0, _lastZuvadar - zuvadar);
                _lastZuvadar = zuvadar;
            }
            if (kind == "hub" && subject == "NewDayBegins")
                ++_newDays;
            if (kind == "hub" && (subject == "SkinUnlocked" || subject == "HandUnlocked"))
                ++_came.skinOrHand;
            if (kind == "hub" && subject == "PetUnlocked")
                ++_came.pet;
            if (kind != "analytics" || subject != "LogEvent")
                continue;
            const std::string name = entry["data"]["name"];
            std::map<std::string, std::string> parameters;
            for (const Json& pair : entry["data"].value("parameters", Json::array()))
                parameters[pair[0].get<std::string>()] =
                    pair[1].is_string() ? pair[1].get<std::string>() : pair[1].dump();
            ++_events[name];
            if (name == "Daily_bonus_get_daily_reward") {
                const std::string day = parameters["daily_reward_name"];
                EXPECT_TRUE(_daysThisLoop.insert(day).second) << day << " paid twice in one turn of the calendar";
                PromiseDay(day);
            } else if (name == "Daily_bonus_get_multiple_daily_rewards") {
                EXPECT_NE(parameters["daily_rewards_cnt"].find(", "), std::string::npos)
                    << "one tap took several days: " << parameters["daily_rewards_cnt"];
            } else if (name == "Journey_get_reward") {
                EXPECT_EQ(parameters["use_x2"], "0");
                PromiseJourney(std::stoi(parameters["reward_number"]) - 1);
            } else if (name == "Daily_bonus_chest_reward") {
                const std::string chest = parameters["chest_name"];
                EXPECT_TRUE(_chestsThisIteration.insert(chest).second) << chest << " opened twice in one iteration";
                PromiseChest(std::stoi(chest.substr(std::string("chest_").size())) - 1);
            } else if (name == "Journey_inputs_per_day") {
                EXPECT_EQ(parameters["cnt_inputs"], std::to_string(++_journeyInputsToday)) << "counted from each day";
            } else if (name == "Daily_bonus_input_from_lobby") {
                EXPECT_EQ(parameters["cnt_inputs"], std::to_string(++_dailyInputsToday)) << "counted from each day";
            }
        }
    }

    void PromiseDay(const std::string& name) {
        for (const metagame::DailyRewardData& day : _days) {
            if (day.Name() == name) {
                Promise({day.SoftCurrency, day.Zuvadar, day.Keys}, day.RandomSkin ? 1 : 0, 0);
                return;
            }
        }
        ADD_FAILURE() << "no calendar day " << name;
    }

    void PromiseJourney(int32_t index) {
        const auto& free = _journey;
        ASSERT_LT(static_cast<size_t>(index), free.size());
        const metagame::JourneyRewardData& reward = free[static_cast<size_t>(index)];
        Promise({reward.SoftCurrency, reward.Zuvadar, reward.Keys}, reward.RandomSkin || reward.RandomHand ? 1 : 0,
                reward.RandomPet ? 1 : 0);
    }

    void PromiseChest(int32_t index) {
        for (const metagame::ProgressRewardsIteration& iteration : _iterations) {
            for (const metagame::ProgressRewardData& chest : iteration.Rewards) {
                if (chest.Index == index) {
                    Promise({chest.SoftCurrency, chest.Zuvadar, 0},
                            (chest.RandomSkin ? 1 : 0) + (chest.RandomHand ? 1 : 0), 0);
                    return;
                }
            }
        }
        // Past the configured iterations every chest holds 5000 coins.
        Promise({5000, 0, 0}, 0, 0);
    }

    void Promise(const Purse& purse, int64_t skinOrHand, int64_t pet) {
        _promised.coins += purse.coins;
        _promised.zuvadar += purse.zuvadar;
        _promised.keys += purse.keys;
        _promisedItems.skinOrHand += skinOrHand;
        _promisedItems.pet += pet;
    }

    /// The ladder steps taken on a day that ends now.
    void PromiseLadder(int64_t steps) {
        for (int64_t i = 0; i < steps && i < static_cast<int64_t>(kLadderSteps.size()); ++i)
            Promise(kLadderSteps[static_cast<size_t>(i)], 0, 0);
        _ladderSteps += steps;
    }

    /// Taps through everything the popups offer: the lobby buttons open them, their cells and take buttons take, and
    /// a close goes back to the lobby.
    void TakeEverything() {
        std::set<std::string> opened;
        int idleLooks = 0;
        for (int taps = 0; taps < kMaxTaps; ++taps) {
            const Json screen = Run("screen");
            auto find = [&](const std::vector<std::string>& names, bool once) {
                for (const Json& button : screen["buttons"]) {
                    const std::string buttonName = button["name"];
                    const std::string text = button.value("text", "");
                    for (const std::string& name : names) {
                        const bool named = buttonName.starts_with(name) || text == name;
                        if (named && !(once && opened.contains(buttonName)))
                            return button;
                    }
                }
                return Json();
            };
            Json target = find(kTakes, false);
            if (target.is_null())
                target = find(kClosers, false);
            if (target.is_null())
                target = find(kOpeners, true);
            if (target.is_null()) {
                // A video a paid step brought plays on for a while before it can be closed.
                if (++idleLooks > kIdleLooks)
                    return;
                Run("wait 1");
                continue;
            }
            idleLooks = 0;
            opened.insert(target["name"].get<std::string>());
            Count(target);

            const std::string tap =
                "tap " + std::to_string(target["x"].get<double>()) + " " + std::to_string(target["y"].get<double>());
            Run(tap);
            // The second tap of a double tap, where the button still stands: an item popup closes at once, and a tap
            // after it would fall on the lobby and start the level.
            if (StillPressable(target))
                Run(tap);
            Run("wait " + std::to_string(kSettleSeconds));
        }
        ADD_FAILURE() << "the popups never let the player go";
    }

    /// Whether the button is still there to be pressed, at the same place.
    bool StillPressable(const Json& button) {
        const Json screen = Run("screen");
        for (const Json& now : screen["buttons"]) {
            if (now["name"] == button["name"] && now["x"] == button["x"] && now["y"] == button["y"])
                return true;
        }
        return false;
    }

    /// Counts a press on a lobby button or a take that sends one event each.
    void Count(const Json& button) {
        const std::string name = button["name"];
        for (const std::string counted : {"DailyBonusButton", "JourneyButton", "JourneyCell"}) {
            if (name.starts_with(counted))
                ++_taps[counted];
        }
        if (button.value("text", "") == "OPEN!")
            ++_taps["OPEN!"];
    }

    /// Opens the journey from the lobby and takes a row that is open, leaving its reward popup unclaimed; true when
    /// the popup waits.
    bool LeaveAJourneyPopupWaiting() {
        const Json opener = PressableButton("JourneyButton");
        if (opener.is_null())
            return false;
        Count(opener);
        Run("tap JourneyButton");
        Run("wait 0.5");
        const Json cell = PressableButton("JourneyCell");
        if (cell.is_null())
            return false;
        Count(cell);
        Run("tap " + std::to_string(cell["x"].get<double>()) + " " + std::to_string(cell["y"].get<double>()));
        Run("wait 0.5");
        return Pressable("CLAIM") || TextVisible("CLAIM");
    }

    std::vector<metagame::DailyRewardData> _days;
    std::vector<metagame::ProgressRewardsIteration> _iterations;
    std::vector<metagame::JourneyRewardData> _journey;
    int64_t _skinPrice = 0;
    int64_t _petPrice = 0;
    Purse _promised;
    Items _promisedItems;
    Items _came;
    int64_t _ladderSteps = 0;
    int _newDays = 0;
    std::map<std::string, int> _events;
    std::map<std::string, int> _taps;
    std::set<std::string> _daysThisLoop, _chestsThisIteration;
    int _journeyInputsToday = 0;
    int _dailyInputsToday = 0;
    int _leftQueued = 0;
    int64_t _lastZuvadar = 0;
    int64_t _zuvadarSpent = 0;
};

TEST_F(RewardsPlayTest, FortyDaysOfComingBackPayEveryRewardOnceWithItsEvent) {
    Run("play " + std::to_string(kLevelsFirst));
    Run("lobby");
    TakeEverything();
    ReadJournal();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // Both tutorials ran on the way, once each.
    for (const std::string tutorial : {"Daily_bonus_tutorial", "Journey_tutorial"}) {
        EXPECT_EQ(_events[tutorial + "_start"], 1) << tutorial;
        EXPECT_EQ(_events[tutorial + "_finish"], 1) << tutorial;
    }
    // From here on only the reward schedules pay: the player stays in the lobby.
    const Json first = Record();
    const Purse start = Holdings(first);
    _lastZuvadar = start.zuvadar;
    const int64_t ladderBefore = first["CollectedDailyLadderCount"];
    _promised = {};
    _promisedItems = {};
    _came = {};
    _events.clear();
    _taps.clear();
    EXPECT_TRUE(first["DailyRewardsActivated"].get<bool>()) << "the daily bonus tutorial starts the calendar";
    EXPECT_TRUE(first["ProgressRewardsActivated"].get<bool>()) << "and the chests";
    int64_t loopDay = first["DailyRewardsLoopDay"];
    int64_t progressDay = first["ProgressRewardsDay"];
    int64_t iteration = first["ProgressRewardsIterationIndex"];
    const int64_t firstIteration = iteration;
    int wraps = 0;
    const auto calendarDays = static_cast<int64_t>(_days.size());
    int64_t nowSeconds = first["LastDayCheckTime"];
    bool firstVisit = true;

    for (const Visit& visit : Schedule()) {
        SCOPED_TRACE("day " + std::to_string(visit.day));

        const int64_t at = kFirstDay + visit.day * kDay + visit.hour * kHour;
        // The day that ends leaves its ladder as the player took it.
        const int64_t ladderToday = Record()["CollectedDailyLadderCount"];
        PromiseLadder(firstVisit ? ladderToday - ladderBefore : ladderToday);
        firstVisit = false;
        _newDays = 0;
        // The calendar and the chests move one day for each announcement; past the seventh day the calendar starts
        // again, and what was not taken lapses.
        loopDay = loopDay == calendarDays ? 1 : loopDay + 1;
        if (loopDay == 1) {
            ++wraps;
            _daysThisLoop.clear();
        }
        ++progressDay;
        if (visit.overMidnight) {
            // The lobby stands while midnight passes; an idle interstitial that comes meanwhile holds the game still
            // until the player closes it.
            Run("clock " + std::to_string(at - kMidnightWaitSeconds / 2 - nowSeconds));
            for (int look = 0; look < kMaxMidnightLooks && Record()["LastDayCheckTime"].get<int64_t>() < at; ++look) {
                Run("lobby");
                Run("wait " + std::to_string(kMidnightWaitSeconds / 4));
            }
            EXPECT_GE(Record()["LastDayCheckTime"].get<int64_t>(), at) << "midnight never came in the lobby";
        } else if (visit.restart) {
            // Now and then the game is closed with a journey reward's popup still waiting: none of it was paid, and
            // the next run offers it again.
            // The day comes while the game is still open, and the game closes soon after.
            Run("clock " + std::to_string(at - nowSeconds));
            Run("wait " + std::to_string(kDayCheckSeconds));
            if (LeaveAJourneyPopupWaiting())
                ++_leftQueued;
            ReadJournal();
            Start(IsoTime(at));
            _lastZuvadar = Record()["Zuvadar"];
            Run("lobby");
        } else {
            Run("clock " + std::to_string(at - nowSeconds));
            Run("lobby");
        }
        // The day checker looks once a second.
        Run("wait " + std::to_string(kDayCheckSeconds));
        Json record = Record();
        if (record["ProgressRewardsIterationIndex"] != iteration) {
            iteration = record["ProgressRewardsIterationIndex"];
            _chestsThisIteration.clear();
        }
        // The journey counts the openings of each day afresh.
        _journeyInputsToday = 0;
        _dailyInputsToday = 0;
        ReadJournal();
        EXPECT_EQ(_newDays, 1) << "a new day is announced once, however many days were missed";
        EXPECT_EQ(record["CollectedDailyLadderCount"], 0) << "the ladder starts again every day";
        EXPECT_EQ(record["JourneyRewardsProgress"]["RewardsThisDay"], 0);
        EXPECT_EQ(record["DailyRewardsLoopDay"], loopDay);
        EXPECT_EQ(record["ProgressRewardsDay"], progressDay);

        TakeEverything();
        // Later the same day the journey's next rows have opened.
        Run("clock " + std::to_string(kLaterSameDay));
        Run("wait " + std::to_string(kDayCheckSeconds));
        TakeEverything();
        record = Record();
        if (record["ProgressRewardsIterationIndex"] != iteration) {
            iteration = record["ProgressRewardsIterationIndex"];
            _chestsThisIteration.clear();
        }
        ReadJournal();
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        nowSeconds = record["LastDayCheckTime"];
    }
    PromiseLadder(Record()["CollectedDailyLadderCount"].get<int64_t>());

    const Purse end = Holdings(Record());
    Purse expected = _promised;
    // An item that could no longer be given came as coins.
    EXPECT_LE(_came.skinOrHand, _promisedItems.skinOrHand);
    EXPECT_LE(_came.pet, _promisedItems.pet);
    expected.coins +=
        (_promisedItems.skinOrHand - _came.skinOrHand) * _skinPrice + (_promisedItems.pet - _came.pet) * _petPrice;
    const Purse gained{end.coins - start.coins, end.zuvadar - start.zuvadar + _zuvadarSpent, end.keys - start.keys};
    EXPECT_EQ(gained, expected);
    // One event for each opening from the lobby and for each take; none for a journey reward whose popup was left
    // when the game closed, and none for the second tap of a double tap.
    EXPECT_EQ(_events["Daily_bonus_input_from_lobby"], _taps["DailyBonusButton"]);
    EXPECT_EQ(_events["Journey_inputs_per_day"], _taps["JourneyButton"]);
    EXPECT_EQ(_events["Journey_get_reward"], _taps["JourneyCell"] - _leftQueued);
    EXPECT_GE(_events["Daily_bonus_chest_reward"], _taps["OPEN!"]);
    EXPECT_GT(_leftQueued, 0);
    EXPECT_GT(_events["Journey_get_reward"], 0);
    EXPECT_GT(_taps["DailyBonusButton"], 0);
    EXPECT_GT(_events["Daily_bonus_get_daily_reward"], kDays / 2);
    EXPECT_GT(_events["Daily_bonus_chest_reward"], 0);
    EXPECT_GT(wraps, 0);
    EXPECT_GT(iteration, firstIteration) << "the chests moved to their next iteration";
    EXPECT_GT(_ladderSteps, 0);
    std::cout << "taken over " << kDays << " days: " << _events["Daily_bonus_get_daily_reward"] << " days ("
              << _events["Daily_bonus_get_multiple_daily_rewards"] << " taps of several), "
              << _events["Daily_bonus_chest_reward"] << " chests (iteration " << iteration << "), " << _ladderSteps
              << " ladder steps, " << _events["Journey_get_reward"] << " journey rewards (" << _leftQueued
              << " left waiting at a close); gained " << gained << "\n";
}

}  // namespace
}  // namespace play::testing
