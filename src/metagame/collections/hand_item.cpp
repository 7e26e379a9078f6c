/*
 * Shows one hand in one of five states and turns a press into the signal that fits the state. The
 * item decides nothing about ownership: the state comes from outside through SetState, and a press
 * publishes Select, SelectForAd or SelectForVovodo without changing the state itself.
 */
#include "metagame/collections/hand_item.h"

#include "engine/content/fields.h"
#include "engine/render/render_assets.h"

namespace metagame {

void HandItem::Describe(engine::Fields& fields) {
    fields.Required("handConfig", _handConfig);
    fields.Required("selectBtn", _selectBtn);
    fields.Required("selectedState", _selectedState);
    fields.Required("availableState", _availableState);
    fields.Required("availableForAdState", _availableForAdState);
    fields.Required("availableForZuvadarState", _availableForZuvadarState);
    fields.Required("lockedState", _lockedState);
    fields.Required("indicator", _indicator);
    fields.Required("handIcons", _handIcons);
    fields.Optional("nameText", _nameText);
    fields.Optional("leftIconScale", _leftIconScale);
    fields.Optional("rightIconScale", _rightIconScale);
    fields.Required("rectTransform", _rectTransform);
}

void HandItem::OnCreate() {
    // The pictures and the name come from the hand, so that an entry of the list is its configuration alone.
    const engine::TextureAsset* icon = _handConfig->Icon().TryGet();
    for (const engine::Ref<engine::Image>& image : _handIcons) {
        // Empty entries in the list are skipped, and a hand without an icon leaves the pictures as
        // they were set up.
        if (engine::Image* picture = image.TryGet(); picture && icon)
            picture->SetSprite(icon->Sprite());
    }
    if (engine::Text* name = _nameText.TryGet())
        name->SetText(_handConfig->Name());
    _selectBtn->OnClick().AddListener(this, [this] { OnSelectBtnClicked(); });
}

std::string HandItem::HandId() const {
    return _handConfig ? _handConfig->Id() : std::string();
}

// Each state object is compared with the same value, so at most one of the five is switched on by
// the call.
void HandItem::SetState(UIItemState state) {
    _state = state;
    _selectedState->SetActive(state == UIItemState::Selected);
    _availableState->SetActive(state == UIItemState::Available);
    _availableForAdState->SetActive(state == UIItemState::AvailableForAd);
    _availableForZuvadarState->SetActive(state == UIItemState::AvailableForVovodo);
    _lockedState->SetActive(state == UIItemState::Locked);
    // The button takes presses in just the three states for which OnSelectBtnClicked publishes
    // something.
    _selectBtn->SetInteractable(state == UIItemState::Available || state == UIItemState::AvailableForAd ||
                                state == UIItemState::AvailableForVovodo);
}

void HandItem::SetHandType(HandType type) {
    // Any type other than Right takes the left scale; it replaces the pictures' own scale rather
    // than multiplying it.
    const engine::Vec3& scale = type == HandType::Right ? _rightIconScale : _leftIconScale;
    for (const engine::Ref<engine::Image>& image : _handIcons) {
        if (engine::Image* picture = image.TryGet())
            picture->Owner().SetLocalScale(scale);
    }
}

void HandItem::ToggleIndicator(bool state) {
    _indicator->SetActive(state);
}

void HandItem::OnSelectBtnClicked() {
    switch (_state) {
        case UIItemState::Available:
            Select.Publish(this);
            break;
        case UIItemState::AvailableForAd:
            SelectForAd.Publish(this);
            break;
        case UIItemState::AvailableForVovodo:
            SelectForVovodo.Publish(this);
            break;
        // Listed without a signal: a selected or locked hand offers nothing to choose, even if
        // this method is reached some other way.
        case UIItemState::Selected:
        case UIItemState::Locked:
            break;
    }
}

}  // namespace metagame
