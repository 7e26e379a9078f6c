// Progress chests: a day counter that rises with each new local day once activated, and strips of chests that each
// open on a progress day; past the configured strips, generated ones follow without end.
#pragma once

#include <optional>

#include "metagame/rewards/rewards_config.h"

namespace metagame {

class RewardsUtility;

class ProgressRewardsService {
public:
    ProgressRewardsService(const RewardsConfig& config, RewardsUtility& utility);

    void Initialize();
    void OnNewDayBegins();
    /// The configured iteration of the record's index, or the generated one past them.
    const ProgressRewardsIteration& GetCurrentRewardsIteration();
    /// The generated iteration, built when missing.
    const ProgressRewardsIteration& GetCustomRewardsIteration();
    bool IsRewardAvailable(const ProgressRewardData& reward) const;
    bool IsRewardCollected(const ProgressRewardData& reward) const;
    bool HasAvailableRewards();
    bool AllIterationRewardsCollected();
    /// Credits and unlocks the chest at once, then asks for its popups; a taken or future chest does nothing.
    void CollectReward(const ProgressRewardData& reward);
    /// Builds the generated iteration for the record's index and keeps it.
    void CreateCustomIteration();

private:
    /// The record's iteration index lies past the configured iterations.
    bool IsGeneratedIndex() const;

    const RewardsConfig& _config;
    RewardsUtility& _utility;
    std::optional<ProgressRewardsIteration> _customIteration;
};

}  // namespace metagame
