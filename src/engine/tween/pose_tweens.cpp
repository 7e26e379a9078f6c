// Tweens of a scene object's pose: position, rotation, scale and paths.
#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace engine {

namespace {

// Samples per segment of a smooth path when measuring its length, so that it is travelled at an even speed.
constexpr int kCurveSamplesPerSegment = 16;
// How far ahead (as a share of the path) an oriented object looks to find its heading.
constexpr float kLookAheadShare = 0.001f;

// Returns the axis unchanged or throws. The axis tweens call it before they create anything, so a
// bad axis leaves no tween behind.
int CheckedAxis(int axis) {
    if (axis < 0 || axis > 2)
        throw std::out_of_range("a tween axis must be 0 (x), 1 (y) or 2 (z)");
    return axis;
}

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only bend the curve in between. At t = 1 the
// terms in p0, p1 and p3 cancel and 0.5 * 2 * p2 remains, so neighbouring segments meet at the
// waypoint they share.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

/// Moves an object along a polyline or a Catmull-Rom curve at an even speed, optionally facing its heading.
class PathPlugin final : public TweenPlugin {
public:
    PathPlugin(SceneObject& object, std::vector<Vec3> points, PathOptions options)
        : _object(&object), _waypoints(std::move(points)), _options(options) {}

    // Builds the travelled points from the start and the waypoints, leaving _waypoints as given.
    // Relative waypoints are each an offset from the start, not from the one before: a start at x
    // = 1 with waypoints 2 and 3 gives 1, 3, 4.
    void Capture(bool relative) override {
        const Vec3 start = Current();
        _points.assign(1, start);
        for (const Vec3& point : _waypoints)
            _points.push_back(relative ? start + point : point);
        Measure();
    }

    void MakeFrom(bool relative) override {
        Capture(relative);
        // The object's current place is now the last point, so the path leads back to it. The
        // distance table runs from the front point, so it must be measured again after the
        // reversal.
        std::reverse(_points.begin(), _points.end());
        Measure();
        Apply(0, 0);
    }

    void Apply(float t, int loop) override {
        SceneObject* object = _object.TryGet();
        if (!object || _points.empty())
            return;
        // Curves that overshoot are held at the ends of the path, since the table covers no points
        // beyond them.
        const float share = std::clamp(t, 0.0f, 1.0f);
        Vec3 position = At(share);
        // Each incremental loop begins where the one before ended: a path from x = 0 to x = 10 is
        // shifted by 20 in loop 2.
        if (loop != 0)
            position += (_points.back() - _points.front()) * static_cast<float>(loop);
        if (_options.local)
            object->SetLocalPosition(position);
        else
            object->SetPosition(position);
        if (_options.orient)
            Orient(*object, share);
    }

    float Distance() const override { return _lengths.empty() ? 0 : _lengths.back(); }

private:
    Vec3 Current() const { return _options.local ? _object->LocalPosition() : _object->Position(); }

    /// The point at a parameter u in [0, segments] of the curve.
    Vec3 CurveAt(float u) const {
        const int last = static_cast<int>(_points.size()) - 1;
        if (last <= 0)
            return _points.front();
        // The clamp keeps the end of the curve in the last segment: with 3 points, u = 2 gives
        // segment 1 and local 1, not a segment that would need a fourth point.
        const int segment = std::clamp(static_cast<int>(u), 0, last - 1);
        const float local = u - static_cast<float>(segment);
        const Vec3& p1 = _points[segment];
        const Vec3& p2 = _points[segment + 1];
        if (_options.type == PathType::Linear)
            return p1 + (p2 - p1) * local;
        // The end segments lack a neighbour, so one is made by mirroring the inner point across
        // the end point. For p1 = 0 and p2 = 4 this gives p0 = -4.
        const Vec3 p0 = segment > 0 ? _points[segment - 1] : 2.0f * p1 - p2;
        const Vec3 p3 = segment + 2 <= last ? _points[segment + 2] : 2.0f * p2 - p1;
        return CatmullRom(p0, p1, p2, p3, local);
    }

    /// Tabulates curve parameter against distance travelled.
    void Measure() {
        _params.clear();
        _lengths.clear();
        const int segments = static_cast<int>(_points.size()) - 1;
        // One sample measures a straight segment fully; a curved one is approximated by 16 chords.
        const int samples = _options.type == PathType::Linear ? 1 : kCurveSamplesPerSegment;
        // Both tables open with an entry for the first point and grow in step, so an index found
        // in _lengths is valid in _params.
        _params.push_back(0);
        _lengths.push_back(0);
        Vec3 previous = _points.front();
        for (int segment = 0; segment < segments; ++segment) {
            for (int sample = 1; sample <= samples; ++sample) {
                const float u = static_cast<float>(segment) + static_cast<float>(sample) / samples;
                const Vec3 point = CurveAt(u);
                _params.push_back(u);
                _lengths.push_back(_lengths.back() + glm::length(point - previous));
                previous = point;
            }
        }
    }

    /// The point at a share of the path's length.
    Vec3 At(float share) const {
        const float total = Distance();
        if (total <= 0 || share >= 1)
            return _points.back();
        const float distance = share * total;
        // Finds the first table entry at or past the distance and blends between it and the one
        // before. For a polyline with lengths 0, 3, 7 and share 0.5, the distance is 3.5, the
        // blend (3.5 - 3) / 4 = 0.125 and the parameter 1.125.
        const auto upper = std::lower_bound(_lengths.begin(), _lengths.end(), distance);
        if (upper == _lengths.begin())
            return _points.front();
        if (upper == _lengths.end())
            return _points.back();
        const size_t i = static_cast<size_t>(upper - _lengths.begin());
        const float span = _lengths[i] - _lengths[i - 1];
        const float blend = span > 0 ? (distance - _lengths[i - 1]) / span : 0;
        return CurveAt(_params[i - 1] + (_params[i] - _params[i - 1]) * blend);
    }

