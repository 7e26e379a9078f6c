/*
 * Moves an object along a spline by speed and time, stopping at each control point on the way to
 * raise an event and perhaps change to another spline. Advance does the stepping: NextControlPoint
 * finds the next stop, Place writes the object's position and Turn its rotation. The distance
 * along the current spline is the state they share. A placement counter lets Advance notice that
 * an event handler has moved the rider in the middle of a step.
 */
#include "engine/spline/spline_follower.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_connection.h"

namespace engine {

namespace {

// A handler may change the spline or stop the rider at each point; a route never needs more points in one step.
constexpr int kMaxPointsPerStep = 64;

}  // namespace

void SplineFollower::Describe(Fields& fields) {
    fields.Optional("spline", _spline);
    fields.Optional("speed", _speed);
    fields.Optional("position", _position);
    fields.Optional("turnSpeed", _turnSpeed);
    fields.Optional("followConnections", _followConnections);
    fields.Optional("controlPointReached", controlPointReached);
}

void SplineFollower::OnStart() {
    if (_spline)
        Place();
}

void SplineFollower::OnUpdate() {
    Advance(Time::DeltaTime());
}

void SplineFollower::SetSpline(Ref<Spline> spline, float distance) {
    _spline = spline;
    SetPosition(distance);
}

void SplineFollower::SetPosition(float distance) {
    // Tells an Advance that is waiting on its handler to drop the rest of its step, even if the
    // distance ends up the same.
    ++_placements;
    // Without a spline there is no length to clamp to, so the distance is kept as given.
    _position = _spline ? std::clamp(distance, 0.0f, _spline->Length()) : distance;
    Place();
}

void SplineFollower::PlaceOnControlPoint(int index) {
    if (_spline)
        SetPosition(_spline->DistanceOfControlPoint(index));
}

void SplineFollower::SnapRotation() {
    if (_spline)
        Owner().SetRotation(_spline->RotationAtDistance(_position));
}

// Needs a spline. With points at 0, 10 and 25, going from 3 to 12 gives 1, but from 10 to 12 gives
// -1: the point the rider stands on is left out, so it isn't announced twice. Distances rise with
// the index, so the first one past the start settles the answer.
int SplineFollower::NextControlPoint(float from, float to) const {
    const Spline& spline = *_spline;
    const int count = spline.ControlPointCount();
    if (to > from) {
        for (int i = 0; i < count; ++i) {
            const float d = spline.DistanceOfControlPoint(i);
            if (d > from)
                return d <= to ? i : -1;
        }
    } else if (to < from) {
        for (int i = count - 1; i >= 0; --i) {
            const float d = spline.DistanceOfControlPoint(i);
            if (d < from)
                return d >= to ? i : -1;
        }
    }
    return -1;
}

void SplineFollower::Advance(float deltaTime) {
    if (!_spline)
        return;
    float travel = _speed * deltaTime;
    const uint64_t placements = _placements;
    for (int visited = 0; travel != 0 && visited < kMaxPointsPerStep; ++visited) {
        const float length = _spline->Length();
        const float target = std::clamp(_position + travel, 0.0f, length);
        const int point = NextControlPoint(_position, target);
        if (point < 0) {
            // Nothing is left to announce on this stretch. At an end of the spline the target is
            // clamped there and the unused travel is dropped.
            _position = target;
            break;
        }
        const float sign = travel > 0 ? 1.0f : -1.0f;
        const float reached = _spline->DistanceOfControlPoint(point);
        // Both values carry a sign, so this works in either direction: with 10 to travel from 3 to
        // a point at 5, 8 remain; riding back from 7 with -10, -8 remain.
        travel -= reached - _position;
        _position = reached;
        // The object must stand on the point before the handler runs, since the handler may read
        // its position.
        Place();
        SceneObject& controlPoint = _spline->ControlPoint(point);
        controlPointReached.Invoke(point, Ref<SceneObject>(&controlPoint));
        // The handler stopped, turned back or placed the rider: the rest of this step is dropped.
        if (!_spline || _placements != placements || _speed * sign <= 0)
            break;
        if (SplineConnection* connection = _followConnections ? SplineConnections::ActiveFrom(controlPoint) : nullptr) {
            _spline = Ref<Spline>(connection->To());
            // Written directly, not through SetPosition, so the placement count stays the same and
            // the remaining travel continues on the new spline. The joining point itself raises no
            // event.
            _position = _spline->DistanceOfControlPoint(connection->ToPoint());
        }
    }
    // Also runs when there was no travel, so a standing rider follows control points that move.
    if (_spline)
        Place();
    Turn(deltaTime);
}

void SplineFollower::Place() {
    if (_spline && OwnerPointer())
        Owner().SetPosition(_spline->PointAtDistance(_position));
}

void SplineFollower::Turn(float deltaTime) {
    if (!_spline)
        return;
    Vec3 direction = _spline->TangentAtDistance(_position);
    if (_speed < 0)
        direction = -direction;
    const Quat target = math::LookRotation(direction);
    if (_turnSpeed <= 0) {
        Owner().SetRotation(target);
        return;
    }
    // At 360 degrees per second, a frame of 0.02 seconds turns the object by at most 7.2 degrees.
    Owner().SetRotation(math::RotateTowards(Owner().Rotation(), target, _turnSpeed * deltaTime));
}

}  // namespace engine
