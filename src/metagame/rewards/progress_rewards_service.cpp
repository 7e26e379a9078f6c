/*
 * Runs the progress chests on state kept in the player profile: the day counter, the iteration
 * index, the days already collected and the day of the last take. Initialize prepares that state,
 * and OnNewDayBegins raises the day and moves to the next iteration once the current one is
 * emptied. CollectReward pays a chest out and records it under its game day, which is what the
 * availability checks look up. Past the configured iterations, the current one is computed from
 * the index and held in memory.
 */
#include "metagame/rewards/progress_rewards_service.h"

#include <algorithm>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "metagame/rewards/rewards_utility.h"

namespace metagame {

namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::RewardType;

// Past the configured iterations the track goes on with five chests of a fixed purse, one every three progress days.
constexpr int32_t kGeneratedChests = 5;
constexpr int32_t kGeneratedChestDays = 3;
constexpr int32_t kGeneratedCoins = 5000;

void AddSoftCurrency(int32_t amount) {
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + amount);
}

}  // namespace

ProgressRewardsService::ProgressRewardsService(const RewardsConfig& config, RewardsUtility& utility)
    : _config(config), _utility(utility) {}

void ProgressRewardsService::Initialize() {
    // Progress days count from 1, so a counter still at 0 is moved to the first day.
    if (PlayerProfile::ProgressRewardsDay() == 0)
        PlayerProfile::SetProgressRewardsDay(1);
    if (IsGeneratedIndex())
        CreateCustomIteration();
}

void ProgressRewardsService::OnNewDayBegins() {
    if (!PlayerProfile::ProgressRewardsActivated())
        return;
    PlayerProfile::SetProgressRewardsDay(PlayerProfile::ProgressRewardsDay() + 1);
    // The index moves on only when the whole iteration is collected and the last take was before
    // today. If the last chest is taken on day 15, the call that raises the counter to 16 finds 15
    // < 16 and moves on.
    if (!AllIterationRewardsCollected() ||
        PlayerProfile::LastProgressRewardDay() >= PlayerProfile::ProgressRewardsDay())
        return;
    PlayerProfile::SetProgressRewardsIterationIndex(PlayerProfile::ProgressRewardsIterationIndex() + 1);
    // The collected days belong to the iteration just left, so the new one starts with none.
    PlayerProfile::CollectedProgressRewardsDays().clear();
    // Must follow the index change, which the build reads. GetCustomRewardsIteration builds only
    // when nothing is held, so without this call it would go on returning the previous iteration.
    if (IsGeneratedIndex())
        CreateCustomIteration();
}

// A reference to a generated iteration is good only until CreateCustomIteration replaces it, so
// don't hold it across a new day.
const ProgressRewardsIteration& ProgressRewardsService::GetCurrentRewardsIteration() {
    if (IsGeneratedIndex())
        return GetCustomRewardsIteration();
    return _config
        .ProgressRewardsIterations()[static_cast<std::size_t>(PlayerProfile::ProgressRewardsIterationIndex())];
}

const ProgressRewardsIteration& ProgressRewardsService::GetCustomRewardsIteration() {
    if (!_customIteration)
        CreateCustomIteration();
    return *_customIteration;
}

bool ProgressRewardsService::IsRewardAvailable(const ProgressRewardData& reward) const {
    // A chest stays open after its day until it is taken: on day 7 the chests of days 3 and 6 can
    // be collected, the one of day 9 cannot.
    return reward.GameDay <= PlayerProfile::ProgressRewardsDay() && !IsRewardCollected(reward);
}

bool ProgressRewardsService::IsRewardCollected(const ProgressRewardData& reward) const {
    const std::vector<int32_t>& taken = PlayerProfile::CollectedProgressRewardsDays();
    return std::find(taken.begin(), taken.end(), reward.GameDay) != taken.end();
}

bool ProgressRewardsService::HasAvailableRewards() {
    const auto& chests = GetCurrentRewardsIteration().Rewards;
    return std::any_of(chests.begin(), chests.end(),
                       [this](const ProgressRewardData& chest) { return IsRewardAvailable(chest); });
}

