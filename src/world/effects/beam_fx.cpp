/*
 * Places pooled beams between two points and keeps what they draw in step with the distance.
 * BeamFX owns the start and end transforms; its SetEnd aims the start and passes the length on,
 * and the derived kinds call it first and then update their line, spiral or particles. SetStart
 * neither turns the start nor measures again, so a caller that moves both ends sets the start
 * first and the end after it. Commission and Decommission switch the object on and off between the
 * pool's begin and finish steps.
 */
#include "world/effects/beam_fx.h"

#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace world {

void BeamFX::Describe(engine::Fields& fields) {
    fields.Required("start", _start);
    fields.Required("end", _end);
    fields.Optional("endOffset", _endOffset);
    fields.Optional("particleDistanceSetups", _particleDistanceSetups);
}

engine::Vec3 BeamFX::StartPosition() const {
    return _start->Position();
}

engine::Vec3 BeamFX::EndPosition() const {
    return _end->Position();
}

float BeamFX::Length() const {
    return glm::distance(_start->Position(), _end->Position());
}

void BeamFX::SetStart(const engine::Vec3& position) {
    _start->SetPosition(position);
}

// The end has to be moved before Length() is read, since that measures between the two transforms.
// With the start facing a position 10 away and an offset of 0.5, the end stands at 9.5 and the
// setups are told 9.5.
void BeamFX::SetEnd(const engine::Vec3& position) {
    engine::SceneObject& start = *_start;
    const engine::Vec3 end = position - start.Forward() * _endOffset;
    _end->SetPosition(end);
    start.LookAt(end);
    SetMaxDistance(Length());
}

void BeamFX::SetMaxDistance(float distance) {
    for (auto& setup : _particleDistanceSetups) {
        if (ParticleDistanceSetup* distanceSetup = setup.TryGet())
            distanceSetup->SetDistance(distance);
    }
}

void BeamFX::ToggleEnd(bool state) {
    _end->SetActive(state);
}

void BeamFX::Commission() {
    if (!BeginCommission())
        return;
    Owner().SetActive(true);
}

void BeamFX::Decommission() {
    if (!BeginDecommission())
        return;
    Owner().SetActive(false);
    FinishDecommission();
}

void StraightBeamFX::Describe(engine::Fields& fields) {
    BeamFX::Describe(fields);
    fields.Required("line", _line);
    fields.Optional("updateScale", _updateScale);
    fields.Optional("textureLengthScale", _textureLengthScale);
    fields.Optional("updateOffset", _updateOffset);
    fields.Optional("textureScrollSpeed", _textureScrollSpeed);
}

void StraightBeamFX::OnCreate() {
    engine::LineRenderer* line = Line();
    if (!line)
        return;
    line->worldSpace = true;
    // SetStart and SetEnd write points 0 and 1 by index, so both must exist before either is
    // called.
    line->points.assign(2, engine::Vec3(0));
    _scaleOffset = AlongStripScaleOffset(*line);
    // With the scale following the length, the texture is stretched once over the strip and repeated by the scale.
    if (_updateScale)
        line->textureRepeat = 0;
}

void StraightBeamFX::SetStart(const engine::Vec3& position) {
    BeamFX::SetStart(position);
    if (engine::LineRenderer* line = Line())
        line->points[0] = position;
}

void StraightBeamFX::SetEnd(const engine::Vec3& position) {
    BeamFX::SetEnd(position);
    // The line runs to the position as given, while the end transform stands short of it by the
    // offset.
    if (engine::LineRenderer* line = Line())
        line->points[1] = position;
}

void StraightBeamFX::OnUpdate() {
    if (!_updateScale && !_updateOffset)
        return;
    // A beam 9.5 long with a texture length of 2 gets 4.75 repeats.
    const float length = Length();
    // A length scale of 0 would stretch one repeat over nothing; the texture keeps its last scale then.
    if (_updateScale && _textureLengthScale != 0)
        _scaleOffset.x = length / _textureLengthScale;
    if (_updateOffset)
        _scaleOffset.z -= _textureScrollSpeed * engine::Time::DeltaTime();
    if (engine::LineRenderer* line = Line())
        line->SetTextureScaleOffset({_scaleOffset.x, _scaleOffset.y}, {_scaleOffset.z, _scaleOffset.w});
}

void SpiralBeamFX::Describe(engine::Fields& fields) {
    BeamFX::Describe(fields);
    fields.Required("spiralLine", _spiralLine);
    fields.Optional("randomRotationZOnEnable", _randomRotationZOnEnable);
    fields.Optional("rotationZOnEnable", _rotationZOnEnable);
    fields.Optional("distanceError", _distanceError);
}

void SpiralBeamFX::OnEnable() {
    SpiralLineDrawer* spiral = _spiralLine.TryGet();
    if (!spiral)
        return;
    const float angle = _randomRotationZOnEnable ? engine::Random::Range(0.0f, 360.0f) : _rotationZOnEnable;
    // Only z is replaced, so the spiral keeps its x and y tilt each time it is enabled.
    engine::Vec3 euler = spiral->Owner().LocalEulerAngles();
    euler.z = angle;
    spiral->Owner().SetLocalEulerAngles(euler);
}

void SpiralBeamFX::SetEnd(const engine::Vec3& position) {
    BeamFX::SetEnd(position);
    const float length = glm::distance(_start->Position(), position);
    // The comparison is with the last drawn length, not the last requested one, so small moves add
    // up: after a drawing at 10 with an error of 0.25, 10.2 is skipped and 10.3 redraws.
    if (std::abs(_lastLength - length) <= _distanceError)
        return;
    _lastLength = length;
    if (SpiralLineDrawer* spiral = _spiralLine.TryGet()) {
        spiral->SetLength(length);
        spiral->Draw();
    }
}

void ParticlesBeamFX::Describe(engine::Fields& fields) {
    BeamFX::Describe(fields);
    fields.Optional("particlesSetup", _particlesSetup);
}

void ParticlesBeamFX::SetEnd(const engine::Vec3& position) {
    BeamFX::SetEnd(position);
    if (ParticleGroupSetup* setup = _particlesSetup.TryGet())
        setup->SetDistance(Length());
}

}  // namespace world
