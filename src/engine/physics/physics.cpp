// Layers, the world's settings, and queries. Rays and sphere casts are solved exactly against each shape, so a
// flat floor answers with a normal of exactly (0, 1, 0).
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Answers the game's physics queries and keeps the layer table and the trigger setting. A ray is
// handled as a sphere cast of radius 0: Cast normalizes the direction, lets PhysicsWorld pick the
// bodies near the segment, filters their parts by layer and trigger, and sweeps the rest exactly
// in each part's own frame. The hits come back sorted by distance, and the public variants differ
// just in how they hand them over. Overlap queries build a probe shape and leave the geometry to
// PhysicsWorld. The layer masks are kept symmetric, and a change made through SetCollision is
// passed on to the live bodies.
struct LayerTable {
    std::array<std::string, Physics::Layers::kCount> names;
    std::array<uint32_t, Physics::Layers::kCount> masks;
};

LayerTable DefaultLayers() {
    LayerTable table;
    table.names[Physics::Layers::kDefault] = "Default";
    table.names[Physics::Layers::kBoulders] = "Boulders";
    table.masks.fill(kAllLayers);
    return table;
}

LayerTable& Layers() {
    static LayerTable table = DefaultLayers();
    return table;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < Physics::Layers::kCount;
}

bool& QueriesHitTriggersFlag() {
    static bool hit = true;
    return hit;
}

// Exact sweeps of a sphere of radius r (0 for a ray) along a unit direction, in a shape's own frame ---------------

/// The nearest entry of a sweep: distance along the direction and the surface normal there.
struct Sweep {
    // Infinity doubles as "no hit yet", so the first Take with a finite distance succeeds without
    // a separate flag.
    float t = kInfiniteDistance;
    Vec3 normal{0};
    bool Hit() const { return t != kInfiniteDistance; }
    // The comparison is strict: of two candidates at the same distance the first one offered keeps
    // its normal, so the order of the calls decides ties.
    void Take(float candidate, const Vec3& n) {
        if (candidate < t) {
            t = candidate;
            normal = n;
        }
    }
};

// Projects p onto the segment and clamps the parameter to 0..1. When a and b coincide the length
// is zero, and s = 0 returns a instead of dividing by zero.
Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float length2 = glm::dot(ab, ab);
    float s = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * s;
}

// Solves |m + d * t| = radius for a unit d, which reduces to t² + 2bt + c = 0, and takes the
// smaller root. From (0, 0, -5) along +z against radius 1 at the origin: b = -5, c = 24, disc = 1,
// so t = 4. A direction that is not of unit length would break the formula.
void SweepSphere(const Vec3& o, const Vec3& d, const Vec3& center, float radius, float maxT, Sweep& out) {
    Vec3 m = o - center;
    float b = glm::dot(m, d);
    float c = glm::dot(m, m) - radius * radius;
    if (c < 0)
        return;  // starts inside
    float disc = b * b - c;
    if (disc < 0)
        return;
    float t = -b - std::sqrt(disc);
    // A start exactly on the surface still counts when moving straight in: c = 0 and b = -radius
    // give t = 0. Moving out, b is positive and the root is negative.
    if (t < 0 || t > maxT)
        return;
    out.Take(t, math::Normalized(m + d * t));
}

