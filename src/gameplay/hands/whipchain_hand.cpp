/*
 * Runs a chain hand from aim to aim: each TakeAim first looks after a robot that is already held,
 * then casts the visible chain and deals with what it hits. A grab starts inside OnHitCollider,
 * and from then on _isEnemyGrabbed switches the following frames to holding: the chain length is
 * worked out, the joint is moved to that point and the robot is damaged there. Release undoes the
 * hold and is called both by EndAiming and by Hold. Grab and Release have to stay in balance,
 * because the enemy counts its grabs and the joint stays attached in between.
 */
#include "gameplay/hands/whipchain_hand.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/referencing_utility.h"
#include "world/effects/beam_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

namespace {

constexpr float kMinDirectionLength = 1e-5f;

// Gives a unit vector, or zero when the points nearly coincide, because dividing by a zero length
// would give NaN. Callers test for the zero with dot(along, along) > 0 before they cast or turn
// anything.
engine::Vec3 DirectionOrZero(const engine::Vec3& from, const engine::Vec3& to) {
    const engine::Vec3 along = to - from;
    const float length = glm::length(along);
    return length > kMinDirectionLength ? along / length : engine::Vec3(0);
}

}  // namespace

void WhipchainHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("rayOrigin", _rayOrigin);
    fields.Optional("maxDistance", _maxDistance);
    _layers.Describe(fields, "layers", true);
    fields.Optional("animator", _animator);
    fields.Required("joint", _joint);
    fields.Optional("targetChain", _targetChain);
    _groundLayers.Describe(fields, "groundLayers", true);
    fields.Optional("spawnHazards", _spawnHazards);
    fields.Optional("hazardSpawnModule", _hazardSpawnModule);
    fields.Optional("beamFX", _beamFX);
    fields.Optional("soundPlayer", _soundPlayer);
    fields.Check(_maxDistance > 0, "maxDistance must be positive");
    // A module without the flag is accepted and simply not used.
    fields.Check(!_spawnHazards || static_cast<bool>(_hazardSpawnModule), "spawnHazards needs a hazardSpawnModule");
}

void WhipchainHand::OnCreate() {
    // The joint holds nothing until a robot is grabbed.
    _joint->SetConnectedBody(nullptr);
    _joint->SetEnabled(false);
}

engine::Vec3 WhipchainHand::Origin() const {
    return _rayOrigin->Position();
}

void WhipchainHand::ToggleFX(bool state) {
    if (world::BeamFX* fx = _beamFX.TryGet())
        fx->Owner().SetActive(state);
    // Only hiding is done here. Grab shows the end, since at the start of an aim there is no held
    // robot for it to sit on.
    if (!state && _targetChain)
        _targetChain->SetActive(false);
}

void WhipchainHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    ToggleFX(false);
}

void WhipchainHand::StartAiming(Aim&) {
    ToggleFX(true);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, true);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->Play(1);
}

void WhipchainHand::EndAiming(Aim&) {
    ToggleFX(false);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAttackingParameter, false);
    if (foundation::LoopSoundPlayer* sound = _soundPlayer.TryGet())
        sound->SmoothPause();
    // Hold lets go only of a robot that is gone or inactive, so a live one has to be let go here.
    if (_isEnemyGrabbed)
        Release();
}

void WhipchainHand::SimulateBeam(Aim&, engine::Vec3&, engine::Vec3&) {
    throw std::logic_error("WhipchainHand:: casts a chain that never merges: it cannot simulate a beam");
}

void WhipchainHand::TakeAim(Aim& aim, float deltaTime) {
    const engine::Vec3 aimPoint = aim.TargetPosition();
    if (_isEnemyGrabbed) {
        // The length comes first: both Hold and MakeBeam read _currentDistanceToTarget in this
        // same frame.
        UpdateChainLength(aimPoint);
        Hold(aimPoint, deltaTime);
    }
    MakeBeam(aimPoint, deltaTime);
}

