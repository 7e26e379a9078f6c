// A fresh player wins the first levels, meets the daily bonus and journey tutorials on the way, and then comes back
// over forty days: some days one after another, some after a gap of several, some by leaving the game in the lobby
// over midnight, often closing the game and opening it again on the same data folder, once with a journey reward's
// popup still waiting. Each time the player takes everything on offer and claims every reward popup by tapping,
// twice where a button stays after the first tap. Every new local day is announced once; the ladder and the
// journey's day counters start again each day; and what the player holds grows by exactly what the tables promise
// for what was taken, with each analytics event once for each take or opening. Everything goes through the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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
// Levels won before the days begin: past both tutorials (level indices 3 and 4), and on to a level whose lobby
// stays quiet however long the player stands in it.
constexpr int kLevelsFirst = 6;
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
// Long enough for the schedules to come into step after a start, when the daily bonus may open by itself.
constexpr double kSyncSeconds = 4;
// A second look on the same day, hours later.
constexpr int64_t kLaterSameDay = 5 * kHour;

// What opens the reward popups from the lobby, what takes in them (the calendar's days, an openable chest, the
// ladder's steps free or paid, the journey's rows, and every reward popup's plain "CLAIM", never its multiplier), and
// what closes them and the advertisements a paid step brings.
const std::vector<std::string> kOpeners = {"DailyBonusButton", "DailyLadderButton", "JourneyButton"};
const std::vector<std::string> kTakes = {"CLAIM", "Day1", "Day2",  "Day3", "Day4",  "Day5",
                                         "Day6",  "Day7", "OPEN!", "GET",  "Use 1", "JourneyCell"};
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

// The reward events, each with its parameters in the order they are sent.
const std::map<std::string, std::vector<std::string>> kEventParameters = {
    {"Daily_bonus_input_from_lobby", {"cnt_inputs"}},
    {"Daily_bonus_get_daily_reward", {"reward_popup", "level_number", "daily_reward_name", "time_get_reward"}},
    {"Daily_bonus_get_multiple_daily_rewards", {"daily_rewards_cnt"}},
    {"Daily_bonus_chest_reward", {"reward_popup", "level_number", "chest_name", "reward_progress"}},
    {"Journey_get_reward", {"reward_number", "type", "use_x2", "get_reward_time", "level_number"}},
    {"Journey_inputs_per_day", {"cnt_inputs", "unique_reward"}},
    {"Daily_bonus_tutorial_start", {}},
    {"Daily_bonus_tutorial_finish", {"time_completed"}},
    {"Journey_tutorial_start", {}},
    {"Journey_tutorial_finish", {"time_completed", "time_activation"}},
};

/// The hour of a UTC time on the twelve-hour dial the reward events report times of day on: "12:00" for 0:30,
/// "05:00" for 17:05.
std::string DialHour(int64_t utcSeconds) {
    constexpr int64_t kDialHours = 12;
    const int64_t hour = utcSeconds % kDay / kHour % kDialHours;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", static_cast<int>(hour == 0 ? kDialHours : hour));
    return text;
}

