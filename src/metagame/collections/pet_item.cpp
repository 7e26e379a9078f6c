/*
 * Shows entries of a pet list and turns a press on an entry's button into a signal. SetState
 * switches the looks, decides whether the button takes a press and remembers the state, which the
 * press handler later reads to choose the signal. The entries neither unlock nor select anything
 * themselves; a subscriber does that and calls SetState to show the outcome.
 */
#include "metagame/collections/pet_item.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"

namespace metagame {

namespace {

// An empty reference is passed over, so an entry without an indicator needs no test at the call.
void Toggle(const engine::Ref<engine::SceneObject>& object, bool state) {
    if (engine::SceneObject* target = object.TryGet())
        target->SetActive(state);
}

}  // namespace

// PetItem

void PetItem::Describe(engine::Fields& fields) {
    fields.Required("petConfig", _petConfig);
    fields.Required("selectBtn", _selectBtn);
    fields.Optional("lvlText", _lvlText);
    fields.Required("selectedState", _selectedState);
    fields.Required("availableState", _availableState);
    fields.Required("availableForAdState", _availableForAdState);
    fields.Required("availableForZuvadarState", _availableForZuvadarState);
    fields.Required("lockedState", _lockedState);
    fields.Optional("indicator", _indicator);
}

void PetItem::OnCreate() {
    // Written once, as the level belongs to the config and not to the state: a level of 5 reads
    // "LVL 5".
    if (engine::Text* text = _lvlText.TryGet())
        text->SetText(fmt::format("LVL {0}", _petConfig->LevelToUnlock()));
    _selectBtn->OnClick().AddListener(this, [this] { OnSelectBtnClicked(); });
}

// Each look is compared with the same state, so the one shown before goes off in the same call.
void PetItem::SetState(UIItemState state) {
    Toggle(_selectedState, state == UIItemState::Selected);
    Toggle(_availableState, state == UIItemState::Available);
    Toggle(_availableForAdState, state == UIItemState::AvailableForAd);
    Toggle(_availableForZuvadarState, state == UIItemState::AvailableForVovodo);
    Toggle(_lockedState, state == UIItemState::Locked);
    _selectBtn->SetInteractable(state == UIItemState::Available || state == UIItemState::AvailableForAd ||
                                state == UIItemState::AvailableForVovodo);
    _state = state;
}

void PetItem::ToggleIndicator(bool state) {
    Toggle(_indicator, state);
}

void PetItem::OnSelectBtnClicked() {
    // Selected and Locked fall to the default and publish nothing, which also holds when this
    // public method is called without the button.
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
    Toggle(_selectedState, isSelected);
    Toggle(_availableState, !isSelected);
    // The button is what keeps a selected entry from being chosen again, since the press handler
    // tests no state.
    _selectBtn->SetInteractable(!isSelected);
    _isSelected = isSelected;
}

void NoPetsItem::OnSelectBtnClicked() {
    Select.Publish();
}

}  // namespace metagame
