/*
 * Turns the positions of an object's children into a curve that can be asked for points and
 * directions by distance. Refresh compares the children with cached handles and pose versions and,
 * on a difference, rebuilds the points, the distance of each control point and a table of arc
 * length samples. Distance queries refresh first, then Locate turns the distance into a segment
 * and curve parameter for Evaluate or Derivative. Those two read the cached points as they stand,
 * so a refresh must come before them.
 */
#include "engine/spline/spline.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// Arc length is measured on this many straight pieces per segment; enough for centimetre accuracy on routes.
constexpr int kSamplesPerSegment = 32;

}  // namespace

float SplineSegment::StartDistance() const {
    Spline* spline = _spline.TryGet();
    return spline ? spline->DistanceOfControlPoint(_index) : 0.0f;
}

float SplineSegment::Length() const {
    Spline* spline = _spline.TryGet();
    // The last control point starts no stretch of curve, so its length is 0, as it is when the
    // spline is gone.
    if (!spline || _index + 1 >= spline->ControlPointCount())
        return 0;
    return spline->DistanceOfControlPoint(_index + 1) - spline->DistanceOfControlPoint(_index);
}

void Spline::Describe(Fields& fields) {
    fields.Optional("shape", _shape);
}

void Spline::OnCreate() {
    Refresh();
}

void Spline::SetShape(SplineShape shape) {
    _shape = shape;
    // Only marks the caches stale; the next query rebuilds them, so several changes in a row cost
    // one rebuild.
    _dirty = true;
}

void Spline::Refresh() const {
    const auto& children = Owner().Children();
    bool changed = _dirty || children.size() != _pointHandles.size();
    // Comparing handles in order catches children that were swapped or replaced while their count
    // stayed the same. The pose version catches a move of the child or of an ancestor, which also
    // shifts the world positions cached here.
    for (size_t i = 0; !changed && i < children.size(); ++i)
        changed = children[i]->Handle() != _pointHandles[i] || children[i]->PoseVersion() != _poseVersions[i];
    if (!changed)
        return;
    _dirty = false;
    _pointHandles.clear();
    _poseVersions.clear();
    _points.clear();
    for (SceneObject* child : children) {
        _pointHandles.push_back(child->Handle());
        _poseVersions.push_back(child->PoseVersion());
        _points.push_back(child->Position());
        SplineSegment* segment = child->GetComponent<SplineSegment>();
        if (!segment)
            segment = &child->AddComponent<SplineSegment>();
        segment->_spline = Ref<Spline>(const_cast<Spline*>(this));
        // Written anew on each rebuild, because a reordered child keeps its segment component but
        // needs another index.
        segment->_index = static_cast<int>(_points.size()) - 1;
    }
    // The first entry stays 0. Without children the list is empty; a single child gets a distance
    // but no samples.
    _pointDistances.assign(_points.size(), 0.0f);
    _samples.clear();
    float distance = 0;
    for (int segment = 0; segment + 1 < static_cast<int>(_points.size()); ++segment) {
        Vec3 previous = _points[segment];
        // Each segment opens with its own sample at t 0, repeating the distance where the previous
        // one ended. This makes 33 samples per segment, the stride Locate counts on, and keeps it
        // from interpolating between t values of two segments.
        _samples.push_back({0, distance});
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const float t = static_cast<float>(i) / kSamplesPerSegment;
            const Vec3 point = Evaluate(segment, t);
            distance += glm::distance(previous, point);
            previous = point;
            _samples.push_back({t, distance});
        }
        _pointDistances[segment + 1] = distance;
    }
}

int Spline::ControlPointCount() const {
    Refresh();
    return static_cast<int>(_points.size());
}

SceneObject& Spline::ControlPoint(int index) const {
    // Child checks its index with at(), so an index out of range throws; a negative one becomes a
    // huge size_t and throws too.
    return Owner().Child(static_cast<size_t>(index));
}

SplineSegment* Spline::Segment(int index) const {
    // ControlPointCount refreshes first, which gives newly added children their segment component
    // before it is looked up.
    if (index < 0 || index >= ControlPointCount())
        return nullptr;
    return ControlPoint(index).GetComponent<SplineSegment>();
}

int Spline::IndexOf(const SceneObject& object) const {
    return object.Parent() == OwnerPointer() ? object.SiblingIndex() : -1;
}

