/*
 * Advances particle systems by hand in fixed steps and checks counts, states and positions that
 * can be worked out from the settings. The System helper supplies a playing system that emits
 * nothing, and a test then adds the emission it wants, so the particles it counts are its own.
 * Time moves only through Advance or Simulate, which makes the number of steps times the delta the
 * age of the system. Tests with randomness either accept a range or fix the seed and compare two
 * runs.
 */
#include <vector>

#include "engine/core/random.h"
#include "engine/engine_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

class ParticleSystemTest : public EngineTest {
protected:
    /// A quiet system (no rate, no bursts, long-lived particles) on a new object, already playing.
    ParticleSystem& System(SimulationSpace space = SimulationSpace::World) {
        SceneObject& object = TestScene().CreateObject("Effect");
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.Main().space = space;
        // A lifetime and a duration of 100 seconds outlast the runs below, so a count shows what
        // was emitted unless a test shortens them.
        system.Main().startLifetime = FloatRange::Constant(100);
        system.Main().duration = 100;
        system.Emission().rateOverTime = 0;
        // Restarts the system once the settings are in place; the true also drops particles that
        // are already there.
        system.Stop(true);
        system.Play();
        return system;
    }

    static void Step(ParticleSystem& system, int count, float delta) {
        for (int i = 0; i < count; ++i)
            system.Advance(delta);
    }
};

TEST_F(ParticleSystemTest, EmitsBurstsRatesAndDistance) {
    struct Case {
        const char* what;
        float rate;
        float ratePerMetre;
        ParticleBurst burst;
        int steps;
        float delta;
        float metresPerStep;
        int expected;
    };
    // The expected counts follow from steps times delta. The repeated burst fires at 0.1, 0.2 and
    // 0.3 s within 0.39 s, giving 3 * 4 = 12. A rate of 20 over 0.52 s gives 10.4 and 5 per metre
    // over 2.1 m gives 10.5, both cut to 10. At 20 per second a step yields 0.26 of a particle, so
    // the fraction must be carried from step to step.
    const Case cases[] = {
        {"a burst at the start", 0, 0, {.time = 0, .minCount = 30, .maxCount = 30}, 1, 0.01f, 0, 30},
        {"three cycles of a burst",
         0,
         0,
         {.time = 0.1f, .minCount = 4, .maxCount = 4, .cycles = 3, .interval = 0.1f},
         30,
         0.013f,
         0,
         12},
        {"a burst not reached yet", 0, 0, {.time = 1, .minCount = 4, .maxCount = 4}, 10, 0.05f, 0, 0},
        {"rate over time", 20, 0, {.minCount = 0, .maxCount = 0}, 40, 0.013f, 0, 10},
        {"rate over distance", 0, 5, {.minCount = 0, .maxCount = 0}, 7, 0.02f, 0.3f, 10},
    };
    for (const Case& c : cases) {
        ParticleSystem& system = System();
        system.Emission().rateOverTime = c.rate;
        system.Emission().rateOverDistance = c.ratePerMetre;
        system.Emission().bursts = {c.burst};
        for (int i = 0; i < c.steps; ++i) {
            // The move comes before the Advance, so that the first step already has a distance to
            // emit for.
            system.Owner().Translate({c.metresPerStep, 0, 0}, Space::World);
            system.Advance(c.delta);
        }
        EXPECT_EQ(system.ParticleCount(), static_cast<size_t>(c.expected)) << c.what;
    }
}

TEST_F(ParticleSystemTest, RandomBurstCountStaysInItsRange) {
    // The count is random, so one run proves little. A new system each time keeps the bursts from
    // adding up.
    for (int i = 0; i < 20; ++i) {
        ParticleSystem& system = System();
        system.Emission().bursts = {{.time = 0, .minCount = 5, .maxCount = 8}};
        system.Advance(0.01f);
        EXPECT_GE(system.ParticleCount(), 5u);
        EXPECT_LE(system.ParticleCount(), 8u);
    }
}

