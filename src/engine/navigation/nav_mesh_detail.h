// What the navigation module's files share about the built mesh, without the library headers.
#pragma once

#include <cstdint>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine::nav_detail {

/// The built mesh and a query on it, or nullptr while none is built.
dtNavMesh* Mesh();
dtNavMeshQuery* Query();
/// Fills a filter that passes the areas of `areaMask`.
void SetAreaMask(dtQueryFilter& filter, uint32_t areaMask);
/// Index into NavMesh::Links() of an off-mesh connection's user id.
int LinkIndexOfUserId(uint32_t userId);

}  // namespace engine::nav_detail
