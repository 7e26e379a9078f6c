// Small components that wrap one physics query each, shaped by their object's position and orientation. Every query
// writes into a buffer that the caller owns and keeps, so detecting allocates nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace foundation {

/// Layers named in content, turned into a physics layer mask on first use. A name the physics world does not know
/// adds nothing and is logged once.
class DetectorLayers {
public:
    void Describe(engine::Fields& fields, std::string_view name, bool required);
    uint32_t Mask(const engine::Component& owner);
    void SetMask(uint32_t mask) { _mask = mask; }

private:
    std::vector<std::string> _names;
    std::optional<uint32_t> _mask;
};

/// Finds the colliders that overlap a shape placed on the object.
class OverlapDetector : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Writes the overlapping colliders on the detector's layers into `buffer`; returns how many (at most its size).
    virtual int32_t Detect(std::span<engine::Ref<engine::Collider>> buffer) = 0;
    void SetLayers(uint32_t mask) { _layers.SetMask(mask); }

protected:
    uint32_t LayerMask() { return _layers.Mask(*this); }

private:
    DetectorLayers _layers;
};

/// A box centred on the object, turned with it.
class BoxOverlapDetector final : public OverlapDetector {
public:
    void Describe(engine::Fields& fields) override;
    int32_t Detect(std::span<engine::Ref<engine::Collider>> buffer) override;
    void SetHalfExtends(const engine::Vec3& halfExtends) { _halfExtends = halfExtends; }

private:
    engine::Vec3 _halfExtends{0};
};

/// A sphere around the object.
class SphereOverlapDetector final : public OverlapDetector {
public:
    void Describe(engine::Fields& fields) override;
    int32_t Detect(std::span<engine::Ref<engine::Collider>> buffer) override;
    void SetRadius(float radius) { _radius = radius; }

private:
    float _radius = 0;
};

/// Sweeps a shape from the object along its forward direction, optionally stopping at the first wall.
class CastDetector : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    /// Writes the hits on the detector's layers into `buffer`; returns how many (at most its size).
    virtual int32_t Detect(std::span<engine::RaycastHit> buffer) = 0;

    engine::Vec3 StartPosition() const;
    engine::Vec3 Direction() const;
    float MaxDistance() const { return _maxDistance; }
    /// The distance the next sweeps reach; starts at MaxDistance and keeps whatever a caller sets.
    float CurrentMaxDistance() const { return _currentMaxDistance; }
    void SetCurrentMaxDistance(float distance) { _currentMaxDistance = distance; }
    /// Moves the object to `startPosition` and turns its forward direction to `direction` (a zero direction keeps
    /// the orientation).
    void Direct(const engine::Vec3& startPosition, const engine::Vec3& direction);
    /// How far a sweep of `distance` may go before the first wall ahead: `distance` when nothing is in the way,
    /// else the wall's distance, within 0..`distance`.
    float LimitDistanceByWall(float distance);

    void SetLayers(uint32_t mask) { _layers.SetMask(mask); }
    void SetWallLayers(uint32_t mask) { _wallLayers.SetMask(mask); }
    void SetLimitDistanceByWall(bool limit) { _limitDistanceByWall = limit; }

protected:
    void OnCreate() override;
    uint32_t LayerMask() { return _layers.Mask(*this); }
    bool LimitsDistanceByWall() const { return _limitDistanceByWall; }

private:
    DetectorLayers _layers;
    float _maxDistance = 0;
    bool _limitDistanceByWall = false;
    DetectorLayers _wallLayers;
    float _currentMaxDistance = 0;
};

/// A sphere swept over the current distance, cut short at a wall when asked.
class SphereCastDetector final : public CastDetector {
public:
    void Describe(engine::Fields& fields) override;
    int32_t Detect(std::span<engine::RaycastHit> buffer) override;
    void SetRadius(float radius) { _radius = radius; }

private:
    float _radius = 0;
};

/// Lets content place the detectors.
void RegisterDetectorComponents();

}  // namespace foundation
