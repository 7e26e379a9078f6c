/*
 * Checks where layout groups put their children and what sizes they give them, by comparing canvas
 * rectangles with sums of padding, spacing and child sizes. Changes are made to the scene first
 * and take effect either in the next frame, through RunFrames, or at once through
 * LayoutRebuilder::ForceRebuild. The column tests share a panel built by MakeColumn, while the row
 * and the grid build their own.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class Layout : public UiTest {
protected:
    /// A 600 x 1000 column panel at the canvas centre with three 100 x 100 children.
    VerticalLayoutGroup& MakeColumn() {
        // The panel spans x 240 to 840 and y 460 to 1460; the expected values below are counted
        // from these edges.
        SceneObject& canvas = MakeCanvas();
        RectTransform& panel = MakeRect(canvas, "Column", {540, 960}, {600, 1000});
        auto& group = panel.Owner().AddComponent<VerticalLayoutGroup>();
        group.SetPadding({10, 10, 20, 20});
        group.SetSpacing(5);
        // With control off for both axes the group only moves the children, and they keep their
        // 100 x 100 size.
        group.SetChildControl(false, false);
        for (const char* name : {"A", "B", "C"})
            children.push_back(&MakeRect(panel.Owner(), name, {0, 0}, {100, 100}));
        return group;
    }
    float Top(int child) const { return children[child]->CanvasRect().Max().y; }

    // Filled by MakeColumn in the order A, B, C. It appends, so a second call in one test would
    // leave the first column's children at 0 to 2.
    std::vector<RectTransform*> children;
};

TEST_F(Layout, AColumnSkipsInactiveChildrenAndRebuildsWhenOneComesBack) {
    MakeColumn();
    children[1]->Owner().SetActive(false);
    RunFrames(1);
    const float panelTop = 960 + 500;
    EXPECT_FLOAT_EQ(Top(0), panelTop - 20);
    EXPECT_FLOAT_EQ(Top(2), panelTop - 20 - 100 - 5);  // C takes B's place

    children[1]->Owner().SetActive(true);
    RunFrames(1);  // the change in the set of children is noticed without being told
    EXPECT_FLOAT_EQ(Top(1), panelTop - 20 - 105);
    EXPECT_FLOAT_EQ(Top(2), panelTop - 20 - 210);
    EXPECT_FLOAT_EQ(children[2]->CanvasRect().x, 540 - 300 + 10);  // aligned to the left padding
}

TEST_F(Layout, ForceRebuildAppliesAtOnceAndIgnoredChildrenStayPut) {
    VerticalLayoutGroup& group = MakeColumn();
    RunFrames(1);
    children[0]->Owner().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    children[0]->SetAnchoredPosition({1000, 1000});
    // No frame runs between the changes above and the checks below, so only this call can have
    // moved B.
    LayoutRebuilder::ForceRebuild(*group.Owner().GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(Top(1), 1460 - 20);  // B moved up at once, without a frame
    EXPECT_FLOAT_EQ(children[0]->AnchoredPosition().x, 1000);
}

TEST_F(Layout, ARowSharesSpareRoomByFlexibilityAndAFitterSizesTheColumn) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& row = MakeRect(canvas, "Row", {540, 960}, {1000, 200});
    auto& group = row.Owner().AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(20);
    RectTransform& fixed = MakeRect(row.Owner(), "Fixed", {0, 0}, {0, 0});
    fixed.Owner().AddComponent<LayoutElement>().SetPreferredSize({200, 100});
    RectTransform& stretchy = MakeRect(row.Owner(), "Stretchy", {0, 0}, {0, 0});
    auto& element = stretchy.Owner().AddComponent<LayoutElement>();
    element.SetPreferredSize({100, 100});
    element.SetFlexibleSize({1, 1});
    RunFrames(1);
    EXPECT_FLOAT_EQ(fixed.Size().x, 200);
    EXPECT_FLOAT_EQ(fixed.Size().y, 100);            // not flexible: its preferred height
    // Preferred widths and spacing take 200 + 20 + 100 = 320; the spare 680 goes to the only
    // flexible child, 100 + 680 = 780.
    EXPECT_FLOAT_EQ(stretchy.Size().x, 1000 - 220);  // the rest of the row
    EXPECT_FLOAT_EQ(stretchy.Size().y, 200);         // flexible: the row's height
    EXPECT_FLOAT_EQ(stretchy.CanvasRect().x, 40 + 220);

    MakeColumn();
    auto& column = *children[0]->ParentRectTransform();
    column.Owner().AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    RunFrames(1);
    // Top padding, three children, two gaps and bottom padding make 350, in place of the 1000 the
    // panel was created with.
    EXPECT_FLOAT_EQ(column.Size().y, 20 + 3 * 100 + 2 * 5 + 20);
}

TEST_F(Layout, AGridFillsRowsFromTheTopLeftWithAFixedColumnCount) {
    SceneObject& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "Grid", {540, 960}, {1000, 1000});
    auto& grid = panel.Owner().AddComponent<GridLayoutGroup>();
    grid.SetCellSize({200, 150});
    grid.SetSpacing({10, 20});
    grid.SetConstraint(GridConstraint::FixedColumnCount, 2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(&MakeRect(panel.Owner(), "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    // The inactive cell leaves no gap: cell 2 moves into the second column and cell 3 opens the
    // second row.
    cells[1]->Owner().SetActive(false);
    RunFrames(1);
    const Vec2 topLeft(40, 1460);
    EXPECT_EQ(cells[0]->CanvasRect(), (Rect{topLeft.x, topLeft.y - 150, 200, 150}));
    EXPECT_EQ(cells[2]->CanvasRect().Min(), Vec2(topLeft.x + 210, topLeft.y - 150));
    EXPECT_EQ(cells[3]->CanvasRect().Min(), Vec2(topLeft.x, topLeft.y - 320));
    // Four active cells in two columns need 2 * 200 + 10 = 410 by 2 * 150 + 20 = 320; counting the
    // inactive one would add a third row.
    EXPECT_EQ(grid.ComputeSizes().preferred, Vec2(410, 320));
}

}  // namespace
}  // namespace engine::testing
