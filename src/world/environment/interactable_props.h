// The props that hit what is around them once set off: the explosive barrel, the fan, the flamethrower and the
// hydrant with its breaking jets.
#pragma once

#include <array>
#include <unordered_set>
#include <vector>

#include "engine/physics/physics.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/presentation/loop_sound.h"
#include "foundation/presentation/tween_helpers.h"
#include "foundation/util/detectors.h"
#include "world/environment/interactable_object.h"

namespace world {

/// The health pools a pulse has already hit, so that a target with several colliders counts once.
using HitPools = std::unordered_set<engine::ObjectHandle>;

/// One blast on the stop's targets: damage, a condition and a push that grows with the distance.
class ExplosiveBarrel final : public InteractableObject {
public:
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState() override;

    /// The starts of the ground rays about the cast point, for `count` rays on a circle of `radius`.
    static std::vector<engine::Vec3> GroundRayOffsets(int count, float radius);

protected:
    void Activate() override;

private:
    void SpawnGroundFX();
    void ThrowPieces(BreakableModel& model) const;
    bool IsTooFar(const foundation::IDamagable& target) const;

    engine::Ref<foundation::Symbol> _element;
    float _damage = 100;
    foundation::Condition _condition;
    float _puppetPushForce = 2000;
    float _maxDistance = 20;
    engine::Ref<engine::Template> _explosionFX;
    engine::Ref<engine::Template> _groundFX;
    foundation::DetectorLayers _groundLayers;
    float _maxFXDisatnce = 0.5f;
    float _groundFXRadius = 0.5f;
    int32_t _raysCount = 4;
    engine::Ref<engine::SceneObject> _raycastPoint;
    engine::Ref<BreakableModel> _model;
    engine::Ref<foundation::AudioEvent> _explosionSound;
    /// The impulse that throws each broken piece out of the blast and up.
    float _piecesBlastImpulse = 0;

    std::vector<engine::Ref<foundation::IDamagable>> _targets;
    HitPools _damagedTargets;
    engine::Vec3 _selfPos{0};
};

/// A timed wind over the stop's targets: damage per second, robots blown off their feet, loose bodies pushed.
class Fan final : public InteractableObject, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState() override;
    void OnSystemFixedUpdate(float deltaTime) override;
    void ToggleFanRotation(bool state);

    /// Which way a target at horizontal direction `toTarget` from the fan is blown.
    engine::Vec3 PushDirection(const engine::Vec3& toTarget) const;
    bool IsBlowing() const { return _timer > 0; }

protected:
    void Activate() override;
    void OnDisable() override;

private:
    void PushEnemy(Enemy& enemy);
    engine::Routine PlaySounds();

    float _duration = 10;
    engine::Ref<foundation::Symbol> _element;
    float _damage = 0;
    float _pushForce = 25;
    float _torque = 25;
    float _puppetPushForce = 100;
    float _puppetFlyForce = 100;
    float _angleForSidePush = 90;
    float _angleForForwardPush = 45;
    engine::Ref<foundation::Rotator> _rotator;
    engine::Ref<engine::SceneObject> _gust;
    engine::Ref<foundation::AudioEvent> _startSound;
    engine::Ref<foundation::AudioEvent> _idleSound;
    float _idleSoundDelay = 0.3f;

    float _timer = 0;
    std::vector<engine::Ref<foundation::IDamagable>> _targets;
    HitPools _damagedTargets;
    engine::Vec3 _mainDirection{0, 0, 1};
    engine::Vec3 _puppetFlyVector{0};
    engine::Vec3 _forceVector{0};
    engine::Vec3 _torqueVector{0};
    engine::Ref<foundation::AudioObject> _idleSoundObject;
    engine::RoutineId _soundRoutine{};
};

/// Fire through its detectors, on and off for ever once set off.
class Flamethrower final : public InteractableObject, public foundation::IUpdatable {
public:
    static constexpr size_t kHitBufferSize = 16;

    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;
    bool IsThrowingFire() const { return _throwFire; }

protected:
    void OnCreate() override;
    void OnDisable() override;
    void Activate() override;
    virtual void OnHit(const engine::RaycastHit& hit, float deltaTime);

private:
    void ToggleFX(bool state);
    void CheckSound();

    float _damage = 30;
    foundation::Condition _condition;
    float _duration = 2;
    float _interval = 2;
    engine::Ref<foundation::LoopSoundPlayer> _sound;
    std::vector<engine::Ref<foundation::CastDetector>> _detectors;
    std::vector<engine::Ref<engine::SceneObject>> _fxObjects;

    float _timer = 0;
    bool _throwFire = false;
    std::array<engine::RaycastHit, kHitBufferSize> _buffer{};
    HitPools _damagedTargets;
};

/// The hydrant's break: pieces thrown off, a geyser, two spinning jets that thin out at the end.
class GidrantBreakAnimation final : public engine::Component,
                                    public foundation::IUpdatable,
                                    public foundation::ISecondUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState();
    void Play(float duration);
    void SetTimer(float seconds) { _timer = seconds; }
    /// The geyser, the jets, the sound and a squash of the body.
    void StartAnimation();
    /// Every piece loose and pushed away from the hydrant.
    void PushShards();
    void OnSystemUpdate(float deltaTime) override;
    void OnSystemSecondUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void SetLinesWidth(float width);
    void TakeStartPlaces();

    std::vector<ShardData> _shards;
    bool _startPlacesTaken = false;
    engine::Ref<engine::SceneObject> _gayserVFX;
    engine::Ref<engine::LineRenderer> _leftRay;
    engine::Ref<engine::LineRenderer> _rightRay;
    float _linesWidth = 0.2f;
    engine::Vec3 _rotationSpeed{0, 180, 0};
    float _breakForce = 5;
    float _scale = 1.5f;
    float _scaleDuration = 0.3f;
    engine::Ref<engine::SceneObject> _scaleTrm;
    engine::Ref<engine::AudioSource> _sound;

    float _timer = 0;
    float _endingStart = 0;
    float _endingDuration = 1;
    engine::Vec3 _currentRotationSpeed{0};
};

/// Two water rays for a while once broken: damage, a condition, and a push on what they strike.
class Gidrant final : public InteractableObject, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void ResetToInitialState() override;
    void OnSystemUpdate(float deltaTime) override;
    /// Both rays for one step.
    void DoLogic(float deltaTime);

protected:
    void OnDisable() override;
    void Activate() override;

private:
    void WaterRay(const engine::SceneObject& origin, float deltaTime);

    foundation::DetectorLayers _layers;
    float _maxDistance = 5;
    engine::Ref<foundation::Symbol> _element;
    float _damagePerSecond = 50;
    foundation::Condition _condition;
    float _pushForce = 25;
    float _puppetPushForce = 1500;
    float _duration = 4;
    engine::Ref<engine::SceneObject> _rayOrigin1;
    engine::Ref<engine::SceneObject> _rayOrigin2;
    engine::Ref<GidrantBreakAnimation> _breakAnimation;

    float _timer = 0;
};

}  // namespace world
