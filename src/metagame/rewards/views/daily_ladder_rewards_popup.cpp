/*
 * Runs the ladder popup from service to step and back: the popup hands each item its reward data,
 * asks DailyLadderRewardsService which of three looks it gets, and listens for the item's Collect
 * signal. An item only reports that it was earned; CollectItem asks the service again before
 * granting, then redraws all the steps and the lobby badge. The service pointer is null until
 * Initialize, so the refresh methods that can run earlier test it first.
 */
#include "metagame/rewards/views/daily_ladder_rewards_popup.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "metagame/rewards/daily_ladder_rewards_service.h"

namespace metagame {

// DailyLadderRewardItem

void DailyLadderRewardItem::Describe(engine::Fields& fields) {
    fields.Required("amountText", _amountText);
    fields.Required("shadow", _shadow);
    fields.Required("lockBtn", _lockBtn);
    // Every step has both: the free one shows its take button, a paid one its placement.
    fields.Required("collectBtn", _collectBtn);
    fields.Required("collectPlacement", _collectPlacement);
}

void DailyLadderRewardItem::Initialize() {
    // A second call would otherwise add the listeners again, and one press would publish Collect
    // twice.
    if (_initialized)
        return;
    _initialized = true;
    // Both sources publish the same signal, so the popup need not know how a step was earned.
    // Which of the two can be pressed is decided by SetActiveState.
    if (engine::Button* button = _collectBtn.TryGet())
        button->OnClick().AddListener(this, [this] { Collect.Publish(this); });
    if (screens::RewardPlacement* placement = _collectPlacement.TryGet()) {
        placement->ReceiveReward.Subscribe(this, [this] { Collect.Publish(this); });
        // While a video plays the step waits for its answer: a second press would queue a second advertisement
        // (an interstitial standing in for the first, then a video) for one step.
        placement->AdShow.Subscribe(this, [placement] { placement->SetInteractable(false); });
        // Both endings must give the placement back: if only a closed video did so, one that
        // failed to show would leave the step unpressable.
        placement->AdClosed.Subscribe(this, [placement] { placement->SetInteractable(true); });
        placement->AdShowFailed.Subscribe(this, [placement] { placement->SetInteractable(true); });
    }
}

// Shows a single amount, the first positive one in the order soft currency, Zuvadar, keys: with 0,
// 3 and 2 the text is "+3". When none is positive the text stays as it was.
void DailyLadderRewardItem::SetRewards(const DailyLadderRewardData& rewards) {
    _rewards = rewards;
    if (rewards.SoftCurrency > 0)
        SetAmount(rewards.SoftCurrency);
    else if (rewards.Zuvadar > 0)
        SetAmount(rewards.Zuvadar);
    else if (rewards.Keys > 0)
        SetAmount(rewards.Keys);
}

void DailyLadderRewardItem::SetAmount(int amount) {
    _amountText->SetText(fmt::format("+{}", amount));
}

void DailyLadderRewardItem::SetLockedState() {
    _shadow->SetActive(false);
    _lockBtn->SetActive(true);
    if (engine::Button* button = _collectBtn.TryGet())
        button->Owner().SetActive(false);
    if (screens::RewardPlacement* placement = _collectPlacement.TryGet())
        placement->Hide();
}

// IsFree reads the stored reward index, so SetRewards must have run first. Index 0 shows the take
// button and hides the placement; index 1 and above do the reverse.
void DailyLadderRewardItem::SetActiveState() {
    _shadow->SetActive(false);
    _lockBtn->SetActive(false);
    if (engine::Button* button = _collectBtn.TryGet())
        button->Owner().SetActive(IsFree());
    if (screens::RewardPlacement* placement = _collectPlacement.TryGet()) {
        if (IsFree())
            placement->Hide();
        else
            placement->Show();
    }
}

// The shadow is what tells a taken step from a locked one, since both hide the button and the
// placement.
void DailyLadderRewardItem::SetDoneState() {
    _shadow->SetActive(true);
    _lockBtn->SetActive(false);
    if (engine::Button* button = _collectBtn.TryGet())
        button->Owner().SetActive(false);
    if (screens::RewardPlacement* placement = _collectPlacement.TryGet())
        placement->Hide();
}

// DailyLadderRewardsButton

void DailyLadderRewardsButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("indication", _indication);
}

