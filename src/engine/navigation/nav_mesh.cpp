/*
 * Builds the navigation mesh with Recast, hands it to Detour and answers point and path queries on
 * it. A surface component gathers triangles and links when its scene loads; these go through the
 * Recast stages into a Detour mesh with its query object. All of this sits in one shared state,
 * which build, clear, queries and the nav_detail helpers use. Each build or clear frees the
 * previous mesh and raises the version, so raw Detour pointers and polygon references must not be
 * kept across one. Area ids become flag bits when the mesh is made, and query masks select by
 * those same bits.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_detail.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Limits the nodes one Detour search may use; a search that runs out ends with a partial path.
constexpr int kMaxQueryNodes = 4096;
constexpr int kMaxPathPolys = 256;
constexpr int kMaxPathCorners = 256;
// Six is also the most vertices Detour takes per polygon, so a larger value would make the mesh
// data fail to build.
constexpr int kVertsPerPoly = 6;
// Sampling looks a little beyond the mesh bounds so that a point outside still finds the nearest edge.
constexpr float kBoundsMargin = 1.0f;
// Path ends are looked for this far (metres) around the asked points.
const Vec3 kPathEndExtents{2.0f, 4.0f, 2.0f};

// Owns the Detour mesh and the query that works on it. The query holds a pointer to the mesh, so
// it is freed first. Either may still be null when a build stops halfway.
struct Built {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    ~Built() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

// Everything the static NavMesh calls share. `built` is null while there is no mesh, and `source`
// is a plain pointer that is not owned. `hasWorld` records that a scene was given, so a mesh built
// without one is not dropped by a scene unloading.
struct MeshState {
    std::unique_ptr<Built> built;
    NavBuildSettings settings;
    std::vector<NavLinkSpec> links;
    Ref<Scene> world;
    bool hasWorld = false;
    Vec3 boundsMin{0}, boundsMax{0};
    uint64_t version = 0;
    NavGeometrySource* source = nullptr;
    Subject<void> changed;
    bool watchingUnloads = false;
};

// Created on first use, so callers do not depend on the order in which globals are set up.
MeshState& State() {
    static MeshState state;
    return state;
}

// Subscribes once for the whole process; without the flag every build would add another handler.
// The handler reads the state when it runs, so it judges the mesh of that moment, not the one that
// was there at subscription.
void WatchUnloads() {
    MeshState& state = State();
    if (state.watchingUnloads)
        return;
    state.watchingUnloads = true;
    Scenes::SceneUnloaded().Subscribe(nullptr, [](Scene* scene) {
        MeshState& current = State();
        if (current.built && current.hasWorld && current.world == scene)
            NavMesh::Clear();
    });
}

/// The Recast intermediate results of one build, freed together.
struct RecastStages {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastStages() {
        rcFreePolyMeshDetail(detail);
        rcFreePolyMesh(polys);
        rcFreeContourSet(contours);
        rcFreeCompactHeightfield(compact);
        rcFreeHeightField(solid);
    }
};

// Runs the Recast stages in order, each reading what earlier ones left in `stages`, and stops with
// false at the first that fails. The geometry must hold at least one vertex; Build calls this only
// when there is a triangle. The bounds returned are those of the lowered geometry.
bool RunRecast(const NavGeometry& geometry, const NavBuildSettings& s, rcContext& context, RecastStages& stages,
               float* boundsMin, float* boundsMax) {
    // Recast lays its surface one cell height above the geometry; lowering the geometry by as much keeps agents
    // standing on the real floor.
    std::vector<Vec3> lowered(geometry.vertices);
    for (Vec3& vertex : lowered)
        vertex.y -= s.cellHeight;
    const float* verts = &lowered[0].x;
    const int vertCount = static_cast<int>(lowered.size());
    const int triCount = static_cast<int>(geometry.TriangleCount());
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
    std::vector<unsigned char> areas(geometry.areas.begin(), geometry.areas.end());
    // Triangles without an area id count as walkable, and surplus ids are cut off.
    areas.resize(triCount, nav_area::kWalkable);
    // Only sets too steep triangles to not walkable; the others keep their area id. It must come
    // before rasterizing, which copies the areas into the heightfield.
    rcClearUnwalkableTriangles(&context, s.agentMaxSlope, verts, vertCount, tris.data(), triCount, areas.data());

    rcCalcBounds(verts, vertCount, boundsMin, boundsMax);
    int width = 0, height = 0;
    rcCalcGridSize(boundsMin, boundsMax, s.cellSize, &width, &height);
    // Metres become whole cells, rounded to the cautious side: headroom and radius up, climb down.
    // The defaults give 2.0 / 0.1 = 20 cells of height, 0.4 / 0.1 = 4 of climb and 0.4 / 0.2 = 2
    // of radius; a radius of 0.5 would give 2.5, so 3.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    if (!rcCreateHeightfield(&context, *stages.solid, width, height, boundsMin, boundsMax, s.cellSize, s.cellHeight))
        return false;
    if (!rcRasterizeTriangles(&context, verts, vertCount, tris.data(), areas.data(), triCount, *stages.solid,
                              walkableClimb))
        return false;
    // The filters change which spans are walkable, so they run before the compact heightfield,
    // which takes in walkable spans only. This one lets agents step over low obstacles, the next
    // removes ledges, and the last removes places without headroom.
    rcFilterLowHangingWalkableObstacles(&context, walkableClimb, *stages.solid);
    rcFilterLedgeSpans(&context, walkableHeight, walkableClimb, *stages.solid);
    rcFilterWalkableLowHeightSpans(&context, walkableHeight, *stages.solid);
    if (!rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *stages.solid, *stages.compact))
        return false;
    // Shrinks the surface by the agent's radius, so an agent whose centre is on the mesh keeps
    // clear of walls. Regions are built from what remains, hence the erosion comes first.
    if (!rcErodeWalkableArea(&context, walkableRadius, *stages.compact))
        return false;
    if (!rcBuildDistanceField(&context, *stages.compact))
        return false;
    const int minRegion = static_cast<int>(s.minRegionArea);
    // Both sizes are in cells: with the default of 4, islands under 4 cells are dropped and
    // regions under 20 are merged into neighbours where possible.
    if (!rcBuildRegions(&context, *stages.compact, 0, minRegion, minRegion * 5))
        return false;
    // Recast wants the edge length in cells: 12 metres at 0.2 per cell is 60.
    const int maxEdge = static_cast<int>(s.maxEdgeLength / s.cellSize);
    if (!rcBuildContours(&context, *stages.compact, 1.3f, maxEdge, *stages.contours))
        return false;
    if (!rcBuildPolyMesh(&context, *stages.contours, kVertsPerPoly, *stages.polys))
        return false;
    // The sampling distance is set in cells and the error in cell heights, so both are scaled to
    // metres here: 6 * 0.2 = 1.2 and 1 * 0.1 = 0.1 by default.
    return rcBuildPolyMeshDetail(&context, *stages.polys, *stages.compact, s.detailSampleDistance * s.cellSize,
                                 s.detailMaxError * s.cellHeight, *stages.detail);
}

// Gives area n the flag bit n, the same bit that stands for it in a query mask: area 1 becomes 2
// and area 3 becomes 8. Ids above 15 share bit 15, as the flags have 16 bits.
uint16_t FlagsOfArea(uint8_t area) {
    return static_cast<uint16_t>(1u << std::min<uint8_t>(area, nav_area::kMaxArea));
}

// Packs the Recast polygons and the links into one Detour tile and opens a query on it. Returns
// null when there are no polygons or a Detour step fails; whatever was allocated by then is freed.
std::unique_ptr<Built> MakeDetourMesh(const RecastStages& stages, const NavBuildSettings& s,
                                      std::span<const NavLinkSpec> links) {
    rcPolyMesh& polys = *stages.polys;
    if (polys.npolys == 0)
        return nullptr;
    // A polygon without flags passes no filter, so null areas are out of reach whatever the mask.
    for (int i = 0; i < polys.npolys; ++i)
        polys.flags[i] = polys.areas[i] == RC_NULL_AREA ? 0 : FlagsOfArea(polys.areas[i]);

    std::vector<float> linkVerts, linkRadii;
    std::vector<uint16_t> linkFlags;
    std::vector<uint8_t> linkAreas, linkDirections;
    std::vector<uint32_t> linkIds;
    // Detour takes links as parallel arrays, so every array must gain its entry in each round; the
    // vertices take six floats per link, start then end.
    for (size_t i = 0; i < links.size(); ++i) {
        const NavLinkSpec& link = links[i];
        linkVerts.insert(linkVerts.end(),
                         {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
        linkRadii.push_back(link.radius);
        linkFlags.push_back(FlagsOfArea(link.area));
        linkAreas.push_back(link.area);
        linkDirections.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // Ids start at 1, so 0 can mean no link; LinkIndexOfUserId turns them back into indices.
        linkIds.push_back(static_cast<uint32_t>(i + 1));
    }

    dtNavMeshCreateParams params{};
    params.verts = polys.verts;
    params.vertCount = polys.nverts;
    params.polys = polys.polys;
    params.polyAreas = polys.areas;
    params.polyFlags = polys.flags;
    params.polyCount = polys.npolys;
    params.nvp = polys.nvp;
    params.detailMeshes = stages.detail->meshes;
    params.detailVerts = stages.detail->verts;
    params.detailVertsCount = stages.detail->nverts;
    params.detailTris = stages.detail->tris;
    params.detailTriCount = stages.detail->ntris;
    params.offMeshConVerts = linkVerts.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirections.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(links.size());
    // These three are in metres, unlike the cell counts given to Recast.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys.bmin);
    rcVcopy(params.bmax, polys.bmax);
    params.cs = polys.cs;
    params.ch = polys.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    // Copies everything into one new block, so the link arrays and Recast stages may go away
    // afterwards.
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return nullptr;
    auto built = std::make_unique<Built>();
    built->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds; after a failure it is
    // still ours to free.
    if (dtStatusFailed(built->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    built->query = dtAllocNavMeshQuery();
    if (dtStatusFailed(built->query->init(built->mesh, kMaxQueryNodes)))
        return nullptr;
    return built;
}

const float* Raw(const Vec3& v) {
    return &v.x;
}

/// The nearest polygon and point to `point` within `extents`, or 0.
dtPolyRef Nearest(const Vec3& point, const Vec3& extents, uint32_t areaMask, Vec3& nearest) {
    dtQueryFilter filter;
    nav_detail::SetAreaMask(filter, areaMask);
    dtPolyRef ref = 0;
    // Needs a built mesh, which both callers check first. Finding nothing is no failure to Detour:
    // the reference just stays 0, and `nearest` must not be used then.
    if (dtStatusFailed(State().built->query->findNearestPoly(Raw(point), Raw(extents), &filter, &ref, &nearest.x)))
        return 0;
    return ref;
}

}  // namespace

// Triangles do not share vertices: each adds three of its own, so the second one in an empty
// geometry uses indices 3, 4 and 5.
void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, uint8_t area) {
    auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {first, first + 1, first + 2});
    areas.push_back(area);
}

void NavGeometry::AddBox(const Vec3& centre, const Vec3& halfSize, uint8_t area) {
    const Vec3 lo = centre - halfSize, hi = centre + halfSize;
    auto first = static_cast<uint32_t>(vertices.size());
    // The bits of the corner's number choose its side: bit 0 for x, bit 1 for y, bit 2 for z.
    // Corner 6 is thus low x, high y, high z, and the top face is made of the four corners with
    // bit 1 set: 2, 6, 7 and 3.
    for (int i = 0; i < 8; ++i)
        vertices.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    // Faces wound so that the top faces up (counter-clockwise seen from above in this left-handed space).
    const uint32_t faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int face = 0; face < 6; ++face) {
        const uint32_t* q = faces[face];
        // The sides and bottom are still added, so the box is solid to Recast and blocks the way.
        const uint8_t faceArea = face == 0 ? area : nav_area::kNotWalkable;
        // Splits the face along its first diagonal, keeping the winding: the top becomes 2, 6, 7
        // and 2, 7, 3. Each half needs its own area entry.
        indices.insert(indices.end(),
                       {first + q[0], first + q[1], first + q[2], first + q[0], first + q[2], first + q[3]});
        areas.insert(areas.end(), {faceArea, faceArea});
    }
}

void NavBuildSettings::Describe(Fields& fields) {
    fields.Optional("cellSize", cellSize);
    fields.Optional("cellHeight", cellHeight);
    fields.Optional("agentRadius", agentRadius);
    fields.Optional("agentHeight", agentHeight);
    fields.Optional("agentMaxClimb", agentMaxClimb);
    fields.Optional("agentMaxSlope", agentMaxSlope);
    fields.Optional("maxEdgeLength", maxEdgeLength);
    fields.Optional("minRegionArea", minRegionArea);
    fields.Optional("detailSampleDistance", detailSampleDistance);
    fields.Optional("detailMaxError", detailMaxError);
}

float NavPath::Length() const {
    // Adds up the straight pieces between corners, so none or one corner gives 0. Corners at
    // (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& settings, std::span<const NavLinkSpec> links,
                    const Scene* world) {
    WatchUnloads();
    MeshState& state = State();
    // The old mesh goes before the new one is tried, so a failed build leaves no mesh at all. The
    // version still rises and Changed is still published, so listeners learn of the loss.
    state.built.reset();
    state.links.assign(links.begin(), links.end());
    state.settings = settings;
    state.world = Ref<Scene>(const_cast<Scene*>(world));
    state.hasWorld = world != nullptr;
    ++state.version;
    if (geometry.TriangleCount() > 0) {
        rcContext context(false);
        RecastStages stages;
        float boundsMin[3], boundsMax[3];
        if (RunRecast(geometry, settings, context, stages, boundsMin, boundsMax)) {
            state.built = MakeDetourMesh(stages, settings, state.links);
            state.boundsMin = {boundsMin[0], boundsMin[1], boundsMin[2]};
            state.boundsMax = {boundsMax[0], boundsMax[1], boundsMax[2]};
        }
    }
    if (!state.built)
        Log::Warning("NavMesh:: No walkable surface in {} triangles", geometry.TriangleCount());
    state.changed.Publish();
    return state.built != nullptr;
}

// The version rises even when there was nothing to drop, but Changed is published only when a mesh
// went away. The settings of the last build stay readable.
void NavMesh::Clear() {
    MeshState& state = State();
    const bool had = state.built != nullptr;
    state.built.reset();
    state.links.clear();
    state.world.Reset();
    state.hasWorld = false;
    ++state.version;
    if (had)
        state.changed.Publish();
}

bool NavMesh::IsBuilt() {
    return State().built != nullptr;
}

uint64_t NavMesh::Version() {
    return State().version;
}

const Scene* NavMesh::World() {
    return State().world.TryGet();
}

const NavBuildSettings& NavMesh::Settings() {
    return State().settings;
}

std::span<const NavLinkSpec> NavMesh::Links() {
    return State().links;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavHit& hit, uint32_t areaMask) {
    hit = NavHit{};
    MeshState& state = State();
    // Written as a negated comparison so that NaN is refused along with negative distances.
    // Infinity passes and is handled below.
    if (!state.built || !(maxDistance >= 0))
        return false;
    Vec3 extents(maxDistance);
    if (!std::isfinite(maxDistance)) {
        // Reach every polygon: from the point to the far side of the mesh bounds on each axis.
        extents = glm::max(glm::abs(point - state.boundsMin), glm::abs(point - state.boundsMax)) + kBoundsMargin;
    }
    Vec3 nearest{0};
    const dtPolyRef ref = Nearest(point, extents, areaMask, nearest);
    if (!ref)
        return false;
    const float distance = glm::distance(point, nearest);
    // Detour searches a box, whose corners lie farther away than `maxDistance`. With a limit of 2,
    // a point 1.5 off on both x and z is in the box but about 2.12 away, so it is a miss.
    if (distance > maxDistance)
        return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The unchecked lookup is fine here because the reference has just come from this mesh.
    state.built->mesh->getTileAndPolyByRefUnsafe(ref, &tile, &poly);
    hit = {nearest, distance, poly->getArea(), true};
    return true;
}

// Finds the polygons to cross first, then pulls the path straight through them to get the corners.
// `path` is emptied at the start, so a false return leaves it Invalid without corners.
bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path, uint32_t areaMask) {
    path = NavPath{};
    if (!IsBuilt())
        return false;
    Vec3 start{0}, end{0};
    const dtPolyRef startRef = Nearest(from, kPathEndExtents, areaMask, start);
    const dtPolyRef endRef = Nearest(to, kPathEndExtents, areaMask, end);
    if (!startRef || !endRef)
        return false;
    dtQueryFilter filter;
    nav_detail::SetAreaMask(filter, areaMask);
    dtNavMeshQuery& query = *State().built->query;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, Raw(start), Raw(end), &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0)
        return false;
    Vec3 target = end;
    // When the search did not reach the end polygon, because it is cut off or the polygon buffer
    // is full, the path is aimed at the point of the last polygon closest to the wanted end.
    if (polys[polyCount - 1] != endRef)
        query.closestPointOnPoly(polys[polyCount - 1], Raw(end), &target.x, nullptr);
    std::vector<float> corners(kMaxPathCorners * 3);
    int cornerCount = 0;
    query.findStraightPath(Raw(start), Raw(target), polys, polyCount, corners.data(), nullptr, nullptr, &cornerCount,
                           kMaxPathCorners);
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status = polys[polyCount - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavPathStatus::Complete
                                                                                               : NavPathStatus::Partial;
    return true;
}

NavGeometrySource* NavMesh::GeometrySource() {
    return State().source;
}

// The source is not owned: it must outlive its use here, or be replaced with nullptr before it is
// destroyed.
void NavMesh::SetGeometrySource(NavGeometrySource* source) {
    State().source = source;
}

Subject<void>& NavMesh::Changed() {
    return State().changed;
}

namespace nav_detail {

// Null while nothing is built. The pointer belongs to the shared state and dies with the next
// build or clear.
dtNavMesh* Mesh() {
    auto& built = State().built;
    return built ? built->mesh : nullptr;
}

dtNavMeshQuery* Query() {
    auto& built = State().built;
    return built ? built->query : nullptr;
}

// A polygon passes when its flags share a bit with the mask, so a mask of 6 lets in areas 1 and 2.
// Mask bits above 15 are dropped.
void SetAreaMask(dtQueryFilter& filter, uint32_t areaMask) {
    filter.setIncludeFlags(static_cast<uint16_t>(areaMask & nav_area::kAllAreas));
    filter.setExcludeFlags(0);
}

// With three links, id 3 gives index 2, while 0 and 4 give -1.
int LinkIndexOfUserId(uint32_t userId) {
    const int index = static_cast<int>(userId) - 1;
    return index >= 0 && index < static_cast<int>(State().links.size()) ? index : -1;
}

}  // namespace nav_detail

// Surface and links -----------------------------------------------------------------------------------------------

void NavMeshSurface::Describe(Fields& fields) {
    fields.Optional("settings", _settings);
}

void NavMeshSurface::OnCreate() {
    Scenes::SceneLoaded().Subscribe(this, [this](Scene* scene) {
        // The signal reports any scene that has loaded, so others are passed over.
        if (scene == Owner().GetScene())
            Build();
    });
}

void NavMeshSurface::OnDestroy() {
    // Leaves the mesh alone when this surface never built one, or when it has since been replaced
    // by another scene's.
    if (_built && NavMesh::World() == Owner().GetScene())
        NavMesh::Clear();
}

bool NavMeshSurface::Build() {
    Scene* scene = Owner().GetScene();
    // Works on a copy, so collected triangles do not pile up in the extra geometry from one build
    // to the next.
    NavGeometry geometry = _extra;
    if (NavGeometrySource* source = NavMesh::GeometrySource(); source && scene)
        source->Collect(*scene, geometry);
    std::vector<NavLinkSpec> links;
    if (scene) {
        // Tree order, so that the same scene always numbers its links alike.
        std::vector<OffMeshLink*> placed;
        for (SceneObject* root : scene->Roots())
            root->GetComponentsInChildren(placed, false);
        for (OffMeshLink* link : placed) {
            // Positions and settings are read now: a link that is moved, enabled or disabled later
            // affects the mesh only at the next build.
            if (link->IsEnabled())
                links.push_back({link->StartPosition(), link->EndPosition(), link->Radius(), link->Bidirectional(),
                                 link->Area(), Ref<OffMeshLink>(link)});
        }
    }
    _built = true;
    return NavMesh::Build(geometry, _settings, links, scene);
}

void OffMeshLink::Describe(Fields& fields) {
    fields.Required("start", _start);
    fields.Required("end", _end);
    fields.Optional("bidirectional", _bidirectional);
    fields.Optional("radius", _radius);
    fields.Optional("area", _area);
}

Vec3 OffMeshLink::StartPosition() const {
    // A link needs only one end set, since the other falls back to this object's place. With
    // neither set, both ends are the same point.
    return _start ? _start->Position() : Owner().Position();
}

Vec3 OffMeshLink::EndPosition() const {
    return _end ? _end->Position() : Owner().Position();
}

// Changes the component only; a mesh already built keeps the old link.
void OffMeshLink::Set(Ref<SceneObject> start, Ref<SceneObject> end, bool bidirectional) {
    _start = start;
    _end = end;
    _bidirectional = bidirectional;
}

}  // namespace engine
