/*
 * Keeps a list of the enemies' shots in flight and lays the available markers over them. Hub
 * events add and remove entries between frames, and OnUpdate matches list positions to marker
 * positions, so the order of the list decides which shots are marked. Subscriptions and list both
 * last only from enable to disable.
 */
#include "metagame/tutorials/enemy_projectiles_tracker.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/subscriptions.h"
#include "foundation/hub/hub.h"
#include "world/projectiles/projectile.h"

namespace metagame {

using foundation::Hub;

void EnemyProjectilesTracker::Describe(engine::Fields& fields) {
    fields.Required("allMarkers", _allMarkers);
}

void EnemyProjectilesTracker::OnEnable() {
    SubscribeToEvents();
}

void EnemyProjectilesTracker::SubscribeToEvents() {
    // Makes a second call harmless to the list: with two sets of subscriptions, one spawned shot
    // would be added twice and take two markers.
    UnsubscribeFromEvents();
    _eventsSub.push_back(Hub::ProjectileSpawned.Subscribe(
        this, [this](const engine::Ref<world::Projectile>& projectile) { OnProjectileSpawned(projectile); }));
    _eventsSub.push_back(Hub::ProjectileRemoved.Subscribe(
        this, [this](const engine::Ref<world::Projectile>& projectile) { OnProjectileRemoved(projectile); }));
}

void EnemyProjectilesTracker::UnsubscribeFromEvents() {
    engine::DisposeAll(_eventsSub);
}

void EnemyProjectilesTracker::OnProjectileSpawned(const engine::Ref<world::Projectile>& projectile) {
    // An empty reference is skipped, as are the player's own shots.
    const world::Projectile* shot = projectile.TryGet();
    if (shot && !shot->IsPlayersProjectile())
        _targets.push_back(projectile);
}

void EnemyProjectilesTracker::OnProjectileRemoved(const engine::Ref<world::Projectile>& projectile) {
    const world::Projectile* shot = projectile.TryGet();
    // Compares the objects behind the references. If the removed shot is already gone, shot is
    // null and the first equally empty entry is matched, if there is one. Erasing keeps the order
    // of the rest.
    const auto found =
        std::find_if(_targets.begin(), _targets.end(),
                     [shot](const engine::Ref<world::Projectile>& target) { return target.TryGet() == shot; });
    if (found != _targets.end())
        _targets.erase(found);
}

void EnemyProjectilesTracker::OnUpdate() {
    // A pooled shot that is gone without its removal being heard is dropped rather than marked where it lay.
    std::erase_if(_targets, [](const engine::Ref<world::Projectile>& target) { return !target; });
    for (size_t i = 0; i < _allMarkers.size(); ++i) {
        foundation::TrackTargetUI* marker = _allMarkers[i].TryGet();
        if (!marker)
            continue;
        // With three markers and five shots, shots 0 to 2 are marked. Once shot 0 is removed the
        // others move down one place, and the former shot 3 gets marker 2. The dereference below
        // relies on the empty entries having been dropped above.
        if (i < _targets.size()) {
            marker->Toggle(true);
            marker->TrackPosition(_targets[i]->Position());
        } else {
            marker->Toggle(false);
        }
    }
}

void EnemyProjectilesTracker::OnDisable() {
    UnsubscribeFromEvents();
    // Removals go unheard while this is off, so the list cannot be kept. After enabling again,
    // shots already in flight stay unmarked.
    _targets.clear();
    for (const engine::Ref<foundation::TrackTargetUI>& marker : _allMarkers) {
        if (foundation::TrackTargetUI* found = marker.TryGet())
            found->Toggle(false);
    }
}

}  // namespace metagame
