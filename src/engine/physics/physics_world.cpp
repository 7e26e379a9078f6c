// The physics world on Bullet: building bodies from colliders, stepping, writing poses back, joints and contacts.
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/process.h"
#include "engine/core/time.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Shapes thinner than this are held at it, so that a body scaled to nothing stays solvable.
constexpr float kMinShapeSize = 1e-3f;
// Inertia never falls below that of a sphere of this radius, so tiny bodies do not spin up without bound.
constexpr float kMinInertiaRadius = 0.02f;
// Upper bound of the collision margin given to boxes; MakeShape lowers it for small ones.
constexpr float kDefaultMargin = 0.04f;
// A body faster than this (m/s) after a step is taken as blown up and put back.
constexpr float kMaxSpeed = 1e4f;
// Share of a body's smallest half size used as the radius of its continuous sweep. Below 1, the
// swept sphere stays inside the shape.
constexpr float kCcdRadiusFraction = 0.9f;

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The two libraries order quaternions differently: the Bullet constructor takes w last, the glm
// one takes it first. Swapping them here would compile and turn bodies wrongly.
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// World scale without its signs, held at a minimum on each axis. Mirrored objects get ordinary
// shapes, and later code can divide by the result.
Vec3 AbsScale(const SceneObject& object) {
    Vec3 scale = glm::abs(object.LossyScale());
    return glm::max(scale, Vec3(kMinShapeSize));
}

/// The Bullet step skips sleeping islands, so one body's transform is read straight from the object.
struct ContactPair {
    // Both serials packed into one number by PairKey; sorting and matching between steps rely on
    // it.
    uint64_t key = 0;
    Collider* a = nullptr;  // lower serial
    Collider* b = nullptr;
    // Kept beside the pointers because delivery comes after the step: the handles tell whether a
    // collider still lives before its pointer is followed.
    ObjectHandle handleA, handleB;
    bool trigger = false;
    Contact contact;  // as seen from `a`
};

enum class PairEvent { Enter, Stay, Exit };

struct WorldState {
    // The order of these five members matters. Members are destroyed in reverse, so the world goes
    // before the solver, broadphase, dispatcher and configuration that it points to.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    // Kept sorted by serial, so syncing, applying forces and sorting for the write-back run in a
    // repeatable order.
    std::vector<Rigidbody*> bodies;  // by serial
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<std::unique_ptr<NativeObject>> ownedStatics;  // natives of static and riding colliders
    // Natives of the bodies by depth in the scene tree, rebuilt by SortWriteOrder when the flag
    // below is set. The pointers are not owned, so adding or removing a body must set that flag.
    std::vector<NativeObject*> writeOrder;
    bool writeOrderDirty = true;
    // Set when a body is added or removed, since that can change which body a collider belongs to.
    // The next Flush then places the colliders anew.
    bool resolveAll = false;
    bool structureDirty = false;
    // One counter serves bodies, colliders and joints. It starts at 1 because a serial of 0 marks
    // a collider or joint that has not been numbered.
    uint32_t nextSerial = 1;

    std::vector<ContactPair> current, previous;
    std::vector<std::pair<PairEvent, size_t>> events;  // into `current` (enter, stay) or `previous` (exit)
    bool deliveryPending = false;
    int systemIds[2] = {0, 0};
    bool resetRegistered = false;
};

WorldState& State() {
    static WorldState state;
    return state;
}

// Tears the old world down from the top, since it refers to the parts below, then builds it again
// from the bottom. Install and Reset call this just when nothing is registered: natives from
// before would keep `inWorld` set while the new world knows nothing of them.
void CreateWorld() {
    WorldState& s = State();
    s.world.reset();
    s.solver.reset();
    s.broadphase.reset();
    s.dispatcher.reset();
    s.configuration.reset();
    s.configuration = std::make_unique<btDefaultCollisionConfiguration>();
    s.dispatcher = std::make_unique<btCollisionDispatcher>(s.configuration.get());
    s.broadphase = std::make_unique<btDbvtBroadphase>();
    s.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    s.world = std::make_unique<btDiscreteDynamicsWorld>(s.dispatcher.get(), s.broadphase.get(), s.solver.get(),
                                                        s.configuration.get());
    s.world->setGravity(ToBt(s.gravity));
    // These records describe contacts of the old world and would otherwise be matched against the
    // first step of the new one.
    s.current.clear();
    s.previous.clear();
    s.events.clear();
}

// Creates the world on first use, so bodies and queries work before Install has run.
btDiscreteDynamicsWorld& World() {
    WorldState& s = State();
    if (!s.world)
        CreateWorld();
    return *s.world;
}

template <class T>
void InsertBySerial(std::vector<T*>& list, T* item) {
    // Expects the list to be sorted already and the item to have its serial; a serial assigned
    // after insertion would leave the item in the wrong place.
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->Serial() < y->Serial(); });
    list.insert(at, item);
}

template <class T>
void EraseItem(std::vector<T*>& list, T* item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at != list.end())
        list.erase(at);
}

}  // namespace

/// The Bullet shapes a native object owns.
struct NativeShapes {
    // Owns everything a Bullet shape points to but does not copy: a compound's children, and a
    // mesh's arrays. It has to live as long as the collision object uses the shape.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
    // A list for each mesh. Growing the outer vector moves the inner ones without moving their
    // elements, so the pointers handed to Bullet stay valid.
    std::vector<std::vector<btScalar>> vertices;
    std::vector<std::vector<int>> indices;
};

// Defined here rather than in a header, where the types held by the unique pointers may be
// incomplete.
NativeObject::NativeObject() = default;
NativeObject::~NativeObject() = default;
NativeJoint::NativeJoint() = default;
NativeJoint::~NativeJoint() = default;

// A native with an owner stands for a single collider, static or riding. Without one it is a
// body's, and its rigidbody is set.
SceneObject& NativeObject::Object() const {
    return owner ? owner->Owner() : rigidbody->Owner();
}

// A riding trigger also has a rigidbody, that of its carrier, yet is not moved by the solver
// itself, so it is ruled out here.
bool NativeObject::IsDynamic() const {
    return rigidbody && !riding && !rigidbody->IsKinematic();
}

namespace {

// The user pointer is set when a native's object is created. An object without one, such as an
// overlap probe, gives null.
NativeObject* NativeOf(const btCollisionObject* object) {
    return static_cast<NativeObject*>(object->getUserPointer());
}

// Null for static and riding natives, which are plain collision objects, and for a body that has
// not been built yet.
btRigidBody* BodyOf(const NativeObject& native) {
    return native.object ? btRigidBody::upcast(native.object.get()) : nullptr;
}

// Shapes ------------------------------------------------------------------------------------------------------

/// The collider's geometry in metres, with its object's scale applied.
ColliderShape ScaledShape(const Collider& collider, const Vec3& scale) {
    ColliderShape shape = collider.Shape();
    shape.center *= scale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            shape.halfExtents = glm::max(shape.halfExtents * scale, Vec3(kMinShapeSize));
            break;
        case ColliderShape::Kind::Sphere:
            // A sphere cannot become an ellipsoid, so the largest axis scale is used: radius 0.5
            // at scale (1, 3, 2) becomes 1.5.
            shape.radius = std::max(shape.radius * std::max({scale.x, scale.y, scale.z}), kMinShapeSize);
            break;
        case ColliderShape::Kind::Capsule: {
            int a = std::clamp(shape.axis, 0, 2);
            // The two axes across the capsule set its radius. Radius 0.5 and height 2 along y at
            // scale (2, 1, 1) become radius 1 and height 2, which is a plain sphere. The height is
            // held at two radii so that the straight part cannot turn negative.
            float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            shape.radius = std::max(shape.radius * across, kMinShapeSize);
            shape.height = std::max(shape.height * scale[a], 2 * shape.radius);
            break;
        }
        // A mesh is left as it is because its data is shared; MakeMeshShape scales a copy of the
        // vertices.
        case ColliderShape::Kind::Mesh:
            break;
    }
    return shape;
}

float SmallestHalfSize(const ColliderShape& shape) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            return std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z});
        case ColliderShape::Kind::Sphere:
        case ColliderShape::Kind::Capsule:
            return shape.radius;
        case ColliderShape::Kind::Mesh:
            // Zero means there is no useful thickness, and ApplyBodySettings then turns the
            // continuous sweep off.
            return 0;
    }
    return 0;
}