bool IsDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// How the journey's reports name a reward by what it gives.
std::string JourneyKind(const metagame::JourneyRewardData& reward) {
    if (reward.SoftCurrency > 0)
        return "coins";
    if (reward.Zuvadar > 0)
        return "skip";
    if (reward.Keys > 0)
        return "keys";
    if (reward.RandomSkin)
        return "skin";
    if (reward.RandomHand)
        return "glove";
    return reward.RandomPet ? "pet" : "other";
}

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

    /// Reads the journal since the last call: counts new days and unlocks, checks each reward event's parameters,
    /// their order and text, and adds up what each take promises.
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
            if (kind == "hub" && subject == "RequestLevelStart") {
                EXPECT_TRUE(_levelNumber.empty()) << "a tap in the lobby started a level";
            }
            if (kind == "hub" && (subject == "SkinUnlocked" || subject == "HandUnlocked"))
                ++_came.skinOrHand;
            if (kind == "hub" && subject == "PetUnlocked")
                ++_came.pet;
            // Closing the daily bonus asks for an interstitial: what is taken after that was not opened from the lobby.
            if (kind == "hub" && subject == "ShowInterstitial")
                _dailyBonusFromLobby = false;
            if (kind != "analytics" || subject != "LogEvent")
                continue;
            const std::string name = entry["data"]["name"];
            if (name != "Daily_bonus_get_daily_reward" && name != "Daily_bonus_get_multiple_daily_rewards")
                EndDayTap();
            const auto known = kEventParameters.find(name);
            if (known == kEventParameters.end())
                continue;
            ++_events[name];
            std::vector<std::string> names;
            std::map<std::string, std::string> parameters;
            for (const Json& pair : entry["data"].value("parameters", Json::array())) {
                EXPECT_TRUE(pair[1].is_string()) << name << " sends " << pair.dump() << " as text";
                names.push_back(pair[0].get<std::string>());
                parameters[names.back()] = pair[1].is_string() ? pair[1].get<std::string>() : pair[1].dump();
            }
            EXPECT_EQ(names, known->second) << name << "'s parameters, in order";
            Check(name, parameters, entry["time"].get<double>());
        }
        EndDayTap();
    }

    /// The parameters of one reward event against what the player did and sees.
    void Check(const std::string& name, std::map<std::string, std::string>& parameters, double time) {
        const std::string popup = _dailyBonusFromLobby ? "0" : "1";
        if (name == "Daily_bonus_input_from_lobby") {
            EXPECT_EQ(parameters["cnt_inputs"], std::to_string(++_dailyInputsToday)) << "counted from each day";
            _dailyBonusFromLobby = true;
        } else if (name == "Daily_bonus_get_daily_reward") {
            const std::string day = parameters["daily_reward_name"];
            EXPECT_TRUE(_daysThisLoop.insert(day).second) << day << " paid twice in one turn of the calendar";
            EXPECT_EQ(parameters["reward_popup"], popup) << day;
            CheckLevelAndHour(parameters["level_number"], parameters["time_get_reward"]);
            PromiseDay(day);
            if (_dayTap.names.empty() || _dayTap.time != time) {
                EndDayTap();
                _dayTap.time = time;
                _dayTap.fromLobby = _dailyBonusFromLobby;
            }
            _dayTap.names.push_back(day);
        } else if (name == "Daily_bonus_get_multiple_daily_rewards") {
            // The day tapped first, then the others in the calendar's order.
            std::string taken;
            for (const std::string& day : _dayTap.names)
                taken += (taken.empty() ? "" : ", ") + day;
            EXPECT_GT(_dayTap.names.size(), 1u)
                << "a tap of one day reports several: " << parameters["daily_rewards_cnt"];
            EXPECT_EQ(_dayTap.time, time);
            EXPECT_EQ(parameters["daily_rewards_cnt"], taken);
            EXPECT_FALSE(_dayTap.reported) << "the days of one tap reported twice";
            _dayTap.reported = true;
        } else if (name == "Daily_bonus_chest_reward") {
            const std::string chest = parameters["chest_name"];
            EXPECT_TRUE(_chestsThisIteration.insert(chest).second) << chest << " opened twice in one iteration";
            EXPECT_EQ(parameters["reward_popup"], popup) << chest;
            EXPECT_EQ(parameters["reward_progress"], std::to_string(_progressDay)) << chest;
            CheckLevelAndHour(parameters["level_number"], {});
            CheckChestIsDue(std::stoi(chest.substr(std::string("chest_").size())) - 1);
            if (_dailyBonusFromLobby)
                ++_chestsFromLobby;
            PromiseChest(std::stoi(chest.substr(std::string("chest_").size())) - 1);
        } else if (name == "Journey_get_reward") {
            // Without the pass the track is taken in its order, and starts again after its last reward.
            const size_t number = _journeyTaken % _journey.size() + 1;
            ++_journeyTaken;
            ++_journeyStartedToday;
            EXPECT_EQ(parameters["reward_number"], std::to_string(number)) << "the journey's next reward";
            EXPECT_EQ(parameters["type"], JourneyKind(_journey[number - 1])) << "reward " << number;
            EXPECT_EQ(parameters["use_x2"], "0");
            CheckLevelAndHour(parameters["level_number"], parameters["get_reward_time"]);
            PromiseJourney(static_cast<int32_t>(number) - 1);
        } else if (name == "Journey_inputs_per_day") {
            EXPECT_EQ(parameters["cnt_inputs"], std::to_string(++_journeyInputsToday)) << "counted from each day";
            EXPECT_EQ(parameters["unique_reward"], std::to_string(_journeyStartedToday)) << "rewards begun today";
        } else if (name.ends_with("_finish")) {
            EXPECT_TRUE(IsDecimal(parameters["time_completed"])) << name << ": " << parameters["time_completed"];
            if (name == "Journey_tutorial_finish") {
                EXPECT_EQ(parameters["time_activation"], _dialHour);
            }
        }
    }

    /// A chest opened belongs to the strip shown, and its day has come.
    void CheckChestIsDue(int32_t index) {
        if (_iteration >= static_cast<int64_t>(_iterations.size()))
            return;
        for (const metagame::ProgressRewardData& chest : _iterations[static_cast<size_t>(_iteration)].Rewards) {
            if (chest.Index == index) {
                EXPECT_LE(chest.GameDay, _progressDay) << chest.Name() << " opened before its day";
                return;
            }
        }
        ADD_FAILURE() << "chest " << index + 1 << " is not in iteration " << _iteration;
    }

    /// The chests of an iteration; past the configured ones there are five.
    size_t ChestsIn(int64_t iteration) const {
        constexpr size_t kGeneratedChests = 5;
        return iteration < static_cast<int64_t>(_iterations.size())
                   ? _iterations[static_cast<size_t>(iteration)].Rewards.size()
                   : kGeneratedChests;
    }

    /// The chests move on to their next iteration only once every chest of the last one was opened.
    void FollowIteration(const Json& record) {
        const int64_t now = record["ProgressRewardsIterationIndex"];
        if (now == _iteration)
            return;
        EXPECT_EQ(now, _iteration + 1);
        EXPECT_EQ(_chestsThisIteration.size(), ChestsIn(_iteration)) << "iteration " << _iteration << " left a chest";
        _iteration = now;
        _chestsThisIteration.clear();
    }

    void CheckLevelAndHour(const std::string& level, const std::string& hour) {
        if (_levelNumber.empty())
            EXPECT_TRUE(IsDecimal(level)) << level;
        else
            EXPECT_EQ(level, _levelNumber);
        if (!hour.empty()) {
            EXPECT_EQ(hour, _dialHour);
        }
    }

    /// The days one tap took: more than one are reported together, and the tap leaves none of the calendar's days
    /// up to today untaken.
    void EndDayTap() {
        if (_dayTap.names.empty())
            return;
        EXPECT_EQ(_dayTap.names.size() > 1, _dayTap.reported) << "the days of a tap of several, reported together";
        EXPECT_EQ(static_cast<int64_t>(_daysThisLoop.size()), _loopDay) << "a tap takes every day up to today";
        for (size_t i = 2; i < _dayTap.names.size(); ++i)
            EXPECT_LT(_dayTap.names[i - 1], _dayTap.names[i]) << "the other days follow in the calendar's order";
        ++(_dayTap.fromLobby ? _dayTapsFromLobby : _dayTapsOpenedByItself);
        _dayTap = {};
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
        if (name.starts_with("Day"))
            ++_taps["Day"];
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
    int _journeyStartedToday = 0;
    size_t _journeyTaken = 0;
    int _leftQueued = 0;
    // What the player sees while the events are sent: the calendar's day, the chests' progress day and iteration (a
    // fresh record starts on the first of each), the level number (empty while levels are still being played) and
    // the hour on the clock.
    int64_t _loopDay = 1;
    int64_t _progressDay = 1;
    int64_t _iteration = 0;
    std::string _levelNumber;
    std::string _dialHour;
    // The daily bonus popup was opened with its lobby button, not by itself at start-up.
    bool _dailyBonusFromLobby = false;
    /// The days one tap took, in the order they were reported, and whether they were reported together.
    struct DayTap {
        double time = 0;
        std::vector<std::string> names;
        bool fromLobby = false;
        bool reported = false;
    } _dayTap;
    int _dayTapsFromLobby = 0;
    int _dayTapsOpenedByItself = 0;
    int _chestsFromLobby = 0;
    int64_t _lastZuvadar = 0;
    int64_t _zuvadarSpent = 0;
};

