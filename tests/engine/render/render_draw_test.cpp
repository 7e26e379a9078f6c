// Draws small scenes offscreen with the software GL and checks the pixels.
#include "engine/render/mesh_recipes.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace engine {
namespace {

// The 9:16 shape matters: smaller targets such as 54 x 96 and 108 x 192 keep it, so the 1080 x
// 1920 canvas maps onto them by one factor on both axes.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Sets just the base colour and leaves the other Material fields at their defaults. The result is
// shared, so giving one pointer to several items makes them use the same material object, which
// the instancing test relies on.
std::shared_ptr<Material> LitMaterial(Color color) {
    auto material = std::make_shared<Material>();
    material->baseColor = color;
    return material;
}

// Scale is fixed at one, so the sizes given to the mesh recipes are world sizes. Meshes are
// centred on their position: a box 1.2 high stands on the ground when y is 0.6.
DrawItem Item(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 position, Vec3 euler = {}) {
    DrawItem item;
    item.mesh = std::move(mesh);
    item.material = std::move(material);
    item.world = math::TRS(position, math::Euler(euler), Vec3(1));
    return item;
}

/// A few rounded boxes and a capsule on a ground plane, seen from eye height.
RenderFrame DemoFrame() {
    RenderFrame frame;
    frame.camera.position = {0, 1.7f, -6};
    frame.camera.rotation = math::Euler({12, 0, 0});
    frame.fog = {.mode = FogMode::Linear, .start = 12, .end = 70};
    auto ground = std::make_shared<Mesh>(BuildPlane({{240, 240}, 8, 8, Color::FromHex(0x8fd16aff)}));
    auto crate = std::make_shared<Mesh>(BuildRoundedBox({{1.2f, 1.2f, 1.2f}, 0.18f, 3}));
    auto tall = std::make_shared<Mesh>(BuildRoundedBox({{0.8f, 2.4f, 0.8f}, 0.25f, 3}));
    auto robot = std::make_shared<Mesh>(BuildCapsule({0.45f, 1.8f, 20, 5}));
    DrawItem groundItem = Item(ground, LitMaterial(Color::White()), {0, 0, 0});
    // Nothing lies below the ground for it to shade, so it is left out of the shadow casters. It
    // remains the surface on which the crate's shadow is measured.
    groundItem.castShadows = false;
    frame.items.push_back(groundItem);
    // Both crates share one mesh and differ in material and placement. The shadow check repeats
    // this one's x and z, so moving it means moving the sample points there too.
    frame.items.push_back(Item(crate, LitMaterial(Color::FromHex(0xff8a3dff)), {-1.6f, 0.6f, 1}, {0, 25, 0}));
    frame.items.push_back(Item(crate, LitMaterial(Color::FromHex(0x4fb3ffff)), {1.8f, 0.6f, 3}, {0, -15, 0}));
    // This is the fourth item pushed, hence items[3], which gets the dissolve override below.
    // Inserting an item before it would move that effect to another object.
    frame.items.push_back(Item(tall, LitMaterial(Color::FromHex(0xffd23fff)), {-2.5f, 1.2f, 6}, {0, 10, 0}));
    frame.items.push_back(Item(robot, LitMaterial(Color::FromHex(0xe8457aff)), {0.3f, 0.9f, 1.5f}));
    // Half burnt away, glowing and see-through: the looks of powers on robots.
    frame.items[3].overrides.dissolve = 0.45f;
    // The ring floats over the capsule: a height of 1.8 centred at y 0.9 ends at 1.8, and the
    // torus sits at 2.05 with the same x and z.
    auto halo = std::make_shared<Material>();
    halo->shader = ShaderKind::Unlit;
    halo->baseColor = Color::FromHex(0x7df9ffff);
    halo->emissionColor = Color::FromHex(0x7df9ffff);
    halo->emissionStrength = 0.6f;
    frame.items.push_back(Item(std::make_shared<Mesh>(BuildTorus({0.35f, 0.06f})), halo, {0.3f, 2.05f, 1.5f}));
    auto glass = LitMaterial(Color(0.6f, 0.8f, 1, 0.45f));
    glass->blend = BlendMode::Alpha;
    glass->specular = 0.8f;
    frame.items.push_back(Item(std::make_shared<Mesh>(BuildSphere({0.6f, 24, 16})), glass, {2.2f, 1.8f, 5}));
    frame.lines.push_back({.points = {{1.0f, 1.4f, 0.5f}, {1.8f, 1.6f, 3}},
                           .width = 0.15f,
                           .color = Color::FromHex(0x7df9ffff),
                           .endColor = Color(1, 1, 1, 0.2f)});
    SpriteBatch sparks;
    // Twelve steps of 30 degrees close a full circle of radius 0.8 around the capsule, at z 1.0
    // and so nearer the camera than its centre at 1.5. The sprites' own rotation advances by 10
    // per step.
    for (int i = 0; i < 12; ++i) {
        const float angle = static_cast<float>(i) * 30 * math::kDegToRad;
        sparks.sprites.push_back({Vec3(0.3f + std::cos(angle) * 0.8f, 1.3f + std::sin(angle) * 0.8f, 1.0f), Vec2(0.25f),
                                  static_cast<float>(i) * 10, Color::FromHex(0xffe27aff)});
    }
    frame.sprites.push_back(sparks);
    return frame;
}

/// An interface panel with a rounded outline, a bar filled to 60 % and a radial timer, at the bottom.
UiDrawList DemoInterface() {
    UiDrawList list;
    // Canvas units count y upwards from the bottom edge, so this panel spans y 140 to 400. A width
    // of 900 leaves 90 units free on both sides of the 1080-wide canvas.
    list.quads.push_back({.rect = {90, 140, 900, 260},
                          .color = Color::FromHex(0x2b3a67e6),
                          .outlineColor = Color::White(),
                          .outlineWidth = 8,
                          .cornerRadius = 48});
    list.quads.push_back({.rect = {150, 300, 600, 60}, .color = Color::FromHex(0x1b2340ff), .cornerRadius = 30});
    // Same origin as the track before it, with 360 of its 600 units filled, which is 60 %. A
    // radius of 30 is half the height, so both ends are half circles.
    list.quads.push_back({.rect = {150, 300, 360, 60}, .color = Color::FromHex(0x5fe36aff), .cornerRadius = 30});
    // A radius of half the side turns the square into a disc, of which the radial fill shows 70 %.
    list.quads.push_back({.rect = {800, 190, 140, 140},
                          .color = Color::FromHex(0xffc928ff),
                          .cornerRadius = 70,
                          .fill = UiRadialFill::Radial,
                          .fillAmount = 0.7f});
    return list;
}

/// One offscreen context for the whole suite: creating contexts is slow on the software renderer.
class RenderDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The window brings the GL context, so it has to exist before the renderer is built;
        // teardown deletes them in the reverse order for the same reason.
        _window = new Window({.width = kWidth, .height = kHeight, .offscreen = true});
        _renderer = new Renderer();
    }
    static void TearDownTestSuite() {
        delete _renderer;
        delete _window;
    }

    static inline Window* _window = nullptr;
    static inline Renderer* _renderer = nullptr;
};

