/*
 * Ties the members of the particle settings structs to the field names that content uses. Each
 * Describe passes its names and members to Fields, and nested settings such as ranges and bursts,
 * which have a Describe of their own, are passed whole. Values are not checked here; the particle
 * system applies its limits where it uses them.
 */
#include "engine/particles/particle_modules.h"

namespace engine {

// Both bounds are declared required, unlike the optional fields of the modules below, so a
// constant is given as the same number twice.
void FloatRange::Describe(Fields& fields) {
    fields.Required("min", min);
    fields.Required("max", max);
}

void ColorRange::Describe(Fields& fields) {
    fields.Required("min", min);
    fields.Required("max", max);
}

void ParticleMain::Describe(Fields& fields) {
    fields.Optional("duration", duration);
    fields.Optional("looping", looping);
    fields.Optional("prewarm", prewarm);
    fields.Optional("startDelay", startDelay);
    fields.Optional("startLifetime", startLifetime);
    fields.Optional("startSpeed", startSpeed);
    fields.Optional("startSize", startSize);
    fields.Optional("startRotation", startRotation);
    fields.Optional("angularVelocity", angularVelocity);
    fields.Optional("startColor", startColor);
    fields.Optional("gravityModifier", gravityModifier);
    fields.Optional("space", space);
    fields.Optional("maxParticles", maxParticles);
    fields.Optional("playOnAwake", playOnAwake);
    fields.Optional("unscaledTime", unscaledTime);
    fields.Optional("randomSeed", randomSeed);
}

// An interval of zero or below leaves only the first repetition, whatever cycles says. A maxCount
// below minCount acts as if equal to it.
void ParticleBurst::Describe(Fields& fields) {
    fields.Optional("time", time);
    fields.Optional("minCount", minCount);
    fields.Optional("maxCount", maxCount);
    fields.Optional("cycles", cycles);
    fields.Optional("interval", interval);
    fields.Optional("probability", probability);
}

void ParticleEmission::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("rateOverTime", rateOverTime);
    fields.Optional("rateOverDistance", rateOverDistance);
    fields.Optional("bursts", bursts);
}

// At spawn, radiusThickness is clamped to 0 to 1 and a cone's angle to 0 to 89 degrees.
void ParticleShape::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("shape", shape);
    fields.Optional("radius", radius);
    fields.Optional("radiusThickness", radiusThickness);
    fields.Optional("angle", angle);
    fields.Optional("arc", arc);
    fields.Optional("boxSize", boxSize);
    fields.Optional("position", position);
    fields.Optional("rotation", rotation);
    fields.Optional("randomDirection", randomDirection);
}

void ParticleColorOverLifetime::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("gradient", gradient);
}

void ParticleSizeOverLifetime::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("size", size);
}

void ParticleVelocityOverLifetime::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("velocity", velocity);
    fields.Optional("space", space);
}

void ParticleNoise::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("strength", strength);
    fields.Optional("frequency", frequency);
}

// When a batch is built, points is clamped to between 2 and kMaxTrailPoints.
void ParticleTrails::Describe(Fields& fields) {
    fields.Optional("enabled", enabled);
    fields.Optional("points", points);
    fields.Optional("lifetime", lifetime);
    fields.Optional("widthMultiplier", widthMultiplier);
}

void ParticleRendering::Describe(Fields& fields) {
    fields.Optional("material", material);
}

}  // namespace engine
