/*
 * Keeps the physics world informed about each collider and builds the geometry it uses. Enabling
 * adds the collider to PhysicsWorld; disabling, destroying and destruction remove it. Setters
 * store the value, then report through ShapeChanged, while each concrete class's Shape() builds a
 * fresh ColliderShape from its current fields.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace engine {

SceneObject& Contact::Other() const {
    return collider->Owner();
}

SceneObject& TriggerContact::Other() const {
    return collider->Owner();
}

Collider::Collider() = default;

// By now the derived part is gone, so Shape() must not be called from this removal. It can follow
// OnDisable or OnDestroy, so Remove has to accept a collider that was already removed.
Collider::~Collider() {
    PhysicsWorld::Remove(*this);
}

void Collider::Describe(Fields& fields) {
    fields.Optional("isTrigger", _trigger);
    fields.Optional("material", _material);
    fields.Optional("center", _center);
}

void Collider::OnEnable() {
    PhysicsWorld::Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Remove(*this);
}

void Collider::OnDestroy() {
    PhysicsWorld::Remove(*this);
}

void Collider::ShapeChanged() {
    PhysicsWorld::Changed(*this);
}

// Setting the flag it already has returns early and sends no change to the world; the other
// setters report every call.
void Collider::SetTrigger(bool trigger) {
    if (_trigger == trigger)
        return;
    _trigger = trigger;
    ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
    _material = material;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

// A native object owned by this collider is its own static one, so it yields nullptr, as does
// having no native object.
Rigidbody* Collider::AttachedRigidbody() const {
    if (_native && _native->owner != this)
        return _native->rigidbody;
    return nullptr;
}

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("size", _size);
}

// Negative sizes are mirrored: (-2, 1, 1) is stored as (2, 1, 1), giving half extents (1, 0.5,
// 0.5).
void BoxCollider::SetSize(const Vec3& size) {
    _size = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center();
    shape.halfExtents = _size * 0.5f;
    return shape;
}

void SphereCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", _radius);
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center();
    shape.radius = _radius;
    return shape;
}

void CapsuleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Optional("radius", _radius);
    fields.Optional("height", _height);
    fields.Optional("direction", _direction);
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = std::max(height, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    _direction = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center();
    shape.radius = _radius;
    // Height runs end to end, so it can't be less than the two caps: radius 0.5 with height 0.6
    // gives 1. _height keeps 0.6, so radius and height can be set in either order.
    shape.height = std::max(_height, 2 * _radius);
    // Describe passes _direction itself to the fields, bypassing SetDirection's clamp, so the
    // range is enforced here too.
    shape.axis = std::clamp(static_cast<int>(_direction), 0, 2);
    return shape;
}

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    _mesh = std::move(mesh);
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.center = Center();
    // Shares ownership of the triangles without copying them; it is null until a mesh is set.
    shape.mesh = _mesh;
    return shape;
}

}  // namespace engine
