/*
 * Runs the ladder on one saved number, the count of steps taken: the step whose index equals the
 * count is open, lower ones are taken and higher ones are locked. Taking a step credits and
 * announces its parts, then raises the count. A new day sets the count back to 0, while new remote
 * values replace the list of steps and leave the count alone.
 */
#include "metagame/rewards/daily_ladder_rewards_service.h"

#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "metagame/rewards/rewards_utility.h"

namespace metagame {

namespace {

using foundation::PlayerProfile;
using foundation::RewardType;

}  // namespace

DailyLadderRewardsService::DailyLadderRewardsService(const RewardsConfig& config)
    : LadderRewards(config.DailyLadderRewards()), _config(config) {}

void DailyLadderRewardsService::OnNewDayBegins() {
    PlayerProfile::SetCollectedDailyLadderCount(0);
}

void DailyLadderRewardsService::OnRemoteConfigSynchronized() {
    const foundation::DailyLadderRewardConfig& remote = foundation::CustomRemoteConfigValues::DailyLadderRewardConfig();
    // The indices must run from 0 without gaps, since the saved count is compared with them to
    // find the open step.
    LadderRewards = {
        {.Index = 0, .SoftCurrency = remote.coinsFree},
        {.Index = 1, .SoftCurrency = remote.coinsS},
        {.Index = 2, .Keys = remote.key},
        {.Index = 3, .SoftCurrency = remote.coinsB},
        {.Index = 4, .Zuvadar = remote.vovodo},
    };
}

bool DailyLadderRewardsService::IsRewardAvailable(const DailyLadderRewardData& reward) const {
    return PlayerProfile::CollectedDailyLadderCount() == reward.Index;
}

bool DailyLadderRewardsService::IsRewardCollected(const DailyLadderRewardData& reward) const {
    return reward.Index < PlayerProfile::CollectedDailyLadderCount();
}

// With five steps, a count of 0 to 4 leaves one to take and a count of 5 ends the ladder for the
// day.
bool DailyLadderRewardsService::HasAvailableRewards() const {
    return PlayerProfile::CollectedDailyLadderCount() < static_cast<int32_t>(LadderRewards.size());
}

void DailyLadderRewardsService::CollectReward(const DailyLadderRewardData& reward) {
    if (reward.SoftCurrency > 0) {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + reward.SoftCurrency);
        AnnounceReward(RewardType::SoftCurrency, reward.SoftCurrency);
    }
    if (reward.Zuvadar > 0) {
        PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + reward.Zuvadar);
        AnnounceReward(RewardType::Zuvadar, reward.Zuvadar);
    }
    if (reward.Keys > 0) {
        PlayerProfile::SetKeys(PlayerProfile::Keys() + reward.Keys);
        AnnounceReward(RewardType::Keys, reward.Keys);
    }
    // The count rises before the event, so a listener that asks again already sees the next step
    // as open.
    PlayerProfile::SetCollectedDailyLadderCount(PlayerProfile::CollectedDailyLadderCount() + 1);
    foundation::Hub::AnyRewardCollected.Publish();
}

}  // namespace metagame