/// A sweep against a capsule (segment a-b of radius `radius`); also the edges of boxes and triangles.
void SweepCapsule(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, float radius, float maxT, Sweep& out) {
    Vec3 axis = b - a;
    float length = glm::length(axis);
    if (length > 0) {
        Vec3 u = axis / length;
        Vec3 m = o - a;
        // With the part along the axis removed from both the direction and the offset, the
        // cylinder becomes a circle, and the same quadratic is solved in the plane across the
        // axis.
        Vec3 dPerp = d - u * glm::dot(d, u);
        Vec3 mPerp = m - u * glm::dot(m, u);
        float qa = glm::dot(dPerp, dPerp);
        float qb = glm::dot(mPerp, dPerp);
        float qc = glm::dot(mPerp, mPerp) - radius * radius;
        float disc = qb * qb - qa * qc;
        // A sweep parallel to the axis has qa near zero and would divide by it; it can meet just
        // the rounded ends, which are tested below.
        if (qa > 1e-12f && disc >= 0 && qc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            // The hit on the endless cylinder counts just where it falls between a and b; s is its
            // distance from a along the axis.
            float s = glm::dot(m, u) + t * glm::dot(d, u);
            if (t >= 0 && t <= maxT && s >= 0 && s <= length)
                out.Take(t, math::Normalized(mPerp + dPerp * t));
        }
    }
    // The end spheres are tested even after a side hit, and Take keeps the nearest. Starts inside
    // the capsule must be ruled out by the caller: a start in the middle of the segment can lie
    // outside both end spheres and would then report one of them from within.
    SweepSphere(o, d, a, radius, maxT, out);
    SweepSphere(o, d, b, radius, maxT, out);
}

// Distance from p to the box surface when p is outside, and 0 when it is inside or on it, because
// the negative components are clamped away.
float DistanceToBox(const Vec3& p, const Vec3& h) {
    Vec3 outside = glm::max(glm::abs(p) - h, Vec3(0));
    return glm::length(outside);
}

// Strict comparisons leave a point on a face outside, so a ray that starts on a face and heads
// inward still hits it at distance 0.
bool InsideBox(const Vec3& p, const Vec3& h) {
    return std::abs(p.x) < h.x && std::abs(p.y) < h.y && std::abs(p.z) < h.z;
}

void SweepBox(const Vec3& o, const Vec3& d, const Vec3& h, float r, float maxT, Sweep& out) {
    if (InsideBox(o, h) || (r > 0 && DistanceToBox(o, h) < r))
        return;  // starts inside
    // The sphere is shrunk to its centre and the box grown by r instead. With half extents of 1
    // and r = 0.5, a centre moving along +x from x = -5 enters at x = -1.5, so t = 3.5.
    Vec3 e = h + Vec3(r);
    float enter = -kInfiniteDistance, exit = kInfiniteDistance;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A direction without a component on this axis cannot be divided by: the path either stays
        // within this pair of planes for its whole length or misses the box.
        if (d[i] == 0) {
            if (std::abs(o[i]) > e[i])
                return;
            continue;
        }
        float t0 = (-e[i] - o[i]) / d[i], t1 = (e[i] - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        // The box is entered when the last of the three plane pairs is entered, so the largest
        // entry distance also tells which face was hit.
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
    }
    if (axis < 0 || enter > exit || enter < 0 || enter > maxT)
        return;
    Vec3 p = o + d * enter;
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    constexpr float kSlack = 1e-6f;
    // The flat face of the grown box is exact just above the original face. A ray needs no such
    // test, since with r = 0 the grown box is the box itself. The slack keeps rounding from
    // sending a hit at the rim to the edge tests.
    if (r == 0 || (std::abs(p[u]) <= h[u] + kSlack && std::abs(p[v]) <= h[v] + kSlack)) {
        Vec3 normal(0);
        // The start lies outside on the entered axis, so its sign there tells which of the two
        // faces was met. Writing the normal as exact ones and zeros avoids rounding.
        normal[axis] = o[axis] < 0 ? -1.0f : 1.0f;
        out.Take(enter, normal);
        return;
    }
    // Past a face's edge: the rounded edges and corners of the grown box.
    for (int a = 0; a < 3; ++a) {
        // Three axes with four sign pairs give the twelve edges, each swept as a capsule of radius
        // r. The corners need no code of their own, since the capsules' end spheres cover them.
        for (int s1 = -1; s1 <= 1; s1 += 2) {
            for (int s2 = -1; s2 <= 1; s2 += 2) {
                Vec3 p0, p1;
                p0[a] = -h[a];
                p1[a] = h[a];
                p0[(a + 1) % 3] = p1[(a + 1) % 3] = s1 * h[(a + 1) % 3];
                p0[(a + 2) % 3] = p1[(a + 2) % 3] = s2 * h[(a + 2) % 3];
                SweepCapsule(o, d, p0, p1, r, maxT, out);
            }
        }
    }
}

