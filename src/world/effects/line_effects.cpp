/*
 * Builds line points and moves line textures for three components. The spiral is computed once per
 * Draw call from the described settings, while the scrolling line and the rope do their work each
 * frame in OnUpdate. The scrolling line reads its material's tiling at creation and from then on
 * keeps the running offset itself. The rope reads the positions of its two objects anew each
 * frame, so it needs no notice when they move.
 */
#include "world/effects/line_effects.h"

#include <cmath>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene_object.h"

namespace world {

void SpiralLineDrawer::Describe(engine::Fields& fields) {
    fields.Optional("lenght", _lenght);
    fields.Optional("radius", _radius);
    fields.Optional("step", _step);
    fields.Optional("angleStep", _angleStep);
    fields.Optional("direction", _direction);
    fields.Optional("line", _line);
}

void SpiralLineDrawer::Draw() {
    engine::LineRenderer* line = _line.TryGet();
    // The length is divided by the step below, so a step of 0 has to leave before that.
    if (!line || _step == 0)
        return;
    // A length of 5 and a step of 0.2 give 25 points, at 0 to 4.8 along the axis: the point at the
    // full length is not added. The sign of the step alone decides which way the line runs.
    const int count = std::abs(engine::math::RoundToInt(_lenght / _step));
    std::vector<engine::Vec3> points;
    points.reserve(static_cast<size_t>(count));
    const float radians = _angleStep * engine::math::kDegToRad;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    float a = _radius, b = 0;
    for (int k = 0; k < count; ++k) {
        const float axis = static_cast<float>(k) * _step;
        switch (_direction) {
            case Direction::X:
                points.emplace_back(axis, a, b);
                break;
            case Direction::Y:
                points.emplace_back(a, axis, b);
                break;
            case Direction::Z:
                points.emplace_back(a, b, axis);
                break;
        }
        // Turns the pair by one angle step, so sine and cosine are computed once for the whole
        // line. The new a waits in a temporary because b still needs the old one. With radius 0.5
        // and 25 degrees, (0.5, 0) becomes about (0.453, 0.211).
        const float turnedA = a * cosine - b * sine;
        b = a * sine + b * cosine;
        a = turnedA;
    }
    line->SetPoints(std::move(points));
}

engine::Vec3 SpiralLineDrawer::RotateAroundX(const engine::Vec3& p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
}

engine::Vec3 SpiralLineDrawer::RotateAroundY(const engine::Vec3& p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

engine::Vec3 SpiralLineDrawer::RotateAroundZ(const engine::Vec3& p, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

engine::Vec4 AlongStripScaleOffset(const engine::LineRenderer& line) {
    const engine::MaterialAsset* material = line.GetMaterialAsset().TryGet();
    if (!material)
        return {1, 1, 0, 0};
    return {material->Settings().textureScale.x, 1, material->Settings().textureOffset.x, 0};
}

void LineFX::Describe(engine::Fields& fields) {
    fields.Optional("line", _line);
    fields.Optional("updateOffset", _updateOffset);
    fields.Optional("textureScrollSpeed", _textureScrollSpeed);
}

void LineFX::OnCreate() {
    // The line's own repeat stays; the scroll moves the texture over it.
    const engine::LineRenderer* line = _line.TryGet();
    _scaleOffset = line ? AlongStripScaleOffset(*line) : engine::Vec4(1, 1, 0, 0);
}

void LineFX::OnUpdate() {
    if (!_updateOffset)
        return;
    // A positive speed lowers the offset: at speed 5, a frame of 0.02 s takes off 0.1. Scale and
    // offset are sent together, so the scale read in OnCreate goes along unchanged.
    _scaleOffset.z -= _textureScrollSpeed * engine::Time::DeltaTime();
    if (engine::LineRenderer* line = _line.TryGet())
        line->SetTextureScaleOffset({_scaleOffset.x, _scaleOffset.y}, {_scaleOffset.z, _scaleOffset.w});
}

void RopeLine::Describe(engine::Fields& fields) {
    fields.Optional("line", _line);
    fields.Optional("start", Start);
    fields.Optional("end", End);
    fields.Optional("startOffset", _startOffset);
}

void RopeLine::OnCreate() {
    if (engine::LineRenderer* line = _line.TryGet()) {
        // OnUpdate writes world positions, so the line must not treat its points as local. Both
        // points stay at zero until an update finds both ends.
        line->worldSpace = true;
        line->points.assign(2, engine::Vec3(0));
    }
}

// Falls back in steps: the end object, then the start plus its offset, then this component's own
// object, so a caller gets a position even with nothing linked.
engine::Vec3 RopeLine::EndPoint() const {
    if (const engine::SceneObject* end = End.TryGet())
        return end->Position();
    const engine::SceneObject* start = Start.TryGet();
    return start ? start->Position() + _startOffset : Owner().Position();
}

void RopeLine::OnUpdate() {
    engine::LineRenderer* line = _line.TryGet();
    engine::SceneObject* start = Start.TryGet();
    engine::SceneObject* end = End.TryGet();
    // With either end gone the line keeps the points it last had.
    if (!line || !start || !end)
        return;
    line->SetPoints({start->Position() + _startOffset, end->Position()});
}

}  // namespace world
