// Splines through control points that are the child objects of the spline's object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {

class Spline;

/// How a spline runs between its control points.
enum class SplineShape {
    Linear,      ///< straight lines, corners at the control points
    CatmullRom,  ///< a smooth curve through every control point
};

/// The stretch of a spline from one control point to the next, found on that control point's object. The last
/// control point has a segment of length zero.
class SplineSegment final : public Component {
public:
    Spline* GetSpline() const { return _spline.TryGet(); }
    /// Index of the control point this segment starts at.
    int Index() const { return _index; }
    /// Distance along the spline of this segment's control point.
    float StartDistance() const;
    float Length() const;
    SceneObject& ControlPoint() const { return Owner(); }

private:
    friend class Spline;
    Ref<Spline> _spline;
    int _index = -1;
};

/// A path through the world positions of its object's children, in child order. Queries by distance along the
/// curve; the curve follows its control points when they move.
class Spline final : public Component {
public:
    void Describe(Fields& fields) override;

    SplineShape Shape() const { return _shape; }
    void SetShape(SplineShape shape);

    int ControlPointCount() const;
    SceneObject& ControlPoint(int index) const;
    /// The segment on a control point's object (made when the spline first looks at its children).
    SplineSegment* Segment(int index) const;
    SplineSegment* FirstSegment() const { return Segment(0); }
    /// Index of `object` among the control points, or -1.
    int IndexOf(const SceneObject& object) const;

    float Length() const;
    float DistanceOfControlPoint(int index) const;
    /// Index of the segment that holds the point at `distance` (clamped onto the spline).
    int SegmentIndexAtDistance(float distance) const;
    Vec3 PointAtDistance(float distance) const;
    /// Unit direction of travel at `distance` (forward when the spline has less than two points).
    Vec3 TangentAtDistance(float distance) const;
    /// A rotation looking along the tangent, with world up as up.
    Quat RotationAtDistance(float distance) const;

private:
    void OnCreate() override;

    struct Sample {
        float t;         // curve parameter within the segment, 0 to 1
        float distance;  // along the whole spline
    };
    void Refresh() const;
    Vec3 Evaluate(int segment, float t) const;
    Vec3 Derivative(int segment, float t) const;
    /// The segment and its curve parameter at a distance.
    void Locate(float distance, int& segment, float& t) const;

    SplineShape _shape = SplineShape::CatmullRom;
    mutable std::vector<ObjectHandle> _pointHandles;
    mutable std::vector<uint64_t> _poseVersions;
    mutable std::vector<Vec3> _points;
    mutable std::vector<float> _pointDistances;
    mutable std::vector<Sample> _samples;  // kSamplesPerSegment + 1 per segment
    mutable bool _dirty = true;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::SplineShape, {0, "Linear"}, {1, "CatmullRom"});
