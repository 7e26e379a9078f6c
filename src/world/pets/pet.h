// The pet in a level: its health as a budget of kills, its stun and recharge, the mover that walks it on the
// navigation mesh and jumps its gaps, and the owner of its behaviour tree.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"
#include "foundation/data/pet_tables.h"
#include "foundation/update/updatable.h"

namespace engine {
class Animator;
class BehaviourTree;
class NavMeshAgent;
template <class T>
class SharedVariable;
}  // namespace engine

namespace world {

class PetAI;
class PetMover;

/// The selected pet: it fights beside the player and pays for every robot it kills with health. At zero health it
/// is stunned and stays so until the player's hands have healed it to full.
class Pet final : public engine::Component, public foundation::IHealth, public foundation::IDamagable {
public:
    /// Pets count their kills, not hit points: a health stat of at least one kill keeps the cost finite.
    static constexpr float kMinKills = 1;

    void Describe(engine::Fields& fields) override;

    /// True on stun, false on recovery.
    engine::Subject<bool> StunnedStateChanged;

    PetAI& AI() const;
    PetMover& Mover() const;
    const std::string& Id() const;
    const engine::Ref<foundation::PetConfig>& Config() const { return _config; }
    float AttackInteval() const { return _attackInterval; }
    foundation::Condition AttackCondition() const;
    engine::Vec3 Position() const;
    float EnemyKillHealthCost() const { return _enemyKillHealthCost; }
    float AttackDamage() const { return _attackDamage; }
    bool IsStunned() const { return _isStunned; }

    // IHealth
    bool IsAlive() const override { return _currentHealth > 0; }
    float MaxHealth() const override { return _maxHealth; }
    float CurrentHealth() const override { return _currentHealth; }
    engine::SceneObject& Root() const override { return Owner(); }
    // IDamagable
    engine::Ref<foundation::IHealth> HealthTarget() const override;
    foundation::TargetType Type() const override { return foundation::TargetType::Pet; }
    bool IsActive() const override;
    void TakeDamage(float damage) override;
    void TakeDamage(float damage, const engine::Ref<foundation::Symbol>&) override { TakeDamage(damage); }
    void Kill() override { TakeDamage(_currentHealth); }
    void ApplyCondition(const foundation::Condition&) override {}
    void Heal(float health) override;

    void ResetToInitialState();
    void Stun();
    void BreakStun(bool enableAI);
    void RestoreHealth();
    void ApplyUpgrades();
    void EnableAI();
    void DisableAI();

protected:
    void OnCreate() override;

private:
    void SetColliders(bool stunned);
    void SetAnimatorTrigger(const char* reset, const char* set);

    engine::Ref<foundation::PetConfig> _config;
    float _maxHealth = 100;
    float _attackInterval = 1;
    engine::Ref<PetAI> _ai;
    engine::Ref<PetMover> _mover;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _stunFX;
    engine::Ref<engine::SceneObject> _defaultCollider;
    engine::Ref<engine::SceneObject> _stunCollider;

    float _enemyKillHealthCost = 0;
    float _attackDamage = 0;
    bool _isStunned = false;
    float _currentHealth = 0;
};

/// Walks the pet on the navigation mesh, turns it to face what it attacks, and jumps it across off-mesh links.
class PetMover final : public engine::Component, public foundation::IUpdatable {
public:
    static constexpr float kJumpTurnSpeed = 15;  // length of forward-vector change per second in the air

    PetMover();
    ~PetMover() override;
    void Describe(engine::Fields& fields) override;

    float RemainingDistance() const;
    bool DestinationReached() const;
    float SpeedModifier() const { return _speedModifier; }
    void SetSpeedModifier(float modifier);
    bool IsJumping() const { return _isJumping; }
    bool IsWatchingTarget() const { return _isWatchingTarget; }
    engine::NavMeshAgent& Agent() const;

    /// Warps the pet to the mesh point nearest `position`; false (and nothing moves) without an agent at work or
    /// a mesh.
    bool PlaceOnNavMesh(const engine::Vec3& position);
    void SetDestination(const engine::Vec3& point);
    void StartMoving();
    void StopMoving();
    void StartWatchingTarget(engine::Ref<foundation::ITargetable> target);
    void StopWatchingTarget();
    void SetForward(const engine::Vec3& direction);

    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool AgentAtWork() const;
    void TurnTowards(const engine::Vec3& point, float maxStep);
    engine::Routine Jump();

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Animator> _animator;
    float _watchTargetSpeed = 10;
    float _jumpHeight = 2;
    float _jumpDuration = 0.5f;
    float _jumpStartDuration = 0.3f;
    float _jumpEndDuration = 0.4f;
    float _speedModifier = 1;
    bool _isWatchingTarget = false;
    engine::Ref<foundation::ITargetable> _watchingTarget;
    bool _isJumping = false;
    float _defaultSpeed = 0;
    float _defaulAcceleration = 0;
};

/// Owns the pet's behaviour tree and the variables through which the tree and the game talk.
class PetAI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::BehaviourTree& Behaviour() const;
    void EnableBehaviour();
    void DisableBehaviour();
    void DropTarget();
    void SetDestination(const engine::Vec3& point);
    void MoveToDestination(const engine::Vec3& point);
    void StopMovingToDestination();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::BehaviourTree> _behaviour;
    engine::Ref<Pet> _self;
    engine::Ref<engine::SceneObject> _selfTrm;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PetMover> _mover;

    std::shared_ptr<engine::SharedVariable<bool>> _moveToDestFlag;
    std::shared_ptr<engine::SharedVariable<engine::Vec3>> _destination;
    std::shared_ptr<engine::SharedVariable<foundation::TargetableReference>> _target;
};

}  // namespace world
