#include "metagame/collections/pet_item.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "foundation/ui/widgets.h"

namespace metagame {

using foundation::SetActiveIfAny;
using foundation::SetTextIfAny;
using foundation::ShowPictureIfAny;

// PetItem

void PetItem::Describe(engine::Fields& fields) {
    fields.Required("petConfig", _petConfig);
    fields.Required("selectBtn", _selectBtn);
    fields.Optional("lvlText", _lvlText);
    fields.Optional("nameText", _nameText);
    fields.Optional("picture", _picture);
    fields.Optional("shadowPicture", _shadowPicture);
    fields.Required("selectedState", _selectedState);
    fields.Required("availableState", _availableState);
    fields.Required("availableForAdState", _availableForAdState);
    fields.Required("availableForZuvadarState", _availableForZuvadarState);
    fields.Required("lockedState", _lockedState);
    fields.Optional("indicator", _indicator);
}

void PetItem::OnCreate() {
    const foundation::PetConfig& pet = *_petConfig;
    SetTextIfAny(_lvlText, fmt::format("LVL {0}", pet.LevelToUnlock()));
    SetTextIfAny(_nameText, pet.Name());
    ShowPictureIfAny(_picture, pet.Icon());
    ShowPictureIfAny(_shadowPicture, pet.ShadowIcon());
    _selectBtn->OnClick().AddListener(this, [this] { OnSelectBtnClicked(); });
}

void PetItem::SetState(UIItemState state) {
    SetActiveIfAny(_selectedState, state == UIItemState::Selected);
    SetActiveIfAny(_availableState, state == UIItemState::Available);
    SetActiveIfAny(_availableForAdState, state == UIItemState::AvailableForAd);
    SetActiveIfAny(_availableForZuvadarState, state == UIItemState::AvailableForVovodo);
    SetActiveIfAny(_lockedState, state == UIItemState::Locked);
    _selectBtn->SetInteractable(state == UIItemState::Available || state == UIItemState::AvailableForAd ||
                                state == UIItemState::AvailableForVovodo);
    _state = state;
}

void PetItem::ToggleIndicator(bool state) {
    SetActiveIfAny(_indicator, state);
}

void PetItem::OnSelectBtnClicked() {
    switch (_state) {
        case UIItemState::Available:
            Select.Publish(this);
            break;
        case UIItemState::AvailableForAd:
            GetForAd.Publish(this);
            break;
        case UIItemState::AvailableForVovodo:
            GetForVovodo.Publish(this);
            break;
        default:
            break;
    }
}

// NoPetsItem

void NoPetsItem::Describe(engine::Fields& fields) {
    fields.Required("selectBtn", _selectBtn);
    fields.Required("selectedState", _selectedState);
    fields.Required("availableState", _availableState);
}

void NoPetsItem::OnCreate() {
    _selectBtn->OnClick().AddListener(this, [this] { OnSelectBtnClicked(); });
}

void NoPetsItem::SetState(bool isSelected) {
    SetActiveIfAny(_selectedState, isSelected);
    SetActiveIfAny(_availableState, !isSelected);
    _selectBtn->SetInteractable(!isSelected);
    _isSelected = isSelected;
}

void NoPetsItem::OnSelectBtnClicked() {
    Select.Publish();
}

}  // namespace metagame
