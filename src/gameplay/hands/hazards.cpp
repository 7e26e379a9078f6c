/*
 * Lays patches on flat ground and lets each put its condition on what enters it until its time
 * runs out. A beam's hit passes through the spawner's tests, some of which ask the shared register
 * of that type for patches nearby. A patch enters the register when it is commissioned and leaves
 * it when it is decommissioned or destroyed. The registers are static and keyed by type id, so
 * patches laid by different hands keep their distance from each other too.
 */
#include "gameplay/hands/hazards.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/time.h"
#include "engine/physics/contact.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/damage.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"

namespace gameplay {

// Hazard -------------------------------------------------------------------------------------------------------

void Hazard::SetupLayer() {
    engine::Physics::Layers::SetName(kLayer, kLayerName);
}

void Hazard::Describe(engine::Fields& fields) {
    fields.Required("typeId", _typeId);
    fields.Required("lifetime", _lifetime);
    fields.Optional("lifetimeCondition", _lifetimeCondition);
    fields.Optional("condition", _condition);
    fields.Method("ApplyTo", this, &Hazard::ApplyTo);
    fields.Check(_lifetime > 0, "lifetime must be positive");
}

engine::Vec3 Hazard::Position() const {
    return Owner().Position();
}

void Hazard::SetPosition(const engine::Vec3& position) {
    Owner().SetPosition(position);
}

void Hazard::Commission() {
    if (!BeginCommission())
        return;
    HazardTracker::Track(*this);
    Owner().SetActive(true);
    // A reused patch still holds the spent time of its last use, so the full lifetime is set again
    // before updates start.
    _timeLeft = _lifetime;
    foundation::UpdateSystem::StartUpdate(*this);
}

void Hazard::Decommission() {
    if (!BeginDecommission())
        return;
    HazardTracker::StopTracking(*this);
    Owner().SetActive(false);
    FinishDecommission();
}

void Hazard::OnSystemUpdate(float deltaTime) {
    _timeLeft -= deltaTime;
    // Exactly zero ends the patch: a lifetime of 2 with steps of 0.5 leaves 1.5, 1, 0.5 and then
    // 0, and the fourth step decommissions it.
    if (_timeLeft > 0)
        return;
    foundation::UpdateSystem::StopUpdate(*this);
    Decommission();
}

void Hazard::OnDisable() {
    // Decommission has no stop of its own and relies on this one when a patch is ended before its
    // time.
    foundation::UpdateSystem::StopUpdate(*this);
}

void Hazard::OnDestroy() {
    // A patch that goes with its scene never decommissions; it must not stay in the register.
    HazardTracker::StopTracking(*this);
    world::PooledWorldObject::OnDestroy();
}

void Hazard::OnTriggerEnter(const engine::TriggerContact& contact) {
    if (contact.collider)
        ApplyTo(engine::Ref<engine::SceneObject>(&contact.collider->Owner()));
}

void Hazard::ApplyTo(const engine::Ref<engine::SceneObject>& object) {
    engine::SceneObject* entered = object.TryGet();
    // A relay may still call after the patch has gone back to the pool; such a call does nothing.
    if (!IsCommissioned() || !entered)
        return;
    auto* target = entered->GetComponent<foundation::IDamagable>();
    if (!target)
        return;
    // A copy, so that the shortened duration below stays out of the patch's own settings. With a
    // lifetime of 5, something that enters after 3 seconds gets a duration of 2.
    foundation::Condition condition = _condition;
    if (_lifetimeCondition)
        condition.Duration = std::max(_timeLeft, 0.0f);
    target->ApplyCondition(condition);
}

// HazardRegister and HazardTracker -----------------------------------------------------------------------------

void HazardRegister::Add(Hazard& hazard) {
    engine::Ref<Hazard> ref(&hazard);
    // Keeps each patch in the list at most once, however often it is added.
    if (std::find(_allHazards.begin(), _allHazards.end(), ref) == _allHazards.end())
        _allHazards.push_back(ref);
}

void HazardRegister::Remove(Hazard& hazard) {
    // Patches destroyed since they were added go too.
    std::erase_if(_allHazards, [&hazard](const engine::Ref<Hazard>& ref) { return !ref || ref.TryGet() == &hazard; });
}

bool HazardRegister::HasHazardInRadius(const engine::Vec3& position, float radius) const {
    return std::any_of(_allHazards.begin(), _allHazards.end(), [&](const engine::Ref<Hazard>& ref) {
        const Hazard* hazard = ref.TryGet();
        // Measured to the patch's origin, not its edge. Dead references are passed over here and
        // dropped at the next Remove.
        return hazard && glm::distance(hazard->Position(), position) <= radius;
    });
}

size_t HazardRegister::Count() const {
    return static_cast<size_t>(
        std::count_if(_allHazards.begin(), _allHazards.end(), [](const engine::Ref<Hazard>& ref) { return !!ref; }));
}

std::map<int32_t, HazardRegister>& HazardTracker::Registers() {
    static std::map<int32_t, HazardRegister> registers;
    return registers;
}

void HazardTracker::Track(Hazard& hazard) {
    GetRegister(hazard.TypeId()).Add(hazard);
}

void HazardTracker::StopTracking(Hazard& hazard) {
    GetRegister(hazard.TypeId()).Remove(hazard);
}

HazardRegister& HazardTracker::GetRegister(int32_t typeId) {
    // Asking for an unknown type adds an empty register for it. A map does not move its entries,
    // so the reference stays valid while other types are added, until Reset clears them all.
    return Registers()[typeId];
}

bool HazardTracker::HasOtherHazardInRadius(int32_t typeId, const engine::Vec3& position, float radius) {
    return GetRegister(typeId).HasHazardInRadius(position, radius);
}

void HazardTracker::Reset() {
    Registers().clear();
}

// HazardSpawnModule --------------------------------------------------------------------------------------------

void HazardSpawnModule::Describe(engine::Fields& fields) {
    fields.Required("hazardPrefab", _hazardPrefab);
    fields.Optional("spawnInterval", _spawnInterval);
    fields.Optional("spawnDistance", _spawnDistance);
    fields.Optional("addRaysCount", _addRaysCount);
    fields.Optional("addRaysRadius", _addRaysRadius);
    _groundLayers.Describe(fields, "groundLayers", true);
    // The spacing tests look under this number, while a laid patch registers under its own typeId,
    // so the two must be equal for the prefab's patches to keep apart.
    fields.Required("hazardTypeId", _hazardTypeId);
    fields.Check(_spawnInterval >= 0, "spawnInterval cannot be negative");
    fields.Check(_spawnDistance >= 0, "spawnDistance cannot be negative");
}

bool HazardSpawnModule::IsGround(const engine::RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.TryGet();
    if (!collider)
        return false;
    const int layer = collider->Owner().Layer();
    // The mask holds one bit per layer: layer 3 is tested as 1 << 3, which is 8. The range test
    // comes first because a shift by a negative number or by 32 and more is undefined.
    return layer >= 0 && layer < 32 && (_groundLayers.Mask(*this) & (1u << static_cast<uint32_t>(layer))) != 0;
}

Hazard* HazardSpawnModule::TrySpawnHazard(const engine::RaycastHit& hit) {
    if (!IsGround(hit))
        return nullptr;
    const double now = engine::Time::GameTime();
    // The comparison is strict, so even an interval of 0 allows only one patch at any one game
    // time.
    if (now <= _hazardLastTime + _spawnInterval)
        return nullptr;
    const engine::Vec3 offFlat = hit.normal - engine::math::kUp;
    // Compares squared lengths, so no root is needed. The tolerance is tiny: a slope of one degree
    // gives about 0.0003 and is refused.
    if (glm::dot(offFlat, offFlat) >= kFlatEpsilonSquared)
        return nullptr;
    // Tested before the ground rays, so that a crowded spot costs no raycasts.
    if (HazardTracker::HasOtherHazardInRadius(_hazardTypeId, hit.point, _spawnDistance))
        return nullptr;
    engine::Vec3 point = hit.point;
    // With fewer than two rays the hit point itself is used, which also keeps a count of 0 out of
    // the division in AverageGround.
    if (_addRaysCount >= 2) {
        if (!AverageGround(hit.point, point))
            return nullptr;
        // Averaging may have moved the point towards another patch, so the distance is tested
        // again.
        if (HazardTracker::HasOtherHazardInRadius(_hazardTypeId, point, _spawnDistance))
            return nullptr;
    }
    // Set only once all tests have passed: a refused hit does not restart the interval.
    _hazardLastTime = now;
    return &foundation::PoolingExt::Pool<Hazard>(*_hazardPrefab, point + engine::Vec3(0, kSpawnLift, 0));
}

bool HazardSpawnModule::AverageGround(const engine::Vec3& point, engine::Vec3& average) {
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(_addRaysCount);
    const float cosine = std::cos(step), sine = std::sin(step);
    // The ring starts on the world's z axis whatever the beam's direction. With 4 rays and a
    // radius of 1.5 the offsets are (0, 0, 1.5), (-1.5, 0, 0), (0, 0, -1.5) and (1.5, 0, 0).
    engine::Vec3 offset(0, 0, _addRaysRadius);
    engine::Vec3 sum(0);
    int found = 0;
    for (int32_t i = 0; i < _addRaysCount; ++i) {
        engine::RaycastHit ground;
        const engine::Vec3 origin = point + offset + engine::Vec3(0, kRayLift, 0);
        // A ray starts 0.5 above the hit and is 1 long, so it finds ground from 0.5 above to 0.5
        // below the hit's height.
        if (engine::Physics::Raycast(origin, -engine::math::kUp, ground, kRayLength, _groundLayers.Mask(*this))) {
            sum += ground.point;
            ++found;
        }
        offset = {offset.x * cosine - offset.z * sine, 0, offset.x * sine + offset.z * cosine};
    }
    if (found == 0)
        return false;
    // Divides by the rays that found ground, not by all of them. If one of three misses beyond an
    // edge, the mean of the other two lies further in from that edge.
    average = sum / static_cast<float>(found);
    return true;
}

}  // namespace gameplay
