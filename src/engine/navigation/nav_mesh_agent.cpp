/*
 * Moves a scene object over the built Detour mesh by keeping a path corridor for it and stepping
 * that corridor's position in each update. A destination is planned into the corridor; the update
 * then follows the corridor's corners, or advances the crossing of an off-mesh link once the agent
 * has reached one. While attached, the corridor says where the agent stands, and the object is
 * placed from it, raised by the base offset. EnsureAttached has to come before planning or
 * stepping, because it drops state that belongs to an earlier mesh and makes sure a query exists.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_detail.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

constexpr int kMaxCorridorPolys = 256;
// Must not exceed kMaxCorridorPolys, since a found path is copied whole into the corridor.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 32;
// How far (metres, across and up or down) an agent looks for the mesh under it when it joins one or warps.
constexpr float kAttachReach = 2.0f;
// How far around a destination the nearest mesh point is looked for.
const Vec3 kDestinationExtents{4.0f, 4.0f, 4.0f};
// An agent this close (metres, across) to the start of an off-mesh link steps onto it.
constexpr float kLinkTriggerDistance = 0.1f;
// Moves of the object by others smaller than this (metres) are rounding, not moves.
constexpr float kMoveTolerance = 1e-4f;

Vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Used where height must not count: the heading of a turn and the distance to the start of a link.
Vec3 Horizontal(const Vec3& v) {
    return {v.x, 0, v.z};
}

}  // namespace

/// The Detour state of an agent on one mesh.
struct NavMeshAgent::Walker {
    dtPathCorridor corridor;
    dtQueryFilter filter;
    // The corridor's position and polygons may be used only while this is set; Attach and Warp set
    // it, Detach clears it.
    bool attached = false;
    // False does not mean the corridor is empty: after a failed Replan the old polygons are still
    // in it, and Corners ignores them.
    bool hasPath = false;

    Walker() { corridor.init(kMaxCorridorPolys); }

    /// The straight corners ahead, up to kMaxCorners; returns their number.
    int Corners(float* verts, unsigned char* flags, dtPolyRef* refs) {
        dtNavMeshQuery* query = nav_detail::Query();
        if (!attached || !hasPath || !query)
            return 0;
        // Detour cuts the list after the first off-mesh link, so callers need only look at the
        // last corner's flags to learn whether a link lies ahead.
        return corridor.findCorners(verts, flags, refs, kMaxCorners, query, &filter);
    }
};

NavMeshAgent::NavMeshAgent() : _walker(std::make_unique<Walker>()) {}

NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::Describe(Fields& fields) {
    fields.Optional("speed", speed);
    fields.Optional("angularSpeed", angularSpeed);
    fields.Optional("acceleration", acceleration);
    fields.Optional("stoppingDistance", stoppingDistance);
    fields.Optional("radius", radius);
    fields.Optional("height", height);
    fields.Optional("baseOffset", baseOffset);
    fields.Optional("autoTraverseOffMeshLink", autoTraverseOffMeshLink);
    fields.Optional("autoBraking", autoBraking);
    fields.Optional("updateRotation", updateRotation);
}

void NavMeshAgent::OnEnable() {
    EnsureAttached();
}

void NavMeshAgent::OnDisable() {
    Detach();
}

// Brings the agent in line with the current mesh and returns whether it stands on it. It runs in
// every update of the agent, so one that found no mesh in reach tries again on the next.
bool NavMeshAgent::EnsureAttached() {
    if (_meshVersion != NavMesh::Version()) {
        // The mesh changed under the agent: its path belonged to the old world.
        Detach();
        // Comes after Detach on purpose: with `attached` cleared, ResetPath leaves the corridor
        // alone, whose polygons belong to the dropped mesh.
        ResetPath();
        _meshVersion = NavMesh::Version();
    }
    // A disabled agent or one on an inactive object stays off the mesh, as every query and order on it fails.
    if (!IsActiveAndEnabled())
        return false;
    // Attach uses the query without a null test, so it may run only while a mesh is built.
    if (!_walker->attached && NavMesh::IsBuilt())
        Attach();
    return _walker->attached;
}

void NavMeshAgent::Attach() {
    dtNavMeshQuery* query = nav_detail::Query();
    nav_detail::SetAreaMask(_walker->filter, areaMask);
    const Vec3 surface = Owner().Position() - math::kUp * baseOffset;
    // The vertical reach grows with tall agents: a height of 3 searches 3 m up and down, a height
    // of 1 still 2 m.
    const Vec3 extents{kAttachReach, std::max(kAttachReach, height), kAttachReach};
    Vec3 nearest{0};
    dtPolyRef ref = 0;
    // The search also succeeds when no polygon is in the box and then leaves the reference at 0,
    // hence the second test.
    if (dtStatusFailed(query->findNearestPoly(&surface.x, &extents.x, &_walker->filter, &ref, &nearest.x)) || !ref)
        return;
    _walker->corridor.reset(ref, &nearest.x);
    _walker->attached = true;
    _walker->hasPath = false;
    // Snaps the object to the surface and records where it was put, so the next update does not
    // take the snap for a move by others.
    PlaceObject();
}

// Leaves the object's pose and the last destination as they are; only the tie to the mesh, the
// link and the motion are cleared.
void NavMeshAgent::Detach() {
    _walker->attached = false;
    _walker->hasPath = false;
    _onLink = false;
    _linkData = {};
    _pace = 0;
    _velocity = Vec3(0);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!EnsureAttached())
        return false;
    _destination = target;
    _hasDestination = true;
    return Replan();
}

bool NavMeshAgent::Replan() {
    dtNavMeshQuery* query = nav_detail::Query();
    dtPathCorridor& corridor = _walker->corridor;
    Vec3 end{0};
    dtPolyRef endRef = 0;
    // The status can be ignored: a failed search and an empty box both leave endRef at 0.
    query->findNearestPoly(&_destination.x, &kDestinationExtents.x, &_walker->filter, &endRef, &end.x);
    if (!endRef) {
        _walker->hasPath = false;
        return false;
    }
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    // The path starts from the corridor's own position, not the object's, so the agent must be
    // attached here.
    query->findPath(corridor.getFirstPoly(), endRef, corridor.getPos(), &end.x, &_walker->filter, polys, &count,
                    kMaxPathPolys);
    if (count == 0) {
        _walker->hasPath = false;
        return false;
    }
    // An unreachable goal gives a partial path. The end is then pulled to the nearest point of the
    // last polygon reached, so the agent stops there and the remaining distance is measured to it.
    if (polys[count - 1] != endRef)
        query->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    corridor.setCorridor(&end.x, polys, count);
    _walker->hasPath = true;
    return true;
}

bool NavMeshAgent::HasPath() const {
    return _walker->attached && _walker->hasPath;
}

float NavMeshAgent::RemainingDistance() const {
    if (!HasPath())
        return 0;
    if (_onLink)
        return glm::distance(MeshPosition(), _linkData.endPosition);
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int count = _walker->Corners(verts, flags, refs);
    float remaining = 0;
    Vec3 from = MeshPosition();
    for (int i = 0; i < count; ++i) {
        const Vec3 corner = ToVec(verts + i * 3);
        remaining += glm::distance(from, corner);
        from = corner;
    }
    // Past the last corner found, the rest of the way runs straight to the target.
    if (count > 0 && !(flags[count - 1] & DT_STRAIGHTPATH_END))
        remaining += glm::distance(from, ToVec(_walker->corridor.getTarget()));
    return remaining;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _walker->hasPath = false;
    if (_walker->attached)
        _walker->corridor.reset(_walker->corridor.getFirstPoly(), _walker->corridor.getPos());
}

bool NavMeshAgent::Warp(const Vec3& point) {
    // The result is ignored because an agent that is off the mesh may still warp onto it; the call
    // matters for its check of the mesh version.
    EnsureAttached();
    dtNavMeshQuery* query = nav_detail::Query();
    if (!query || !IsActiveAndEnabled())
        return false;
    nav_detail::SetAreaMask(_walker->filter, areaMask);
    const Vec3 extents{kAttachReach, std::max(kAttachReach, height), kAttachReach};
    Vec3 nearest{0};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query->findNearestPoly(&point.x, &extents.x, &_walker->filter, &ref, &nearest.x)) || !ref)
        return false;
    // Runs only after the search has found a point, so a failed search keeps the present path and
    // link. Clearing pace and velocity makes the agent arrive at rest.
    Detach();
    _hasDestination = false;
    _walker->corridor.reset(ref, &nearest.x);
    _walker->attached = true;
    PlaceObject();
    return true;
}

bool NavMeshAgent::IsOnNavMesh() const {
    // `attached` is refreshed only by EnsureAttached, so after a mesh change it can be stale until
    // then; the version test covers that gap.
    return _walker->attached && _meshVersion == NavMesh::Version() && NavMesh::IsBuilt();
}

bool NavMeshAgent::IsOnOffMeshLink() const {
    return IsOnNavMesh() && _onLink;
}

Vec3 NavMeshAgent::MeshPosition() const {
    if (_walker->attached)
        return ToVec(_walker->corridor.getPos());
    return OwnerPointer() ? Owner().Position() - math::kUp * baseOffset : Vec3(0);
}

void NavMeshAgent::CompleteOffMeshLink() {
    if (!_onLink)
        return;
    _onLink = false;
    _linkData = {};
    _linkProgress = 0;
    // EnterLink has already moved the corridor to the far side, so placing the object from it
    // lands it at the link's end.
    PlaceObject();
}

void NavMeshAgent::PlaceObject() {
    _placedPosition = MeshPosition() + math::kUp * baseOffset;
    Owner().SetPosition(_placedPosition);
}

void NavMeshAgent::OnUpdate() {
    if (!EnsureAttached())
        return;
    const float deltaTime = Time::DeltaTime();
    // Must come before the test for outside moves: during a crossing the object is away from its
    // last placed position, which would look like a move by others.
    if (_onLink) {
        StepLink(deltaTime);
        return;
    }
    // Someone else moved the object: the agent follows along the surface.
    const Vec3 placed = Owner().Position();
    if (glm::distance(placed, _placedPosition) > kMoveTolerance) {
        const Vec3 surface = placed - math::kUp * baseOffset;
        // The corridor slides along the surface and stops at its borders, so an object pushed off
        // the mesh is put back at the edge.
        _walker->corridor.movePosition(&surface.x, nav_detail::Query(), &_walker->filter);
        PlaceObject();
    }
    // Step divides by the frame time to get the velocity.
    if (deltaTime > 0)
        Step(deltaTime);
}

void NavMeshAgent::Step(float deltaTime) {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    const int count = _walker->Corners(verts, flags, refs);
    if (count == 0) {
        _pace = 0;
        _velocity = Vec3(0);
        return;
    }
    const float remaining = RemainingDistance();
    const float toStop = std::max(0.0f, remaining - stoppingDistance);
    const bool endsAtLink = flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION;
    // A link is not the end of the way: the agent walks onto it at full pace, whatever its stopping distance.
    float desired = _stopped || (toStop <= 0 && !endsAtLink) ? 0.0f : speed;
    // The highest speed that can still brake to zero in the distance left. With an acceleration of
    // 8, 0.25 m left allows 2 m/s, while 1 m allows 4, above the default speed of 3.5.
    if (autoBraking && !endsAtLink)
        desired = std::min(desired, std::sqrt(2.0f * acceleration * toStop));
    _pace = math::MoveTowards(_pace, desired, acceleration * deltaTime);
    float step = std::min(_pace * deltaTime, endsAtLink ? remaining : toStop);

    // Walk the step along the corners, never past the start of a link.
    const Vec3 start = MeshPosition();
    Vec3 from = start, target = start;
    // A step of 1.5 m with corners 1 m and then 2 m further on passes the first and ends a quarter
    // of the way to the second. When the corners run out, the target stays at the last one, which
    // keeps the agent from overshooting a link's start.
    for (int i = 0; i < count && step > 0; ++i) {
        const Vec3 corner = ToVec(verts + i * 3);
        const float length = glm::distance(from, corner);
        if (step < length) {
            target = from + (corner - from) * (step / length);
            break;
        }
        step -= length;
        from = target = corner;
    }
    _walker->corridor.movePosition(&target.x, nav_detail::Query(), &_walker->filter);
    // Read back because the corridor may stop short of the target; velocity and turning follow the
    // move really made.
    const Vec3 now = MeshPosition();
    _velocity = (now - start) / deltaTime;
    Turn(now - start, deltaTime);
    PlaceObject();

    const Vec3 linkStart = ToVec(verts + (count - 1) * 3);
    if (endsAtLink && glm::length(Horizontal(linkStart - now)) <= kLinkTriggerDistance)
        EnterLink();
}

void NavMeshAgent::EnterLink() {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    // The corners are asked for again, as the step just taken changed the corridor.
    const int count = _walker->Corners(verts, flags, refs);
    if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION))
        return;
    const dtPolyRef linkRef = refs[count - 1];
    dtPolyRef ends[2];
    Vec3 start{0}, end{0};
    // Moves the corridor to the far side at once; the object itself follows in StepLink.
    if (!_walker->corridor.moveOverOffmeshConnection(linkRef, ends, &start.x, &end.x, nav_detail::Query()))
        return;
    _onLink = true;
    _linkProgress = 0;
    _linkData = {true, start, end, {}};
    if (const dtOffMeshConnection* connection = nav_detail::Mesh()->getOffMeshConnectionByRef(linkRef)) {
        const int index = nav_detail::LinkIndexOfUserId(connection->userId);
        // Connections made in code have no placed link, so their index is negative and the
        // reference stays empty.
        if (index >= 0)
            _linkData.link = NavMesh::Links()[index].link;
    }
    _pace = 0;
}

void NavMeshAgent::StepLink(float deltaTime) {
    if (!autoTraverseOffMeshLink) {
        // The game carries the agent across and says when it has landed.
        _velocity = Vec3(0);
        return;
    }
    const Vec3 start = _linkData.startPosition, end = _linkData.endPosition;
    const float length = glm::distance(start, end);
    _linkProgress += speed * deltaTime;
    // The length test also keeps a link of zero length from reaching the division below.
    if (_linkProgress >= length || length <= 0) {
        CompleteOffMeshLink();
        return;
    }
    const Vec3 before = Owner().Position();
    Owner().SetPosition(start + (end - start) * (_linkProgress / length) + math::kUp * baseOffset);
    _velocity = deltaTime > 0 ? (Owner().Position() - before) / deltaTime : Vec3(0);
    Turn(end - start, deltaTime);
}

void NavMeshAgent::Turn(const Vec3& direction, float deltaTime) {
    // A move with no horizontal part gives no heading, so the object keeps its rotation.
    const Vec3 flat = math::Normalized(Horizontal(direction));
    if (!updateRotation || flat == Vec3(0))
        return;
    const Quat target = math::LookRotation(flat);
    Owner().SetRotation(math::RotateTowards(Owner().Rotation(), target, angularSpeed * deltaTime));
}

}  // namespace engine
