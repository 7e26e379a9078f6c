// The engine's steady state: an idle frame over a populated scene and a publish to many subscribers. Neither may
// touch the heap, or a long session would fragment it and stutter; either benchmark fails when one allocates.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "engine/core/signal.h"
#include "engine/engine.h"
#include "engine/input/screen.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace engine;

constexpr int kWorldObjects = 300;
constexpr int kLabels = 24;
constexpr int kSubscribers = 64;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Frames run before the count is taken, so that buffers which grow in the first frames do not
// count against the steady state.
constexpr int kWarmUpFrames = 10;

/// Spins its object a little every frame and checks it again late, as game components do.
class Spinner final : public Component {
public:
    float degreesPerSecond = 90;

protected:
    // Uses the fixed frame length, not a measured one, so each run does the same work: 90 degrees
    // per second turns the object by 1.5 degrees a frame.
    void OnUpdate() override { Owner().Rotate({0, degreesPerSecond * kFrameSeconds, 0}); }
    void OnLateUpdate() override { _height = Owner().Position().y; }
    void OnPhysicsStep() override { ++_steps; }

private:
    float _height = 0;
    int _steps = 0;
};

/// Fails the benchmark when anything was allocated since `before`, and reports the rate either way.
void RequireNoAllocation(benchmark::State& state, size_t before, const char* what) {
    // Taken first, because the counter and the error text below allocate themselves and must not
    // be counted.
    const size_t allocations = bench::AllocationCount() - before;
    // The counter is an average and can look harmless: 5 allocations in 1000 iterations show as
    // 0.005. The check below therefore uses the total, and a single allocation is enough to fail.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (allocations > 0)
        state.SkipWithError((std::string(what) + " allocated " + std::to_string(allocations) + " times").c_str());
}

void BuildWorld(Scene& scene) {
    for (int i = 0; i < kWorldObjects; ++i) {
        SceneObject& object = scene.CreateObject("crate " + std::to_string(i));
        // Twenty objects to a row: crate 45 stands at x = 5, z = 2.
        object.SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        // Each crate gets its own speed, from 0 for the first to 299 degrees per second for the
        // last.
        object.AddComponent<Spinner>().degreesPerSecond = static_cast<float>(i);
        // A tween that waits, paused, as a menu's entrance does before it is shown.
        Tweens::MoveLocal(object, {0, 1, 0}, 0.5f).SetRelative().Pause();
    }
}

void BuildInterface(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& column = canvas.CreateChild("Column");
    auto& columnRect = column.AddComponent<RectTransform>();
    columnRect.SetAnchors(Vec2(0), Vec2(1));
    columnRect.SetSizeDelta(Vec2(0));
    column.AddComponent<VerticalLayoutGroup>();
    // Every row carries an Image, a Button and a child with a Text, so the frame has both plain
    // graphics and labels to lay out and draw.
    for (int i = 0; i < kLabels; ++i) {
        SceneObject& row = column.CreateChild("Row " + std::to_string(i));
        row.AddComponent<RectTransform>().SetSizeDelta({800, 70});
        row.AddComponent<Image>();
        row.AddComponent<Button>();
        SceneObject& label = row.CreateChild("Label");
        auto& labelRect = label.AddComponent<RectTransform>();
        labelRect.SetAnchors(Vec2(0), Vec2(1));
        labelRect.SetSizeDelta(Vec2(0));
        // The tags make each label go through rich text, and the number gives each its own
        // content, from 1 to 24.
        label.AddComponent<Text>().SetText("<b>Level</b> <color=#ffd23f>" + std::to_string(i + 1) + "</color>");
    }
}

void Engine_IdleFrame(benchmark::State& state) {
    Engine::Install({.contentRoot = "", .window = false});
    Screen::SetWindowSize(540, 960);
    {
        // The scene lives in an inner block so that it is destroyed before Engine::Shutdown, while
        // the engine it belongs to is still installed.
        Scene scene("Bench");
        scene.ActivateRoots();
        BuildWorld(scene);
        BuildInterface(scene);
        for (int i = 0; i < kWarmUpFrames; ++i)
            Frame::Run(kFrameSeconds);
        // Read after building and warm-up, directly before the loop, so that only the timed frames
        // fall between the two readings.
        const size_t before = bench::AllocationCount();
        for (auto _ : state)
            Frame::Run(kFrameSeconds);
        RequireNoAllocation(state, before, "an idle frame");
        state.counters["quads"] = static_cast<double>(Ui::DrawList().quads.size());
        // Guards against passing because nothing was drawn. Each of the 24 rows should give at
        // least one quad for its image and one for its text, so fewer than 48 means that part of
        // the interface is missing.
        if (Ui::DrawList().quads.size() < static_cast<size_t>(kLabels) * 2)
            state.SkipWithError("the interface was not drawn, so the frame measured too little");
        Scenes::Reset();
        Frame::ProcessDestroys();
    }
    Engine::Shutdown();
}
BENCHMARK(Engine_IdleFrame);

void Engine_Publish(benchmark::State& state) {
    Subject<int> subject;
    ReactiveProperty<int> score(0);
    long sum = 0;
    for (int i = 0; i < kSubscribers; ++i) {
        // Every handler adds its own index, so a publish of v adds 64 * v + 2016 to the sum, 2016
        // being 0 + 1 + ... + 63. The handlers hold a reference to `sum`, which is declared after
        // both publishers and must not be used by them once it is gone.
        subject.Subscribe(nullptr, [&sum, i](const int& value) { sum += value + i; });
        score.Subscribe(nullptr, [&sum](const int& value) { sum += value; });
    }
    int value = 0;
    const size_t before = bench::AllocationCount();
    for (auto _ : state) {
        // The value rises on every pass, beginning with 1 while `score` still holds 0, so SetValue
        // is never handed the value it set last and has a change to report each time.
        subject.Publish(++value);
        score.SetValue(value);
        // Makes the sum count as used, so the compiler cannot drop the handlers' work.
        benchmark::DoNotOptimize(sum);
    }
    RequireNoAllocation(state, before, "a publish");
}
BENCHMARK(Engine_Publish);

}  // namespace