// Gives 0 to 765. The bytes are promoted to int before adding, so the sum cannot wrap, and alpha
// is ignored.
int Brightness(const std::array<uint8_t, 4>& pixel) {
    return pixel[0] + pixel[1] + pixel[2];
}

TEST_F(RenderDrawTest, DemoSceneShowsSkyAtTopAndShadowOnGround) {
    RenderTarget target(kWidth, kHeight, 4);
    RenderFrame frame = DemoFrame();
    const UiDrawList overlay = DemoInterface();
    // The frame keeps a pointer to the list, so the list must stay alive until Draw has returned.
    frame.overlay = &overlay;
    _renderer->Draw(frame, target);
    const PixelImage image = target.ReadPixels();
    // Setting the variable to a file path keeps the picture for viewing by eye; unset, the test
    // writes no file.
    if (const char* path = std::getenv("SCRAPSTORM_RENDER_DEMO_PNG"))
        image.SavePng(path);

    // Image rows count from the top, so row 2 is just under the upper edge, far from the interface
    // at the bottom.
    const std::array<uint8_t, 4> top = image.At(kWidth / 2, 2);
    // The expected blue is read from the frame's own sky instead of being written out here, so the
    // check follows a change to the default sky colour.
    const Color sky = frame.sky.top;
    EXPECT_NEAR(top[2], sky.b * 255, 40);
    EXPECT_GT(top[2], top[0]) << "the top of the view should be sky blue";

    // The sun comes from behind the camera's left, so the box at (-1.6, 0, 1) throws its shadow forward right.
    const Vec3 shadowed = Vec3(-1.6f, 0, 1) + Vec3(0.5f, 0, 1.4f);
    // The opposite side of the box from the shadow: this gives (-3, 0, 0), while the shadowed
    // point is (-1.1, 0, 2.4). Both lie on the ground plane, so they differ in light and not in
    // material.
    const Vec3 lit = Vec3(-1.6f, 0, 1) + Vec3(-1.4f, 0, -1.0f);
    const Vec3 shadowPixel = frame.camera.WorldToScreenPoint(shadowed);
    const Vec3 litPixel = frame.camera.WorldToScreenPoint(lit);
    // Screen points count y upwards and image rows count downwards, hence the flip: a y of 0 reads
    // row 959.
    const auto at = [&](const Vec3& p) { return image.At(static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)); };
    // The shadow must be more than 60 darker out of 765, so a slight difference in shading or fog
    // does not pass for a shadow.
    EXPECT_LT(Brightness(at(shadowPixel)) + 60, Brightness(at(litPixel)));
    EXPECT_GT(_renderer->Stats().drawCalls, 0);
    EXPECT_GE(_renderer->Stats().triangles, 2);
}

