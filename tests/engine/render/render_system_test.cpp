// A scene file alone gives a lit, shadowed view with its interface: loaded through the engine, drawn headless.
#include "engine/render/render_system.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/render/render_components.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include "test_paths.h"

namespace engine {
namespace {

// Taken from the render system so that the row flips and sample positions below always fit the
// size of a captured image.
constexpr int kWidth = RenderSystem::kShotWidth;
constexpr int kHeight = RenderSystem::kShotHeight;

int Brightness(const std::array<uint8_t, 4>& pixel) {
    return pixel[0] + pixel[1] + pixel[2];
}

/// The engine installed headless over the render fixture, with the yard scene loaded and one frame run.
class RenderSystemTest : public ::testing::Test {
protected:
    // The order is fixed: Install supplies the content root from which the scene is then loaded by
    // name, and the frame runs on the loaded scene.
    void SetUp() override {
        Engine::Install({.contentRoot = SCRAPSTORM_TEST_DATA_DIR "/content/render", .window = false});
        Scenes::Load("yard");
        Frame::Run(1.0f / 60.0f);
    }
    // Each test gets a newly installed engine, so objects activated or recoloured by one test do
    // not affect the next.
    void TearDown() override { Engine::Shutdown(); }

    // Returns a reference, so a missing object is reported by an exception naming the path. The
    // test then fails with that message instead of following a null pointer.
    static SceneObject& Find(std::string_view path) {
        SceneObject* object = Scenes::Active()->Find(path);
        if (!object)
            throw std::runtime_error("no object " + std::string(path));
        return *object;
    }
    /// The pixel of the shot under a world point.
    static std::array<uint8_t, 4> At(const PixelImage& image, const Vec3& world) {
        // The point is projected when this is called, not when the image was taken, so the camera
        // must not have moved since the capture.
        const Vec3 screen = RenderSystem::WorldToScreenPoint(world);
        return image.At(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
    }
    /// Average colour over a canvas rectangle's pixels (canvas units, y up).
    static Rect CanvasRectOf(std::string_view path) { return Find(path).GetComponent<RectTransform>()->CanvasRect(); }
};

TEST_F(RenderSystemTest, SceneFileDrawsSkyShadowAndOutlinedText) {
    ShotStats stats;
    const PixelImage image = RenderSystem::Capture(&stats);
    if (const char* path = std::getenv("SCRAPSTORM_RENDER_SCENE_PNG"))
        image.SavePng(path);

    const auto top = image.At(kWidth / 2, 4);
    EXPECT_GT(top[2], top[0] + 40) << "sky blue at the top";

    // The sun shines along (+x, -y, +z) from its rotation: the robot's shadow falls on the ground beyond it.
    const Vec3 sun = Find("Sun").Forward();
    const Vec3 robotFoot{0, 0, 1};
    // Follows a sun ray from height 0.6 down to the ground. For a direction of (0.4, -0.8, 0.4)
    // the shift is 0.4 / 0.8 * 0.6 = 0.3 along x and z. It needs a sun that points downwards, or
    // the division gives a point on the wrong side.
    const Vec3 shadowed = robotFoot + Vec3(sun.x, 0, sun.z) * (1.0f / -sun.y) * 0.6f;
    // Steps back towards the sun from the foot, where the robot's shadow cannot fall.
    const Vec3 lit = robotFoot + Vec3(-2.2f, 0, -1.2f);
    EXPECT_LT(Brightness(At(image, shadowed)) + 60, Brightness(At(image, lit)));

    // Within the label: the white fill, and the dark outline around it; the panel's rounded corner is left clear.
    const Rect label = CanvasRectOf("Canvas/Panel/Label");
    // Pixels per canvas unit, from a canvas 1080 units wide; a shot 540 wide would give 0.5. The
    // same factor serves for y.
    const float scale = static_cast<float>(kWidth) / 1080.0f;
    int white = 0;
    int dark = 0;
    // Every pixel under the label is classified and counted, so the result does not hang on where
    // a single glyph happens to land.
    for (int y = static_cast<int>(label.y * scale); y < static_cast<int>((label.y + label.height) * scale); ++y) {
        for (int x = static_cast<int>(label.x * scale); x < static_cast<int>((label.x + label.width) * scale); ++x) {
            const auto pixel = image.At(x, kHeight - 1 - y);
            white += pixel[0] > 230 && pixel[1] > 230 && pixel[2] > 230 ? 1 : 0;
            // The extra limit on blue keeps dark blue out of the outline count: (0, 0, 100) is
            // dark enough in sum but is rejected.
            dark += Brightness(pixel) < 120 && pixel[2] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 400) << "white glyph fill";
    EXPECT_GT(dark, 150) << "dark glyph outline";
    const Rect panel = CanvasRectOf("Canvas/Panel");
    // One pixel in from the panel's left edge and just under its top edge, inside the rectangle
    // but outside the rounded corner.
    const auto corner = image.At(static_cast<int>(panel.x * scale) + 1,
                                 kHeight - 1 - static_cast<int>((panel.y + panel.height) * scale) + 1);
    // The offsets are in pixels, not canvas units: 150 left of the panel's centre and 50 above it.
    const auto inside = image.At(static_cast<int>(panel.Center().x * scale - 150),
                                 kHeight - 1 - static_cast<int>(panel.Center().y * scale + 50));
    EXPECT_NE(corner, inside) << "rounded corner shows the world behind";
    EXPECT_GT(stats.triangles, 100);
    EXPECT_GT(stats.drawCalls, 3);
}

TEST_F(RenderSystemTest, VirtualCameraTakesOverAndGivesBack) {
    // Copied before the switch, as the value to compare with once the virtual camera lets go.
    const Vec3 mainPosition = RenderSystem::MainCamera().position;
    SceneObject& overhead = Find("Overhead");
    // The main camera must follow at once; no frame is run between activating the object and
    // reading the position.
    overhead.SetActive(true);
    EXPECT_NEAR(RenderSystem::MainCamera().position.y, 30, 1e-3f);
    const PixelImage fromAbove = RenderSystem::Capture();
    EXPECT_LT(fromAbove.At(kWidth / 2, 4)[2], 200) << "looking straight down shows ground at the top, not sky";
    // Only the component is switched off and its object stays active, so this covers the second
    // way of giving up the view.
    overhead.GetComponent<VirtualCamera>()->SetEnabled(false);
    // Exact equality is intended: the earlier position has to come back unchanged, not merely
    // close to it.
    EXPECT_EQ(RenderSystem::MainCamera().position, mainPosition);
    const PixelImage back = RenderSystem::Capture();
    EXPECT_GT(back.At(kWidth / 2, 4)[2], back.At(kWidth / 2, 4)[0] + 40);
}

TEST_F(RenderSystemTest, ColourOverrideAndCullingMaskChangePixels) {
    const PixelImage before = RenderSystem::Capture();
    const Vec3 robotFront{0, 0.6f, 0.35f};
    const Vec3 hidden{-1.4f, 0.6f, 0};
    auto* robot = Find("Robot").GetComponent<MeshRenderer>();
    // Both changes go into the same capture without a frame in between. They can be judged
    // separately because the two sample points lie on different robots.
    robot->SetColor(Color(0.1f, 0.2f, 1));
    // -1 has all bits set, so objects on every layer pass the mask.
    Find("Camera").GetComponent<SceneCamera>()->cullingMask = -1;
    const PixelImage after = RenderSystem::Capture();
    const auto was = At(before, robotFront);
    const auto now = At(after, robotFront);
    EXPECT_GT(was[0], was[2] + 60) << "coral before";
    EXPECT_GT(now[2], now[0] + 60) << "blue once tinted";
    EXPECT_GT(std::abs(Brightness(At(before, hidden)) - Brightness(At(after, hidden))), 30)
        << "the layer-4 robot appears once the camera's mask takes layer 4";
}

TEST_F(RenderSystemTest, ScreenshotWritesPngAndCounts) {
    const std::string path = (std::filesystem::temp_directory_path() / "scrapstorm_render_shot.png").string();
    // Removes what an earlier run may have left, so that finding the file afterwards proves this
    // call wrote it. A file that does not exist is no error here.
    std::filesystem::remove(path);
    const ShotStats stats = RenderSystem::Screenshot(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(stats.triangles, 0);
    EXPECT_GT(stats.drawCalls, 0);
    const auto bytes = std::filesystem::file_size(path);
    EXPECT_GT(bytes, 1000u);
    // Width and height sit big-endian at bytes 16 and 20 of the header.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    uint8_t header[24] = {};
    // 24 bytes are just enough, since the height ends at byte 23. A short read stops the test
    // before the header is decoded.
    ASSERT_EQ(std::fread(header, 1, sizeof(header), file), sizeof(header));
    std::fclose(file);
    // Joins four bytes with the highest first: 0, 0, 2, 28 gives 2 * 256 + 28 = 540.
    const auto word = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(word(16), kWidth);
    EXPECT_EQ(word(20), kHeight);
}

TEST(RenderSystemRestart, ShutdownThenFreshInstallDrawsAgain) {
    // The second round is the real check: it has to install, load and draw in a process where the
    // engine was already shut down once. The fixture is not used because it would install the
    // engine beforehand.
    for (int round = 0; round < 2; ++round) {
        Engine::Install({.contentRoot = SCRAPSTORM_TEST_DATA_DIR "/content/render", .window = false});
        Scenes::Load("yard");
        Frame::Run(1.0f / 60.0f);
        ShotStats stats;
        const PixelImage image = RenderSystem::Capture(&stats);
        EXPECT_GT(stats.drawCalls, 3) << "round " << round;
        EXPECT_GT(image.At(kWidth / 2, 4)[2], 150) << "round " << round;
        Engine::Shutdown();
        EXPECT_FALSE(RenderSystem::IsInstalled());
    }
}

TEST(MeshRecipeContent, EveryKindReadsFromContentFields) {
    // Each kind picked by name, with one of its own fields set, must build with that field applied.
    Engine::Install({.contentRoot = SCRAPSTORM_TEST_DATA_DIR "/content/render", .window = false});
    Ref<MeshAsset> robot = Content::Load<MeshAsset>("meshes/robot");
    // Must stop the test on a mismatch, because std::get on the next line throws for any other
    // kind. The size check likewise guards the access to parts[1].
    ASSERT_EQ(robot->Recipe().Kind(), MeshKind::Compound);
    const auto& parts = std::get<CompoundRecipe>(robot->Recipe().shape).parts;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1].recipe->Kind(), MeshKind::Box);
    EXPECT_EQ(parts[1].position, Vec3(0, 0.2f, -0.6f));
    // The visor's tint reaches its vertices; the shell keeps white.
    const MeshData& data = robot->GetMesh()->Data();
    // White has red at 1 and cannot match, so a hit can only come from a tinted vertex.
    const bool tinted = std::any_of(data.vertices.begin(), data.vertices.end(),
                                    [](const Vertex& v) { return v.color.r < 0.6f && v.color.b > 0.9f; });
    EXPECT_TRUE(tinted);
    // A grid of 4 by 4 cells with two triangles in each: 32.
    EXPECT_EQ(Content::Load<MeshAsset>("meshes/ground")->GetMesh()->TriangleCount(), 4u * 4u * 2u);
    EXPECT_EQ(Content::Load<TextureAsset>("icons/coin")->PixelSize(), Vec2(TextureAsset::kDefaultSvgPixels));
    Engine::Shutdown();
}

}  // namespace
}  // namespace engine
