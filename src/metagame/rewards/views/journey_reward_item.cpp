/*
 * Draws one cell of the journey list and publishes its taps; its caller decides which state the
 * cell is in. Parts set in content are looked up at each use and skipped when unset. Cells with a
 * random reward ask the RewardsUtility built in Initialize what can still be drawn, and UpdateView
 * stores the answer for the icons, the amount and the later GetRewardIconSprite. So Initialize
 * comes first, then SetRewards, then UpdateView, which may replace the amount SetRewards wrote.
 */
#include "metagame/rewards/views/journey_reward_item.h"

#include "engine/content/fields.h"
#include "foundation/profile/pets_manager.h"

namespace metagame {

void JourneyRewardItem::Describe(engine::Fields& fields) {
    fields.Required("amountText", _amountText);
    fields.Required("normalCell", _normalCell);
    fields.Required("activeCell", _activeCell);
    fields.Required("activeAnimation", _activeAnimation);
    fields.Required("shadow", _shadow);
    fields.Required("checkmark", _checkmark);
    fields.Required("lock", _lock);
    fields.Required("button", _button);
    fields.Required("icon", _icon);
}

void JourneyRewardItem::Initialize() {
    if (engine::Button* button = _button.TryGet())
        button->OnClick().AddListener(this, [this] { OnClick(); });
}

std::string JourneyRewardItem::GetRewardIconSprite() const {
    return SpriteOf(_icon);
}

// A reward of 500 coins and 3 keys shows 500. The 1 written for a skin or hand is provisional:
// UpdateView of a drawn cell changes it to a coin price when nothing is left to draw.
void JourneyRewardItem::SetRewards(const JourneyRewardData& reward) {
    _rewards = reward;
    if (reward.SoftCurrency > 0)
        SetAmount(reward.SoftCurrency);
    else if (reward.Zuvadar > 0)
        SetAmount(reward.Zuvadar);
    else if (reward.Keys > 0)
        SetAmount(reward.Keys);
    else if (reward.RandomSkin || reward.RandomHand)
        SetAmount(1);
}

void JourneyRewardItem::SetAmount(int32_t amount) {
    if (engine::Text* text = _amountText.TryGet())
        text->SetText(std::to_string(amount));
}

void JourneyRewardItem::ToggleActiveCell(bool state) {
    SetActive(_activeCell, state);
    SetActive(_normalCell, !state);
}

// Each of the three overlay setters writes shadow, checkmark and lock, so any of them can follow
// any other without leaving a mark behind.
void JourneyRewardItem::SetCheckOverlay() {
    ToggleShadow(true);
    ToggleCheckmark(true);
    ToggleLock(false);
}

void JourneyRewardItem::SetLockOverlay() {
    ToggleShadow(true);
    ToggleCheckmark(false);
    ToggleLock(true);
}

void JourneyRewardItem::HideOverlay() {
    ToggleShadow(false);
    ToggleCheckmark(false);
    ToggleLock(false);
}

// The highlight shows only while it turns: the current row's gold cell can also be one that waits or is locked.
void JourneyRewardItem::PlayAnimation() {
    if (ItemActiveAnimation* animation = _activeAnimation.TryGet()) {
        animation->Owner().SetActive(true);
        animation->Play();
    }
}

void JourneyRewardItem::StopAnimation() {
    if (ItemActiveAnimation* animation = _activeAnimation.TryGet()) {
        // Stopped before it is hidden, so the rays are back at rest when the cell lights up again.
        animation->Stop();
        animation->Owner().SetActive(false);
    }
}

void JourneyRewardItem::SetButtonInteractable(bool state) {
    if (engine::Button* button = _button.TryGet())
        button->SetInteractable(state);
}

bool JourneyRewardItem::IsButtonInteractable() const {
    const engine::Button* button = _button.TryGet();
    // A cell without a button counts as not tappable.
    return button && button->Interactable();
}

void JourneyRewardItem::OnClick() {
    Click.Publish(this);
}

void JourneyRewardItem::SetActive(const engine::Ref<engine::SceneObject>& object, bool state) {
    if (engine::SceneObject* target = object.TryGet())
        target->SetActive(state);
}

void JourneyRewardItem::SetActive(const engine::Ref<engine::Image>& image, bool state) {
    // Switches the object that holds the image, not just the image itself.
    if (engine::Image* target = image.TryGet())
        target->Owner().SetActive(state);
}

std::string JourneyRewardItem::SpriteOf(const engine::Ref<engine::Image>& image) {
    const engine::Image* target = image.TryGet();
    return target ? target->SpriteName() : std::string();
}

// JourneyHandRewardItem -------------------------------------------------------------------------------------------

void JourneyDrawnRewardItem::Describe(engine::Fields& fields) {
    JourneyRewardItem::Describe(fields);
    fields.Required("coinsIcon", _coinsIcon);
    fields.Required("config", _config);
    fields.Required("handList", _handList);
}

void JourneyDrawnRewardItem::Initialize() {
    JourneyRewardItem::Initialize();
    _skinsManager = foundation::SkinsManager::Instance();
    // The pets reference stays empty: these cells ask only about hands and skins.
    _utility.emplace(_skinsManager, _handList, engine::Ref<foundation::PetsManager>());
}

bool JourneyDrawnRewardItem::CanCollectSkin() const {
    // False until Initialize has built the utility, and whenever there is no skins manager.
    return _utility && _skinsManager && _utility->CanCollectSkin();
}

void JourneyDrawnRewardItem::ShowAmount(bool drawsAThing) {
    // Without a config the amount already shown stays.
    if (drawsAThing)
        SetAmount(1);
    else if (const RewardsConfig* config = _config.TryGet())
        SetAmount(config->SkinSoftCurrencyPrice());
}

// JourneyHandRewardItem -------------------------------------------------------------------------------------------

void JourneyHandRewardItem::Describe(engine::Fields& fields) {
    JourneyDrawnRewardItem::Describe(fields);
    fields.Required("skinIcon", _skinIcon);
}

void JourneyHandRewardItem::UpdateView() {
    // Hand goes before skin and skin before coins, so one icon shows: with no hand left to draw
    // but a skin still locked, the flags are false and true, _skinIcon shows and the amount is 1.
    _canCollectHand = _utility && _utility->CanCollectHand();
    _canCollectSkin = CanCollectSkin();
    SetActive(_icon, _canCollectHand);
    SetActive(_skinIcon, !_canCollectHand && _canCollectSkin);
    SetActive(_coinsIcon, !_canCollectHand && !_canCollectSkin);
    ShowAmount(_canCollectHand || _canCollectSkin);
}

std::string JourneyHandRewardItem::GetRewardIconSprite() const {
    // Reads the flags of the last UpdateView instead of asking again, so the answer matches the
    // icon the cell itself shows; before the first UpdateView it is the coins.
    if (_canCollectHand)
        return SpriteOf(_icon);
    return SpriteOf(_canCollectSkin ? _skinIcon : _coinsIcon);
}

// JourneySkinRewardItem -------------------------------------------------------------------------------------------

void JourneySkinRewardItem::UpdateView() {
    _canCollectSkin = CanCollectSkin();
    SetActive(_icon, _canCollectSkin);
    SetActive(_coinsIcon, !_canCollectSkin);
    ShowAmount(_canCollectSkin);
}

std::string JourneySkinRewardItem::GetRewardIconSprite() const {
    return SpriteOf(_canCollectSkin ? _icon : _coinsIcon);
}

}  // namespace metagame