btCollisionShape* MakeMeshShape(NativeShapes& store, const ColliderShape& shape, const Vec3& scale, bool forDynamic) {
    const CollisionMesh* mesh = shape.mesh.get();
    // A mesh without a full triangle still needs a shape, so a tiny box stands in. It keeps the
    // callers free of null checks.
    if (!mesh || mesh->indices.size() < 3 || mesh->vertices.empty()) {
        store.shapes.push_back(std::make_unique<btBoxShape>(btVector3(kMinShapeSize, kMinShapeSize, kMinShapeSize)));
        return store.shapes.back().get();
    }
    if (forDynamic) {
        // A moving triangle soup cannot be solved; such a body collides as the mesh's bounds.
        Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
        for (const Vec3& v : mesh->vertices) {
            low = glm::min(low, v * scale);
            high = glm::max(high, v * scale);
        }
        Vec3 half = glm::max((high - low) * 0.5f, Vec3(kMinShapeSize));
        store.shapes.push_back(std::make_unique<btBoxShape>(ToBt(half)));
        return store.shapes.back().get();
    }
    // Bullet reads the vertex and index arrays in place, so they are placed in the store and must
    // not be resized once their addresses are handed over below.
    std::vector<btScalar>& vertices = store.vertices.emplace_back();
    vertices.reserve(mesh->vertices.size() * 3);
    for (const Vec3& v : mesh->vertices) {
        Vec3 scaled = v * scale;
        vertices.insert(vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    std::vector<int>& indices = store.indices.emplace_back();
    // Drops trailing indices that do not make up a full triangle: 8 indices give 6, or two
    // triangles.
    size_t count = mesh->indices.size() / 3 * 3;
    for (size_t i = 0; i < count; ++i)
        indices.push_back(static_cast<int>(std::min<size_t>(mesh->indices[i], mesh->vertices.size() - 1)));
    auto array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(count / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(mesh->vertices.size()), vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The tree shape keeps a raw pointer to the array, which is why the array moves into the store
    // right after.
    store.shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(array.get(), true));
    store.meshes.push_back(std::move(array));
    return store.shapes.back().get();
}

btCollisionShape* MakeShape(NativeShapes& store, const ColliderShape& shape, const Vec3& scale, bool forDynamic) {
    std::unique_ptr<btConvexInternalShape> made;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
            float smallest = SmallestHalfSize(shape);
            // Keeps the margin at no more than half of the thinnest side. A half size of 0.5 keeps
            // 0.04, while 0.01 gets 0.005.
            box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
            made = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            made = std::make_unique<btSphereShape>(shape.radius);
            break;
        case ColliderShape::Kind::Capsule: {
            // Bullet takes the distance between the centres of the round ends, not the full
            // height: height 2 with radius 0.5 passes 1.
            float cylinder = std::max(shape.height - 2 * shape.radius, 0.0f);
            if (shape.axis == 0) {
                made = std::make_unique<btCapsuleShapeX>(shape.radius, cylinder);
            } else if (shape.axis == 2) {
                made = std::make_unique<btCapsuleShapeZ>(shape.radius, cylinder);
            } else {
                made = std::make_unique<btCapsuleShape>(shape.radius, cylinder);
            }
            break;
        }
        case ColliderShape::Kind::Mesh:
            return MakeMeshShape(store, shape, scale, forDynamic);
    }
    store.shapes.push_back(std::move(made));
    return store.shapes.back().get();
}

// Building -----------------------------------------------------------------------------------------------------

/// Whether a world pose can be written to the object: a parent scaled to nothing has no inverse.
bool CanPlace(const SceneObject& object) {
    constexpr float kSmallestScale = 1e-7f;
    if (!object.Parent())
        return true;
    Vec3 scale = glm::abs(object.Parent()->LossyScale());
    return std::min({scale.x, scale.y, scale.z}) > kSmallestScale;
}

// Counts ancestors, so a root has depth 0 and a child's depth is greater than its parent's. The
// write-back order is built on this.
int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* p = object.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

void RemoveFromWorld(NativeObject& native) {
    if (!native.inWorld)
        return;
    // Rigid bodies must leave through their own call, as the dynamics world lists them separately
    // from plain collision objects.
    if (btRigidBody* body = BodyOf(native)) {
        World().removeRigidBody(body);
    } else {
        World().removeCollisionObject(native.object.get());
    }
    native.inWorld = false;
}

void AddToWorld(NativeObject& native) {
    // The group is the single bit of the layer, so layer 8 gives 256, and the mask holds the
    // layers it collides with. Both are copied into the broadphase, so later changes have to go
    // through RefreshLayer.
    int group = static_cast<int>(1u << native.layer);
    int mask = static_cast<int>(Physics::Layers::CollisionMask(native.layer));
    if (btRigidBody* body = BodyOf(native)) {
        World().addRigidBody(body, group, mask);
    } else {
        World().addCollisionObject(native.object.get(), group, mask);
    }
    native.inWorld = true;
}

/// The part of a collider relative to a frame at (framePosition, frameRotation).
ColliderPart MakePart(Collider& collider, const Vec3& framePosition, const Quat& frameRotation) {
    SceneObject& object = collider.Owner();
    ColliderPart part;
    part.collider = &collider;
    part.scale = AbsScale(object);
    // The shape is scaled before its centre is used: the offset is turned by the object's rotation
    // and must already be in world units.
    part.shape = ScaledShape(collider, part.scale);
    Quat inverse = glm::inverse(frameRotation);
    // The offset of the collider's centre is folded into the part's position and then cleared, so
    // that later steps do not add it twice. An object at (2, 0, 0) with centre (0, 1, 0), seen
    // from a frame at the origin, gives the position (2, 1, 0).
    Vec3 worldCenter = object.Position() + object.Rotation() * part.shape.center;
    part.position = inverse * (worldCenter - framePosition);
    part.rotation = glm::normalize(inverse * object.Rotation());
    part.shape.center = Vec3(0);
    return part;
}

/// Makes the parts' shapes; one part becomes the object's frame, several a compound.
btCollisionShape* MakeBodyShape(NativeObject& native, bool forDynamic) {
    // Replacing the store frees the previous shapes. The native must be out of the world by now
    // and get the returned shape before it goes back in.
    native.shapes = std::make_unique<NativeShapes>();
    native.principalPosition = Vec3(0);
    native.principalRotation = Quat(1, 0, 0, 0);
    // A body without solid colliders still moves and can carry joints, so it gets an empty shape.
    if (native.parts.empty()) {
        native.shapes->shapes.push_back(std::make_unique<btEmptyShape>());
        return native.shapes->shapes.back().get();
    }
    if (native.parts.size() == 1) {
        ColliderPart& part = native.parts[0];
        part.bulletShape = MakeShape(*native.shapes, part.shape, part.scale, forDynamic);
        // The part's offset moves into the principal pose, and the part then sits at the centre of
        // the body's own frame. Code that goes between the object and Bullet must apply this pose:
        // an object at the origin with its collider centred at (0, 1, 0) has its Bullet frame at
        // (0, 1, 0).
        native.principalPosition = part.position;
        native.principalRotation = part.rotation;
        part.position = Vec3(0);
        part.rotation = Quat(1, 0, 0, 0);
        return part.bulletShape;
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(native.parts.size()));
    for (ColliderPart& part : native.parts) {
        part.bulletShape = MakeShape(*native.shapes, part.shape, part.scale, forDynamic);
        compound->addChildShape(ToBt(part.position, part.rotation), part.bulletShape);
    }
    // The compound keeps plain pointers to its children, which live in the same store.
    native.shapes->shapes.push_back(std::move(compound));
    return native.shapes->shapes.back().get();
}

float BulletDamping(float drag) {
    // Bullet scales velocity by (1 - d) ^ dt; ours divides it by (1 + drag × dt) at the fixed step.
    float dt = Time::kFixedDeltaTime;
    // Setting (1 - d) ^ dt equal to 1 / (1 + drag * dt) and solving for d gives this line. Drag 0
    // gives d = 0, and negative drag is treated as 0.
    float d = 1 - std::pow(1 + std::max(drag, 0.0f) * dt, -1 / dt);
    return std::clamp(d, 0.0f, 1.0f);
}

// Copies the Rigidbody's settings into Bullet. It runs after the shape and the world transform are
// set: inertia comes from the shape, and the world inertia tensor from the orientation.
void ApplyBodySettings(NativeObject& native, btRigidBody& body, btCollisionShape& shape) {
    Rigidbody& rb = *native.rigidbody;
    RigidbodyConstraints c = rb.Constraints();
    auto factor = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    // Clears the flags that are decided again below, so a body that stops being kinematic or a
    // trigger does not keep the old ones.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (native.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb.IsKinematic()) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats zero mass as immovable and marks the body static. The positive mass in the
        // other branch removes that mark again.
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        float mass = std::max(rb.Mass(), 1e-4f);
        shape.calculateLocalInertia(mass, inertia);
        // Two fifths of m * r² is the inertia of a solid sphere. For a mass of 1 the floor is 0.4
        // * 0.02² = 0.00016 on each axis.
        float least = 0.4f * mass * kMinInertiaRadius * kMinInertiaRadius;
        inertia.setMax(btVector3(least, least, least));
        body.setMassProps(mass, inertia);
    }
    // A factor of 0 cancels solver impulses along that axis, which freezes it; 1 leaves it free.
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
    body.setDamping(BulletDamping(rb.Drag()), BulletDamping(rb.AngularDrag()));
    // Without this flag, adding the body to the world would overwrite its gravity with the
    // world's. Gravity is set after the mass, because Bullet stores it as a force.
    body.setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.UseGravity() ? ToBt(State().gravity) : btVector3(0, 0, 0));
    float smallest = std::numeric_limits<float>::max();
    for (const ColliderPart& part : native.parts)
        smallest = std::min(smallest, SmallestHalfSize(part.shape));
    // Sweeping needs a moving body with real thickness, so kinematic bodies, bodies without parts
    // and those with a mesh part stay with the ordinary test.
    bool sweep = rb.IsContinuous() && !rb.IsKinematic() && smallest > 0 && !native.parts.empty();
    // A sweep starts when one step moves the body farther than its smallest half size. A sphere of
    // radius 0.25 is swept once it moves more than 0.25 in a step, using a sphere of radius 0.225.
    body.setCcdMotionThreshold(sweep ? smallest : 0);
    body.setCcdSweptSphereRadius(sweep ? smallest * kCcdRadiusFraction : 0);
    body.updateInertiaTensor();
}

