/*
 * Describes a humanoid as a flat list of bones and turns such a list into scene objects for a
 * physics puppet. The list is built once and handed out by reference; the builder then walks it in
 * order, growing two trees with the same shape, one of plain objects to follow and one with
 * bodies, colliders and joints. Parents are named by their index in the list, so a bone has to
 * come after its parent. When both trees stand, the puppet component on the root is given the
 * pairs of matching objects as muscles.
 */
#include "engine/ragdoll/robot_rig.h"

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Masses in kilograms: a walk's footfalls stay well under the impulse that cracks a bone (85 N·s), a hard throw
// passes it, and pushes of 1,500 to 30,000 N over a step range from a stagger to a flight.
RigDescription MakeRobot() {
    using Shape = RigBone::Shape;
    using Joint = RigBone::Joint;
    RigDescription rig;
    // A bone's place in this order is its index, which later entries use as `parent`; inserting
    // one before the chest or pelvis would break the literal 0 and 1 below.
    auto add = [&rig](RigBone bone) { rig.bones.push_back(std::move(bone)); };
    const Vec3 down(0, -1, 0), up(0, 1, 0), right(1, 0, 0);
    // Index 0 and the root of the tree: it keeps the default parent of -1 and no joint, so nothing
    // ties it to another body.
    add({.name = "Pelvis",
         .position = {0, 0.95f, 0},
         .shape = Shape::Box,
         .size = {0.30f, 0.20f, 0.20f},
         .mass = 10,
         .balance = true});
    // Positions are measured from the rig's root, not from the parent: 1.05 here against the
    // pelvis at 0.95 becomes a local offset of 0.10 in BuildPuppet.
    add({.name = "Chest",
         .parent = 0,
         .position = {0, 1.05f, 0},
         .shape = Shape::Box,
         .center = {0, 0.18f, 0},
         .size = {0.36f, 0.34f, 0.22f},
         .mass = 12,
         .joint = Joint::ConeTwist,
         .axis = up,
         .secondaryAxis = right,
         .twist = 25,
         .swing1 = 30,
         .swing2 = 25});
    add({.name = "Head",
         .parent = 1,
         .position = {0, 1.42f, 0},
         .shape = Shape::Sphere,
         .center = {0, 0.14f, 0},
         .radius = 0.12f,
         .mass = 4,
         .balance = true,
         .joint = Joint::ConeTwist,
         .axis = up,
         .secondaryAxis = right,
         .twist = 40,
         .swing1 = 35,
         .swing2 = 25});
    // Mirrors the limb across x: -1 gives the left side at x = -0.25, 1 the right side at x =
    // 0.25.
    for (float side : {-1.0f, 1.0f}) {
        std::string suffix = side < 0 ? "L" : "R";
        // Taken before the add, so it is the index the upper arm is about to get (3 on the left, 5
        // on the right) and the lower arm can name it as parent.
        int upperArm = static_cast<int>(rig.bones.size());
        // Limbs keep the default capsule shape. The centre lies half the height below the joint,
        // so this one spans y = 1.36 down to 1.06, just above the elbow at 1.05.
        add({.name = "UpperArm" + suffix,
             .parent = 1,
             .position = {0.25f * side, 1.36f, 0},
             .center = {0, -0.15f, 0},
             .radius = 0.055f,
             .height = 0.30f,
             .mass = 2.5f,
             .joint = Joint::ConeTwist,
             .axis = down,
             .secondaryAxis = right,
             .twist = 45,
             .swing1 = 90,
             .swing2 = 80});
        // Elbow and knee hinge about the same x axis with mirrored limits, -140 to 2 here and -2
        // to 140 for the knee, so they fold in opposite directions and overextend by at most 2
        // degrees.
        add({.name = "LowerArm" + suffix,
             .parent = upperArm,
             .position = {0.25f * side, 1.05f, 0},
             .center = {0, -0.14f, 0},
             .radius = 0.05f,
             .height = 0.28f,
             .mass = 1.5f,
             .joint = Joint::Hinge,
             .axis = right,
             .minAngle = -140,
             .maxAngle = 2});
    }
    for (float side : {-1.0f, 1.0f}) {
        std::string suffix = side < 0 ? "L" : "R";
        int upperLeg = static_cast<int>(rig.bones.size());
        add({.name = "UpperLeg" + suffix,
             .parent = 0,
             .position = {0.10f * side, 0.88f, 0},
             .center = {0, -0.20f, 0},
             .radius = 0.075f,
             .height = 0.40f,
             .mass = 6,
             .joint = Joint::ConeTwist,
             .axis = down,
             .secondaryAxis = right,
             .twist = 20,
             .swing1 = 80,
             .swing2 = 35});
        // The capsule ends at the root's height: 0.47 - 0.235 - 0.235 = 0, so the robot stands on
        // its origin. Changing a leg length means moving the joints above it too.
        add({.name = "LowerLeg" + suffix,
             .parent = upperLeg,
             .position = {0.10f * side, 0.47f, 0},
             .center = {0, -0.235f, 0},
             .radius = 0.07f,
             .height = 0.47f,
             .mass = 4,
             .joint = Joint::Hinge,
             .axis = right,
             .minAngle = -2,
             .maxAngle = 140});
    }
    return rig;
}

