// The collider on one ragdoll bone where every hit on an enemy lands: it scales damage, routes it to the bone's
// armour or the enemy, cracks under impacts, pushes its muscle and holds armour shards.
#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"

namespace engine {
class Collider;
class MuscleHitRelay;
}  // namespace engine

namespace world {

class Enemy;
class EnemyBody;
class EnemySoundsPlayer;
class ProtectiveElement;

/// A loose-able armour shard on a bone: kinematic without a collider while attached.
class EnemyShard final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    // True lets physics move the shard and false fixes it to its bone. Call it with true before
    // adding force or torque.
    void TogglePhysics(bool state);
    void AddForce(const engine::Vec3& force, engine::ForceMode mode);
    void AddTorque(const engine::Vec3& torque, engine::ForceMode mode);

protected:
    // Puts the shard in its attached state from the start; EnemyBone::BreakShards reverses this
    // when it lets the shard go.
    void OnCreate() override { TogglePhysics(false); }

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
};

/// One bone of an enemy's ragdoll as a damageable target.
class EnemyBone final : public engine::Component, public foundation::IDamagable {
public:
    // Handed to the muscle relay with each push that gets through, whatever the strength of the
    // force.
    static constexpr float kUnPin = 5;
    // Seconds between cracks. Both intervals are measured against one time stored on the body, so
    // they limit the whole enemy and not a single bone.
    static constexpr float kCrackInterval = 0.5f;
    static constexpr float kCollisionCrackInterval = 0.2f;
    // Must match the layer index boulders are placed on. The layer is a cheap first filter;
    // OnContactEnter then still looks for an IBoulder.
    static constexpr int kBoulderLayer = 8;
    // An impulse, so the resulting speed depends on the shard's mass: 7 gives a shard of mass 2 a
    // change of 3.5 units per second.
    static constexpr float kShardImpulse = 7;
    static constexpr float kShardTorqueImpulse = -15;

    void Describe(engine::Fields& fields) override;

    // The answer and that of Type change during the bone's life, from the armour to the enemy
    // behind it, so ask again for each hit.
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override;
    bool IsActive() const override;
    void TakeDamage(float damage) override;
    // Scales the damage by the bone's multiplier for the element and respects ignored elements;
    // the overload above does neither.
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) override;
    void Kill() override;
    void ApplyCondition(const foundation::Condition& condition) override;
    void Heal(float health) override;

    void HitMuscle(const engine::Vec3& force);
    void HitMuscle(const engine::Vec3& force, const engine::Vec3& position);
    void HitMuscle(const engine::Vec3& force, const engine::Vec3& position,
                   const engine::Ref<foundation::Symbol>& element);
    void HitMuscle(const engine::Vec3& force, const engine::Ref<foundation::Symbol>& element);
    void Crack(float impulse, bool isCollision);
    // Acts for elements the enemy ignores, and is the counterpart of the HitMuscle overloads that
    // act for the others. A caller can therefore call both and get one of the two effects.
    void Crack(float impulse, const engine::Ref<foundation::Symbol>& element);

    void BreakShards(bool withForce);
    void BreakProtection();
    void PushShards(const engine::Vec3& force, engine::ForceMode mode);
    void PushShards(const engine::Vec3& force, const engine::Vec3& torque, engine::ForceMode mode);
    void PushProtectionShards(const engine::Vec3& force, engine::ForceMode mode);
    void PushProtectionShards(const engine::Vec3& force, const engine::Vec3& torque, engine::ForceMode mode);
    void AddTorque(const engine::Vec3& torque, engine::ForceMode mode);
    void EnableShards();
    void EnableProtection();
    void DisableShards();
    void DisableProtection();
    void ToggleGravity(bool state);
    void SetTrigger(bool state);
    void ToggleCollider(bool state);

    engine::Vec3 Position() const;
    void SetPosition(const engine::Vec3& position);
    engine::Quat Rotation() const;
    void SetRotation(const engine::Quat& rotation);
    engine::Vec3 EulerAngles() const;
    void SetEulerAngles(const engine::Vec3& degrees);
    engine::Vec3 Up() const;
    engine::Vec3 Velocity() const;
    void SetVelocity(const engine::Vec3& velocity);
    // Null when the bone has no rigidbody, which is allowed since the field is optional.
    engine::Rigidbody* Body() const { return _rigidbody.TryGet(); }
    ProtectiveElement* Protection() const { return _protectiveElement.TryGet(); }
    Enemy& GetEnemy() const { return *_enemy; }
    // False for a bone that had no shards to begin with. Shards that belong to the armour are not
    // counted here.
    bool HasUnbrokenShards() const { return !_shards.empty() && !_shardsBroken; }
    bool HasUnbrokenProtection() const;
    const std::vector<engine::Ref<EnemyShard>>& Shards() const { return _shards; }

protected:
    void OnCreate() override;
    void OnContactEnter(const engine::Contact& contact) override;

private:
    bool ProtectionAlive() const;
    bool Ignores(const engine::Ref<foundation::Symbol>& element) const;

    engine::Ref<Enemy> _enemy;
    foundation::DamageSettings _damageSettings;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<engine::Ref<EnemyShard>> _shards;
    // Taken from the enemy in OnCreate, so methods that use it must not run before the bone is
    // created.
    engine::Ref<EnemyBody> _enemyBody;
    engine::Ref<EnemySoundsPlayer> _soundsPlayer;
    engine::Ref<ProtectiveElement> _protectiveElement;
    // Fixed at creation and not cleared when the armour dies; ProtectionAlive gives the current
    // state.
    bool _hasProtection = false;
    engine::Ref<engine::MuscleHitRelay> _muscle;
    // Set by BreakShards and not reset in this class, so the shards break once per bone.
    bool _shardsBroken = false;
};

}  // namespace world
