/*
 * Turns shape recipes into triangle meshes on the CPU. BuildMesh picks the builder for the shape a
 * recipe holds; the scatter and compound builders call it again for nested recipes and merge the
 * results with Append. Round solids describe a half outline that SmoothRuns gives normals and
 * Revolve spins about y, while boxes, the torus, the plane and extrusion walls go through AddGrid.
 * Both routes end in AddVertex and AddTriangle, which winds by the vertex normals, so vertices
 * must be added before the triangles that use them. Parameters that fail a check throw
 * std::invalid_argument.
 */
#include "engine/render/mesh_recipes.h"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kTau = glm::two_pi<float>();
// Radii below this count as lying on the axis. Rounding leaves arc ends at -90 and 90 degrees a
// hair off zero, so an exact comparison could miss a pole.
constexpr float kTinyRadius = 1e-6f;
constexpr float kPoleFlatness = 0.7f;  // cosine of the steepest end slope treated as a smooth pole

void RequireAtLeast(int value, int minimum, const char* what) {
    if (value < minimum) {
        throw std::invalid_argument(fmt::format("mesh recipe: {} must be at least {} (got {})", what, minimum, value));
    }
}

void RequirePositive(float value, const char* what) {
    // Written as a negated test so that NaN, which compares false with everything, is rejected
    // too.
    if (!(value > 0))
        throw std::invalid_argument(fmt::format("mesh recipe: {} must be positive (got {})", what, value));
}

// Returns the index of the new vertex within the whole mesh, ready for use in `indices`.
uint32_t AddVertex(MeshData& data, const Vec3& position, const Vec3& normal, const Vec2& uv, const Color& color) {
    data.vertices.push_back({position, normal, uv, color});
    return static_cast<uint32_t>(data.vertices.size() - 1);
}

/// Adds a triangle wound so that its face normal agrees with its vertex normals (outward).
void AddTriangle(MeshData& data, uint32_t a, uint32_t b, uint32_t c) {
    const Vertex& va = data.vertices[a];
    const Vertex& vb = data.vertices[b];
    const Vertex& vc = data.vertices[c];
    const Vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // Callers may pass the corners in either order, because a face pointing against the summed
    // normals gets two corners swapped. The normals must therefore be right: a flipped normal also
    // flips the triangle.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0)
        std::swap(b, c);
    data.indices.insert(data.indices.end(), {a, b, c});
}

/// Adds a grid of (columns + 1) x (rows + 1) vertices as quads; `vertexAt(i, j)` gives position and normal.
template <class VertexAt>
void AddGrid(MeshData& data, int columns, int rows, const Color& color, VertexAt vertexAt) {
    // The grid may join a mesh that already has vertices, so its indices start after them.
    // Separate grids share no vertices, which keeps the edge between two box faces hard.
    const auto base = static_cast<uint32_t>(data.vertices.size());
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            const auto [position, normal] = vertexAt(i, j);
            // Both counts must be at least 1, as they are divisors here. Texture coordinates run
            // from 0 to 1 across the whole grid.
            const Vec2 uv{static_cast<float>(i) / columns, static_cast<float>(j) / rows};
            AddVertex(data, position, normal, uv, color);
        }
    }
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Vertices lie row by row. With 2 columns the stride is 3, so the quad at i = 1, j = 1
            // starts at base + 4 and yields (4, 5, 7) and (5, 8, 7), counted from base.
            const uint32_t a = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            AddTriangle(data, a, a + 1, a + stride);
            AddTriangle(data, a + 1, a + stride + 1, a + stride);
        }
    }
}

/// One point of a revolved or swept profile: where it is and which way its surface faces.
struct ProfilePoint {
    Vec2 point;   ///< x = radius or inward offset, y = height or depth.
    Vec2 normal;  ///< x = outward, y = along the axis.
};