TEST_F(RenderDrawTest, CullsUnseenItemsAndInstancesSharedMeshes) {
    RenderTarget target(kWidth / 4, kHeight / 4, 1);
    RenderFrame frame;
    frame.camera.position = {0, 1, -8};
    auto box = std::make_shared<Mesh>(BuildBox({}));
    auto red = LitMaterial(Color(1, 0, 0));
    auto blue = LitMaterial(Color(0, 0, 1));
    // The boxes run from z 0 to 13.5, all ahead of the camera at z -8, and share mesh and material
    // so that they can go into one instanced call.
    for (int i = 0; i < 10; ++i)
        frame.items.push_back(Item(box, red, {0, 0, i * 1.5f}));
    frame.items.push_back(Item(box, blue, {0, 2, 0}));
    frame.items.push_back(Item(box, red, {0, 0, -20}));  // behind the camera
    DrawItem hidden = Item(box, blue, {0, 0, 0});
    // Layer bits 2 and the camera's mask 1 have none in common (2 & 1 = 0), so this item is not
    // drawn although it stands in full view.
    hidden.layerMask = 2;
    frame.camera.cullingMask = 1;
    frame.items.push_back(hidden);
    // The draw calls and triangles are compared exactly below, so the sky is kept from adding to
    // them.
    frame.sky.enabled = false;
    _renderer->Draw(frame, target);
    const RenderStats& stats = _renderer->Stats();
    // Of 13 items, only the one behind the camera counts as culled. The one rejected by its layer
    // is not drawn, yet does not appear in this number either.
    EXPECT_EQ(stats.itemsCulled, 1);
    EXPECT_EQ(stats.drawCalls, 2) << "ten red boxes in one call, the blue one in another";
    // Ten red boxes and one blue make 11, at two triangles for each of six faces: 132. The shadow
    // pass has its own counter, so its calls do not disturb the exact ones above.
    EXPECT_EQ(stats.triangles, 11 * 12);
    EXPECT_GT(stats.shadowDrawCalls, 0);
}

