// Inside the physics module: the world's bookkeeping shared by the components, the step and the queries.
// Game code uses physics.h, rigidbody.h, collider.h and joint.h instead.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

class btCollisionObject;
class btCollisionShape;
class btTypedConstraint;

namespace engine {

class Joint;
class Rigidbody;
class SceneObject;

/// One collider's share of a simulated object: its pose in the object's frame and its shape in metres.
struct ColliderPart {
    Collider* collider = nullptr;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    ColliderShape shape;  ///< scaled
    Vec3 scale{1};        ///< the collider object's scale when built
    btCollisionShape* bulletShape = nullptr;
};

struct NativeShapes;

/// The physics world's object for a Rigidbody, a static collider, or a trigger collider riding on a body.
struct NativeObject {
    NativeObject();
    ~NativeObject();

    Rigidbody* rigidbody = nullptr;  ///< the body it is or rides on
    Collider* owner = nullptr;       ///< the collider that owns a static or riding object
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<NativeShapes> shapes;
    std::vector<Collider*> members;  ///< a body's colliders, by serial
    std::vector<ColliderPart> parts;
    Vec3 principalPosition{0};  ///< the frame of `object` in the owning scene object's frame
    Quat principalRotation{1, 0, 0, 0};
    Vec3 lastGoodPosition{0};
    Quat lastGoodRotation{1, 0, 0, 0};
    uint32_t serial = 0;
    uint64_t syncedVersion = 0;
    uint32_t generation = 0;  ///< counts rebuilds, so joints know when to remake themselves
    int layer = 0;
    int depth = 0;
    bool inWorld = false;
    bool dirty = true;
    bool trigger = false;
    bool riding = false;  ///< a trigger collider that follows its body

    SceneObject& Object() const;
    bool IsDynamic() const;
};

/// A joint's constraint and the frames it was made with.
struct NativeJoint {
    NativeJoint();
    ~NativeJoint();

    std::unique_ptr<btTypedConstraint> constraint;
    NativeObject* a = nullptr;
    NativeObject* b = nullptr;
    uint32_t generationA = 0, generationB = 0;
    bool framed = false;  ///< the rest frames below were taken
    bool hadConnected = false;
    bool broken = false;
    Vec3 anchorA{0}, anchorB{0};  ///< in each object's unscaled space
    Quat frameA{1, 0, 0, 0}, frameB{1, 0, 0, 0};
};

/// The world's bookkeeping. Components register here; the step and queries read it.
class PhysicsWorld {
public:
    static void Add(Rigidbody& body);
    static void Remove(Rigidbody& body);
    static void Changed(Rigidbody& body);
    static void Add(Collider& collider);
    static void Remove(Collider& collider);
    static void Changed(Collider& collider);
    static void Add(Joint& joint);
    static void Remove(Joint& joint);
    static void Changed(Joint& joint, bool reframe);

    /// Builds what changed since the last step and takes in poses that game code wrote.
    static void Flush();
    static void Step(float deltaTime);
    static void DeliverContacts();
    static void Install();
    static void Reset();

    static void SetGravity(const Vec3& gravity);
    static Vec3 Gravity();
    static void LayersChanged();

    // Bodies.
    static Vec3 LinearVelocity(const NativeObject& native);
    static Vec3 AngularVelocity(const NativeObject& native);
    static void SetLinearVelocity(NativeObject& native, const Vec3& velocity);
    static void SetAngularVelocity(NativeObject& native, const Vec3& velocity);
    static void Activate(NativeObject& native);
    static void Deactivate(NativeObject& native);
    static bool IsActive(const NativeObject& native);
    /// Takes in a body's new drags at once; a body still waiting to be built picks them up when it is.
    static void ApplyDamping(NativeObject& native, float drag, float angularDrag);
    /// The frame of the native object in the world (the centre of mass for a single-collider body).
    static void FramePose(const NativeObject& native, Vec3& position, Quat& rotation);
    /// Moves a body and its scene object to a pose of the scene object.
    static void Teleport(Rigidbody& body, const Vec3& position, const Quat& rotation);
    static void ApplyPending(Rigidbody& body);

    // Queries.
    /// Calls `visit` for every object whose bounds meet the segment swept by a box of `inflate` half extents.
    static void ForEachAlongSegment(const Vec3& from, const Vec3& to, const Vec3& inflate,
                                    const std::function<void(NativeObject&)>& visit);
    /// Calls `visit` with each triangle of a mesh part that meets the box (in the part's frame).
    static void ForEachTriangle(const ColliderPart& part, const Vec3& boxMin, const Vec3& boxMax,
                                const std::function<void(const Vec3& a, const Vec3& b, const Vec3& c)>& visit);
    /// Calls `visit` for every collider that touches a shape (metres) placed at a pose.
    static void ForEachOverlap(const ColliderShape& shape, const Vec3& position, const Quat& rotation,
                               const std::function<void(Collider&)>& visit);
};

}  // namespace engine