void ApplyMaterial(NativeObject& native) {
    if (native.parts.empty())
        return;
    // Bullet holds one friction and bounciness for each object, so the first part's material
    // speaks for the whole body.
    const PhysicsMaterial& material = native.parts[0].collider->Material();
    native.object->setFriction(material.friction);
    native.object->setRestitution(material.bounciness);
    native.object->setRollingFriction(0);
}

void DestroyJointConstraint(NativeJoint& joint);
void DetachJointsOf(NativeObject& native);
NativeObject& MakeOwnNative(Collider& collider, Rigidbody* ridesOn);
void ReleaseRider(Collider& collider);
NativeObject* RiderOf(Collider& collider);

// Builds the body from its member colliders and the object's current pose, both the first time and
// after a change. The Bullet object itself is kept, so velocities can be carried over and pointers
// to it remain good.
void RebuildBody(NativeObject& native) {
    Rigidbody& rb = *native.rigidbody;
    SceneObject& object = rb.Owner();
    // Bullet's cached pairs refer to the old shape, which is freed further down, so the body has
    // to leave the world first.
    RemoveFromWorld(native);
    btRigidBody* body = BodyOf(native);
    // Read before ApplyBodySettings, which zeroes the velocities of a kinematic body; a dynamic
    // one gets them back below.
    Vec3 velocity = body ? FromBt(body->getLinearVelocity()) : Vec3(0);
    Vec3 spin = body ? FromBt(body->getAngularVelocity()) : Vec3(0);

    bool anySolid = false;
    // The first pass must finish before the second starts: whether a trigger belongs to the body
    // or rides beside it depends on there being a solid collider among the members.
    for (Collider* c : native.members)
        anySolid = anySolid || !c->IsTrigger();
    native.trigger = !anySolid && !native.members.empty();
    native.parts.clear();
    Vec3 position = object.Position();
    Quat rotation = object.Rotation();
    for (Collider* c : native.members) {
        if (c->IsTrigger() && anySolid) {
            // Solid company makes a trigger ride along as an object of its own; alone, the body is the trigger.
            if (NativeObject* rider = RiderOf(*c)) {
                // The rider may have been built from the old layout, so it is marked for
                // rebuilding. Flush handles riders after the bodies, hence in the same pass.
                rider->dirty = true;
            } else {
                MakeOwnNative(*c, &rb);
            }
            continue;
        }
        // The collider is now part of the body. A rider left from an earlier layout would report
        // the same trigger twice.
        ReleaseRider(*c);
        native.parts.push_back(MakePart(*c, position, rotation));
    }
    btCollisionShape* shape = MakeBodyShape(native, !rb.IsKinematic());
    if (!body) {
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
        native.object = std::make_unique<btRigidBody>(info);
        // The native lives on the heap at a fixed address, so this pointer stays valid until the
        // native is deleted.
        native.object->setUserPointer(&native);
        body = BodyOf(native);
    }
    body->setCollisionShape(shape);
    btTransform frame = ToBt(position, rotation) * ToBt(native.principalPosition, native.principalRotation);
    body->setWorldTransform(frame);
    // The interpolation transform is moved along with the real one, so the jump to the new pose is
    // not taken for motion.
    body->setInterpolationWorldTransform(frame);
    ApplyBodySettings(native, *body, *shape);
    ApplyMaterial(native);
    if (!rb.IsKinematic()) {
        body->setLinearVelocity(ToBt(velocity));
        body->setAngularVelocity(ToBt(spin));
    }
    body->setInterpolationLinearVelocity(body->getLinearVelocity());
    body->setInterpolationAngularVelocity(body->getAngularVelocity());
    native.layer = object.Layer();
    native.depth = DepthOf(object);
    // Marks the object's pose as taken in. Without it the next SyncBody would see an unknown
    // version and move the body again.
    native.syncedVersion = object.PoseVersion();
    native.lastGoodPosition = position;
    native.lastGoodRotation = rotation;
    native.dirty = false;
    // Joints remember this number. Their frames depend on the principal pose, which may just have
    // changed, so SyncJoint makes their constraints again.
    ++native.generation;
    AddToWorld(native);
    body->activate(true);
    State().writeOrderDirty = true;
}