TEST_F(RewardsPlayTest, FortyDaysOfComingBackPayEveryRewardOnceWithItsEvent) {
    // The first levels are played within the start's hour.
    _dialHour = DialHour(kFirstDay + 12 * kHour);
    Run("play " + std::to_string(kLevelsFirst));
    Run("lobby");
    ReadJournal();
    // From here on the player stays in the lobby.
    _levelNumber = std::to_string(Run("state")["level"]["number"].get<int>());
    TakeEverything();
    ReadJournal();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
    // Both tutorials ran on the way, once each.
    for (const std::string tutorial : {"Daily_bonus_tutorial", "Journey_tutorial"}) {
        EXPECT_EQ(_events[tutorial + "_start"], 1) << tutorial;
        EXPECT_EQ(_events[tutorial + "_finish"], 1) << tutorial;
    }
    // From here on only the reward schedules pay.
    const Json first = Record();
    const Purse start = Holdings(first);
    _lastZuvadar = start.zuvadar;
    const int64_t ladderBefore = first["CollectedDailyLadderCount"];
    _promised = {};
    _promisedItems = {};
    _came = {};
    _events.clear();
    _taps.clear();
    _dayTapsFromLobby = 0;
    _dayTapsOpenedByItself = 0;
    _chestsFromLobby = 0;
    EXPECT_TRUE(first["DailyRewardsActivated"].get<bool>()) << "the daily bonus tutorial starts the calendar";
    EXPECT_TRUE(first["ProgressRewardsActivated"].get<bool>()) << "and the chests";
    EXPECT_EQ(first["DailyRewardsLoopDay"], _loopDay);
    EXPECT_EQ(first["ProgressRewardsDay"], _progressDay);
    FollowIteration(first);
    const int64_t firstIteration = _iteration;
    int wraps = 0;
    const auto calendarDays = static_cast<int64_t>(_days.size());
    int64_t nowSeconds = first["LastDayCheckTime"];
    bool firstVisit = true;

    for (const Visit& visit : Schedule()) {
        SCOPED_TRACE("day " + std::to_string(visit.day));

        const int64_t at = kFirstDay + visit.day * kDay + visit.hour * kHour;
        // The day that ends leaves its ladder as the player took it: every step.
        const int64_t ladderToday = Record()["CollectedDailyLadderCount"];
        PromiseLadder(firstVisit ? ladderToday - ladderBefore : ladderToday);
        if (!firstVisit) {
            EXPECT_EQ(ladderToday, static_cast<int64_t>(kLadderSteps.size())) << "the player climbed the ladder";
        }
        firstVisit = false;
        _newDays = 0;
        // The calendar and the chests move one day for each announcement; past the seventh day the calendar starts
        // again, and what was not taken lapses: nothing, for a player who takes everything on every visit.
        _loopDay = _loopDay == calendarDays ? 1 : _loopDay + 1;
        if (_loopDay == 1) {
            ++wraps;
            EXPECT_EQ(static_cast<int64_t>(_daysThisLoop.size()), calendarDays) << "a day of the turn was lost";
            _daysThisLoop.clear();
        }
        ++_progressDay;
        // The new day comes before anything is read of it, and the counters of each day start again with it.
        _journeyInputsToday = 0;
        _dailyInputsToday = 0;
        _journeyStartedToday = 0;
        _dialHour = DialHour(at);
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
            // The day comes while the game is still open, and the game closes soon after, now and then with a
            // journey reward's popup still waiting: none of it was paid, and the next run offers it again, though
            // the day counts it as begun.
            Run("clock " + std::to_string(at - nowSeconds));
            Run("wait " + std::to_string(kDayCheckSeconds));
            const bool left = LeaveAJourneyPopupWaiting();
            ReadJournal();
            if (left) {
                ++_leftQueued;
                ++_journeyStartedToday;
            }
            Start(IsoTime(at));
            _lastZuvadar = Record()["Zuvadar"];
            // The daily bonus opens by itself once the schedules are in step, and the player takes it there.
            Run("wait " + std::to_string(kSyncSeconds));
            Run("lobby");
        } else {
            Run("clock " + std::to_string(at - nowSeconds));
            Run("lobby");
        }
        // The day checker looks once a second.
        Run("wait " + std::to_string(kDayCheckSeconds));
        Json record = Record();
        FollowIteration(record);
        ReadJournal();
        EXPECT_EQ(_newDays, 1) << "a new day is announced once, however many days were missed";
        EXPECT_EQ(record["CollectedDailyLadderCount"], 0) << "the ladder starts again every day";
        EXPECT_EQ(record["JourneyRewardsProgress"]["RewardsThisDay"], _journeyStartedToday);
        EXPECT_EQ(record["DailyRewardsLoopDay"], _loopDay);
        EXPECT_EQ(record["ProgressRewardsDay"], _progressDay);

        TakeEverything();
        ReadJournal();
        // Later the same day the journey's next rows have opened.
        _dialHour = DialHour(at + kLaterSameDay);
        Run("clock " + std::to_string(kLaterSameDay));
        Run("wait " + std::to_string(kDayCheckSeconds));
        TakeEverything();
        record = Record();
        FollowIteration(record);
        ReadJournal();
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        nowSeconds = record["LastDayCheckTime"];
    }
    const int64_t ladderLast = Record()["CollectedDailyLadderCount"];
    EXPECT_EQ(ladderLast, static_cast<int64_t>(kLadderSteps.size())) << "the player climbed the ladder";
    PromiseLadder(ladderLast);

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
    // when the game closed, and none for the second tap of a double tap. The daily bonus that opened by itself was
    // taken by the bot on the way to the lobby.
    EXPECT_EQ(_events["Daily_bonus_input_from_lobby"], _taps["DailyBonusButton"]);
    EXPECT_EQ(_events["Journey_inputs_per_day"], _taps["JourneyButton"]);
    EXPECT_EQ(_events["Journey_get_reward"], _taps["JourneyCell"] - _leftQueued);
    EXPECT_EQ(_dayTapsFromLobby, _taps["Day"]);
    EXPECT_EQ(_chestsFromLobby, _taps["OPEN!"]);
    EXPECT_GT(_leftQueued, 0);
    EXPECT_GT(_events["Journey_get_reward"], 0);
    EXPECT_GT(_taps["DailyBonusButton"], 0);
    EXPECT_GT(_events["Daily_bonus_get_daily_reward"], kDays / 2);
    EXPECT_GT(_dayTapsOpenedByItself, 0) << "the daily bonus opened by itself after a restart";
    EXPECT_GT(_dayTapsFromLobby, 0);
    EXPECT_GT(_chestsFromLobby, 0);
    EXPECT_GT(wraps, 0);
    EXPECT_GT(_iteration, firstIteration) << "the chests moved to their next iteration";
    EXPECT_GT(_ladderSteps, 0);
    std::cout << "taken over " << kDays << " days: " << _events["Daily_bonus_get_daily_reward"] << " days ("
              << _events["Daily_bonus_get_multiple_daily_rewards"] << " taps of several), "
              << _events["Daily_bonus_chest_reward"] << " chests (iteration " << _iteration << "), " << _ladderSteps
              << " ladder steps, " << _events["Journey_get_reward"] << " journey rewards (" << _leftQueued
              << " left waiting at a close); gained " << gained << "\n";
}

}  // namespace
}  // namespace play::testing
