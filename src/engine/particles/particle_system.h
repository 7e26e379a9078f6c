// Particle systems: emission, simulation and the per-frame list of sprites a renderer draws.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/particles/particle_modules.h"
#include "engine/scene/component.h"

namespace engine {

/// One live particle as effects read and edit it. Positions and velocities are in the system's simulation space.
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float rotation = 0;         ///< degrees
    float angularVelocity = 0;  ///< degrees per second
    Color startColor;
    uint32_t randomSeed = 0;
};

/// One sprite to draw: world position, size, rotation about the view axis and colour, with its trail points.
struct ParticleInstance {
    Vec3 position{0};
    float size = 1;
    float rotation = 0;  ///< degrees
    Color color;
    uint32_t trailStart = 0;  ///< first of this particle's points in ParticleBatch::trailPoints (newest first)
    uint32_t trailCount = 0;
};

/// Everything a renderer needs to draw one system in one frame.
struct ParticleBatch {
    ObjectHandle system;
    std::string_view material;  ///< the opaque material name from content
    float trailWidth = 1;
    std::vector<ParticleInstance> instances;
    std::vector<Vec3> trailPoints;  ///< world space
};

/// The most points a trail keeps per particle.
inline constexpr int kMaxTrailPoints = 8;

/// Emits and moves particles. Particle motion is closed-form (start point, velocity, gravity, a constant velocity
/// and noise as an offset), so the result does not depend on how time is cut into steps: Simulate(t) gives what
/// stepping through t gives. Random values come from a per-play seed, each particle hashing its own.
class ParticleSystem final : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    void Describe(Fields& fields) override;

    // Settings -----------------------------------------------------------------------------------------------
    ParticleMain& Main() { return _main; }
    ParticleEmission& Emission() { return _emission; }
    ParticleShape& Shape() { return _shape; }
    ParticleColorOverLifetime& ColorOverLifetime() { return _colorOverLifetime; }
    ParticleSizeOverLifetime& SizeOverLifetime() { return _sizeOverLifetime; }
    ParticleVelocityOverLifetime& VelocityOverLifetime() { return _velocityOverLifetime; }
    ParticleNoise& Noise() { return _noise; }
    ParticleTrails& Trails() { return _trails; }
    ParticleRendering& Rendering() { return _rendering; }

    // Playback -----------------------------------------------------------------------------------------------
    /// Starts a stopped system from the beginning of its cycle, or resumes a paused one.
    void Play();
    /// Stops emitting; with `clear` the live particles go too, else they live out their lives.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    /// Runs `seconds` at once (from a fresh start when `restart`) and leaves the system paused; Play resumes it.
    void Simulate(float seconds, bool restart = true);
    /// Emits `count` particles now from the current pose.
    void Emit(int count);
    /// Advances by `deltaTime` seconds; the late phase does this every frame.
    void Advance(float deltaTime);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsEmitting() const { return _emitting; }
    /// Playing, or with live particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    /// Seconds into the current cycle.
    float Time() const { return static_cast<float>(_time); }

    // Live particles -----------------------------------------------------------------------------------------
    size_t ParticleCount() const { return _particles.size(); }
    /// Copies the live particles into `out` (resized) and returns their number.
    size_t GetParticles(std::vector<Particle>& out) const;
    /// Replaces the live particles (fewer drops the rest; a remaining lifetime of 0 or less removes one).
    void SetParticles(std::span<const Particle> particles);
    /// Sets a fixed seed for the next plays (0: from the engine's random source again).
    void SetRandomSeed(uint32_t seed) { _main.randomSeed = seed; }

    /// This frame's sprites, rebuilt after each advance.
    const ParticleBatch& Batch() const { return _batch; }
    void UpdateBatch();

private:
    struct Live {
        Particle particle;  // position and velocity as of the base
        float sinceBase = 0;
    };
    struct SpawnEvent {
        double time;
        int count;  // particles, or -1 - index of a burst whose count is drawn when it fires
    };
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };

    void OnEnable() override;
    void OnDisable() override;

    void Restart();
    Pose CurrentPose() const;
    Pose PoseAt(float fraction) const;
    void StepParticles(float deltaTime);
    void EmitOver(float deltaTime);
    void EmitSpan(double from, double to, float offset, float deltaTime, float distance);
    void Spawn(const Pose& pose, float age);
    Vec3 Acceleration() const;
    Vec3 ConstantVelocity() const;
    Vec3 NoiseOffset(uint32_t seed, float age) const;
    Vec3 PositionAt(const Live& live, float sinceBase) const;
    float Age(const Particle& particle) const { return particle.startLifetime - particle.remainingLifetime; }

    ParticleMain _main;
    ParticleEmission _emission;
    ParticleShape _shape;
    ParticleColorOverLifetime _colorOverLifetime;
    ParticleSizeOverLifetime _sizeOverLifetime;
    ParticleVelocityOverLifetime _velocityOverLifetime;
    ParticleNoise _noise;
    ParticleTrails _trails;
    ParticleRendering _rendering;

    std::vector<Live> _particles;
    std::vector<SpawnEvent> _spawnScratch;
    ParticleBatch _batch;
    Pose _lastPose;
    Pose _stepPose;
    uint32_t _seed = 0;
    uint32_t _emitted = 0;
    uint32_t _bursts = 0;
    double _rateCarry = 0;
    double _distanceCarry = 0;
    double _time = 0;
    float _delayLeft = 0;
    bool _playing = false;
    bool _emitting = false;
    bool _paused = false;
};

/// The particle phase: advances every enabled system once a frame, in the order they were enabled.
class ParticleSystems {
public:
    /// Adds the particle step to the frame loop's late phase (once per fresh game).
    static void Install();
    static void StepAll(float deltaTime, float unscaledDeltaTime);
    /// The batches of every active system with something to draw, in a stable order.
    static void CollectBatches(std::vector<const ParticleBatch*>& out);
};

}  // namespace engine
