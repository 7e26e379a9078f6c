// Joints between two bodies, or between a body and the world: fixed, hinge and cone-twist, breakable by force.
#pragma once

#include <limits>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
struct NativeJoint;

/// The base of joints. A joint sits on an object with a Rigidbody and holds it to `connectedBody` (or to the
/// world when empty) as the two were placed when the joint was made. A joint whose force passes `breakForce`
/// breaks: it raises Broken and destroys itself.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    void Describe(Fields& fields) override;

    Rigidbody* ConnectedBody() const { return _connectedBody.TryGet(); }
    void SetConnectedBody(Rigidbody* body);
    /// Where the joint sits, in this object's space.
    const Vec3& Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& anchor);
    /// The main axis in this object's space (hinge axis; twist axis of a cone-twist joint).
    const Vec3& Axis() const { return _axis; }
    void SetAxis(const Vec3& axis);
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    /// Whether the two joined bodies collide with each other (off by default).
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    /// Whether the joint is in the simulation now.
    bool IsActive() const;

    /// Raised with the force that broke the joint.
    Event<float> Broken;

    /// Engine use.
    enum class Kind { Fixed, Hinge, ConeTwist };
    virtual Kind JointKind() const = 0;
    NativeJoint* Native() const { return _native; }

protected:
    /// Remakes the constraint; with `reframe` the rest pose is taken again from the bodies' poses now.
    void Changed(bool reframe = true);

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<Rigidbody> _connectedBody;
    Vec3 _anchor{0};
    Vec3 _axis{1, 0, 0};
    float _breakForce = std::numeric_limits<float>::infinity();
    bool _enableCollision = false;
    uint32_t _serial = 0;
    NativeJoint* _native = nullptr;
};

/// Holds the two bodies rigidly together.
class FixedJoint final : public Joint {
public:
    Kind JointKind() const override { return Kind::Fixed; }
};

/// Lets the bodies turn about the axis only, optionally within limits (degrees from the pose when made).
class HingeJoint final : public Joint {
public:
    void Describe(Fields& fields) override;
    bool UseLimits() const { return _useLimits; }
    float MinAngle() const { return _minAngle; }
    float MaxAngle() const { return _maxAngle; }
    void SetLimits(float minDegrees, float maxDegrees);
    void SetUseLimits(bool use);
    Kind JointKind() const override { return Kind::Hinge; }

private:
    bool _useLimits = false;
    float _minAngle = -90;
    float _maxAngle = 90;
};

/// A ball joint with a twist about the axis and a cone of swings around it, each within limits (degrees).
/// The limits of a ragdoll's shoulders, hips, spine and neck.
class ConfigurableJoint final : public Joint {
public:
    void Describe(Fields& fields) override;
    float TwistLimit() const { return _twistLimit; }
    float Swing1Limit() const { return _swing1Limit; }
    float Swing2Limit() const { return _swing2Limit; }
    /// Twist either way about the axis; swing 1 about the secondary axis; swing 2 about the third.
    void SetLimits(float twistDegrees, float swing1Degrees, float swing2Degrees);
    const Vec3& SecondaryAxis() const { return _secondaryAxis; }
    void SetSecondaryAxis(const Vec3& axis);
    Kind JointKind() const override { return Kind::ConeTwist; }

private:
    float _twistLimit = 30;
    float _swing1Limit = 45;
    float _swing2Limit = 45;
    Vec3 _secondaryAxis{0, 1, 0};
};

}  // namespace engine
