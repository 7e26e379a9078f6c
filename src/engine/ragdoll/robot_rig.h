// The robot's rig in code: eleven bones with their shapes, masses and joint limits, and a builder that makes a
// puppet of them. The benchmark builds the same bodies in bare Bullet from this description.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class RagdollPuppet;
class Scene;
class SceneObject;

/// One bone of a rig at rest: where its joint sits, its collider and mass, and its joint to the parent bone.
struct RigBone {
    enum class Shape { Box, Sphere, Capsule };
    enum class Joint { None, Hinge, ConeTwist };

    std::string name;
    int parent = -1;
    Vec3 position{0};  ///< of the bone's origin (its joint), relative to the rig's root at rest
    Shape shape = Shape::Capsule;
    Vec3 center{0};  ///< of the collider, from the bone's origin
    Vec3 size{0};    ///< box
    float radius = 0;
    float height = 0;  ///< capsule along y, end to end
    float mass = 1;
    bool balance = false;
    Joint joint = Joint::None;
    Vec3 axis{1, 0, 0};  ///< hinge axis, or the twist axis of a cone
    Vec3 secondaryAxis{0, 1, 0};
    float minAngle = 0, maxAngle = 0;         ///< hinge, degrees
    float twist = 0, swing1 = 0, swing2 = 0;  ///< cone, degrees
};

/// A rig's bones, parents before children.
struct RigDescription {
    std::vector<RigBone> bones;
    float TotalMass() const;
};

/// The robot: pelvis, chest, head, upper and lower arms, upper and lower legs (54 kg, 1.68 m).
const RigDescription& RobotRig();

/// Builds a puppet object named `name` at a pose in `scene`: its child "Target" holds the animated tree and
/// "Ragdoll" the bones, each with a Rigidbody, a collider and a joint to its parent bone.
RagdollPuppet& BuildPuppet(Scene& scene, const RigDescription& rig, const Vec3& position, const Quat& rotation,
                           const std::string& name = "Robot");

}  // namespace engine