// Takes the best point on the three edges first, then prefers the projection onto the plane if it
// falls inside the triangle.
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    Vec3 best = ClosestOnSegment(p, a, b);
    for (Vec3 q : {ClosestOnSegment(p, b, c), ClosestOnSegment(p, c, a)}) {
        if (glm::dot(q - p, q - p) < glm::dot(best - p, best - p))
            best = q;
    }
    Vec3 n = glm::cross(b - a, c - a);
    float n2 = glm::dot(n, n);
    // A triangle without area has no plane to project onto; its edges still give the right answer.
    if (n2 == 0)
        return best;
    // The normal is left unnormalized, so dividing by its squared length makes up for both of its
    // uses in the product.
    Vec3 onPlane = p - n * (glm::dot(p - a, n) / n2);
    bool inside = glm::dot(glm::cross(b - a, onPlane - a), n) >= 0 &&
                  glm::dot(glm::cross(c - b, onPlane - b), n) >= 0 && glm::dot(glm::cross(a - c, onPlane - c), n) >= 0;
    return inside ? onPlane : best;
}

void SweepTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c, float r, float maxT,
                   Sweep& out) {
    Vec3 n = math::Normalized(glm::cross(b - a, c - a));
    if (n == Vec3(0))
        return;
    float side = glm::dot(o - a, n);
    if (side < 0) {
        n = -n;
        side = -side;
    }
    Vec3 closest = ClosestOnTriangle(o, a, b, c);
    if (glm::dot(o - closest, o - closest) < r * r || (r == 0 && side == 0))
        return;  // starts touching
    float approach = -glm::dot(d, n);
    if (approach > 0) {
        // The distance at which the sphere's surface reaches the plane. Starting 5 above with r =
        // 0.5 and moving straight at it gives t = 4.5.
        float t = (side - r) / approach;
        Vec3 q = o + d * t - n * r;
        constexpr float kEdgeSlack = -1e-6f;
        float scale = glm::length(glm::cross(b - a, c - a));
        bool inside = glm::dot(glm::cross(b - a, q - a), n) >= kEdgeSlack * scale &&
                      glm::dot(glm::cross(c - b, q - b), n) >= kEdgeSlack * scale &&
                      glm::dot(glm::cross(a - c, q - c), n) >= kEdgeSlack * scale;
        if (t >= 0 && t <= maxT && inside) {
            out.Take(t, n);
            return;
        }
    }
    // Reached when the flat side was not hit: a sphere may still catch on an edge or corner,
    // whereas a ray has no width to do so.
    if (r > 0) {
        SweepCapsule(o, d, a, b, r, maxT, out);
        SweepCapsule(o, d, b, c, r, maxT, out);
        SweepCapsule(o, d, c, a, r, maxT, out);
    }
}

// Fetches just the triangles near the swept path. The box around start and end is widened by r,
// since the sphere can touch triangles that its centre line passes by.
void SweepMesh(const ColliderPart& part, const Vec3& o, const Vec3& d, float r, float maxT, Sweep& out) {
    Vec3 end = o + d * std::min(maxT, 1e5f);
    Vec3 low = glm::min(o, end) - Vec3(r), high = glm::max(o, end) + Vec3(r);
    PhysicsWorld::ForEachTriangle(part, low, high, [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        SweepTriangle(o, d, a, b, c, r, maxT, out);
    });
}

