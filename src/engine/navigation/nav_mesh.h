// The navigation mesh of the loaded world: built from the world's walkable geometry, queried for nearest points and
// paths, and joined by off-mesh links between places the surface does not connect.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;
class OffMeshLink;

/// Area ids of the surface: 0 is not walkable, 1 to 15 are walkable kinds a query can include or leave out.
namespace nav_area {
inline constexpr uint8_t kNotWalkable = 0;
inline constexpr uint8_t kWalkable = 1;
inline constexpr uint8_t kMaxArea = 15;
/// A query mask with every area included (bit n stands for area n).
inline constexpr uint32_t kAllAreas = 0xffffu;
}  // namespace nav_area

/// Triangles of world geometry with an area id each, in world space.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle
    std::vector<uint8_t> areas;     ///< one per triangle; nav_area ids

    /// Appends one triangle.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, uint8_t area = nav_area::kWalkable);
    /// Appends an axis-aligned box: its top is walkable with `area`, its sides and bottom are not.
    void AddBox(const Vec3& centre, const Vec3& halfSize, uint8_t area = nav_area::kWalkable);
    size_t TriangleCount() const { return indices.size() / 3; }
};

/// How finely the surface is sampled and which agent it is carved for.
struct NavBuildSettings {
    float cellSize = 0.2f;           ///< metres, horizontal sampling
    float cellHeight = 0.1f;         ///< metres, vertical sampling
    float agentRadius = 0.4f;        ///< metres kept clear of walls
    float agentHeight = 2.0f;        ///< metres of headroom needed
    float agentMaxClimb = 0.4f;      ///< metres of step an agent walks up
    float agentMaxSlope = 45.0f;     ///< degrees of the steepest walkable slope
    float maxEdgeLength = 12.0f;     ///< metres, longest polygon edge along walls
    float minRegionArea = 4.0f;      ///< square cells; smaller islands are dropped
    float detailSampleDistance = 6;  ///< cells between height samples of the detail mesh
    float detailMaxError = 1;        ///< cell heights of error allowed in the detail mesh

    void Describe(Fields& fields);
};

/// One off-mesh link as the mesh stores it: two points, a direction rule and the component that placed it.
struct NavLinkSpec {
    Vec3 start{0};
    Vec3 end{0};
    float radius = 0.5f;  ///< metres around the start (and the end, both ways) that catch an agent
    bool bidirectional = true;
    uint8_t area = nav_area::kWalkable;
    Ref<OffMeshLink> link;  ///< may be empty for links made in code
};

/// The nearest point on the mesh to a query point.
struct NavHit {
    Vec3 position{0};
    float distance = 0;  ///< metres from the query point
    uint8_t area = 0;
    bool hit = false;
};

/// Whether a path query reached its target.
enum class NavPathStatus { Invalid, Partial, Complete };

/// The corners of a path across the mesh, from the start to the (nearest reachable point to the) target.
struct NavPath {
    std::vector<Vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;
    float Length() const;
};

/// Supplies a world's walkable geometry. The physics module fills it from the world's colliders; tests and tools
/// may install their own.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    virtual void Collect(const Scene& world, NavGeometry& out) = 0;
};

/// The one navigation mesh of the loaded world. Everything here is a no-op or a miss while no mesh is built.
class NavMesh {
public:
    /// Builds the mesh from `geometry` (replacing any mesh there is) and returns whether a walkable surface came out.
    /// `world` is the scene the mesh belongs to: its unloading drops the mesh (nullptr: dropped only by Clear).
    static bool Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                      std::span<const NavLinkSpec> links = {}, const Scene* world = nullptr);
    /// Drops the mesh; agents keep their poses and wait for the next one.
    static void Clear();
    static bool IsBuilt();
    /// Rises with every build and clear, so agents notice a change of mesh.
    static uint64_t Version();
    /// The scene whose mesh this is, or nullptr.
    static const Scene* World();
    static const NavBuildSettings& Settings();
    /// Off-mesh links the mesh was built with, in the order given.
    static std::span<const NavLinkSpec> Links();

    /// The nearest point of the mesh within `maxDistance` metres (infinity: at any distance) in the masked areas.
    static bool SamplePosition(const Vec3& point, float maxDistance, NavHit& hit,
                               uint32_t areaMask = nav_area::kAllAreas);
    /// A path between the nearest mesh points to `from` and `to`; false when either has no mesh point near it.
    static bool CalculatePath(const Vec3& from, const Vec3& to, NavPath& path, uint32_t areaMask = nav_area::kAllAreas);

    /// The installed source of world geometry, or nullptr.
    static NavGeometrySource* GeometrySource();
    static void SetGeometrySource(NavGeometrySource* source);

    /// Published after a mesh was built, and after one was dropped.
    static Subject<void>& Changed();

    static constexpr float kAnyDistance = std::numeric_limits<float>::infinity();
};

/// Marks a scene as a world with a navigation mesh: when the scene has loaded, the mesh is built from its geometry
/// (through the installed geometry source) and its off-mesh links; when the scene unloads the mesh is dropped.
class NavMeshSurface final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Collects the geometry and links of this object's scene and builds the mesh now.
    bool Build();
    /// Geometry added to what the source collects (also all there is while no source is installed).
    NavGeometry& ExtraGeometry() { return _extra; }
    NavBuildSettings& Settings() { return _settings; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    NavBuildSettings _settings;
    NavGeometry _extra;
    bool _built = false;
};

/// A content-placed jump or drop between two points of the mesh, such as a gap or a ledge. Taken into the mesh
/// when the world's mesh is built.
class OffMeshLink final : public Component {
public:
    void Describe(Fields& fields) override;
    /// World position of the start (the start object's, or this object's when none is set).
    Vec3 StartPosition() const;
    Vec3 EndPosition() const;
    bool Bidirectional() const { return _bidirectional; }
    float Radius() const { return _radius; }
    uint8_t Area() const { return static_cast<uint8_t>(_area); }
    void Set(Ref<SceneObject> start, Ref<SceneObject> end, bool bidirectional = true);

private:
    Ref<SceneObject> _start;
    Ref<SceneObject> _end;
    bool _bidirectional = true;
    float _radius = 0.5f;
    int32_t _area = nav_area::kWalkable;
};

}  // namespace engine
