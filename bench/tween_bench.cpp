// Steady-state cost of stepping running tweens, and a check that it allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {

std::atomic<long> gAllocations{0};

constexpr int kRunningTweens = 1000;
constexpr float kFrameSeconds = 1.0f / 60.0f;

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(gAllocations.load() - before), benchmark::Counter::kAvgIterations);
}

void Tween_Step1000Values(benchmark::State& state) {
    using namespace engine;
    Tweens::Reset();
    std::vector<float> values(kRunningTweens, 0.0f);
    for (int i = 0; i < kRunningTweens; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        Tweens::To<float>(
            nullptr, [value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f,
            0.5f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    Tweens::Advance(kFrameSeconds, kFrameSeconds);
    const long before = gAllocations.load();
    for (auto _ : state) {
        Tweens::Advance(kFrameSeconds, kFrameSeconds);
        benchmark::DoNotOptimize(values.data());
    }
    ReportAllocations(state, before);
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
    const long before = gAllocations.load();
    for (auto _ : state)
        Tweens::Advance(kFrameSeconds, kFrameSeconds);
    ReportAllocations(state, before);
    Tweens::Reset();
}
BENCHMARK(Tween_Step1000Moves);

}  // namespace

// Counts every allocation of the benchmark program, so that a step that allocates shows in "allocs/frame".
// GCC takes the replaced operators for a mismatched pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
