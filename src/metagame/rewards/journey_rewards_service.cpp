/*
 * Turns a request for a journey reward into queued popups and changes the track only when one of
 * them is taken. Collecting marks the reward as pending and hands it to the processor, which
 * publishes one request for each part. The callback of each request credits its part and then
 * calls back into the service, which moves the reward from pending to collected, advances the
 * track and starts a new cycle if this one is complete. Both columns share one current index and
 * one clock, kept in the saved progress, while the pending sets live in the service.
 */
#include "metagame/rewards/journey_rewards_service.h"

#include <algorithm>
#include <string>

#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/local_time.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/meta_analytics.h"
#include "metagame/rewards/rewards_utility.h"

namespace metagame {

namespace {

using foundation::Hub;
using foundation::JourneyRewardsProgressData;
using foundation::PlayerProfile;
using foundation::RewardShowRequest;
using foundation::RewardType;
using foundation::RVShowReason;

// Timers are configured in minutes and the clock runs in seconds; the 64-bit type keeps their
// product from overflowing 32 bits.
constexpr std::int64_t kSecondsPerMinute = 60;

// Hands out the saved progress itself, not a copy, so writes through it change the record, even
// from const methods.
JourneyRewardsProgressData& Progress() {
    return PlayerProfile::JourneyRewardsProgress();
}

// A record saved without the sets reads them back as missing; they are created empty on first use.
std::set<int32_t>& Created(foundation::SavedSet<int32_t>& set) {
    if (!set)
        set.emplace();
    return *set;
}

std::set<int32_t>& CollectedFree() {
    return Created(Progress().CollectedFreeRewards);
}

std::set<int32_t>& CollectedPaid() {
    return Created(Progress().CollectedPaidRewards);
}

/// A coin part: credited when its popup is taken, times the multiplier the player chose.
RewardShowRequest CoinRequest(int32_t coins, bool withMultiplier, const JourneyRewardData& reward,
                              const JourneyRewardsProcessor::Collected& onCollected) {
    RewardShowRequest request;
    request.Type = RewardType::SoftCurrency;
    request.Amount = coins;
    request.WithMultiplier = withMultiplier;
    request.AdPlacementReason = RVShowReason::JourneyMultiplier;
    // Nothing was credited beforehand, so the whole product is added: 50 coins give 50 at a
    // multiplier of 1 and 100 at 2. The reward is captured by copy, as the popup may be taken long
    // after the caller's reference is gone. Crediting comes before the callback, so listeners it
    // wakes read the new balance.
    request.OnCollected = [coins, reward, onCollected](int32_t multiplier) {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + std::int64_t{coins} * multiplier);
        onCollected(reward, multiplier > 1);
    };
    return request;
}

/// A part that is not coins: `credit` runs when its popup is taken.
RewardShowRequest ItemRequest(RewardType type, int32_t amount, std::string id, std::function<void()> credit,
                              const JourneyRewardData& reward, const JourneyRewardsProcessor::Collected& onCollected) {
    RewardShowRequest request;
    request.Type = type;
    request.Amount = amount;
    request.Id = std::move(id);
    // The multiplier is ignored: an item is credited once as it is, and is reported as taken
    // without one.
    request.OnCollected = [credit = std::move(credit), reward, onCollected](int32_t) {
        credit();
        onCollected(reward, false);
    };
    return request;
}

}  // namespace

JourneyRewardsProcessor::JourneyRewardsProcessor(const RewardsConfig& rewardsConfig, RewardsUtility& utility)
    : _rewardsConfig(rewardsConfig), _utility(utility) {}

// Each part is tested on its own, so a reward with coins and keys queues two popups, and each take
// calls onCollected separately. The requests are published in the order of the tests below.
void JourneyRewardsProcessor::ProcessReward(const JourneyRewardData& reward, Collected onCollected) {
    auto publish = [](const RewardShowRequest& request) { Hub::RewardRecieved.Publish(request); };
    const int32_t skinPrice = _rewardsConfig.SkinSoftCurrencyPrice();
    // The first reward of the track, index 0, offers no multiplier on its coins; later ones do.
    if (reward.SoftCurrency > 0)
        publish(CoinRequest(reward.SoftCurrency, reward.Index > 0, reward, onCollected));
    if (reward.Zuvadar > 0) {
        const int32_t zuvadar = reward.Zuvadar;
        publish(ItemRequest(
            RewardType::Zuvadar, zuvadar, {},
            [zuvadar] { PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + zuvadar); }, reward, onCollected));
    }
    if (reward.Keys > 0) {
        const int32_t keys = reward.Keys;
        publish(ItemRequest(
            RewardType::Keys, keys, {}, [keys] { PlayerProfile::SetKeys(PlayerProfile::Keys() + keys); }, reward,
            onCollected));
    }
    // The item is drawn now, so that its popup can show it, and unlocked only when the popup is taken.
    auto skinRequest = [&] {
        std::string id = _utility.ChooseRandomSkin();
        return ItemRequest(
            RewardType::Skin, 0, id, [id] { foundation::SkinsManager::UnlockSkin(id); }, reward, onCollected);
    };
    // A hand falls back to a skin, and a skin to coins at the skin price, so the player gets
    // something even when all are owned. These coins offer a multiplier even at index 0.
    if (reward.RandomHand) {
        if (_utility.CanCollectHand()) {
            std::string id = _utility.ChooseRandomHand()->Id();
            publish(ItemRequest(
                RewardType::Hand, 0, id, [id] { foundation::HandsManager::UnlockHand(id); }, reward, onCollected));
        } else if (_utility.CanCollectSkin()) {
            publish(skinRequest());
        } else {
            publish(CoinRequest(skinPrice, true, reward, onCollected));
        }
    }
    if (reward.RandomSkin) {
        if (_utility.CanCollectSkin())
            publish(skinRequest());
        else
            publish(CoinRequest(skinPrice, true, reward, onCollected));
    }
    // A pet falls back straight to coins, at its own price, without trying a skin.
    if (reward.RandomPet) {
        if (_utility.CanCollectPet()) {
            std::string id = _utility.ChooseRandomPet();
            publish(ItemRequest(
                RewardType::Pet, 0, id, [id] { foundation::PetsManager::UnlockPet(id); }, reward, onCollected));
        } else {
            publish(CoinRequest(_rewardsConfig.PetSoftCurrencyPrice(), true, reward, onCollected));
        }
    }
}