// DailyLadderRewardsPopup

void DailyLadderRewardsPopup::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    // The lobby button lies in the lobby, so the scene that holds both sets it.
    fields.Optional("openBtn", _openBtn);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("items", _items);
    // An item past the steps would keep the first step's index and offer a second free step.
    fields.Check(_items.size() <= RewardsConfig::kLadderSteps, "items may not outnumber the ladder's five steps");
}

void DailyLadderRewardsPopup::OnCreate() {
    _root->SetActive(false);
}

void DailyLadderRewardsPopup::Initialize(DailyLadderRewardsService& service) {
    if (_isInitialized)
        return;
    _isInitialized = true;
    // Set before the badge update and the item loop, which both ask the service.
    _service = &service;
    UpdateOpenButtonNotification();
    if (DailyLadderRewardsButton* button = _openBtn.TryGet())
        button->OnClick().AddListener(this, [this] { Show(); });
    _closeBtn->OnClick().AddListener(this, [this] { Hide(); });
    if (_service->LadderRewards.size() < _items.size())
        engine::Log::Error("DailyLadderRewardsPopup:: the ladder has fewer steps than the popup has items");
    for (size_t i = 0; i < _items.size(); ++i) {
        DailyLadderRewardItem& item = *_items[i];
        // Data comes before state: SetItemState looks the step up by the rewards stored in the
        // item.
        item.Initialize();
        if (i < _service->LadderRewards.size())
            item.SetRewards(_service->LadderRewards[i]);
        item.Collect.Subscribe(this, [this](DailyLadderRewardItem* const& step) { CollectItem(*step); });
        SetItemState(item);
    }
    foundation::Hub::AfterNewDayBegins.Subscribe(this, [this] { OnNewDayBegins(); });
}

void DailyLadderRewardsPopup::OnNewDayBegins() {
    UpdateOpenButtonNotification();
    // A hidden popup can skip the redraw because Show does it anyway; the badge is refreshed
    // either way, as it is seen from outside the popup.
    if (_isActive)
        UpdateItemsState();
}

void DailyLadderRewardsPopup::Show() {
    _root->SetActive(true);
    _isActive = true;
    UpdateItemsState();
}

void DailyLadderRewardsPopup::Hide() {
    _root->SetActive(false);
    _isActive = false;
}

// The availability test makes a late or repeated Collect harmless: a step already taken, or not
// yet reached, grants nothing and changes no view.
void DailyLadderRewardsPopup::CollectItem(DailyLadderRewardItem& item) {
    if (!_service || !_service->IsRewardAvailable(item.Rewards()))
        return;
    _service->CollectReward(item.Rewards());
    // All steps are redrawn, not just this one, since taking a step opens the next: after the
    // first is taken it turns done and the second goes from locked to active.
    UpdateItemsState();
    UpdateOpenButtonNotification();
}

void DailyLadderRewardsPopup::UpdateItemsState() {
    if (!_service)
        return;
    for (const engine::Ref<DailyLadderRewardItem>& item : _items)
        SetItemState(*item);
}

// Collected is tested first, so a taken step looks done whatever the availability answer is. The
// service is used unchecked here; callers make sure it is set.
void DailyLadderRewardsPopup::SetItemState(DailyLadderRewardItem& item) {
    if (_service->IsRewardCollected(item.Rewards()))
        item.SetDoneState();
    else if (_service->IsRewardAvailable(item.Rewards()))
        item.SetActiveState();
    else
        item.SetLockedState();
}

void DailyLadderRewardsPopup::UpdateOpenButtonNotification() {
    if (DailyLadderRewardsButton* button = _openBtn.TryGet(); button && _service)
        button->ToggleNotification(_service->HasAvailableRewards());
}

}  // namespace metagame
