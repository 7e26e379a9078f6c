/*
 * Turns whatever strikes one ragdoll bone into damage, pushes, cracks and flying shards. Most hits
 * first ask whether the bone's armour is alive: if so, the armour takes the damage and shields the
 * enemy from conditions and muscle pushes; if not, the hit goes on to the enemy, unless its
 * element is one the enemy ignores. Physics contacts enter through OnContactEnter and become
 * cracks, whose cooldown lives on the shared EnemyBody so that bones do not crack in a burst. The
 * armour is looked up once, at creation, so the armour child must be in place by then.
 */
#include "world/enemies/enemy_bone.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling/pooling_ext.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/protective_element.h"

namespace world {

void EnemyShard::Describe(engine::Fields& fields) {
    fields.Required("rigidbody", _rigidbody);
    fields.Optional("collider", _collider);
}

// The flag means simulated: true makes the body dynamic and the collider solid, false makes the
// body kinematic and switches the collider off, so that an attached shard follows its bone without
// colliding.
void EnemyShard::TogglePhysics(bool state) {
    if (auto* body = _rigidbody.TryGet())
        body->SetKinematic(!state);
    if (auto* collider = _collider.TryGet())
        collider->SetEnabled(state);
}

void EnemyShard::AddForce(const engine::Vec3& force, engine::ForceMode mode) {
    if (auto* body = _rigidbody.TryGet())
        body->AddForce(force, mode);
}

void EnemyShard::AddTorque(const engine::Vec3& torque, engine::ForceMode mode) {
    if (auto* body = _rigidbody.TryGet())
        body->AddTorque(torque, mode);
}

void EnemyBone::Describe(engine::Fields& fields) {
    fields.Required("enemy", _enemy);
    fields.Optional("damageSettings", _damageSettings);
    fields.Optional("collider", _collider);
    fields.Optional("rigidbody", _rigidbody);
    fields.Optional("shards", _shards);
}

namespace {
/// The first protective element on an object or its descendants that are switched on, depth first. The children are
/// not yet active in the hierarchy while their bone is being created, so each object's own switch is what counts.
ProtectiveElement* FirstProtection(engine::SceneObject& object) {
    // A switched-off object ends the search for its whole subtree, even when objects below it have
    // their own switch on.
    if (!object.IsActiveSelf())
        return nullptr;
    // The object itself is tested before its children, so armour nearer the bone wins over armour
    // nested beneath it.
    if (auto* element = object.GetComponent<ProtectiveElement>())
        return element;
    for (engine::SceneObject* child : object.Children()) {
        if (ProtectiveElement* element = FirstProtection(*child))
            return element;
    }
    return nullptr;
}
}  // namespace

void EnemyBone::OnCreate() {
    _enemyBody = &_enemy->Body();
    // May be null for an enemy without sounds, which is why Crack checks the handle again before
    // playing.
    _soundsPlayer = _enemyBody->SoundsPlayer();
    // Armour counts only as a direct child of the bone: deeper finds belong to other bones.
    ProtectiveElement* found = FirstProtection(Owner());
    if (found && found->Owner().Parent() == &Owner())
        _protectiveElement = found;
    // Records that the bone was created with armour and stays true after that armour dies. Heal
    // depends on this to tell a bone that lost its armour from one that had none.
    _hasProtection = static_cast<bool>(_protectiveElement);
}

// False in three cases alike: the bone had no armour, the armour object is gone, or it is still
// there but dead.
bool EnemyBone::ProtectionAlive() const {
    ProtectiveElement* element = _protectiveElement.TryGet();
    return element && element->IsAlive();
}

bool EnemyBone::HasUnbrokenProtection() const {
    return _hasProtection && ProtectionAlive();
}

bool EnemyBone::Ignores(const engine::Ref<foundation::Symbol>& element) const {
    return _enemy->IsIgnoredElement(element);
}

// Decided anew on each call, so the answer switches from the armour to the enemy once the armour
// dies. A result kept from before then still refers to the armour.
engine::Ref<foundation::IHealth> EnemyBone::HealthTarget() const {
    if (ProtectionAlive())
        return engine::Ref<foundation::IHealth>(_protectiveElement.Get());
    return engine::Ref<foundation::IHealth>(_enemy.Get());
}

foundation::TargetType EnemyBone::Type() const {
    if (ProtectionAlive())
        return foundation::TargetType::Protection;
    return _enemy->IsBoss() ? foundation::TargetType::Boss : foundation::TargetType::Creature;
}

bool EnemyBone::IsActive() const {
    return Owner().IsActiveInHierarchy();
}

// Armour is asked before the ignore test, so an element the enemy ignores still hurts its armour.
// With a multiplier of 2, a hit of 10 sends 20 to living armour and stops there: nothing is passed
// on to the enemy, even if the hit was larger than the armour's health. Without armour the enemy
// takes the 20, or nothing if it ignores the element.
void EnemyBone::TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) {
    const float multiplier = _damageSettings.GetMultiplier(element);
    if (ProtectionAlive()) {
        _protectiveElement->TakeDamage(multiplier * damage, element);
        return;
    }
    if (Ignores(element))
        return;
    _enemy->TakeDamage(multiplier * damage);
}

