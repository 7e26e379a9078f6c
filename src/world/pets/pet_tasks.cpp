/*
 * Supplies the leaves of a pet's behaviour tree: picking a target, running to it, hitting it,
 * walking to a point and standing still. The tasks hand data to each other through shared
 * variables: FindTarget and TargetFound write the target, while ChaseTarget, AttackTarget,
 * HasTarget and TargetInRange read it. Movement and facing are left to the PetMover, which a task
 * sets up in OnStart and, where there is something to undo, releases in OnEnd. Objects behind the
 * variables are looked up again on each call, because they may be destroyed between ticks.
 */
#include "world/pets/pet_tasks.h"

#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "world/pets/pet.h"
#include "world/pets/pet_level.h"

namespace world {

namespace {

using engine::TaskStatus;

/// The nearest target whose health target lives, among those of the current stop. Destroyed targets are passed
/// over, so a target that went away between two ticks never stops the search.
engine::Ref<foundation::ITargetable> Nearest(const engine::Vec3& from,
                                             const std::vector<engine::Ref<foundation::ITargetable>>& targets) {
    engine::Ref<foundation::ITargetable> best;
    // Infinity lets the first living target win at whatever distance. The strict comparison below
    // keeps the earlier one on a tie: distances 5, 3 and 3 give the second target.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const engine::Ref<foundation::ITargetable>& reference : targets) {
        // This test must come before Position(), since a destroyed target cannot be dereferenced.
        if (!LivingTarget(foundation::TargetableReference(reference)))
            continue;
        const float distance = glm::distance(from, reference->Position());
        if (distance < bestDistance) {
            bestDistance = distance;
            best = reference;
        }
    }
    return best;
}

/// The shared search of FindTarget and TargetFound: Failure without a level or targets (the variable is left as it
/// was), else the nearest living one, or an empty target and Failure when none lives.
TaskStatus Search(const SharedTransform& self, SharedTargetableReference& target,
                  std::vector<engine::Ref<foundation::ITargetable>>& buffer) {
    const IPetLevel* level = PetLevel::Current();
    if (!level || !level->IsLevelReady())
        return TaskStatus::Failure;
    // The buffer belongs to the calling task, so its storage can be reused from one search to the
    // next.
    level->GetActiveTargetables(buffer);
    if (buffer.empty())
        return TaskStatus::Failure;
    const engine::SceneObject* body = self.Value().TryGet();
    if (!body)
        return TaskStatus::Failure;
    engine::Ref<foundation::ITargetable> nearest = Nearest(body->Position(), buffer);
    // Read before the move on the next line, which may leave nearest empty. The variable is
    // written even when nothing lives, so a dead target does not linger in it.
    const bool found = static_cast<bool>(nearest);
    target.SetValue(foundation::TargetableReference(std::move(nearest)));
    return found ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace

void RegisterPetTasks() {
    using engine::TaskRegistry;
    // The string is the name a tree uses for the task, independent of the C++ type name; a new
    // task needs its own line here.
    TaskRegistry::Register<AttackTarget>("AttackTarget");
    TaskRegistry::Register<ChaseTarget>("ChaseTarget");
    TaskRegistry::Register<FindTarget>("FindTarget");
    TaskRegistry::Register<MoveToDestination>("MoveToDestination");
    TaskRegistry::Register<Stay>("Stay");
    TaskRegistry::Register<DestinationReached>("DestinationReached");
    TaskRegistry::Register<HasTarget>("HasTarget");
    TaskRegistry::Register<TargetFound>("TargetFound");
    TaskRegistry::Register<TargetInRange>("TargetInRange");
}

// Follows the chain from target to damagable to health and gives up at the first link that is
// missing, inactive or dead. The result is a plain pointer that does not keep the target alive, so
// callers ask again on each tick instead of storing it.
foundation::ITargetable* LivingTarget(const foundation::TargetableReference& reference) {
    foundation::ITargetable* target = reference.Value.TryGet();
    if (!target)
        return nullptr;
    const engine::Ref<foundation::IDamagable> damagable = target->DamagableTarget();
    const foundation::IDamagable* hit = damagable.TryGet();
    if (!hit || !hit->IsActive())
        return nullptr;
    const engine::Ref<foundation::IHealth> health = hit->HealthTarget();
    const foundation::IHealth* pool = health.TryGet();
    return pool && pool->IsAlive() ? target : nullptr;
}

// AttackTarget ---------------------------------------------------------------------------------------------------

void AttackTarget::Describe(engine::Fields& fields) {
    fields.Optional("self", _self);
    fields.Optional("mover", _mover);
    fields.Optional("target", _target);
    fields.Optional("animator", _animator);
    fields.Optional("animationParameter", _animationParameter);
}

void AttackTarget::OnStart() {
    // Remembered so that OnUpdate can notice when the shared variable has changed to another
    // target.
    _watched = _target.Value().Value;
    if (PetMover* mover = _mover.Value().TryGet())
        mover->StartWatchingTarget(_watched);
}

TaskStatus AttackTarget::OnUpdate() {
    Pet* pet = _self.Value().TryGet();
    foundation::ITargetable* target = LivingTarget(_target.Value());
    // Nothing left to hit: a destroyed or dead target is not attacked.
    if (!pet || !target)
        return TaskStatus::Failure;
    // A search that moved on to another target turns the pet to the new one.
    if (_watched != _target.Value().Value) {
        _watched = _target.Value().Value;
        if (PetMover* mover = _mover.Value().TryGet())
            mover->StartWatchingTarget(_watched);
    }
    const double now = engine::Time::GameTime();
    // With a last attack at 10.0 and an interval of 1.5, the pet waits at 11.4 and strikes at
    // 11.5. The start value of -1e9 makes the first attack immediate. OnStart and OnEnd leave the
    // time alone, so re-entering the task does not shorten the wait.
    if (now < _lastAttackTime + pet->AttackInteval())
        return TaskStatus::Running;
    if (engine::Animator* animator = _animator.Value().TryGet())
        animator->SetTrigger(_animationParameter);
    const engine::Ref<foundation::IDamagable> damagable = target->DamagableTarget();
    // Dereferenced without a check because LivingTarget has just found this damagable present and
    // active.
    foundation::IDamagable& hit = *damagable;
    hit.TakeDamage(pet->AttackDamage());
    hit.ApplyCondition(pet->AttackCondition());
    const engine::Ref<foundation::IHealth> health = hit.HealthTarget();
    // Looked up after the blow, so a health object that is dead or already gone both count as a
    // kill below.
    const foundation::IHealth* pool = health.TryGet();
    // Stamped before the health cost is taken, so the interval holds even if that cost ends the
    // task.
    _lastAttackTime = now;
    // Only robots cost the pet health; bosses and boxes are free. The cost may stun the pet, which switches
    // this tree off under the task.
    if (hit.Type() == foundation::TargetType::Creature && (!pool || !pool->IsAlive()))
        pet->TakeDamage(pet->EnemyKillHealthCost());
    return TaskStatus::Running;
}

void AttackTarget::OnEnd() {
    // Cleared along with the watching, so no reference to the old target is kept while the task is
    // idle.
    _watched = {};
    if (PetMover* mover = _mover.Value().TryGet())
        mover->StopWatchingTarget();
}

// ChaseTarget ----------------------------------------------------------------------------------------------------

void ChaseTarget::Describe(engine::Fields& fields) {
    fields.Optional("mover", _mover);
    fields.Optional("target", _target);
}

// Without a mover or target nothing is started, and OnUpdate reports the Failure. The target need
// only exist here; whether it lives is not tested.
void ChaseTarget::OnStart() {
    PetMover* mover = _mover.Value().TryGet();
    const foundation::ITargetable* target = _target.Value().Value.TryGet();
    if (!mover || !target)
        return;
    mover->SetDestination(target->Position());
    mover->StartMoving();
}

TaskStatus ChaseTarget::OnUpdate() {
    PetMover* mover = _mover.Value().TryGet();
    const foundation::ITargetable* target = _target.Value().Value.TryGet();
    if (!mover || !target)
        return TaskStatus::Failure;
    // Set again on each tick to follow a moving target. Arrival does not end the chase: the task
    // runs until the target or mover is gone or the tree stops it.
    mover->SetDestination(target->Position());
    return TaskStatus::Running;
}

void ChaseTarget::OnEnd() {
    if (PetMover* mover = _mover.Value().TryGet())
        mover->StopMoving();
}

// FindTarget and TargetFound -------------------------------------------------------------------------------------

void FindTarget::Describe(engine::Fields& fields) {
    fields.Optional("selfTrm", _selfTrm);
    fields.Optional("target", _target);
}

TaskStatus FindTarget::OnUpdate() {
    return Search(_selfTrm, _target, _targetsBuffer);
}

void TargetFound::Describe(engine::Fields& fields) {
    fields.Optional("selfTrm", _selfTrm);
    fields.Optional("target", _target);
}

TaskStatus TargetFound::OnUpdate() {
    // A living target is kept even if another is now nearer, and the search runs only once it is
    // lost. FindTarget, by contrast, may switch on any tick.
    if (LivingTarget(_target.Value()))
        return TaskStatus::Success;
    return Search(_selfTrm, _target, _targetsBuffer);
}

// MoveToDestination and Stay -------------------------------------------------------------------------------------

void MoveToDestination::Describe(engine::Fields& fields) {
    fields.Optional("mover", _mover);
    fields.Optional("destination", _destination);
    fields.Optional("speedModifier", _speedModifier);
    fields.Check(_speedModifier > 0, "speedModifier must be positive");
}

void MoveToDestination::OnStart() {
    PetMover* mover = _mover.Value().TryGet();
    if (!mover)
        return;
    // Saved before it is overwritten, for OnEnd to put back. A mover at 1 with a task factor of 2
    // walks at 2 and returns to 1 afterwards.
    _prevSpeedModifier = mover->SpeedModifier();
    mover->SetSpeedModifier(_speedModifier);
    mover->SetDestination(_destination.Value());
    mover->StartMoving();
}

TaskStatus MoveToDestination::OnUpdate() {
    // Does not finish by itself on arrival; DestinationReached is the condition that reports it.
    return TaskStatus::Running;
}

void MoveToDestination::OnEnd() {
    if (PetMover* mover = _mover.Value().TryGet()) {
        mover->SetSpeedModifier(_prevSpeedModifier);
        mover->StopMoving();
    }
}

void Stay::Describe(engine::Fields& fields) {
    fields.Optional("mover", _mover);
}

// One stop on entry is enough, and there is no OnEnd because nothing needs undoing.
void Stay::OnStart() {
    if (PetMover* mover = _mover.Value().TryGet())
        mover->StopMoving();
}

TaskStatus Stay::OnUpdate() {
    return TaskStatus::Running;
}

// Conditionals ---------------------------------------------------------------------------------------------------

void DestinationReached::Describe(engine::Fields& fields) {
    fields.Optional("mover", _mover);
}

TaskStatus DestinationReached::OnUpdate() {
    const PetMover* mover = _mover.Value().TryGet();
    // A missing mover counts as not arrived.
    return mover && mover->DestinationReached() ? TaskStatus::Success : TaskStatus::Failure;
}

void HasTarget::Describe(engine::Fields& fields) {
    fields.Optional("selfTrm", _selfTrm);
    fields.Optional("target", _target);
}

TaskStatus HasTarget::OnUpdate() {
    return LivingTarget(_target.Value()) ? TaskStatus::Success : TaskStatus::Failure;
}

void TargetInRange::Describe(engine::Fields& fields) {
    fields.Optional("selfTrm", _selfTrm);
    fields.Optional("target", _target);
    fields.Optional("range", _range);
}

TaskStatus TargetInRange::OnUpdate() {
    const engine::SceneObject* body = _selfTrm.Value().TryGet();
    // Tests presence only, so a dead target that still exists can be in range; HasTarget is the
    // test for life.
    const foundation::ITargetable* target = _target.Value().Value.TryGet();
    if (!body || !target)
        return TaskStatus::Failure;
    // Measured in all three dimensions between the two positions, with the limit included: at the
    // default 1.5, a distance of 1.5 succeeds and 1.6 fails.
    return glm::distance(body->Position(), target->Position()) <= _range.Value() ? TaskStatus::Success
                                                                                 : TaskStatus::Failure;
}

}  // namespace world
