/*
 * Builds small canvases through the UiTest fixture, flattens them with Canvas::BuildDrawList and
 * checks the resulting quads by index, so the order of the list is tested along with its contents.
 * One test combines canvas order, fill, mask, clip and group alpha; the other covers rotation.
 * Positions are canvas units with y up, on a canvas of 1080 x 1920.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class DrawList : public UiTest {};

TEST_F(DrawList, QuadsComeBackToFrontWithFillsClipsMasksAndGroupAlpha) {
    SceneObject& low = MakeCanvas("Low", 0);
    SceneObject& high = MakeCanvas("High", 5);
    // This image is created before the ones on the lower canvas, so the sort order, not the order
    // of creation, has to put its quad last.
    MakeStretched(high, "Top").Owner().AddComponent<Image>();
    RectTransform& panel = MakeRect(low, "Panel", {540, 960}, {400, 200});
    auto& bar = panel.Owner().AddComponent<Image>();
    bar.SetFill(ImageFill::Horizontal);
    bar.SetFillAmount(0.25f);
    bar.SetCornerRadius(500);  // never more than half the short side
    panel.Owner().AddComponent<Mask>().SetShowMaskGraphic(false);
    panel.Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    RectTransform& clipper = MakeRect(panel.Owner(), "Clipper", {100, 100}, {100, 100});
    clipper.Owner().AddComponent<RectMask>();
    MakeRect(clipper.Owner(), "Inside", {50, 50}, {300, 300}).Owner().AddComponent<Image>();

    UiDrawList list;
    Canvas::BuildDrawList(list);
    // The hidden mask graphic adds no Draw quad of its own, which leaves push, child, pop and the
    // higher canvas's image.
    ASSERT_EQ(list.quads.size(), 4u);
    const UiQuad& push = list.quads[0];
    EXPECT_EQ(push.kind, UiQuadKind::MaskPush);
    EXPECT_EQ(push.rect, (Rect{340, 860, 100, 200}));  // a quarter of the bar, from the left
    EXPECT_EQ(push.uv, (Rect{0, 0, 0.25f, 1}));
    // The limit is taken from the filled part, 100 x 200, so the radius is 100 / 2 = 50; the whole
    // 400 x 200 bar would allow 100.
    EXPECT_FLOAT_EQ(push.cornerRadius, 50);
    const UiQuad& inside = list.quads[1];
    EXPECT_EQ(inside.kind, UiQuadKind::Draw);
    EXPECT_EQ(inside.maskDepth, 1);
    EXPECT_TRUE(inside.clipped);
    // The clipper's centre lies 100, 100 from the panel's corner at 340, 860, which gives 390 to
    // 490 across and 910 to 1010 up.
    EXPECT_EQ(inside.clip, (Rect{390, 910, 100, 100}));
    EXPECT_FLOAT_EQ(inside.color.a, 0.5f);
    EXPECT_EQ(list.quads[2].kind, UiQuadKind::MaskPop);
    EXPECT_EQ(list.quads[3].rect, (Rect{0, 0, 1080, 1920}));  // the higher canvas last, over everything
    EXPECT_EQ(list.quads[3].maskDepth, 0);
}

TEST_F(DrawList, ATurnedImageIsDrawnTurnedAtItsOwnSizeAndAChildFollowsTheTurn) {
    SceneObject& canvas = MakeCanvas("Canvas", 0);
    RectTransform& needle = MakeRect(canvas, "Needle", {540, 960}, {60, 280});
    needle.SetPivot({0.5f, 0});
    needle.Owner().AddComponent<Image>();
    needle.Owner().SetLocalEulerAngles({0, 0, 90});
    // x = 30 is the middle of the 60-wide needle and y = 280 its far end, so the tip's centre is
    // 280 from the pivot.
    RectTransform& tip = MakeRect(needle.Owner(), "Tip", {30, 280}, {20, 20});
    tip.Owner().AddComponent<Image>();

    UiDrawList list;
    Canvas::BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 2u);
    // A quarter turn to the left about the foot: the needle lies along the canvas to the left of it.
    const UiQuad& turned = list.quads[0];
    EXPECT_NEAR(turned.rotationRadians, math::kDegToRad * 90, 1e-4f);
    EXPECT_NEAR(turned.rect.width, 60, 1e-3f);
    EXPECT_NEAR(turned.rect.height, 280, 1e-3f);
    EXPECT_NEAR(turned.rect.Center().x, 540 - 140, 1e-3f);
    EXPECT_NEAR(turned.rect.Center().y, 960, 1e-3f);
    EXPECT_NEAR(list.quads[1].rect.Center().x, 540 - 280, 1e-3f) << "the tip rides at the needle's end";
}

}  // namespace
}  // namespace engine::testing
