// A simulated body: the colliders on its object and its children move with it.
#pragma once

#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

struct NativeObject;

/// How a force given to a body is applied at the next physics step.
enum class ForceMode {
    Force,           ///< newtons, over the step, divided by mass
    Impulse,         ///< newton-seconds, at once, divided by mass
    Acceleration,    ///< metres per second squared over the step, whatever the mass
    VelocityChange,  ///< metres per second at once, whatever the mass
};

/// Axes along or about which a body does not move (world axes), combinable with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 7,
    FreezeRotation = 7 << 3,
    FreezeAll = 63,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (uint32_t(set) & uint32_t(flag)) == uint32_t(flag);
}

/// A rigid body on a scene object. Its pose is written back to the object after every step; writing the object's
/// pose from game code teleports it. Forces accumulate until the next step. Fast bodies sweep to avoid tunnelling.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    void Describe(Fields& fields) override;

    float Mass() const { return _mass; }
    void SetMass(float mass);
    /// Linear drag: each step the velocity is divided by (1 + drag × step).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Whether fast motion is swept against other colliders (on by default).
    bool IsContinuous() const { return _continuous; }
    void SetContinuous(bool continuous);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    /// Velocity of the body's material at a world point.
    Vec3 PointVelocity(const Vec3& point) const;

    /// The body object's world position and rotation (as the physics world holds them).
    Vec3 Position() const;
    Quat Rotation() const;
    /// Teleports the body and its object.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    /// Centre of mass in world space, and in the object's own space.
    Vec3 WorldCenterOfMass() const;
    Vec3 LocalCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// A push away from `position` that fades linearly to nothing at `radius`, applied at the centre of mass;
    /// `upwardsModifier` moves the explosion's centre that far down, lifting what it pushes.
    void AddExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    /// Engine use: the body's state in the physics world.
    NativeObject* Native() const { return _native; }
    uint32_t Serial() const { return _serial; }

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Touch();

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _kinematic = false;
    bool _continuous = true;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Forces and impulses waiting for the next step, in world space.
    Vec3 _force{0}, _torque{0}, _impulse{0}, _angularImpulse{0};
    bool _hasPending = false;
    uint32_t _serial = 0;
    NativeObject* _native = nullptr;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::ForceMode, {0, "Force"}, {1, "Impulse"}, {2, "Acceleration"}, {3, "VelocityChange"});
SCRAPSTORM_ENUM_NAMES(engine::RigidbodyConstraints, {0, "None"}, {1, "FreezePositionX"}, {2, "FreezePositionY"},
                      {4, "FreezePositionZ"}, {8, "FreezeRotationX"}, {16, "FreezeRotationY"}, {32, "FreezeRotationZ"},
                      {7, "FreezePosition"}, {56, "FreezeRotation"}, {63, "FreezeAll"});
