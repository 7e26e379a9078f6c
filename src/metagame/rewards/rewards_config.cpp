/*
 * Reads the reward tables from content and checks the rules that the reward code and popups rely
 * on. RewardsConfig is the root and holds the calendar, the progress iterations, the journey
 * columns and the ladder. Each record's Describe names its fields and tests what can be judged
 * from that record alone, while rules about list length, order or pairing sit with the type that
 * owns the list. The helpers at the top serve the journey checks.
 */
#include "metagame/rewards/rewards_config.h"

#include <cstddef>
#include <optional>

#include "fmt/format.h"

namespace metagame {

namespace {

// A row of the journey popup holds one free and one paid cell; shorter columns leave the popup's rows empty.
constexpr std::size_t kMinJourneyRows = 15;
// The daily bonus popup holds a week of cells and pairs them with the calendar by position.
constexpr std::size_t kCalendarDays = 7;

/// How many things a journey reward gives; a reward registers when its first popup is taken, so it gives one.
int PartCount(const JourneyRewardData& reward) {
    // Counts kinds, not amounts: 500 coins alone count as 1, 500 coins with a random skin as 2,
    // and a reward with nothing set as 0.
    return (reward.SoftCurrency > 0 ? 1 : 0) + (reward.Zuvadar > 0 ? 1 : 0) + (reward.Keys > 0 ? 1 : 0) +
           (reward.RandomSkin ? 1 : 0) + (reward.RandomHand ? 1 : 0) + (reward.RandomPet ? 1 : 0);
}

/// A random hand falls back to a skin, so the two draw from the same pool.
bool DrawsSkinOrHand(const JourneyRewardData& reward) {
    return reward.RandomSkin || reward.RandomHand;
}

/// The first row whose free and paid rewards could draw the same item, or nothing.
std::optional<std::size_t> FirstClashingRow(const std::vector<JourneyRewardData>& free,
                                            const std::vector<JourneyRewardData>& paid) {
    // Stops at the end of the shorter column, so unequal columns are never read past their end.
    for (std::size_t i = 0; i < free.size() && i < paid.size(); ++i) {
        // The two sides need not be of the same kind: a free hand beside a paid skin clashes,
        // while a free skin beside a paid pet does not.
        const bool bothSkinOrHand = DrawsSkinOrHand(free[i]) && DrawsSkinOrHand(paid[i]);
        const bool bothPet = free[i].RandomPet && paid[i].RandomPet;
        if (bothSkinOrHand || bothPet)
            return i;
    }
    return std::nullopt;
}

}  // namespace

std::string DailyRewardData::Name() const {
    // LoopDay already counts from 1, so the first day is day_1.
    return fmt::format("day_{}", LoopDay);
}

void DailyRewardData::Describe(engine::Fields& fields) {
    fields.Required("loopDay", LoopDay);
    fields.Optional("softCurrency", SoftCurrency);
    fields.Optional("zuvadar", Zuvadar);
    fields.Optional("keys", Keys);
    fields.Optional("randomSkin", RandomSkin);
    fields.Check(SoftCurrency >= 0 && Zuvadar >= 0 && Keys >= 0, "a day's amounts cannot be negative");
}

std::string ProgressRewardData::Name() const {
    // Index counts from 0, so 1 is added and the chest with index 0 is named chest_1.
    return fmt::format("chest_{}", Index + 1);
}

void ProgressRewardData::Describe(engine::Fields& fields) {
    fields.Required("index", Index);
    fields.Required("gameDay", GameDay);
    fields.Optional("softCurrency", SoftCurrency);
    fields.Optional("zuvadar", Zuvadar);
    fields.Optional("randomSkin", RandomSkin);
    fields.Optional("randomHand", RandomHand);
    fields.Check(SoftCurrency >= 0 && Zuvadar >= 0, "a chest's amounts cannot be negative");
}

void ProgressRewardsIteration::Describe(engine::Fields& fields) {
    fields.Optional("rewards", Rewards);
    fields.Check(Rewards.size() == RewardsConfig::kChestsPerIteration, "an iteration holds exactly five chests");
    bool rising = true;
    // Compares neighbours and demands a strict rise: days 3, 6, 6 fail. ProgressRewardsService
    // records a taken chest by its GameDay alone, so two chests of one iteration sharing a day
    // would both count as collected after one take.
    for (std::size_t i = 1; i < Rewards.size(); ++i)
        rising = rising && Rewards[i - 1].GameDay < Rewards[i].GameDay;
    fields.Check(rising, "the chests of an iteration open on distinct days, in rising order");
}

// Returns the first kind that is set. Describe demands exactly one, so for a reward that meets
// that rule the order of the tests makes no difference. The strings don't follow the field names:
// Zuvadar gives "skip" and a random hand gives "glove", so code that compares them must use these
// spellings.
std::string JourneyRewardData::Type() const {
    if (SoftCurrency > 0)
        return "coins";
    if (Zuvadar > 0)
        return "skip";
    if (Keys > 0)
        return "keys";
    if (RandomSkin)
        return "skin";
    if (RandomHand)
        return "glove";
    if (RandomPet)
        return "pet";
    return "other";
}

void JourneyRewardData::Describe(engine::Fields& fields) {
    fields.Required("index", Index);
    fields.Required("timerInMinutes", TimerInMinutes);
    fields.Optional("softCurrency", SoftCurrency);
    fields.Optional("zuvadar", Zuvadar);
    fields.Optional("keys", Keys);
    fields.Optional("randomSkin", RandomSkin);
    fields.Optional("randomHand", RandomHand);
    fields.Optional("randomPet", RandomPet);
    fields.Check(TimerInMinutes >= 0, "timerInMinutes cannot be negative");
    // Rejects an empty reward as well as a mixed one, since PartCount gives 0 for the first and 2
    // or more for the second.
    fields.Check(PartCount(*this) == 1, "a journey reward gives exactly one thing");
}

void JourneyRewardsConfig::Describe(engine::Fields& fields) {
    fields.Optional("freeRewards", _freeRewards);
    fields.Optional("paidRewards", _paidRewards);
    // A free and a paid reward share a row by position, so a longer column would have cells
    // without a partner.
    fields.Check(_freeRewards.size() == _paidRewards.size(), "freeRewards and paidRewards must be equally long");
    fields.Check(_freeRewards.size() >= kMinJourneyRows, "the journey needs at least 15 rows");
    bool inOrder = true;
    // Positions count from 0 in both columns, and one result covers the two: indices 0, 1, 3 fail
    // at the third entry, which should carry 2.
    for (std::size_t i = 0; i < _freeRewards.size(); ++i)
        inOrder = inOrder && _freeRewards[i].Index == static_cast<int32_t>(i);
    for (std::size_t i = 0; i < _paidRewards.size(); ++i)
        inOrder = inOrder && _paidRewards[i].Index == static_cast<int32_t>(i);
    fields.Check(inOrder, "each reward's index is its position in its column");
    // The journey tutorial points at the coin popup's take button.
    fields.Check(
        _freeRewards.empty() || (_freeRewards.front().SoftCurrency > 0 && PartCount(_freeRewards.front()) == 1),
        "the first free reward gives coins only");
    // Found before the check because the message names the row, counted from 0. The arguments are
    // built even when the check passes, so the message reads the row only if there is one.
    const std::optional<std::size_t> clash = FirstClashingRow(_freeRewards, _paidRewards);
    fields.Check(!clash, clash ? fmt::format("row {}: free and paid cannot both draw a random skin or hand, nor "
                                             "both a random pet",
                                             *clash)
                               : std::string());
}

// The number of steps is checked in RewardsConfig::Describe, which sees the whole list.
void DailyLadderRewardData::Describe(engine::Fields& fields) {
    fields.Required("index", Index);
    fields.Optional("softCurrency", SoftCurrency);
    fields.Optional("zuvadar", Zuvadar);
    fields.Optional("keys", Keys);
}

void RewardsConfig::Describe(engine::Fields& fields) {
    fields.Optional("skinSoftCurrencyPrice", _skinSoftCurrencyPrice);
    fields.Optional("petSoftCurrencyPrice", _petSoftCurrencyPrice);
    fields.Optional("dailyRewards", _dailyRewards);
    fields.Optional("progressRewardsIterations", _progressRewardsIterations);
    fields.Required("journeyRewardsConfig", _journeyRewardsConfig);
    fields.Optional("dailyLadderRewards", _dailyLadderRewards);
    // The skin price is what a progress chest pays when no skin is left. At 0, a chest holding
    // only a random skin would then credit nothing and announce nothing.
    fields.Check(_skinSoftCurrencyPrice > 0 && _petSoftCurrencyPrice > 0, "the stand-in prices must be positive");
    fields.Check(_dailyRewards.size() == kCalendarDays, "the calendar has exactly seven days");
    bool daysInOrder = true;
    // LoopDay counts from 1 while the list counts from 0, so the entry at position 0 must carry 1
    // and the one at position 6 must carry 7.
    for (std::size_t i = 0; i < _dailyRewards.size(); ++i)
        daysInOrder = daysInOrder && _dailyRewards[i].LoopDay == static_cast<int32_t>(i + 1);
    fields.Check(daysInOrder, "the calendar's loopDay values run 1 to N in list order");
    // The daily bonus tutorial points at the coin popup's take button.
    fields.Check(
        _dailyRewards.empty() || (_dailyRewards.front().SoftCurrency > 0 && _dailyRewards.front().Zuvadar == 0 &&
                                  _dailyRewards.front().Keys == 0 && !_dailyRewards.front().RandomSkin),
        "day 1 gives coins only");
    // ProgressRewardsService continues from the last chest of the last iteration and reads it with
    // back(), which is undefined on an empty list. This check covers the outer list, and the
    // five-chest rule covers the inner one.
    fields.Check(!_progressRewardsIterations.empty(), "the progress chests need at least one iteration");
    fields.Check(_dailyLadderRewards.size() == kLadderSteps, "the ladder has exactly five steps");
}

}  // namespace metagame
