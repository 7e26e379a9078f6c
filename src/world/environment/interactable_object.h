// The base of the props a player sets off with the hands, the model that breaks into shrinking pieces, and the heavy
// loose object that hurts what it strikes.
#pragma once

#include <vector>

#include "engine/content/content.h"
#include "engine/core/signal.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "foundation/data/damage.h"
#include "foundation/update/updatable.h"
#include "world/environment/pooled_world_object.h"

namespace world {

class Enemy;

/// The stop a prop works on, as props see it: its damageables and enemies. The level's stops implement it.
class IInteractableTargetPoint {
public:
    virtual ~IInteractableTargetPoint() = default;
    virtual bool HasEnemies() const = 0;
    /// The player stands at the stop and it fights.
    virtual bool IsActivated() const = 0;
    /// Clears the buffer, then lists the stop's damageables (its boss and spawned enemies included).
    virtual void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) = 0;
    /// Clears the buffer, then lists the stop's enemies.
    virtual void GetEnemies(std::vector<engine::Ref<Enemy>>& buffer) = 0;
};

/// A prop with a health pool that activates once when the pool runs out, and stays spent until it is reset (when
/// created, and when it goes back to its pool). A prop without a stop acts on nothing.
class InteractableObject : public PooledWorldObject, public foundation::IHealth, public foundation::IDamagable {
public:
    void Describe(engine::Fields& fields) override;

    // IHealth
    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Obstacle; }
    bool IsActive() const override { return Owner().IsActiveInHierarchy(); }
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>& element) override;
    void TakeDamage(float damage) override;
    void Kill() override { TakeDamage(_currentHealth); }
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;
    // Pool element
    bool IsAvailable() const override { return true; }
    void Commission() override;
    void Decommission() override;

    virtual void ResetToInitialState();

    bool IsActivated() const { return _isActivated; }
    engine::Ref<IInteractableTargetPoint> TargetPoint() const { return _targetPoint; }
    void SetTargetPoint(engine::Ref<IInteractableTargetPoint> point) { _targetPoint = std::move(point); }

    /// Published once the prop activates, after its own effect has started.
    engine::Subject<> Activated;

protected:
    void OnCreate() override { ResetToInitialState(); }
    /// The kind's effect.
    virtual void Activate() = 0;
    /// The stop's damageables, or none without a stop.
    void StopDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) const;
    /// The stop's enemies, or none without a stop.
    void StopEnemies(std::vector<engine::Ref<Enemy>>& buffer) const;

    float _maxHealth = 10;
    foundation::DamageSettings _damageSettings;
    float _currentHealth = 10;

private:
    bool _isActivated = false;
    engine::Ref<IInteractableTargetPoint> _targetPoint;
};

/// One loose piece of a breakable model and where it sits while the model is whole.
struct ShardData {
    engine::Ref<engine::SceneObject> PieceObject;
    engine::Ref<engine::Rigidbody> PieceBody;
    engine::Ref<engine::SceneObject> StartParent;
    engine::Vec3 StartPosition{0};
    engine::Quat StartRotation{1, 0, 0, 0};

    void Describe(engine::Fields& fields);
    /// The piece back under its parent at its place, at full size.
    void Restore() const;
};

/// A whole model that breaks into loose pieces: they fall under physics, wait, then shrink away.
class BreakableModel final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void ResetToInitialState();
    void Break();
    void OnSystemUpdate(float deltaTime) override;

    const std::vector<ShardData>& Shards() const { return _shards; }

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void TakeStartPlaces();

    engine::Ref<engine::Rigidbody> _mainRigidbody;
    bool _alwaysKinematic = false;
    engine::Ref<engine::Collider> _mainCollider;
    engine::Ref<engine::MeshRenderer> _mainRenderer;
    std::vector<engine::Ref<engine::SceneObject>> _objectsToDisable;
    std::vector<ShardData> _shards;
    float _fadeoutDelay = 0.8f;
    float _fadeoutDuration = 0.5f;

    float _fadeoutTimer = 0;
    float _fadeoutStartTime = 0;
    engine::Vec3 _startScale{1};
    bool _startPlacesTaken = false;
};

/// A heavy loose object that damages what it strikes in proportion to the blow, pets excepted. It can be driven
/// towards a point for a while.
class DeadlyObstacle final : public engine::Component, public foundation::IFixedUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    /// Damages what the collider belongs to with `_maxDamage` times `strength` (0..1).
    void DamageStep(const engine::Collider& collider, float strength);
    /// An impulse towards `destination`, then that acceleration towards it for `duration` seconds.
    void Move(const engine::Vec3& destination, float acceleration, float duration);
    void OnSystemFixedUpdate(float deltaTime) override;
    /// Stops being driven and comes to rest where it is.
    void Halt();

    engine::Rigidbody* Body() const { return _rigidbody.TryGet(); }
    bool IsMoving() const { return _moveTimer > 0; }

protected:
    void OnContactEnter(const engine::Contact& contact) override;
    void OnDisable() override;

private:
    float _maxDamage = 100;
    float _maxImpulse = 20;
    engine::Ref<engine::Rigidbody> _rigidbody;
    float _moveAcceleration = 0;
    engine::Vec3 _moveDest{0};
    float _moveTimer = 0;
};

/// Normalises a direction, taking one of length 1e-5 or less as no direction at all.
engine::Vec3 SafeDirection(const engine::Vec3& vector);

}  // namespace world