/// Splits a polyline into runs with smooth normals, breaking at corners sharper than `creaseDegrees`.
std::vector<std::vector<ProfilePoint>> SmoothRuns(const std::vector<Vec2>& points, float creaseDegrees) {
    std::vector<Vec2> segmentNormals;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 d = points[i + 1] - points[i];
        // The normal points to the right of the direction of travel. A profile climbing at
        // positive x goes along (0, 1) and gets (1, 0), away from the axis, so the order of the
        // points decides which side is outside.
        segmentNormals.push_back(math::Normalized(Vec2(d.y, -d.x)));
    }
    const float creaseCos = std::cos(creaseDegrees * math::kDegToRad);
    std::vector<std::vector<ProfilePoint>> runs(1);
    // Needs at least two points, since the first normal comes from the first segment. Two equal
    // neighbours would give a segment without a direction.
    runs.back().push_back({points[0], segmentNormals[0]});
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 before = segmentNormals[i - 1];
        const Vec2 after = segmentNormals[i];
        // With 30 degrees the limit is a cosine of about 0.866, so a right-angled corner (0)
        // breaks. With 180 degrees the limit is -1, which keeps the whole line in one run.
        if (glm::dot(before, after) >= creaseCos) {
            runs.back().push_back({points[i], math::Normalized(before + after)});
        } else {
            // The corner is stored twice, closing one run with the old normal and opening the next
            // with the new one. Each run thus ends up with at least two points, which Revolve
            // needs for its division by the run size less one.
            runs.back().push_back({points[i], before});
            runs.push_back({{points[i], after}});
        }
    }
    runs.back().push_back({points.back(), segmentNormals.back()});
    // A nearly flat end on the axis (a pole) must face straight along it, or the pole shades as a star.
    for (ProfilePoint* end : {&runs.front().front(), &runs.back().back()}) {
        // A sphere of 16 rings ends with a normal y of about 0.995 and is straightened. A cone tip
        // of radius 0.5 and height 1 has about 0.45 and keeps its slope.
        if (end->point.x < kTinyRadius && std::abs(end->normal.y) > kPoleFlatness) {
            end->normal = {0, end->normal.y > 0 ? 1.0f : -1.0f};
        }
    }
    return runs;
}

/// Revolves runs of profile points about y. Quads touching the axis become single triangles.
void Revolve(MeshData& data, const std::vector<std::vector<ProfilePoint>>& runs, int segments, const Color& color) {
    for (const auto& run : runs) {
        const auto base = static_cast<uint32_t>(data.vertices.size());
        for (size_t k = 0; k < run.size(); ++k) {
            // The last column repeats the first position with u = 1 instead of 0; sharing those
            // vertices would squeeze the whole texture backwards into the last segment.
            for (int s = 0; s <= segments; ++s) {
                const float angle = kTau * static_cast<float>(s) / segments;
                const Vec3 around{std::cos(angle), 0, std::sin(angle)};
                const ProfilePoint& p = run[k];
                const Vec3 position = around * p.point.x + Vec3(0, p.point.y, 0);
                const Vec3 normal = math::Normalized(around * p.normal.x + Vec3(0, p.normal.y, 0));
                const Vec2 uv{static_cast<float>(s) / segments, static_cast<float>(k) / (run.size() - 1)};
                AddVertex(data, position, normal, uv, color);
            }
        }
        const auto stride = static_cast<uint32_t>(segments + 1);
        for (size_t k = 0; k + 1 < run.size(); ++k) {
            // A row on the axis has all its vertices at one position, so the triangle with two
            // corners in that row has no area and is left out. A segment lying wholly on the axis
            // adds no triangles.
            const bool lowOnAxis = run[k].point.x < kTinyRadius;
            const bool highOnAxis = run[k + 1].point.x < kTinyRadius;
            for (int s = 0; s < segments; ++s) {
                const uint32_t a = base + static_cast<uint32_t>(k) * stride + static_cast<uint32_t>(s);
                if (!lowOnAxis)
                    AddTriangle(data, a, a + 1, a + stride);
                if (!highOnAxis)
                    AddTriangle(data, a + 1, a + stride + 1, a + stride);
            }
        }
    }
}

// Returns steps + 1 points with both ends included; `steps` must be at least 1. Angles run from +x
// towards +y, so -90 to 90 climbs the right half of a circle from bottom to top.
std::vector<Vec2> ArcPoints(Vec2 center, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float angle = math::Lerp(fromDegrees, toDegrees, static_cast<float>(i) / steps) * math::kDegToRad;
        points.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    return points;
}

