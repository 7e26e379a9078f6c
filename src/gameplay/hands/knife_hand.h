// The knife hand: each tap throws a knife at the tapped point when the attack reaches its shot moment; the knife
// flies straight, sticks into the first thing it meets and rides along with it until it is given back.
#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/routine.h"
#include "engine/physics/physics.h"
#include "foundation/data/hand_config.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/update/updatable.h"
#include "foundation/util/detectors.h"
#include "gameplay/hands/hand_bases.h"
#include "world/environment/pooled_world_object.h"
#include "world/environment/world_links.h"

namespace gameplay {

/// A thrown knife: moved at constant speed each physics step, it sweeps the blade for the first collider in its
/// layers and sticks there, parented to what it hit.
class Knife final : public world::PooledWorldObject, public foundation::IFixedUpdatable, public world::IStuckKnife {
public:
    static constexpr float kDefaultMaxDistance = 25;  // metres
    static constexpr float kSweepRadius = 0.2f;       // metres
    static constexpr float kMinDirectionLength = 1e-5f;

    void Describe(engine::Fields& fields) override;

    /// Starts the flight from where the knife is now.
    void Launch();
    void Commission() override;
    void Decommission() override;
    void Release() override { Decommission(); }
    void OnSystemFixedUpdate(float deltaTime) override;

    const engine::Vec3& Direction() const { return _direction; }
    /// Normalises the direction (a tiny one becomes zero) and turns the knife along it.
    void SetDirection(const engine::Vec3& direction);
    bool IsFlying() const { return _isFlying; }
    bool IsStuck() const { return _isStuck; }

    engine::Ref<foundation::Symbol> Element;
    float Damage = 0;
    float Speed = 0;
    float PuppetPushForce = 0;
    uint32_t Layers = 0;
    float MaxDistance = kDefaultMaxDistance;
    float PetHealPower = 0;
    foundation::Condition Condition;

protected:
    void OnDisable() override;

private:
    void StopFlying();
    void Stick(engine::Collider& collider, const engine::Vec3& point);
    void DamageAttempt(engine::Collider& collider, const engine::Vec3& point);

    engine::Ref<engine::Template> _creatureHitFX;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::SceneObject> _model;
    engine::Vec3 _rotationSpeed{0};
    engine::Ref<engine::SceneObject> _checkStart;
    engine::Ref<engine::SceneObject> _checkEnd;

    engine::Vec3 _direction{0, 0, 1};
    engine::Vec3 _velocity{0};
    engine::Vec3 _launchPos{0};
    bool _isFlying = false;
    bool _isStuck = false;
};

/// Throws a knife at each tapped point; the knife shown in the hand goes with the throw and comes back when the
/// hand has reloaded, 1 / FireRate seconds later.
class KnifeHand final : public TapHand {
public:
    static constexpr float kDefaultMaxDistance = 36;  // metres
    static constexpr const char* kAttackTrigger = "Attack";

    void Describe(engine::Fields& fields) override;

    std::string Id() const override { return _config->Id(); }
    /// The rest pose, and a knife ready in the hand: a hand switched off before its reload ended throws again.
    void ResetToInitialState() override;
    void Tap(const engine::Ray& ray) override;
    /// Throws the knife of the pending tap; the hand model's shot moment calls it.
    void Throw();

    bool IsKnifeReady() const { return _knifeReady; }
    const engine::Vec3& ThrowDirection() const { return _throwDirection; }

protected:
    void OnCreate() override;

private:
    engine::Routine Reload(float seconds);
    void ShowFakeKnife(bool state);

    engine::Ref<foundation::ShootHandConfig> _config;
    engine::Ref<engine::SceneObject> _knifeOrigin;
    engine::Ref<engine::Template> _knifePrefab;
    engine::Ref<engine::SceneObject> _fakeKnife;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<foundation::ShootAnimationEvents> _shootEvents;
    foundation::DetectorLayers _layers;
    float _maxDistance = kDefaultMaxDistance;
    engine::Ref<foundation::AudioEvent> _knifeThrowSound;

    bool _knifeReady = true;
    bool _throwPending = false;
    engine::RoutineId _reload;
    engine::Vec3 _throwDirection{0, 0, 1};
};

}  // namespace gameplay
