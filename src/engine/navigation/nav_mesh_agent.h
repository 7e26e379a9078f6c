// An agent that walks its scene object across the navigation mesh to a destination.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

namespace engine {

/// Where the agent's current off-mesh link starts and ends, and which placed link it is (empty for code links).
struct OffMeshLinkData {
    bool valid = false;
    Vec3 startPosition{0};
    Vec3 endPosition{0};
    Ref<OffMeshLink> link;
};

/// Walks its object along paths of the navigation mesh in the update phase: it accelerates to its speed, brakes to
/// stop at the stopping distance from the destination, turns towards where it goes, and crosses off-mesh links
/// itself or waits on them for the game to move it across. An agent whose mesh is dropped keeps its pose, and
/// joins the next mesh that is built under it.
class NavMeshAgent final : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    void Describe(Fields& fields) override;

    float speed = 3.5f;             ///< metres per second at full pace
    float angularSpeed = 120.0f;    ///< degrees per second of turning
    float acceleration = 8.0f;      ///< metres per second squared, speeding up and braking
    float stoppingDistance = 0.0f;  ///< metres short of the destination at which the agent stops
    float radius = 0.5f;            ///< metres
    float height = 2.0f;            ///< metres
    float baseOffset = 0.0f;        ///< metres from the mesh surface up to the object's position
    bool autoTraverseOffMeshLink = true;
    bool autoBraking = true;     ///< slow down before the destination instead of stopping dead
    bool updateRotation = true;  ///< the agent turns its object towards where it walks
    uint32_t areaMask = nav_area::kAllAreas;

    /// Plans a path to the nearest mesh point of `target`; false when there is no mesh or no path.
    bool SetDestination(const Vec3& target);
    /// The destination asked for last (while a path is set or pending).
    const Vec3& Destination() const { return _destination; }
    bool HasPath() const;
    /// Distance left along the path (0 without a path).
    float RemainingDistance() const;
    /// A stopped agent keeps its path but brakes to a halt and does not move on until resumed.
    bool IsStopped() const { return _stopped; }
    void SetStopped(bool stopped) { _stopped = stopped; }
    /// Metres per second of the last step.
    const Vec3& Velocity() const { return _velocity; }
    /// Sets the velocity the next step starts from (zero halts the agent at once).
    void SetVelocity(const Vec3& velocity) { _velocity = velocity; }
    /// Forgets the path and the destination.
    void ResetPath();
    /// Places the agent on the mesh at the point nearest `point`; false (and nothing moves) when none is near.
    bool Warp(const Vec3& point);

    bool IsOnNavMesh() const;
    bool IsOnOffMeshLink() const;
    const OffMeshLinkData& CurrentOffMeshLinkData() const { return _linkData; }
    /// Ends the crossing of the current link: the agent stands at its end and walks on.
    void CompleteOffMeshLink();

    /// The agent's position on the mesh (without the base offset).
    Vec3 MeshPosition() const;

private:
    struct Walker;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    bool EnsureAttached();
    void Attach();
    void Detach();
    bool Replan();
    void Step(float deltaTime);
    void StepLink(float deltaTime);
    void EnterLink();
    void Turn(const Vec3& direction, float deltaTime);
    void PlaceObject();

    std::unique_ptr<Walker> _walker;
    uint64_t _meshVersion = 0;
    Vec3 _destination{0};
    bool _hasDestination = false;
    bool _stopped = false;
    Vec3 _velocity{0};
    float _pace = 0;  // current speed along the path, metres per second
    OffMeshLinkData _linkData;
    bool _onLink = false;
    float _linkProgress = 0;  // metres crossed of an automatically traversed link
    Vec3 _placedPosition{0};  // where the agent last put its object, to notice moves made by others
};

}  // namespace engine