void AddRoundedBoxFace(MeshData& data, const RoundedBoxRecipe& r, Vec3 normal, Vec3 u, Vec3 v) {
    const Vec3 half = r.size * 0.5f;
    const Vec3 inner = half - Vec3(r.radius);
    // Grid lines: `segments` tangent-spaced steps across each rounded band, so the bend gets even angles.
    std::vector<float> steps;
    for (int i = 0; i <= r.segments; ++i) {
        // Runs from -1 to 0. With 2 segments the values are -1, -0.414 and 0, the tangents of 45,
        // 22.5 and 0 degrees.
        steps.push_back(-std::tan((45.0f - 45.0f * i / r.segments) * math::kDegToRad));
    }
    // Mirrors the list, giving -1, -0.414, 0, 0, 0.414, 1 for 2 segments. Zero appears twice on
    // purpose: the cell between the two zeros spans the flat middle of the face.
    for (int i = r.segments; i >= 0; --i)
        steps.push_back(-steps[static_cast<size_t>(i)]);
    const int count = static_cast<int>(steps.size()) - 1;
    auto coordinate = [&](int index, const Vec3& axis) {
        // Picks the half size along this axis; `abs` makes it work for an axis of either sign. For
        // size 2, radius 0.25 and 2 segments the lines fall at -1, -0.854, -0.75, 0.75, 0.854 and
        // 1.
        const float innerHalf = glm::dot(glm::abs(axis), inner);
        const float t = steps[static_cast<size_t>(index)];
        if (index <= r.segments)
            return -innerHalf + t * r.radius;
        return innerHalf + t * r.radius;
    };
    AddGrid(data, count, count, r.color, [&](int i, int j) {
        const Vec3 onBox =
            normal * glm::dot(glm::abs(normal), inner + Vec3(r.radius)) + u * coordinate(i, u) + v * coordinate(j, v);
        // The nearest point of the inner box is the centre of the rounding. Over the flat middle
        // it lies straight below, so the direction equals the face normal; over edges and corners
        // it leans outward. Neighbouring faces compute the same position and normal along their
        // common border, so the surface closes without a visible seam.
        const Vec3 core = glm::clamp(onBox, -inner, inner);
        const Vec3 direction = math::Normalized(onBox - core);
        return std::pair{core + direction * r.radius, direction};
    });
}

// Shoelace sum: positive for a counter-clockwise polygon, negative for a clockwise one.
float SignedArea(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// The z part of the 3D cross product: positive when `b` lies to the left of `a`.
float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Expects a counter-clockwise triangle. Points on the border count as inside, so an ear that
// touches another corner is not clipped.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
}

// True only for a proper crossing, where each segment has its ends strictly on opposite sides of
// the other. Touching ends and overlapping collinear segments give false.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float abC = Cross2(b - a, c - a), abD = Cross2(b - a, d - a);
    const float cdA = Cross2(d - c, a - c), cdB = Cross2(d - c, b - c);
    return ((abC > 0) != (abD > 0)) && ((cdA > 0) != (cdB > 0)) && abC != 0 && abD != 0 && cdA != 0 && cdB != 0;
}

// Compares every pair of edges that share no corner, so the cost grows with the square of the
// point count. A triangle has no such pair.
bool SelfIntersects(const std::vector<Vec2>& polygon) {
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;  // neighbours through the closing edge
            if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n]))
                return true;
        }
    }
    return false;
}

/// Ear clipping of a counter-clockwise simple polygon into index triples.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& polygon) {
    std::vector<uint32_t> remaining(polygon.size());
    for (size_t i = 0; i < polygon.size(); ++i)
        remaining[i] = static_cast<uint32_t>(i);
    std::vector<uint32_t> triangles;
    while (remaining.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < remaining.size() && !clipped; ++i) {
            const uint32_t ia = remaining[(i + remaining.size() - 1) % remaining.size()];
            const uint32_t ib = remaining[i];
            const uint32_t ic = remaining[(i + 1) % remaining.size()];
            const Vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            // Only a corner that turns strictly left can be an ear; a reflex or straight corner
            // waits until its neighbours have been clipped.
            if (Cross2(b - a, c - b) <= 0)
                continue;
            bool empty = true;
            for (uint32_t other : remaining) {
                if (other == ia || other == ib || other == ic)
                    continue;
                if (InTriangle(polygon[other], a, b, c))
                    empty = false;
            }
            if (!empty)
                continue;
            // Cuts corner `ib` off and starts again from the front of the list. A square 0, 1, 2,
            // 3 first gives (3, 0, 1), and the remaining 1, 2, 3 form the last triangle. A polygon
            // of n points yields n - 2 triangles.
            triangles.insert(triangles.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // A pass that finds no ear would repeat forever, so it ends in an error.
        if (!clipped)
            throw std::invalid_argument("mesh recipe: extrusion outline intersects itself");
    }
    triangles.insert(triangles.end(), remaining.begin(), remaining.end());
    return triangles;
}

