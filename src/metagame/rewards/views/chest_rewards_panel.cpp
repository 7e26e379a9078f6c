/*
 * Shows one iteration of progress chests as a strip with a day counter and a fill bar, and takes a
 * chest when the player taps an openable one. The panel asks the service for each chest's state
 * and sets the item's look. A tap on an openable item plays the opening animation, whose end
 * publishes the item back to the panel, and only then is the reward collected. A tap on a chest
 * still to come toggles a bubble that previews its contents. Unlocking a skin or hand refreshes
 * the strip, since it can change what the previews promise.
 */
#include "metagame/rewards/views/chest_rewards_panel.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/meta_analytics.h"
#include "metagame/rewards/progress_rewards_service.h"
#include "metagame/rewards/rewards_utility.h"
#include "metagame/rewards/views/daily_bonus_popup.h"

namespace metagame {

using foundation::PlayerProfile;

// ChestOpenAnimation

void ChestOpenAnimation::Describe(engine::Fields& fields) {
    fields.Required("closedChest", _closedChest);
    fields.Required("openedChest", _openedChest);
    fields.Optional("scaleDown", _scaleDown);
    fields.Optional("scaleUp", _scaleUp);
    fields.Optional("duration", _duration);
    fields.Check(_duration >= 0, "duration must not be negative");
}

void ChestOpenAnimation::Play() {
    engine::SceneObject& closed = *_closedChest;
    // Ends scale tweens still aimed at the chest, so that old and new ones do not pull at the same
    // scale.
    engine::Tweens::Kill(&closed);
    _playing = true;
    // The parts add up to the whole duration: at 0.9 the chest shrinks for 0.3, grows for 0.15,
    // settles for 0.15 and rests for 0.3 before the pictures are swapped.
    const float step = _duration / 3;
    engine::Sequence sequence = engine::Tweens::CreateSequence(this);
    sequence.Append(engine::Tweens::Scale(closed, _scaleDown, step))
        .Append(engine::Tweens::Scale(closed, _scaleUp, step / 2))
        .Append(engine::Tweens::Scale(closed, 1.0f, step / 2))
        .AppendInterval(step)
        .AppendCallback(this, [this] {
            _playing = false;
            _closedChest->SetActive(false);
            _openedChest->SetActive(true);
            // Published after the swap, so listeners find the opened chest already showing.
            OpeningComplete.Publish();
        });
    sequence.SetEase(_ease);
}

void ChestOpenAnimation::ShowClosed() {
    ShowAtRest(false);
}

void ChestOpenAnimation::ShowOpened() {
    ShowAtRest(true);
}

void ChestOpenAnimation::ShowAtRest(bool opened) {
    // The sequence belongs to this component while its scale tweens target the chest, hence the
    // two kills. An animation cut short here does not reach its callback, so it publishes no
    // completion and its chest is not collected.
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(_closedChest.TryGet());
    _playing = false;
    // A tween stopped halfway would otherwise leave the chest shrunken or enlarged.
    _closedChest->SetLocalScale(engine::Vec3(1));
    _closedChest->SetActive(!opened);
    _openedChest->SetActive(opened);
}

// ChestBubble

void ChestBubble::Describe(engine::Fields& fields) {
    fields.Required("currencyItem", _currencyItem);
    fields.Required("currencyText", _currencyText);
    fields.Required("zuvadarItem", _zuvadarItem);
    fields.Required("zuvadarText", _zuvadarText);
    fields.Required("skinItem", _skinItem);
    fields.Required("handItem", _handItem);
    fields.Optional("amountFormat", _amountFormat);
    fields.Required("config", _config);
    fields.Required("handList", _handList);
}

// The utility is made afresh for each question and holds no unlock state of its own. The hand and
// skin checks do not use the pets manager, so null is passed for it.
bool ChestBubble::CanCollectHand() const {
    return RewardsUtility(foundation::SkinsManager::Instance(), _handList, nullptr).CanCollectHand();
}

bool ChestBubble::CanCollectSkin() const {
    engine::Ref<foundation::SkinsManager> skins = foundation::SkinsManager::Instance();
    return skins && RewardsUtility(skins, _handList, nullptr).CanCollectSkin();
}

void ChestBubble::SetRewards(const ProgressRewardData& rewards) {
    // What taking the chest would give now, by the rules the grant follows.
    int softCurrency = rewards.SoftCurrency;
    bool hand = false;
    bool skin = false;
    if (rewards.RandomHand) {
        if (CanCollectHand())
            hand = true;
        else if (CanCollectSkin())
            skin = true;
        else
            softCurrency += _config->SkinSoftCurrencyPrice();
    }
    // Each flag falls back on its own. With 100 coins, both flags set, a price of 5000 and nothing
    // left to unlock, the bubble shows 10100. With no hand left but a skin available, both flags
    // lead to the same single skin icon.
    if (rewards.RandomSkin) {
        if (CanCollectSkin())
            skin = true;
        else
            softCurrency += _config->SkinSoftCurrencyPrice();
    }
    SetSoftCurrency(softCurrency);
    SetZuvadar(rewards.Zuvadar);
    SetHand(hand);
    SetSkin(skin);
}

void ChestBubble::SetSoftCurrency(int amount) {
    _currencyItem->SetActive(amount > 0);
    // The pattern is edited data, so fmt can check it only at run time; a malformed one throws
    // fmt::format_error.
    _currencyText->SetText(fmt::format(fmt::runtime(_amountFormat), amount));
}

void ChestBubble::SetZuvadar(int amount) {
    _zuvadarItem->SetActive(amount > 0);
    _zuvadarText->SetText(fmt::format(fmt::runtime(_amountFormat), amount));
}

void ChestBubble::SetHand(bool state) {
    _handItem->SetActive(state);
}

void ChestBubble::SetSkin(bool state) {
    _skinItem->SetActive(state);
}

// ChestRewardItem

void ChestRewardItem::Describe(engine::Fields& fields) {
    fields.Optional("dayTexts", _dayTexts);
    fields.Required("button", _button);
    fields.Required("bubble", _bubble);
    fields.Required("normalState", _normalState);
    fields.Required("activeState", _activeState);
    fields.Required("doneState", _doneState);
    fields.Required("openTip", _openTip);
    fields.Required("openAnimation", _openAnimation);
}

void ChestRewardItem::OnCreate() {
    _buttonRectTrm = _button->Owner().GetComponent<engine::RectTransform>();
    _bubble->Toggle(false);
    _button->OnClick().AddListener(this, [this] { OnClick(); });
    _openAnimation->OpeningComplete.Subscribe(this, [this] {
        // The item looks done before the panel hears of it, so the chest does not wait for the
        // grant to change its look.
        SetDoneState();
        Collect.Publish(this);
    });
}

void ChestRewardItem::OnDisable() {
    _bubble->Toggle(false);
}

void ChestRewardItem::OnUpdate() {
    if (!_bubble->IsActive())
        return;
    const std::vector<engine::FingerEvent>& events = engine::Input::FingerEvents();
    for (const engine::FingerEvent& event : events) {
        if (event.action != engine::FingerAction::Down)
            continue;
        // A touch on the chest itself is its own tap, which toggles the bubble; any other closes it.
        const engine::RectTransform* rect = _buttonRectTrm.TryGet();
        // A button without a rectangle counts as touched outside, so any press closes the bubble.
        if (!rect || !rect->ContainsScreenPoint(event.position))
            _bubble->Toggle(false);
        // The first press of the frame settles the matter; later ones are not looked at.
        return;
    }
}

// Stores the chest and its day label only. State and bubble are set separately by the panel, which
// reads the stored chest again on later refreshes.
void ChestRewardItem::SetRewards(const ProgressRewardData& rewards) {
    _rewards = rewards;
    SetDay(rewards.GameDay);
}

void ChestRewardItem::SetDay(int day) {
    for (const engine::Ref<engine::Text>& text : _dayTexts)
        text->SetText(std::to_string(day));
}

// Matches by reference: passing something other than one of the three state objects would hide
// them all.
void ChestRewardItem::ShowState(const engine::Ref<engine::SceneObject>& shown) {
    for (const engine::Ref<engine::SceneObject>* state : {&_normalState, &_activeState, &_doneState})
        (*state)->SetActive(*state == shown);
}

void ChestRewardItem::SetNormalState() {
    _isActiveState = false;
    // Stays tappable although it cannot be opened yet, because the tap toggles the preview bubble.
    _button->SetInteractable(true);
    ShowState(_normalState);
    // The item may show a chest opened earlier (the strip before a new iteration): a chest to come looks closed, and
    // nothing invites the player to open it.
    _openTip->SetActive(false);
    _openAnimation->ShowClosed();
}

void ChestRewardItem::SetActiveState() {
    // OnClick reads this flag to choose between opening the chest and toggling the bubble.
    _isActiveState = true;
    _button->SetInteractable(true);
    ShowState(_activeState);
    _openTip->SetActive(true);
    _openAnimation->ShowClosed();
}

void ChestRewardItem::SetDoneState() {
    _isActiveState = false;
    _button->SetInteractable(false);
    ShowState(_doneState);
    // Taken earlier or just now: a chest that unlocks a hand or skin is revised as still openable in the middle of
    // its take, so the done look sets the tip and the picture itself rather than trust what the tap left.
    _openTip->SetActive(false);
    _openAnimation->ShowOpened();
}

void ChestRewardItem::UpdateView() {
    _bubble->SetRewards(_rewards);
}

void ChestRewardItem::OnClick() {
    if (_isActiveState) {
        // The flag and the button are switched off before the animation starts, so a second tap
        // cannot start it again or bring up the bubble while it plays.
        _isActiveState = false;
        _button->SetInteractable(false);
        _openTip->SetActive(false);
        _bubble->Toggle(false);
        _openAnimation->Play();
        return;
    }
    _bubble->Toggle(!_bubble->IsActive());
}

// ChestRewardsPanel

void ChestRewardsPanel::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("currentDayText", _currentDayText);
    fields.Required("items", _items);
    fields.Required("fillImage", _fillImage);
    fields.Optional("fillAnchors", _fillAnchors);
    fields.Check(_items.size() <= RewardsConfig::kChestsPerIteration, "items may not outnumber an iteration's chests");
    // Entry i is the bar's fill once chest i has been reached, so every item needs one.
    fields.Check(_fillAnchors.size() >= _items.size(), "fillAnchors needs an entry for every chest of items");
}

