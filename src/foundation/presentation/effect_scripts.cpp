#include "foundation/presentation/effect_scripts.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"

namespace foundation {

void BeamStatic::Describe(engine::Fields& fields) {
    fields.Optional("beamLineRendererPrefab", _beamLineRendererPrefab);
    fields.Optional("beamStartPrefab", _beamStartPrefab);
    fields.Optional("beamEndPrefab", _beamEndPrefab);
    fields.Optional("alwaysOn", _alwaysOn);
    fields.Optional("beamCollides", _beamCollides);
    fields.Optional("beamLength", _beamLength);
    fields.Optional("beamEndOffset", _beamEndOffset);
    fields.Optional("textureScrollSpeed", _textureScrollSpeed);
    fields.Optional("textureLengthScale", _textureLengthScale);
    fields.Check(_textureLengthScale > 0, "textureLengthScale is metres per texture repeat, above 0");
}

void BeamStatic::OnEnable() {
    if (_alwaysOn)
        SpawnBeam();
}

void BeamStatic::SpawnBeam() {
    const engine::Template* linePrefab = _beamLineRendererPrefab.TryGet();
    if (!linePrefab) {
        engine::Log::Warning("Add a prefab with a line renderer to the BeamStatic script on {}!", Owner().Name());
        return;
    }
    if (const engine::Template* prefab = _beamStartPrefab.TryGet())
        _beamStart = &engine::Content::Instantiate(*prefab, nullptr);
    if (const engine::Template* prefab = _beamEndPrefab.TryGet())
        _beamEnd = &engine::Content::Instantiate(*prefab, nullptr);
    engine::SceneObject& created =
        engine::Content::Instantiate(*linePrefab, &Owner(), Owner().Position(), Owner().Rotation());
    _beam = &created;
    engine::LineRenderer* renderer = created.GetComponent<engine::LineRenderer>();
    if (!renderer)
        renderer = created.GetComponentInChildren<engine::LineRenderer>();
    _line = renderer;
    if (renderer) {
        renderer->worldSpace = true;
        renderer->SetPoints({Owner().Position(), Owner().Position()});
    }
}

void BeamStatic::RemoveBeam() {
    for (engine::Ref<engine::SceneObject>* object : {&_beam, &_beamStart, &_beamEnd}) {
        if (engine::SceneObject* alive = object->TryGet())
            alive->Destroy();
        *object = nullptr;
    }
    _line = nullptr;
}

void BeamStatic::OnPhysicsStep() {
    engine::LineRenderer* renderer = _line.TryGet();
    if (!_beam || !renderer)
        return;
    const engine::Vec3 origin = Owner().Position();
    const engine::Vec3 forward = Owner().Forward();
    engine::Vec3 end = origin + forward * _beamLength;
    engine::RaycastHit hit;
    if (_beamCollides && engine::Physics::Raycast(origin, forward, hit))
        end = hit.point - forward * _beamEndOffset;
    renderer->points = {origin, end};
    if (engine::SceneObject* start = _beamStart.TryGet()) {
        start->SetPosition(origin);
        if (end != origin)
            start->SetForward(end - origin);
    }
    if (engine::SceneObject* finish = _beamEnd.TryGet()) {
        finish->SetPosition(end);
        if (end != origin)
            finish->SetForward(origin - end);
    }
    // The texture repeats once every _textureLengthScale metres of _beam.
    renderer->textureRepeat = _textureLengthScale;
}

void LightControl::OnUpdate() {
    _nRand = engine::Random::Range(kMinIntensity, kMaxIntensity);
    if (engine::DirectionalLight* light = Owner().GetComponent<engine::DirectionalLight>())
        light->intensity = _nRand;
}

}  // namespace foundation