/// Bevel rings of an extrusion from the front face to the back: x = inward offset, y = z, normal (outward, z).
std::vector<ProfilePoint> ExtrusionRings(const ExtrusionRecipe& r) {
    const float halfDepth = r.depth * 0.5f;
    if (r.bevel <= 0)
        return {{{0, -halfDepth}, {1, 0}}, {{0, halfDepth}, {1, 0}}};
    std::vector<ProfilePoint> rings;
    // Sweeps a quarter circle from facing the front to facing sideways. With depth 2, bevel 0.1
    // and 1 segment, the rings are (0.1, -1) and (0, -0.9).
    for (int k = 0; k <= r.bevelSegments; ++k) {
        const float angle = 90.0f * k / r.bevelSegments * math::kDegToRad;
        const Vec2 normal{std::sin(angle), -std::cos(angle)};
        rings.push_back({{r.bevel * (1 - normal.x), -halfDepth + r.bevel * (1 + normal.y)}, normal});
    }
    // Adds the same rings in reverse with z negated, here (0, 0.9) and (0.1, 1). The ring is
    // copied out before `push_back`, which may move the storage.
    for (int k = r.bevelSegments; k >= 0; --k) {
        ProfilePoint front = rings[static_cast<size_t>(k)];
        rings.push_back({{front.point.x, -front.point.y}, {front.normal.x, -front.normal.y}});
    }
    return rings;
}

// The caps get vertices of their own so that they shade flat against the walls. One triangulation
// serves both sides, as AddTriangle turns the winding over for one of them. Texture coordinates
// are the outline positions themselves, not scaled to 0 to 1.
void AddExtrusionCaps(MeshData& data, const std::vector<Vec2>& inset, float halfDepth, const Color& color) {
    const std::vector<uint32_t> triangles = Triangulate(inset);
    for (float side : {-1.0f, 1.0f}) {
        const auto base = static_cast<uint32_t>(data.vertices.size());
        for (const Vec2& p : inset)
            AddVertex(data, {p.x, p.y, side * halfDepth}, {0, 0, side}, p, color);
        for (size_t t = 0; t < triangles.size(); t += 3) {
            AddTriangle(data, base + triangles[t], base + triangles[t + 1], base + triangles[t + 2]);
        }
    }
}

// A xorshift step. A state of zero would stay zero forever, so callers must start from another
// value.
uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float RandomRange(uint32_t& state, float low, float high) {
    // Keeps 24 bits, which a float holds exactly, so the result can reach both `low` and `high`.
    const float unit = static_cast<float>(NextRandom(state) & 0xffffffu) / static_cast<float>(0xffffffu);
    return low + (high - low) * unit;
}

}  // namespace

MeshData BuildBox(const BoxRecipe& r) {
    MeshData data;
    const Vec3 half = r.size * 0.5f;
    const std::array<std::array<Vec3, 3>, 6> faces = {{{Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)},
                                                       {Vec3(-1, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0)},
                                                       {Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(1, 0, 0)},
                                                       {Vec3(0, -1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)},
                                                       {Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)},
                                                       {Vec3(0, 0, -1), Vec3(0, 1, 0), Vec3(1, 0, 0)}}};
    for (const auto& [normal, u, v] : faces) {
        AddGrid(data, 1, 1, r.color, [&](int i, int j) {
            // Maps i and j from 0 and 1 to -1 and 1. With size (2, 1, 1) the +x face lies at x = 1
            // with y and z at -0.5 and 0.5.
            const Vec3 p = (normal + u * (i * 2.0f - 1) + v * (j * 2.0f - 1)) * half;
            return std::pair{p, normal};
        });
    }
    return data;
}