void WhipchainHand::UpdateChainLength(const engine::Vec3& aimPoint) {
    // Ground between the palm and the held robot shortens the chain, so that the robot is not dragged through it;
    // the chain never grows past its length at the grab.
    const engine::Vec3 origin = Origin();
    engine::RaycastHit hit;
    // Starting again from the grab length each frame lets the chain lengthen once the ground is
    // out of the way. With a grab at 10 and ground touched at 6 the length is 6; with no ground
    // next frame it is 10 again. A sphere can touch a point slightly beyond its travel, say at
    // 10.3, and the min keeps that at 10.
    _currentDistanceToTarget = _startDistanceToTarget;
    const engine::Vec3 along = DirectionOrZero(origin, aimPoint);
    if (glm::dot(along, along) > 0 && engine::Physics::SphereCast(origin, kGroundProbeRadius, along, hit,
                                                                  _startDistanceToTarget, _groundLayers.Mask(*this)))
        _currentDistanceToTarget = std::max(std::min(_startDistanceToTarget, glm::distance(origin, hit.point)), 0.0f);
}

void WhipchainHand::Hold(const engine::Vec3& aimPoint, float deltaTime) {
    world::Enemy* enemy = _targetEnemy.TryGet();
    world::EnemyBone* bone = _targetEnemyBone.TryGet();
    // A robot that vanished or was switched off is dropped. MakeBeam still runs afterwards in the
    // same TakeAim, now at full reach, so another robot can be grabbed at once.
    if (!enemy || !bone || !enemy->Owner().IsActiveInHierarchy()) {
        Release();
        return;
    }
    const engine::Vec3 origin = Origin();
    const engine::Vec3 along = DirectionOrZero(origin, aimPoint);
    // For a palm at (0, 1, 0), a direction of (0, 0, 1) and a length of 6 the joint goes to (0, 1,
    // 6). When the aim lies on the palm the direction is zero and the joint goes to the palm
    // itself.
    _targetPos = origin + along * _currentDistanceToTarget;
    _joint->Owner().SetPosition(_targetPos);
    GiveDamage(*enemy, deltaTime);
    // The damage may have ended the robot and its bones with it.
    bone = _targetEnemyBone.TryGet();
    // The grab flag stays set for now; the next Hold finds the empty reference and releases.
    if (!bone)
        return;
    const engine::Vec3 held = bone->Position();
    DrawChain(origin, held);
    if (engine::SceneObject* end = _targetChain.TryGet()) {
        end->SetPosition(held);
        if (glm::dot(along, along) > 0)
            end->SetForward(along);
    }
}

void WhipchainHand::MakeBeam(const engine::Vec3& aimPoint, float deltaTime) {
    const engine::Vec3 origin = Origin();
    const engine::Vec3 along = DirectionOrZero(origin, aimPoint);
    // While a robot is held the ray ends at the chain's current length, so things farther away
    // than that are not touched.
    const float length = _isEnemyGrabbed ? _currentDistanceToTarget : _maxDistance;
    engine::RaycastHit hit;
    const bool hitSomething = glm::dot(along, along) > 0 && length > 0 &&
                              engine::Physics::Raycast(origin, along, hit, length, _layers.Mask(*this));
    if (!hitSomething) {
        DrawChain(origin, origin + along * length);
        return;
    }
    if (_isEnemyGrabbed) {
        engine::Collider* collider = hit.collider.TryGet();
        // The cast to IHealth makes both sides pointers to the same base, so the comparison is by
        // identity. Another robot crossing the chain does not match and goes on to OnHitCollider.
        auto* onCollider = collider ? collider->Owner().GetComponent<foundation::IDamagable>() : nullptr;
        // The held robot takes its damage through the hold, not a second time through the chain.
        if (onCollider && onCollider->HealthTarget().TryGet() == static_cast<foundation::IHealth*>(TargetEnemy())) {
            DrawChain(origin, hit.point);
            return;
        }
    }
    // The push follows the ray origin's forward, which may differ from the direction of the ray.
    OnHitCollider(hit, _rayOrigin->Forward(), deltaTime);
    DrawChain(origin, hit.point);
}

