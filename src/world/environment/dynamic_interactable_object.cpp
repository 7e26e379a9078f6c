#include "world/environment/dynamic_interactable_object.h"

#include "foundation/data/level_tables.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/profile/player_profile.h"

namespace world {

void DynamicInteractableObject::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
}

void DynamicInteractableObject::Init(engine::Ref<IInteractableTargetPoint> point) {
    _targetPoint = std::move(point);
    _initialized = true;
    ChooseAndSpawn();
    _leftHandSub.Dispose();
    _rightHandSub.Dispose();
    _leftHandSub = foundation::Hub::LeftHandChanged.Subscribe(this, [this](const std::string&) { ChooseAndSpawn(); });
    _rightHandSub = foundation::Hub::RightHandChanged.Subscribe(this, [this](const std::string&) { ChooseAndSpawn(); });
}

void DynamicInteractableObject::ToggleObject(bool state) {
    _shown = state;
    // A cleanup before this stop's level took the prop back to its pool, where another slot may have taken it
    // since: this slot chooses again rather than show a prop it no longer holds.
    if (state && _initialized && !_currentObject)
        ChooseAndSpawn();
    if (InteractableObject* current = _currentObject.Get())
        current->Owner().SetActive(state);
}

void DynamicInteractableObject::ChooseAndSpawn() {
    _currentObject.Return();
    foundation::InteractablesConfig* config = _config.TryGet();
    if (!config)
        return;
    const engine::Ref<engine::Template> prefab =
        config->GetInteractablePrefabFor(foundation::PlayerProfile::SelectedLeftHandId().value_or(""),
                                         foundation::PlayerProfile::SelectedRightHandId().value_or(""));
    const engine::Template* source = prefab.TryGet();
    if (!source)
        return;
    auto& prop = foundation::PoolingExt::Pool<InteractableObject>(*source);
    // A pool emptied by a running cleanup hands the prop straight back; the slot then stays empty.
    if (!prop.IsCommissioned())
        return;
    _currentObject.Hold(prop);
    prop.SetTargetPoint(_targetPoint);
    const engine::Vec3 here = Owner().Position();
    prop.Owner().SetPosition(here);
    if (IInteractableTargetPoint* point = _targetPoint.TryGet()) {
        if (auto* stop = dynamic_cast<engine::Component*>(point)) {
            engine::Vec3 facing = stop->Owner().Position() - here;
            facing.y = 0;
            if (SafeDirection(facing) != engine::Vec3(0))
                prop.Owner().SetForward(facing);
        }
    }
    // A hand changed while the stop's content is hidden: the new prop stays hidden with it.
    prop.Owner().SetActive(_shown);
}

}  // namespace world
