// The reward tables of the meta-game: the daily calendar, the progress-chest iterations, the journey track and the
// ladder as edited, with the coin prices that stand in for an item nobody can be given any more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"

namespace metagame {

/// One day of the daily calendar.
struct DailyRewardData {
    /// The calendar day, from 1; also the key in the record's list of taken days.
    int32_t LoopDay = 0;
    int32_t SoftCurrency = 0;
    int32_t Zuvadar = 0;
    int32_t Keys = 0;
    /// One random skin, or its price in coins when no skin can be given.
    bool RandomSkin = false;

    /// "day_N", the name analytics knows the day by.
    std::string Name() const;
    void Describe(engine::Fields& fields);
    bool operator==(const DailyRewardData&) const = default;
};

/// One progress chest.
struct ProgressRewardData {
    /// The chest's number along the whole track, from 0.
    int32_t Index = 0;
    /// The progress day from which it opens; also the key in the record's list of taken chests.
    int32_t GameDay = 0;
    int32_t SoftCurrency = 0;
    int32_t Zuvadar = 0;
    bool RandomSkin = false;
    /// A random super hand, else a random skin, else the skin's price in coins.
    bool RandomHand = false;

    /// "chest_N" with N = Index + 1.
    std::string Name() const;
    void Describe(engine::Fields& fields);
    bool operator==(const ProgressRewardData&) const = default;
};

/// A strip of progress chests taken before the next one begins.
struct ProgressRewardsIteration {
    std::vector<ProgressRewardData> Rewards;
    void Describe(engine::Fields& fields);
};

/// One reward of the journey track.
struct JourneyRewardData {
    /// Its position in its column, from 0; also the key in the record's sets of taken rewards.
    int32_t Index = 0;
    /// Minutes that must pass after the previous reward was taken.
    int32_t TimerInMinutes = 0;
    int32_t SoftCurrency = 0;
    int32_t Zuvadar = 0;
    int32_t Keys = 0;
    bool RandomSkin = false;
    bool RandomHand = false;
    bool RandomPet = false;

    /// The reward's kind for analytics: "coins", "skip", "keys", "skin", "glove", "pet" or "other".
    std::string Type() const;
    void Describe(engine::Fields& fields);
    bool operator==(const JourneyRewardData&) const = default;
};

/// The journey track: a free column for everyone and a paid column for owners of the pass, paired by row.
class JourneyRewardsConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<JourneyRewardData>& FreeRewards() const { return _freeRewards; }
    const std::vector<JourneyRewardData>& PaidRewards() const { return _paidRewards; }

private:
    std::vector<JourneyRewardData> _freeRewards;
    std::vector<JourneyRewardData> _paidRewards;
};

/// One step of the daily ladder; step 0 is free.
struct DailyLadderRewardData {
    int32_t Index = 0;
    int32_t SoftCurrency = 0;
    int32_t Zuvadar = 0;
    int32_t Keys = 0;
    void Describe(engine::Fields& fields);
    bool operator==(const DailyLadderRewardData&) const = default;
};

/// The one configuration asset of the reward schedules.
class RewardsConfig final : public engine::Asset {
public:
    /// Every iteration of progress chests holds this many; the chest strip shows one iteration.
    static constexpr std::size_t kChestsPerIteration = 5;
    /// The ladder's steps, as the ladder popup shows them.
    static constexpr std::size_t kLadderSteps = 5;

    void Describe(engine::Fields& fields) override;

    /// Coins given instead of a random skin, or instead of a random hand when neither can be given.
    int32_t SkinSoftCurrencyPrice() const { return _skinSoftCurrencyPrice; }
    /// Coins given instead of a random pet when every pet is owned.
    int32_t PetSoftCurrencyPrice() const { return _petSoftCurrencyPrice; }
    const std::vector<DailyRewardData>& DailyRewards() const { return _dailyRewards; }
    const std::vector<ProgressRewardsIteration>& ProgressRewardsIterations() const {
        return _progressRewardsIterations;
    }
    const engine::Ref<metagame::JourneyRewardsConfig>& JourneyRewardsConfig() const { return _journeyRewardsConfig; }
    /// The ladder as edited; the remote values replace it once the schedules are synchronised.
    const std::vector<DailyLadderRewardData>& DailyLadderRewards() const { return _dailyLadderRewards; }

private:
    int32_t _skinSoftCurrencyPrice = 5000;
    int32_t _petSoftCurrencyPrice = 5000;
    std::vector<DailyRewardData> _dailyRewards;
    std::vector<ProgressRewardsIteration> _progressRewardsIterations;
    engine::Ref<metagame::JourneyRewardsConfig> _journeyRewardsConfig;
    std::vector<DailyLadderRewardData> _dailyLadderRewards;
};

}  // namespace metagame
