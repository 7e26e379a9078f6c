// A place in a stop that fills itself with a prop to suit the hands the player has selected.
#pragma once

#include "engine/content/content.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "world/environment/interactable_object.h"

namespace foundation {
class InteractablesConfig;
}

namespace world {

/// Takes a prop from its pool that suits the selected hands, puts it at its own place facing its stop, and
/// exchanges it whenever a hand changes.
class DynamicInteractableObject final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Called once by the stop when its content is set up.
    void Init(engine::Ref<IInteractableTargetPoint> point);
    /// Shows or hides the prop with the rest of the stop's content.
    void ToggleObject(bool state);
    /// The prop now in the slot, while this use of it lasts.
    InteractableObject* CurrentObject() const { return _currentObject.Get(); }
    bool IsInitialized() const { return _initialized; }
    /// The table the slot chooses from.
    foundation::InteractablesConfig* Config() const { return _config.TryGet(); }

private:
    void ChooseAndSpawn();

    engine::Ref<foundation::InteractablesConfig> _config;
    engine::Ref<IInteractableTargetPoint> _targetPoint;
    PoolLease<InteractableObject> _currentObject;
    bool _initialized = false;
    bool _shown = true;
    engine::Subscription _leftHandSub;
    engine::Subscription _rightHandSub;
};

}  // namespace world
