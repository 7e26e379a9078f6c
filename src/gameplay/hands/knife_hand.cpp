/*
 * Throws pooled knives on taps and flies them until they stick in something or go too far. A tap
 * fixes the direction and starts the attack animation, whose shot event then takes a knife from
 * the pool, fills it in and launches it; a timed routine makes the hand ready again. A ready flag
 * and a pending flag carry the throw through these steps, so one tap gives at most one knife. In
 * flight the knife sweeps along its blade each fixed update, and a hit ends the flight and deals
 * the damage.
 */
#include "gameplay/hands/knife_hand.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/update/update_system_ext.h"
#include "foundation/util/referencing_utility.h"
#include "world/effects/particle_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_bone.h"

namespace gameplay {

// Knife --------------------------------------------------------------------------------------------------------

void Knife::Describe(engine::Fields& fields) {
    fields.Optional("creatureHitFX", _creatureHitFX);
    fields.Required("rigidbody", _rigidbody);
    fields.Required("model", _model);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Required("checkStart", _checkStart);
    fields.Required("checkEnd", _checkEnd);
}

void Knife::SetDirection(const engine::Vec3& direction) {
    _direction = engine::math::Normalized(direction);
    // A zero direction leaves the knife facing as it did.
    if (_direction != engine::Vec3(0))
        Owner().SetForward(_direction);
}

void Knife::Launch() {
    _launchPos = Owner().Position();
    // Worked out once, so Speed and the direction must be set before the launch; later changes to
    // them do not alter the flight.
    _velocity = _direction * Speed;
    _isFlying = true;
    foundation::UpdateSystemExt::StartFixedUpdate(this);
}

void Knife::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
    // A reused knife may have been the child of something it hit, so its scale is put back, and
    // the next line undoes the kinematic state that Stick left.
    Owner().SetLocalScale(engine::Vec3(1));
    _rigidbody->SetKinematic(false);
    _isStuck = false;
}

void Knife::Decommission() {
    if (!BeginDecommission())
        return;
    StopFlying();
    _isStuck = false;
    Owner().SetActive(false);
    FinishDecommission();
}

void Knife::OnDisable() {
    // Covers a knife that is switched off in flight by something other than Decommission.
    StopFlying();
}

void Knife::StopFlying() {
    _isFlying = false;
    foundation::UpdateSystemExt::StopFixedUpdate(this);
}

void Knife::OnSystemFixedUpdate(float deltaTime) {
    if (!IsCommissioned() || !_isFlying)
        return;
    // The straight distance from the launch point counts, and a knife beyond it goes back to the
    // pool without having hit anything.
    if (glm::distance(_launchPos, Owner().Position()) > MaxDistance) {
        StopFlying();
        Decommission();
        return;
    }
    // Set anew each step, so the knife holds its straight course whatever changed its velocity in
    // between.
    _rigidbody->SetVelocity(_velocity);
    // The speed is per second: a component of 720 with a step of 0.02 turns the model by 14.4.
    _model->Rotate(_rotationSpeed * deltaTime);
    const engine::Vec3 start = _checkStart->Position();
    const engine::Vec3 blade = _checkEnd->Position() - start;
    const float length = glm::length(blade);
    // Two check points in the same place give no direction, and the division below would be by
    // zero.
    if (length <= kMinDirectionLength)
        return;
    engine::RaycastHit hit;
    // The sweep runs the length of the blade, from checkStart to checkEnd, at the place where the
    // knife is now.
    if (!engine::Physics::SphereCast(start, kSweepRadius, blade / length, hit, length, Layers))
        return;
    if (engine::Collider* collider = hit.collider.TryGet())
        Stick(*collider, hit.point);
    // Ends the flight also when the collider that was hit no longer resolves and Stick was not
    // called.
    StopFlying();
}

void Knife::Stick(engine::Collider& collider, const engine::Vec3& point) {
    StopFlying();
    _isStuck = true;
    _rigidbody->SetVelocity(engine::Vec3(0));
    _rigidbody->SetKinematic(true);
    Owner().SetPosition(point);
    if (_direction != engine::Vec3(0))
        Owner().SetForward(_direction);
    Owner().SetParent(&collider.Owner(), true);
    // The identity rotation takes away the spin gathered in flight, so each knife sits in its
    // target at the same angle to its throw.
    _model->SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // Taken before the damage, which may destroy the collider; after DamageAttempt only this
    // reference may be used, not the parameter.
    const engine::Ref<engine::Collider> hitCollider(&collider);
    DamageAttempt(collider, point);
    // The hit may have broken the thing apart: push what is left of it.
    engine::Collider* left = hitCollider.TryGet();
    if (!left)
        return;
    if (auto* bone = left->Owner().GetComponent<world::EnemyBone>())
        bone->HitMuscle(_direction * PuppetPushForce, point, Element);
}