/// Sweeps against one part, in world space; returns the hit with a world normal.
Sweep SweepPart(const ColliderPart& part, const Vec3& framePosition, const Quat& frameRotation, const Vec3& origin,
                const Vec3& direction, float radius, float maxT) {
    // The part's pose is relative to the frame it was built for, so the two are chained here. The
    // frame must be the one from PhysicsWorld::FramePose, which need not be the scene object's
    // pose.
    Vec3 position = framePosition + frameRotation * part.position;
    Quat rotation = frameRotation * part.rotation;
    Quat inverse = glm::inverse(rotation);
    Vec3 o = inverse * (origin - position);
    // The change of frame is a pure rotation and shift, as scale is already in the shape. The
    // direction keeps unit length, and distances found in the local frame hold in the world.
    Vec3 d = inverse * direction;
    Sweep sweep;
    const ColliderShape& shape = part.shape;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            SweepBox(o, d, shape.halfExtents, radius, maxT, sweep);
            break;
        case ColliderShape::Kind::Sphere:
            // Sweeping a sphere against a sphere is a ray against one with the radii added.
            SweepSphere(o, d, Vec3(0), shape.radius + radius, maxT, sweep);
            break;
        case ColliderShape::Kind::Capsule: {
            Vec3 half(0);
            // The height includes both round ends, so the inner segment reaches height / 2 -
            // radius each way: height 2 with radius 0.5 gives 0.5. A capsule too short for its
            // radius becomes a sphere.
            half[shape.axis] = std::max(shape.height * 0.5f - shape.radius, 0.0f);
            if (glm::length(o - ClosestOnSegment(o, -half, half)) < shape.radius + radius)
                break;  // starts inside
            SweepCapsule(o, d, -half, half, shape.radius + radius, maxT, sweep);
            break;
        }
        case ColliderShape::Kind::Mesh:
            SweepMesh(part, o, d, radius, maxT, sweep);
            break;
    }
    if (sweep.Hit())
        sweep.normal = rotation * sweep.normal;
    return sweep;
}

// The layer must be valid and have its bit in the mask: layer 8 needs bit 256. Triggers then
// depend on the query's own setting, and the global flag is asked just for UseGlobal.
bool Accepts(const Collider& collider, uint32_t mask, QueryTriggers triggers) {
    int layer = collider.Owner().Layer();
    if (!ValidLayer(layer) || !(mask & (1u << layer)))
        return false;
    if (!collider.IsTrigger())
        return true;
    return triggers == QueryTriggers::Collide ||
           (triggers == QueryTriggers::UseGlobal && Physics::QueriesHitTriggers());
}

std::vector<RaycastHit> Cast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t mask,
                             QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Vec3 d = math::Normalized(direction);
    // A zero direction gives no hits. The negated comparison also turns away a NaN distance, which
    // `maxDistance < 0` would let through.
    if (d == Vec3(0) || !(maxDistance >= 0))
        return hits;
    constexpr float kFarthest = 1e5f;
    // The default distance is infinite, and multiplying it by a zero component of the direction
    // would give NaN for the segment's end. Hits beyond this cap are not reported.
    float reach = std::min(maxDistance, kFarthest);
    PhysicsWorld::ForEachAlongSegment(origin, origin + d * reach, Vec3(radius), [&](NativeObject& native) {
        Vec3 framePosition;
        Quat frameRotation;
        PhysicsWorld::FramePose(native, framePosition, frameRotation);
        for (const ColliderPart& part : native.parts) {
            if (!Accepts(*part.collider, mask, triggers))
                continue;
            Sweep sweep = SweepPart(part, framePosition, frameRotation, origin, d, radius, reach);
            if (!sweep.Hit())
                continue;
            RaycastHit& hit = hits.emplace_back();
            hit.distance = sweep.t;
            hit.normal = sweep.normal;
            // At distance t the sphere's centre is at origin + d * t, and the touched point lies
            // one radius back against the normal. A sphere of radius 0.5 dropped from y = 5 onto a
            // floor at 0 has t = 4.5, its centre at 0.5 and the point at y = 0.
            hit.point = origin + d * sweep.t - sweep.normal * radius;
            hit.collider = part.collider;
            hit.rigidbody = native.rigidbody;
        }
    });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        // Equal distances fall back to the order of creation, so touching colliders are reported
        // in a repeatable order.
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->Serial() < b.collider->Serial();
    });
    return hits;
}

