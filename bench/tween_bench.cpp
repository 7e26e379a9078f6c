// Steady-state cost of stepping running tweens, and a check that it allocates nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "allocation_counter.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {

constexpr int kRunningTweens = 1000;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, long before) {
    // One iteration is one Advance, so the average over iterations reads as allocations per frame.
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(static_cast<long>(bench::AllocationCount()) - before), benchmark::Counter::kAvgIterations);
}

void Tween_Step1000Values(benchmark::State& state) {
    using namespace engine;
    Tweens::Reset();
    std::vector<float> values(kRunningTweens, 0.0f);
    for (int i = 0; i < kRunningTweens; ++i) {
        // The tween's getter and setter keep this pointer, so `values` must not be resized while
        // the tweens exist.
        float* value = &values[static_cast<size_t>(i)];
        // Durations run from 0.5 to about 1.5 seconds, so the tweens turn around in different
        // frames and not all at once. The loop count of -1 keeps them running however long the
        // benchmark takes.
        Tweens::To<float>(
            nullptr, [value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f,
            0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    // One step before the count is read, so that whatever the first step sets up is left out.
    Tweens::Advance(kFrameSeconds, kFrameSeconds);
    const long before = static_cast<long>(bench::AllocationCount());
    for (auto _ : state) {
        Tweens::Advance(kFrameSeconds, kFrameSeconds);
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, before);
    // Drops the tweens while the values they write to still exist.
    Tweens::Reset();
}
BENCHMARK(Tween_Step1000Values);

void Tween_Step1000Moves(benchmark::State& state) {
    using namespace engine;
    Tweens::Reset();
    Scene scene("Bench");
    scene.ActivateRoots();
    for (int i = 0; i < kRunningTweens; ++i) {
        SceneObject& object = scene.CreateObject("mover");
        Tweens::MoveLocal(object, {0, 1, static_cast<float>(i)}, 1.0f).SetLoops(-1, LoopType::Yoyo);
    }
    Tweens::Advance(kFrameSeconds, kFrameSeconds);
    const long before = static_cast<long>(bench::AllocationCount());
    for (auto _ : state)
        Tweens::Advance(kFrameSeconds, kFrameSeconds);
    ReportAllocations(state, before);
    // Runs before `scene` is destroyed at the end of the function, so no tween is left that refers
    // to one of its objects.
    Tweens::Reset();
}
BENCHMARK(Tween_Step1000Moves);

}  // namespace
