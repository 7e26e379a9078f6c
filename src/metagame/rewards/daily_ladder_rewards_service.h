// The daily ladder: five steps that refill every local day, taken strictly in order; the first is free, each later
// one costs a video or a Vovodo. The amounts come from the remote values once the schedules are synchronised.
#pragma once

#include <vector>

#include "metagame/rewards/rewards_config.h"

namespace metagame {

class DailyLadderRewardsService {
public:
    explicit DailyLadderRewardsService(const RewardsConfig& config);

    void Initialize() {}
    void OnNewDayBegins();
    /// Rebuilds the five steps from the remote value; the edited list serves only until then.
    void OnRemoteConfigSynchronized();
    bool IsRewardAvailable(const DailyLadderRewardData& reward) const;
    bool IsRewardCollected(const DailyLadderRewardData& reward) const;
    bool HasAvailableRewards() const;
    /// Grants the step; the caller tests that it is the current one.
    void CollectReward(const DailyLadderRewardData& reward);

    std::vector<DailyLadderRewardData> LadderRewards;

private:
    const RewardsConfig& _config;
};

}  // namespace metagame