// Works in a fixed order: heal or damage, then a possible grab, then push and hazard. A grab
// returns early, so the robot is neither pushed nor given a hazard in the frame it is caught. A
// boss, or a second robot while one is held, is damaged and goes on to the push.
void WhipchainHand::OnHitCollider(const engine::RaycastHit& hit, const engine::Vec3& direction, float deltaTime) {
    engine::Collider* collider = hit.collider.TryGet();
    if (!collider)
        return;
    auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(*collider);
    if (target) {
        if (target->Type() == foundation::TargetType::Pet)
            target->Heal(_config->PetHealPower() * deltaTime);
        else
            GiveDamage(*target, deltaTime);
        if (!_isEnemyGrabbed) {
            auto* enemy = dynamic_cast<world::Enemy*>(target->HealthTarget().TryGet());
            if (enemy && !enemy->IsBoss()) {
                Grab(*enemy);
                return;
            }
        }
    }
    // The damage may have broken the hit thing apart: push what is left of it.
    collider = hit.collider.TryGet();
    if (!collider)
        return;
    // A bone with a zero puppet force gets no push at all: the rigidbody branch belongs to
    // colliders without a bone.
    if (auto* bone = collider->Owner().GetComponent<world::EnemyBone>()) {
        if (_config->PuppetPushForce() != 0)
            bone->HitMuscle(direction * _config->PuppetPushForce(), hit.point, _config->Element());
    } else if (engine::Rigidbody* body = hit.rigidbody.TryGet()) {
        body->AddForceAtPosition(direction * _config->PushForce(), hit.point);
    }
    if (_spawnHazards)
        if (HazardSpawnModule* spawner = _hazardSpawnModule.TryGet())
            spawner->TrySpawnHazard(hit);
}

// Damage is a rate, scaled by the frame: 30 per second over 0.02 seconds takes 0.6. The condition
// is not scaled and is applied again on each call.
void WhipchainHand::GiveDamage(foundation::IDamagable& target, float deltaTime) {
    target.TakeDamage(_config->DamageFor(target.Type()) * deltaTime, _config->Element());
    // A configuration without a condition leaves it empty: an elementless condition is no condition at all.
    if (_config->Condition().Element)
        target.ApplyCondition(_config->Condition());
}

void WhipchainHand::Grab(world::Enemy& enemy) {
    _isEnemyGrabbed = true;
    _targetEnemy = engine::Ref<world::Enemy>(&enemy);
    // Counted up here and down in Release, so each grab needs exactly one release.
    enemy.SetGrabCount(enemy.GrabCount() + 1);
    enemy.Stun();
    world::EnemyBone& bone = enemy.Body().MiddleSpine();
    _targetEnemyBone = engine::Ref<world::EnemyBone>(&bone);
    _targetPos = bone.Position();
    // This length is the upper limit for the whole hold; UpdateChainLength only ever shortens it.
    _startDistanceToTarget = glm::distance(Origin(), _targetPos);
    _currentDistanceToTarget = _startDistanceToTarget;
    // The joint is moved to the spine before the body is attached, so that the hold begins without
    // a gap between the two.
    _joint->Owner().SetPosition(_targetPos);
    _joint->SetConnectedBody(bone.Body());
    _joint->SetEnabled(true);
    if (engine::SceneObject* end = _targetChain.TryGet()) {
        end->SetPosition(_targetPos);
        end->SetActive(true);
    }
}

// Also works when the robot no longer exists: the joint is freed and the references cleared, and
// only the grab count and the stun are skipped. The enemy reference must be cleared after that
// step, which still needs it.
void WhipchainHand::Release() {
    _isEnemyGrabbed = false;
    _joint->SetEnabled(false);
    _joint->SetConnectedBody(nullptr);
    if (world::Enemy* enemy = _targetEnemy.TryGet()) {
        enemy->SetGrabCount(enemy->GrabCount() - 1);
        enemy->BreakStun();
    }
    _targetEnemy.Reset();
    _targetEnemyBone.Reset();
    if (engine::SceneObject* end = _targetChain.TryGet())
        end->SetActive(false);
}

// Hold and MakeBeam both call this in a frame with a held robot; MakeBeam runs later, so its end
// point is the one that stays.
void WhipchainHand::DrawChain(const engine::Vec3& from, const engine::Vec3& to) {
    if (world::BeamFX* fx = _beamFX.TryGet()) {
        fx->SetStart(from);
        fx->SetEnd(to);
    }
}

}  // namespace gameplay
