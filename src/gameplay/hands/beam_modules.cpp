/*
 * Turns a held beam into per-frame effects: a ray module acts on the first thing its cast meets,
 * an area module on everything its detector reports. A module is configured first and then
 * processed each frame. Each collider goes through HitCollider, which shares one damage path
 * between both kinds of module and then pushes in its own way. Enemy hits are announced from
 * inside the damage path, so HitEnemy fires before Hit for the same collider.
 */
#include "gameplay/hands/beam_modules.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/referencing_utility.h"
#include "world/effects/beam_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

namespace {

void ApplyIfAny(foundation::IDamagable& target, const foundation::Condition& condition) {
    // A configuration without a condition leaves it empty: an elementless condition is no condition at all.
    if (condition.Element)
        target.ApplyCondition(condition);
}

bool Remembered(const std::vector<engine::ObjectHandle>& list, engine::ObjectHandle handle) {
    return std::find(list.begin(), list.end(), handle) != list.end();
}

}  // namespace

// BeamModule ---------------------------------------------------------------------------------------------------

void BeamModule::DescribeEffect(engine::Fields& fields) {
    fields.Optional("beamFX", _beamFX);
}

// The values are copied, so a module keeps its old numbers until it is configured again. The
// synchronization flag comes from the caller, and without it the copied SyncCondition is never
// applied.
void BeamModule::Configure(const foundation::ContinuousHandConfig& config, bool isSynchronizationBeam) {
    Element = config.Element();
    Condition = config.Condition();
    ApplySecondCondition = config.ApplySecondCondition();
    SecondCondition = config.SecondCondition();
    CreatureDamage = config.CreatureDamage();
    BossDamage = config.BossDamage();
    ObstacleDamage = config.ObstacleDamage();
    ProtectionDamage = config.ProtectionDamage();
    PushForce = config.PushForce();
    PuppetPushForce = config.PuppetPushForce();
    Crumble = config.Crumble();
    HealthToCrumble = config.HealthToCrumble();
    SyncCondition = config.SyncCondition();
    PetHealPower = config.PetHealPower();
    IsSynchronizationBeam = isSynchronizationBeam;
}

// The caller multiplies the result by the frame time. Pets and unlisted kinds get 0; pets are
// healed before this is asked.
float BeamModule::DamageFor(foundation::TargetType type) const {
    switch (type) {
        case foundation::TargetType::Creature:
            return CreatureDamage;
        case foundation::TargetType::Boss:
            return BossDamage;
        case foundation::TargetType::Obstacle:
            return ObstacleDamage;
        case foundation::TargetType::Protection:
            return ProtectionDamage;
        default:
            return 0;
    }
}

void BeamModule::ToggleFX(bool state) {
    if (world::BeamFX* fx = _beamFX.TryGet())
        fx->Owner().SetActive(state);
}

void BeamModule::GiveDamage(engine::Collider& collider, float deltaTime, std::vector<engine::ObjectHandle>* once) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(collider);
    if (!target)
        return;
    // The health, not the collider, identifies a target, so colliders that lead to the same health
    // count as one.
    const engine::Ref<foundation::IHealth> health = target->HealthTarget();
    if (once && Remembered(*once, health.Handle()))
        return;
    // Leaves before the target is remembered, and gives no conditions or enemy announcement. With
    // a heal power of 10 and a frame of 0.02 s, a pet touched on two colliders gains 0.2 twice.
    if (target->Type() == foundation::TargetType::Pet) {
        target->Heal(PetHealPower * deltaTime);
        return;
    }
    if (once)
        once->push_back(health.Handle());
    // Damage is scaled by time, so 50 per second over 0.02 s deals 1. The conditions below are
    // applied whole on each call, whatever the frame time.
    target->TakeDamage(DamageFor(target->Type()) * deltaTime, Element);
    ApplyIfAny(*target, Condition);
    if (ApplySecondCondition)
        ApplyIfAny(*target, SecondCondition);
    if (IsSynchronizationBeam)
        ApplyIfAny(*target, SyncCondition);
    // Looked up after the damage; a health that has gone or belongs to no enemy ends here,
    // unannounced.
    auto* enemy = dynamic_cast<world::Enemy*>(health.TryGet());
    if (!enemy)
        return;
    // HealthToCrumble is a fraction of full health, tested after this frame's damage: at 0.25, an
    // enemy with a maximum of 200 crumbles at 50 or less.
    if (Crumble && enemy->CurrentHealth() / enemy->MaxHealth() <= HealthToCrumble)
        enemy->Crumble();
    HitEnemy.Publish(engine::Ref<world::Enemy>(enemy));
}

// RayBeamModule ------------------------------------------------------------------------------------------------

void RayBeamModule::Describe(engine::Fields& fields) {
    _layers.Describe(fields, "layers", true);
    DescribeEffect(fields);
}

void RayBeamModule::Process(const engine::Vec3& start, const engine::Vec3& end, float distance, float deltaTime) {
    const engine::Vec3 toEnd = end - start;
    const float length = glm::length(toEnd);
    // The length test avoids dividing by almost zero when both points coincide; the zero direction
    // also tells Simulate there is nothing to cast.
    _direction = length > kMinDirectionLength ? toEnd / length : engine::Vec3(0);
    engine::RaycastHit hit;
    // A beam with nowhere to point casts nothing and ends where it starts.
    _hasHit = length > kMinDirectionLength && distance > 0 &&
              engine::Physics::Raycast(start, _direction, hit, distance, _layers.Mask(*this));
    // `end` only sets the direction: with `end` 3 metres away and a distance of 25, an
    // unobstructed beam still reaches 25. The clamp keeps a negative distance from drawing it
    // backwards.
    engine::Vec3 reached = start + _direction * std::max(distance, 0.0f);
    if (_hasHit) {
        HitCollider(hit, _direction, deltaTime);
        Hit.Publish(hit);
        reached = hit.point;
    }
    // Stored after the hit is handled, so HitEnemy and Hit subscribers still read the previous
    // frame's start and end, but already the new direction.
    _startPosition = start;
    _endPosition = reached;
    if (world::BeamFX* fx = _beamFX.TryGet()) {
        fx->SetStart(start);
        fx->SetEnd(reached);
    }
}

