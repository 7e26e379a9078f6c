/*
 * Works out where an interface object lies from its anchors, pivot, position and size, afresh on
 * each call. Queries climb the parent chain: a local rectangle needs the parent's size, a local
 * matrix needs the parent's rectangle, and the canvas matrix multiplies local matrices up to the
 * root canvas. Since no result is stored, setters only write their fields and, where the size may
 * change, queue a layout rebuild.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

const Rect kCanvasRect{0, 0, Canvas::kReferenceSize.x, Canvas::kReferenceSize.y};

/// A root canvas always spans the whole canvas, whatever its fields say.
bool IsCanvasRoot(const RectTransform& rect) {
    const Canvas* canvas = rect.Owner().GetComponent<Canvas>();
    return canvas && canvas->IsEnabled() && canvas->IsRootCanvas();
}

}  // namespace

void RectTransform::Describe(Fields& fields) {
    fields.Optional("anchorMin", _anchorMin);
    fields.Optional("anchorMax", _anchorMax);
    fields.Optional("pivot", _pivot);
    fields.Optional("anchoredPosition", _anchoredPosition);
    fields.Optional("sizeDelta", _sizeDelta);
}

void RectTransform::SetAnchorMin(const Vec2& value) {
    _anchorMin = value;
    Changed(true);
}

void RectTransform::SetAnchorMax(const Vec2& value) {
    _anchorMax = value;
    Changed(true);
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    _anchorMin = min;
    _anchorMax = max;
    Changed(true);
}

// The size does not depend on the pivot, so no layout is queued. The rectangle still shifts: with
// point anchors and a width of 100, going from pivot 0.5 to 0 moves it 50 to the right.
void RectTransform::SetPivot(const Vec2& value) {
    _pivot = value;
    Changed(false);
}

void RectTransform::SetAnchoredPosition(const Vec2& value) {
    if (_anchoredPosition == value)
        return;
    _anchoredPosition = value;
    Changed(false);
}

void RectTransform::SetSizeDelta(const Vec2& value) {
    // An equal value returns early, so writing the same size again queues no layout.
    if (_sizeDelta == value)
        return;
    _sizeDelta = value;
    Changed(true);
}

void RectTransform::SetOffsetMin(const Vec2& value) {
    // Moves the lower-left corner and leaves the upper-right one in place. With size 100, pivot
    // 0.5 and position 0, going from -50 to -30 gives size 80 and position 10, so the other corner
    // stays at 50.
    Vec2 offset = value - OffsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vec2(1) - _pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(const Vec2& value) {
    Vec2 offset = value - OffsetMax();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vec2 parentSize = ParentRect().Size();
    Vec2 sizeDelta = _sizeDelta;
    // Subtracts the part of the size that the anchors already supply: in a parent 400 wide,
    // anchors 0.25 and 0.75 span 200, so a size of 300 needs a delta of 100.
    sizeDelta[i] = size - parentSize[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->LocalRect() : kCanvasRect;
}

Rect RectTransform::LocalRect() const {
    // The root's rectangle is centred on its origin whatever its pivot, which matches the centre
    // position LocalMatrix gives it.
    if (IsCanvasRoot(*this))
        return {-kCanvasRect.width * 0.5f, -kCanvasRect.height * 0.5f, kCanvasRect.width, kCanvasRect.height};
    Vec2 size = ParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    Vec2 min = -size * _pivot;
    return {min.x, min.y, size.x, size.y};
}

Mat4 RectTransform::LocalMatrix() const {
    Vec2 pivotPosition = kCanvasRect.Center();
    if (!IsCanvasRoot(*this)) {
        Rect parent = ParentRect();
        Vec2 anchorMin = parent.Min() + _anchorMin * parent.Size();
        Vec2 anchorMax = parent.Min() + _anchorMax * parent.Size();
        // The reference point lies at the pivot's fraction of the anchor span: anchors at -100 and
        // 100 with pivot 0.5 and position 10 put the pivot at 10.
        pivotPosition = anchorMin + (anchorMax - anchorMin) * _pivot + _anchoredPosition;
    }
    const SceneObject& owner = Owner();
    return math::TRS(Vec3(pivotPosition, 0), owner.LocalRotation(), owner.LocalScale());
}

Mat4 RectTransform::LocalToCanvas() const {
    // An enabled root canvas ends the climb even if its parent has a rectangle.
    RectTransform* parent = IsCanvasRoot(*this) ? nullptr : ParentRectTransform();
    return parent ? parent->LocalToCanvas() * LocalMatrix() : LocalMatrix();
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    Rect local = LocalRect();
    Mat4 toCanvas = LocalToCanvas();
    const Vec2 corners[4] = {
        local.Min(), {local.x, local.y + local.height}, local.Max(), {local.x + local.width, local.y}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i)
        out[i] = Vec2(toCanvas * Vec4(corners[i], 0, 1));
    return out;
}

Rect RectTransform::CanvasRect() const {
    // All four corners are compared because rotation can make any of them the extreme one.
    auto corners = CanvasCorners();
    Vec2 min = corners[0], max = corners[0];
    for (const Vec2& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

Rect RectTransform::ScreenRect() const {
    Rect rect = CanvasRect();
    float scale = Canvas::ScaleFactor();
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

Vec2 RectTransform::CanvasToLocal(const Vec2& canvasPoint) const {
    return Vec2(glm::inverse(LocalToCanvas()) * Vec4(canvasPoint, 0, 1));
}

Vec2 RectTransform::ScreenToLocal(const Vec2& screenPoint) const {
    return CanvasToLocal(Canvas::ScreenToCanvas(screenPoint));
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>(true);
}

void RectTransform::MarkLayoutDirty() {
    LayoutRebuilder::MarkDirty(*this);
}

// Sizes written during a rebuild queue nothing, or arranging children would ask for another
// rebuild. A transform without an owner has no place in a layout yet.
void RectTransform::Changed(bool sizeChanged) {
    if (sizeChanged && OwnerPointer() && !LayoutRebuilder::IsRebuilding())
        MarkLayoutDirty();
}

}  // namespace engine
