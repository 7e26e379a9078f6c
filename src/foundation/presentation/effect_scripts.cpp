/*
 * Drives two visual effects. The beam is spawned as up to three separate objects (line, start,
 * end), which every physics step then repositions from the owner's pose and a raycast; the flicker
 * redraws a light's intensity each frame. The `beam` reference acts as the on/off switch: physics
 * steps do nothing until a spawn has filled it, and removal empties it again.
 */
#include "foundation/presentation/effect_scripts.h"

#include <vector>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace foundation {
namespace {

// Empties the reference even when its object is already gone, so removing a beam twice, or before
// any spawn, does no harm.
void DestroyObject(engine::Ref<engine::SceneObject>& object) {
    if (engine::SceneObject* target = object.TryGet())
        target->Destroy();
    object.Reset();
}

// A copy of the template as a root object of the beam's own scene; nothing when there is no template.
engine::SceneObject* InstantiateInScene(const engine::Ref<engine::Template>& prefab, engine::SceneObject& beam) {
    const engine::Template* source = prefab.TryGet();
    if (!source)
        return nullptr;
    engine::SceneObject& copy = source->Instantiate(&beam, beam.Position(), beam.Rotation());
    copy.SetParent(nullptr, true);
    return &copy;
}

}  // namespace

// Static beam ------------------------------------------------------------------------------------------------------

void BeamStatic::Describe(engine::Fields& fields) {
    fields.Optional("beamLineRendererPrefab", beamLineRendererPrefab);
    fields.Optional("beamStartPrefab", beamStartPrefab);
    fields.Optional("beamEndPrefab", beamEndPrefab);
    fields.Optional("alwaysOn", alwaysOn);
    fields.Optional("beamCollides", beamCollides);
    fields.Optional("beamLength", beamLength);
    fields.Optional("beamEndOffset", beamEndOffset);
    fields.Optional("textureScrollSpeed", textureScrollSpeed);
    fields.Optional("textureLengthScale", textureLengthScale);
}

void BeamStatic::OnEnable() {
    if (alwaysOn)
        SpawnBeam();
}

// The start and end objects are roots rather than children of the owner, so they have to be
// destroyed explicitly when the beam goes off.
void BeamStatic::OnDisable() {
    RemoveBeam();
}

void BeamStatic::OnPhysicsStep() {
    if (beam)
        UpdateBeam(engine::Time::FixedDeltaTime());
}

void BeamStatic::SpawnBeam() {
    const engine::Template* lineTemplate = beamLineRendererPrefab.TryGet();
    // Checked before anything is instantiated, so a failed spawn leaves no stray start or end
    // object and `beam` stays as it was.
    if (!lineTemplate) {
        engine::Log::Warning("Add a prefab with a line renderer to the BeamStatic script on {}!", Owner().Name());
        return;
    }
    beamStart = InstantiateInScene(beamStartPrefab, Owner());
    beamEnd = InstantiateInScene(beamEndPrefab, Owner());
    engine::SceneObject& lineObject = lineTemplate->Instantiate(&Owner(), Owner().Position(), Owner().Rotation());
    beam = &lineObject;
    line = lineObject.GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* beamLine = line.TryGet()) {
        // UpdateBeam writes world positions into the points. Both begin at the owner, giving a
        // beam of zero length until the first physics step.
        beamLine->worldSpace = true;
        beamLine->SetPoints(std::vector<engine::Vec3>(2, Owner().Position()));
    }
}

void BeamStatic::RemoveBeam() {
    DestroyObject(beam);
    DestroyObject(beamStart);
    DestroyObject(beamEnd);
    line.Reset();
}

void BeamStatic::UpdateBeam(float stepSeconds) {
    const engine::Vec3 origin = Owner().Position();
    const engine::Vec3 forward = Owner().Forward();
    engine::Vec3 end = origin + forward * beamLength;
    engine::RaycastHit hit;
    // With a hit 30 m ahead and an offset of 0.5, the end lands at 29.5 m. The offset is not
    // applied to a beam that hits nothing.
    if (beamCollides && engine::Physics::Raycast(origin, forward, hit))
        end = hit.point - forward * beamEndOffset;
    _length = glm::length(end - origin);

    if (engine::LineRenderer* beamLine = line.TryGet()) {
        beamLine->points.resize(2);
        beamLine->points[0] = origin;
        beamLine->points[1] = end;
        // The line repeats its texture every `textureRepeat` metres, so that many repeats fit along the beam.
        beamLine->textureRepeat = textureLengthScale;
    }
    if (engine::SceneObject* start = beamStart.TryGet()) {
        start->SetPosition(origin);
        start->LookAt(end);
    }
    // The start object has already moved, so the end object turns towards this step's origin;
    // without a start object it uses the origin directly.
    if (engine::SceneObject* endObject = beamEnd.TryGet()) {
        endObject->SetPosition(end);
        const engine::SceneObject* start = beamStart.TryGet();
        endObject->LookAt(start ? start->Position() : origin);
    }
    // A 30 m beam with a scale of 3 gives 10 repeats; a scale of 0 gives 0 instead of dividing by
    // zero.
    _textureScale = textureLengthScale != 0 ? _length / textureLengthScale : 0;
    _textureOffset -= stepSeconds * textureScrollSpeed;
}

// Flickering light -------------------------------------------------------------------------------------------------

void LightControl::Describe(engine::Fields&) {}

// The light is looked up every frame, so one added later starts flickering too; without a light
// only `nRand` changes.
void LightControl::OnUpdate() {
    nRand = engine::Random::Range(kMinIntensity, kMaxIntensity);
    if (auto* light = Owner().GetComponent<engine::DirectionalLight>())
        light->intensity = nRand;
}

}  // namespace foundation
