// Effect scripts of world objects: a _beam drawn with a line from an object to what lies ahead, and a flickering light.
#pragma once

#include "engine/content/content.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene_object.h"

namespace foundation {

/// A beam from its object forward to the first thing hit (or a fixed length), drawn with a line from a template,
/// with optional start and end effect objects facing each other.
class BeamStatic final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Creates the line (and the start and end objects); logs and does nothing without a line template.
    void SpawnBeam();
    /// Destroys the line, start and end objects.
    void RemoveBeam();
    engine::LineRenderer* Line() const { return _line.TryGet(); }
    engine::SceneObject* BeamStart() const { return _beamStart.TryGet(); }
    engine::SceneObject* BeamEnd() const { return _beamEnd.TryGet(); }

protected:
    void OnEnable() override;
    void OnDisable() override { RemoveBeam(); }
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::Template> _beamLineRendererPrefab;
    engine::Ref<engine::Template> _beamStartPrefab;
    engine::Ref<engine::Template> _beamEndPrefab;
    bool _alwaysOn = true;
    bool _beamCollides = true;
    float _beamLength = 100;
    float _beamEndOffset = 0;
    float _textureScrollSpeed = 0;
    float _textureLengthScale = 1;
    engine::Ref<engine::SceneObject> _beamStart;
    engine::Ref<engine::SceneObject> _beamEnd;
    engine::Ref<engine::SceneObject> _beam;
    engine::Ref<engine::LineRenderer> _line;
};

/// Sets the intensity of the light on its object to a new random value between 4 and 5 every frame.
class LightControl final : public engine::Component {
public:
    static constexpr float kMinIntensity = 4;
    static constexpr float kMaxIntensity = 5;

    void Describe(engine::Fields&) override {}
    float NRand() const { return _nRand; }

protected:
    void OnUpdate() override;

private:
    float _nRand = 0;
};

}  // namespace foundation
