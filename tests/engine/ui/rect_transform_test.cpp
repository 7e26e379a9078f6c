/*
 * Checks the arithmetic that turns anchors, pivot, position and size into canvas rectangles, and
 * the conversions between window, screen, canvas and local points. Rectangles are read straight
 * after the setters, without running a frame. Canvas and screen points have y up, while window
 * points have y down, and the letterbox test depends on that difference.
 */
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// Compares with a tolerance because the values go through several float steps. A failure is
// reported at these lines, so callers with many cases add a trace that names the case.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct PlacementCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // in the canvas, whose rectangle is 1080 x 1920
};

class RectMath : public UiTest {};

TEST_F(RectMath, AnchorsPivotsAndSizesPlaceRectanglesInTheParent) {
    // The size is the anchored span plus sizeDelta, and the pivot sits at its place in that span
    // plus position. With margins: 1080 - 100 = 980 wide, centred on 540, so x = 540 - 490 = 50.
    // In the top right corner: the pivot is at 1060, 1890, and a 100 x 50 box ending there starts
    // at 960, 1840.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840, 100, 50}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 150}, {0, 10, 1080, 150}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 1920}},
        {"pivot moved off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 0}, {100, 100}, {550, 860, 100, 100}},
    };
    SceneObject& canvas = MakeCanvas();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto& rect = canvas.CreateChild(c.what).AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.CanvasRect(), c.expected);
    }
}

TEST_F(RectMath, OffsetsNestingAndScaleCompose) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& panel = MakeStretched(canvas, "Panel");
    panel.SetOffsetMin({10, 20});
    panel.SetOffsetMax({-30, -40});
    // Offsets are measured from the anchors at the canvas corners: the right edge is 1080 - 30 =
    // 1050 and the top edge 1920 - 40 = 1880, giving 1040 x 1860.
    ExpectRect(panel.CanvasRect(), {10, 20, 1040, 1860});
    EXPECT_EQ(panel.OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(panel.OffsetMax(), Vec2(-30, -40));

    // A child at the panel's top-left corner follows the panel, and scales about its own pivot.
    auto& child = panel.Owner().CreateChild("Child").AddComponent<RectTransform>();
    child.SetAnchors({0, 1}, {0, 1});
    child.SetPivot({0, 1});
    child.SetSizeDelta({100, 50});
    ExpectRect(child.CanvasRect(), {10, 1830, 100, 50});
    child.Owner().SetLocalScale({2, 2, 1});
    // The pivot stays at 10, 1880 and the box doubles away from it, to the right and down, so the
    // lower edge moves from 1830 to 1780.
    ExpectRect(child.CanvasRect(), {10, 1780, 200, 100});
    child.SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    // Size does not include the scale of 2; on the canvas the child is now 600 wide.
    EXPECT_FLOAT_EQ(child.Size().x, 300);

    // Screen and local points: the window is 540 x 960, half a canvas unit per pixel.
    Vec2 local = child.ScreenToLocal(Canvas::CanvasToScreen({110, 1830}));
    EXPECT_NEAR(local.x, 50, 1e-3f);  // 100 canvas units right of the pivot, halved by the scale
    // The point is 1880 - 1830 = 50 below the pivot, halved by the scale, and negative because
    // local y points up.
    EXPECT_NEAR(local.y, -25, 1e-3f);
}

TEST_F(RectMath, TheViewIsLetterboxedAndTheCanvasScalesWithIt) {
    Screen::SetWindowSize(1000, 960);  // wider than 9:16: bars left and right
    // A 9:16 view in a window 960 high is 540 wide, and the bars share the remaining 460 equally.
    EXPECT_EQ(Screen::ViewInWindow(), (Rect{230, 0, 540, 960}));
    EXPECT_EQ(Screen::WindowToScreen({230 + 270, 480}), Vec2(270, 480));
    EXPECT_FALSE(Screen::InView(Screen::WindowToScreen({100, 480})));
    Screen::SetWindowSize(1080, 2400);  // taller: bars above and below
    EXPECT_EQ(Screen::ViewInWindow(), (Rect{0, 240, 1080, 1920}));
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.0f);
    // Window y counts down from the top, so the view's lower edge at 240 + 1920 = 2160 becomes
    // screen y 0.
    EXPECT_EQ(Screen::WindowToScreen({0, 2400 - 240}), Vec2(0, 0));

    Screen::SetSafeArea({0, 100, 1080, 1700});
    EXPECT_EQ(Canvas::SafeArea(), (Rect{0, 100, 1080, 1700}));
    auto project = [](const Vec3& world) { return Vec3(world.x / 10, world.y / 10, world.z); };
    // The projection returns a fraction of the view plus a depth: 5 / 10 = 0.5 lands on the canvas
    // centre.
    EXPECT_EQ(Canvas::WorldToCanvas({5, 5, 1}, project), Vec2(540, 960));
    // A negative depth means the point is behind the viewer, and the result is then empty.
    EXPECT_FALSE(Canvas::WorldToCanvas({5, 5, -1}, project).has_value());
}

}  // namespace
}  // namespace engine::testing