// The path without an element: no multiplier and no ignore test apply. Cracks use it, so impact
// damage arrives at the size Crack worked out.
void EnemyBone::TakeDamage(float damage) {
    if (ProtectionAlive())
        _protectiveElement->TakeDamage(damage);
    else
        _enemy->TakeDamage(damage);
}

// Goes past living armour on purpose: the enemy is dealt exactly its current health, while
// TakeDamage would have spent the hit on the armour.
void EnemyBone::Kill() {
    _enemy->TakeDamage(_enemy->CurrentHealth());
}

// Living armour swallows the condition; it is dropped, not kept for when the armour breaks.
void EnemyBone::ApplyCondition(const foundation::Condition& condition) {
    if (!ProtectionAlive())
        _enemy->ApplyCondition(condition);
}

void EnemyBone::Heal(float health) {
    // A bone created with armour heals that armour alone. Once the armour is dead, healing through
    // this bone does nothing, neither reviving the armour nor reaching the enemy.
    if (_hasProtection) {
        if (ProtectionAlive())
            _protectiveElement->Heal(health);
        return;
    }
    _enemy->Heal(health);
}

// Pushes and cracks -----------------------------------------------------------------------------------------

void EnemyBone::HitMuscle(const engine::Vec3& force, const engine::Vec3& position) {
    // Nothing moves the muscle while armour covers it or the body is frozen.
    if (ProtectionAlive() || _enemyBody->IsFrozen())
        return;
    // Looked up at the first push that gets through and then kept. If no relay is found the handle
    // stays empty, so the next push searches again.
    if (!_muscle)
        _muscle = Owner().GetComponent<engine::MuscleHitRelay>();
    if (auto* relay = _muscle.TryGet())
        relay->Hit(kUnPin, force, position);
}

void EnemyBone::HitMuscle(const engine::Vec3& force) {
    HitMuscle(force, Position());
}

void EnemyBone::HitMuscle(const engine::Vec3& force, const engine::Vec3& position,
                          const engine::Ref<foundation::Symbol>& element) {
    // An ignored element gives no push; Crack with an element is the counterpart that acts in just
    // that case.
    if (!Ignores(element))
        HitMuscle(force, position);
}

void EnemyBone::HitMuscle(const engine::Vec3& force, const engine::Ref<foundation::Symbol>& element) {
    HitMuscle(force, Position(), element);
}

