// A scroll view: content dragged inside a viewport, with inertia and an elastic or clamped edge.
#pragma once

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/input/screen.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;

/// What happens when the content is dragged past its edge.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Moves its content rectangle inside the viewport by drags. Each axis can be switched on or off apart from the
/// component's own enabled flag. A press on a child control clicks it unless the finger moves past the drag
/// threshold, which hands the press to the scroll view. After a drag the content glides and slows down; past the
/// edge it springs back (elastic) or stops (clamped).
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
public:
    static constexpr float kDefaultElasticity = 0.1f;          ///< seconds to spring back
    static constexpr float kDefaultDecelerationRate = 0.135f;  ///< share of the speed kept after one second
    static constexpr float kStopSpeed = 1;                     ///< canvas units per second under which gliding stops

    void Describe(Fields& fields) override;

    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool value) { _horizontal = value; }
    void SetVertical(bool value) { _vertical = value; }
    ScrollMovement Movement() const { return _movement; }
    void SetMovement(ScrollMovement movement) { _movement = movement; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    RectTransform* Content() const { return _content.TryGet(); }
    void SetContent(RectTransform* content) { _content = content; }
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = Vec2(0); }
    bool IsDragging() const { return _dragging; }

    /// Scroll position per axis: 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vec2& position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    /// Scrolls (at once) so that a descendant of the content is centred in the viewport, as far as the content allows.
    void ScrollToChild(const RectTransform& child);

    /// The content's bounds and the viewport's, in the viewport's own space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    /// Raised with the normalized position whenever the content moves.
    Event<Vec2>& OnValueChanged() { return _valueChanged; }

    void OnInitializePotentialDrag(PointerEventData& pointer) override;
    void OnBeginDrag(PointerEventData& pointer) override;
    void OnDrag(PointerEventData& pointer) override;
    void OnEndDrag(PointerEventData& pointer) override;

protected:
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    RectTransform& ViewportRect() const;
    /// How far the content must move along the enabled axes to bring its edges back to the viewport's, after
    /// moving it by `delta`.
    Vec2 EdgeOffset(const Vec2& delta) const;
    void SetContentPosition(Vec2 position);
    Vec2 PointerInViewport(const PointerEventData& pointer) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    ScrollMovement _movement = ScrollMovement::Elastic;
    float _elasticity = kDefaultElasticity;
    bool _inertia = true;
    float _decelerationRate = kDefaultDecelerationRate;
    Event<Vec2> _valueChanged;

    bool _dragging = false;
    int _dragFinger = -1;
    Vec2 _pointerStart{0};
    Vec2 _contentStart{0};
    Vec2 _velocity{0};
    Vec2 _previousPosition{0};
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::ScrollMovement, {0, "Unrestricted"}, {1, "Elastic"}, {2, "Clamped"});