bool ProgressRewardsService::AllIterationRewardsCollected() {
    const auto& chests = GetCurrentRewardsIteration().Rewards;
    return std::all_of(chests.begin(), chests.end(),
                       [this](const ProgressRewardData& chest) { return IsRewardCollected(chest); });
}

void ProgressRewardsService::CollectReward(const ProgressRewardData& reward) {
    if (!IsRewardAvailable(reward))
        return;
    int32_t coins = reward.SoftCurrency;
    bool giveHand = false;
    // A hand that falls back to a skin and the chest's own skin are one skin, not two.
    bool giveSkin = false;
    // This part only decides what to give. A hand falls back to a skin, and a skin to its price in
    // coins, before anything is credited.
    if (reward.RandomHand) {
        if (_utility.CanCollectHand())
            giveHand = true;
        else if (_utility.CanCollectSkin())
            giveSkin = true;
        else
            coins += _config.SkinSoftCurrencyPrice();
    }
    if (reward.RandomSkin) {
        if (_utility.CanCollectSkin())
            giveSkin = true;
        else
            coins += _config.SkinSoftCurrencyPrice();
    }
    if (coins > 0) {
        AddSoftCurrency(coins);
        AnnounceReward(RewardType::SoftCurrency, coins);
    }
    if (reward.Zuvadar > 0) {
        PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + reward.Zuvadar);
        AnnounceReward(RewardType::Zuvadar, reward.Zuvadar);
    }
    if (giveHand) {
        // Asked again at the payout, where a hand that is no longer available turns into a skin.
        if (_utility.CanCollectHand())
            AnnounceReward(RewardType::Hand, 0, _utility.CollectRandomHand()->Id());
        else
            giveSkin = true;
    }
    if (giveSkin) {
        // Needed because the hand branch just above can ask for a skin without checking for one,
        // and collecting a hand may come in between.
        if (_utility.CanCollectSkin()) {
            AnnounceReward(RewardType::Skin, 0, _utility.CollectRandomSkin());
        } else {
            AddSoftCurrency(_config.SkinSoftCurrencyPrice());
            AnnounceReward(RewardType::SoftCurrency, _config.SkinSoftCurrencyPrice());
        }
    }
    // Stores the current day, not the chest's: taking the day 3 chest on day 8 writes 8.
    // OnNewDayBegins compares this value with its counter.
    PlayerProfile::SetLastProgressRewardDay(PlayerProfile::ProgressRewardsDay());
    PlayerProfile::CollectedProgressRewardsDays().push_back(reward.GameDay);
    // Published last, so that listeners already find the chest recorded as collected.
    Hub::AnyRewardCollected.Publish();
}

void ProgressRewardsService::CreateCustomIteration() {
    const auto& configured = _config.ProgressRewardsIterations();
    const auto count = static_cast<int32_t>(configured.size());
    const int32_t index = PlayerProfile::ProgressRewardsIterationIndex();
    const ProgressRewardData& last = configured.back().Rewards.back();
    // Counts the generated iterations from 0. With 4 configured, index 4 is generation 0 and index
    // 5 is generation 1.
    const int32_t generation = index > count ? index - count : 0;
    ProgressRewardsIteration iteration;
    for (int32_t j = 1; j <= kGeneratedChests; ++j) {
        ProgressRewardData chest;
        chest.Index = last.Index + kGeneratedChests * generation + j;
        // Carries on from the last configured chest. If that opens on day 60, generation 0 opens
        // on days 63, 66, 69, 72 and 75, and generation 1 starts at 60 + 15 + 3 = 78.
        chest.GameDay = last.GameDay + kGeneratedChests * kGeneratedChestDays * generation + kGeneratedChestDays * j;
        chest.SoftCurrency = kGeneratedCoins;
        iteration.Rewards.push_back(chest);
    }
    _customIteration = std::move(iteration);
}

bool ProgressRewardsService::IsGeneratedIndex() const {
    // The size is cast before 1 is taken off, so the comparison stays signed. With 4 iterations,
    // index 3 is the last configured one and 4 the first generated.
    return PlayerProfile::ProgressRewardsIterationIndex() >
           static_cast<int32_t>(_config.ProgressRewardsIterations().size()) - 1;
}

}  // namespace metagame
