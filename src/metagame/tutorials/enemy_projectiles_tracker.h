// Markers on the enemies' shots in flight, oldest first.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/ui/widgets.h"

namespace world {
class Projectile;
}

namespace metagame {

/// While its object is on, each of its markers in turn lies over one of the enemies' shots in flight, in the order
/// they were fired; shots beyond the markers get none, and unused markers are off.
class EnemyProjectilesTracker final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void OnProjectileSpawned(const engine::Ref<world::Projectile>& projectile);
    void OnProjectileRemoved(const engine::Ref<world::Projectile>& projectile);

    const std::vector<engine::Ref<world::Projectile>>& Targets() const { return _targets; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::vector<engine::Ref<foundation::TrackTargetUI>> _allMarkers;
    std::vector<engine::Subscription> _eventsSub;
    std::vector<engine::Ref<world::Projectile>> _targets;
};

}  // namespace metagame