void RayBeamModule::HitCollider(const engine::RaycastHit& hit, const engine::Vec3& direction, float deltaTime) {
    engine::Collider* collider = hit.collider.TryGet();
    if (!collider)
        return;
    GiveDamage(*collider, deltaTime, nullptr);
    // The damage may have broken the hit thing apart: push what is left of it.
    collider = hit.collider.TryGet();
    if (!collider)
        return;
    // A bone takes the push through its muscle and returns, so its rigidbody is not pushed a
    // second time.
    if (auto* bone = collider->Owner().GetComponent<world::EnemyBone>()) {
        if (PuppetPushForce != 0)
            bone->HitMuscle(direction * PuppetPushForce, hit.point, Element);
        return;
    }
    if (engine::Rigidbody* body = hit.rigidbody.TryGet())
        body->AddForceAtPosition(direction * PushForce, hit.point);
}

// Before the first Process, or when nothing is met, the result is simply the given start and end.
void RayBeamModule::Simulate(const engine::Vec3& start, const engine::Vec3& end, float distance,
                             engine::Vec3& resultStart, engine::Vec3& resultEnd) {
    resultStart = start;
    resultEnd = end;
    engine::RaycastHit hit;
    if (glm::dot(_direction, _direction) > 0 &&
        engine::Physics::Raycast(start, _direction, hit, distance, _layers.Mask(*this)))
        resultEnd = hit.point;
}

void RayBeamModule::ToggleFXEnd(bool state) {
    if (world::BeamFX* fx = _beamFX.TryGet())
        fx->ToggleEnd(state);
}

// AreaBeamModule -----------------------------------------------------------------------------------------------

void AreaBeamModule::Describe(engine::Fields& fields) {
    fields.Required("detector", _detector);
    DescribeEffect(fields);
}

// Hides the base version rather than overriding it: called through a BeamModule reference, the
// four forces below would not be copied.
void AreaBeamModule::Configure(const foundation::AreaHandConfig& config, bool isSynchronizationBeam) {
    BeamModule::Configure(config, isSynchronizationBeam);
    PuppetFlyForce = config.PuppetFlyForce();
    CrackImpulse = config.CrackImpulse();
    FlyForce = config.FlyForce();
    Torque = config.Torque();
}

void AreaBeamModule::Process(float deltaTime) {
    _damagedTargets.clear();
    _bufferAmount = _detector->Detect(_buffer);
    // Set before the loop because Push reads it for every hit.
    _direction = Owner().Forward();
    for (int32_t i = 0; i < _bufferAmount; ++i) {
        // Published by value: a handler may cast again into nothing of ours.
        const engine::RaycastHit hit = _buffer[static_cast<size_t>(i)];
        HitCollider(hit, deltaTime);
        Hit.Publish(hit);
    }
}

void AreaBeamModule::HitCollider(const engine::RaycastHit& hit, float deltaTime) {
    if (engine::Collider* collider = hit.collider.TryGet())
        GiveDamage(*collider, deltaTime, &_damagedTargets);
    // Runs even when the damage was skipped for a remembered target: an enemy touched on three
    // bones is damaged once but pushed on each.
    Push(hit);
}

void AreaBeamModule::Push(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.TryGet();
    if (!collider)
        return;
    if (auto* bone = collider->Owner().GetComponent<world::EnemyBone>()) {
        // With both forces zero the bone is not cracked either, whatever CrackImpulse holds.
        if (PuppetPushForce == 0 && PuppetFlyForce == 0)
            return;
        bone->HitMuscle(_direction * PuppetPushForce + engine::math::kUp * PuppetFlyForce, bone->Position(), Element);
        bone->Crack(CrackImpulse, Element);
        return;
    }
    engine::Rigidbody* body = hit.rigidbody.TryGet();
    if (!body)
        return;
    // Applied without a contact point, unlike the ray's push; turning comes from the torque below.
    body->AddForce(_direction * PushForce + engine::math::kUp * FlyForce);
    // Swapping x and z turns a sweep along z into a spin about x: direction (0, 0, 1) with Torque
    // 5 gives (5, 0, 0).
    if (Torque > 0)
        body->AddTorque(engine::Vec3(_direction.z, _direction.y, _direction.x) * Torque);
}

void AreaBeamModule::SetMaxDistance(float distance) {
    _detector->SetCurrentMaxDistance(distance);
    if (world::BeamFX* fx = _beamFX.TryGet())
        fx->SetMaxDistance(distance);
}

void AreaBeamModule::Direct(const engine::Vec3& start, const engine::Vec3& direction) {
    _detector->Direct(start, direction);
    if (world::BeamFX* fx = _beamFX.TryGet()) {
        fx->SetStart(start);
        // The direction must have unit length, or the drawn end would miss the detector's reach.
        fx->SetEnd(start + direction * _detector->MaxDistance());
    }
}

engine::Vec3 AreaBeamModule::StartPosition() const {
    return _detector->StartPosition();
}

engine::Vec3 AreaBeamModule::Direction() const {
    return _detector->Direction();
}

float AreaBeamModule::MaxDistance() const {
    return _detector->MaxDistance();
}

}  // namespace gameplay