// Keeps plain pointers to the service and the popup without owning them, so both must outlive the
// panel's use of them. The service has to be set before SetupItems, which does nothing without it.
void ChestRewardsPanel::Initialize(ProgressRewardsService& service, DailyBonusPopup& popup) {
    _service = &service;
    _popup = &popup;
    SetCurrentDay(PlayerProfile::ProgressRewardsDay());
    SetupItems();
    for (const engine::Ref<ChestRewardItem>& item : _items)
        item->Collect.Subscribe(this, [this](ChestRewardItem* const& opened) { OnCollectItem(*opened); });
    foundation::Hub::SkinUnlocked.Subscribe(this, [this](const foundation::SkinData&) { ReviseItemsState(); });
    foundation::Hub::HandUnlocked.Subscribe(this, [this](const std::string&) { ReviseItemsState(); });
}

void ChestRewardsPanel::OnEnable() {
    ReviseItemsState();
}

void ChestRewardsPanel::SetCurrentDay(int day) {
    _currentDayText->SetText(std::to_string(day));
}

void ChestRewardsPanel::SetupItems() {
    RefreshItems(true);
}

void ChestRewardsPanel::ReviseItemsState() {
    RefreshItems(false);
}

// With true the items are loaded from the service's current iteration; with false the chests
// already on show are only judged again. An unlock or reopening therefore never swaps the strip;
// only Initialize and a new day do.
void ChestRewardsPanel::RefreshItems(bool takeIteration) {
    if (!_service)
        return;
    // The loop below only sets the bar for chests already reached, so without this a new strip
    // would keep the old fill.
    ResetProgress();
    const ProgressRewardsIteration* iteration = takeIteration ? &_service->GetCurrentRewardsIteration() : nullptr;
    if (iteration && iteration->Rewards.size() < _items.size())
        engine::Log::Error("ChestRewardsPanel:: the iteration has fewer chests than the panel");
    for (size_t i = 0; i < _items.size(); ++i) {
        ChestRewardItem& item = *_items[i];
        if (iteration) {
            // Items beyond a short iteration are left as they were: with three chests and five
            // items, the last two are not touched.
            if (i >= iteration->Rewards.size())
                break;
            item.SetRewards(iteration->Rewards[i]);
        }
        SetItemState(item);
        // Each reached chest overwrites the fill, so the last one wins. With chest days 1, 3, 5, 7
        // and 9 on day 6, the bar ends at the third anchor. This relies on days rising along the
        // strip.
        if (PlayerProfile::ProgressRewardsDay() >= item.Rewards().GameDay)
            SetProgressToItem(static_cast<int>(i));
        item.UpdateView();
    }
}

