// The props that act on a stop's robots directly or set moving hazards loose: the electricity tower, the black
// hole, the patrol saw, the spring trap and the crate of deadly obstacles.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_components.h"
#include "engine/particles/particle_system.h"
#include "foundation/presentation/animation_events.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/util/detectors.h"
#include "world/effects/beam_fx.h"
#include "world/enemies/enemy_links.h"
#include "world/environment/interactable_object.h"

namespace world {

class EnemyBone;

/// Beams to every robot of the stop and an immobilising shock for as long as the shock lasts; spent without effect
/// at a stop with no robots.
class ElectricityTower final : public InteractableObject, public foundation::IUpdatable {
public:
    ElectricityTower();
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState() override;
    void OnSystemUpdate(float deltaTime) override;

    size_t BeamCount() const { return _beams.size(); }
    BeamFX* Beam(size_t index) const { return index < _beams.size() ? _beams[index].Get() : nullptr; }

protected:
    void Activate() override;

private:
    void StopZapping();

    foundation::Condition _condition;
    engine::Ref<engine::SceneObject> _rayOrigin;
    engine::Ref<engine::Template> _beamPrefab;
    engine::Ref<engine::SceneObject> _availablityFX;
    engine::Ref<engine::AudioSource> _sound;

    std::vector<PoolLease<BeamFX>> _beams;
    float _timer = 0;
    std::vector<engine::Ref<Enemy>> _targetEnemies;
};

/// A hole that grows with every hit and, once set off, pulls the stop's robots in and swallows them.
class InteractableBlackHole final : public InteractableObject, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState() override;
    void TakeDamage(float damage) override;
    using InteractableObject::TakeDamage;
    void OnSystemFixedUpdate(float deltaTime) override;

    size_t PulledCount() const { return _targetEnemies.size(); }

protected:
    void Activate() override;
    void OnDisable() override;

private:
    /// True when the robot is done with: swallowed, gone, or let go because it could not be killed.
    bool Pull(Enemy& enemy, float deltaTime);
    static void LetGo(Enemy& enemy);
    engine::Routine PlaySounds();

    engine::Ref<engine::SceneObject> _scaleTarget;
    float _startScale = 0.3f;
    float _maxScale = 1;
    engine::Ref<engine::SceneObject> _pullPivot;
    float _pullSpeed = 4;
    float _rotationSpeed = 10;
    float _killDistance = 0.5f;
    engine::Ref<engine::ParticleSystem> _startParticels;
    engine::Ref<foundation::AudioEvent> _startSound;
    engine::Ref<foundation::AudioEvent> _idleSound;
    float _idleSoundDelay = 0.3f;

    std::vector<engine::Ref<Enemy>> _targetEnemies;
    engine::Ref<foundation::AudioObject> _idleSoundObject;
    engine::RoutineId _soundRoutine{};
};

/// A saw that starts patrolling once set off and cuts what it touches, each health pool at most every interval.
class PatrolSaw final : public InteractableObject {
public:
    void Describe(engine::Fields& fields) override;
    /// A touch of the blade; `entering` tells a new touch from a lasting one.
    void OnBladeContact(const engine::Contact& contact, bool entering);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Activate() override;

private:
    void Idle();

    float _damage = 50;
    float _damageInterval = 0.5f;
    float _enterPuppetPushForce = 1000;
    float _stayPuppetPushForce = 200;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider> _bodyCollider;
    engine::Ref<engine::Template> _bloodFX;
    engine::Ref<foundation::AudioEvent> _sound;

    std::unordered_map<engine::ObjectHandle, double> _damageTimes;
    engine::Ref<foundation::AudioObject> _soundObject;
    engine::Ref<engine::SceneObject> _blade;
    engine::Vec3 _bladeStartPosition{0};
    engine::Quat _bladeStartRotation{1, 0, 0, 0};
};

/// The cutting edge of a patrol saw: a body of its own that the patrol moves, handing its touches to the saw.
class PatrolSawBlade final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnContactEnter(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;

private:
    engine::Ref<PatrolSaw> _saw;
};

/// A plate that, once set off, springs and throws up the robots standing on it.
class SpringTrap final : public InteractableObject {
public:
    static constexpr size_t kColliderBufferSize = 32;

    void Describe(engine::Fields& fields) override;
    /// What the spring's push moment runs.
    void Push();

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Activate() override;

private:
    float _puppetPushForce = 3000;
    engine::Ref<foundation::SpringTrapAnimationEvents> _animationEvents;
    engine::Ref<foundation::OverlapDetector> _detector;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<foundation::AudioEvent> _jumpSound;
    std::array<engine::Ref<engine::Collider>, kColliderBufferSize> _buffer{};
};

/// A crate that bursts and hurls its heavy obstacles at where the player stood a moment later, crushing robots on
/// their way. A reset makes it whole again.
class DeadlyObstaclesBox final : public InteractableObject {
public:
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState() override;

protected:
    void OnCreate() override;
    void Activate() override;

private:
    struct ObstaclePlace {
        engine::Ref<engine::SceneObject> parent;
        engine::Vec3 position{0};
        engine::Quat rotation{1, 0, 0, 0};
    };
    engine::Routine PlayImpactSound();
    engine::Routine MoveObstacles();
    void SetWhole();

    engine::Ref<engine::SceneObject> _mainColliderGO;
    std::vector<engine::Ref<engine::Rigidbody>> _shardsRigidbodies;
    std::vector<engine::Ref<BreakableModel>> _breakableModels;
    std::vector<engine::Ref<DeadlyObstacle>> _obstacles;
    bool _moveToPlayer = true;
    float _moveAcceleration = 35;
    float _moveDelay = 1.1f;
    float _moveDuration = 5;
    engine::Ref<foundation::AudioEvent> _breakSound;
    engine::Ref<foundation::AudioEvent> _impactSound;
    float _impactSoundDelay = 0.1f;

    engine::Ref<IPlayerPosition> _playerController;
    std::vector<ObstaclePlace> _obstaclePlaces;
    bool _created = false;
};

}  // namespace world
