// Pointer events: the live record of one finger's press, and the handler interfaces components implement.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

/// The record of one press, from finger down to finger up. The event system keeps it up to date while the finger
/// is down; a holder may keep it (`Shared()`) and read the finger's current position later. Positions are screen
/// points; times are unscaled seconds.
class PointerEventData : public std::enable_shared_from_this<PointerEventData> {
public:
    int fingerId = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};  ///< movement since the previous event of this finger
    double pressTime = 0;
    Ref<SceneObject> pressed;       ///< the object that took the press (press or click handler), if any
    Ref<SceneObject> rawPressed;    ///< the object hit at the press
    Ref<SceneObject> dragTarget;    ///< the object that takes the drag, if any
    Ref<SceneObject> hovered;       ///< the object under the finger now
    bool dragging = false;          ///< the drag threshold was passed and a drag handler took it
    bool eligibleForClick = false;  ///< still a candidate for a click (false once a drag started)
    bool released = false;          ///< the finger went up (or the press was cancelled)

    std::shared_ptr<PointerEventData> Shared() { return shared_from_this(); }
    /// Position in canvas units.
    Vec2 CanvasPosition() const;
};

/// Base of the pointer handler interfaces.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    /// Whether the component takes pointer events now (a label takes clicks only while it has links).
    virtual bool AcceptsPointer() const { return true; }
};

/// Receives the press of a finger over the object or its children.
class IPointerDownHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerDown(PointerEventData& pointer) = 0;
};
/// Receives the release of a press it took, wherever the finger is then; it comes before the click.
class IPointerUpHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerUp(PointerEventData& pointer) = 0;
};
/// Receives a click: the finger pressed and released over the same object without dragging.
class IPointerClickHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerClick(PointerEventData& pointer) = 0;
};
/// Receives a finger entering the object or its children.
class IPointerEnterHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerEnter(PointerEventData& pointer) = 0;
};
/// Receives a finger leaving the object and its children (or lifting off while over them).
class IPointerExitHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerExit(PointerEventData& pointer) = 0;
};
/// Told at the press that a drag may follow (a scroll view stops its glide).
class IInitializePotentialDragHandler : public virtual IPointerHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& pointer) = 0;
};
/// Receives the start of a drag once the finger moved past the drag threshold.
class IBeginDragHandler : public virtual IPointerHandler {
public:
    virtual void OnBeginDrag(PointerEventData& pointer) = 0;
};
/// Receives every movement of a drag it began.
class IDragHandler : public virtual IPointerHandler {
public:
    virtual void OnDrag(PointerEventData& pointer) = 0;
};
/// Receives the end of a drag it began.
class IEndDragHandler : public virtual IPointerHandler {
public:
    virtual void OnEndDrag(PointerEventData& pointer) = 0;
};
/// Told when it stops being the selected object (a text field ends editing).
class IDeselectHandler : public virtual IPointerHandler {
public:
    virtual void OnDeselect() = 0;
};

}  // namespace engine