// The counterpart of RebuildBody for a native that stands for one collider. A static one is framed
// by its own object, a riding one by the carrier's, so that moving the rider later takes just the
// carrier's pose.
void RebuildOwn(NativeObject& native) {
    Collider& collider = *native.owner;
    SceneObject& object = native.riding ? native.rigidbody->Owner() : collider.Owner();
    RemoveFromWorld(native);
    native.parts.clear();
    native.parts.push_back(MakePart(collider, object.Position(), object.Rotation()));
    btCollisionShape* shape = MakeBodyShape(native, false);
    if (!native.object) {
        native.object = std::make_unique<btCollisionObject>();
        native.object->setUserPointer(&native);
    }
    native.object->setCollisionShape(shape);
    native.trigger = collider.IsTrigger();
    // A rider is kinematic because it is moved from outside in each sync, while Bullet may assume
    // that a static object stays put.
    int flags = native.riding ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (native.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    native.object->setCollisionFlags(flags);
    native.object->setWorldTransform(ToBt(object.Position(), object.Rotation()) *
                                     ToBt(native.principalPosition, native.principalRotation));
    ApplyMaterial(native);
    native.layer = collider.Owner().Layer();
    // The version comes from the collider's own object even for a rider, whose frame is the
    // carrier's.
    native.syncedVersion = collider.Owner().PoseVersion();
    native.dirty = false;
    ++native.generation;
    AddToWorld(native);
    // Bullet skips a pair when both of its objects are inactive. Keeping the rider awake lets it
    // go on detecting while its neighbours sleep.
    if (native.riding)
        native.object->setActivationState(DISABLE_DEACTIVATION);
}

Rigidbody* FindBody(Collider& collider) {
    // The nearest object with a Rigidbody decides, starting with the collider's own. If that body
    // is not registered the search stops with null instead of going on to a farther ancestor, and
    // the collider is placed as static.
    for (SceneObject* object = &collider.Owner(); object; object = object->Parent()) {
        if (auto* body = object->GetComponent<Rigidbody>())
            return body->Native() ? body : nullptr;
    }
    return nullptr;
}

void ReleaseOwnNative(Collider& collider) {
    WorldState& s = State();
    NativeObject* native = collider.NativeSlot();
    // The slot of a collider that is part of a body points to the body's native, which must not be
    // released here.
    if (!native || native->owner != &collider)
        return;
    RemoveFromWorld(*native);
    // Everything that points to the native is cut before erase_if destroys it: the world, the
    // joints and the collider's slot.
    DetachJointsOf(*native);
    collider.NativeSlot() = nullptr;
    std::erase_if(s.ownedStatics, [native](const auto& owned) { return owned.get() == native; });
}

/// Drops the object on which a trigger collider rode along with its body.
void ReleaseRider(Collider& collider) {
    std::erase_if(State().ownedStatics, [&collider](const auto& owned) {
        if (owned->owner != &collider || !owned->riding)
            return false;
        // Has to happen within the test, while the native still exists; it is destroyed as soon as
        // the entry is erased.
        RemoveFromWorld(*owned);
        return true;
    });
}

// Riders are found by search because the collider's slot is taken: it points to the body whose
// member the collider is.
NativeObject* RiderOf(Collider& collider) {
    for (auto& owned : State().ownedStatics) {
        if (owned->owner == &collider && owned->riding)
            return owned.get();
    }
    return nullptr;
}

/// Takes the collider out of whatever it belonged to.
void DetachCollider(Collider& collider) {
    NativeObject* native = collider.NativeSlot();
    if (!native)
        return;
    if (native->owner == &collider) {
        ReleaseOwnNative(collider);
        return;
    }
    // The body keeps its old shape until the next Flush rebuilds it, so several changes in a frame
    // cost one rebuild.
    EraseItem(native->members, &collider);
    native->dirty = true;
    collider.NativeSlot() = nullptr;
    ReleaseRider(collider);
    State().structureDirty = true;
}

// With a body the native rides along and the collider's slot is left alone; without one it is the
// collider's static object and fills the slot. The native starts without a Bullet object, which
// RebuildOwn makes.
NativeObject& MakeOwnNative(Collider& collider, Rigidbody* ridesOn) {
    WorldState& s = State();
    auto native = std::make_unique<NativeObject>();
    native->owner = &collider;
    native->rigidbody = ridesOn;
    native->riding = ridesOn != nullptr;
    native->serial = collider.Serial();
    if (!ridesOn)
        collider.NativeSlot() = native.get();
    // The list holds unique pointers, so the returned reference survives the list's growth but not
    // the erasure of its entry.
    s.ownedStatics.push_back(std::move(native));
    return *s.ownedStatics.back();
}

/// Places a collider in its body (or on its own when static) after a change of tree, body or trigger flag.
void ResolveCollider(Collider& collider, bool shapeChanged) {
    Rigidbody* body = FindBody(collider);
    NativeObject* target = body ? body->Native() : nullptr;
    NativeObject* current = collider.NativeSlot();
    bool currentIsMember = current && current->owner != &collider;
    // The collider is in place if it is a member of the body it should have, or has its own native
    // and should have none. An empty slot counts as neither, so a new collider goes through
    // placement.
    bool same = currentIsMember ? current == target : (current && !target);
    if (!same) {
        // Detaching comes first because it needs the old slot to find what to leave, and clears
        // it.
        DetachCollider(collider);
        if (target) {
            // Members stay in order of creation, so the parts, and with them the choice of
            // material, do not depend on the order of changes.
            InsertBySerial(target->members, &collider);
            collider.NativeSlot() = target;
        } else {
            MakeOwnNative(collider, nullptr);
        }
        shapeChanged = true;
    }
    if (shapeChanged) {
        collider.NativeSlot()->dirty = true;
        // The body's rebuild does not touch a rider's own shape, so a change of the collider has
        // to mark the rider as well.
        if (NativeObject* rider = RiderOf(collider))
            rider->dirty = true;
    }
    collider.SyncedVersionSlot() = collider.Owner().PoseVersion();
}

// Joints -------------------------------------------------------------------------------------------------------

void DestroyJointConstraint(NativeJoint& joint) {
    if (joint.constraint) {
        // The world holds a plain pointer to the constraint, so it is removed there before being
        // freed. The other fields of the joint are kept, which lets SyncJoint make it again with
        // the same frames.
        World().removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    joint.a = joint.b = nullptr;
}

void DetachJointsOf(NativeObject& native) {
    for (Joint* joint : State().joints) {
        NativeJoint* nj = joint->Native();
        if (nj && (nj->a == &native || nj->b == &native))
            DestroyJointConstraint(*nj);
    }
}

/// The rotation taking the constraint's own axes (x twist or z hinge) onto the joint's axes.
Quat JointAxes(const Joint& joint) {
    // A zero axis falls back to the x axis, so the frame below can still be built.
    Vec3 axis = math::Normalized(joint.Axis());
    if (axis == Vec3(0))
        axis = math::kRight;
    if (joint.JointKind() == Joint::Kind::Hinge)
        return math::FromToRotation(math::kForward, axis);
    Vec3 secondary = math::kUp;
    if (auto* cone = dynamic_cast<const ConfigurableJoint*>(&joint))
        secondary = cone->SecondaryAxis();
    // Removes the part of the second axis that runs along the first, leaving a right angle between
    // them. With axis (1, 0, 0), a second axis of (1, 1, 0) becomes (0, 1, 0).
    secondary = math::Normalized(secondary - axis * glm::dot(secondary, axis));
    // The two axes were parallel. A helper that is not close to the first axis is crossed with it:
    // up, or right when the axis itself is nearly vertical.
    if (secondary == Vec3(0))
        secondary = math::Normalized(glm::cross(axis, std::abs(axis.y) < 0.9f ? math::kUp : math::kRight));
    Vec3 third = glm::cross(axis, secondary);
    // The three vectors are the matrix columns, so x maps to the joint's axis, y to the second and
    // z to the third, in a right-handed frame.
    return glm::normalize(glm::quat_cast(Mat3(axis, secondary, third)));
}

// Records where the joint sits on both sides at this moment, which becomes its rest pose. It runs
// once until a reframe, so rebuilding a body or constraint later does not shift the joint.
void TakeJointFrames(Joint& joint, NativeJoint& nj) {
    SceneObject& a = joint.Owner();
    Quat axes = JointAxes(joint);
    nj.anchorA = joint.Anchor();
    nj.frameA = axes;
    Vec3 worldAnchor = a.TransformPoint(joint.Anchor());
    Quat worldFrame = a.Rotation() * axes;
    Rigidbody* connected = joint.ConnectedBody();
    if (connected) {
        SceneObject& b = connected->Owner();
        Vec3 scale = AbsScale(b);
        // Stored without scale, which FrameIn multiplies back in, so the anchor follows a later
        // change of size. AbsScale is never zero, which keeps the division valid.
        nj.anchorB = glm::inverse(b.Rotation()) * (worldAnchor - b.Position()) / scale;
        nj.frameB = glm::normalize(glm::inverse(b.Rotation()) * worldFrame);
    } else {
        // Without a connected body the other side is the world, so anchor and frame stay in world
        // space.
        nj.anchorB = worldAnchor;
        nj.frameB = worldFrame;
    }
    // Lets SyncJoint tell a joint meant for the world from one whose connected body has gone.
    nj.hadConnected = connected != nullptr;
    nj.framed = true;
}

/// A joint frame in the native object's frame, from one in its scene object's unscaled space.
btTransform FrameIn(const NativeObject& native, const Vec3& anchor, const Quat& frame) {
    Vec3 scaled = anchor * AbsScale(native.Object());
    btTransform inObject = ToBt(scaled, frame);
    // Constraint frames are relative to Bullet's body frame, which differs from the object's by
    // the principal pose; its inverse takes the joint frame across.
    return ToBt(native.principalPosition, native.principalRotation).inverse() * inObject;
}

std::unique_ptr<btTypedConstraint> MakeConstraint(Joint& joint, NativeJoint& nj, btRigidBody& a, btRigidBody* b) {
    btTransform frameA = FrameIn(*nj.a, nj.anchorA, nj.frameA);
    btTransform frameB = b ? FrameIn(*nj.b, nj.anchorB, nj.frameB) : ToBt(nj.anchorB, nj.frameB);
    btRigidBody& other = b ? *b : btTypedConstraint::getFixedBody();
    switch (joint.JointKind()) {
        case Joint::Kind::Fixed:
            return std::make_unique<btFixedConstraint>(a, other, frameA, frameB);
        case Joint::Kind::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(a, other, frameA, frameB);
            auto& h = static_cast<HingeJoint&>(joint);
            if (h.UseLimits())
                hinge->setLimit(h.MinAngle() * math::kDegToRad, h.MaxAngle() * math::kDegToRad);
            return hinge;
        }
        case Joint::Kind::ConeTwist: {
            auto cone = std::make_unique<btConeTwistConstraint>(a, other, frameA, frameB);
            auto& c = static_cast<ConfigurableJoint&>(joint);
            cone->setLimit(c.Swing2Limit() * math::kDegToRad, c.Swing1Limit() * math::kDegToRad,
                           c.TwistLimit() * math::kDegToRad);
            return cone;
        }
    }
    return nullptr;
}

// Brings one joint in line with its bodies: keeps a constraint that still fits, and otherwise
// drops it and builds a new one if the joint can act. Flush calls it after the bodies, since it
// depends on their being in the world and on their generations.
void SyncJoint(Joint& joint) {
    NativeJoint& nj = *joint.Native();
    Rigidbody* own = joint.OwnerPointer() ? joint.Owner().GetComponent<Rigidbody>() : nullptr;
    Rigidbody* connected = joint.ConnectedBody();
    NativeObject* a = own ? own->Native() : nullptr;
    NativeObject* b = connected ? connected->Native() : nullptr;
    // A joint whose connected body has gone is not tied to the world instead, and one that broke
    // stays broken. Two equal ends are refused, as a body cannot be joined to itself.
    bool wanted = !nj.broken && a && a->inWorld && (!connected || (b && b->inWorld)) &&
                  !(nj.framed && nj.hadConnected && !connected) && a != b;
    // The same pointers are not enough: a rebuilt body keeps its native but raises its generation,
    // and the old constraint would hold outdated frames.
    bool current = nj.constraint && nj.a == a && nj.b == b && a && nj.generationA == a->generation &&
                   (!b || nj.generationB == b->generation);
    if (current && wanted)
        return;
    DestroyJointConstraint(nj);
    if (!wanted)
        return;
    if (!nj.framed)
        TakeJointFrames(joint, nj);
    nj.a = a;
    nj.b = b;
    nj.generationA = a->generation;
    nj.generationB = b ? b->generation : 0;
    nj.constraint = MakeConstraint(joint, nj, *BodyOf(*a), b ? BodyOf(*b) : nullptr);
    // Bullet compares impulses, which are force times the step: 100 N at a step of 0.02 s breaks
    // at 2 N s. An infinite force sets no threshold here.
    if (std::isfinite(joint.BreakForce()))
        nj.constraint->setBreakingImpulseThreshold(joint.BreakForce() * Time::kFixedDeltaTime);
    // The second argument of Bullet asks whether collisions between the two bodies are disabled,
    // hence the negation.
    World().addConstraint(nj.constraint.get(), !joint.EnableCollision());
    // Sleeping bodies are not solved, so a new joint would have no effect until something else
    // woke them.
    BodyOf(*a)->activate(true);
    if (b)
        BodyOf(*b)->activate(true);
}

void BreakJoints() {
    // Collected first because the handlers and Destroy below can change the list of joints while
    // it would be walked.
    std::vector<Joint*> broken;
    for (Joint* joint : State().joints) {
        NativeJoint* nj = joint->Native();
        // Bullet disables a constraint once its impulse passes the threshold, which is how a break
        // is noticed after the step.
        if (nj && nj->constraint && !nj->constraint->isEnabled())
            broken.push_back(joint);
    }
    for (Joint* joint : broken) {
        NativeJoint& nj = *joint->Native();
        // The solver stops a broken row before it reports it; the force was at least the limit.
        float force =
            std::max(std::abs(nj.constraint->getAppliedImpulse()) / Time::kFixedDeltaTime, joint->BreakForce());
        // Set before the handler runs, so a Flush caused by a query in it does not build the
        // constraint again.
        nj.broken = true;
        DestroyJointConstraint(nj);
        joint->Broken.Invoke(force);
        joint->Destroy();
    }
}

// Poses ----------------------------------------------------------------------------------------------------------

void ObjectPoseOf(const NativeObject& native, Vec3& position, Quat& rotation) {
    // Undoes the principal pose to get from Bullet's frame to the object's. A body frame at (0, 5,
    // 0) with a principal offset of (0, 1, 0) and no rotation puts the object at (0, 4, 0).
    const btTransform& frame = native.object->getWorldTransform();
    btTransform objectPose = frame * ToBt(native.principalPosition, native.principalRotation).inverse();
    position = FromBt(objectPose.getOrigin());
    rotation = glm::normalize(FromBt(objectPose.getRotation()));
}

// Takes the object's pose, for a rider its carrier's, and adds the principal pose itself.
// Velocities are left as they are.
void MoveNative(NativeObject& native, const Vec3& position, const Quat& rotation, bool keepInterpolation) {
    btTransform frame = ToBt(position, rotation) * ToBt(native.principalPosition, native.principalRotation);
    native.object->setWorldTransform(frame);
    // For a kinematic body Bullet derives a velocity from the difference between the two
    // transforms. Keeping the old one lets a moved platform push and carry others; resetting it
    // makes the move a jump.
    if (!keepInterpolation)
        native.object->setInterpolationWorldTransform(frame);
    if (native.inWorld)
        World().updateSingleAabb(native.object.get());
    native.object->activate(true);
}

bool ScaleChanged(const NativeObject& native) {
    for (const ColliderPart& part : native.parts) {
        // Compared with the scale each part was built with, since a changed pose version does not
        // say whether position, rotation or scale changed. The tolerance ignores rounding from the
        // parents' transforms.
        if (glm::any(glm::greaterThan(glm::abs(AbsScale(part.collider->Owner()) - part.scale), Vec3(1e-6f))))
            return true;
    }
    return false;
}

void RefreshLayer(NativeObject& native, int layer) {
    native.layer = layer;
    // Outside the world there is no broadphase entry to change; AddToWorld will pass on the layer
    // when the native goes in.
    if (!native.inWorld)
        return;
    btBroadphaseProxy* proxy = native.object->getBroadphaseHandle();
    proxy->m_collisionFilterGroup = static_cast<int>(1u << layer);
    proxy->m_collisionFilterMask = static_cast<int>(Physics::Layers::CollisionMask(layer));
    World().getPairCache()->cleanProxyFromPairs(proxy, State().dispatcher.get());
    // A sleeping body would not notice that it may now collide with something, or that what it
    // rests on no longer holds it.
    native.object->activate(true);
}

/// Takes in what game code did to a body's object since the last step: a move, a new scale or layer.
void SyncBody(Rigidbody& rb) {
    NativeObject& native = *rb.Native();
    SceneObject& object = rb.Owner();
    if (native.dirty) {
        // A rebuild reads the pose, scale and layer afresh, so the checks below are not needed
        // after it.
        RebuildBody(native);
        return;
    }
    if (object.Layer() != native.layer)
        RefreshLayer(native, object.Layer());
    // WriteBack records the version after its own writes, so a difference here means that the pose
    // was changed since then.
    if (object.PoseVersion() == native.syncedVersion)
        return;
    if (ScaleChanged(native)) {
        // Bullet shapes are built at their final size, so a new scale needs new shapes and not
        // just a move.
        RebuildBody(native);
        return;
    }
    MoveNative(native, object.Position(), object.Rotation(), rb.IsKinematic());
    int depth = DepthOf(object);
    if (depth != native.depth) {
        native.depth = depth;  // reparented: parents must still be written before their children
        State().writeOrderDirty = true;
    }
    native.syncedVersion = object.PoseVersion();
    native.lastGoodPosition = object.Position();
    native.lastGoodRotation = object.Rotation();
}

void SyncOwn(NativeObject& native) {
    if (native.dirty) {
        RebuildOwn(native);
        return;
    }
    SceneObject& object = native.owner->Owner();
    if (object.Layer() != native.layer)
        RefreshLayer(native, object.Layer());
    if (native.riding) {
        SceneObject& carrier = native.rigidbody->Owner();
        // The carrier may have been moved by the last step without a change to note here, so a
        // rider is placed on each sync. Its offset from the carrier is in the principal pose.
        MoveNative(native, carrier.Position(), carrier.Rotation(), true);
        return;
    }
    if (object.PoseVersion() == native.syncedVersion)
        return;
    if (ScaleChanged(native)) {
        RebuildOwn(native);
        return;
    }
    MoveNative(native, object.Position(), object.Rotation(), false);
    native.syncedVersion = object.PoseVersion();
}

void SortWriteOrder() {
    WorldState& s = State();
    if (!s.writeOrderDirty)
        return;
    s.writeOrder.clear();
    for (Rigidbody* rb : s.bodies)
        s.writeOrder.push_back(rb->Native());
    // The stable sort keeps the order of creation within a depth. Parents come first because
    // placing a parent also moves its children, which then get their own simulated pose.
    std::stable_sort(s.writeOrder.begin(), s.writeOrder.end(),
                     [](const NativeObject* a, const NativeObject* b) { return a->depth < b->depth; });
    s.writeOrderDirty = false;
}

/// Puts a body that left the finite world back where it last was, at rest.
bool Recover(NativeObject& native, btRigidBody& body) {
    Vec3 origin = FromBt(body.getWorldTransform().getOrigin());
    Vec3 velocity = FromBt(body.getLinearVelocity());
    Vec3 spin = FromBt(body.getAngularVelocity());
    // The speed limit catches a body that is blowing up while its numbers are still finite. A NaN
    // or infinity in the position, velocity or spin fails the first tests.
    bool sane = Finite(origin) && Finite(velocity) && Finite(spin) && glm::length(velocity) < kMaxSpeed &&
                glm::length(spin) < kMaxSpeed;
    if (sane)
        return false;
    // The last good pose is in object terms, as MoveNative expects, and comes from the last
    // write-back, sync or teleport.
    MoveNative(native, native.lastGoodPosition, native.lastGoodRotation, false);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    return true;
}

/// Writes the poses of moving bodies to their objects, parents before children.
void WriteBack() {
    WorldState& s = State();
    SortWriteOrder();
    for (NativeObject* native : s.writeOrder) {
        if (!native->inWorld || !native->IsDynamic())
            continue;
        SceneObject& object = native->Object();
        btRigidBody& body = *BodyOf(*native);
        // Writing a parent body changes the pose version of the objects below it. A sleeping child
        // body must then be written as well, or it would be dragged along with its parent.
        bool moved = object.PoseVersion() != native->syncedVersion;  // an ancestor body moved it
        if (!body.isActive() && !moved)
            continue;
        // Has to come before the pose is read, so that a broken transform does not reach the scene
        // object.
        Recover(*native, body);
        Vec3 position;
        Quat rotation;
        ObjectPoseOf(*native, position, rotation);
        if (!CanPlace(object))
            continue;  // collapsed to nothing: the body goes on, its object stays where it is
        object.SetPositionAndRotation(position, rotation);
        native->lastGoodPosition = position;
        native->lastGoodRotation = rotation;
    }
    // A second pass, because writing a body can change versions of objects handled earlier or
    // skipped. Taken inside the first loop, they could make the next Flush mistake the step's own
    // motion for a move by game code.
    for (NativeObject* native : s.writeOrder)
        native->syncedVersion = native->Object().PoseVersion();
    // Colliders that belong to a body keep a version of their own, which Flush uses to notice a
    // child moved within its body. The motion of the body itself must not look like that.
    for (Collider* c : s.colliders) {
        if (c->NativeSlot() && c->NativeSlot()->owner != c)
            c->SyncedVersionSlot() = c->Owner().PoseVersion();
    }
}

// Contacts --------------------------------------------------------------------------------------------------------

Collider* ColliderAt(const NativeObject& native, int index) {
    if (native.parts.empty())
        return native.owner;
    // The index names a child just for a compound. With a single part it may be a triangle number
    // or -1, so it is ignored and that part is taken.
    if (native.parts.size() > 1 && index >= 0 && index < static_cast<int>(native.parts.size()))
        return native.parts[index].collider;
    return native.parts[0].collider;
}

uint64_t PairKey(const Collider* a, const Collider* b) {
    // The lower serial goes in the upper half, so sorting by key orders pairs by their first
    // collider and then their second. Serials 3 and 7 give 3 * 2^32 + 7.
    return (uint64_t(a->Serial()) << 32) | b->Serial();
}

Vec3 VelocityAt(const NativeObject& native, const Vec3& point) {
    const btRigidBody* body = BodyOf(native);
    // Static, kinematic and riding objects count as standing still here.
    if (!body || !native.IsDynamic())
        return Vec3(0);
    // Bullet wants the point relative to the centre of mass, as the spin adds velocity in
    // proportion to that distance.
    return FromBt(body->getVelocityInLocalPoint(ToBt(point) - body->getCenterOfMassPosition()));
}

// Gives the record for two colliders, making it if needed. The caller passes the lower serial
// first, since the key depends on the order. The search runs from the end, where points of the
// same pair were just added, and the returned reference is good until another pair is appended.
ContactPair& PairFor(std::vector<ContactPair>& pairs, Collider* a, Collider* b) {
    uint64_t key = PairKey(a, b);
    for (auto it = pairs.rbegin(); it != pairs.rend() && it != pairs.rbegin() + 8; ++it) {
        if (it->key == key)
            return *it;
    }
    ContactPair& pair = pairs.emplace_back();
    pair.key = key;
    pair.a = a;
    pair.b = b;
    pair.handleA = a->Handle();
    pair.handleB = b->Handle();
    pair.contact.thisCollider = a;
    pair.contact.collider = b;
    pair.contact.thisRigidbody = a->NativeSlot() ? a->NativeSlot()->rigidbody : nullptr;
    pair.contact.rigidbody = b->NativeSlot() ? b->NativeSlot()->rigidbody : nullptr;
    return pair;
}

void AddPoint(ContactPair& pair, const btManifoldPoint& p, bool flipped) {
    Contact& c = pair.contact;
    Vec3 normal = FromBt(p.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
    // Summed before the limit on points is checked, so the total includes points that are not
    // listed.
    c.impulse += normal * p.m_appliedImpulse;
    if (c.pointCount >= Contact::kMaxPoints)
        return;
    ContactPoint& point = c.points[c.pointCount++];
    point.point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
    point.normal = normal;
    // Negative while the two shapes overlap, positive for a gap that is still within Bullet's
    // contact range.
    point.separation = p.getDistance();
    point.impulse = p.m_appliedImpulse;
}

void GatherManifold(btPersistentManifold& manifold, std::vector<ContactPair>& pairs) {
    NativeObject* n0 = NativeOf(manifold.getBody0());
    // Contacts between natives of the same rigidbody are dropped, which keeps a riding trigger
    // from reporting its own carrier. Two static objects both have null there and are dropped too.
    NativeObject* n1 = NativeOf(manifold.getBody1());
    if (!n0 || !n1 || (!n0->rigidbody && !n1->rigidbody) || n0->rigidbody == n1->rigidbody)
        return;
    bool trigger = n0->trigger || n1->trigger;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        Collider* c0 = ColliderAt(*n0, p.m_index0);
        Collider* c1 = ColliderAt(*n1, p.m_index1);
        if (!c0 || !c1)
            continue;
        // Bullet's order of the two bodies is not fixed, so the pair is turned to have the lower
        // serial first. Otherwise the same contact could get another key in the next step and look
        // like an exit and an enter.
        bool flipped = c0->Serial() > c1->Serial();
        ContactPair& pair = flipped ? PairFor(pairs, c1, c0) : PairFor(pairs, c0, c1);
        pair.trigger = trigger;
        // Taken once, at the pair's first point, as the velocity of `a` relative to `b`. The step
        // is over by then, so these are the velocities after solving.
        if (pair.contact.pointCount == 0) {
            Vec3 at = FromBt(p.getPositionWorldOnB());
            Vec3 v0 = VelocityAt(*n0, at), v1 = VelocityAt(*n1, at);
            pair.contact.relativeVelocity = flipped ? v1 - v0 : v0 - v1;
        }
        // Bullet's normal points from body 1 to body 0: seen from body 0 it already points away from the other.
        AddPoint(pair, p, flipped);
    }
}

void GatherContacts() {
    WorldState& s = State();
    // Last step's list becomes the previous one, and its old storage is reused. Both are sorted by
    // key, which the merge below needs.
    std::swap(s.previous, s.current);
    s.current.clear();
    btDispatcher& dispatcher = *s.dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        // A manifold outlives its points while the two boxes still overlap, so an empty one is not
        // a contact.
        if (manifold.getNumContacts() > 0)
            GatherManifold(manifold, s.current);
    }
    std::sort(s.current.begin(), s.current.end(),
              [](const ContactPair& a, const ContactPair& b) { return a.key < b.key; });
    // Merge the sorted lists of this step and the last into enter, stay and exit events.
    s.events.clear();
    size_t i = 0, j = 0;
    while (i < s.current.size() || j < s.previous.size()) {
        // With keys 2, 5 now and 5, 9 before, the merge gives enter for 2, stay for 5 and exit for
        // 9. Events hold indices, so neither list may be reordered afterwards.
        if (j == s.previous.size() || (i < s.current.size() && s.current[i].key < s.previous[j].key)) {
            s.events.emplace_back(PairEvent::Enter, i++);
        } else if (i == s.current.size() || s.previous[j].key < s.current[i].key) {
            s.events.emplace_back(PairEvent::Exit, j++);
        } else {
            s.events.emplace_back(PairEvent::Stay, i++);
            ++j;
        }
    }
    s.deliveryPending = true;
}