MeshData BuildRoundedBox(const RoundedBoxRecipe& r) {
    const float smallest = std::min({r.size.x, r.size.y, r.size.z});
    // Without a radius the rounding has no direction to push along, so a plain box is built
    // instead, before `segments` is checked.
    if (r.radius <= 0)
        return BuildBox({r.size, r.color});
    RequireAtLeast(r.segments, 1, "rounded box segments");
    RoundedBoxRecipe clamped = r;
    // Keeps the inner box from turning inside out: size (2, 1, 4) with radius 0.8 uses 0.5.
    clamped.radius = std::min(r.radius, smallest * 0.5f);
    MeshData data;
    AddRoundedBoxFace(data, clamped, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddRoundedBoxFace(data, clamped, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddRoundedBoxFace(data, clamped, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
    AddRoundedBoxFace(data, clamped, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    AddRoundedBoxFace(data, clamped, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    AddRoundedBoxFace(data, clamped, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
    return data;
}

MeshData BuildSphere(const SphereRecipe& r) {
    RequirePositive(r.radius, "sphere radius");
    RequireAtLeast(r.segments, 3, "sphere segments");
    // Two rings are the least that put a point between the poles; one would leave a line along the
    // axis.
    RequireAtLeast(r.rings, 2, "sphere rings");
    MeshData data;
    Revolve(data, SmoothRuns(ArcPoints({0, 0}, r.radius, -90, 90, r.rings), 180), r.segments, r.color);
    return data;
}

MeshData BuildCapsule(const CapsuleRecipe& r) {
    RequirePositive(r.radius, "capsule radius");
    RequireAtLeast(r.segments, 3, "capsule segments");
    RequireAtLeast(r.capRings, 1, "capsule cap rings");
    // The height includes both caps: height 2 with radius 0.5 leaves 0.5 on each side of the
    // centre. A height of two radii or less gives a sphere.
    const float halfStraight = std::max(0.0f, r.height * 0.5f - r.radius);
    std::vector<Vec2> profile = ArcPoints({0, -halfStraight}, r.radius, -90, 0, r.capRings);
    const std::vector<Vec2> top = ArcPoints({0, halfStraight}, r.radius, 0, 90, r.capRings);
    // Without a straight part the top arc starts where the bottom one ends, so its first point is
    // dropped to avoid a segment of zero length.
    profile.insert(profile.end(), top.begin() + (halfStraight > 0 ? 0 : 1), top.end());
    MeshData data;
    Revolve(data, SmoothRuns(profile, 180), r.segments, r.color);
    return data;
}

MeshData BuildCylinder(const CylinderRecipe& r) {
    // Fills ConeRecipe by position, with both radii equal, so this line depends on the order of
    // its fields. The cone's checks apply here as well.
    return BuildCone({r.radius, r.radius, r.height, r.segments, r.color});
}

MeshData BuildCone(const ConeRecipe& r) {
    RequirePositive(r.radius, "cone radius");
    RequirePositive(r.height, "cone height");
    RequireAtLeast(r.segments, 3, "cone segments");
    const float half = r.height * 0.5f;
    // Runs from the bottom centre out to the rim and up, so that the normals face outward. For a
    // cylinder the three normals are at right angles, and the 30 degree limit splits it into two
    // flat caps and a smooth side.
    std::vector<Vec2> profile = {{0, -half}, {r.radius, -half}, {std::max(r.topRadius, 0.0f), half}};
    // A pointed cone already ends on the axis; another point there would make a segment of zero
    // length.
    if (r.topRadius > 0)
        profile.push_back({0, half});
    MeshData data;
    Revolve(data, SmoothRuns(profile, 30), r.segments, r.color);
    return data;
}

MeshData BuildTorus(const TorusRecipe& r) {
    RequirePositive(r.minorRadius, "torus minor radius");
    RequireAtLeast(r.segments, 3, "torus segments");
    RequireAtLeast(r.tubeSegments, 3, "torus tube segments");
    MeshData data;
    // Columns go around the ring and rows around the tube. Both directions repeat their first
    // vertices at the end so that texture coordinates can run to 1.
    AddGrid(data, r.segments, r.tubeSegments, r.color, [&](int i, int j) {
        const float around = kTau * static_cast<float>(i) / r.segments;
        const float tube = kTau * static_cast<float>(j) / r.tubeSegments;
        const Vec3 radial{std::cos(around), 0, std::sin(around)};
        const Vec3 normal = radial * std::cos(tube) + Vec3(0, std::sin(tube), 0);
        return std::pair{radial * r.majorRadius + normal * r.minorRadius, normal};
    });
    return data;
}

MeshData BuildPlane(const PlaneRecipe& r) {
    RequireAtLeast(r.subdivisionsX, 1, "plane subdivisions");
    RequireAtLeast(r.subdivisionsZ, 1, "plane subdivisions");
    MeshData data;
    AddGrid(data, r.subdivisionsX, r.subdivisionsZ, r.color, [&](int i, int j) {
        // Centred on the origin; the y of `size` is the extent along z.
        const Vec3 p{(static_cast<float>(i) / r.subdivisionsX - 0.5f) * r.size.x, 0,
                     (static_cast<float>(j) / r.subdivisionsZ - 0.5f) * r.size.y};
        return std::pair{p, math::kUp};
    });
    return data;
}

MeshData BuildLathe(const LatheRecipe& r) {
    if (r.profile.size() < 2)
        throw std::invalid_argument("mesh recipe: a lathe profile needs at least two points");
    RequireAtLeast(r.segments, 3, "lathe segments");
    MeshData data;
    Revolve(data, SmoothRuns(r.profile, r.creaseDegrees), r.segments, r.color);
    return data;
}

MeshData BuildExtrusion(const ExtrusionRecipe& r) {
    if (r.outline.size() < 3)
        throw std::invalid_argument("mesh recipe: an extrusion outline needs three points");
    RequirePositive(r.depth, "extrusion depth");
    RequireAtLeast(r.bevelSegments, 1, "extrusion bevel segments");
    std::vector<Vec2> outline = r.outline;
    if (SelfIntersects(outline))
        throw std::invalid_argument("mesh recipe: extrusion outline intersects itself");
    // A clockwise outline is reversed, because the edge normals below point outward, and
    // Triangulate finds ears, only in counter-clockwise order.
    if (SignedArea(outline) < 0)
        std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    std::vector<Vec2> edgeNormals(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 d = outline[(i + 1) % n] - outline[i];
        edgeNormals[i] = math::Normalized(Vec2(d.y, -d.x));
    }
    std::vector<Vec2> miters(n);
    std::vector<bool> smooth(n);
    const float creaseCos = std::cos(r.creaseDegrees * math::kDegToRad);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 before = edgeNormals[(i + n - 1) % n];
        const Vec2 bisector = math::Normalized(before + edgeNormals[i]);
        // The division makes the miter long enough that moving a corner by d moves both its edges
        // by d; at a square corner the length is 1.414. The lower bound of 0.25 limits the length
        // to 4 at very sharp corners.
        miters[i] = bisector / std::max(glm::dot(bisector, edgeNormals[i]), 0.25f);
        smooth[i] = glm::dot(before, edgeNormals[i]) >= creaseCos;
    }
    const std::vector<ProfilePoint> rings = ExtrusionRings(r);
    MeshData data;
    for (size_t i = 0; i < n; ++i) {
        const size_t next = (i + 1) % n;
        // At a smooth corner both walls take the shared bisector, so the light runs on across it.
        // At a crease each wall keeps its own edge normal.
        const Vec2 normalStart = smooth[i] ? math::Normalized(miters[i]) : edgeNormals[i];
        const Vec2 normalEnd = smooth[next] ? math::Normalized(miters[next]) : edgeNormals[i];
        AddGrid(data, 1, static_cast<int>(rings.size()) - 1, r.color, [&](int end, int k) {
            const ProfilePoint& ring = rings[static_cast<size_t>(k)];
            const size_t corner = end == 0 ? i : next;
            const Vec2 flat = outline[corner] - miters[corner] * ring.point.x;
            const Vec2 side = (end == 0 ? normalStart : normalEnd) * ring.normal.x;
            return std::pair{Vec3(flat, ring.point.y), math::Normalized(Vec3(side, ring.normal.y))};
        });
    }
    std::vector<Vec2> inset(n);
    // Uses the same inset as the outermost rings, so the cap borders meet the bevel exactly. A
    // negative bevel counts as none, as in ExtrusionRings.
    for (size_t i = 0; i < n; ++i)
        inset[i] = outline[i] - miters[i] * std::max(r.bevel, 0.0f);
    AddExtrusionCaps(data, inset, r.depth * 0.5f, r.color);
    return data;
}

MeshData BuildScatter(const ScatterRecipe& r) {
    if (!r.item)
        throw std::invalid_argument("mesh recipe: scatter needs an item");
    RequirePositive(r.spacing, "scatter spacing");
    const MeshData item = BuildMesh(*r.item);
    MeshData data;
    // A seed of zero is replaced because NextRandom could never leave it.
    uint32_t random = r.seed == 0 ? 0x9e3779b9u : r.seed;
    float carried = 0;  // distance along the path to the next copy
    for (size_t i = 0; i + 1 < r.path.size(); ++i) {
        const Vec3 a = r.path[i];
        const Vec3 b = r.path[i + 1];
        const float length = glm::length(b - a);
        const Vec3 tangent = math::Normalized(b - a);
        const Quat facing = r.alignToPath ? math::LookRotation(tangent) : Quat(1, 0, 0, 0);
        float along = carried;
        // Draws the yaw first and then the scale for each copy, even when a range is empty, so the
        // same recipe gives the same layout.
        for (; along <= length; along += r.spacing) {
            const Quat rotation =
                facing * math::AngleAxis(RandomRange(random, -r.yawJitterDegrees, r.yawJitterDegrees), math::kUp);
            const float scale = RandomRange(random, r.scaleRange.x, r.scaleRange.y);
            // The offset turns with the path direction but is not affected by the yaw jitter or
            // the scale.
            const Vec3 position = a + tangent * along + facing * r.offset;
            data.Append(item, math::TRS(position, rotation, Vec3(scale)));
        }
        // Carries the spacing across corners. With spacing 1 and a first segment of 2.5, copies
        // sit at 0, 1 and 2, and the next segment starts its first copy at 0.5. A segment shorter
        // than the carried distance gets none.
        carried = along - length;
    }
    // A single point has no direction, so it gets one copy without turn, jitter or scaling. An
    // empty path gives an empty mesh.
    if (r.path.size() == 1)
        data.Append(item, math::TRS(r.path[0] + r.offset, Quat(1, 0, 0, 0), Vec3(1)));
    return data;
}

MeshData BuildCompound(const CompoundRecipe& r) {
    MeshData data;
    for (const MeshPart& part : r.parts) {
        if (!part.recipe)
            throw std::invalid_argument("mesh recipe: a compound part has no recipe");
        MeshData built = BuildMesh(*part.recipe);
        // Tints multiply, so with nested compounds a vertex takes on the tint of each level.
        // `built` belongs to this part alone, so the recipe itself is not changed.
        if (part.tint != Color::White()) {
            for (Vertex& vertex : built.vertices)
                vertex.color = Color(vertex.color.r * part.tint.r, vertex.color.g * part.tint.g,
                                     vertex.color.b * part.tint.b, vertex.color.a * part.tint.a);
        }
        data.Append(built, math::TRS(part.position, math::Euler(part.rotationDegrees), part.scale));
    }
    return data;
}

// The type of the held shape selects the builder at compile time. A new alternative in the variant
// needs its own branch here, or the lambda would end without returning a mesh. Nested recipes come
// back through this function, so the call depth follows their nesting.
MeshData BuildMesh(const MeshRecipe& recipe) {
    return std::visit(
        [](const auto& shape) -> MeshData {
            using T = std::decay_t<decltype(shape)>;
            if constexpr (std::is_same_v<T, BoxRecipe>)
                return BuildBox(shape);
            if constexpr (std::is_same_v<T, RoundedBoxRecipe>)
                return BuildRoundedBox(shape);
            if constexpr (std::is_same_v<T, SphereRecipe>)
                return BuildSphere(shape);
            if constexpr (std::is_same_v<T, CapsuleRecipe>)
                return BuildCapsule(shape);
            if constexpr (std::is_same_v<T, CylinderRecipe>)
                return BuildCylinder(shape);
            if constexpr (std::is_same_v<T, ConeRecipe>)
                return BuildCone(shape);
            if constexpr (std::is_same_v<T, TorusRecipe>)
                return BuildTorus(shape);
            if constexpr (std::is_same_v<T, PlaneRecipe>)
                return BuildPlane(shape);
            if constexpr (std::is_same_v<T, LatheRecipe>)
                return BuildLathe(shape);
            if constexpr (std::is_same_v<T, ExtrusionRecipe>)
                return BuildExtrusion(shape);
            if constexpr (std::is_same_v<T, ScatterRecipe>)
                return BuildScatter(shape);
            if constexpr (std::is_same_v<T, CompoundRecipe>)
                return BuildCompound(shape);
        },
        recipe.shape);
}

}  // namespace engine
