/*
 * Keeps the calendar in the player record as two values: the loop day reached and the list of days
 * already taken. A new day moves the loop day on or wraps it, and a day is available once the loop
 * day has reached it and the list does not hold it. Collecting writes the credits first, then asks
 * for the popups, records the day and tells the listeners. Initialize has to run before the first
 * new day is counted, so that the loop starts at 1 and not at 0.
 */
#include "metagame/rewards/daily_rewards_service.h"

#include <algorithm>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/local_time.h"
#include "foundation/profile/player_profile.h"
#include "metagame/rewards/rewards_utility.h"
#include "metagame/tutorials/daily_bonus_tutorial.h"

namespace metagame {

namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::RewardShowRequest;
using foundation::RewardType;

}  // namespace

DailyRewardsService::DailyRewardsService(const RewardsConfig& config, RewardsUtility& utility)
    : _config(config), _utility(utility) {}

void DailyRewardsService::Initialize() {
    if (PlayerProfile::DailyRewardsLoopDay() == 0)
        PlayerProfile::SetDailyRewardsLoopDay(1);
}

void DailyRewardsService::OnNewDayBegins() {
    PlayerProfile::SetDailyBonusInputsFromLobby(0);
    // Until the calendar is activated the loop day stands still; only the lobby input count above
    // starts afresh.
    if (!PlayerProfile::DailyRewardsActivated())
        return;
    const auto days = static_cast<int32_t>(_config.DailyRewards().size());
    // With seven days configured, day 3 becomes 4 and nothing is cleared, so untaken days stay
    // open; day 7 goes on to the wrap below.
    if (PlayerProfile::DailyRewardsLoopDay() != days) {
        PlayerProfile::SetDailyRewardsLoopDay(PlayerProfile::DailyRewardsLoopDay() + 1);
        return;
    }
    // The wrap: days of the old loop that were not taken lapse.
    PlayerProfile::SetDailyRewardsLoopDay(1);
    PlayerProfile::CollectedDailyRewardsLoopDays().clear();
}

bool DailyRewardsService::HasAvailableRewards() const {
    const auto& days = _config.DailyRewards();
    return std::any_of(days.begin(), days.end(), [this](const DailyRewardData& day) { return IsRewardAvailable(day); });
}

bool DailyRewardsService::IsRewardAvailable(const DailyRewardData& reward) const {
    return reward.LoopDay <= PlayerProfile::DailyRewardsLoopDay() && !IsRewardCollected(reward);
}

bool DailyRewardsService::IsRewardCollected(const DailyRewardData& reward) const {
    const std::vector<int32_t>& taken = PlayerProfile::CollectedDailyRewardsLoopDays();
    return std::find(taken.begin(), taken.end(), reward.LoopDay) != taken.end();
}

void DailyRewardsService::CollectReward(const DailyRewardData& reward) {
    if (!IsRewardAvailable(reward))
        return;
    if (reward.SoftCurrency > 0) {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + reward.SoftCurrency);
        RewardShowRequest request;
        request.Type = RewardType::SoftCurrency;
        request.Amount = reward.SoftCurrency;
        // Before the calendar is activated (the tutorial's own day) the coins come without a multiplier.
        request.WithMultiplier = DailyBonusTutorial::IsTutorialCompleted();
        request.AdPlacementReason = foundation::RVShowReason::DailyBonusMultiplier;
        const int32_t coins = reward.SoftCurrency;
        // The base amount is already credited above, so only the extra is added here: 100 coins at
        // a multiplier of 3 give 100 now and 200 on the take. The amount is captured by value
        // because the callback may run after this call has returned.
        request.OnCollected = [coins](int32_t multiplier) {
            if (multiplier > 1)
                PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + int64_t{coins} * (multiplier - 1));
        };
        Hub::RewardRecieved.Publish(request);
    }
    if (reward.Zuvadar > 0) {
        PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + reward.Zuvadar);
        AnnounceReward(RewardType::Zuvadar, reward.Zuvadar);
    }
    if (reward.Keys > 0) {
        PlayerProfile::SetKeys(PlayerProfile::Keys() + reward.Keys);
        AnnounceReward(RewardType::Keys, reward.Keys);
    }
    // When no skin can be collected, its price in coins is paid instead, at once and without a
    // multiplier offer.
    if (reward.RandomSkin) {
        if (_utility.CanCollectSkin()) {
            AnnounceReward(RewardType::Skin, 0, _utility.CollectRandomSkin());
        } else {
            PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + _config.SkinSoftCurrencyPrice());
            AnnounceReward(RewardType::SoftCurrency, _config.SkinSoftCurrencyPrice());
        }
    }
    PlayerProfile::SetLastDailyRewardTime(foundation::UtcNowSeconds());
    // From here the day counts as taken, which makes the test at the top turn down a second call
    // for it.
    PlayerProfile::CollectedDailyRewardsLoopDays().push_back(reward.LoopDay);
    Hub::AnyRewardCollected.Publish();
}

foundation::TimeSpan DailyRewardsService::GetTimeToNextReward() const {
    return foundation::DaysChecker::GetTimeToNextDay();
}

}  // namespace metagame