// Collected is asked first, so a taken chest looks done whatever the availability check would say.
void ChestRewardsPanel::SetItemState(ChestRewardItem& item) {
    if (_service->IsRewardCollected(item.Rewards()))
        item.SetDoneState();
    else if (_service->IsRewardAvailable(item.Rewards()))
        item.SetActiveState();
    else
        item.SetNormalState();
}

void ChestRewardsPanel::SetProgressToItem(int itemIndex) {
    if (itemIndex >= 0 && static_cast<size_t>(itemIndex) < _fillAnchors.size())
        _fillImage->SetFillAmount(_fillAnchors[static_cast<size_t>(itemIndex)]);
}

void ChestRewardsPanel::ResetProgress() {
    _fillImage->SetFillAmount(0);
}

// The day in the profile must have moved on before this call, since the label and the bar both
// read it from there.
void ChestRewardsPanel::OnNewDayBegins() {
    SetCurrentDay(PlayerProfile::ProgressRewardsDay());
    SetupItems();
}

void ChestRewardsPanel::OnCollectItem(ChestRewardItem& item) {
    // Asked again because the animation ran between the tap and this call, and the chest's state
    // may have changed meanwhile.
    if (!_service || !_service->IsRewardAvailable(item.Rewards()))
        return;
    _service->CollectReward(item.Rewards());
    const bool fromLobby = _popup && _popup->OpenedManuallyFromLobby();
    // The popup parameter is "0" when the player opened the popup from the lobby, and "1"
    // otherwise, including when there is no popup.
    SendAnalyticsEvent(kChestRewardEvent,
                       {{std::string(kRewardPopupParameter), fromLobby ? "0" : "1"},
                        {std::string(kLevelNumberParameter), LevelNumberText()},
                        {std::string(kChestNameParameter), item.Rewards().Name()},
                        {std::string(kRewardProgressParameter), std::to_string(PlayerProfile::ProgressRewardsDay())}});
    // Must follow CollectReward: an unlock during the grant refreshes the whole strip and may give
    // this item another look.
    item.SetDoneState();
}

}  // namespace metagame
