// Hands that fire pooled projectiles: the aimed hand that fires at the aim while its side is held, and the tapped
// hand that throws one shot at each tapped point when its attack animation reaches the shot moment.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/particles/particle_system.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/util/detectors.h"
#include "gameplay/hands/hand_bases.h"

namespace world {
class Projectile;
}

namespace gameplay {

/// What both shooting hands give every projectile they fire.
struct ShotSettings {
    const foundation::ShootHandConfig* config = nullptr;
    uint32_t layers = 0;
};

/// Takes a projectile from its pool at `origin` and sends it towards `target` with the configuration's numbers.
world::Projectile& FireProjectile(const engine::Template& prefab, const ShotSettings& settings,
                                  const engine::Vec3& origin, const engine::Vec3& target);

/// Fires at the aim point while its side is held: the first shot at once, then one every 1 / FireRate seconds.
class AimShootHand final : public AimHand {
public:
    static constexpr const char* kAttackingParameter = "IsAttacking";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    bool IsSyncCompatible() const override { return false; }
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim) override;
    void TakeAim(Aim& aim, float deltaTime) override;
    /// Not a beam: the merge never asks it, and a call is a programming error.
    void SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) override;

    float ShootTimer() const { return _shootTimer; }

private:
    void Fire(const engine::Vec3& target);

    engine::Ref<foundation::ShootHandConfig> _config;
    foundation::DetectorLayers _layers;
    engine::Ref<engine::SceneObject> _shootOrigin;
    engine::Ref<engine::Template> _projectilePrefab;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _flashFX;
    engine::Ref<foundation::AudioEvent> _shotSound;
    float _shootTimer = 0;
};

/// Turns to each tapped point and plays its attack; the projectile leaves at the animation's shot moment. While it
/// reloads it may hold a projectile in the hand that grows until the next throw.
class TapShootHand final : public TapHand {
public:
    static constexpr float kDefaultMaxDistance = 35;  // metres
    static constexpr double kNeverShot = -100;        // seconds of game time
    static constexpr const char* kAttackTrigger = "Attack";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    void ResetToInitialState() override;
    void Tap(const engine::Ray& ray) override;
    /// Fires the pending shot; the hand model's shot moment calls it.
    virtual void Shoot();

    bool IsShooting() const { return _isShooting; }
    const engine::Vec3& ShootDestination() const { return _shootDest; }
    bool IsFakeProjectileShown() const { return _fakeProjectileEnabled; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    double ReloadedAt() const;
    void ToggleFakeProjectile(bool state);

    engine::Ref<foundation::ShootHandConfig> _config;
    engine::Ref<engine::SceneObject> _shootOrigin;
    foundation::DetectorLayers _layers;
    float _maxDistance = kDefaultMaxDistance;
    engine::Ref<engine::SceneObject> _fakeProjectile;
    bool _fakeFollowShootOrigin = false;
    bool _fakeAlwaysEnabled = false;
    bool _fakeScalingEnabled = false;
    float _fakeStartScale = 1;
    float _fakeEndScale = 1;
    float _fakeScaleDuration = 0;
    engine::Ref<engine::Template> _projectilePrefab;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<foundation::ShootAnimationEvents> _shootEvents;
    engine::Ref<engine::ParticleSystem> _flashFX;
    engine::Ref<foundation::AudioEvent> _sound;
    double _lastShootTime = kNeverShot;
    engine::Vec3 _shootDest{0};
    bool _isShooting = false;
    bool _hasFakeProjectile = false;
    bool _fakeProjectileEnabled = false;
};

}  // namespace gameplay
