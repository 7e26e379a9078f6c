// How a chaser moves: across the navigation mesh, or by setting a rigid body's velocity.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace world {

/// A chaser's legs: a destination, moving and stopping.
class EnemyMovement : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    virtual bool DestReached() const = 0;
    virtual float SpeedModifier() const { return _speedModifier; }
    virtual void SetSpeedModifier(float value) { _speedModifier = value; }
    float CurrentSpeed() const { return _maxSpeed * SpeedModifier(); }
    virtual void SetDestination(const engine::Vec3& destination) = 0;
    virtual void Move() = 0;
    virtual void Stop() = 0;
    virtual void DisablePhysics() = 0;

    engine::ReactiveProperty<bool> IsMoving{false};
    bool HasDestination() const { return _hasDestination; }

protected:
    float _maxSpeed = 3;
    float _stoppingDistance = 1;
    float _rotationSpeed = 15;
    bool _hasDestination = false;

private:
    float _speedModifier = 1;
};

/// Moves through a navigation-mesh agent; every operation waits for an active, enabled agent.
class NavMeshMovement final : public EnemyMovement {
public:
    static constexpr float kDefaultDistanceError = 0.08f;

    void Describe(engine::Fields& fields) override;
    bool DestReached() const override { return _destReached; }
    float SpeedModifier() const override { return _speedModifier; }
    void SetSpeedModifier(float value) override;
    void SetDestination(const engine::Vec3& destination) override;
    void Move() override;
    void Stop() override;
    void DisablePhysics() override;

protected:
    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    bool AgentReady() const;

    engine::Ref<engine::NavMeshAgent> _agent;
    engine::Ref<engine::Collider> _collider;
    bool _destReached = false;
    float _speedModifier = 1;
    engine::Vec3 _dest{0};
    float _distanceError = kDefaultDistanceError;
};

/// Moves a rigid body by setting its horizontal velocity toward the destination.
class PhysicsMovement final : public EnemyMovement {
public:
    void Describe(engine::Fields& fields) override;
    bool DestReached() const override { return _destReached; }
    void SetDestination(const engine::Vec3& destination) override;
    void Move() override;
    void Stop() override;
    void DisablePhysics() override;

protected:
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    bool _destReached = false;
    engine::Vec3 _dest{0};
};

}  // namespace world
