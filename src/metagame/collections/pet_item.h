// The entries of the pet shop's list: one pet, and the choice of going without a pet.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/data/pet_tables.h"
#include "metagame/collections/ui_item_state.h"

namespace metagame {

/// One pet of the shop: its picture and unlock level, one look per state, and what a press on it asks for.
class PetItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows exactly that state's look; only the states that can be had take a press.
    void SetState(UIItemState state);
    /// The mark of a pet that may be had and is not yet owned.
    void ToggleIndicator(bool state);
    void OnSelectBtnClicked();

    const engine::Ref<foundation::PetConfig>& PetConfig() const { return _petConfig; }
    UIItemState State() const { return _state; }

    /// An owned pet was pressed.
    engine::Subject<PetItem*> Select;
    /// A pet to be had for a video was pressed.
    engine::Subject<PetItem*> GetForAd;
    /// A pet to be had for a Vovodo was pressed.
    engine::Subject<PetItem*> GetForVovodo;

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::PetConfig> _petConfig;
    engine::Ref<engine::Button> _selectBtn;
    engine::Ref<engine::Text> _lvlText;
    engine::Ref<engine::SceneObject> _selectedState;
    engine::Ref<engine::SceneObject> _availableState;
    engine::Ref<engine::SceneObject> _availableForAdState;
    engine::Ref<engine::SceneObject> _availableForZuvadarState;
    engine::Ref<engine::SceneObject> _lockedState;
    engine::Ref<engine::SceneObject> _indicator;
    UIItemState _state = UIItemState::Locked;
};

/// The choice of going without a pet: selected, or available for a press.
class NoPetsItem final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetState(bool isSelected);
    void OnSelectBtnClicked();
    bool IsSelected() const { return _isSelected; }

    engine::Subject<> Select;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _selectBtn;
    engine::Ref<engine::SceneObject> _selectedState;
    engine::Ref<engine::SceneObject> _availableState;
    bool _isSelected = false;
};

}  // namespace metagame
