/*
 * Fits particle systems to a distance, so that particles live about as long as they need to cross
 * it. The first component can also blend speed, noise and trail width by distance and adjust
 * particles already in flight. The group and the single setup share one plain rule, FitLifetime.
 */
#include "world/effects/particle_setups.h"

#include <algorithm>
#include <cmath>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace world {

void ParticleDistanceSetup::Describe(engine::Fields& fields) {
    fields.Optional("system", _system);
    fields.Optional("disableUnderMinDistance", _disableUnderMinDistance);
    fields.Optional("minDistance", _minDistance);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("changeLifetime", _changeLifetime);
    fields.Optional("minLifetime", _minLifetime);
    fields.Optional("maxLifetime", _maxLifetime);
    fields.Optional("affectSpawnedParticles", _affectSpawnedParticles);
    fields.Optional("particlesBufferSize", _particlesBufferSize);
    fields.Optional("changeSpeed", _changeSpeed);
    fields.Optional("minSpeed", _minSpeed);
    fields.Optional("maxSpeed", _maxSpeed);
    fields.Optional("changeNoise", _changeNoise);
    fields.Optional("minNoisePosAmount", _minNoisePosAmount);
    fields.Optional("maxNoisePosAmount", _maxNoisePosAmount);
    fields.Optional("changeTrailWidth", _changeTrailWidth);
    fields.Optional("minTrailWidth", _minTrailWidth);
    fields.Optional("maxTrailWidth", _maxTrailWidth);
    // The size is cast to size_t later, where a negative number would turn into a huge count.
    fields.Check(_particlesBufferSize >= 0, "particlesBufferSize cannot be negative");
    // std::clamp in SetDistance requires the lower limit not to exceed the upper one.
    fields.Check(_minLifetime <= _maxLifetime, "minLifetime cannot exceed maxLifetime");
}

void ParticleDistanceSetup::OnCreate() {
    if (_changeLifetime && _affectSpawnedParticles)
        _buffer.reserve(static_cast<size_t>(_particlesBufferSize));
}

void ParticleDistanceSetup::SetDistance(float distance) {
    // Switching the object off does not end the call: the settings below are still applied, so
    // they are up to date when it comes back.
    if (_disableUnderMinDistance) {
        bool active = distance >= _minDistance;
        if (Owner().IsActiveSelf() != active)
            Owner().SetActive(active);
    }
    engine::ParticleSystem* system = System();
    if (!system) {
        _distance = distance;
        return;
    }
    engine::ParticleMain& main = system->Main();
    const float speed = main.startSpeed.max;
    // A system whose particles do not move has no lifetime that spans a distance.
    if (_changeLifetime && std::abs(speed) > 0) {
        // Time is distance over speed: 10 units at speed 5 give 2 seconds, then held within the
        // two limits. The absolute value lets a system that emits backwards work as well.
        const float lifetime = std::clamp(distance / std::abs(speed), _minLifetime, _maxLifetime);
        main.startLifetime = engine::FloatRange::Constant(lifetime);
        if (_affectSpawnedParticles) {
            system->GetParticles(_buffer);
            const size_t count = std::min(_buffer.size(), static_cast<size_t>(_particlesBufferSize));
            _buffer.resize(count);
            for (engine::Particle& particle : _buffer) {
                // Shifts the remaining time by the change in lifetime, which keeps each particle's
                // age. With 2 of 3 seconds left and a new lifetime of 2, 1 second remains: the age
                // is 1 second before and after. The old startLifetime is needed here, so it is
                // overwritten afterwards.
                particle.remainingLifetime -= particle.startLifetime - lifetime;
                particle.startLifetime = lifetime;
            }
            system->SetParticles(_buffer);
        }
    }
    // Without a positive maximum there is nothing to divide by, and the far-end values apply.
    const float t = _maxDistance > 0 ? engine::math::Clamp01(distance / _maxDistance) : 1.0f;
    if (_changeSpeed)
        main.startSpeed = engine::FloatRange::Constant(engine::math::Lerp(_minSpeed, _maxSpeed, t));
    if (_changeNoise)
        system->Noise().strength = engine::math::Lerp(_minNoisePosAmount, _maxNoisePosAmount, t);
    if (_changeTrailWidth)
        system->Trails().widthMultiplier = engine::math::Lerp(_minTrailWidth, _maxTrailWidth, t);
    // Compares with the distance of the previous call, so _distance may only be overwritten after
    // this. Small changes leave the running particles alone.
    if (std::abs(distance - _distance) > kResimulateDistanceDelta) {
        system->Simulate(kResimulateTime, true);
        system->Play();
    }
    _distance = distance;
}

void ParticleGroupSetup::Describe(engine::Fields& fields) {
    fields.Optional("particles", _particles);
}

// Sets the lifetime without limits: distance 12 at speed 4 gives 3 seconds. At speed 0 the system
// keeps the lifetime it had, as the division would have no usable result.
void ParticleGroupSetup::FitLifetime(engine::ParticleSystem& system, float distance) {
    const float speed = system.Main().startSpeed.max;
    if (speed == 0)
        return;
    system.Main().startLifetime = engine::FloatRange::Constant(distance / speed);
}

void ParticleGroupSetup::SetDistance(float distance) {
    for (auto& system : _particles) {
        if (engine::ParticleSystem* particles = system.TryGet())
            FitLifetime(*particles, distance);
    }
}

void ParticleSetup::Describe(engine::Fields& fields) {
    fields.Optional("system", _system);
}

void ParticleSetup::SetDistance(float distance) {
    if (engine::ParticleSystem* particles = _system.TryGet())
        ParticleGroupSetup::FitLifetime(*particles, distance);
}

}  // namespace world
