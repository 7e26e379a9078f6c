// The settings of a particle system, grouped as content writes them.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"

namespace engine {

/// A value that is constant (min equal to max) or random between two bounds for each particle.
struct FloatRange {
    float min = 0;
    float max = 0;

    static FloatRange Constant(float value) { return {value, value}; }
    float Lerp(float t) const { return min + (max - min) * t; }
    void Describe(Fields& fields);
};

/// A colour that is constant or random between two colours for each particle.
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    void Describe(Fields& fields);
};

/// The space particles move in once emitted.
enum class SimulationSpace {
    Local,  ///< they follow the system's object
    World,  ///< they stay where they were emitted
};

/// Duration, looping and the values each particle starts with.
struct ParticleMain {
    float duration = 5;  ///< seconds of one emission cycle
    bool looping = true;
    bool prewarm = false;  ///< a looping system starts as if it had run a whole cycle
    float startDelay = 0;
    FloatRange startLifetime = FloatRange::Constant(5);
    FloatRange startSpeed = FloatRange::Constant(5);
    FloatRange startSize = FloatRange::Constant(1);
    FloatRange startRotation;    ///< degrees about the view axis
    FloatRange angularVelocity;  ///< degrees per second
    ColorRange startColor;
    float gravityModifier = 0;  ///< multiple of the world's gravity
    SimulationSpace space = SimulationSpace::Local;
    int32_t maxParticles = 1000;
    bool playOnAwake = true;
    bool unscaledTime = false;
    int64_t randomSeed = 0;  ///< 0: drawn from the engine's seeded random source at each play

    void Describe(Fields& fields);
};

/// A number of particles emitted at once, possibly repeated.
struct ParticleBurst {
    float time = 0;  ///< seconds into the cycle
    int32_t minCount = 10;
    int32_t maxCount = 10;
    int32_t cycles = 1;  ///< 0: repeats until the end of the cycle
    float interval = 0.01f;
    float probability = 1;

    void Describe(Fields& fields);
};

/// How many particles are made: per second, per metre the system moves, and in bursts.
struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;

    void Describe(Fields& fields);
};

/// The volume particles start in and the way they first move (along +z unless the shape says otherwise).
enum class EmitterShape { Point, Sphere, Hemisphere, Cone, Box, Circle, Edge };

/// Where particles are born.
struct ParticleShape {
    bool enabled = true;
    EmitterShape shape = EmitterShape::Cone;
    float radius = 1;
    float radiusThickness = 1;  ///< 1: anywhere inside, 0: only on the surface
    float angle = 25;           ///< cone: degrees from the axis
    float arc = 360;            ///< cone and circle: degrees of the turn used
    Vec3 boxSize{1};
    Vec3 position{0};
    Vec3 rotation{0};  ///< Euler degrees
    bool randomDirection = false;

    void Describe(Fields& fields);
};

/// Colour multiplied over each particle's life.
struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient gradient;
    void Describe(Fields& fields);
};

/// Size multiplied over each particle's life (the curve runs over [0, 1]).
struct ParticleSizeOverLifetime {
    bool enabled = false;
    Curve size;
    void Describe(Fields& fields);
};

/// A constant velocity added to every particle.
struct ParticleVelocityOverLifetime {
    bool enabled = false;
    Vec3 velocity{0};
    SimulationSpace space = SimulationSpace::Local;
    void Describe(Fields& fields);
};

/// Smooth random wandering of each particle around its path.
struct ParticleNoise {
    bool enabled = false;
    float strength = 1;   ///< metres of displacement at most
    float frequency = 1;  ///< changes per second of a particle's age
    void Describe(Fields& fields);
};

/// A short tail of past positions behind each particle.
struct ParticleTrails {
    bool enabled = false;
    int32_t points = 4;     ///< points per particle, at most kMaxTrailPoints
    float lifetime = 0.2f;  ///< the time a tail covers, as a share of the particle's lifetime
    float widthMultiplier = 1;
    void Describe(Fields& fields);
};

/// What the renderer draws the particles with: an opaque material name from content.
struct ParticleRendering {
    std::string material;
    void Describe(Fields& fields);
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::SimulationSpace, {0, "Local"}, {1, "World"});
SCRAPSTORM_ENUM_NAMES(engine::EmitterShape, {0, "Point"}, {1, "Sphere"}, {2, "Hemisphere"}, {3, "Cone"}, {4, "Box"},
                      {5, "Circle"}, {6, "Edge"});