TEST_F(ParticleSystemTest, ParticlesExpireAndAFinishedCycleStopsPlaying) {
    ParticleSystem& system = System();
    system.Main().looping = false;
    system.Main().duration = 0.5f;
    system.Main().startLifetime = FloatRange::Constant(1);
    system.Emission().bursts = {{.time = 0, .minCount = 10, .maxCount = 10}};
    // At 0.9 s the cycle of 0.5 s is over but the particles, which live for 1 s, are not. The
    // system is then still playing though it no longer emits.
    Step(system, 9, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 10u);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    // At 1.1 s the particles are past their lifetime, and with none left the system is no longer
    // alive.
    Step(system, 2, 0.1f);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
    ParticleSystem& system = System();
    system.Emission().rateOverTime = 100;
    Step(system, 10, 0.01f);
    size_t count = system.ParticleCount();
    // About 10 particles are due after 0.1 s at 100 per second; the looser bound leaves room for
    // rounding and still shows that there is something to keep.
    ASSERT_GT(count, 5u);

    system.Pause();
    Step(system, 10, 0.01f);
    EXPECT_EQ(system.ParticleCount(), count);
    EXPECT_NEAR(system.Time(), 0.1f, 1e-4f);

    system.Play();
    // Play first ends the pause, so this tests a stop from the running state. Without an argument,
    // Stop ends the emission and leaves the particles.
    system.Stop();
    Step(system, 10, 0.01f);
    EXPECT_EQ(system.ParticleCount(), count) << "stopped systems keep their particles";
    EXPECT_TRUE(system.IsAlive());
    system.Stop(true);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
}

/// A busy system: a cone of random speeds under gravity, with noise, a velocity and random sizes.
void MakeBusy(ParticleSystem& system, uint32_t seed) {
    system.SetRandomSeed(seed);
    // Lifetimes below 1.05 s make particles die as well as appear during the comparison of
    // stepping and simulating.
    system.Main().startLifetime = {0.4f, 0.9f};
    system.Main().startSpeed = {2, 6};
    system.Main().startSize = {0.1f, 0.3f};
    system.Main().gravityModifier = 1;
    system.Emission().rateOverTime = 7;
    system.Emission().bursts = {{.time = 0.2f, .minCount = 3, .maxCount = 6}};
    system.Noise().enabled = true;
    system.VelocityOverLifetime().enabled = true;
    system.VelocityOverLifetime().velocity = {1, 0, 0};
    // Restarts after the seed and settings are in place, so the run uses them from time 0.
    system.Stop(true);
    system.Play();
}

TEST_F(ParticleSystemTest, SimulateAheadMatchesStepping) {
    ParticleSystem& stepped = System();
    ParticleSystem& ahead = System();
    MakeBusy(stepped, 99);
    MakeBusy(ahead, 99);
    // 70 steps of 0.015 s make the same 1.05 s that Simulate covers in one call.
    Step(stepped, 70, 0.015f);
    ahead.Simulate(1.05f);
    EXPECT_TRUE(ahead.IsPaused());

    std::vector<Particle> a, b;
    stepped.GetParticles(a);
    ahead.GetParticles(b);
    ASSERT_GT(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    // Compares by index, so the particles must also come out in the same order. Positions may
    // differ by rounding, but the seeds must match exactly.
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(glm::distance(a[i].position, b[i].position), 0, 1e-3f) << i;
        EXPECT_NEAR(a[i].remainingLifetime, b[i].remainingLifetime, 1e-4f) << i;
        EXPECT_EQ(a[i].randomSeed, b[i].randomSeed) << i;
    }
}

