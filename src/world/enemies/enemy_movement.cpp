/*
 * Brings a chaser to a destination, either through a navigation agent or by writing a rigid body's
 * velocity. In both, the physics step tests for arrival and calls Stop, which clears IsMoving but
 * keeps the destination, so a later Move can resume. The agent version needs Move after
 * SetDestination, while the rigid-body version calls it itself.
 */
#include "world/enemies/enemy_movement.h"

#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace world {

void EnemyMovement::Describe(engine::Fields& fields) {
    fields.Optional("maxSpeed", _maxSpeed);
    fields.Optional("stoppingDistance", _stoppingDistance);
    fields.Optional("rotationSpeed", _rotationSpeed);
}

void NavMeshMovement::Describe(engine::Fields& fields) {
    EnemyMovement::Describe(fields);
    fields.Required("agent", _agent);
    fields.Optional("collider", _collider);
    fields.Optional("distanceError", _distanceError);
}

bool NavMeshMovement::AgentReady() const {
    auto* agent = _agent.TryGet();
    return agent && agent->IsActiveAndEnabled();
}

void NavMeshMovement::OnCreate() {
    _agent->speed = CurrentSpeed();
    _agent->angularSpeed = _rotationSpeed;
    _agent->stoppingDistance = _stoppingDistance;
}

void NavMeshMovement::SetSpeedModifier(float value) {
    _speedModifier = value;
    // The modifier is stored even without an agent, so CurrentSpeed still reflects it. A maximum
    // of 3 with a modifier of 0.5 gives 1.5.
    if (auto* agent = _agent.TryGet())
        agent->speed = _maxSpeed * value;
}

void NavMeshMovement::SetDestination(const engine::Vec3& destination) {
    // A destination given while the agent is not ready is dropped, not queued; the caller has to
    // give it again.
    if (!AgentReady())
        return;
    _destReached = false;
    _hasDestination = true;
    _dest = destination;
    _agent->SetDestination(destination);
}

void NavMeshMovement::Move() {
    if (!AgentReady() || !_hasDestination)
        return;
    IsMoving.SetValue(true);
    _agent->SetStopped(false);
}

void NavMeshMovement::OnPhysicsStep() {
    if (!AgentReady())
        return;
    // A stopped robot stays stopped: the body's get-up lets its agent go again, even while a hold still keeps it.
    if (!IsMoving.Value()) {
        if (!_agent->IsStopped()) {
            _agent->SetStopped(true);
            _agent->SetVelocity(engine::Vec3(0));
        }
        return;
    }
    const float distance = glm::length(_agent->Owner().Position() - _dest);
    // The agent's radius widens the arrival range: a stopping distance of 1, a radius of 0.5 and
    // an error of 0.08 count as arrived within 1.58.
    _destReached = distance <= _stoppingDistance + _agent->radius + _distanceError;
    if (_destReached)
        Stop();
}

void NavMeshMovement::Stop() {
    if (!AgentReady())
        return;
    IsMoving.SetValue(false);
    _agent->SetStopped(true);
    _agent->SetVelocity(engine::Vec3(0));
}

void NavMeshMovement::DisablePhysics() {
    if (!AgentReady())
        return;
    // Stop and the path reset come before the agent is disabled, because Stop does nothing once
    // the agent is not ready.
    Stop();
    _agent->ResetPath();
    _agent->SetEnabled(false);
    if (auto* collider = _collider.TryGet())
        collider->SetEnabled(false);
}

void PhysicsMovement::Describe(engine::Fields& fields) {
    EnemyMovement::Describe(fields);
    fields.Required("rigidbody", _rigidbody);
    fields.Optional("collider", _collider);
}

void PhysicsMovement::SetDestination(const engine::Vec3& destination) {
    _dest = destination;
    _hasDestination = true;
    _destReached = false;
    Move();
}

void PhysicsMovement::Move() {
    if (!_hasDestination)
        return;
    IsMoving.SetValue(true);
    _destReached = false;
}

void PhysicsMovement::OnPhysicsStep() {
    if (!IsMoving.Value())
        return;
    engine::Rigidbody& body = *_rigidbody;
    const engine::Vec3 position = body.Position();
    // Arrival is measured in three dimensions, so a height difference counts here although the
    // steering below ignores it.
    if (glm::length(position - _dest) <= _stoppingDistance) {
        _destReached = true;
        Stop();
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    engine::Vec3 flat = _dest - position;
    flat.y = 0;
    const engine::Vec3 direction = engine::math::Normalized(flat);
    const float speed = CurrentSpeed();
    // The vertical velocity is kept, so falling goes on undisturbed. From the origin toward (3, 5,
    // 4) at speed 3, the direction is (0.6, 0, 0.8) and the horizontal velocity (1.8, 2.4).
    body.SetVelocity({direction.x * speed, body.Velocity().y, direction.z * speed});
    engine::SceneObject& object = body.Owner();
    // No turn this step leaves the body's rotation alone, roll and all.
    const float step = _rotationSpeed * dt;
    if (step <= 0)
        return;
    const engine::Vec3 forward = engine::math::MoveTowards(object.Forward(), direction, step);
    // Moving the forward vector straight toward an opposite direction can pass through zero, which
    // gives no facing to set.
    if (glm::length(forward) > engine::math::kEpsilon)
        object.SetForward(forward);
}

void PhysicsMovement::Stop() {
    _rigidbody->SetVelocity(engine::Vec3(0));
    IsMoving.SetValue(false);
}

void PhysicsMovement::DisablePhysics() {
    _rigidbody->SetKinematic(true);
    if (auto* collider = _collider.TryGet())
        collider->SetEnabled(false);
}

}  // namespace world
