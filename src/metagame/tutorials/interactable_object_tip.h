// The prop tip: while the player stands at a prop's stop, a tip points at the prop until it is set off.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/updatable.h"

namespace world {
class InteractableObject;
}

namespace metagame {

/// Placed in a level's world. The tip's own object is what shows; a marker, when given, is kept over the prop.
/// Nothing is saved: a replay of its level shows it again until the prop goes off.
class InteractableObjectTip final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void SubscribeToEvents();
    void UnsubscriveFromEvents();
    void Show();
    void Hide();
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopPolling();

    int _levelNumber = 1;
    engine::Ref<world::InteractableObject> _target;
    engine::Ref<foundation::TrackTargetUI> _marker;
    /// Where over the prop the marker points, from the prop's origin, in metres.
    engine::Vec3 _markerOffset{0, 0.6f, 0};
    std::vector<engine::Subscription> _eventsSub;
    engine::Subscription _completeSub;
    bool _isActive = false;
    bool _polling = false;
};

}  // namespace metagame
