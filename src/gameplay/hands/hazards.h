// Short-lived elemental patches that beams leave on flat ground, the spawner on a hand that lays them, spaced out and
// rate-limited, and the register of live patches by type.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "foundation/data/condition_fields.h"
#include "foundation/update/updatable.h"
#include "foundation/util/detectors.h"
#include "world/environment/pooled_world_object.h"

namespace gameplay {

/// A patch on the ground: whatever damageable thing enters it takes its condition, until its lifetime runs out.
class Hazard final : public world::PooledWorldObject, public foundation::IUpdatable {
public:
    /// Patches lie on a layer of their own, which no beam, shot or ground ray names: a patch's volume reaches
    /// the shins of whatever stands in it, and on a layer that beams cast against it would swallow the beam.
    static constexpr int kLayer = 12;
    static constexpr const char* kLayerName = "Hazards";
    /// Names the patches' layer; run once at start-up.
    static void SetupLayer();

    void Describe(engine::Fields& fields) override;

    int32_t TypeId() const { return _typeId; }
    engine::Vec3 Position() const;
    void SetPosition(const engine::Vec3& position);
    float TimeLeft() const { return _timeLeft; }

    void Commission() override;
    void Decommission() override;
    void OnSystemUpdate(float deltaTime) override;
    /// Applies the patch's condition to the damageable thing on that very object, if any; a contact relay may call
    /// it.
    void ApplyTo(const engine::Ref<engine::SceneObject>& object);

protected:
    void OnTriggerEnter(const engine::TriggerContact& contact) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int32_t _typeId = 0;
    float _lifetime = 0;
    bool _lifetimeCondition = false;
    foundation::Condition _condition;
    float _timeLeft = 0;
};

/// The live patches of one type.
class HazardRegister {
public:
    void Add(Hazard& hazard);
    void Remove(Hazard& hazard);
    /// Whether a live patch lies within `radius` of `position` (inclusive), in 3D.
    bool HasHazardInRadius(const engine::Vec3& position, float radius) const;
    size_t Count() const;

private:
    std::vector<engine::Ref<Hazard>> _allHazards;
};

/// The registers of every patch type, shared by all hands.
class HazardTracker {
public:
    static void Track(Hazard& hazard);
    static void StopTracking(Hazard& hazard);
    /// The register of a type, made on first request and kept until Reset.
    static HazardRegister& GetRegister(int32_t typeId);
    static bool HasOtherHazardInRadius(int32_t typeId, const engine::Vec3& position, float radius);
    /// Forgets every register (a fresh game in the same process).
    static void Reset();

private:
    static std::map<int32_t, HazardRegister>& Registers();
};

/// Lays patches where a beam meets flat ground: not faster than its interval, not near another of its type, and
/// on the average of a few ground rays around the hit so that a patch sits on the ground rather than over an edge.
class HazardSpawnModule final : public engine::Component {
public:
    static constexpr float kDefaultSpawnInterval = 0.2f;  // seconds
    static constexpr float kDefaultSpawnDistance = 0.5f;  // metres
    static constexpr int32_t kDefaultAddRaysCount = 3;
    static constexpr float kDefaultAddRaysRadius = 1.5f;  // metres
    static constexpr float kRayLift = 0.5f;               // metres above the hit where the ground rays start
    static constexpr float kRayLength = 1;                // metres
    static constexpr float kSpawnLift = 0.01f;            // metres above the ground
    static constexpr float kFlatEpsilonSquared = 1e-10f;

    void Describe(engine::Fields& fields) override;

    /// A beam's hit subscriber.
    void Process(const engine::RaycastHit& hit) { TrySpawnHazard(hit); }
    /// Lays a patch for this hit if the rules allow; returns the patch laid, or nullptr.
    Hazard* TrySpawnHazard(const engine::RaycastHit& hit);

private:
    bool IsGround(const engine::RaycastHit& hit);
    /// The average of the ground found below the ring of rays around `point`; empty when none found ground.
    bool AverageGround(const engine::Vec3& point, engine::Vec3& average);

    engine::Ref<engine::Template> _hazardPrefab;
    float _spawnInterval = kDefaultSpawnInterval;
    float _spawnDistance = kDefaultSpawnDistance;
    int32_t _addRaysCount = kDefaultAddRaysCount;
    float _addRaysRadius = kDefaultAddRaysRadius;
    foundation::DetectorLayers _groundLayers;
    int32_t _hazardTypeId = 0;
    double _hazardLastTime = 0;
};

}  // namespace gameplay
