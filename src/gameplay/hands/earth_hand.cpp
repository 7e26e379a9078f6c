/*
 * Throws boulders for an aiming hand and runs each one from launch to collapse. TakeAim starts the
 * attack animation and grows the held boulder; the animation's ShootEvent runs ThrowBoulder, which
 * takes a Boulder from the pool, fills it from the config and launches it; PrepareBoulder then
 * waits out the reload. The _boulderReady flag links these steps: TakeAim starts nothing while it
 * is false. A launched boulder has its velocity rewritten every physics step until its range, a
 * contact or an invisible wall ends the drive.
 */
#include "gameplay/hands/earth_hand.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/update/update_system_ext.h"
#include "foundation/util/referencing_utility.h"
#include "gameplay/levels/control_point.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

// Boulder ------------------------------------------------------------------------------------------------------

void Boulder::Describe(engine::Fields& fields) {
    fields.Required("rigidbody", _rigidbody);
    fields.Optional("defaultLifetime", _defaultLifetime);
    fields.Optional("collapseDuration", _collapseDuration);
    fields.Check(_collapseDuration >= 0, "collapseDuration cannot be negative");
}

void Boulder::SetupLayer() {
    // Both hands throw at once from palms a hand's breadth apart: their boulders must not knock each other down.
    engine::Physics::Layers::SetCollision(engine::Physics::Layers::kBoulders, engine::Physics::Layers::kBoulders,
                                          false);
}

// Speed, MaxDistance and the direction are read once here, so they must be set before the call. A
// range of 20 at speed 10 gives a drive of 2 seconds.
void Boulder::Launch() {
    _velocity = _direction * Speed;
    // The configuration refuses a speed that is not positive; a boulder made in code without one is not driven.
    _flyTimer = Speed > 0 ? MaxDistance / Speed : 0;
    _isDriven = true;
    foundation::UpdateSystemExt::StartFixedUpdate(this);
}

void Boulder::Commission() {
    if (!BeginCommission())
        return;
    // A pooled body may still carry the motion of its previous throw.
    _rigidbody->SetVelocity(engine::Vec3(0));
    _rigidbody->SetAngularVelocity(engine::Vec3(0));
    // Remembered because the collapse shrinks the object to zero; Decommission puts this scale
    // back before the next use records it again.
    _commissionScale = Owner().LocalScale();
    Lifetime = _defaultLifetime;
    _isAlive = true;
    Owner().SetActive(true);
}

void Boulder::Decommission() {
    if (!BeginDecommission())
        return;
    StopDriving();
    _isAlive = false;
    // The tween goes first, or a collapse still running would overwrite the scale restored below.
    engine::Tweens::Kill(&Owner());
    Owner().SetLocalScale(_commissionScale);
    Owner().SetActive(false);
    FinishDecommission();
}

void Boulder::OnDisable() {
    StopDriving();
}

// May be called repeatedly: contacts, walls, the end of the range, disabling and decommissioning
// all end the drive here.
void Boulder::StopDriving() {
    _isDriven = false;
    foundation::UpdateSystemExt::StopFixedUpdate(this);
}

void Boulder::OnSystemFixedUpdate(float deltaTime) {
    if (!_isDriven)
        return;
    if (_flyTimer <= 0) {
        // A single multiplication, since the drive ends with it: at speed 10 a VelocityReduction
        // of 0.3 leaves 3.
        _rigidbody->SetVelocity(_rigidbody->Velocity() * VelocityReduction);
        StopDriving();
        return;
    }
    _flyTimer -= deltaTime;
    // Rewritten each step, so gravity and drag cannot bend or slow the flight while the drive
    // lasts.
    _rigidbody->SetVelocity(_velocity);
}

void Boulder::OnUpdate() {
    if (!_isAlive || !IsCommissioned())
        return;
    Lifetime -= engine::Time::DeltaTime();
    if (Lifetime > 0)
        return;
    // Cleared before the tween starts, so the collapse begins once and not again on every later
    // frame. With the defaults a boulder is decommissioned about 5.5 seconds after it was
    // commissioned.
    _isAlive = false;
    engine::Tweens::Scale(Owner(), 0.0f, _collapseDuration).OnComplete(this, [this] { Decommission(); });
}