    // Takes the heading from two points of the path, 0.002 of its length apart, around the share.
    // At the end, ahead stops at 1 and behind is 0.998; at the start, behind stops at 0 and ahead
    // is 0.001, so the two shares differ at both ends.
    void Orient(SceneObject& object, float share) const {
        const float ahead = std::min(share + kLookAheadShare, 1.0f);
        const float behind = ahead - kLookAheadShare * 2;
        const Vec3 heading = math::Normalized(At(ahead) - At(std::max(behind, 0.0f)));
        if (heading == Vec3(0))
            return;
        if (_options.local)
            object.SetLocalRotation(math::LookRotation(heading));
        else
            object.SetRotation(math::LookRotation(heading));
    }

    Ref<SceneObject> _object;
    std::vector<Vec3> _waypoints;
    PathOptions _options;
    // The start followed by the resolved waypoints, or the reverse after MakeFrom; empty until
    // Capture or MakeFrom has run.
    std::vector<Vec3> _points;
    std::vector<float> _params;
    std::vector<float> _lengths;
};

}  // namespace

TweenHandle Tweens::Move(SceneObject& target, const Vec3& position, float duration) {
    Ref<SceneObject> object(&target);
    return To<Vec3>(
        &target, [object] { return object->Position(); }, [object](const Vec3& value) { object->SetPosition(value); },
        position, duration);
}

TweenHandle Tweens::MoveLocal(SceneObject& target, const Vec3& position, float duration) {
    Ref<SceneObject> object(&target);
    return To<Vec3>(
        &target, [object] { return object->LocalPosition(); },
        [object](const Vec3& value) { object->SetLocalPosition(value); }, position, duration);
}

TweenHandle Tweens::MoveAxis(SceneObject& target, int axis, float value, float duration) {
    Ref<SceneObject> object(&target);
    CheckedAxis(axis);
    return To<float>(
        &target, [object, axis] { return object->Position()[axis]; },
        [object, axis](const float& coordinate) {
            // Reads the whole position on every write and replaces one coordinate, so that tweens
            // on the other axes can run at the same time.
            Vec3 position = object->Position();
            position[axis] = coordinate;
            object->SetPosition(position);
        },
        value, duration);
}

TweenHandle Tweens::MoveLocalAxis(SceneObject& target, int axis, float value, float duration) {
    Ref<SceneObject> object(&target);
    CheckedAxis(axis);
    return To<float>(
        &target, [object, axis] { return object->LocalPosition()[axis]; },
        [object, axis](const float& coordinate) {
            Vec3 position = object->LocalPosition();
            position[axis] = coordinate;
            object->SetLocalPosition(position);
        },
        value, duration);
}

TweenHandle Tweens::Rotate(SceneObject& target, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Ref<SceneObject> object(&target);
    // Fast turns the shorter way: from 0 to 350 degrees it goes back by 10. The other branch
    // interpolates the angles themselves, so going from 0 to 720 makes two full turns.
    if (mode == RotateMode::Fast)
        return RotateQuaternion(target, math::Euler(eulerDegrees), duration);
    return To<Vec3>(
        &target, [object] { return object->EulerAngles(); },
        [object](const Vec3& value) { object->SetEulerAngles(value); }, eulerDegrees, duration);
}

TweenHandle Tweens::RotateLocal(SceneObject& target, const Vec3& eulerDegrees, float duration, RotateMode mode) {
    Ref<SceneObject> object(&target);
    if (mode == RotateMode::Fast)
        return RotateLocalQuaternion(target, math::Euler(eulerDegrees), duration);
    return To<Vec3>(
        &target, [object] { return object->LocalEulerAngles(); },
        [object](const Vec3& value) { object->SetLocalEulerAngles(value); }, eulerDegrees, duration);
}

TweenHandle Tweens::RotateQuaternion(SceneObject& target, const Quat& rotation, float duration) {
    Ref<SceneObject> object(&target);
    return To<Quat>(
        &target, [object] { return object->Rotation(); }, [object](const Quat& value) { object->SetRotation(value); },
        rotation, duration);
}

TweenHandle Tweens::RotateLocalQuaternion(SceneObject& target, const Quat& rotation, float duration) {
    Ref<SceneObject> object(&target);
    return To<Quat>(
        &target, [object] { return object->LocalRotation(); },
        [object](const Quat& value) { object->SetLocalRotation(value); }, rotation, duration);
}

TweenHandle Tweens::Scale(SceneObject& target, const Vec3& scale, float duration) {
    Ref<SceneObject> object(&target);
    return To<Vec3>(
        &target, [object] { return object->LocalScale(); },
        [object](const Vec3& value) { object->SetLocalScale(value); }, scale, duration);
}

TweenHandle Tweens::Scale(SceneObject& target, float uniformScale, float duration) {
    return Scale(target, Vec3(uniformScale), duration);
}

// The points exclude the start, which the plugin puts in front when the tween starts or From is
// called.
TweenHandle Tweens::Path(SceneObject& target, std::vector<Vec3> points, float duration, PathOptions options) {
    return Create(&target, std::make_unique<PathPlugin>(target, std::move(points), options), duration);
}

}  // namespace engine