void Knife::DamageAttempt(engine::Collider& collider, const engine::Vec3& point) {
    auto* target = foundation::ReferencingUtility::GetPhysRef<foundation::IDamagable>(collider);
    if (!target)
        return;
    // A pet is healed instead: it takes no damage, no condition and no hit effect.
    if (target->Type() == foundation::TargetType::Pet) {
        target->Heal(PetHealPower);
        return;
    }
    // Read ahead of the damage, so the choice of effect below does not have to ask the target
    // again.
    const bool creature = target->Type() == foundation::TargetType::Creature;
    target->TakeDamage(Damage, Element);
    target->ApplyCondition(Condition);
    if (!creature)
        return;
    if (const engine::Template* effect = _creatureHitFX.TryGet()) {
        auto& fx = foundation::PoolingExt::Pool<world::ParticleFX>(*effect, point);
        // Turned back against the flight, towards where the knife came from.
        fx.SetForward(-_direction);
        fx.Play();
    }
}

// KnifeHand ----------------------------------------------------------------------------------------------------

void KnifeHand::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Required("knifeOrigin", _knifeOrigin);
    fields.Required("knifePrefab", _knifePrefab);
    fields.Optional("fakeKnife", _fakeKnife);
    fields.Optional("animator", _animator);
    fields.Required("shootEvents", _shootEvents);
    _layers.Describe(fields, "layers", true);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("knifeThrowSound", _knifeThrowSound);
    fields.Method("Throw", this, &KnifeHand::Throw);
    fields.Check(_maxDistance > 0, "maxDistance must be positive");
    const foundation::ShootHandConfig* config = _config.TryGet();
    // A missing config passes this check, since the Required above already covers it. The rate is
    // a divisor in Throw.
    fields.Check(!config || config->FireRate() > 0, "the config's fireRate must be positive: it sets the reload");
}

void KnifeHand::OnCreate() {
    _shootEvents->ShootEvent.Subscribe(this, [this] { Throw(); });
}

void KnifeHand::ResetToInitialState() {
    TapHand::ResetToInitialState();
    // A reload cut short by switching the hand off never finishes its routine; the reset stands in for it. One still
    // running (the hand stayed on) is stopped, or it would make the next knife ready before its own reload ends.
    StopRoutine(_reload);
    _reload = {};
    // Drops a tap whose shot moment has not come yet, so the event of the old attack finds nothing
    // to throw.
    _throwPending = false;
    _knifeReady = true;
    ShowFakeKnife(true);
}

void KnifeHand::Tap(const engine::Ray& ray) {
    if (!_knifeReady)
        return;
    engine::RaycastHit hit;
    // The aim when the ray hits nothing: the far end of the tap's reach.
    engine::Vec3 target = ray.origin + ray.direction * _maxDistance;
    if (engine::Physics::Raycast(ray.origin, ray.direction, hit, _maxDistance, _layers.Mask(*this)))
        target = hit.point;
    // The knife does not start where the ray does, so the direction is taken from its own origin.
    // For a ray from (0, 0, 0) that hits (0, 0, 10) and a knife at (1, 0, 0), it is (-1, 0, 10),
    // normalized.
    _throwDirection = engine::math::Normalized(target - _knifeOrigin->Position());
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetTrigger(kAttackTrigger);
    // Cleared at the tap, not at the throw, so more taps during the attack animation are ignored.
    // Only the end of a reload or a reset sets it again.
    _knifeReady = false;
    _throwPending = true;
}

void KnifeHand::Throw() {
    // A shot moment with no tap waiting throws nothing: the rest of an attack whose hand was reset meanwhile.
    if (!_throwPending)
        return;
    // Cleared first, so a second shot event in the same attack throws no second knife.
    _throwPending = false;
    ShowFakeKnife(false);
    const engine::Vec3 origin = _knifeOrigin->Position();
    auto& knife = foundation::PoolingExt::Pool<Knife>(*_knifePrefab, origin);
    const foundation::ShootHandConfig& config = *_config;
    knife.Owner().SetPosition(origin);
    // A pooled knife still carries the values of its last throw, so each is written again, and all
    // of them before Launch, which reads the position, speed and direction.
    knife.Element = config.Element();
    knife.SetDirection(_throwDirection);
    knife.Damage = config.ProjectileDamage();
    knife.Speed = config.ProjectileSpeed();
    knife.PuppetPushForce = config.PuppetPushForce();
    // The lifetime is turned into a distance: 3 seconds at a speed of 15 give 45.
    knife.MaxDistance = config.ProjectileLifetime() * config.ProjectileSpeed();
    knife.Layers = _layers.Mask(*this);
    knife.PetHealPower = config.PetHealPower();
    knife.Condition = config.Condition();
    knife.Launch();
    if (foundation::AudioEvent* sound = _knifeThrowSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound, origin);
    // The rate is in throws per second, so 2 gives a reload of 0.5 seconds. It counts from the
    // throw, so the time between tap and throw comes on top.
    _reload = StartRoutine(Reload(1 / config.FireRate()));
}

engine::Routine KnifeHand::Reload(float seconds) {
    co_await engine::Seconds(seconds);
    ShowFakeKnife(true);
    _knifeReady = true;
}

void KnifeHand::ShowFakeKnife(bool state) {
    if (engine::SceneObject* fake = _fakeKnife.TryGet())
        fake->SetActive(state);
}

}  // namespace gameplay
