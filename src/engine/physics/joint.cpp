/*
 * Ties each joint's lifetime and settings to its constraint in PhysicsWorld. Enabling adds the
 * joint and every way of ending it removes it. Setters store their value and call Changed, whose
 * argument decides whether the rest pose is taken again: attachment and axis changes do so, while
 * force, collision and limit changes keep it.
 */
#include "engine/physics/joint.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    PhysicsWorld::Remove(*this);
}

void Joint::Describe(Fields& fields) {
    fields.Optional("connectedBody", _connectedBody);
    fields.Optional("anchor", _anchor);
    fields.Optional("axis", _axis);
    fields.Optional("breakForce", _breakForce);
    fields.Optional("enableCollision", _enableCollision);
}

void Joint::OnEnable() {
    PhysicsWorld::Add(*this);
}

void Joint::OnDisable() {
    PhysicsWorld::Remove(*this);
}

void Joint::OnDestroy() {
    PhysicsWorld::Remove(*this);
}

void Joint::Changed(bool reframe) {
    PhysicsWorld::Changed(*this, reframe);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    _connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const Vec3& anchor) {
    _anchor = anchor;
    Changed();
}

void Joint::SetAxis(const Vec3& axis) {
    _axis = axis;
    Changed();
}

void Joint::SetBreakForce(float force) {
    _breakForce = force;
    Changed(false);
}

void Joint::SetEnableCollision(bool enable) {
    _enableCollision = enable;
    Changed(false);
}

// Without a native joint the answer is false and nothing is flushed. Otherwise the world is
// flushed before the constraint pointer is read, so the result isn't taken ahead of that work.
bool Joint::IsActive() const {
    if (!_native)
        return false;
    PhysicsWorld::Flush();
    return _native->constraint != nullptr;
}

void HingeJoint::Describe(Fields& fields) {
    Joint::Describe(fields);
    fields.Optional("useLimits", _useLimits);
    fields.Optional("minAngle", _minAngle);
    fields.Optional("maxAngle", _maxAngle);
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    _minAngle = minDegrees;
    _maxAngle = maxDegrees;
    _useLimits = true;
    // Keeps the rest pose because angles count from it. With a hinge turned 30 degrees, reframing
    // would make that pose the new zero, and a maximum of 90 would then reach 120 from the old
    // one.
    Changed(false);
}

// Switching limits off leaves both angles stored, so switching them on again restores the same
// range.
void HingeJoint::SetUseLimits(bool use) {
    _useLimits = use;
    Changed(false);
}

void ConfigurableJoint::Describe(Fields& fields) {
    Joint::Describe(fields);
    fields.Optional("twistLimit", _twistLimit);
    fields.Optional("swing1Limit", _swing1Limit);
    fields.Optional("swing2Limit", _swing2Limit);
    fields.Optional("secondaryAxis", _secondaryAxis);
}

void ConfigurableJoint::SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees) {
    _twistLimit = twistDegrees;
    _swing1Limit = swing1Degrees;
    _swing2Limit = swing2Degrees;
    Changed(false);
}

void ConfigurableJoint::SetSecondaryAxis(const Vec3& axis) {
    _secondaryAxis = axis;
    Changed();
}

}  // namespace engine