// The same contact from the other collider's side: vectors change sign, while the points'
// positions, separations and impulse sizes hold for both.
Contact Mirrored(const Contact& c) {
    Contact m = c;
    std::swap(m.thisCollider, m.collider);
    std::swap(m.thisRigidbody, m.rigidbody);
    m.impulse = -c.impulse;
    m.relativeVelocity = -c.relativeVelocity;
    for (int i = 0; i < m.pointCount; ++i)
        m.points[i].normal = -m.points[i].normal;
    return m;
}

bool Receives(const Collider* collider, ObjectHandle handle) {
    // The handle is checked first: after the collider is gone its pointer must not be followed,
    // and the short circuit prevents that.
    return Object::IsAlive(handle) && !collider->IsDestroying() && !collider->Owner().IsDestroying();
}

template <class Call>
void DeliverTo(Collider& receiver, Call call) {
    SceneObject& object = receiver.Owner();
    // Handles, not pointers: a handler may add or destroy components. One list serves, walked by index.
    static std::vector<ObjectHandle> targets;
    targets.clear();
    for (auto& component : object.Components())
        targets.push_back(component->Handle());
    // A collider on a child object also reports to the components of its body's object. When both
    // are the same object they are listed once.
    Rigidbody* body = receiver.NativeSlot() ? receiver.NativeSlot()->rigidbody : nullptr;
    if (body && &body->Owner() != &object) {
        for (auto& component : body->Owner().Components())
            targets.push_back(component->Handle());
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        // Looked up at the moment of the call, so a component destroyed by an earlier handler is
        // skipped, as is one switched off meanwhile.
        auto* component = dynamic_cast<Component*>(Object::Find(targets[i]));
        if (component && component->IsActiveAndEnabled() && !component->IsDestroying())
            call(*component);
    }
}

