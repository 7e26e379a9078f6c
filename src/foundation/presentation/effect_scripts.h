// Small effect components on scene objects: a static beam drawn with a line, and a flickering light.
#pragma once

#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/render/render_components.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace foundation {

/// A beam from its object along the object's forward, to the first thing it hits or `beamLength` ahead, drawn with
/// a line made from a template, with optional start and end objects. The beam exists while the component is
/// enabled (and `alwaysOn`); it follows the object after each physics step.
class BeamStatic final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Makes the line object (and the start and end objects when their templates are given).
    void SpawnBeam();
    /// Destroys the line, start and end objects.
    void RemoveBeam();
    /// Moves the beam's ends and its texture to this step.
    void UpdateBeam(float stepSeconds);

    /// How many times the texture repeats along the beam now (its length / `textureLengthScale`).
    float TextureScale() const { return _textureScale; }
    /// The texture's horizontal offset, moved back by `textureScrollSpeed` every second.
    float TextureOffset() const { return _textureOffset; }
    /// The distance from this object to the beam's end at the last step.
    float CurrentLength() const { return _length; }

    engine::Ref<engine::Template> beamLineRendererPrefab;
    engine::Ref<engine::Template> beamStartPrefab;
    engine::Ref<engine::Template> beamEndPrefab;
    engine::Ref<engine::SceneObject> beamStart;
    engine::Ref<engine::SceneObject> beamEnd;
    engine::Ref<engine::SceneObject> beam;
    engine::Ref<engine::LineRenderer> line;
    bool alwaysOn = true;
    bool beamCollides = true;
    float beamLength = 100;   ///< Metres drawn when nothing is hit.
    float beamEndOffset = 0;  ///< Metres the end is moved back from a hit.
    float textureScrollSpeed = 0;
    float textureLengthScale = 1;  ///< Metres of beam per texture repeat.

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

private:
    float _textureScale = 0;
    float _textureOffset = 0;
    float _length = 0;
};

/// Flickers the light on its object: every frame a new intensity between 4 and 5.
class LightControl final : public engine::Component {
public:
    static constexpr float kMinIntensity = 4;
    static constexpr float kMaxIntensity = 5;

    void Describe(engine::Fields& fields) override;

    /// The intensity drawn this frame.
    float nRand = 0;

protected:
    void OnUpdate() override;
};

}  // namespace foundation
