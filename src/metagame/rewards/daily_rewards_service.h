// The looping daily calendar: one more day opens at each new local day once activated; a day stays available until
// taken, and the loop starts over after its last day.
#pragma once

#include "foundation/records/time_span.h"
#include "metagame/rewards/rewards_config.h"

namespace metagame {

class RewardsUtility;

class DailyRewardsService {
public:
    DailyRewardsService(const RewardsConfig& config, RewardsUtility& utility);

    /// A new record starts on day 1.
    void Initialize();
    void OnNewDayBegins();
    bool HasAvailableRewards() const;
    bool IsRewardAvailable(const DailyRewardData& reward) const;
    bool IsRewardCollected(const DailyRewardData& reward) const;
    /// Credits the day at once and asks for its popups; a taken or future day does nothing.
    void CollectReward(const DailyRewardData& reward);
    /// From now to the next local midnight.
    foundation::TimeSpan GetTimeToNextReward() const;

private:
    const RewardsConfig& _config;
    RewardsUtility& _utility;
};

}  // namespace metagame
