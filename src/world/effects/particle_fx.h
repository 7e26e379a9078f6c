// The pooled one-shot particle effect of hits, breaks and impacts, and the plain pooled object.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "foundation/update/updatable.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/pooled_world_object.h"

namespace world {

/// Restarts its particle systems when taken from its pool and, when it disappears by itself, goes back after its
/// lifetime with the scale it had when taken.
class ParticleFX final : public PooledWorldObject, public foundation::IUpdatable, public IPlayableFX {
public:
    static constexpr float kDefaultLifeTime = 2;  // seconds

    void Describe(engine::Fields& fields) override;

    void SetPosition(const engine::Vec3& position) { Owner().SetPosition(position); }
    void SetForward(const engine::Vec3& direction) { Owner().SetForward(direction); }
    /// Moves under `parent` keeping the world position (nullptr: back to a root).
    void SetParent(engine::SceneObject* parent) { Owner().SetParent(parent, true); }
    engine::Vec3 LocalScale() const { return Owner().LocalScale(); }
    void SetLocalScale(const engine::Vec3& scale) { Owner().SetLocalScale(scale); }
    void Play() override;
    void Stop();
    /// Clears and plays every system.
    void Restart();

    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;

    bool Disappears() const { return _disappear; }
    float TimeLeft() const { return _timeLeft; }

private:
    bool _disappear = true;
    float _lifeTime = kDefaultLifeTime;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
    float _timeLeft = 0;
    engine::Vec3 _scaleAtCommission{1};
};

/// A plain pooled object (the ice rock of a frozen enemy) that restores its scale when it goes back.
class BaseDynamicObject final : public PooledWorldObject {
public:
    engine::Vec3 LocalScale() const { return Owner().LocalScale(); }
    void SetLocalScale(const engine::Vec3& scale) { Owner().SetLocalScale(scale); }
    void Commission() override;
    void Decommission() override;

private:
    engine::Vec3 _scaleAtCommission{1};
};

}  // namespace world