TEST_F(RenderDrawTest, LineTextureScalesAndScrollsAlongTheStrip) {
    // Red on the left half of the texture, blue on the right, repeating: a shift of half a repeat swaps them.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    auto material = std::make_shared<Material>();
    material->shader = ShaderKind::Line;
    material->blend = BlendMode::Alpha;
    // Nearest filtering keeps the two texels from mixing, so a sample is plainly red or plainly
    // blue. Repeating is needed because some cases push u outside 0 to 1.
    material->texture = std::make_shared<Texture>(2, 1, TextureFormat::Rgba8, pixels, TextureFilter::Nearest, true);
    RenderFrame frame;
    frame.camera.position = {0, 0, -5};
    frame.sky.enabled = false;
    frame.lines.push_back({.points = {{-2, 0, 0}, {2, 0, 0}}, .width = 1, .material = material, .textureRepeat = 0});
    // With a repeat of 0 the texture spans the strip once. The strip runs from x -2 to 2, so x -1
    // lies at u = (-1 + 2) / 4 = 0.25.
    const Vec3 quarter = frame.camera.WorldToViewportPoint({-1, 0, 0});
    // The u that is sampled is 0.25 * scale.x + offset.z, wrapped into 0 to 1: an offset of -0.5
    // gives -0.25, which wraps to 0.75 and lands on blue. An empty scaleOffset leaves the line
    // without an override, and red = false means that blue is expected.
    struct Case {
        std::optional<Vec4> scaleOffset;
        bool red;
    };
    const Case cases[] = {
        {std::nullopt, true},           // u = 0.25: the red half
        {Vec4(1, 1, 0.5f, 0), false},   // scrolled by half a repeat
        {Vec4(1, 1, -0.5f, 0), false},  // backwards, wrapping around
        {Vec4(2, 1, 0, 0), false},      // twice along: u = 0.5
        {Vec4(1, 1, 1, 0), true},       // a whole repeat changes nothing
    };
    for (const Case& c : cases) {
        frame.lines[0].textureScaleOffset = c.scaleOffset;
        // A new target for each case, so the pixel read cannot be left over from the case before.
        RenderTarget target(54, 96, 1);
        _renderer->Draw(frame, target);
        const PixelImage image = target.ReadPixels();
        // Viewport coordinates run from 0 to 1 with y upwards, so they are scaled by the target's
        // size and then flipped to an image row.
        const auto pixel = image.At(static_cast<int>(quarter.x * 54), 96 - 1 - static_cast<int>(quarter.y * 96));
        // Channel values from 50 to 200 count as neither colour, so a blend of the two texels
        // fails whichever one is expected.
        const bool red = pixel[0] > 200 && pixel[2] < 50;
        const bool blue = pixel[2] > 200 && pixel[0] < 50;
        EXPECT_TRUE(c.red ? red : blue) << "offset " << (c.scaleOffset ? c.scaleOffset->z : 0) << ": " << int(pixel[0])
                                        << "," << int(pixel[1]) << "," << int(pixel[2]);
    }
}

TEST_F(RenderDrawTest, TransparentItemsBlendFarthestFirst) {
    RenderTarget target(54, 96, 1);
    RenderFrame frame;
    // Sky and fog would both add colour to the pixel, and the expected values hold only for two
    // blends over a background without red or blue.
    frame.sky.enabled = false;
    frame.fog.mode = FogMode::None;
    auto wall = std::make_shared<Mesh>(BuildBox({{20, 20, 0.1f}}));
    auto tinted = [](Color color) {
        auto material = std::make_shared<Material>();
        material->shader = ShaderKind::Unlit;
        material->blend = BlendMode::Alpha;
        material->baseColor = color;
        return material;
    };
    frame.camera.position = {0, 0, -5};
    // Listing the near wall first makes list order the wrong order, so the test passes only if the
    // renderer sorts by distance.
    frame.items.push_back(Item(wall, tinted(Color(0.8f, 0, 0, 0.5f)), {0, 0, 0}));  // near, listed first
    frame.items.push_back(Item(wall, tinted(Color(0, 0, 0.8f, 0.5f)), {0, 0, 3}));  // far
    _renderer->Draw(frame, target);
    const auto pixel = target.ReadPixels().At(27, 48);
    // Far first: blue becomes 0.8 * 0.5 = 0.4, then the red wall halves it to 0.2, or 51, and adds
    // its own 0.4, or 102. The other order would swap the two numbers.
    EXPECT_NEAR(pixel[0], 102, 3) << "the near red wall is blended last, over the blue";
    EXPECT_NEAR(pixel[2], 51, 3);
}