void EnemyBone::Crack(float impulse, bool isCollision) {
    EnemyBody& body = *_enemyBody;
    if (!body.IsCrackable())
        return;
    const double now = engine::Time::GameTime();
    // The kind of the new crack picks the wait, counted from the last crack of either kind on any
    // bone of this body. After a crack at 1.0 s, a collision can crack again from 1.2 s and
    // another impact from 1.5 s.
    const float interval = isCollision ? kCollisionCrackInterval : kCrackInterval;
    if (impulse < body.MinCrackImpulse() || now < body.LastCrackTime() + interval)
        return;
    // Set only once the crack is accepted, so weak or early impacts do not prolong the wait.
    body.SetLastCrackTime(now);
    // Not capped: an impulse beyond the maximum deals more than the maximum damage.
    const float span = body.MaxCrackImpulse() - body.MinCrackImpulse();
    // With the default limits of 85 and 250 and damage of 100, an impulse of 118 deals 100 * 33 /
    // 165 = 20, and one of 415 deals 200. An impulse of exactly 85 deals 0 but still counts as a
    // crack, with its cooldown and blood.
    TakeDamage(body.MaxCrackDamage() * (impulse - body.MinCrackImpulse()) / span);
    // Sound is kept for physical collisions; cracks from ignored elements show blood but stay
    // silent.
    if (isCollision) {
        if (auto* sounds = _soundsPlayer.TryGet())
            sounds->PlayCrack();
    }
    if (const engine::Template* blood = body.CrackBlood().TryGet()) {
        auto& effect = foundation::PoolingExt::Pool<foundation::IGenericPoolElement>(*blood, Position());
        // Whether the pooled effect can be played is asked at run time; one that cannot is still
        // placed at the bone and left to itself.
        if (auto* playable = dynamic_cast<IPlayableFX*>(&effect))
            playable->Play();
    }
}

void EnemyBone::Crack(float impulse, const engine::Ref<foundation::Symbol>& element) {
    // Elements the enemy ignores do not push its muscles, so they crack its bones instead.
    if (Ignores(element))
        Crack(impulse, false);
}

void EnemyBone::OnContactEnter(const engine::Contact& contact) {
    engine::SceneObject& other = contact.Other();
    if (other.Layer() == kBoulderLayer) {
        auto* boulder = other.GetComponentInParent<IBoulder>(true);
        // A boulder of an ignored element must not hurt the enemy: the boulder loses half its
        // speed and spin, the bone is stopped dead, and the early return skips the crack. Other
        // boulders fall through and crack the bone like any collision.
        if (boulder && Ignores(boulder->BoulderElement())) {
            // The other side of a contact may have no rigidbody, in which case there is nothing to
            // slow.
            if (engine::Rigidbody* body = contact.rigidbody) {
                body->SetVelocity(body->Velocity() * 0.5f);
                body->SetAngularVelocity(body->AngularVelocity() * 0.5f);
            }
            if (auto* own = _rigidbody.TryGet()) {
                own->SetVelocity(engine::Vec3(0));
                own->SetAngularVelocity(engine::Vec3(0));
            }
            return;
        }
    }
    // The direction of the impulse does not matter for a crack, so its length is passed on.
    Crack(glm::length(contact.impulse), true);
}

// Shards and protection -------------------------------------------------------------------------------------

void EnemyBone::BreakShards(bool withForce) {
    // While armour lives the flag is left unset, so a later call can still break the shards. After
    // it is set, further calls do nothing and the shards are not launched twice.
    if (_shardsBroken || ProtectionAlive())
        return;
    _shardsBroken = true;
    // Mostly up and a little towards negative z in world axes, whichever way the bone faces.
    // Normalized it is about (0, 0.89, -0.45), so an impulse of 7 becomes about (0, 6.3, -3.1).
    const engine::Vec3 direction = engine::math::Normalized(engine::Vec3(0, 1, -0.5f));
    // Walks a copy of the list, so a change to _shards caused by detaching a shard cannot
    // invalidate the loop.
    for (const auto& shard : std::vector(_shards)) {
        EnemyShard* live = shard.TryGet();
        if (!live)
            continue;
        // Detached before physics takes over; while still a child, the shard would go on being
        // carried along by the bone.
        live->Owner().SetParent(nullptr, true);
        // Must come before the impulses below, because a kinematic body does not respond to
        // forces.
        live->TogglePhysics(true);
        if (withForce) {
            live->AddForce(direction * kShardImpulse, engine::ForceMode::Impulse);
            live->AddTorque(engine::Vec3(kShardTorqueImpulse, 0, 0), engine::ForceMode::Impulse);
        }
    }
}

