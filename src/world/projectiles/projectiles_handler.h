// The scene registry of the enemies' live projectiles, and the bomber that fires a salvo at a point.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "foundation/data/symbol.h"
#include "foundation/update/updatable.h"

namespace world {

class Projectile;

/// Keeps the commissioned projectiles of the enemies' side, so that a revive or a stage end can destroy them.
class ProjectilesHandler final : public engine::Component {
public:
    static ProjectilesHandler* Instance();

    /// Adds or removes an enemy projectile; the player's own are never kept.
    void Track(Projectile& projectile);
    void StopTracking(Projectile& projectile);
    /// Kills every enemy projectile (explosive ones explode where they are).
    void KillAllProjectiles();
    /// Calls `action` on a copy of the set, so the action may remove projectiles, even by a nested walk.
    void ForEachEnemy(const std::function<void(Projectile&)>& action);
    size_t Count() const { return _enemyProjectiles.size(); }
    bool Contains(const Projectile& projectile) const;

    static void TrackIn(Projectile& projectile);
    static void StopTrackingIn(Projectile& projectile);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<Projectile>> _enemyProjectiles;
    // One copy per depth of nested walks, reused from walk to walk.
    std::deque<std::vector<engine::Ref<Projectile>>> _buffers;  // a deque keeps outer copies in place
    size_t _walkDepth = 0;
};

/// Fires `count` projectiles from around itself at a target, the first after `delay`, then one every `interval`.
class Bomber final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void Bomb(const engine::Vec3& targetPos);
    /// Stops firing; projectiles already out fly on.
    void StopBombing();
    /// Not firing, and every projectile it fired is gone.
    bool BombingComplete() const;
    bool IsSpawning() const { return _isSpawning; }

    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void Fire();

    engine::Ref<engine::Template> _projectile;
    float _delay = 1;
    float _interval = 0.5f;
    int32_t _count = 3;
    float _spawnRadius = 1;
    int32_t _layers = -1;
    engine::Ref<foundation::Symbol> _element;
    float _damage = 10;
    float _speed = 10;
    float _lifetime = 5;

    std::vector<engine::ObjectHandle> _spawnedProjectiles;
    bool _isSpawning = false;
    float _timer = 0;
    float _countLeft = 0;
    engine::Vec3 _targetPos{0};
};

}  // namespace world
