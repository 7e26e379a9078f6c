// A rider that moves its object along a spline at a speed and announces the control points it reaches.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace engine {

class Spline;
class SceneObject;

/// Rides its object along a spline in the update phase: `speed` metres per second (negative rides backwards),
/// stopping at the spline's ends, switching splines at control points whose connection is active, and turning at
/// `turnSpeed` towards the direction of the route, also while it stands still. Each control point passed on the
/// way raises `controlPointReached` with the rider already standing on it; a speed of 0 set there stops the rider
/// exactly on that point. Leaving a point, or being placed on one, raises nothing.
class SplineFollower final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The control point index and object the rider has just reached.
    Event<int32_t, Ref<SceneObject>> controlPointReached;

    Spline* GetSpline() const { return _spline.TryGet(); }
    /// Puts the rider on `spline` at `distance` at once (no control point is reached by this).
    void SetSpline(Ref<Spline> spline, float distance = 0);
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Distance along the spline.
    float Position() const { return _position; }
    /// Moves the rider to `distance` at once (no control point is reached by this).
    void SetPosition(float distance);
    /// Places the rider on control point `index` of its spline.
    void PlaceOnControlPoint(int index);
    /// Degrees per second of turning towards the route; 0 or less turns at once.
    float TurnSpeed() const { return _turnSpeed; }
    void SetTurnSpeed(float degreesPerSecond) { _turnSpeed = degreesPerSecond; }
    /// Turns the object to the route's direction at once.
    void SnapRotation();
    bool FollowsConnections() const { return _followConnections; }
    void SetFollowsConnections(bool follow) { _followConnections = follow; }

    /// Moves the rider by `deltaTime` seconds of riding (the update phase calls it with the frame time).
    void Advance(float deltaTime);

private:
    void OnStart() override;
    void OnUpdate() override;

    /// The index of the first control point past `from` towards `to` (including `to` itself), or -1.
    int NextControlPoint(float from, float to) const;
    void Place();
    void Turn(float deltaTime);

    Ref<Spline> _spline;
    float _speed = 0;
    float _position = 0;
    float _turnSpeed = 360.0f;
    bool _followConnections = true;
    uint64_t _placements = 0;  // rises with every placement, so that a handler's placement ends the step
};

}  // namespace engine