void Boulder::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (!IsCommissioned() || !contact.collider)
        return;
    if (contact.collider->Owner().GetComponent<InvisibleWall>()) {
        // The route's invisible walls stop a boulder dead: it never rolls on into the stops ahead.
        StopDriving();
        _rigidbody->SetVelocity(engine::Vec3(0));
        _rigidbody->SetAngularVelocity(engine::Vec3(0));
        return;
    }
    // A trigger reports no impulse to measure, so the hit counts at full strength, and the boulder
    // flies on.
    DamageAttempt(*contact.collider, 1);
}

void Boulder::OnContactEnter(const engine::Contact& contact) {
    if (!IsCommissioned() || !contact.collider)
        return;
    // Ended first, or the next physics step would replace the rebound with the launch velocity.
    StopDriving();
    // With MaxImpulse 50, an impulse of 20 gives 0.4 and one of 80 is capped at 1. A MaxImpulse of
    // zero would divide by zero, so every contact then counts in full.
    const float strength = MaxImpulse > 0 ? std::clamp(glm::length(contact.impulse) / MaxImpulse, 0.0f, 1.0f) : 1;
    // The damage may destroy what was hit, so the collider is looked up again through this
    // reference before it is pushed.
    const engine::Ref<engine::Collider> other(contact.collider);
    DamageAttempt(*contact.collider, strength);
    if (engine::Collider* left = other.TryGet(); left && contact.pointCount > 0)
        PushAttempt(*left, contact.FirstPoint(), strength);
}

void Boulder::DamageAttempt(engine::Collider& collider, float strength) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(collider);
    if (!target)
        return;
    // Pets are healed in proportion to the impact and take neither damage nor the condition.
    if (target->Type() == foundation::TargetType::Pet) {
        target->Heal(PetHealPower * strength);
        return;
    }
    const float damage = MaxDamage * strength;
    target->TakeDamage(damage, Element);
    // Compares the scaled damage, not MaxDamage: with MaxDamage 30 and a threshold of 10, strength
    // 0.4 deals 12 and applies the condition, while 0.3 deals 9 and does not.
    if (damage >= DamageForCondition)
        target->ApplyCondition(Condition);
}

void Boulder::PushAttempt(engine::Collider& collider, const engine::ContactPoint& contact, float strength) {
    // Only a collider whose own object carries an EnemyBone is pushed; the force runs against the
    // contact normal and fades with the strength.
    if (auto* bone = collider.Owner().GetComponent<world::EnemyBone>())
        bone->HitMuscle(-contact.normal * MaxPuppetPushForce * strength, contact.point, Element);
}

// EarthHand ----------------------------------------------------------------------------------------------------

void EarthHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("boulderOrigin", _boulderOrigin);
    fields.Required("boulderPrefab", _boulderPrefab);
    fields.Required("fakeBoulder", _fakeBoulder);
    fields.Optional("boulderStartScale", _boulderStartScale);
    fields.Optional("boulderEndScale", _boulderEndScale);
    fields.Optional("boulderScaleDuration", _boulderScaleDuration);
    fields.Optional("animator", _animator);
    fields.Required("shootEvents", _shootEvents);
    fields.Optional("boulderThrowSound", _boulderThrowSound);
    fields.Check(_boulderScaleDuration >= 0, "boulderScaleDuration cannot be negative");
}

void EarthHand::OnCreate() {
    // The animation decides the moment of the throw; TakeAim only requests it.
    _shootEvents->ShootEvent.Subscribe(this, [this] { StartRoutine(ThrowBoulder()); });
    _fakeBoulder->SetLocalScale(engine::Vec3(_boulderStartScale));
    _boulderReady = true;
}

