/*
 * Runs a pet as three cooperating components: one holds health and stun, one drives the navigation
 * agent, and one feeds a behaviour tree. Damage that empties the health stuns the pet, which
 * switches colliders and animation, stops the tree and publishes the change; healing to full
 * undoes this. The tree is given the mover and shares three variables with the AI component,
 * through which callers steer it. The mover turns the body itself while watching a target or
 * jumping and otherwise leaves rotation to the agent, so code that takes rotation over must also
 * give it back.
 */
#include "world/pets/pet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/update/update_system.h"

namespace world {

namespace {

// These must match the animator's parameter names. IsRunning is set as a bool, the others as
// triggers.
const char* const kStartStun = "StartStun";
const char* const kEndStun = "EndStun";
const char* const kIsRunning = "IsRunning";
const char* const kStartJump = "StartJump";
const char* const kEndJump = "EndJump";

// Below this dot product of the forward and the wanted direction, the wanted direction lies behind.
constexpr float kBehindDot = -0.99f;

engine::Vec3 Horizontal(const engine::Vec3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

// Pet ------------------------------------------------------------------------------------------------------------

void Pet::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("maxHealth", _maxHealth);
    fields.Optional("attackInterval", _attackInterval);
    fields.Required("ai", _ai);
    fields.Required("mover", _mover);
    fields.Optional("animator", _animator);
    fields.Optional("stunFX", _stunFX);
    fields.Optional("defaultCollider", _defaultCollider);
    fields.Optional("stunCollider", _stunCollider);
    // With a maximum of zero the health would start empty, and TakeDamage would return before it
    // could ever stun.
    fields.Check(_maxHealth > 0, "maxHealth must be positive");
    fields.Check(_attackInterval > 0, "attackInterval must be positive");
}

PetAI& Pet::AI() const {
    return *_ai;
}

PetMover& Pet::Mover() const {
    return *_mover;
}

const std::string& Pet::Id() const {
    return _config->Id();
}

foundation::Condition Pet::AttackCondition() const {
    return _config->Condition();
}

engine::Vec3 Pet::Position() const {
    return Owner().Position();
}

engine::Ref<foundation::IHealth> Pet::HealthTarget() const {
    // The pet is its own health. The cast is needed because this const query hands out a reference
    // through which the holder may change it.
    return engine::Ref<foundation::IHealth>(const_cast<Pet*>(this));
}

bool Pet::IsActive() const {
    return Owner().IsActiveInHierarchy();
}

void Pet::OnCreate() {
    // Set here explicitly because the reset leaves the colliders alone for a pet that is not
    // stunned: BreakStun returns early.
    SetColliders(false);
    ResetToInitialState();
}

// Leaves the pet unstunned, at full health and with its tree off; EnableAI must be called to set
// it going. BreakStun gets false so that the tree is not started only to be stopped again.
void Pet::ResetToInitialState() {
    BreakStun(false);
    _ai->DisableBehaviour();
    RestoreHealth();
    ApplyUpgrades();
}

void Pet::RestoreHealth() {
    _currentHealth = _maxHealth;
    if (engine::SceneObject* fx = _stunFX.TryGet())
        fx->SetActive(false);
}

void Pet::ApplyUpgrades() {
    const foundation::PetUpgradesData levels = foundation::PetsManager::GetPetUpgradesData(Id());
    const foundation::PetUpgradesConfig& upgrades = *_config->UpgradesConfig();
    // Level 1 means the base values from the configuration; upgrade steps are looked up for other
    // levels only.
    _attackDamage =
        levels.AttackLevel == 1 ? upgrades.BaseAttack() : upgrades.GetAttackUpgradeData(levels.AttackLevel).Value;
    float kills = levels.HealthLevel == 1 ? static_cast<float>(upgrades.BaseHealth())
                                          : upgrades.GetHealthUpgradeData(levels.HealthLevel).Value;
    // A level without a step reads as zero kills; the pet then stuns at its first kill instead of never.
    kills = std::max(kills, kMinKills);
    // Rounded up so that the intended number of kills is enough to empty the health. With 100
    // health and 3 kills the cost is 34, and the third brings the health to zero; at 33 one point
    // would remain.
    _enemyKillHealthCost = static_cast<float>(static_cast<int32_t>(std::ceil(_maxHealth / kills)));
}

void Pet::TakeDamage(float damage) {
    // At zero health further damage is ignored. A stunned pet that has been partly healed can
    // still lose health again, but Stun then returns early and publishes nothing.
    if (_currentHealth <= 0)
        return;
    _currentHealth = std::clamp(_currentHealth - damage, 0.0f, _maxHealth);
    if (_currentHealth <= 0)
        Stun();
}

void Pet::Heal(float health) {
    _currentHealth = std::clamp(_currentHealth + health, 0.0f, _maxHealth);
    // Only full health ends a stun. With a maximum of 100, healing 40 from zero leaves the pet
    // stunned at 40, and another 60 wakes it. For a pet that is not stunned BreakStun does
    // nothing, so healing does not switch on a disabled tree.
    if (_currentHealth >= _maxHealth)
        BreakStun(true);
}

void Pet::Stun() {
    if (_isStunned)
        return;
    _isStunned = true;
    if (engine::SceneObject* fx = _stunFX.TryGet())
        fx->SetActive(true);
    SetColliders(true);
    SetAnimatorTrigger(kEndStun, kStartStun);
    _ai->DisableBehaviour();
    // Published last, so subscribers find the colliders, animation and tree already in the stunned
    // state.
    StunnedStateChanged.Publish(true);
}

// The caller decides whether the tree resumes: healing passes true, the reset false. Without a
// stun it returns before touching anything, so the change is published once per stun.
void Pet::BreakStun(bool enableAI) {
    if (!_isStunned)
        return;
    _isStunned = false;
    if (engine::SceneObject* fx = _stunFX.TryGet())
        fx->SetActive(false);
    SetColliders(false);
    SetAnimatorTrigger(kStartStun, kEndStun);
    if (enableAI)
        _ai->EnableBehaviour();
    StunnedStateChanged.Publish(false);
}

void Pet::EnableAI() {
    _ai->EnableBehaviour();
}

void Pet::DisableAI() {
    _ai->DisableBehaviour();
}

void Pet::SetColliders(bool stunned) {
    if (engine::SceneObject* normal = _defaultCollider.TryGet())
        normal->SetActive(!stunned);
    if (engine::SceneObject* stun = _stunCollider.TryGet())
        stun->SetActive(stunned);
}

// The opposite trigger is cleared first: one that no transition has used yet would stay pending
// and could end the new state at once.
void Pet::SetAnimatorTrigger(const char* reset, const char* set) {
    if (engine::Animator* animator = _animator.TryGet()) {
        animator->ResetTrigger(reset);
        animator->SetTrigger(set);
    }
}

// PetMover -------------------------------------------------------------------------------------------------------

PetMover::PetMover() = default;
PetMover::~PetMover() = default;

void PetMover::Describe(engine::Fields& fields) {
    fields.Required("agent", _agent);
    fields.Optional("animator", _animator);
    fields.Optional("watchTargetSpeed", _watchTargetSpeed);
    fields.Optional("jumpHeight", _jumpHeight);
    fields.Optional("jumpDuration", _jumpDuration);
    fields.Optional("jumpStartDuration", _jumpStartDuration);
    fields.Optional("jumpEndDuration", _jumpEndDuration);
    // Jump divides each frame's time by this duration.
    fields.Check(_jumpDuration > 0, "jumpDuration must be positive");
}

engine::NavMeshAgent& PetMover::Agent() const {
    return *_agent;
}

void PetMover::OnCreate() {
    engine::NavMeshAgent& agent = *_agent;
    // The agent must not cross links by itself, because OnUpdate starts Jump to carry the body
    // over them.
    agent.autoTraverseOffMeshLink = false;
    // Kept as the base for every later modifier, so that modifiers replace each other instead of
    // multiplying. From a speed of 4, a modifier of 2 gives 8 and a following 1.5 gives 6, not 12.
    _defaultSpeed = agent.speed;
    _defaulAcceleration = agent.acceleration;
}

void PetMover::OnDisable() {
    StopWatchingTarget();
    // A jump cut short never reaches its own reset; with the flag left set, OnUpdate would start
    // no further jump.
    _isJumping = false;
}

void PetMover::OnUpdate() {
    engine::NavMeshAgent* agent = _agent.TryGet();
    // The agent stays on the link until Jump completes it, so without the flag a new jump would
    // start each frame.
    if (agent && agent->IsOnOffMeshLink() && !_isJumping)
        StartRoutine(Jump());
}

float PetMover::RemainingDistance() const {
    return _agent->RemainingDistance();
}

bool PetMover::DestinationReached() const {
    return _agent->RemainingDistance() <= _agent->stoppingDistance;
}

void PetMover::SetSpeedModifier(float modifier) {
    _speedModifier = modifier;
    _agent->speed = _defaultSpeed * modifier;
    _agent->acceleration = modifier * _defaulAcceleration;
}

bool PetMover::AgentAtWork() const {
    const engine::NavMeshAgent* agent = _agent.TryGet();
    return agent && agent->IsActiveAndEnabled();
}

// Moves the agent to the mesh point nearest the position, however far away. Unlike the movement
// calls it does not ask for an agent already on the mesh, since this call is what puts it there.
// False when the agent is missing or disabled, no mesh point is found or the warp is refused.
bool PetMover::PlaceOnNavMesh(const engine::Vec3& position) {
    if (!AgentAtWork())
        return false;
    engine::NavHit hit;
    if (!engine::NavMesh::SamplePosition(position, engine::NavMesh::kAnyDistance, hit))
        return false;
    return _agent->Warp(hit.position);
}

void PetMover::SetDestination(const engine::Vec3& point) {
    if (AgentAtWork() && _agent->IsOnNavMesh())
        _agent->SetDestination(point);
}

void PetMover::StartMoving() {
    if (!AgentAtWork() || !_agent->IsOnNavMesh())
        return;
    _agent->SetStopped(false);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kIsRunning, true);
    // Moving ends any watching, which gives rotation back to the agent so that the pet faces its
    // path. StopMoving does not resume it; the caller must start watching again.
    if (_isWatchingTarget)
        StopWatchingTarget();
}

void PetMover::StopMoving() {
    if (!AgentAtWork() || !_agent->IsOnNavMesh())
        return;
    _agent->SetStopped(true);
    if (engine::Animator* animator = _animator.TryGet())
        animator->SetBool(kIsRunning, false);
}

void PetMover::StartWatchingTarget(engine::Ref<foundation::ITargetable> target) {
    _watchingTarget = std::move(target);
    _isWatchingTarget = true;
    if (engine::NavMeshAgent* agent = _agent.TryGet())
        agent->updateRotation = false;
    foundation::UpdateSystem::StartUpdate(*this);
}

void PetMover::StopWatchingTarget() {
    foundation::UpdateSystem::StopUpdate(*this);
    _isWatchingTarget = false;
    _watchingTarget = {};
    if (engine::NavMeshAgent* agent = _agent.TryGet())
        agent->updateRotation = true;
}

void PetMover::OnSystemUpdate(float deltaTime) {
    // A target destroyed while watched is simply no longer looked at.
    const foundation::ITargetable* target = _watchingTarget.TryGet();
    if (!_isWatchingTarget || !target)
        return;
    // The speed is scaled to a step length for the forward vector, not to an angle.
    TurnTowards(target->Position(), _watchTargetSpeed * deltaTime);
}

// Turns by sliding the horizontal forward vector in a straight line towards the wanted direction,
// by at most maxStep. Facing (0, 0, 1) with the target at (1, 0, 0), a step of 0.5 gives about
// (0.35, 0, 0.65), a turn of some 29 degrees. The angle per step therefore varies along the turn.
void PetMover::TurnTowards(const engine::Vec3& point, float maxStep) {
    engine::SceneObject& body = _agent->Owner();
    engine::Vec3 direction = engine::math::Normalized(Horizontal(point - body.Position()));
    const engine::Vec3 current = Horizontal(body.Forward());
    // A straight move towards a target right behind only shortens the forward vector and never turns it: such a
    // turn starts to the side.
    if (glm::dot(current, direction) < kBehindDot)
        direction = body.Right();
    const engine::Vec3 forward = engine::math::MoveTowards(current, direction, maxStep);
    // A vector with almost no horizontal length gives no heading, so the body keeps the one it
    // has.
    if (glm::dot(Horizontal(forward), Horizontal(forward)) > 1e-10f)
        body.SetForward(forward);
}

void PetMover::SetForward(const engine::Vec3& direction) {
    const engine::Vec3 flat = Horizontal(direction);
    if (glm::dot(flat, flat) > 1e-10f)
        _agent->Owner().SetForward(flat);
}

// Plays the take-off, carries the body over the link frame by frame, then plays the landing before
// the agent takes over again. The flag stays set through all of it, both waits included.
engine::Routine PetMover::Jump() {
    _isJumping = true;
    engine::Animator* animator = _animator.TryGet();
    if (animator)
        animator->SetTrigger(kStartJump);
    co_await engine::Seconds(_jumpStartDuration);

    engine::NavMeshAgent& agent = *_agent;
    engine::SceneObject& body = agent.Owner();
    const engine::Vec3 start = body.Position();
    // The link's end lies on the mesh, while the body rides above it by the agent's base offset.
    const engine::Vec3 end = agent.CurrentOffMeshLinkData().endPosition + engine::math::kUp * agent.baseOffset;
    agent.updateRotation = false;
    for (float t = 0; t < 1;) {
        const float dt = engine::Time::DeltaTime();
        // A straight line plus a parabola that is zero at both ends and peaks halfway. With a
        // height of 2 the lift is 1.5 at t = 0.25 and 2 at t = 0.5.
        body.SetPosition(start + (end - start) * engine::math::Clamp01(t) +
                         engine::math::kUp * (4 * _jumpHeight * (t - t * t)));
        t += dt / _jumpDuration;
        TurnTowards(end, kJumpTurnSpeed * dt);
        co_await engine::NextFrame();
    }
    if (animator)
        animator->SetTrigger(kEndJump);
    co_await engine::Seconds(_jumpEndDuration);
    // Rotation stays with the mover if a target is being watched, whether that began before or
    // during the jump.
    agent.updateRotation = !_isWatchingTarget;
    // The link must be completed before OnUpdate next sees the flag cleared, or the same link
    // would start another jump.
    agent.CompleteOffMeshLink();
    _isJumping = false;
}

// PetAI ----------------------------------------------------------------------------------------------------------

void PetAI::Describe(engine::Fields& fields) {
    fields.Required("behaviour", _behaviour);
    fields.Required("self", _self);
    fields.Optional("selfTrm", _selfTrm);
    fields.Optional("animator", _animator);
    fields.Required("mover", _mover);
}

engine::BehaviourTree& PetAI::Behaviour() const {
    return *_behaviour;
}

void PetAI::OnCreate() {
    engine::BehaviourTree& tree = *_behaviour;
    tree.SetVariable("Self", _self);
    // Without a transform of its own in the content, the tree gets the object that owns the pet.
    tree.SetVariable("SelfTrm", _selfTrm ? _selfTrm : engine::Ref<engine::SceneObject>(&_self->Owner()));
    tree.SetVariable("Animator", _animator);
    tree.SetVariable("Mover", _mover);
    // The tree may declare these itself; whichever comes first, both sides end up holding the same variable.
    engine::SharedVariables& variables = tree.Variables();
    _moveToDestFlag = variables.Declare<bool>("MoveToDestination");
    _destination = variables.Declare<engine::Vec3>("Destination");
    _target = variables.Declare<foundation::TargetableReference>("Target");
    // A variable held as another kind comes back empty. That is only logged, so the methods below
    // test each variable before using it.
    if (!_moveToDestFlag || !_destination || !_target)
        engine::Log::Error("{}the tree holds MoveToDestination, Destination or Target as another kind", LogPrefix());
}

void PetAI::EnableBehaviour() {
    _behaviour->EnableBehaviour();
}

void PetAI::DisableBehaviour() {
    _behaviour->DisableBehaviour();
    // The target is cleared so that a tree enabled again later does not resume with one from
    // before the stop.
    DropTarget();
}

void PetAI::DropTarget() {
    if (_target)
        _target->value = {};
}

void PetAI::SetDestination(const engine::Vec3& point) {
    // The point goes both to the tree's variable and straight to the mover. The mover ignores it
    // while its agent is disabled or off the mesh, but the variable keeps it.
    if (_destination)
        _destination->value = point;
    _mover->SetDestination(point);
}

void PetAI::MoveToDestination(const engine::Vec3& point) {
    // The point is stored before the flag is raised, so a tree that sees the flag finds the new
    // destination.
    SetDestination(point);
    if (_moveToDestFlag)
        _moveToDestFlag->value = true;
}

// Only lowers the flag. The stored point and the agent's path are left as they are, so halting the
// agent takes the mover's StopMoving.
void PetAI::StopMovingToDestination() {
    if (_moveToDestFlag)
        _moveToDestFlag->value = false;
}

}  // namespace world