// The hits are sorted already, so a short span receives the nearest ones and the rest are dropped.
int CopyInto(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
    size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

int Overlap(const ColliderShape& shape, const Vec3& position, const Quat& rotation, std::span<Ref<Collider>> results,
            uint32_t mask, QueryTriggers triggers) {
    int count = 0;
    PhysicsWorld::ForEachOverlap(shape, position, rotation, [&](Collider& collider) {
        // Once the span is full the remaining colliders are passed over. They arrive by serial, so
        // those kept are the earliest created, not the nearest.
        if (count < static_cast<int>(results.size()) && Accepts(collider, mask, triggers))
            results[count++] = &collider;
    });
    return count;
}

std::vector<Ref<Collider>> OverlapAll(const ColliderShape& shape, const Vec3& position, const Quat& rotation,
                                      uint32_t mask, QueryTriggers triggers) {
    std::vector<Ref<Collider>> found;
    PhysicsWorld::ForEachOverlap(shape, position, rotation, [&](Collider& collider) {
        if (Accepts(collider, mask, triggers))
            found.emplace_back(&collider);
    });
    return found;
}

}  // namespace

// Needs a hit that a query has filled in; a default-constructed one has no collider to ask.
SceneObject& RaycastHit::Object() const {
    return collider->Owner();
}

// Layers
// ---------------------------------------------------------------------------------------------------------------

const std::string& Physics::Layers::Name(int layer) {
    static const std::string kNone;
    // An invalid layer yields a shared empty string, which must be static because a reference is
    // returned. The qualified name is needed since `Layers` alone means the class in this scope.
    return ValidLayer(layer) ? engine::Layers().names[layer] : kNone;
}

void Physics::Layers::SetName(int layer, std::string name) {
    if (ValidLayer(layer))
        engine::Layers().names[layer] = std::move(name);
}

int Physics::Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty names, so without this check an empty query would match the first
    // of them.
    if (name.empty())
        return -1;
    auto& names = engine::Layers().names;
    for (int i = 0; i < kCount; ++i) {
        // If two layers share a name the lower index wins.
        if (names[i] == name)
            return i;
    }
    return -1;
}

uint32_t Physics::Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // By default "Default" and "Boulders" give 1 | 256 = 257.
        if (layer >= 0)
            mask |= 1u << layer;
    }
    return mask;
}

void Physics::Layers::SetCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB))
        return;
    // Both directions are written together. Bullet lets a pair collide when each side's mask holds
    // the other's group, and Collides reads just one of the two rows.
    auto& masks = engine::Layers().masks;
    if (collide) {
        masks[layerA] |= 1u << layerB;
        masks[layerB] |= 1u << layerA;
    } else {
        masks[layerA] &= ~(1u << layerB);
        masks[layerB] &= ~(1u << layerA);
    }
    // Bodies already in the world carry a copy of their mask, which has to be refreshed from the
    // table.
    PhysicsWorld::LayersChanged();
}

bool Physics::Layers::Collides(int layerA, int layerB) {
    return ValidLayer(layerA) && ValidLayer(layerB) && (engine::Layers().masks[layerA] & (1u << layerB));
}

uint32_t Physics::Layers::CollisionMask(int layer) {
    return ValidLayer(layer) ? engine::Layers().masks[layer] : 0;
}

void Physics::Layers::Reset() {
    engine::Layers() = DefaultLayers();
}

// The world
// ------------------------------------------------------------------------------------------------------------

