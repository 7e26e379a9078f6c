// Lines: a helix drawn along one axis, a scrolling textured line, and a rope between two objects.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "world/enemies/enemy_links.h"

namespace world {

/// The axis a spiral runs along.
enum class Direction : int32_t { X = 0, Y = 1, Z = 2 };

/// Draws a helix of `radius` along one axis into a line: a point every `step` metres, each turned `angleStep`
/// degrees further than the last.
class SpiralLineDrawer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetLength(float length) { _lenght = length; }
    float Length() const { return _lenght; }
    /// Rebuilds the points; a step of 0 leaves the line as it is.
    void Draw();

    /// Turn a point about one axis by an angle in radians.
    static engine::Vec3 RotateAroundX(const engine::Vec3& point, float radians);
    static engine::Vec3 RotateAroundY(const engine::Vec3& point, float radians);
    static engine::Vec3 RotateAroundZ(const engine::Vec3& point, float radians);

private:
    float _lenght = 5;
    float _radius = 0.5f;
    float _step = 0.2f;
    float _angleStep = 25;
    Direction _direction = Direction::Z;
    engine::Ref<engine::LineRenderer> _line;
};

/// Where a scrolling line's texture starts: the scale and offset along the strip that its material sets, with the
/// plain ones across it, so the scroll written over them keeps the material's own tiling.
engine::Vec4 AlongStripScaleOffset(const engine::LineRenderer& line);

/// A line whose texture scrolls along it.
class LineFX final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Texture scale along the line (x), 1, offset along the line (z), 0.
    const engine::Vec4& ScaleOffset() const { return _scaleOffset; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::LineRenderer> _line;
    bool _updateOffset = true;
    float _textureScrollSpeed = 5;
    engine::Vec4 _scaleOffset{1, 1, 0, 0};
};

/// A two-point line from `Start` (plus an offset) to `End`, redrawn every frame. A spider hangs on one.
class RopeLine final : public engine::Component, public IRopeLine {
public:
    void Describe(engine::Fields& fields) override;
    /// Where the rope ends now: at `End`, or at its start when it has no end.
    engine::Vec3 EndPoint() const override;
    void SetEnd(engine::SceneObject& end) override { End = engine::Ref<engine::SceneObject>(&end); }

    engine::Ref<engine::SceneObject> Start;
    engine::Ref<engine::SceneObject> End;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::LineRenderer> _line;
    engine::Vec3 _startOffset{0};
};

}  // namespace world

SCRAPSTORM_ENUM_NAMES(world::Direction, {0, "X"}, {1, "Y"}, {2, "Z"});
