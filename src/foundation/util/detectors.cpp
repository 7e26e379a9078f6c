/*
 * Resolves layer names into masks and passes them, with the object's pose, to the engine's physics
 * queries. Content fills the fields through Describe, and each derived Describe calls its base
 * first so the shared layer fields are handled too. Detect then asks for the layer mask, which is
 * built on the first request and cached. The sphere cast may first shorten its distance with a ray
 * against the wall layers.
 */
#include "foundation/util/detectors.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace foundation {

// Filling the names from content drops the cached mask, including one given through SetMask, so
// the next Mask call works from the new names.
void DetectorLayers::Describe(engine::Fields& fields, std::string_view name, bool required) {
    if (required)
        fields.Required(name, _names);
    else
        fields.Optional(name, _names);
    if (fields.IsWriting())
        _mask.reset();
}

uint32_t DetectorLayers::Mask(const engine::Component& owner) {
    if (_mask)
        return *_mask;
    // An empty or wholly unknown name list yields 0, and that 0 is cached as well: the optional
    // tells "not built yet" from "built, no layers".
    uint32_t mask = 0;
    for (const std::string& name : _names) {
        int layer = engine::Physics::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Warning("{}Unknown physics layer '{}' detects nothing", owner.LogPrefix(), name);
            continue;
        }
        // Each layer index selects one bit, so layers 3 and 5 give 8 | 32 = 40.
        mask |= 1u << static_cast<uint32_t>(layer);
    }
    _mask = mask;
    return mask;
}

void OverlapDetector::Describe(engine::Fields& fields) {
    _layers.Describe(fields, "layers", true);
}

void BoxOverlapDetector::Describe(engine::Fields& fields) {
    OverlapDetector::Describe(fields);
    fields.Required("halfExtends", _halfExtends);
}

int32_t BoxOverlapDetector::Detect(std::span<engine::Ref<engine::Collider>> buffer) {
    const engine::SceneObject& object = Owner();
    return engine::Physics::OverlapBoxNonAlloc(object.Position(), _halfExtends, buffer, object.Rotation(), LayerMask());
}

void SphereOverlapDetector::Describe(engine::Fields& fields) {
    OverlapDetector::Describe(fields);
    fields.Required("radius", _radius);
}

int32_t SphereOverlapDetector::Detect(std::span<engine::Ref<engine::Collider>> buffer) {
    return engine::Physics::OverlapSphereNonAlloc(Owner().Position(), _radius, buffer, LayerMask());
}

void CastDetector::Describe(engine::Fields& fields) {
    _layers.Describe(fields, "layers", true);
    fields.Required("maxDistance", _maxDistance);
    fields.Optional("limitDistanceByWall", _limitDistanceByWall);
    _wallLayers.Describe(fields, "wallLayers", false);
}

// Content has filled _maxDistance by now; a current distance set before creation is overwritten
// here.
void CastDetector::OnCreate() {
    _currentMaxDistance = _maxDistance;
}

engine::Vec3 CastDetector::StartPosition() const {
    return Owner().Position();
}

engine::Vec3 CastDetector::Direction() const {
    return Owner().Forward();
}

void CastDetector::Direct(const engine::Vec3& startPosition, const engine::Vec3& direction) {
    engine::SceneObject& object = Owner();
    object.SetPosition(startPosition);
    // A zero vector has no heading to turn to, so only the position changes.
    if (engine::math::Normalized(direction) != engine::Vec3(0))
        object.SetForward(direction);
}

// The ray follows the sweep's centre line, so a shape's radius plays no part. With distance 10 and
// a wall at 4 the result is 4.
float CastDetector::LimitDistanceByWall(float distance) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(StartPosition(), Direction(), hit, distance, _wallLayers.Mask(*this)))
        return distance;
    return std::max(0.0f, std::min(hit.distance, distance));
}

void SphereCastDetector::Describe(engine::Fields& fields) {
    CastDetector::Describe(fields);
    fields.Required("radius", _radius);
}

int32_t SphereCastDetector::Detect(std::span<engine::RaycastHit> buffer) {
    // The wall limit applies to a local copy, so the current distance stays as set and each Detect
    // measures the wall afresh.
    float distance = CurrentMaxDistance();
    if (LimitsDistanceByWall())
        distance = LimitDistanceByWall(distance);
    return engine::Physics::SphereCastNonAlloc(StartPosition(), _radius, Direction(), buffer, distance, LayerMask());
}

void RegisterDetectorComponents() {
    engine::Content::RegisterComponent<BoxOverlapDetector>("BoxOverlapDetector");
    engine::Content::RegisterComponent<SphereOverlapDetector>("SphereOverlapDetector");
    engine::Content::RegisterComponent<SphereCastDetector>("SphereCastDetector");
}

}  // namespace foundation