TEST_F(RenderDrawTest, DissolveCutsAwayMoreAsItGrows) {
    RenderTarget target(108, 192, 1);
    auto box = std::make_shared<Mesh>(BuildRoundedBox({}));
    auto material = LitMaterial(Color::White());
    std::vector<int> covered;
    for (float amount : {0.0f, 0.5f, 0.95f}) {
        RenderFrame frame;
        frame.sky.enabled = false;
        frame.camera.position = {0, 0, -3};
        frame.items.push_back(Item(box, material, {}));
        // The amount is set on the item and not on the material, so the material shared by all
        // three passes stays unchanged.
        frame.items.back().overrides.dissolve = amount;
        _renderer->Draw(frame, target);
        const PixelImage image = target.ReadPixels();
        int count = 0;
        // Pixels take four bytes, so this visits the red bytes alone. The box is white and no sky
        // is drawn, so any red marks a pixel the box still covers.
        for (size_t i = 0; i < image.pixels.size(); i += 4)
            count += image.pixels[i] > 0 ? 1 : 0;
        covered.push_back(count);
    }
    // The later limits are fractions of this count, so the test stops if the whole box covers too
    // little. With 2000 pixels covered, half dissolved must leave 501 to 1499, and 0.95 must leave
    // fewer than 100.
    ASSERT_GT(covered[0], 1000);
    EXPECT_GT(covered[1], covered[0] / 4);
    EXPECT_LT(covered[1], covered[0] * 3 / 4);
    EXPECT_LT(covered[2], covered[0] / 20);
}

TEST_F(RenderDrawTest, InterfaceQuadsRoundClipMirrorAndFill) {
    constexpr int kSide = 108;  // a tenth of the canvas across, so 10 canvas units are one pixel
    // Multiplying first matters in integers: 108 * 16 / 9 is 192, whereas 16 / 9 on its own would
    // be 1.
    RenderTarget target(kSide, kSide * 16 / 9, 1);
    const std::array<uint8_t, 8> halves = {255, 255, 255, 255, 0, 0, 255, 255};  // white left, blue right
    Texture texture(2, 1, TextureFormat::Rgba8, halves, TextureFilter::Nearest);
    UiDrawList list;
    // A radius of 400 units is 40 pixels here, so the corner pixel lies well outside the arc.
    list.quads.push_back({.rect = {0, 0, 1080, 1920}, .color = Color(1, 0, 0), .cornerRadius = 400});
    // The quad covers the full width, but its clip ends at x 540, so green may show in the left
    // half only.
    list.quads.push_back(
        {.rect = {0, 0, 1080, 200}, .color = Color(0, 1, 0), .clipped = true, .clip = {0, 0, 540, 200}});
    // The uv rectangle starts at u 1 with a width of -1, so u falls from 1 to 0 across the quad
    // and the blue texel comes out on the left.
    list.quads.push_back({.rect = {0, 1500, 1080, 200}, .uv = {1, 0, -1, 1}, .texture = texture.Handle()});
    // A quarter turn clockwise from twelve o'clock: only the upper right quarter of the square shows.
    list.quads.push_back({.rect = {340, 700, 400, 400},
                          .color = Color(0, 0, 0),
                          .fill = UiRadialFill::Radial,
                          .fillAmount = 0.25f,
                          .fillStartDegrees = 90,
                          .fillClockwise = true});
    // Clearing to transparent lets an alpha of 0 stand for "nothing was drawn here" in the checks.
    _renderer->DrawUi(list, target, Color::Clear());
    const PixelImage image = target.ReadPixels();
    // Takes canvas units with y upwards: (100, 50) is column 10, row 191 - 5 = 186.
    const auto at = [&](float canvasX, float canvasY) {
        return image.At(static_cast<int>(canvasX / 10), image.height - 1 - static_cast<int>(canvasY / 10));
    };
    EXPECT_EQ(image.At(0, 0)[3], 0) << "the rounded corner leaves the top-left pixel empty";
    EXPECT_EQ(at(540, 1300)[0], 255);
    EXPECT_EQ(at(100, 50)[1], 255) << "inside the clip";
    EXPECT_EQ(at(900, 50)[1], 0) << "outside the clip";
    EXPECT_EQ(at(100, 1600)[0], 0) << "mirrored: blue now on the left";
    // White and blue both have full blue, so the red channel is what tells the two halves apart.
    EXPECT_EQ(at(1000, 1600)[0], 255);
    // The square's centre is (540, 900), so this point and the next two sit 100 units off it, one
    // in each of three quarters. Black fill shows as red 0 over the red quad.
    EXPECT_EQ(at(640, 1000)[0], 0) << "the filled quarter";
    EXPECT_EQ(at(440, 1000)[0], 255) << "upper left is not filled yet";
    EXPECT_EQ(at(640, 800)[0], 255) << "nor lower right";
}

