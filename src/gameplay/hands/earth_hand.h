// The earth hand: while its side is held it throws boulders at the aim, one each time the held boulder has grown and
// the hand has reloaded. A boulder is a physics body, driven straight for its range and then left to fall and roll;
// every contact hurts by the strength of the impact.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "engine/physics/physics.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"
#include "gameplay/hands/hand_bases.h"
#include "world/environment/pooled_world_object.h"

namespace gameplay {

/// A thrown boulder: driven at constant velocity for MaxDistance / Speed seconds or until it first collides, slowed
/// once, then only physics moves it; after its lifetime it shrinks away.
class Boulder final : public world::PooledWorldObject, public foundation::IFixedUpdatable {
public:
    static constexpr float kDefaultLifetime = 5;             // seconds
    static constexpr float kDefaultCollapseDuration = 0.5f;  // seconds

    /// Boulders pass through one another; run once at start-up.
    static void SetupLayer();

    void Describe(engine::Fields& fields) override;

    void Launch();
    void AddForce(const engine::Vec3& force, engine::ForceMode mode) { _rigidbody->AddForce(force, mode); }
    void Commission() override;
    void Decommission() override;
    void OnSystemFixedUpdate(float deltaTime) override;

    const engine::Vec3& Direction() const { return _direction; }
    /// Normalises the direction (a tiny one becomes zero); the boulder itself is not turned.
    void SetDirection(const engine::Vec3& direction) { _direction = engine::math::Normalized(direction); }
    engine::Rigidbody& Body() const { return *_rigidbody; }
    bool IsDriven() const { return _isDriven; }
    float FlyTimer() const { return _flyTimer; }

    engine::Ref<foundation::Symbol> Element;
    float MaxDamage = 0;
    float MaxPuppetPushForce = 0;
    float MaxImpulse = 0;
    float Speed = 0;
    float MaxDistance = 0;
    float VelocityReduction = 0;
    float PetHealPower = 0;
    float DamageForCondition = 0;
    foundation::Condition Condition;
    float Lifetime = 0;

    /// What a hit deals: the collider's damageable takes MaxDamage scaled by `strength` (0..1).
    void DamageAttempt(engine::Collider& collider, float strength);

protected:
    void OnUpdate() override;
    void OnDisable() override;
    void OnContactEnter(const engine::Contact& contact) override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    void StopDriving();
    void PushAttempt(engine::Collider& collider, const engine::ContactPoint& contact, float strength);

    engine::Ref<engine::Rigidbody> _rigidbody;
    float _defaultLifetime = kDefaultLifetime;
    float _collapseDuration = kDefaultCollapseDuration;

    engine::Vec3 _direction{0};
    engine::Vec3 _velocity{0};
    float _flyTimer = 0;
    bool _isDriven = false;
    bool _isAlive = false;
    engine::Vec3 _commissionScale{1};
};

/// Throws boulders at the aim while its side is held: the first at once when one is ready, then one each time the
/// held boulder has grown, been thrown and the hand has reloaded.
class EarthHand final : public AimHand {
public:
    static constexpr const char* kAimingParameter = "IsAiming";
    static constexpr const char* kAttackTrigger = "Attack";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    bool IsSyncCompatible() const override { return false; }
    void ResetToInitialState() override;
    void StartAiming(Aim& aim) override;
    void EndAiming(Aim& aim) override;
    void TakeAim(Aim& aim, float deltaTime) override;
    /// Lost control: no boulder is ready until the next throw has reloaded or the hand is reset.
    void ResetControl(Aim& aim) override;
    /// Not a beam: the merge never asks it, and a call is a programming error.
    void SimulateBeam(Aim& aim, engine::Vec3& start, engine::Vec3& end) override;

    bool IsBoulderReady() const { return _boulderReady; }
    float ShootTimer() const { return _shootTimer; }

protected:
    void OnCreate() override;

private:
    engine::Routine ThrowBoulder();
    engine::Routine PrepareBoulder(float seconds);

    engine::Ref<foundation::EarthHandConfig> _config;
    engine::Ref<engine::SceneObject> _boulderOrigin;
    engine::Ref<engine::Template> _boulderPrefab;
    engine::Ref<engine::SceneObject> _fakeBoulder;
    float _boulderStartScale = 0.25f;
    float _boulderEndScale = 1;
    float _boulderScaleDuration = 0.5f;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<foundation::ShootAnimationEvents> _shootEvents;
    engine::Ref<foundation::AudioEvent> _boulderThrowSound;

    bool _boulderReady = true;
    engine::Vec3 _throwDirection{0, 0, 1};
    float _shootTimer = 0;
};

}  // namespace gameplay
