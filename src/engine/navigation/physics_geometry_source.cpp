#include "engine/navigation/physics_geometry_source.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Round shapes are cut into this many slices around and from pole to pole: enough for a ledge or a pillar to block
// the right cells at the mesh's cell size, few enough to keep a yard of props quick to build.
constexpr int kSegments = 12;
constexpr int kRings = 6;
// A mesh triangle closer than this share of the mesh's size to the mesh's middle is part of a flat sheet.
constexpr float kFlatShare = 1e-3f;

/// Whether a dynamic body moves this collider (the nearest enabled body above it, on its object or an ancestor).
bool OnDynamicBody(const Collider& collider) {
    for (const SceneObject* object = &collider.Owner(); object; object = object->Parent()) {
        if (auto* body = object->GetComponent<Rigidbody>(); body && body->IsEnabled())
            return !body->IsKinematic();
    }
    return false;
}

/// Adds triangles that face away from a point inside a convex shape, walkable by slope.
class ConvexWriter {
public:
    ConvexWriter(NavGeometry& out, const Vec3& inside, float minUp) : _out(out), _inside(inside), _minUp(minUp) {}

    void Triangle(Vec3 a, Vec3 b, Vec3 c) const {
        Vec3 normal = glm::cross(b - a, c - a);
        if (glm::dot(normal, (a + b + c) / 3.0f - _inside) < 0) {
            std::swap(b, c);
            normal = -normal;
        }
        Add(_out, a, b, c, normal, _minUp);
    }
    void Quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) const {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    static void Add(NavGeometry& out, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& normal, float minUp) {
        const Vec3 unit = math::Normalized(normal);
        if (unit == Vec3(0))
            return;  // a sliver gives Recast nothing to stand on
        out.AddTriangle(a, b, c, unit.y >= minUp ? nav_area::kWalkable : nav_area::kNotWalkable);
    }

private:
    NavGeometry& _out;
    Vec3 _inside;
    float _minUp;
};

void AddBox(const SceneObject& object, const ColliderShape& shape, const ConvexWriter& writer) {
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corner[i] = object.TransformPoint(shape.center + sign * shape.halfExtents);
    }
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& face : faces)
        writer.Quad(corner[face[0]], corner[face[1]], corner[face[2]], corner[face[3]]);
}

/// A sphere (`straight` = 0) or a capsule: rings from pole to pole about the shape's axis, the two halves `straight`
/// metres apart. The rings at the poles are single points; their empty triangles drop out.
void AddRound(const SceneObject& object, const ColliderShape& shape, float straight, const ConvexWriter& writer) {
    const int axis = shape.axis;
    std::vector<Vec2> profile;  // (along the axis, across it), bottom to top
    for (int ring = 0; ring <= kRings; ++ring) {
        const float latitude = std::numbers::pi_v<float> * (static_cast<float>(ring) / kRings - 0.5f);
        const float along = shape.radius * std::sin(latitude), across = shape.radius * std::cos(latitude);
        if (2 * ring == kRings && straight > 0)
            profile.push_back({along - straight / 2, across});
        profile.push_back({along + (2 * ring < kRings ? -straight / 2 : straight / 2), across});
    }
    auto point = [&](const Vec2& at, int segment) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(segment) / kSegments;
        Vec3 local(0);
        local[axis] = at.x;
        local[(axis + 1) % 3] = at.y * std::cos(angle);
        local[(axis + 2) % 3] = at.y * std::sin(angle);
        return object.TransformPoint(shape.center + local);
    };
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const int next = (segment + 1) % kSegments;
            writer.Quad(point(profile[ring], segment), point(profile[ring], next), point(profile[ring + 1], next),
                        point(profile[ring + 1], segment));
        }
    }
}

void AddMesh(const SceneObject& object, const CollisionMesh& mesh, NavGeometry& out, float minUp) {
    std::vector<Vec3> world;
    world.reserve(mesh.vertices.size());
    Vec3 middle(0), low(INFINITY), high(-INFINITY);
    for (const Vec3& vertex : mesh.vertices) {
        world.push_back(object.TransformPoint(vertex));
        middle += world.back();
        low = glm::min(low, world.back());
        high = glm::max(high, world.back());
    }
    if (world.empty())
        return;
    middle /= static_cast<float>(world.size());
    const float flat = kFlatShare * glm::length(high - low);
    // Meshes come in either winding: each triangle faces away from the middle, and a flat sheet faces up.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (mesh.indices[i] >= world.size() || mesh.indices[i + 1] >= world.size() ||
            mesh.indices[i + 2] >= world.size())
            continue;
        Vec3 a = world[mesh.indices[i]], b = world[mesh.indices[i + 1]], c = world[mesh.indices[i + 2]];
        Vec3 normal = glm::cross(b - a, c - a);
        const float outward = glm::dot(math::Normalized(normal), (a + b + c) / 3.0f - middle);
        if (outward < -flat || (std::abs(outward) <= flat && normal.y < 0)) {
            std::swap(b, c);
            normal = -normal;
        }
        ConvexWriter::Add(out, a, b, c, normal, minUp);
    }
}

}  // namespace

PhysicsGeometrySource& PhysicsGeometrySource::Instance() {
    static PhysicsGeometrySource source;
    return source;
}

void PhysicsGeometrySource::Collect(const Scene& world, NavGeometry& out) {
    std::vector<Collider*> colliders;
    for (SceneObject* root : world.Roots())
        root->GetComponentsInChildren(colliders, false);
    for (Collider* collider : colliders) {
        if (collider->IsEnabled() && !collider->IsTrigger() && !OnDynamicBody(*collider))
            AddCollider(*collider, out);
    }
}

void PhysicsGeometrySource::AddCollider(const Collider& collider, NavGeometry& out) const {
    const SceneObject& object = collider.Owner();
    const ColliderShape shape = collider.Shape();
    const float minUp = std::cos(maxSlope * math::kDegToRad);
    const ConvexWriter writer(out, object.TransformPoint(shape.center), minUp);
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            AddBox(object, shape, writer);
            break;
        case ColliderShape::Kind::Sphere:
            AddRound(object, shape, 0, writer);
            break;
        case ColliderShape::Kind::Capsule:
            AddRound(object, shape, std::max(0.0f, shape.height - 2 * shape.radius), writer);
            break;
        case ColliderShape::Kind::Mesh:
            if (shape.mesh)
                AddMesh(object, *shape.mesh, out, minUp);
            break;
    }
}

}  // namespace engine