void DeliverPair(const ContactPair& pair, PairEvent event) {
    // Both sides must still exist, as each is named in what the other receives. An exit is thus
    // not delivered once one of the colliders has been destroyed.
    if (!Receives(pair.a, pair.handleA) || !Receives(pair.b, pair.handleB))
        return;
    if (pair.trigger) {
        // Triggers report entering and leaving; a lasting overlap makes no call.
        if (event == PairEvent::Stay)
            return;
        TriggerContact forA{pair.a, pair.b, pair.contact.rigidbody};
        TriggerContact forB{pair.b, pair.a, pair.contact.thisRigidbody};
        auto call = event == PairEvent::Enter ? ComponentCalls::TriggerEnter : ComponentCalls::TriggerExit;
        DeliverTo(*pair.a, [&](Component& c) { call(c, forA); });
        // The handlers of the first collider may have destroyed the second, so it is checked again
        // before its turn.
        if (Receives(pair.b, pair.handleB))
            DeliverTo(*pair.b, [&](Component& c) { call(c, forB); });
        return;
    }
    auto call = event == PairEvent::Enter  ? ComponentCalls::ContactEnter
                : event == PairEvent::Stay ? ComponentCalls::ContactStay
                                           : ComponentCalls::ContactExit;
    DeliverTo(*pair.a, [&](Component& c) { call(c, pair.contact); });
    if (!Receives(pair.b, pair.handleB))
        return;
    Contact mirrored = Mirrored(pair.contact);
    DeliverTo(*pair.b, [&](Component& c) { call(c, mirrored); });
}

}  // namespace

