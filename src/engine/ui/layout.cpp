/*
 * Sizes and places the children of layout groups and fits objects to their content. Changed
 * rectangles collect in a dirty list; RebuildDirty climbs from each to the outermost group around
 * it and rebuilds from there. Sizes are gathered upwards, a group asking its children and they
 * their own groups, while placement runs downwards, so a parent settles its children's sizes
 * before they divide them among their own children. The group list, the dirty list and the
 * rebuilding flag are one state shared by the whole process.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Holds the enabled groups, the rectangles waiting for a rebuild and whether a rebuild is running.
// The references can outlive their objects, so they are tested before use.
struct RebuilderState {
    std::vector<Ref<LayoutGroup>> groups;
    std::vector<Ref<RectTransform>> dirty;
    bool rebuilding = false;
};

RebuilderState& State() {
    static RebuilderState state;
    return state;
}

// Looks at the component's own switch only; whether the object is active is for the caller to
// check.
template <class T>
T* EnabledOn(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

/// A child's sizes as its group sees them: an axis the group does not control keeps the child's current size.
LayoutSizes ChildSizes(const RectTransform& child, glm::bvec2 control, glm::bvec2 expand) {
    LayoutSizes sizes = LayoutRebuilder::SizesOf(child.Owner());
    Vec2 current = child.Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (!control[axis]) {
            // With minimum and preferred both at the current size, the child's slot cannot shrink
            // below what it occupies.
            sizes.min[axis] = sizes.preferred[axis] = current[axis];
            sizes.flexible[axis] = 0;
        }
        // Comes after the control test on purpose: an uncontrolled child still gets a share of the
        // spare room, and is aligned inside the larger slot without being resized.
        if (expand[axis])
            sizes.flexible[axis] = std::max(sizes.flexible[axis], 1.0f);
    }
    return sizes;
}

/// Places a child by its insets from its parent's left and top edges, anchoring it at the top-left corner.
void PlaceChild(RectTransform& child, const Vec2& inset, const Vec2& size) {
    const Vec2& pivot = child.Pivot();
    // Both anchors on one point make the size delta the size itself. Insets count downwards while
    // y points up, hence the minus sign: inset (10, 20), size (100, 40) and a central pivot give
    // position (60, -40).
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    child.SetAnchoredPosition({inset.x + size.x * pivot.x, -(inset.y + size.y * (1 - pivot.y))});
}

// Works from the parent down, because arranging a group can resize the children whose own groups
// are arranged next. An inactive object is skipped with everything below it.
void RebuildNode(SceneObject& object) {
    if (!object.IsActiveInHierarchy())
        return;
    // Fitting comes first, since Arrange divides the size that the fitter sets.
    if (ContentSizeFitter* fitter = EnabledOn<ContentSizeFitter>(object))
        fitter->Fit();
    if (LayoutGroup* group = EnabledOn<LayoutGroup>(object)) {
        group->Arrange();
        // Stores the key of the children just placed, so RebuildDirty sees a change only when the
        // set or order differs from this one.
        group->RememberChildrenKey();
    }
    for (SceneObject* child : object.Children())
        RebuildNode(*child);
}

}  // namespace

// LayoutElement ----------------------------------------------------------------------------------------------------

void LayoutElement::Describe(Fields& fields) {
    fields.Optional("ignoreLayout", _ignoreLayout);
    fields.Optional("minSize", _minSize);
    fields.Optional("preferredSize", _preferredSize);
    fields.Optional("flexibleSize", _flexibleSize);
}

void LayoutElement::SetIgnoreLayout(bool value) {
    _ignoreLayout = value;
    Changed();
}

void LayoutElement::SetMinSize(const Vec2& size) {
    _minSize = size;
    Changed();
}

void LayoutElement::SetPreferredSize(const Vec2& size) {
    _preferredSize = size;
    Changed();
}

void LayoutElement::SetFlexibleSize(const Vec2& size) {
    _flexibleSize = size;
    Changed();
}

void LayoutElement::OnEnable() {
    Changed();
}

void LayoutElement::OnDisable() {
    Changed();
}

void LayoutElement::Changed() {
    // Setters may run while the component has no owner; there is no rectangle to mark then.
    if (RectTransform* rect = OwnerPointer() ? Owner().GetComponent<RectTransform>() : nullptr)
        rect->MarkLayoutDirty();
}

// LayoutGroup ------------------------------------------------------------------------------------------------------

void Padding::Describe(Fields& fields) {
    fields.Optional("left", left);
    fields.Optional("right", right);
    fields.Optional("top", top);
    fields.Optional("bottom", bottom);
}

void LayoutGroup::Describe(Fields& fields) {
    fields.Optional("padding", _padding);
    fields.Optional("childAlignment", _childAlignment);
}

void LayoutGroup::SetPadding(const Padding& padding) {
    _padding = padding;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAlignment alignment) {
    _childAlignment = alignment;
    Changed();
}

namespace {

/// The rectangle of a child that a group places: active itself, not on its way out and not ignoring layout.
RectTransform* LaidOutRect(const SceneObject& child) {
    // Tests the child's own switch and not its ancestors'. A child being destroyed gives up its
    // slot at once, before it leaves the list of children.
    if (!child.IsActiveSelf() || child.IsDestroying())
        return nullptr;
    RectTransform* rect = child.GetComponent<RectTransform>();
    const LayoutElement* element = EnabledOn<LayoutElement>(child);
    return rect && !(element && element->IgnoreLayout()) ? rect : nullptr;
}

}  // namespace

// The key changes when a laid-out child is added, removed, hidden or moved among its siblings, as
// each step depends on the ones before it. Sizes are not part of it; a size change has to mark the
// layout dirty itself.
uint64_t LayoutGroup::ChildrenKey() const {
    // Checked every frame for every group, so it walks the children in place rather than collecting them.
    uint64_t key = 1469598103934665603ull;  // FNV-1a over the laid-out children's handles
    for (const SceneObject* child : Owner().Children()) {
        if (!LaidOutRect(*child))
            continue;
        ObjectHandle handle = child->Handle();
        key = (key ^ handle.index) * 1099511628211ull;
        key = (key ^ handle.generation) * 1099511628211ull;
    }
    return key;
}

// Registration lets RebuildDirty compare this group's children key, which catches changes to the
// children that nobody reported.
void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(*this);
    Changed();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(*this);
    Changed();
}

void LayoutGroup::Changed() {
    if (RectTransform* rect = OwnerPointer() ? Owner().GetComponent<RectTransform>() : nullptr)
        rect->MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (SceneObject* child : Owner().Children()) {
        if (RectTransform* rect = LaidOutRect(*child))
            children.push_back(rect);
    }
    return children;
}

// Relies on the alignment values running row by row, three to a row from the top left. Value 5
// gives column 2 and row 1, so (1, 0.5): the right edge at middle height.
Vec2 LayoutGroup::AlignmentFactors() const {
    int index = static_cast<int>(_childAlignment);
    return {float(index % 3) * 0.5f, float(index / 3) * 0.5f};  // x from the left, y from the top
}

// LinearLayoutGroup ------------------------------------------------------------------------------------------------

void LinearLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("spacing", _spacing);
    fields.Optional("childControlWidth", _controlWidth);
    fields.Optional("childControlHeight", _controlHeight);
    fields.Optional("childForceExpandWidth", _expandWidth);
    fields.Optional("childForceExpandHeight", _expandHeight);
}

void LinearLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    Changed();
}

void LinearLayoutGroup::SetChildControl(bool width, bool height) {
    _controlWidth = width;
    _controlHeight = height;
    Changed();
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _expandWidth = width;
    _expandHeight = height;
    Changed();
}

// Adds the children up along the main axis and takes the largest across it, padding included.
// Widths 100 and 50 in a row with spacing 10 and padding 5 on both sides come to 170.
LayoutSizes LinearLayoutGroup::ComputeSizes() const {
    // The axis value doubles as a vector index, 0 for x and 1 for y, which lets rows and columns
    // share the code.
    int main = static_cast<int>(_axis), cross = 1 - main;
    std::vector<RectTransform*> children = LaidOutChildren();
    Vec2 padding(_padding.left + _padding.right, _padding.top + _padding.bottom);
    LayoutSizes total{padding, padding, Vec2(0)};
    for (const RectTransform* child : children) {
        LayoutSizes sizes = ChildSizes(*child, {_controlWidth, _controlHeight}, {_expandWidth, _expandHeight});
        total.min[main] += sizes.min[main];
        total.preferred[main] += sizes.preferred[main];
        total.flexible[main] += sizes.flexible[main];
        total.min[cross] = std::max(total.min[cross], padding[cross] + sizes.min[cross]);
        total.preferred[cross] = std::max(total.preferred[cross], padding[cross] + sizes.preferred[cross]);
        total.flexible[cross] = std::max(total.flexible[cross], sizes.flexible[cross]);
    }
    if (children.size() > 1) {
        total.min[main] += _spacing * float(children.size() - 1);
        total.preferred[main] += _spacing * float(children.size() - 1);
    }
    total.preferred = glm::max(total.preferred, total.min);
    return total;
}

// Gives each child a slot along the main axis and sets the child inside it. The owner needs a
// RectTransform, as its size is read without a test.
void LinearLayoutGroup::Arrange() {
    int main = static_cast<int>(_axis), cross = 1 - main;
    std::vector<RectTransform*> children = LaidOutChildren();
    glm::bvec2 control(_controlWidth, _controlHeight), expand(_expandWidth, _expandHeight);
    std::vector<LayoutSizes> sizes;
    for (const RectTransform* child : children)
        sizes.push_back(ChildSizes(*child, control, expand));
    LayoutSizes total = ComputeSizes();
    Vec2 size = Owner().GetComponent<RectTransform>()->Size();
    Vec2 padStart(_padding.left, _padding.top);
    Vec2 inner = size - Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    Vec2 align = AlignmentFactors();

    // Along the main axis: between minimum and preferred while room is short, then spare room by flexibility.
    float padMain = main == 0 ? _padding.left + _padding.right : _padding.top + _padding.bottom;
    // Spacing stays in both sums, so only the children shrink. Two children with minimum 50,
    // preferred 100 and spacing 10 give 110 and 210; with 160 of room t is 0.5 and each slot is
    // 75.
    float minMain = total.min[main] - padMain;
    float prefMain = total.preferred[main] - padMain;
    float t = 1, perFlexible = 0;
    if (inner[main] < prefMain) {
        // Equal minimum and preferred sizes would divide by zero, so they take t = 1. With less
        // room than the minimum, t stops at 0 and the children run past the end.
        t = prefMain > minMain ? math::Clamp01((inner[main] - minMain) / (prefMain - minMain)) : 1;
    } else if (total.flexible[main] > 0) {
        // Spare room is shared by weight: 100 units over flexibilities 1 and 3 give 25 and 75.
        perFlexible = (inner[main] - prefMain) / total.flexible[main];
    }
    float position = padStart[main];
    // The whole row is shifted only if no child takes the spare room; otherwise the slots already
    // fill it.
    if (total.flexible[main] <= 0 && inner[main] > prefMain)
        position += (inner[main] - prefMain) * align[main];

    for (size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes& child = sizes[i];
        Vec2 current = children[i]->Size();
        float slot = math::Lerp(child.min[main], child.preferred[main], t) + child.flexible[main] * perFlexible;
        Vec2 childSize = current;
        Vec2 inset(0);
        // An uncontrolled child keeps its size and is aligned within its slot.
        childSize[main] = control[main] ? slot : current[main];
        inset[main] = position + (slot - childSize[main]) * align[main];
        // Across the axis, a flexible child may fill the group and the others stop at their
        // preferred size. The upper limit is raised to the minimum because std::clamp requires the
        // low bound not to exceed the high one.
        float crossMax = child.flexible[cross] > 0 ? inner[cross] : child.preferred[cross];
        childSize[cross] = control[cross]
                               ? std::clamp(inner[cross], child.min[cross], std::max(child.min[cross], crossMax))
                               : current[cross];
        inset[cross] = padStart[cross] + (inner[cross] - childSize[cross]) * align[cross];
        PlaceChild(*children[i], inset, childSize);
        // Advances by the slot and not by the child's size, so an uncontrolled child does not
        // shift those after it.
        position += slot + _spacing;
    }
}

// GridLayoutGroup --------------------------------------------------------------------------------------------------

void GridLayoutGroup::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields.Optional("cellSize", _cellSize);
    fields.Optional("spacing", _spacing);
    fields.Optional("constraint", _constraint);
    fields.Optional("constraintCount", _constraintCount);
}

void GridLayoutGroup::SetCellSize(const Vec2& size) {
    _cellSize = size;
    Changed();
}

void GridLayoutGroup::SetSpacing(const Vec2& spacing) {
    _spacing = spacing;
    Changed();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    _constraint = constraint;
    _constraintCount = std::max(count, 1);
    Changed();
}

// Returns columns and rows, at least one of each, which keeps the divisions here and in Arrange
// valid even without children.
glm::ivec2 GridLayoutGroup::Cells(int childCount) const {
    // Limited again because Describe can set the count without going through SetConstraint.
    int count = std::max(_constraintCount, 1);
    int columns = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        columns = count;
    } else if (_constraint == GridConstraint::FixedRowCount) {
        // Divides rounding up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (childCount + count - 1) / count);
    } else {
        float width = Owner().GetComponent<RectTransform>()->Size().x - _padding.left - _padding.right;
        // The last column has no spacing after it, so one spacing is added to the width before
        // dividing: width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
        // extra keeps rounding from losing a column that fits exactly.
        columns = std::max(1, int(std::floor((width + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
    }
    int rows = std::max(1, (childCount + columns - 1) / columns);
    // A fixed row count holds even when the children fill fewer rows.
    if (_constraint == GridConstraint::FixedRowCount)
        rows = count;
    return {columns, rows};
}

LayoutSizes GridLayoutGroup::ComputeSizes() const {
    int n = static_cast<int>(LaidOutChildren().size());
    int count = std::max(_constraintCount, 1);
    // Without a constraint the grid can shrink to one column and prefers a nearly square shape: 10
    // children ask for 4 columns.
    int minColumns = 1, preferredColumns = std::max(1, int(std::ceil(std::sqrt(float(n)))));
    if (_constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (_constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = std::max(1, (n + count - 1) / count);
    }
    auto extent = [](int cells, float cell, float spacing) { return cells * cell + std::max(cells - 1, 0) * spacing; };
    float padX = _padding.left + _padding.right, padY = _padding.top + _padding.bottom;
    // For a flexible grid the row count follows from the current width, so the height is right
    // only once the width has settled.
    int rows = Cells(n).y;
    LayoutSizes sizes;
    sizes.min = {padX + extent(minColumns, _cellSize.x, _spacing.x), padY + extent(rows, _cellSize.y, _spacing.y)};
    sizes.preferred = {padX + extent(preferredColumns, _cellSize.x, _spacing.x), sizes.min.y};
    return sizes;
}

void GridLayoutGroup::Arrange() {
    std::vector<RectTransform*> children = LaidOutChildren();
    int n = static_cast<int>(children.size());
    glm::ivec2 cells = Cells(n);
    // Only the cells in use are aligned. Two children in a grid with room for five columns form a
    // block two columns wide, and that block is centred.
    int usedColumns = std::min(cells.x, std::max(n, 1));
    int usedRows = std::min(cells.y, std::max(1, (n + cells.x - 1) / cells.x));
    Vec2 block(usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x,
               usedRows * _cellSize.y + (usedRows - 1) * _spacing.y);
    Vec2 size = Owner().GetComponent<RectTransform>()->Size();
    Vec2 inner = size - Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
    Vec2 start = Vec2(_padding.left, _padding.top) + (inner - block) * AlignmentFactors();
    for (int i = 0; i < n; ++i) {
        // Fills row by row from the top left, whatever the constraint: with 3 columns, child 4
        // lands in column 1 of row 1.
        Vec2 cell(float(i % cells.x), float(i / cells.x));
        PlaceChild(*children[i], start + cell * (_cellSize + _spacing), _cellSize);
    }
}

// ContentSizeFitter ------------------------------------------------------------------------------------------------

void ContentSizeFitter::Describe(Fields& fields) {
    fields.Optional("horizontalFit", _horizontalFit);
    fields.Optional("verticalFit", _verticalFit);
}

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    _horizontalFit = horizontal;
    _verticalFit = vertical;
    if (RectTransform* rect = Owner().GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

void ContentSizeFitter::Fit() {
    RectTransform* rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    const FitMode modes[2] = {_horizontalFit, _verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained)
            continue;
        // Asked anew for each axis, because the height of a grid depends on the width set in the
        // previous round.
        LayoutSizes sizes = LayoutRebuilder::SizesOf(Owner());
        float size = modes[axis] == FitMode::MinSize ? sizes.min[axis] : sizes.preferred[axis];
        rect->SetSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
    }
}

void ContentSizeFitter::OnEnable() {
    if (RectTransform* rect = Owner().GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
    if (RectTransform* rect = Owner().GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

// LayoutRebuilder --------------------------------------------------------------------------------------------------

LayoutSizes LayoutRebuilder::SizesOf(const SceneObject& object) {
    LayoutSizes sizes;
    // An enabled group speaks for the whole object, and graphics beside it do not count. Without
    // one, the largest preferred size among the enabled graphics is used.
    if (const LayoutGroup* group = EnabledOn<LayoutGroup>(object)) {
        sizes = group->ComputeSizes();
    } else {
        std::vector<Graphic*> graphics;
        object.GetComponents(graphics);
        for (const Graphic* graphic : graphics) {
            if (graphic->IsEnabled())
                sizes.preferred = glm::max(sizes.preferred, graphic->PreferredSize());
        }
    }
    if (const LayoutElement* element = EnabledOn<LayoutElement>(object)) {
        for (int axis = 0; axis < 2; ++axis) {
            // A negative value means not set and keeps the size found above; zero is a real value
            // and overrides it.
            if (element->MinSize()[axis] >= 0)
                sizes.min[axis] = element->MinSize()[axis];
            if (element->PreferredSize()[axis] >= 0)
                sizes.preferred[axis] = element->PreferredSize()[axis];
            if (element->FlexibleSize()[axis] >= 0)
                sizes.flexible[axis] = element->FlexibleSize()[axis];
        }
    }
    // An element can raise the minimum above the preferred size, and Arrange interpolates from one
    // to the other, so the order is restored here.
    sizes.preferred = glm::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
    RebuilderState& state = State();
    // Only the outermost call clears the flag, so a nested rebuild does not end the protection for
    // the one around it.
    bool outer = !state.rebuilding;
    state.rebuilding = true;
    // Twice: widths settle in the first pass, so heights that depend on them (wrapped text) are right in the second.
    RebuildNode(rect.Owner());
    RebuildNode(rect.Owner());
    if (outer)
        state.rebuilding = false;
    // The walk has covered everything below this rectangle, so waiting entries for it are dropped
    // along with dead ones.
    std::erase_if(state.dirty, [&](const Ref<RectTransform>& dirty) {
        return !dirty || dirty.Get() == &rect || dirty->Owner().IsChildOf(rect.Owner());
    });
}

void LayoutRebuilder::MarkDirty(RectTransform& rect) {
    RebuilderState& state = State();
    // Placing children changes their rectangles, and taking those changes as new dirt would queue
    // another rebuild after each one.
    if (state.rebuilding)
        return;
    if (std::find(state.dirty.begin(), state.dirty.end(), Ref<RectTransform>(rect)) == state.dirty.end())
        state.dirty.push_back(rect);
}

void LayoutRebuilder::RebuildDirty() {
    RebuilderState& state = State();
    // Dead groups go first, since the loop below uses each reference without testing it.
    std::erase_if(state.groups, [](const Ref<LayoutGroup>& group) { return !group; });
    for (const Ref<LayoutGroup>& group : state.groups) {
        if (group->IsActiveAndEnabled() && group->ChildrenKey() != group->LastChildrenKey()) {
            if (RectTransform* rect = group->Owner().GetComponent<RectTransform>())
                MarkDirty(*rect);
        }
    }
    std::vector<Ref<RectTransform>> roots;
    for (const Ref<RectTransform>& dirty : state.dirty) {
        if (!dirty)
            continue;
        // A change inside a group reaches the groups that contain it.
        SceneObject* root = &dirty->Owner();
        // Climbs only while the direct parent has an enabled group; a plain object in between ends
        // the climb. Several dirty children of one group thus lead to a single root.
        while (root->Parent() && EnabledOn<LayoutGroup>(*root->Parent()))
            root = root->Parent();
        RectTransform* rootRect = root->GetComponent<RectTransform>();
        if (rootRect && std::find(roots.begin(), roots.end(), Ref<RectTransform>(rootRect)) == roots.end())
            roots.push_back(rootRect);
    }
    // Emptied before the rebuilds, which run over the separate list of roots, as ForceRebuild
    // erases from the dirty list itself.
    state.dirty.clear();
    for (const Ref<RectTransform>& root : roots) {
        // Tested again because an earlier rebuild in this loop may run before this root's turn,
        // and a reference can have lost its object by then.
        if (root)
            ForceRebuild(*root.Get());
    }
}

bool LayoutRebuilder::IsRebuilding() {
    return State().rebuilding;
}

// Drops the registered groups as well, so a group that stays enabled is not watched again until it
// is next enabled.
void LayoutRebuilder::Reset() {
    State() = RebuilderState{};
}

void LayoutRebuilder::Register(Component& controller) {
    // Components other than layout groups are ignored, as only groups have a children key to
    // watch.
    if (auto* group = dynamic_cast<LayoutGroup*>(&controller))
        State().groups.push_back(group);
}

void LayoutRebuilder::Unregister(Component& controller) {
    // Clears out references to dead groups on the same pass.
    std::erase_if(State().groups, [&](const Ref<LayoutGroup>& group) {
        return !group || group.TryGet() == dynamic_cast<LayoutGroup*>(&controller);
    });
}

}  // namespace engine
