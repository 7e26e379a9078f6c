// Components that fit particle systems to a distance: a beam's length, a chain's span.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/component.h"

namespace world {

/// Fits one particle system to a distance: lifetime from its speed, and speed, noise and trail width growing with
/// the distance up to `maxDistance`. A jump of more than `kResimulateDistanceDelta` re-simulates the system.
class ParticleDistanceSetup final : public engine::Component {
public:
    static constexpr float kResimulateDistanceDelta = 5;  // metres
    static constexpr float kResimulateTime = 5;           // seconds

    void Describe(engine::Fields& fields) override;
    void SetDistance(float distance);
    float Distance() const { return _distance; }

protected:
    void OnCreate() override;

private:
    engine::ParticleSystem* System() const { return _system.TryGet(); }

    engine::Ref<engine::ParticleSystem> _system;
    bool _disableUnderMinDistance = false;
    float _minDistance = 0;
    float _maxDistance = 30;
    bool _changeLifetime = true;
    float _minLifetime = 0;
    float _maxLifetime = 5;
    bool _affectSpawnedParticles = false;
    int32_t _particlesBufferSize = 100;
    bool _changeSpeed = false;
    float _minSpeed = 10;
    float _maxSpeed = 30;
    bool _changeNoise = false;
    float _minNoisePosAmount = 0.1f;
    float _maxNoisePosAmount = 0.5f;
    bool _changeTrailWidth = false;
    float _minTrailWidth = 0.5f;
    float _maxTrailWidth = 2;
    std::vector<engine::Particle> _buffer;
    float _distance = 0;
};

/// Gives every listed system the lifetime that carries its particles over a distance at their start speed.
class ParticleGroupSetup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetDistance(float distance);

    /// Sets the start lifetime of `system` to distance / its top start speed; a system that does not move is left.
    static void FitLifetime(engine::ParticleSystem& system, float distance);

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
};

/// The same for one system.
class ParticleSetup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetDistance(float distance);

private:
    engine::Ref<engine::ParticleSystem> _system;
};

}  // namespace world
