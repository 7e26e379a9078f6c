// Automatic layout: rows, columns and grids that place their active children, size hints and size fitters.
#pragma once

#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

class RectTransform;
class SceneObject;

/// Overrides the sizes a layout group reads from an object. A negative value means "not set".
class LayoutElement final : public Component {
public:
    void Describe(Fields& fields) override;

    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    Vec2 MinSize() const { return _minSize; }
    Vec2 PreferredSize() const { return _preferredSize; }
    Vec2 FlexibleSize() const { return _flexibleSize; }
    void SetMinSize(const Vec2& size);
    void SetPreferredSize(const Vec2& size);
    void SetFlexibleSize(const Vec2& size);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    bool _ignoreLayout = false;
    Vec2 _minSize{-1};
    Vec2 _preferredSize{-1};
    Vec2 _flexibleSize{-1};
};

/// Space kept free inside a layout group's rectangle, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Describe(Fields& fields);
};

/// The sizes a layout reads from one object along both axes.
struct LayoutSizes {
    Vec2 min{0};
    Vec2 preferred{0};
    Vec2 flexible{0};
};

/// Base of the layout groups: places the active children that do not ignore layout.
class LayoutGroup : public Component {
public:
    void Describe(Fields& fields) override;

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(const Padding& padding);
    TextAlignment ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAlignment alignment);

    /// The group's own sizes, from its children (for the groups and fitters above it).
    virtual LayoutSizes ComputeSizes() const = 0;
    /// Places and sizes the children inside the group's current rectangle.
    virtual void Arrange() = 0;

    /// A number that changes when the set or order of laid-out children changes.
    uint64_t ChildrenKey() const;
    uint64_t LastChildrenKey() const { return _lastChildrenKey; }
    void RememberChildrenKey() { _lastChildrenKey = ChildrenKey(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Changed();
    /// The children a layout places, in sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    /// Where along an axis an item of `size` sits in `available` room: 0 start, 0.5 centre, 1 end.
    Vec2 AlignmentFactors() const;

    Padding _padding;
    TextAlignment _childAlignment = TextAlignment::TopLeft;

private:
    uint64_t _lastChildrenKey = 0;
};

/// A row (horizontal) or column (vertical) of children with spacing between them.
class LinearLayoutGroup : public LayoutGroup {
public:
    void Describe(Fields& fields) override;

    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    /// Whether the group sets its children's width (height), between their minimum and preferred size plus a
    /// share of the spare room by flexibility.
    void SetChildControl(bool width, bool height);
    /// Whether spare room goes to the children (as if each were flexible) along each axis.
    void SetChildForceExpand(bool width, bool height);

    LayoutSizes ComputeSizes() const override;
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(Axis axis) : _axis(axis) {}

private:
    Axis _axis;
    float _spacing = 0;
    bool _controlWidth = true;
    bool _controlHeight = true;
    bool _expandWidth = false;
    bool _expandHeight = false;
};

/// Children in a row, left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

/// Children in a column, top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

/// How a grid chooses its number of columns.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Children in cells of one size, row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    void Describe(Fields& fields) override;

    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(const Vec2& size);
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(const Vec2& spacing);
    void SetConstraint(GridConstraint constraint, int count);
    /// Columns and rows for `childCount` children at the current width.
    glm::ivec2 Cells(int childCount) const;

    LayoutSizes ComputeSizes() const override;
    void Arrange() override;

private:
    Vec2 _cellSize{100};
    Vec2 _spacing{0};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

/// How a content size fitter sizes an axis.
enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its own rectangle to its content: a layout group's or a label's minimum or preferred size.
class ContentSizeFitter final : public Component {
public:
    void Describe(Fields& fields) override;
    FitMode HorizontalFit() const { return _horizontalFit; }
    FitMode VerticalFit() const { return _verticalFit; }
    void SetFit(FitMode horizontal, FitMode vertical);
    /// Applies the fit to the object's rectangle.
    void Fit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
};

/// Rebuilds layouts: the dirty ones before every hit test and draw, or one subtree at once.
class LayoutRebuilder {
public:
    /// Sizes fitters and arranges groups in the subtree of `rect` now, innermost sizes first.
    static void ForceRebuild(RectTransform& rect);
    /// Queues the layout around `rect` for the next rebuild.
    static void MarkDirty(RectTransform& rect);
    /// Rebuilds every queued layout and every group whose laid-out children changed.
    static void RebuildDirty();
    /// The sizes a layout reads from an object: a layout element's overrides, else a group's, else a graphic's.
    static LayoutSizes SizesOf(const SceneObject& object);
    /// Whether a rebuild is running (size changes made by it do not queue more).
    static bool IsRebuilding();
    static void Reset();

    // Bookkeeping of the groups and fitters that exist (called by them).
    static void Register(Component& controller);
    static void Unregister(Component& controller);
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::GridConstraint, {0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"});
SCRAPSTORM_ENUM_NAMES(engine::FitMode, {0, "Unconstrained"}, {1, "MinSize"}, {2, "PreferredSize"});