TEST_F(RenderDrawTest, ShapeMasksClipWhatIsInsideThem) {
    RenderTarget target(108, 192, 4);
    UiDrawList list;
    // A radius of half the side makes the mask a circle around (540, 940).
    const Rect panel{200, 600, 680, 680};
    list.quads.push_back({.kind = UiQuadKind::MaskPush, .rect = panel, .color = Color::White(), .cornerRadius = 340});
    // Depth 1 ties this quad to the one mask pushed before it; without a mask it would fill the
    // whole canvas.
    list.quads.push_back({.rect = {0, 0, 1080, 1920}, .color = Color(0, 1, 0), .maskDepth = 1});
    // The pop repeats the rectangle and radius of the push, so the two must be changed together.
    list.quads.push_back({.kind = UiQuadKind::MaskPop, .rect = panel, .color = Color::White(), .cornerRadius = 340});
    list.quads.push_back({.rect = {0, 0, 1080, 300}, .color = Color(0, 0, 1)});
    _renderer->DrawUi(list, target, Color::Clear());
    const PixelImage image = target.ReadPixels();
    const auto at = [&](float canvasX, float canvasY) {
        return image.At(static_cast<int>(canvasX / 10), image.height - 1 - static_cast<int>(canvasY / 10));
    };
    EXPECT_EQ(at(540, 940)[1], 255) << "inside the round mask";
    // The point is inside the square but about 438 units from its centre, beyond the radius of
    // 340. It therefore shows that the rounded shape clips, not just its rectangle.
    EXPECT_EQ(at(230, 630)[3], 0) << "the mask's rounded corner cuts the child";
    EXPECT_EQ(at(540, 1500)[3], 0) << "outside the mask";
    EXPECT_EQ(at(540, 150)[2], 255) << "after the pop, quads draw everywhere again";
}

TEST_F(RenderDrawTest, DistanceGlyphsFillInsideAndOutlineAround) {
    // A disc of radius 20 texels as a distance texture: s = 0.5 + (radius - r) / range, range 16 texels.
    constexpr int kSize = 64;
    constexpr float kRadius = 20;
    constexpr float kRange = 16;
    std::vector<uint8_t> field;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance is measured from the texel's centre, hence the half, to the middle of the
            // texture at (32, 32).
            const float r = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(kSize / 2.0f));
            // The edge at r 20 stores 127, r 12 and less store 255, and r 28 and more store 0.
            field.push_back(static_cast<uint8_t>(std::clamp(0.5f + (kRadius - r) / kRange, 0.0f, 1.0f) * 255));
        }
    }
    Texture glyph(kSize, kSize, TextureFormat::R8, field);
    // Ten canvas units per texel, and ten per pixel of a 108-pixel-wide target.
    UiDrawList list;
    // At 640 units for 64 texels, the range of 16 texels becomes 160 canvas units. The outline
    // adds 50 units to a radius of 200 and ends at 250, within the 280 that the field can still
    // tell apart.
    list.quads.push_back({.rect = {0, 0, 640, 640},
                          .color = Color::White(),
                          .texture = glyph.Handle(),
                          .coverageTexture = true,
                          .distanceRange = kRange * 10,
                          .outlineColor = Color(0, 0, 1),
                          .outlineWidth = 50});
    RenderTarget target(108, 192, 1);
    _renderer->DrawUi(list, target, Color::Clear());
    const PixelImage image = target.ReadPixels();
    // The quad starts at the bottom left, so its middle is 32 pixels up from the last row, at row
    // 159.
    const int centreRow = image.height - 1 - 32;
    const auto centre = image.At(32, centreRow);     // inside the disc (radius 200 canvas units)
    const auto ring = image.At(32 + 22, centreRow);  // 220 units out: within the 50-unit outline
    // About 290 units out, past the end of the outline at 250, so not even the outline colour may
    // appear.
    const auto outside = image.At(32 + 29, centreRow);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(ring[0], 0);
    EXPECT_EQ(ring[2], 255);
    EXPECT_EQ(ring[3], 255);
    EXPECT_EQ(outside[3], 0);
}

