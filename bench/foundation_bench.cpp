// Heap allocations in the hot paths of the foundation layer: a dispatcher pass, a hub publish, and taking and
// giving back a pooled object. Every one must be zero once warmed up; a benchmark that allocates fails.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/update/update_system.h"
#include "foundation/update/update_system_ext.h"

namespace {

/// Measures the allocations of the timed loop and fails the benchmark when there are any.
class AllocationMeter {
public:
    // The count starts here, so create the meter after all setup and warm-up, as the last thing
    // before the timed loop.
    explicit AllocationMeter(benchmark::State& state) : _state(state), _start(bench::AllocationCount()) {}
    // The end of the meter's scope ends the measurement, which is why each benchmark gives it a
    // block of its own around the loop. The count is read before anything else, since storing the
    // counter and the error may allocate.
    ~AllocationMeter() {
        size_t allocations = bench::AllocationCount() - _start;
        double iterations = static_cast<double>(_state.iterations());
        // With no iterations the rate is reported as 0 instead of dividing by zero. The check that
        // follows uses the total, so 3 allocations in 1000 iterations fail although the rate is
        // just 0.003.
        _state.counters["allocs_per_iter"] = iterations > 0 ? static_cast<double>(allocations) / iterations : 0;
        if (allocations > 0)
            _state.SkipWithError("heap allocation in the measured loop");
    }

private:
    // Held by reference, so the meter must not outlive the benchmark's state.
    benchmark::State& _state;
    size_t _start;
};

// Dispatcher ----------------------------------------------------------------------------------------------------------

struct Mover final : foundation::IUpdatable, foundation::ISecondUpdatable, foundation::ILateUpdatable {
    float position = 0;
    // The three hooks add 1, -0.5 and 0.25 times the frame time. If each runs once in a pass, the
    // position grows by 0.75 of it, so the work leaves a result that can be observed.
    void OnSystemUpdate(float deltaTime) override { position += deltaTime; }
    void OnSystemSecondUpdate(float deltaTime) override { position -= deltaTime * 0.5f; }
    void OnSystemLateUpdate(float deltaTime) override { position += deltaTime * 0.25f; }
};

void DispatcherPass(benchmark::State& state) {
    using foundation::UpdateSystem;
    // The dispatcher is static and the library may call this function several times while it looks
    // for an iteration count, so each call starts from an empty one.
    UpdateSystem::Reset();
    engine::Time::Reset();
    engine::Time::BeginFrame(1.0f / 60.0f);
    // Sized once and not grown afterwards: the movers are registered by reference, and a
    // reallocation would move them.
    std::vector<Mover> movers(static_cast<size_t>(state.range(0)));
    for (Mover& mover : movers) {
        UpdateSystem::StartUpdate(mover);
        UpdateSystem::StartSecondUpdate(mover);
        UpdateSystem::StartLateUpdate(mover);
    }
    // Warm-up: the first passes move the registrations into the live lists, which grow to their size once.
    for (int warm = 0; warm < 2; ++warm) {
        // Warm-up takes the same paths as the timed loop, a removal and an addition each followed
        // by both passes. Index 7 needs at least eight movers; the benchmark is registered with
        // 1000.
        UpdateSystem::StopUpdate(movers[7]);
        UpdateSystem::RunFramePass();
        UpdateSystem::RunLatePass();
        UpdateSystem::StartUpdate(movers[7]);
        UpdateSystem::RunFramePass();
        UpdateSystem::RunLatePass();
    }
    // False means that movers[7] is registered, as the warm-up leaves it. The first timed pass
    // therefore stops it and the second starts it again, so that starts and stops stay paired.
    bool churned = false;
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            // One object leaves and comes back every other pass, so the buffers are exercised too.
            churned ? UpdateSystem::StartUpdate(movers[7]) : UpdateSystem::StopUpdate(movers[7]);
            churned = !churned;
            UpdateSystem::RunFramePass();
            UpdateSystem::RunLatePass();
        }
    }
    benchmark::DoNotOptimize(movers[0].position);
    // Drops the registrations while the movers still exist; the vector is destroyed when the
    // function returns.
    UpdateSystem::Reset();
}
BENCHMARK(DispatcherPass)->Arg(1000);

// Hub -----------------------------------------------------------------------------------------------------------------

