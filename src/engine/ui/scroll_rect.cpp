/*
 * Scrolls by changing the content's anchored position, with edges measured in the viewport's
 * space. Drag handlers place the content relative to where the drag began; OnLateUpdate measures
 * the drag's speed, then uses it to glide after release or springs the content back from an edge.
 * EdgeOffset supplies the correction that keeps the content covering the view. Drags, glides and
 * direct positioning all end in SetContentPosition, which holds disabled axes still and reports
 * changes.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Below this (canvas units) the content counts as touching the viewport's edge.
constexpr float kEdgeTolerance = 0.001f;
// How quickly the glide speed follows the drag speed, per second.
constexpr float kVelocityFollowRate = 10;
// How stiff the rubber band is past the edge: a pull of the viewport's size moves the content this share of it.
constexpr float kRubberStiffness = 0.55f;

// Resistance grows with the pull, and the result stays below the view's size. A pull of 100 in a
// view of 100 gives 1 - 1 / 1.55, so about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    float magnitude = 1 - 1 / (std::abs(overStretching) * kRubberStiffness / viewSize + 1);
    return magnitude * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Describe(Fields& fields) {
    fields.Required("content", _content);
    fields.Optional("viewport", _viewport);
    fields.Optional("horizontal", _horizontal);
    fields.Optional("vertical", _vertical);
    fields.Optional("movement", _movement);
    fields.Optional("elasticity", _elasticity);
    fields.Optional("inertia", _inertia);
    fields.Optional("decelerationRate", _decelerationRate);
    fields.Optional("onValueChanged", _valueChanged);
}

// Without a viewport the object's own rectangle serves, so the object must then have a
// RectTransform.
RectTransform& ScrollRect::ViewportRect() const {
    if (RectTransform* viewport = _viewport.TryGet())
        return *viewport;
    return *Owner().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    return ViewportRect().LocalRect();
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = _content.TryGet();
    if (!content)
        return {};
    Mat4 toViewport = glm::inverse(ViewportRect().LocalToCanvas());
    Vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Vec2& corner : content->CanvasCorners()) {
        Vec2 point(toViewport * Vec4(corner, 0, 1));
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    // Content smaller than the viewport behaves as if it were as large, placed by its pivot.
    Vec2 size = max - min, centre = (min + max) * 0.5f;
    Vec2 viewSize = ViewBounds().Size();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - size[axis];
        if (excess > 0) {
            // Keeps the pivot's side in place while the bounds grow. Content from 40 to 100 in a
            // view from 0 to 100 with pivot 1 has an excess of 40; its centre goes from 70 to 50,
            // giving bounds from 0 to 100.
            centre[axis] -= excess * (content->Pivot()[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return Rect::FromMinMax(centre - size * 0.5f, centre + size * 0.5f);
}

// Returns what must be added after a move by `delta` to close a gap at an edge, or zero on axes
// that are disabled or have no gap.
Vec2 ScrollRect::EdgeOffset(const Vec2& delta) const {
    Vec2 offset(0);
    if (_movement == ScrollMovement::Unrestricted)
        return offset;
    Rect content = ContentBounds(), view = ViewBounds();
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        // With a view from 0 to 100 and content from -50 to 150, a move of 70 puts the low edge at
        // 20, so the correction is -20.
        float minOffset = view.Min()[axis] - (content.Min()[axis] + delta[axis]);
        float maxOffset = view.Max()[axis] - (content.Max()[axis] + delta[axis]);
        if (minOffset < -kEdgeTolerance) {
            offset[axis] = minOffset;
        } else if (maxOffset > kEdgeTolerance) {
            offset[axis] = maxOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = _content.TryGet();
    if (!content)
        return;
    Vec2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    // Compared after the disabled axes are restored, so a move along a locked axis alone raises no
    // event.
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    _valueChanged.Invoke(NormalizedPosition());
}

Vec2 ScrollRect::NormalizedPosition() const {
    Rect content = ContentBounds(), view = ViewBounds();
    Vec2 result(0);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = content.Size()[axis] - view.Size()[axis];
        // Content from -50 to 150 in a view from 0 to 100 hides 100 and gives 50 / 100 = 0.5. An
        // axis with nothing hidden reports 0, which also avoids dividing by zero.
        if (hidden > kEdgeTolerance)
            result[axis] = (view.Min()[axis] - content.Min()[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vec2& position) {
    RectTransform* content = _content.TryGet();
    if (!content)
        return;
    // Queued layouts can still resize the content, so they must run before its bounds are read.
    LayoutRebuilder::RebuildDirty();
    Rect bounds = ContentBounds(), view = ViewBounds();
    Vec2 target = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.Size()[axis] - view.Size()[axis];
        // At position 1 with 100 hidden, the content's low edge belongs 100 below the view's,
        // which lines up the high edges.
        float desiredMin = view.Min()[axis] - position[axis] * std::max(hidden, 0.0f);
        target[axis] += desiredMin - bounds.Min()[axis];
    }
    _velocity = Vec2(0);
    SetContentPosition(target);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({NormalizedPosition().x, value});
}

void ScrollRect::ScrollToChild(const RectTransform& child) {
    RectTransform* content = _content.TryGet();
    if (!content)
        return;
    LayoutRebuilder::RebuildDirty();
    Vec2 childCentre = ViewportRect().CanvasToLocal(child.CanvasRect().Center());
    Vec2 position = content->AnchoredPosition() + (ViewBounds().Center() - childCentre);
    // A child near the end of the content stops short of the centre, so that no gap opens at the
    // edge.
    if (_movement != ScrollMovement::Unrestricted)
        position += EdgeOffset(position - content->AnchoredPosition());
    _velocity = Vec2(0);
    SetContentPosition(position);
}

Vec2 ScrollRect::PointerInViewport(const PointerEventData& pointer) const {
    return ViewportRect().ScreenToLocal(pointer.position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = Vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& pointer) {
    // The first finger owns the drag; others are ignored until it ends.
    if (_dragging || !_content)
        return;
    _dragging = true;
    _dragFinger = pointer.fingerId;
    _pointerStart = PointerInViewport(pointer);
    _contentStart = _content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& pointer) {
    if (!_dragging || pointer.fingerId != _dragFinger || !_content)
        return;
    // Measured from the drag's start rather than the last event, so edge corrections do not add up
    // over the drag.
    Vec2 position = _contentStart + (PointerInViewport(pointer) - _pointerStart);
    Vec2 offset = EdgeOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movement == ScrollMovement::Elastic) {
        Vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            // The content was just put back at the edge; this lets it out again by the damped
            // amount. A pull 100 past the edge of a view of 100 shows as about 35.5.
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& pointer) {
    if (pointer.fingerId == _dragFinger)
        _dragging = false;
}

void ScrollRect::OnLateUpdate() {
    RectTransform* content = _content.TryGet();
    float dt = Time::UnscaledDeltaTime();
    // A zero time step is skipped because the drag speed below divides by it.
    if (!content || dt <= 0)
        return;
    Vec2 offset = EdgeOffset(Vec2(0));
    if (!_dragging && (offset != Vec2(0) || _velocity != Vec2(0))) {
        Vec2 position = content->AnchoredPosition();
        const bool enabled[2] = {_horizontal, _vertical};
        for (int axis = 0; axis < 2; ++axis) {
            if (!enabled[axis]) {
                _velocity[axis] = 0;
            } else if (_movement == ScrollMovement::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                // The target is the edge itself, and the spring starts from the glide's speed, so
                // a fast glide runs on past the edge before returning.
                position[axis] =
                    math::SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
                _velocity[axis] = std::abs(speed) < kStopSpeed ? 0 : speed;
            } else if (_inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to about 316 after half a second.
                _velocity[axis] *= std::pow(_decelerationRate, dt);
                if (std::abs(_velocity[axis]) < kStopSpeed)
                    _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (_movement == ScrollMovement::Clamped)
            position += EdgeOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        Vec2 dragVelocity = (content->AnchoredPosition() - _previousPosition) / dt;
        // Blending evens out jerky movement and lets the speed fade while the finger rests. A step
        // of 0.02 s takes a fifth of the new speed; the cap at 1 prevents overshoot on long
        // frames.
        _velocity = glm::mix(_velocity, dragVelocity, std::min(dt * kVelocityFollowRate, 1.0f));
    }
    // Recorded outside drags too, so a new drag's first speed covers one step and not the distance
    // since the last drag.
    _previousPosition = content->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    // Frees the drag's ownership, since a drag left open would make OnBeginDrag refuse the next
    // one.
    _dragging = false;
    _velocity = Vec2(0);
}

}  // namespace engine