// Registration ------------------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Rigidbody& body) {
    WorldState& s = State();
    if (body._native)
        return;
    // A body gets a new serial each time it is added, unlike a collider or joint, which keeps its
    // first.
    body._serial = s.nextSerial++;
    auto* native = new NativeObject();
    native->rigidbody = &body;
    native->serial = body._serial;
    body._native = native;
    InsertBySerial(s.bodies, &body);
    // Colliders below this object may belong to it now. Placing them is left to the next Flush, so
    // adding many bodies walks the colliders once.
    s.resolveAll = true;
    s.structureDirty = true;
    s.writeOrderDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    WorldState& s = State();
    NativeObject* native = body._native;
    if (!native)
        return;
    RemoveFromWorld(*native);
    DetachJointsOf(*native);
    // The colliders outlive the body, so their slots are cleared before the native is deleted.
    // Flush then gives them another body or makes them static.
    for (Collider* c : native->members) {
        c->NativeSlot() = nullptr;
        ReleaseRider(*c);
    }
    EraseItem(s.bodies, &body);
    body._native = nullptr;
    delete native;
    s.resolveAll = true;
    s.structureDirty = true;
    s.writeOrderDirty = true;
}

void PhysicsWorld::Changed(Rigidbody& body) {
    if (body._native) {
        body._native->dirty = true;
        State().structureDirty = true;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    WorldState& s = State();
    // The serial is kept when a collider is added again, so its place in the order of creation
    // does not change.
    if (collider._serial == 0)
        collider._serial = s.nextSerial++;
    if (std::find(s.colliders.begin(), s.colliders.end(), &collider) == s.colliders.end())
        InsertBySerial(s.colliders, &collider);
    ResolveCollider(collider, true);
    s.structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    // Needs the native that the slot points to, so the body learns that it lost a part and is
    // rebuilt without it.
    WorldState& s = State();
    DetachCollider(collider);
    EraseItem(s.colliders, &collider);
    s.structureDirty = true;
}

void PhysicsWorld::Changed(Collider& collider) {
    // An inactive or unfinished collider is not in the world; Add will read its current settings
    // when it comes in.
    if (!collider.IsActiveAndEnabled() || !collider.IsCreated())
        return;
    ResolveCollider(collider, true);
    State().structureDirty = true;
}

void PhysicsWorld::Add(Joint& joint) {
    WorldState& s = State();
    if (joint._serial == 0)
        joint._serial = s.nextSerial++;
    if (!joint._native)
        joint._native = new NativeJoint();
    if (std::find(s.joints.begin(), s.joints.end(), &joint) == s.joints.end())
        s.joints.push_back(&joint);
    s.structureDirty = true;
}

void PhysicsWorld::Remove(Joint& joint) {
    WorldState& s = State();
    if (joint._native) {
        DestroyJointConstraint(*joint._native);
        delete joint._native;
        joint._native = nullptr;
    }
    EraseItem(s.joints, &joint);
}

void PhysicsWorld::Changed(Joint& joint, bool reframe) {
    if (joint._native) {
        // The next Flush makes the constraint again with the new settings. Without a reframe the
        // stored anchors are used, so a change of limits does not alter the rest pose.
        DestroyJointConstraint(*joint._native);
        if (reframe)
            joint._native->framed = false;
        State().structureDirty = true;
    }
}

// The step ------------------------------------------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    WorldState& s = State();
    // Makes sure that the world exists, because code further down uses the dispatcher and
    // broadphase directly.
    World();
    if (s.resolveAll) {
        s.resolveAll = false;
        for (Collider* c : std::vector<Collider*>(s.colliders))
            ResolveCollider(*c, false);
    }
    for (Collider* c : s.colliders) {
        NativeObject* native = c->NativeSlot();
        // Colliders on the body's own object are skipped: if that object moves, the body moves as
        // a whole and SyncBody sees to it.
        if (!native || native->owner == c || &native->rigidbody->Owner() == &c->Owner())
            continue;
        if (c->Owner().PoseVersion() != c->SyncedVersionSlot()) {
            // A child collider moved within its body, or its tree changed.
            ResolveCollider(*c, true);
        }
    }
    for (Rigidbody* rb : s.bodies)
        SyncBody(*rb);
    // By index or iterator alike, this loop needs a list that does not change: riders are created
    // and dropped in the loop above, not here.
    for (auto& native : s.ownedStatics)
        SyncOwn(*native);
    for (Joint* joint : s.joints)
        SyncJoint(*joint);
    s.structureDirty = false;
}

void PhysicsWorld::Step(float deltaTime) {
    WorldState& s = State();
    Flush();
    // Comes after Flush, so that forces given to a body in the frame it was created find a Bullet
    // body to act on.
    for (Rigidbody* rb : s.bodies)
        ApplyPending(*rb);
    // Zero substeps make Bullet advance by exactly deltaTime in one step, without its own
    // accumulator or interpolation.
    World().stepSimulation(deltaTime, 0);
    BreakJoints();
    // Poses are written before contacts are gathered, and contacts are only queued here, so
    // handlers later see objects where the step left them.
    WriteBack();
    GatherContacts();
}

void PhysicsWorld::ApplyPending(Rigidbody& rb) {
    if (!rb._hasPending)
        return;
    rb._hasPending = false;
    NativeObject* native = rb.Native();
    btRigidBody* body = native ? BodyOf(*native) : nullptr;
    // Forces on a kinematic or absent body are dropped, not saved: the sums are cleared below
    // either way, so they do not fire when the body becomes dynamic later.
    if (body && native->inWorld && native->IsDynamic()) {
        body->applyCentralForce(ToBt(rb._force));
        body->applyTorque(ToBt(rb._torque));
        body->applyCentralImpulse(ToBt(rb._impulse));
        body->applyTorqueImpulse(ToBt(rb._angularImpulse));
        body->activate(true);
    }
    rb._force = rb._torque = rb._impulse = rb._angularImpulse = Vec3(0);
}

void PhysicsWorld::DeliverContacts() {
    WorldState& s = State();
    // One step's events are delivered once, even if this is called again before the next step.
    if (!s.deliveryPending)
        return;
    s.deliveryPending = false;
    // Handlers may destroy, move and reparent bodies: the records are copies, and changes wait for the next step.
    std::vector<ContactPair> current = s.current, previous = s.previous;
    auto events = s.events;
    for (auto [event, index] : events)
        DeliverPair(event == PairEvent::Exit ? previous[index] : current[index], event);
}

void PhysicsWorld::Install() {
    WorldState& s = State();
    // A fresh world is made just when nothing refers to the old one; registered bodies keep
    // theirs, along with their motion.
    if (s.bodies.empty() && s.colliders.empty() && s.joints.empty())
        CreateWorld();
    // Removing the earlier systems first keeps a second Install from stepping the world twice in a
    // frame.
    Frame::RemoveSystem(s.systemIds[0]);
    Frame::RemoveSystem(s.systemIds[1]);
    s.systemIds[0] = Frame::AddSystem(FramePhase::PhysicsSimulate, "Physics.Simulate",
                                      [] { PhysicsWorld::Step(Time::kFixedDeltaTime); });
    s.systemIds[1] =
        Frame::AddSystem(FramePhase::PhysicsContacts, "Physics.Contacts", [] { PhysicsWorld::DeliverContacts(); });
    if (!s.resetRegistered) {
        s.resetRegistered = true;
        Process::AddReset("Physics", [] {
            // Clearing the flag lets the next Install register the reset again.
            State().resetRegistered = false;
            PhysicsWorld::Reset();
        });
    }
}

void PhysicsWorld::Reset() {
    WorldState& s = State();
    Frame::RemoveSystem(s.systemIds[0]);
    Frame::RemoveSystem(s.systemIds[1]);
    // Set before CreateWorld below, which hands the gravity to the new world.
    s.gravity = Vec3(0, -9.81f, 0);
    s.queriesHitTriggers = true;
    Physics::Layers::Reset();
    if (s.bodies.empty() && s.colliders.empty() && s.joints.empty())
        CreateWorld();
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    State().gravity = gravity;
    World().setGravity(ToBt(gravity));
    for (Rigidbody* rb : State().bodies) {
        if (rb->Native() && rb->Native()->object)
            rb->Native()->object->activate(true);
    }
}

