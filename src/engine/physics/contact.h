// The records that the physics step hands to components' contact and trigger callbacks.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// One point of a contact between two colliders, in world space.
struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};        ///< points away from the other collider, towards the receiver
    float separation = 0;  ///< negative while the colliders overlap
    float impulse = 0;     ///< impulse the solver applied at this point in the step (N·s)
};

/// A collision between the receiver's collider and another, delivered after each physics step while they touch.
/// The pointers are valid for the length of the callback only.
struct Contact {
    static constexpr int kMaxPoints = 4;

    Collider* thisCollider = nullptr;
    Rigidbody* thisRigidbody = nullptr;  ///< the receiver's body, or nullptr for a static collider
    Collider* collider = nullptr;        ///< the other collider
    Rigidbody* rigidbody = nullptr;      ///< the other body, or nullptr for a static collider
    Vec3 impulse{0};                     ///< total impulse on the receiver in this step (N·s)
    Vec3 relativeVelocity{0};            ///< receiver's velocity minus the other's at the first point
    std::array<ContactPoint, kMaxPoints> points{};
    int pointCount = 0;

    /// The other collider's object.
    SceneObject& Other() const;
    const ContactPoint& FirstPoint() const { return points[0]; }
};

/// A trigger collider's overlap with another collider, delivered once when it begins and once when it ends.
struct TriggerContact {
    Collider* thisCollider = nullptr;
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body, or nullptr
    SceneObject& Other() const;
};

}  // namespace engine
