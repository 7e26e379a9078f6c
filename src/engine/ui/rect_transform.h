// The rectangle of an interface object: anchors in its parent's rectangle, a pivot, a position and a size.
#pragma once

#include <array>

#include "engine/core/math.h"
#include "engine/input/screen.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;

/// One of the two axes of a rectangle.
enum class Axis { Horizontal = 0, Vertical = 1 };

/// Places an interface object inside its parent's rectangle. Anchors are fractions of the parent's rectangle; the
/// pivot is a fraction of the object's own; `anchoredPosition` moves the pivot from the anchors' reference point and
/// `sizeDelta` is the size beyond the anchors' span. Sizes and positions are canvas units with y up. The object's
/// local rotation and scale apply about the pivot; its local position is not used.
class RectTransform final : public Component {
public:
    void Describe(Fields& fields) override;

    const Vec2& AnchorMin() const { return _anchorMin; }
    const Vec2& AnchorMax() const { return _anchorMax; }
    const Vec2& Pivot() const { return _pivot; }
    const Vec2& AnchoredPosition() const { return _anchoredPosition; }
    const Vec2& SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(const Vec2& value);
    void SetAnchorMax(const Vec2& value);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& value);
    void SetAnchoredPosition(const Vec2& value);
    void SetSizeDelta(const Vec2& value);

    /// The lower-left and upper-right corners relative to the anchors' corners.
    Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (Vec2(1) - _pivot); }
    void SetOffsetMin(const Vec2& value);
    void SetOffsetMax(const Vec2& value);
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the object's own space (the pivot at the origin).
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// The rectangle of the parent this one is placed in, in the parent's own space.
    Rect ParentRect() const;
    /// Own space to the parent's space.
    Mat4 LocalMatrix() const;
    /// Own space to canvas space (canvas units, (0, 0) at the lower-left corner of the view).
    Mat4 LocalToCanvas() const;
    /// Corners in canvas space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> CanvasCorners() const;
    /// The axis-aligned bounds of the corners in canvas space.
    Rect CanvasRect() const;
    /// The same in screen points.
    Rect ScreenRect() const;
    /// A canvas point in this rectangle's own space.
    Vec2 CanvasToLocal(const Vec2& canvasPoint) const;
    /// A screen point in this rectangle's own space.
    Vec2 ScreenToLocal(const Vec2& screenPoint) const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const { return LocalRect().Contains(ScreenToLocal(screenPoint)); }

    /// The rectangle transform of the parent object, or nullptr at the top of an interface tree.
    RectTransform* ParentRectTransform() const;
    /// The nearest canvas at or above this object.
    Canvas* GetCanvas() const;

    /// Asks the layout of this object and of the groups around it to be rebuilt before the next hit test or draw.
    void MarkLayoutDirty();

private:
    void Changed(bool sizeChanged);

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _anchoredPosition{0};
    Vec2 _sizeDelta{100};
};

}  // namespace engine
