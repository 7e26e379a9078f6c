// What a beam or area hand does to the world each frame of aiming: damage per second by kind of target, healing of
// pets, elemental conditions, pushes and crumbling, and the announcement of every hit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "foundation/data/condition_fields.h"
#include "foundation/data/damage.h"
#include "foundation/data/hand_config.h"
#include "foundation/util/detectors.h"

namespace world {
class BeamFX;
class Enemy;
}  // namespace world

namespace gameplay {

/// The numbers a hand gives its beam modules from its configuration; both kinds of module share them.
class BeamModule : public engine::Component {
public:
    engine::Ref<foundation::Symbol> Element;
    float PetHealPower = 0;
    foundation::Condition Condition;
    bool ApplySecondCondition = false;
    foundation::Condition SecondCondition;
    float CreatureDamage = 0;
    float BossDamage = 0;
    float ObstacleDamage = 0;
    float ProtectionDamage = 0;
    float PuppetPushForce = 0;
    float PushForce = 0;
    bool Crumble = false;
    float HealthToCrumble = 0;
    foundation::Condition SyncCondition;
    bool IsSynchronizationBeam = false;

    /// Every hit, in hit order.
    engine::Subject<engine::RaycastHit> Hit;
    /// The enemy behind every damaged target.
    engine::Subject<engine::Ref<world::Enemy>> HitEnemy;

    /// Copies the like-named values of a continuous hand's configuration.
    void Configure(const foundation::ContinuousHandConfig& config, bool isSynchronizationBeam);
    /// The damage per second for a kind of target.
    float DamageFor(foundation::TargetType type) const;
    /// Shows or hides the beam's effect.
    void ToggleFX(bool state);
    world::BeamFX* FX() const { return _beamFX.TryGet(); }

protected:
    void DescribeEffect(engine::Fields& fields);
    /// Damages, heals or conditions the target behind a collider. `once` remembers the targets of this frame and
    /// skips one met again; pets are healed on every collider.
    void GiveDamage(engine::Collider& collider, float deltaTime, std::vector<engine::ObjectHandle>* once);

    engine::Ref<world::BeamFX> _beamFX;
};

/// Casts one ray a frame from the hand towards the aim and acts on the first thing it meets.
class RayBeamModule final : public BeamModule {
public:
    static constexpr float kMinDirectionLength = 1e-5f;

    void Describe(engine::Fields& fields) override;

    /// One frame of the beam from `start` towards `end`, at most `distance` long.
    void Process(const engine::Vec3& start, const engine::Vec3& end, float distance, float deltaTime);
    /// The segment the beam would cover from `start` along the latest frame's direction, without effects.
    void Simulate(const engine::Vec3& start, const engine::Vec3& end, float distance, engine::Vec3& resultStart,
                  engine::Vec3& resultEnd);
    /// Shows or hides the glow where the beam ends.
    void ToggleFXEnd(bool state);

    const engine::Vec3& StartPosition() const { return _startPosition; }
    const engine::Vec3& EndPosition() const { return _endPosition; }
    const engine::Vec3& Direction() const { return _direction; }
    bool HasHit() const { return _hasHit; }
    void SetLayers(uint32_t mask) { _layers.SetMask(mask); }

    virtual void HitCollider(const engine::RaycastHit& hit, const engine::Vec3& direction, float deltaTime);

private:
    foundation::DetectorLayers _layers;
    engine::Vec3 _startPosition{0};
    engine::Vec3 _endPosition{0};
    engine::Vec3 _direction{0};
    bool _hasHit = false;
};

/// Sweeps a sphere along its own forward direction and acts on everything it touches, each target once a frame.
class AreaBeamModule final : public BeamModule {
public:
    static constexpr int kBufferSize = 16;

    float PuppetFlyForce = 0;
    float CrackImpulse = 0;
    float FlyForce = 0;
    float Torque = 0;

    void Describe(engine::Fields& fields) override;

    /// Also copies the area configuration's lifting and turning forces.
    void Configure(const foundation::AreaHandConfig& config, bool isSynchronizationBeam);
    /// One frame of the area beam.
    void Process(float deltaTime);
    void SetMaxDistance(float distance);
    /// Moves the sweep to `start` facing `direction`, and draws the effect over its full reach.
    void Direct(const engine::Vec3& start, const engine::Vec3& direction);

    engine::Vec3 StartPosition() const;
    engine::Vec3 Direction() const;
    float MaxDistance() const;
    int32_t HitCount() const { return _bufferAmount; }

    virtual void HitCollider(const engine::RaycastHit& hit, float deltaTime);

private:
    void Push(const engine::RaycastHit& hit);

    engine::Ref<foundation::CastDetector> _detector;
    std::array<engine::RaycastHit, kBufferSize> _buffer;
    int32_t _bufferAmount = 0;
    engine::Vec3 _direction{0};
    std::vector<engine::ObjectHandle> _damagedTargets;
};

}  // namespace gameplay
