// Collision shapes: box, sphere, capsule and static triangle mesh, with trigger flag and surface material.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
struct NativeObject;

/// How a surface rubs and bounces; two touching surfaces multiply their values.
struct PhysicsMaterial {
    float friction = 0.8f;
    float bounciness = 0;

    void Describe(Fields& fields) {
        fields.Optional("friction", friction);
        fields.Optional("bounciness", bounciness);
    }
    bool operator==(const PhysicsMaterial&) const = default;
};

/// Triangles for a mesh collider: vertices in the object's space and three indices a triangle.
struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
};

/// The geometry of a collider in its object's space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0};
    Vec3 halfExtents{0.5f};  ///< box
    float radius = 0.5f;     ///< sphere, capsule
    float height = 2;        ///< capsule, end to end
    int axis = 1;            ///< capsule: 0 x, 1 y, 2 z
    std::shared_ptr<const CollisionMesh> mesh;
};

/// The base of every collider. Colliders under a Rigidbody (on its object or below) form one compound body with
/// the nearest; others are static. A trigger reports overlaps and does not push.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    void Describe(Fields& fields) override;

    bool IsTrigger() const { return _trigger; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& Material() const { return _material; }
    void SetMaterial(const PhysicsMaterial& material);
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    /// The body this collider moves with, or nullptr when static.
    Rigidbody* AttachedRigidbody() const;
    /// The collider's geometry in its object's space.
    virtual ColliderShape Shape() const = 0;

    /// Engine use: the physics world's bookkeeping.
    uint32_t Serial() const { return _serial; }
    NativeObject* Native() const { return _native; }
    NativeObject*& NativeSlot() { return _native; }
    uint64_t& SyncedVersionSlot() { return _syncedVersion; }

protected:
    /// Tells the physics world that the geometry changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool _trigger = false;
    PhysicsMaterial _material;
    Vec3 _center{0};
    uint32_t _serial = 0;
    NativeObject* _native = nullptr;  // the body it is part of, or its own static object
    uint64_t _syncedVersion = 0;
};

/// A box of `size` metres, centred on Center().
class BoxCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);
    ColliderShape Shape() const override;

private:
    Vec3 _size{1};
};

/// A sphere of `radius` metres.
class SphereCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

/// A capsule along one axis of its object: `height` from end to end, `radius` round.
class CapsuleCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    /// 0 x, 1 y, 2 z.
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2;
    int32_t _direction = 1;
};

/// A triangle mesh for static or kinematic scenery (a dynamic body with one uses the mesh's bounding box).
class MeshCollider final : public Collider {
public:
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& Mesh() const { return _mesh; }
    ColliderShape Shape() const override;

private:
    std::shared_ptr<const CollisionMesh> _mesh;
};

}  // namespace engine