void EarthHand::ResetToInitialState() {
    AimHand::ResetToInitialState();
    // A growth tween still running would overwrite the start scale set next.
    engine::Tweens::Kill(_fakeBoulder.TryGet());
    _fakeBoulder->SetLocalScale(engine::Vec3(_boulderStartScale));
    // A preparation cut short by switching the hand off never shows the next boulder; the reset does.
    _fakeBoulder->SetActive(true);
    _boulderReady = true;
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAimingParameter, false);
}

void EarthHand::StartAiming(Aim&) {
    // A new hold does not wait for the timer left by the last one; _boulderReady alone can still
    // delay its first throw.
    _shootTimer = 0;
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAimingParameter, true);
}

void EarthHand::EndAiming(Aim&) {
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kAimingParameter, false);
}

void EarthHand::ResetControl(Aim& aim) {
    // Blocks TakeAim until PrepareBoulder or ResetToInitialState sets the flag again.
    _boulderReady = false;
    EndAiming(aim);
}

void EarthHand::TakeAim(Aim& aim, float deltaTime) {
    // Updated before the early return, so a throw leaves towards the newest aim, not the one held
    // when the animation was triggered.
    _throwDirection = engine::math::Normalized(aim.TargetPosition() - _boulderOrigin->Position());
    _shootTimer -= deltaTime;
    // Both must allow the throw. The timer runs from the trigger but the reload from the throw
    // itself, so with a reload of 1 second and a ShootEvent 0.3 seconds in, the flag comes back
    // last, after about 1.3 seconds.
    if (_shootTimer > 0 || !_boulderReady)
        return;
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetTrigger(kAttackTrigger);
    engine::Tweens::Scale(*_fakeBoulder, _boulderEndScale, _boulderScaleDuration);
    _boulderReady = false;
    _shootTimer = _config->ReloadDuration();
}

engine::Routine EarthHand::ThrowBoulder() {
    const foundation::EarthHandConfig& config = *_config;
    // Everything Launch and the later hits read is copied onto the boulder, so it no longer needs
    // the hand once thrown.
    auto& boulder = foundation::PoolingExt::Pool<Boulder>(*_boulderPrefab);
    engine::Rigidbody& body = boulder.Body();
    body.SetPosition(_boulderOrigin->Position());
    body.SetRotation(_fakeBoulder->Rotation());
    boulder.Element = config.Element();
    boulder.SetDirection(_throwDirection);
    boulder.MaxDamage = config.MaxDamage();
    boulder.MaxPuppetPushForce = config.MaxPuppetPushForce();
    boulder.MaxImpulse = config.MaxImpulse();
    boulder.Speed = config.Speed();
    boulder.MaxDistance = config.MaxDistance();
    boulder.VelocityReduction = config.VelocityReduction();
    // Set before the torque, because the spin an impulse gives depends on the body's mass.
    body.SetMass(config.Mass());
    body.AddTorque(config.Torque(), engine::ForceMode::Impulse);
    boulder.PetHealPower = config.PetHealPower();
    boulder.DamageForCondition = config.DamageForCondition();
    boulder.Condition = config.Condition();
    boulder.Launch();
    // The held boulder stays in view until a physics step has passed with the thrown one already
    // launched.
    co_await engine::PhysicsStep();
    _fakeBoulder->SetActive(false);
    if (foundation::AudioEvent* sound = _boulderThrowSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, _boulderOrigin->Position());
    StartRoutine(PrepareBoulder(config.ReloadDuration()));
}

engine::Routine EarthHand::PrepareBoulder(float seconds) {
    co_await engine::Seconds(seconds);
    // When the growth lasts longer than the reload, its tween is still running here and would undo
    // the start scale.
    engine::Tweens::Kill(_fakeBoulder.TryGet());
    _fakeBoulder->SetLocalScale(engine::Vec3(_boulderStartScale));
    _fakeBoulder->SetActive(true);
    // Raised last, once the held boulder is small and visible again for TakeAim to grow.
    _boulderReady = true;
}

void EarthHand::SimulateBeam(Aim&, engine::Vec3&, engine::Vec3&) {
    throw std::logic_error("EarthHand:: throws boulders, not a beam: it cannot simulate one");
}

}  // namespace gameplay