float Spline::Length() const {
    Refresh();
    return _pointDistances.empty() ? 0.0f : _pointDistances.back();
}

float Spline::DistanceOfControlPoint(int index) const {
    Refresh();
    if (_pointDistances.empty())
        return 0;
    // An index out of range is pulled in: -1 gives the start, and one past the end gives the full
    // length.
    return _pointDistances[std::clamp<size_t>(index < 0 ? 0 : index, 0, _pointDistances.size() - 1)];
}

// Needs current points and a segment from 0 to the point count minus 2. In both shapes t 0 gives
// the segment's first point and t 1 its second.
Vec3 Spline::Evaluate(int segment, float t) const {
    const int last = static_cast<int>(_points.size()) - 1;
    const Vec3& p1 = _points[segment];
    const Vec3& p2 = _points[segment + 1];
    if (_shape == SplineShape::Linear)
        return p1 + (p2 - p1) * t;
    // Uniform Catmull-Rom; the ends repeat their point so the curve starts and ends on them.
    const Vec3& p0 = _points[std::max(segment - 1, 0)];
    const Vec3& p3 = _points[std::min(segment + 2, last)];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// The slope of Evaluate with respect to t, not to distance, so its length varies and
// TangentAtDistance normalizes it.
Vec3 Spline::Derivative(int segment, float t) const {
    const int last = static_cast<int>(_points.size()) - 1;
    const Vec3& p1 = _points[segment];
    const Vec3& p2 = _points[segment + 1];
    if (_shape == SplineShape::Linear)
        return p2 - p1;
    const Vec3& p0 = _points[std::max(segment - 1, 0)];
    const Vec3& p3 = _points[std::min(segment + 2, last)];
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

// Needs at least two control points, which its callers check; with fewer, the segment range below
// would be empty.
void Spline::Locate(float distance, int& segment, float& t) const {
    Refresh();
    const int segments = static_cast<int>(_points.size()) - 1;
    distance = std::clamp(distance, 0.0f, Length());
    // The last control point whose distance is not beyond `distance`, kept inside the last segment.
    auto after = std::upper_bound(_pointDistances.begin(), _pointDistances.end(), distance);
    // With control points at 0, 10 and 25, distance 10 belongs to segment 1, which starts there.
    // Distance 25 would give index 2 and is clamped back to segment 1.
    segment = std::clamp(static_cast<int>(after - _pointDistances.begin()) - 1, 0, segments - 1);
    const Sample* first = &_samples[segment * (kSamplesPerSegment + 1)];
    const Sample* end = first + kSamplesPerSegment + 1;
    const Sample* upper =
        std::upper_bound(first, end, distance, [](float d, const Sample& s) { return d < s.distance; });
    if (upper == first) {
        t = 0;
        return;
    }
    // No sample lies beyond the distance, as at the very end of the spline.
    if (upper == end) {
        t = 1;
        return;
    }
    const Sample& lower = *(upper - 1);
    const float span = upper->distance - lower.distance;
    // Equal steps of t cover unequal lengths, so t is interpolated by arc length. Halfway between
    // samples at t 0.25 and 0.28125 it becomes 0.265625.
    t = span > 0 ? lower.t + (upper->t - lower.t) * ((distance - lower.distance) / span) : lower.t;
}

int Spline::SegmentIndexAtDistance(float distance) const {
    if (ControlPointCount() < 2)
        return 0;
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    return segment;
}

Vec3 Spline::PointAtDistance(float distance) const {
    const int count = ControlPointCount();
    if (count == 0)
        return Owner().Position();
    if (count == 1)
        return _points[0];
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    return Evaluate(segment, t);
}

Vec3 Spline::TangentAtDistance(float distance) const {
    if (ControlPointCount() < 2)
        return math::kForward;
    int segment = 0;
    float t = 0;
    Locate(distance, segment, t);
    Vec3 tangent = math::Normalized(Derivative(segment, t));
    // A smooth curve can have no slope at a point where the route doubles back onto the point
    // before it; the straight line to the next point then gives the direction.
    if (tangent == Vec3(0))
        tangent = math::Normalized(_points[segment + 1] - _points[segment]);
    return tangent == Vec3(0) ? math::kForward : tangent;
}

Quat Spline::RotationAtDistance(float distance) const {
    return math::LookRotation(TangentAtDistance(distance));
}

}  // namespace engine