void HubPublish(benchmark::State& state) {
    using foundation::Hub;
    // The hub's signals are static, so subscribers left from an earlier call would be run again
    // and add to the work.
    Hub::ClearSubscribers();
    int64_t sum = 0;
    for (int i = 0; i < 8; ++i) {
        Hub::LevelLoadingCompleted.Subscribe(nullptr,
                                             [&sum](const foundation::LevelMetaData& data) { sum += data.Reward; });
        Hub::LevelComplete.Subscribe(nullptr, [&sum] { ++sum; });
    }
    // A nested publish from inside a handler.
    Hub::LevelComplete.Subscribe(nullptr, [] { Hub::AddLevelProgress.Publish(0.1f); });
    // Turns the nested 0.1 into 1. An iteration thus adds eight times the reward from the loading
    // handlers, 8 from the completion handlers and 1 from this one.
    Hub::AddLevelProgress.Subscribe(nullptr, [&sum](float value) { sum += static_cast<int64_t>(value * 10); });
    // Built before the meter starts, so the loop measures handing the data to the subscribers and
    // not creating it.
    const foundation::LevelMetaData level{0, "Location_1", 2, 2, "Level_3", 150, false};
    Hub::LevelLoadingCompleted.Publish(level);
    {
        AllocationMeter meter(state);
        for (auto _ : state) {
            Hub::LevelLoadingCompleted.Publish(level);
            Hub::LevelComplete.Publish();
        }
    }
    benchmark::DoNotOptimize(sum);
    // The handlers refer to the local `sum`, so they must be gone before this function returns.
    Hub::ClearSubscribers();
}
BENCHMARK(HubPublish);

// Pools ---------------------------------------------------------------------------------------------------------------

/// A pooled effect that joins the dispatcher while it is out of the pool.
class Effect final : public foundation::PooledComponent, public foundation::IUpdatable {
public:
    bool IsAvailable() const override { return false; }
    void Commission() override {
        Owner().SetActive(true);
        foundation::UpdateSystemExt::StartUpdate(this);
    }
    // Undoes Commission: leave the dispatcher, deactivate, then go back to the pool as the last
    // step, when the effect is already at rest. The check at the top makes a second call do
    // nothing, so an effect is not returned twice.
    void Decommission() override {
        if (!IsCommissioned())
            return;
        foundation::UpdateSystemExt::StopUpdate(this);
        Owner().SetActive(false);
        foundation::PoolingExt::ReturnToPool(*this);
    }
    // Empty on purpose: what is measured is joining and leaving the dispatcher, not the update
    // itself.
    void OnSystemUpdate(float) override {}
};

class EffectFactory final : public foundation::TemplateInstantiator {
public:
    // Makes the instance by hand, taking nothing but the name from the prefab, which is a bare
    // Object in this benchmark. The Effect is attached here because the pool is asked for that
    // component.
    engine::SceneObject& Instantiate(const engine::Object& prefab, engine::SceneObject& parent) override {
        engine::SceneObject& copy = parent.CreateChild(prefab.Name());
        copy.AddComponent<Effect>();
        return copy;
    }
};

void PoolTakeAndReturn(benchmark::State& state) {
    using foundation::PoolingExt;
    EffectFactory factory;
    PoolingExt::Reset();
    // The pool is given the address of a local, so the pointer is taken back below before
    // `factory` goes out of scope.
    PoolingExt::SetInstantiator(&factory);
    foundation::UpdateSystem::Reset();
    {
        // The inner block destroys the scene, with the pooler and its effects, before the pool and
        // the dispatcher are reset below.
        auto scene = std::make_unique<engine::Scene>("Bench");
        scene->ActivateRoots();
        scene->CreateObject("Pooler").AddComponent<foundation::GenericPooler>();
        engine::Object spark;
        spark.SetName("Spark");
        const engine::Vec3 where(1, 2, 3);
        // Two rounds, so that the first can create the effect and the second can take a returned
        // one, as the timed loop does.
        for (int warm = 0; warm < 2; ++warm)
            PoolingExt::Pool<Effect>(spark, where).Decommission();
        {
            AllocationMeter meter(state);
            for (auto _ : state) {
                // Each effect goes back before the next is taken, so one pooled instance is enough
                // however many iterations run.
                Effect& effect = PoolingExt::Pool<Effect>(spark, where);
                effect.Decommission();
            }
        }
    }
    PoolingExt::Reset();
    PoolingExt::SetInstantiator(nullptr);
    foundation::UpdateSystem::Reset();
}
BENCHMARK(PoolTakeAndReturn);

}  // namespace
