/*
 * Keeps the list of enemy projectiles in flight and lets a Bomber fire series of them at a point.
 * Projectiles enter and leave the list through TrackIn and StopTrackingIn as they are commissioned
 * and decommissioned, and the handler kills those listed when the player revives or a level stage
 * ends. The Bomber keeps handles of its own shots, which the removal event takes out again, so it
 * can tell when a bombing is over.
 */
#include "world/projectiles/projectiles_handler.h"

#include <algorithm>

#include "engine/core/random.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "world/projectiles/projectile.h"

namespace world {
namespace {

// A local static is built on first use, so it does not depend on the initialisation order of other
// files.
engine::Ref<ProjectilesHandler>& CurrentHandler() {
    static engine::Ref<ProjectilesHandler> handler;
    return handler;
}

// Enemy shots aim this far above the bombed point, at the player's chest rather than the floor.
const engine::Vec3 kAimHeight{0, 2, 0};

}  // namespace

ProjectilesHandler* ProjectilesHandler::Instance() {
    return CurrentHandler().TryGet();
}

void ProjectilesHandler::OnCreate() {
    // The first handler stays; a later one destroys its own object and subscribes to nothing.
    if (CurrentHandler() && CurrentHandler().Get() != this) {
        Owner().Destroy();
        return;
    }
    CurrentHandler() = engine::Ref<ProjectilesHandler>(this);
    // Cleanup only forgets the projectiles, while the two events below kill them.
    foundation::Hub::Cleanup.Subscribe(this, [this] { _enemyProjectiles.clear(); });
    foundation::Hub::RevivePlayer.Subscribe(this, [this] { KillAllProjectiles(); });
    foundation::Hub::LevelStageEnded.Subscribe(this, [this] { KillAllProjectiles(); });
}

void ProjectilesHandler::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the handler in charge.
    if (CurrentHandler().TryGet() == this)
        CurrentHandler().Reset();
}

bool ProjectilesHandler::Contains(const Projectile& projectile) const {
    return std::any_of(_enemyProjectiles.begin(), _enemyProjectiles.end(),
                       [&](const engine::Ref<Projectile>& p) { return p.TryGet() == &projectile; });
}

void ProjectilesHandler::Track(Projectile& projectile) {
    // Player projectiles are never listed, and a repeated call adds no second entry.
    if (projectile.IsPlayersProjectile() || Contains(projectile))
        return;
    // Projectiles destroyed without being decommissioned leave empty places; drop them as the set grows.
    std::erase_if(_enemyProjectiles, [](const engine::Ref<Projectile>& p) { return !p; });
    _enemyProjectiles.emplace_back(&projectile);
}

void ProjectilesHandler::StopTracking(Projectile& projectile) {
    if (projectile.IsPlayersProjectile())
        return;
    std::erase_if(_enemyProjectiles, [&](const engine::Ref<Projectile>& p) { return !p || p.TryGet() == &projectile; });
}

void ProjectilesHandler::ForEachEnemy(const std::function<void(Projectile&)>& action) {
    if (_buffers.size() <= _walkDepth)
        _buffers.resize(_walkDepth + 1);
    std::vector<engine::Ref<Projectile>>& copy = _buffers[_walkDepth];
    // The walk uses a copy because the action may change the list: Kill leads to Decommission,
    // which calls StopTracking. Each nesting level has its own buffer, so an inner walk does not
    // overwrite the outer one's copy.
    copy = _enemyProjectiles;
    ++_walkDepth;
    // Restores the depth on every way out, including an exception from the action.
    struct DepthGuard {
        size_t& depth;
        ~DepthGuard() { --depth; }
    } guard{_walkDepth};
    for (size_t i = 0; i < copy.size(); ++i) {
        // An earlier action may have destroyed this projectile. One merely decommissioned is still
        // visited, and Kill has no effect on it.
        if (Projectile* projectile = copy[i].TryGet())
            action(*projectile);
    }
}

void ProjectilesHandler::KillAllProjectiles() {
    ForEachEnemy([](Projectile& projectile) { projectile.Kill(); });
}

void ProjectilesHandler::TrackIn(Projectile& projectile) {
    // Without a handler the projectile simply flies untracked.
    if (ProjectilesHandler* handler = Instance())
        handler->Track(projectile);
}

void ProjectilesHandler::StopTrackingIn(Projectile& projectile) {
    if (ProjectilesHandler* handler = Instance())
        handler->StopTracking(projectile);
}

void Bomber::Describe(engine::Fields& fields) {
    fields.Required("projectile", _projectile);
    fields.Optional("delay", _delay);
    fields.Optional("interval", _interval);
    fields.Optional("count", _count);
    fields.Optional("spawnRadius", _spawnRadius);
    fields.Optional("layers", _layers);
    fields.Optional("element", _element);
    fields.Optional("damage", _damage);
    fields.Optional("speed", _speed);
    fields.Optional("lifetime", _lifetime);
    fields.Check(_count >= 0, "count cannot be negative");
}

void Bomber::OnCreate() {
    // Pooled projectiles outlive their flight, so a living handle alone does not show that one is
    // still out; this event removes it.
    foundation::Hub::ProjectileRemoved.Subscribe(
        this, [this](const engine::Ref<Projectile>& removed) { std::erase(_spawnedProjectiles, removed.Handle()); });
}

void Bomber::OnDisable() {
    foundation::UpdateSystem::StopUpdate(*this);
}

// Calling this during a bombing starts over with the new target, the full delay and the full
// count.
void Bomber::Bomb(const engine::Vec3& targetPos) {
    _targetPos = targetPos;
    _timer = _delay;
    _countLeft = static_cast<float>(_count);
    _isSpawning = true;
    foundation::UpdateSystem::StartUpdate(*this);
}

void Bomber::StopBombing() {
    _isSpawning = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

bool Bomber::BombingComplete() const {
    // A projectile destroyed outright never announces its removal; it is out no longer either.
    return !_isSpawning && std::none_of(_spawnedProjectiles.begin(), _spawnedProjectiles.end(),
                                        [](engine::ObjectHandle handle) { return engine::Object::IsAlive(handle); });
}

void Bomber::OnSystemUpdate(float deltaTime) {
    // The tick that brings the timer to zero does not fire; the next one does. A delay of 1 with
    // ticks of 0.5 fires on the third tick.
    if (_timer > 0) {
        _timer -= deltaTime;
        return;
    }
    Fire();
    _timer = _interval;
    _countLeft -= 1;
    if (_countLeft <= 0) {
        _isSpawning = false;
        foundation::UpdateSystem::StopUpdate(*this);
    }
}

void Bomber::Fire() {
    Projectile& projectile = foundation::PoolingExt::Pool<Projectile>(*_projectile);
    // A projectile that is not in use is left alone, though OnSystemUpdate still counts the shot.
    if (!projectile.IsCommissioned())
        return;
    _spawnedProjectiles.push_back(projectile.Handle());
    projectile.Layers = static_cast<uint32_t>(_layers);
    const engine::Vec3 from = Owner().Position() + engine::Random::InsideUnitSphere() * _spawnRadius;
    projectile.SetPosition(from);
    // Aims from the scattered start, so all shots converge on one point. From (0, 10, 0) at a
    // target at the origin, the vector is (0, -8, 0), which SetDirection normalises to (0, -1, 0).
    projectile.SetDirection(_targetPos + kAimHeight - from);
    projectile.Element = _element;
    projectile.Lifetime = _lifetime;
    projectile.Damage = _damage;
    projectile.Speed = _speed;
}

}  // namespace world