JourneyRewardsService::JourneyRewardsService(const JourneyRewardsConfig& journeyRewardsConfig,
                                             const RewardsConfig& rewardsConfig, RewardsUtility& utility)
    : _journeyRewardsConfig(journeyRewardsConfig), _journeyRewardsProcessor(rewardsConfig, utility) {}

bool JourneyRewardsService::HasJourneyPass() const {
    return Progress().HasJourneyPass;
}

// Covers a record that was saved with its cycle already complete, which would otherwise leave no
// current reward to show.
void JourneyRewardsService::Initialize() {
    if (AllRewardsCollected())
        ResetRewards();
}

bool JourneyRewardsService::AllRewardsCollected() const {
    const JourneyRewardsProgressData& progress = Progress();
    const std::size_t freeCount = _journeyRewardsConfig.FreeRewards().size();
    // Once the index has passed the last free reward the cycle is over, even if earlier rewards
    // were left untaken: with 10 free rewards, index 10 ends it. This test also keeps
    // CurrentFreeReward within the list for callers that ask here first.
    if (progress.CurrentRewardIndex >= static_cast<int32_t>(freeCount))
        return true;
    const bool freeDone = CollectedFree().size() == freeCount;
    if (!progress.HasJourneyPass)
        return freeDone;
    return freeDone && CollectedPaid().size() == _journeyRewardsConfig.PaidRewards().size();
}

// The pass and LastRewardTime stay as they are, so the first reward of the new cycle waits out its
// own timer from the last advance.
void JourneyRewardsService::ResetRewards() {
    JourneyRewardsProgressData& progress = Progress();
    progress.CurrentRewardIndex = 0;
    CollectedFree().clear();
    CollectedPaid().clear();
    Hub::JourneyRewardsReseted.Publish();
}

// Only the daily counters start afresh; the track and its clock run on across days.
void JourneyRewardsService::OnNewDayBegins() {
    Progress().RewardsThisDay = 0;
    Progress().InputsFromLobby = 0;
}

foundation::TimeSpan JourneyRewardsService::GetNextRewardTimer() const {
    if (AllRewardsCollected())
        return foundation::TimeSpan::zero();
    const JourneyRewardData& current = CurrentFreeReward();
    return foundation::TimeSpan(current.TimerInMinutes * kSecondsPerMinute);
}

foundation::TimeSpan JourneyRewardsService::GetTimeToNextReward() const {
    if (AllRewardsCollected())
        return foundation::TimeSpan::zero();
    const std::int64_t elapsed = foundation::UtcNowSeconds() - Progress().LastRewardTime;
    const std::int64_t wait = CurrentFreeReward().TimerInMinutes * kSecondsPerMinute;
    // For a 30 minute timer, 600 seconds after the last advance leave 1200, and anything past 1800
    // gives zero, never a negative span.
    return foundation::TimeSpan(elapsed > wait ? 0 : wait - elapsed);
}

bool JourneyRewardsService::IsCurrentRewardTimerExpired(const JourneyRewardData& reward) const {
    const std::int64_t elapsed = foundation::UtcNowSeconds() - Progress().LastRewardTime;
    return elapsed >= reward.TimerInMinutes * kSecondsPerMinute;
}

bool JourneyRewardsService::IsFreeRewardAvailable(const JourneyRewardData& reward) const {
    return IsAvailable(reward, CollectedFree(), _pendingFree);
}

// The pass is the only extra condition; order, timer and pending rules are those of the free
// column.
bool JourneyRewardsService::IsPaidRewardAvailable(const JourneyRewardData& reward) const {
    return HasJourneyPass() && IsAvailable(reward, CollectedPaid(), _pendingPaid);
}

bool JourneyRewardsService::IsFreeRewardCollected(const JourneyRewardData& reward) const {
    return CollectedFree().contains(reward.Index);
}

