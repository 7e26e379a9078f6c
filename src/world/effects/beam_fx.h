// Pooled beams between two points: the plain beam and its straight, spiral and particle kinds.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_components.h"
#include "world/effects/line_effects.h"
#include "world/effects/particle_setups.h"
#include "world/environment/pooled_world_object.h"

namespace world {

/// A beam from its start transform to its end transform. The end is pulled back towards the start by `endOffset`
/// and the start looks at the end; the distance setups are told the length.
class BeamFX : public PooledWorldObject {
public:
    static constexpr float kDefaultEndOffset = 0.5f;  // metres

    void Describe(engine::Fields& fields) override;

    engine::Vec3 StartPosition() const;
    engine::Vec3 EndPosition() const;
    virtual void SetStart(const engine::Vec3& position);
    virtual void SetEnd(const engine::Vec3& position);
    /// Tells every distance setup this length without moving anything.
    void SetMaxDistance(float distance);
    /// Shows or hides the end transform's object.
    void ToggleEnd(bool state);

    void Commission() override;
    void Decommission() override;

protected:
    float Length() const;

    engine::Ref<engine::SceneObject> _start;
    engine::Ref<engine::SceneObject> _end;
    float _endOffset = kDefaultEndOffset;
    std::vector<engine::Ref<ParticleDistanceSetup>> _particleDistanceSetups;
};

/// A two-point line whose texture repeats with the length and scrolls along it.
class StraightBeamFX final : public BeamFX {
public:
    void Describe(engine::Fields& fields) override;
    void SetStart(const engine::Vec3& position) override;
    void SetEnd(const engine::Vec3& position) override;
    /// Texture repeats along the line (x), 1, offset along the line (z), 0.
    const engine::Vec4& ScaleOffset() const { return _scaleOffset; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::LineRenderer* Line() const { return _line.TryGet(); }

    engine::Ref<engine::LineRenderer> _line;
    bool _updateScale = false;
    float _textureLengthScale = 1;
    bool _updateOffset = false;
    float _textureScrollSpeed = 0;
    engine::Vec4 _scaleOffset{1, 1, 0, 0};
};

/// A helix from start to end, redrawn only when the length changes by more than `distanceError`.
class SpiralBeamFX final : public BeamFX {
public:
    static constexpr float kDefaultDistanceError = 0.25f;  // metres

    void Describe(engine::Fields& fields) override;
    void SetEnd(const engine::Vec3& position) override;
    float LastLength() const { return _lastLength; }

protected:
    void OnEnable() override;

private:
    engine::Ref<SpiralLineDrawer> _spiralLine;
    bool _randomRotationZOnEnable = false;
    float _rotationZOnEnable = 0;
    float _distanceError = kDefaultDistanceError;
    float _lastLength = 0;
};

/// Particles flying from start to end, living as long as the flight takes.
class ParticlesBeamFX final : public BeamFX {
public:
    void Describe(engine::Fields& fields) override;
    void SetEnd(const engine::Vec3& position) override;

private:
    engine::Ref<ParticleGroupSetup> _particlesSetup;
};

}  // namespace world
