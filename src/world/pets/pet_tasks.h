// The leaves of the pet's behaviour tree: find the nearest living target of the stop, run to it, attack it at the
// pet's pace while facing it, and walk to the point the spawner sets when the player rides on.
#pragma once

#include <vector>

#include "engine/behaviour/shared_variables.h"
#include "engine/behaviour/task.h"
#include "engine/core/math.h"
#include "foundation/data/damage.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace world {

class Enemy;
class Pet;
class PetMover;

/// The kinds of shared variable the pet's tree exchanges.
using SharedAnimator = engine::Shared<engine::Ref<engine::Animator>>;
using SharedEnemy = engine::Shared<engine::Ref<Enemy>>;
using SharedNavMeshAgent = engine::Shared<engine::Ref<engine::NavMeshAgent>>;
using SharedPet = engine::Shared<engine::Ref<Pet>>;
using SharedPetMover = engine::Shared<engine::Ref<PetMover>>;
using SharedTargetableReference = engine::Shared<foundation::TargetableReference>;
using SharedTransform = engine::Shared<engine::Ref<engine::SceneObject>>;

/// Registers the pet's tasks by their type names; the app calls it once at start-up.
void RegisterPetTasks();

/// The target as a tree may use it: present, not destroyed, active and alive; nullptr otherwise.
foundation::ITargetable* LivingTarget(const foundation::TargetableReference& reference);

/// Hits the target at the pet's interval while the pet faces it; a creature it kills costs the pet health.
class AttackTarget final : public engine::Task {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    SharedPet _self;
    SharedPetMover _mover;
    SharedTargetableReference _target;
    SharedAnimator _animator;
    std::string _animationParameter = "Attack";
    double _lastAttackTime = -1e9;
    engine::Ref<foundation::ITargetable> _watched;
};

/// Runs after the target.
class ChaseTarget final : public engine::Task {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    SharedPetMover _mover;
    SharedTargetableReference _target;
};

/// Takes the nearest living target of the stop, searching every time.
class FindTarget final : public engine::Task {
public:
    void Describe(engine::Fields& fields) override;
    engine::TaskStatus OnUpdate() override;

private:
    SharedTransform _selfTrm;
    SharedTargetableReference _target;
    std::vector<engine::Ref<foundation::ITargetable>> _targetsBuffer;
};

/// Walks to the destination at its own speed factor, and gives the old factor back however it ends.
class MoveToDestination final : public engine::Task {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    SharedPetMover _mover;
    engine::Shared<engine::Vec3> _destination;
    float _speedModifier = 1;
    float _prevSpeedModifier = 1;
};

/// Stands still.
class Stay final : public engine::Task {
public:
    void Describe(engine::Fields& fields) override;
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    SharedPetMover _mover;
};

/// Succeeds once the mover has arrived.
class DestinationReached final : public engine::Conditional {
public:
    void Describe(engine::Fields& fields) override;
    engine::TaskStatus OnUpdate() override;

private:
    SharedPetMover _mover;
};

/// Succeeds while the target lives.
class HasTarget final : public engine::Conditional {
public:
    void Describe(engine::Fields& fields) override;
    engine::TaskStatus OnUpdate() override;

private:
    SharedTransform _selfTrm;
    SharedTargetableReference _target;
};

/// Succeeds while the target lives, or when a search finds another.
class TargetFound final : public engine::Conditional {
public:
    void Describe(engine::Fields& fields) override;
    engine::TaskStatus OnUpdate() override;

private:
    SharedTransform _selfTrm;
    SharedTargetableReference _target;
    std::vector<engine::Ref<foundation::ITargetable>> _targetsBuffer;
};

/// Succeeds while the target is within reach.
class TargetInRange final : public engine::Conditional {
public:
    void Describe(engine::Fields& fields) override;
    engine::TaskStatus OnUpdate() override;

private:
    SharedTransform _selfTrm;
    SharedTargetableReference _target;
    engine::Shared<float> _range{1.5f};
};

}  // namespace world
