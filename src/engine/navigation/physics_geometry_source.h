// The world's walkable geometry from its static colliders, so that a world's navigation mesh follows its scenery.
#pragma once

#include "engine/navigation/nav_mesh.h"

namespace engine {

class Collider;

/// Turns the colliders of a world scene that no dynamic body carries (boxes, spheres, capsules and meshes, triggers
/// left out) into triangles in world space. A triangle is walkable when it faces up within `maxSlope` degrees.
class PhysicsGeometrySource final : public NavGeometrySource {
public:
    /// The source the engine installs.
    static PhysicsGeometrySource& Instance();

    void Collect(const Scene& world, NavGeometry& out) override;
    /// Appends one collider's triangles, whatever body carries it.
    void AddCollider(const Collider& collider, NavGeometry& out) const;

    float maxSlope = NavBuildSettings{}.agentMaxSlope;  ///< degrees
};

}  // namespace engine