// Reads just the size fields that belong to the bone's shape; the others may stay at their
// defaults.
void AddCollider(SceneObject& object, const RigBone& bone) {
    switch (bone.shape) {
        case RigBone::Shape::Box: {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetSize(bone.size);
            box.SetCenter(bone.center);
            break;
        }
        case RigBone::Shape::Sphere: {
            auto& sphere = object.AddComponent<SphereCollider>();
            sphere.SetRadius(bone.radius);
            sphere.SetCenter(bone.center);
            break;
        }
        case RigBone::Shape::Capsule: {
            auto& capsule = object.AddComponent<CapsuleCollider>();
            capsule.SetRadius(bone.radius);
            capsule.SetHeight(bone.height);
            capsule.SetCenter(bone.center);
            break;
        }
    }
}

// Hinges use the angle range, cones the twist and swing limits. Joint::None adds no component,
// which leaves the bone unattached to its parent's body.
void AddJoint(SceneObject& object, const RigBone& bone, Rigidbody& parent) {
    if (bone.joint == RigBone::Joint::Hinge) {
        auto& hinge = object.AddComponent<HingeJoint>();
        hinge.SetAxis(bone.axis);
        hinge.SetLimits(bone.minAngle, bone.maxAngle);
        hinge.SetConnectedBody(&parent);
    } else if (bone.joint == RigBone::Joint::ConeTwist) {
        auto& cone = object.AddComponent<ConfigurableJoint>();
        cone.SetAxis(bone.axis);
        cone.SetSecondaryAxis(bone.secondaryAxis);
        cone.SetLimits(bone.twist, bone.swing1, bone.swing2);
        cone.SetConnectedBody(&parent);
    }
}

}  // namespace

float RigDescription::TotalMass() const {
    float total = 0;
    for (const RigBone& bone : bones)
        total += bone.mass;
    return total;
}

// The static is built on the first call and shared afterwards, so the reference stays valid for
// callers to keep while the program runs.
const RigDescription& RobotRig() {
    static const RigDescription rig = MakeRobot();
    return rig;
}

RagdollPuppet& BuildPuppet(Scene& scene, const RigDescription& rig, const Vec3& position, const Quat& rotation,
                           const std::string& name) {
    SceneObject& root = scene.CreateObject(name);
    root.SetPositionAndRotation(position, rotation);
    SceneObject& targetRoot = root.CreateChild("Target");
    SceneObject& ragdollRoot = root.CreateChild("Ragdoll");
    std::vector<SceneObject*> targets, bones;
    for (const RigBone& bone : rig.bones) {
        // Plain subtraction is enough to get the local offset because bones have no rotation at
        // rest. The left upper arm under the chest gets (-0.25, 1.36 - 1.05, 0) = (-0.25, 0.31,
        // 0).
        Vec3 parentPosition = bone.parent >= 0 ? rig.bones[bone.parent].position : Vec3(0);
        // Indexing by parent relies on the parent having been pushed in an earlier pass; a child
        // listed first would read past the end of the vector.
        SceneObject& target = (bone.parent >= 0 ? *targets[bone.parent] : targetRoot).CreateChild(bone.name);
        target.SetLocalPosition(bone.position - parentPosition);
        targets.push_back(&target);
        SceneObject& object = (bone.parent >= 0 ? *bones[bone.parent] : ragdollRoot).CreateChild(bone.name);
        object.SetLocalPosition(bone.position - parentPosition);
        bones.push_back(&object);
        auto& body = object.AddComponent<Rigidbody>();
        body.SetMass(bone.mass);
        body.SetAngularDrag(0.05f);
        AddCollider(object, bone);
        // The parent's Rigidbody already exists, as it was added when that bone was visited. A
        // root bone gets no joint, whatever its `joint` field says.
        if (bone.parent >= 0)
            AddJoint(object, bone, *bones[bone.parent]->GetComponent<Rigidbody>());
    }
    auto& puppet = root.AddComponent<RagdollPuppet>();
    puppet.SetTargetRoot(targetRoot);
    puppet.SetRagdollRoot(ragdollRoot);
    // `bones`, `targets` and the rig share one index, so muscles added in this order match the
    // parent indices passed with them.
    for (size_t i = 0; i < rig.bones.size(); ++i)
        puppet.AddMuscle(*bones[i], *targets[i], rig.bones[i].parent, rig.bones[i].balance);
    return puppet;
}

}  // namespace engine