TEST_F(ParticleSystemTest, SameEngineSeedGivesTheSameParticles) {
    auto run = [this](uint64_t engineSeed) {
        // Seeds the engine before the system exists, so that whatever the system draws from the
        // generator is repeatable.
        Random::Seed(engineSeed);
        ParticleSystem& system = System();
        // With 0 as its own seed the system is expected to follow the engine's generator: equal
        // engine seeds give equal positions and different ones do not.
        MakeBusy(system, 0);
        Step(system, 30, 1.0f / 60.0f);
        std::vector<Particle> particles;
        system.GetParticles(particles);
        std::vector<Vec3> positions;
        for (const Particle& particle : particles)
            positions.push_back(particle.position);
        return positions;
    };
    std::vector<Vec3> first = run(42);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

TEST_F(ParticleSystemTest, EditedParticlesMoveOnFromTheirNewState) {
    ParticleSystem& system = System();
    // Without a shape or a start speed, the particle's movement comes from the velocity written
    // below.
    system.Shape().enabled = false;
    system.Main().startSpeed = FloatRange::Constant(0);
    system.Emit(1);
    std::vector<Particle> particles;
    system.GetParticles(particles);
    particles[0].position = {1, 2, 3};
    particles[0].velocity = {0, 0, 2};
    particles[0].remainingLifetime = 0.5f;
    // The vector is a copy, so the edits take effect only when they are handed back.
    system.SetParticles(particles);
    system.Advance(0.25f);
    system.GetParticles(particles);
    ASSERT_EQ(particles.size(), 1u);
    // A speed of 2 for 0.25 s moves z from 3 to 3.5. That leaves 0.25 s of life, which the next
    // step of 0.3 s uses up.
    EXPECT_NEAR(glm::distance(particles[0].position, Vec3(1, 2, 3.5f)), 0, 1e-5f);
    system.Advance(0.3f);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, BatchHoldsWorldSpritesAndTrails) {
    ParticleSystem& local = System(SimulationSpace::Local);
    local.Owner().SetPosition({5, 0, 0});
    local.Shape().enabled = false;
    local.Main().startSpeed = FloatRange::Constant(2);
    local.Main().startSize = FloatRange::Constant(0.5f);
    local.Main().startLifetime = FloatRange::Constant(2);
    local.Rendering().material = "spark";
    local.SizeOverLifetime().enabled = true;
    // Falls from 1 at birth to 0 at death, so halfway through the life the size of 0.5 is halved
    // to 0.25.
    local.SizeOverLifetime().size = Curve::Line(0, 1, 1, 0);
    local.Trails().enabled = true;
    local.Trails().points = 3;
    local.Trails().lifetime = 0.25f;  // half a second of a two-second life
    local.Emit(1);
    local.Advance(1);
    // Builds the batch from the current particles, so it has to follow the Advance.
    local.UpdateBatch();

    const ParticleBatch& batch = local.Batch();
    EXPECT_EQ(batch.material, "spark");
    ASSERT_EQ(batch.instances.size(), 1u);
    const ParticleInstance& sprite = batch.instances[0];
    // The batch holds world positions even for a local system: the object's x of 5 plus 2 units
    // per second along z for one second.
    EXPECT_NEAR(glm::distance(sprite.position, Vec3(5, 0, 2)), 0, 1e-5f);
    EXPECT_NEAR(sprite.size, 0.25f, 1e-5f);
    ASSERT_EQ(sprite.trailCount, 3u);
    // Three points span half a second, so they lie 0.25 s or 0.5 units apart, at z 2, 1.5 and 1.
    // trailStart is an index into the point list of the batch.
    EXPECT_NEAR(glm::distance(batch.trailPoints[sprite.trailStart + 1], Vec3(5, 0, 1.5f)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(batch.trailPoints[sprite.trailStart + 2], Vec3(5, 0, 1)), 0, 1e-5f);

    std::vector<const ParticleBatch*> batches;
    ParticleSystems::CollectBatches(batches);
    // Compares the pointer itself, so the collected entry must be the system's own batch and no
    // other system may add one.
    EXPECT_EQ(batches, std::vector<const ParticleBatch*>{&batch});
}

}  // namespace
}  // namespace engine::testing