void EnemyBone::BreakProtection() {
    if (ProtectionAlive())
        _protectiveElement->Kill();
}

// Reaches attached and loose shards alike, but attached ones are kinematic and do not move, so the
// push shows after BreakShards.
void EnemyBone::PushShards(const engine::Vec3& force, engine::ForceMode mode) {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->AddForce(force, mode);
    }
}

void EnemyBone::PushShards(const engine::Vec3& force, const engine::Vec3& torque, engine::ForceMode mode) {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet()) {
            live->AddForce(force, mode);
            live->AddTorque(torque, mode);
        }
    }
}

void EnemyBone::PushProtectionShards(const engine::Vec3& force, engine::ForceMode mode) {
    // Tests that the armour exists, not that it is alive, so the pieces of armour that has just
    // been broken can still be pushed.
    if (auto* element = _protectiveElement.TryGet())
        element->PushShards(force, mode);
}

void EnemyBone::PushProtectionShards(const engine::Vec3& force, const engine::Vec3& torque, engine::ForceMode mode) {
    if (auto* element = _protectiveElement.TryGet())
        element->PushShards(force, torque, mode);
}

void EnemyBone::AddTorque(const engine::Vec3& torque, engine::ForceMode mode) {
    if (auto* body = _rigidbody.TryGet())
        body->AddTorque(torque, mode);
}

void EnemyBone::EnableShards() {
    // The list keeps its shards after they break off, so this and DisableShards also switch loose
    // ones lying in the world.
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->Owner().SetActive(true);
    }
}

void EnemyBone::DisableShards() {
    for (const auto& shard : _shards) {
        if (auto* live = shard.TryGet())
            live->Owner().SetActive(false);
    }
}

void EnemyBone::EnableProtection() {
    if (auto* element = _protectiveElement.TryGet()) {
        element->Owner().SetActive(true);
        element->EnableShards();
    }
}

void EnemyBone::DisableProtection() {
    if (auto* element = _protectiveElement.TryGet()) {
        // Switching off the armour object does not reach shards that have left its hierarchy, so
        // they are switched off separately.
        element->Owner().SetActive(false);
        element->DisableShards();
    }
}

void EnemyBone::ToggleGravity(bool state) {
    if (auto* body = _rigidbody.TryGet())
        body->SetUseGravity(state);
}

void EnemyBone::SetTrigger(bool state) {
    if (auto* collider = _collider.TryGet())
        collider->SetTrigger(state);
}

void EnemyBone::ToggleCollider(bool state) {
    if (auto* collider = _collider.TryGet())
        collider->SetEnabled(state);
}

engine::Vec3 EnemyBone::Position() const {
    return Owner().Position();
}
void EnemyBone::SetPosition(const engine::Vec3& position) {
    Owner().SetPosition(position);
}
engine::Quat EnemyBone::Rotation() const {
    return Owner().Rotation();
}
void EnemyBone::SetRotation(const engine::Quat& rotation) {
    Owner().SetRotation(rotation);
}
engine::Vec3 EnemyBone::EulerAngles() const {
    return Owner().EulerAngles();
}
void EnemyBone::SetEulerAngles(const engine::Vec3& degrees) {
    Owner().SetEulerAngles(degrees);
}
engine::Vec3 EnemyBone::Up() const {
    return Owner().Up();
}

engine::Vec3 EnemyBone::Velocity() const {
    auto* body = _rigidbody.TryGet();
    // Zero also stands for a bone without a rigidbody; use Body to tell that from a bone at rest.
    return body ? body->Velocity() : engine::Vec3(0);
}

void EnemyBone::SetVelocity(const engine::Vec3& velocity) {
    if (auto* body = _rigidbody.TryGet())
        body->SetVelocity(velocity);
}

}  // namespace world