TEST_F(RenderDrawTest, TexturesFromSvgAndPixelsDrawTheRightWayUp) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>"
        "<rect x='0' y='0' width='8' height='4' fill='#ff0000'/><rect x='0' y='4' width='8' height='4' "
        "fill='#0000ff'/></svg>";
    // The span only views the string's bytes, so the string has to outlive the load.
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(svg.data()), svg.size());
    const auto icon = Texture::LoadFromMemory(bytes, "test icon", 32, 32);
    EXPECT_EQ(icon->Width(), 32);
    // A glyph atlas: single-channel coverage, grown by updating a corner after creation.
    Texture atlas(4, 4, TextureFormat::R8, std::vector<uint8_t>(16, 0), TextureFilter::Nearest);
    // Fills texels 2 and 3 in both directions, which is the uv range from 0.5 to 1 that the first
    // atlas quad samples.
    atlas.Update(2, 2, 2, 2, std::vector<uint8_t>(4, 255));

    UiDrawList list;
    list.quads.push_back({.rect = {0, 960, 1080, 960}, .texture = icon->Handle()});
    list.quads.push_back({.rect = {540, 0, 540, 960},
                          .uv = {0.5f, 0.5f, 0.5f, 0.5f},
                          .color = Color(0, 1, 0),
                          .texture = atlas.Handle(),
                          .coverageTexture = true});
    // Samples the quarter of the atlas that still holds zeros. As coverage, zero leaves the target
    // transparent instead of painting the quad's green.
    list.quads.push_back({.rect = {0, 0, 540, 960},
                          .uv = {0, 0, 0.5f, 0.5f},
                          .color = Color(0, 1, 0),
                          .texture = atlas.Handle(),
                          .coverageTexture = true});
    RenderTarget target(108, 192, 1);
    _renderer->DrawUi(list, target, Color::Clear());
    const PixelImage image = target.ReadPixels();
    // The icon fills the upper half of the canvas, rows 0 to 95, so rows 5 and 90 fall in its
    // first and last parts. An image loaded upside down would swap the colours.
    EXPECT_EQ(image.At(50, 5)[0], 255) << "the top of the icon is red";
    EXPECT_EQ(image.At(50, 90)[2], 255) << "its bottom is blue";
    EXPECT_EQ(image.At(80, 150)[1], 255) << "the updated texels cover";
    EXPECT_EQ(image.At(20, 180)[3], 0) << "the untouched texels do not";
}

TEST_F(RenderDrawTest, ModelRenderedIntoATextureShowsInsideThePanel) {
    RenderTarget model(128, 128, 4);
    RenderFrame portrait;
    portrait.sky.enabled = false;
    // Pixels around the ball must keep alpha 0, or the model's background would cover the blue
    // panel.
    portrait.clearColor = Color::Clear();
    // Matches the square target, so the ball is not stretched.
    portrait.camera.aspect = 1;
    portrait.camera.position = {0, 0, -3};
    portrait.items.push_back(Item(std::make_shared<Mesh>(BuildSphere({})), LitMaterial(Color(1, 0.8f, 0)), {}));
    // The model has to be drawn before the frame whose panel samples its colour texture, and the
    // target must live on until that second Draw is done.
    _renderer->Draw(portrait, model);

    UiDrawList panel;
    panel.quads.push_back({.rect = {0, 0, 1080, 1920}, .color = Color(0, 0, 1)});
    panel.quads.push_back({.rect = {0, 0, 1080, 1080}, .texture = model.ColorTexture()->Handle()});
    RenderTarget screen(kWidth / 4, kHeight / 4, 1);
    RenderFrame frame;
    frame.sky.enabled = false;
    frame.overlay = &panel;
    _renderer->Draw(frame, screen);
    const PixelImage image = screen.ReadPixels();
    // The textured square is as wide as the screen and sits at the bottom, so its centre is half a
    // width up: column 67, row 172 of 135 x 240.
    const auto center = image.At(image.width / 2, image.height - 1 - image.width / 2);
    EXPECT_GT(center[0], 150) << "the yellow ball shows through";
    EXPECT_LT(center[2], 100);
    // The lower left corner of that square, which the ball does not reach, so the blue quad
    // beneath has to show through undimmed.
    const auto corner = image.At(1, image.height - 2);
    EXPECT_EQ(corner[2], 255) << "the empty part of the model texture is transparent";
}

}  // namespace
}  // namespace engine