bool JourneyRewardsService::IsPaidRewardCollected(const JourneyRewardData& reward) const {
    return CollectedPaid().contains(reward.Index);
}

bool JourneyRewardsService::IsFreeRewardPending(const JourneyRewardData& reward) const {
    return _pendingFree.contains(reward.Index);
}

bool JourneyRewardsService::IsPaidRewardPending(const JourneyRewardData& reward) const {
    return _pendingPaid.contains(reward.Index);
}

bool JourneyRewardsService::HasAvailableFreeRewards() const {
    const auto& rewards = _journeyRewardsConfig.FreeRewards();
    return std::any_of(rewards.begin(), rewards.end(),
                       [this](const JourneyRewardData& reward) { return IsFreeRewardAvailable(reward); });
}

bool JourneyRewardsService::IsCurrentReward(int32_t rewardIndex) const {
    return rewardIndex == Progress().CurrentRewardIndex;
}

bool JourneyRewardsService::IsPreviousReward(int32_t rewardIndex) const {
    return rewardIndex < Progress().CurrentRewardIndex;
}

bool JourneyRewardsService::IsFutureReward(int32_t rewardIndex) const {
    return rewardIndex > Progress().CurrentRewardIndex;
}

void JourneyRewardsService::CollectFreeReward(const JourneyRewardData& freeReward) {
    if (!IsFreeRewardAvailable(freeReward))
        return;
    ++Progress().RewardsThisDay;
    // Marked before the requests go out, so that a popup taken at once finds the mark to erase and
    // a repeated tap finds the reward unavailable. The callback holds this service by pointer, so
    // the service must outlive the queued popups.
    _pendingFree.insert(freeReward.Index);
    _journeyRewardsProcessor.ProcessReward(freeReward, [this](const JourneyRewardData& reward, bool useX2) {
        RegisterCollectedFreeReward(reward, useX2);
    });
}

void JourneyRewardsService::CollectPaidReward(const JourneyRewardData& paidReward) {
    if (!IsPaidRewardAvailable(paidReward))
        return;
    // Counted when the popups are asked for, not when they are taken, and in the same counter as
    // the free column.
    ++Progress().RewardsThisDay;
    _pendingPaid.insert(paidReward.Index);
    _journeyRewardsProcessor.ProcessReward(paidReward, [this](const JourneyRewardData& reward, bool useX2) {
        RegisterCollectedPaidReward(reward, useX2);
    });
}

void JourneyRewardsService::RegisterCollectedFreeReward(const JourneyRewardData& reward, bool useX2) {
    _pendingFree.erase(reward.Index);
    CollectedFree().insert(reward.Index);
    Advance(reward);
    // The reward number is counted from 1, so index 0 is sent as 1.
    SendAnalyticsEvent("Journey_get_reward", {{"reward_number", std::to_string(reward.Index + 1)},
                                              {"type", reward.Type()},
                                              {"use_x2", useX2 ? "1" : "0"},
                                              {"get_reward_time", HourOfDayText()},
                                              {"level_number", LevelNumberText()}});
    Hub::AnyRewardCollected.Publish();
    // The reset comes last, so listeners of the event above still see the finished cycle and then
    // hear of the reset separately.
    if (AllRewardsCollected())
        ResetRewards();
}

// Follows the same steps as the free column but sends no analytics event.
void JourneyRewardsService::RegisterCollectedPaidReward(const JourneyRewardData& reward, bool /*useX2*/) {
    _pendingPaid.erase(reward.Index);
    CollectedPaid().insert(reward.Index);
    Advance(reward);
    Hub::AnyRewardCollected.Publish();
    if (AllRewardsCollected())
        ResetRewards();
}

bool JourneyRewardsService::IsAvailable(const JourneyRewardData& reward, const std::set<int32_t>& collected,
                                        const std::set<int32_t>& pending) const {
    const int32_t current = Progress().CurrentRewardIndex;
    // With index 3 current, reward 4 is locked whatever its timer, and reward 3 is open only once
    // its timer has run out.
    if (current < reward.Index || collected.contains(reward.Index) || pending.contains(reward.Index))
        return false;
    // An earlier reward not yet taken stays available until the cycle ends.
    if (reward.Index < current)
        return true;
    return IsCurrentRewardTimerExpired(reward);
}

void JourneyRewardsService::Advance(const JourneyRewardData& reward) {
    JourneyRewardsProgressData& progress = Progress();
    // Taking an older reward must neither move the index back nor restart the wait for the current
    // one.
    if (reward.Index < progress.CurrentRewardIndex)
        return;
    progress.LastRewardTime = foundation::UtcNowSeconds();
    // Either column moves the shared index: after free reward 3 is taken the index is 4, and an
    // untaken paid reward 3 counts as an earlier one, open without a timer.
    progress.CurrentRewardIndex = reward.Index + 1;
}

const JourneyRewardData& JourneyRewardsService::CurrentFreeReward() const {
    // The index is not checked here, so callers first make sure that AllRewardsCollected is false.
    return _journeyRewardsConfig.FreeRewards()[static_cast<std::size_t>(Progress().CurrentRewardIndex)];
}

}  // namespace metagame
