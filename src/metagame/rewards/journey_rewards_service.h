// The journey: a timed track of rewards in a free and a paid column, taken in order, each opening a set number of
// minutes after the previous one was taken. A journey reward is credited and registered only when the player takes
// its popup, never when it is asked for.
#pragma once

#include <functional>
#include <set>

#include "foundation/records/time_span.h"
#include "metagame/rewards/rewards_config.h"

namespace metagame {

class RewardsUtility;

/// Turns one reward into its popups; `onCollected` runs once for each part the player takes, with whether a
/// multiplier above 1 was taken.
class JourneyRewardsProcessor {
public:
    using Collected = std::function<void(const JourneyRewardData& reward, bool useX2)>;

    JourneyRewardsProcessor(const RewardsConfig& rewardsConfig, RewardsUtility& utility);
    void ProcessReward(const JourneyRewardData& reward, Collected onCollected);

private:
    const RewardsConfig& _rewardsConfig;
    RewardsUtility& _utility;
};

class JourneyRewardsService {
public:
    JourneyRewardsService(const JourneyRewardsConfig& journeyRewardsConfig, const RewardsConfig& rewardsConfig,
                          RewardsUtility& utility);

    const JourneyRewardsConfig& Config() const { return _journeyRewardsConfig; }
    bool HasJourneyPass() const;

    /// Starts a new cycle when the last one is complete.
    void Initialize();
    bool AllRewardsCollected() const;
    void ResetRewards();
    void OnNewDayBegins();

    /// Zero once the cycle is complete, else the wait of the current free reward.
    foundation::TimeSpan GetNextRewardTimer() const;
    /// Zero once the cycle is complete or the current free reward's wait has passed, else what is left of it.
    foundation::TimeSpan GetTimeToNextReward() const;

    /// A reward whose popup waits to be taken is neither available nor collected: a second request for it would
    /// credit it twice.
    bool IsFreeRewardAvailable(const JourneyRewardData& reward) const;
    bool IsPaidRewardAvailable(const JourneyRewardData& reward) const;
    bool IsFreeRewardCollected(const JourneyRewardData& reward) const;
    bool IsPaidRewardCollected(const JourneyRewardData& reward) const;
    bool IsFreeRewardPending(const JourneyRewardData& reward) const;
    bool IsPaidRewardPending(const JourneyRewardData& reward) const;
    bool IsCurrentRewardTimerExpired(const JourneyRewardData& reward) const;
    bool HasAvailableFreeRewards() const;

    bool IsCurrentReward(int32_t rewardIndex) const;
    bool IsPreviousReward(int32_t rewardIndex) const;
    bool IsFutureReward(int32_t rewardIndex) const;

    /// Asks for the reward's popups; an unavailable (or pending) reward does nothing.
    void CollectFreeReward(const JourneyRewardData& freeReward);
    void CollectPaidReward(const JourneyRewardData& paidReward);
    /// The processor's callbacks: a part of the reward was taken.
    void RegisterCollectedFreeReward(const JourneyRewardData& reward, bool useX2);
    void RegisterCollectedPaidReward(const JourneyRewardData& reward, bool useX2);

private:
    bool IsAvailable(const JourneyRewardData& reward, const std::set<int32_t>& collected,
                     const std::set<int32_t>& pending) const;
    /// Moves the track past a reward taken at or beyond the current one, and restarts its clock.
    void Advance(const JourneyRewardData& reward);
    /// The free reward at the current index; only while the cycle is not complete.
    const JourneyRewardData& CurrentFreeReward() const;

    const JourneyRewardsConfig& _journeyRewardsConfig;
    JourneyRewardsProcessor _journeyRewardsProcessor;
    // In memory only: a request still queued when the game ends was never credited and stays available.
    std::set<int32_t> _pendingFree;
    std::set<int32_t> _pendingPaid;
};

}  // namespace metagame
