// The player's ride along a route: a spline follower that the body follows, stops at control points and the
// rolling sound.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/util/detectors.h"

namespace engine {
class AudioSource;
class Spline;
class SplineFollower;
class SplineSegment;
}  // namespace engine

namespace gameplay {

class ControlPoint;

/// Rides the player along the current route, stops at every stop not yet passed or skipped, waits until the body
/// faces along the route, announces the arrival, and rides on when the level says so.
class PlayerMover final : public engine::Component {
public:
    static constexpr float kDefaultMovementSpeed = 15;    // metres per second
    static constexpr float kSmoothRotationFactor = 0.1f;  // share of the turn made each frame
    static constexpr float kFacingToleranceDegrees = 2;
    static constexpr float kGroundProbeRadius = 0.3f;  // metres
    static constexpr float kGroundProbeLift = 1;       // metres above the body where the probe starts

    void Describe(engine::Fields& fields) override;

    /// Arrival at a stop, once the body faces along the route (at once at the route's last control point).
    engine::Subject<engine::Ref<ControlPoint>> ControlPointReached;
    /// The last control point of the route was reached.
    engine::Subject<engine::Ref<engine::Spline>> SplineFinished;

    bool IsCheckingDirection() const { return _isCheckingDirection; }
    void SetCheckingDirection(bool checking) { _isCheckingDirection = checking; }
    bool SmoothRotation() const { return _smoothRotation; }
    void SetSmoothRotation(bool smooth) { _smoothRotation = smooth; }

    /// Set-up run by the player's controller when it is created.
    void Initialize();
    bool IsMoving() const;
    engine::Vec3 Position() const;
    engine::Vec3 Forward() const;
    engine::Vec3 Right() const;
    engine::Spline* Route() const;
    void SetRouteSpline(engine::Ref<engine::Spline> spline, bool rotateImmediate, bool translateImmediate);
    void PlaceOnSegment(const engine::SplineSegment& segment);
    /// Rides on, once the pet (if it lies stunned) has been recharged, and sends the pet to the next stop.
    void ContinueMovement();
    void ToggleSplineController(bool state);
    void SetPosition(const engine::Vec3& position);
    void SetForward(const engine::Vec3& forward);

protected:
    void OnLateUpdate() override;

private:
    void Pause();
    engine::Routine WaitForPet();
    void RideOn();
    void StopPetAtPoint();
    void MoveBody(bool immediate);
    void CheckGround();
    void OnControllerReachedPoint(int32_t index, const engine::Ref<engine::SceneObject>& point);
    engine::Routine CheckDirection(engine::Ref<ControlPoint> point, int32_t index);
    engine::Quat RouteRotationAt(int32_t index) const;

    engine::Ref<engine::SceneObject> _body;
    engine::Ref<engine::SplineFollower> _splineController;
    float _movementSpeed = kDefaultMovementSpeed;
    engine::Ref<engine::AudioSource> _movementSound;
    foundation::DetectorLayers _groundLayers;
    float _groundCheckDistance = 2;
    bool _isCheckingDirection = false;
    bool _smoothRotation = false;
    bool _splineControllerState = false;
    bool _initialized = false;
    engine::Ref<engine::Spline> _spline;
    engine::RoutineId _waitForPet;
};

}  // namespace gameplay