void Physics::Install() {
    PhysicsWorld::Install();
}

void Physics::Reset() {
    PhysicsWorld::Reset();
    QueriesHitTriggersFlag() = true;
}

Vec3 Physics::Gravity() {
    return PhysicsWorld::Gravity();
}

void Physics::SetGravity(const Vec3& gravity) {
    PhysicsWorld::SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    return QueriesHitTriggersFlag();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    QueriesHitTriggersFlag() = hit;
}

void Physics::Simulate(float deltaTime) {
    PhysicsWorld::Step(deltaTime);
}

void Physics::DeliverContacts() {
    PhysicsWorld::DeliverContacts();
}

// Queries
// --------------------------------------------------------------------------------------------------------------

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    return SphereCast(origin, 0, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggers triggers) {
    return Cast(origin, 0, direction, maxDistance, layerMask, triggers);
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RaycastHit> results,
                             float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    return CopyInto(Cast(origin, 0, direction, maxDistance, layerMask, triggers), results);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t layerMask, QueryTriggers triggers) {
    // A negative radius is treated as a ray. The whole sorted list is built even though one hit is
    // needed.
    std::vector<RaycastHit> hits = Cast(origin, std::max(radius, 0.0f), direction, maxDistance, layerMask, triggers);
    if (hits.empty())
        return false;
    // Written just on success; after a miss the caller's `hit` keeps its old contents.
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    return Cast(origin, std::max(radius, 0.0f), direction, maxDistance, layerMask, triggers);
}

int Physics::SphereCastNonAlloc(const Vec3& origin, float radius, const Vec3& direction, std::span<RaycastHit> results,
                                float maxDistance, uint32_t layerMask, QueryTriggers triggers) {
    return CopyInto(Cast(origin, std::max(radius, 0.0f), direction, maxDistance, layerMask, triggers), results);
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Ref<Collider>> results,
                                   uint32_t layerMask, QueryTriggers triggers) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Holds the probe at a tiny positive size, so a zero or negative radius still tests a small
    // sphere around the centre.
    shape.radius = std::max(radius, 1e-4f);
    return Overlap(shape, center, Quat(1, 0, 0, 0), results, layerMask, triggers);
}

int Physics::OverlapBoxNonAlloc(const Vec3& center, const Vec3& halfExtents, std::span<Ref<Collider>> results,
                                const Quat& rotation, uint32_t layerMask, QueryTriggers triggers) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    return Overlap(shape, center, rotation, results, layerMask, triggers);
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius,
                                    std::span<Ref<Collider>> results, uint32_t layerMask, QueryTriggers triggers) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = std::max(radius, 1e-4f);
    // The shape's height counts the round ends. Points (0, 0, 0) and (0, 2, 0) with radius 0.5
    // give a height of 3 around the centre (0, 1, 0).
    shape.height = glm::length(point1 - point0) + 2 * shape.radius;
    shape.axis = 1;
    Quat rotation = math::FromToRotation(math::kUp, math::Normalized(point1 - point0));
    // Equal points have no direction to turn towards, so the rotation computed above is replaced
    // by none and the probe acts as a sphere.
    if (point1 == point0)
        rotation = Quat(1, 0, 0, 0);
    return Overlap(shape, (point0 + point1) * 0.5f, rotation, results, layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask,
                                                  QueryTriggers triggers) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.radius = std::max(radius, 1e-4f);
    return OverlapAll(shape, center, Quat(1, 0, 0, 0), layerMask, triggers);
}

std::vector<Ref<Collider>> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                               uint32_t layerMask, QueryTriggers triggers) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Negative extents are mirrored and zero ones thickened, so the probe keeps a volume on each
    // axis.
    shape.halfExtents = glm::max(glm::abs(halfExtents), Vec3(1e-4f));
    return OverlapAll(shape, center, rotation, layerMask, triggers);
}

}  // namespace engine
