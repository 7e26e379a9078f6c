// Draw time of a fight-sized scene on the software renderer at 540 x 960: ~20,000 visible triangles among more
// that the frustum culls, lit, shadowed and fogged, with and without 4x multisampling.
#include "engine/render/mesh_recipes.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Returns a new material on each call, so callers keep the result and share it among the items of
// one colour.
std::shared_ptr<Material> Colored(uint32_t hex) {
    auto material = std::make_shared<Material>();
    material->baseColor = Color::FromHex(hex);
    return material;
}

/// A road with rows of rounded crates and capsule robots on both sides; half of them lie behind the camera.
RenderFrame BenchFrame() {
    RenderFrame frame;
    frame.camera.position = {0, 1.7f, 0};
    frame.camera.rotation = math::Euler({8, 0, 0});
    frame.fog = {.mode = FogMode::Linear, .start = 15, .end = 80};
    auto ground = std::make_shared<Mesh>(BuildPlane({{200, 200}, 4, 4, Color::FromHex(0x9ad66fff)}));
    auto crate = std::make_shared<Mesh>(BuildRoundedBox({{1, 1, 1}, 0.15f, 3}));  // 588 triangles
    auto robot = std::make_shared<Mesh>(BuildCapsule({0.4f, 1.8f, 16, 4}));       // 256 triangles
    // The ground is the lowest surface and has nothing beneath it to shade, so it stays out of the
    // shadow casters.
    DrawItem groundItem{.mesh = ground, .material = Colored(0xffffffff), .castShadows = false};
    frame.items.push_back(groundItem);
    const std::array<std::shared_ptr<Material>, 3> crates = {Colored(0xff8a3dff), Colored(0x4fb3ffff),
                                                             Colored(0xffd23fff)};
    const auto robots = Colored(0xe8457aff);
    // 24 rows on two sides give 48 crates and 48 robots: 48 * 588 + 48 * 256 = 40,512 triangles
    // besides the ground. The half in front of the camera makes up the roughly 20,000 visible
    // ones.
    for (int row = -12; row < 12; ++row) {
        for (int side = -1; side <= 1; side += 2) {
            // The crates run from z = -34 in the first row to z = 35 in the last, with the camera
            // at 0 between rows -1 and 0.
            const float z = row * 3.0f + 2;
            // Adding 12 makes the row non-negative before the cast, so the three colours repeat
            // evenly from index 0.
            const auto& material = crates[static_cast<size_t>(row + 12) % crates.size()];
            frame.items.push_back(
                {.mesh = crate,
                 .material = material,
                 .world = math::TRS({side * 3.5f, 0.5f, z}, math::Euler({0, row * 17.0f, 0}), Vec3(1))});
            frame.items.push_back({.mesh = robot,
                                   .material = robots,
                                   .world = math::TRS({side * 1.5f, 0.9f, z + 1}, Quat(1, 0, 0, 0), Vec3(1))});
        }
    }
    return frame;
}

void BM_DrawFightScene(benchmark::State& state) {
    // Declared before the renderer and the target, so it exists before them and is destroyed after
    // them.
    Window window({.width = kWidth, .height = kHeight, .offscreen = true});
    Renderer renderer;
    RenderTarget target(kWidth, kHeight, static_cast<int>(state.range(0)));
    RenderFrame frame = BenchFrame();
    // The second and third arguments are switches, with 0 meaning off. Turning the fog off changes
    // just its mode and leaves the distances as they are.
    frame.sun.castShadows = state.range(1) != 0;
    frame.fog.mode = state.range(2) != 0 ? FogMode::Linear : FogMode::None;
    renderer.Draw(frame, target);  // first draw uploads the meshes
    renderer.Finish();
    for (auto _ : state) {
        // Finish belongs inside the loop with Draw, so that each timed pass covers the whole
        // drawing and leaves no work to the next.
        renderer.Draw(frame, target);
        renderer.Finish();
    }
    state.counters["triangles"] = renderer.Stats().triangles;
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["shadowTriangles"] = renderer.Stats().shadowTriangles;
    state.counters["culled"] = renderer.Stats().itemsCulled;
    state.counters["samples"] = target.Samples();
}
// The first setting has everything on, and each of the others changes one thing: no multisampling,
// no shadows, no fog. The difference from the first is the cost of that feature. Real time is used
// so that work done on other threads counts as well.
BENCHMARK(BM_DrawFightScene)
    ->ArgNames({"samples", "shadows", "fog"})
    ->Args({4, 1, 1})
    ->Args({1, 1, 1})
    ->Args({4, 0, 1})
    ->Args({4, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