Vec3 PhysicsWorld::Gravity() {
    return State().gravity;
}

void PhysicsWorld::LayersChanged() {
    WorldState& s = State();
    for (Rigidbody* rb : s.bodies) {
        // Passing the layer it already has makes RefreshLayer read the mask again from the changed
        // table.
        if (rb->Native() && rb->Native()->inWorld)
            RefreshLayer(*rb->Native(), rb->Native()->layer);
    }
    for (auto& native : s.ownedStatics) {
        if (native->inWorld)
            RefreshLayer(*native, native->layer);
    }
}

// Bodies ------------------------------------------------------------------------------------------------------------

Vec3 PhysicsWorld::LinearVelocity(const NativeObject& native) {
    const btRigidBody* body = BodyOf(native);
    return body ? FromBt(body->getLinearVelocity()) : Vec3(0);
}

Vec3 PhysicsWorld::AngularVelocity(const NativeObject& native) {
    const btRigidBody* body = BodyOf(native);
    return body ? FromBt(body->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::SetLinearVelocity(NativeObject& native, const Vec3& velocity) {
    btRigidBody* body = BodyOf(native);
    // Velocities that are not finite are refused, so one bad calculation in game code cannot spoil
    // the solver. Bodies that are not built yet or not dynamic ignore the call.
    if (!body || !native.IsDynamic() || !Finite(velocity))
        return;
    body->setLinearVelocity(ToBt(velocity));
    // A zero velocity does not wake a sleeping body, so code that stops a body on each frame lets
    // it rest.
    if (glm::dot(velocity, velocity) > 0 && !body->isActive())
        body->activate(true);
}

void PhysicsWorld::SetAngularVelocity(NativeObject& native, const Vec3& velocity) {
    btRigidBody* body = BodyOf(native);
    if (!body || !native.IsDynamic() || !Finite(velocity))
        return;
    body->setAngularVelocity(ToBt(velocity));
    if (glm::dot(velocity, velocity) > 0 && !body->isActive())
        body->activate(true);
}

void PhysicsWorld::Activate(NativeObject& native) {
    if (native.object)
        native.object->activate(true);
}

void PhysicsWorld::Deactivate(NativeObject& native) {
    if (native.object && native.IsDynamic()) {
        btRigidBody* body = BodyOf(native);
        // The velocities are cleared so the body does not carry on with its old motion when it
        // wakes.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        native.object->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::ApplyDamping(NativeObject& native, float drag, float angularDrag) {
    btRigidBody* body = BodyOf(native);
    // Damping can be changed on the living body, without the rebuild that Changed would bring.
    if (body && !native.riding)
        body->setDamping(BulletDamping(drag), BulletDamping(angularDrag));
}

bool PhysicsWorld::IsActive(const NativeObject& native) {
    return native.object && native.object->isActive();
}

// The pose of Bullet's frame, not of the scene object: it includes the principal pose, and the
// parts' positions are relative to it. The native must have its Bullet object.
void PhysicsWorld::FramePose(const NativeObject& native, Vec3& position, Quat& rotation) {
    const btTransform& frame = native.object->getWorldTransform();
    position = FromBt(frame.getOrigin());
    rotation = FromBt(frame.getRotation());
}

void PhysicsWorld::Teleport(Rigidbody& body, const Vec3& position, const Quat& rotation) {
    SceneObject& object = body.Owner();
    // Checked first so that object and body stay together: if the object cannot take the pose, the
    // body is not moved either.
    if (!CanPlace(object))
        return;
    object.SetPositionAndRotation(position, rotation);
    NativeObject* native = body.Native();
    // A dirty or unbuilt body is made from the object's pose at the next Flush, so writing the
    // object is enough.
    if (!native || native->dirty || !native->object)
        return;
    MoveNative(*native, object.Position(), object.Rotation(), body.IsKinematic());
    // The body has been moved here, so the next sync must not take the new version for another
    // move.
    native->syncedVersion = object.PoseVersion();
    native->lastGoodPosition = object.Position();
    native->lastGoodRotation = object.Rotation();
}

// Queries -------------------------------------------------------------------------------------------------------------

void PhysicsWorld::ForEachAlongSegment(const Vec3& from, const Vec3& to, const Vec3& inflate,
                                       const std::function<void(NativeObject&)>& visit) {
    struct Callback final : btBroadphaseRayCallback {
        const std::function<void(NativeObject&)>* visit = nullptr;
        std::vector<NativeObject*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (NativeObject* native = NativeOf(object))
                found.push_back(native);
            return true;
        }
    } callback;
    // Moves, new colliders and layer changes made since the last step have to be in the broadphase
    // before it is asked.
    Flush();
    btVector3 a = ToBt(from), b = ToBt(to);
    btVector3 direction = b - a;
    float length = direction.length();
    // A segment without length has no direction; an arbitrary one is used, with a reach of 0.
    btVector3 unit = length > 0 ? direction / length : btVector3(1, 0, 0);
    for (int i = 0; i < 3; ++i)
        callback.m_rayDirectionInverse[i] = unit[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / unit[i];
    callback.m_signs[0] = callback.m_rayDirectionInverse[0] < 0;
    callback.m_signs[1] = callback.m_rayDirectionInverse[1] < 0;
    callback.m_signs[2] = callback.m_rayDirectionInverse[2] < 0;
    callback.m_lambda_max = length;
    // Tests bounding boxes widened by `inflate`, so the visitor gets candidates and not hits; the
    // exact test is its own task.
    State().broadphase->rayTest(a, b, callback, -ToBt(inflate), ToBt(inflate));
    // The broadphase walks its trees in an order of its own: visit by creation instead.
    std::sort(callback.found.begin(), callback.found.end(),
              [](const NativeObject* x, const NativeObject* y) { return x->serial < y->serial; });
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
    // Visiting starts after the tree walk is over, so the visitor does not run inside Bullet's
    // traversal.
    for (NativeObject* native : callback.found)
        visit(*native);
}

void PhysicsWorld::ForEachTriangle(const ColliderPart& part, const Vec3& boxMin, const Vec3& boxMax,
                                   const std::function<void(const Vec3&, const Vec3&, const Vec3&)>& visit) {
    // Triangles exist just for a triangle mesh shape, and for other shapes nothing is visited. The
    // box and the triangles are in the part's own frame, with the scale already in the vertices.
    auto* mesh = dynamic_cast<btBvhTriangleMeshShape*>(part.bulletShape);
    if (!mesh)
        return;
    struct Callback final : btTriangleCallback {
        const std::function<void(const Vec3&, const Vec3&, const Vec3&)>* visit = nullptr;
        void processTriangle(btVector3* triangle, int, int) override {
            (*visit)(FromBt(triangle[0]), FromBt(triangle[1]), FromBt(triangle[2]));
        }
    } callback;
    callback.visit = &visit;
    mesh->processAllTriangles(&callback, ToBt(boxMin), ToBt(boxMax));
}

void PhysicsWorld::ForEachOverlap(const ColliderShape& shape, const Vec3& position, const Quat& rotation,
                                  const std::function<void(Collider&)>& visit) {
    Flush();
    // Declared before the probe, so it is destroyed after it and the shape outlives the object
    // that points to it. The probe is not added to the world.
    NativeShapes store;
    btCollisionShape* probeShape = MakeShape(store, shape, Vec3(1), false);
    btCollisionObject probe;
    probe.setCollisionShape(probeShape);
    probe.setWorldTransform(ToBt(position, rotation));
    struct Callback final : btCollisionWorld::ContactResultCallback {
        std::vector<Collider*> found;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                                 const btCollisionObjectWrapper* b, int, int indexB) override {
            // A positive distance is a gap, so the shapes do not touch; exact contact at 0 still
            // counts.
            if (point.getDistance() > 0)
                return 0;
            // Bullet may pass the probe as either side. It is told apart by its empty user
            // pointer, which natives have set, and the child index is then taken from the other
            // side.
            bool probeIsA = a->getCollisionObject()->getUserPointer() == nullptr;
            const btCollisionObjectWrapper* other = probeIsA ? b : a;
            int index = probeIsA ? indexB : indexA;
            NativeObject* native = NativeOf(other->getCollisionObject());
            if (native) {
                if (Collider* c = ColliderAt(*native, index))
                    found.push_back(c);
            }
            return 0;
        }
    } callback;
    callback.m_collisionFilterGroup = -1;
    callback.m_collisionFilterMask = -1;
    World().contactTest(&probe, callback);
    std::sort(callback.found.begin(), callback.found.end(),
              [](const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); });
    // One collider can give several contact points. Sorting puts its entries side by side, so
    // unique leaves one and the visitor sees each collider once.
    callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
    for (Collider* c : callback.found)
        visit(*c);
}

}  // namespace engine
