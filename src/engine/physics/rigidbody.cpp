/*
 * Holds a body's settings and turns calls on it into work for PhysicsWorld, reached through the
 * shared `_native` object. Most setters store a value and mark the body changed, which leaves the
 * rebuild for later; drags go straight to the native object. Velocity, centre of mass and sleep
 * calls flush first if the body is dirty, so they act on up-to-date state. Forces and torques are
 * only summed in pending fields here, while pose changes teleport the body and its scene object
 * together.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Exact comparison on purpose: even a tiny component counts, and only a vector of pure zeros
// doesn't.
bool Pending(const Vec3& v) {
    return v.x != 0 || v.y != 0 || v.z != 0;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Disabling, destroying and destruction each call Remove, so Remove must accept a body that has
// already been taken out.
Rigidbody::~Rigidbody() {
    PhysicsWorld::Remove(*this);
}

void Rigidbody::Describe(Fields& fields) {
    fields.Optional("mass", _mass);
    fields.Optional("drag", _drag);
    fields.Optional("angularDrag", _angularDrag);
    fields.Optional("useGravity", _useGravity);
    fields.Optional("isKinematic", _kinematic);
    fields.Optional("continuous", _continuous);
    fields.Optional("constraints", _constraints);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Add(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Remove(*this);
}

void Rigidbody::OnDestroy() {
    PhysicsWorld::Remove(*this);
}

void Rigidbody::Touch() {
    PhysicsWorld::Changed(*this);
}

void Rigidbody::SetMass(float mass) {
    // Keeps the mass above zero: SetMass(0) stores 0.0001.
    _mass = std::max(mass, 1e-4f);
    Touch();
}

// Drags change often on live bodies (a robot that dies or lands), so they reach the body directly: a rebuild would
// remake its joints and wake it.
void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    if (_native)
        PhysicsWorld::ApplyDamping(*_native, _drag, _angularDrag);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_native)
        PhysicsWorld::ApplyDamping(*_native, _drag, _angularDrag);
}

void Rigidbody::SetUseGravity(bool use) {
    // An unchanged value returns early, which spares the body a needless rebuild.
    if (_useGravity == use)
        return;
    _useGravity = use;
    Touch();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (_kinematic == kinematic)
        return;
    _kinematic = kinematic;
    Touch();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    Touch();
}

void Rigidbody::SetContinuous(bool continuous) {
    _continuous = continuous;
    Touch();
}

Vec3 Rigidbody::Velocity() const {
    if (!_native)
        return Vec3(0);
    // Flush works on the whole world, so even this const getter can build other changed objects.
    if (_native->dirty)
        PhysicsWorld::Flush();
    return PhysicsWorld::LinearVelocity(*_native);
}

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!_native)
        return;
    if (_native->dirty)
        PhysicsWorld::Flush();
    PhysicsWorld::SetLinearVelocity(*_native, velocity);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (!_native)
        return Vec3(0);
    if (_native->dirty)
        PhysicsWorld::Flush();
    return PhysicsWorld::AngularVelocity(*_native);
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!_native)
        return;
    if (_native->dirty)
        PhysicsWorld::Flush();
    PhysicsWorld::SetAngularVelocity(*_native, velocity);
}

Vec3 Rigidbody::PointVelocity(const Vec3& point) const {
    // Adds the spin's share, angular velocity cross lever arm: spinning at (0, 2, 0), a point 1
    // along x from the centre of mass gains (0, 0, -2).
    return Velocity() + glm::cross(AngularVelocity(), point - WorldCenterOfMass());
}

Vec3 Rigidbody::Position() const {
    return Owner().Position();
}

Quat Rigidbody::Rotation() const {
    return Owner().Rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
    PhysicsWorld::Teleport(*this, position, Owner().Rotation());
}

void Rigidbody::SetRotation(const Quat& rotation) {
    PhysicsWorld::Teleport(*this, Owner().Position(), rotation);
}

void Rigidbody::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    PhysicsWorld::Teleport(*this, position, rotation);
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    // Until a native object is built, the scene object's position stands in for the centre.
    if (!_native || !_native->object)
        return Owner().Position();
    if (_native->dirty)
        PhysicsWorld::Flush();
    Vec3 position;
    Quat rotation;
    PhysicsWorld::FramePose(*_native, position, rotation);
    return position;
}

Vec3 Rigidbody::LocalCenterOfMass() const {
    if (!_native)
        return Vec3(0);
    if (_native->dirty)
        PhysicsWorld::Flush();
    // The stored offset includes scale, so it is divided out: an offset of 1 at scale 2 gives 0.5.
    // The floor prevents division by zero on a flattened axis.
    return _native->principalPosition / glm::max(glm::abs(Owner().LossyScale()), Vec3(1e-6f));
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            _force += force;
            break;
        case ForceMode::Acceleration:
            // Mass is applied at the time of the call, so a later SetMass doesn't rescale what is
            // already summed. With mass 2, an acceleration of 3 adds a force of 6.
            _force += force * _mass;
            break;
        case ForceMode::Impulse:
            _impulse += force;
            break;
        case ForceMode::VelocityChange:
            _impulse += force * _mass;
            break;
    }
    // Once set, the flag stays set here even if later forces cancel the sum.
    _hasPending = _hasPending || Pending(force);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    AddForce(Owner().Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm starts at the centre of mass, so a force through that point adds no torque.
    // Passing the same mode scales both parts alike.
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    // Acceleration and velocity change modes scale by mass alone: the inertia's shape stays in the solver.
    switch (mode) {
        case ForceMode::Force:
            _torque += torque;
            break;
        case ForceMode::Acceleration:
            _torque += torque * _mass;
            break;
        case ForceMode::Impulse:
            _angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            _angularImpulse += torque * _mass;
            break;
    }
    _hasPending = _hasPending || Pending(torque);
}

void Rigidbody::AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 center = WorldCenterOfMass();
    // Lowering the origin by a positive modifier tilts the push upwards.
    Vec3 origin = position - math::kUp * upwardsModifier;
    Vec3 offset = center - origin;
    float distance = glm::length(offset);
    // Beyond the radius the falloff would turn negative and pull the body in. A radius of zero or
    // less means unlimited reach at full force.
    if (radius > 0 && distance > radius)
        return;
    // Linear falloff: at distance 4 with radius 10, 0.6 of the force remains.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vec3 direction = math::Normalized(offset);
    // A blast exactly at the centre has no direction, so it pushes straight up.
    if (direction == Vec3(0))
        direction = math::kUp;
    AddForce(direction * force * falloff, mode);
}

void Rigidbody::Sleep() {
    if (!_native)
        return;
    // Rebuilding can wake a body, so pending changes go in before it is put to sleep.
    if (_native->dirty)
        PhysicsWorld::Flush();
    PhysicsWorld::Deactivate(*_native);
}

void Rigidbody::WakeUp() {
    if (!_native)
        return;
    if (_native->dirty)
        PhysicsWorld::Flush();
    PhysicsWorld::Activate(*_native);
}

bool Rigidbody::IsSleeping() const {
    // A body that isn't built yet reports as awake, and asking doesn't trigger a flush.
    return _native && _native->object && !PhysicsWorld::IsActive(*_native);
}

}  // namespace engine
