// The touch areas of a level: one per hand, each telling a tap from a held drag, the merged input that lets a tap
// anywhere reach the tap hands, and the hub that makes them reachable from anywhere.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/levels/screen_links.h"

namespace gameplay {

/// The record of a finger's press as the touch areas pass it on; it keeps following the finger while it is down.
using PointerEvent = std::shared_ptr<engine::PointerEventData>;

/// One hand's touch area: tracks one press at a time, tells a short tap from a held drag, and gives the drag as an
/// offset in area widths.
class HandInput final : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
public:
    static constexpr float kDefaultMaxClickDuration = 0.15f;  // seconds from press to click
    // Any movement at all makes a press a drag: squared screen points.
    static constexpr float kDragEpsilonSquared = 1e-10f;

    void Describe(engine::Fields& fields) override;

    engine::Subject<PointerEvent> PointerDown;
    engine::Subject<PointerEvent> PointerUp;
    engine::Subject<PointerEvent> PointerHoldStart;
    engine::Subject<PointerEvent> PointerHoldEnd;
    engine::Subject<PointerEvent> Click;

    /// The drag from the press point, each axis in area widths and clamped to [-1, 1] on its own. It keeps its last
    /// value after a release, until the next held drag writes it.
    const engine::Vec2& Delta() const { return _delta; }
    bool IsPointerDown() const { return static_cast<bool>(_pointer); }
    bool IsClickTimedOut() const;
    bool IsPointerDragged() const;
    /// A press is tracked and it has either lasted past the click time or moved.
    bool IsPointerHeld() const { return IsPointerDown() && (IsClickTimedOut() || IsPointerDragged()); }

    void OnPointerDown(engine::PointerEventData& pointer) override;
    void OnPointerUp(engine::PointerEventData& pointer) override;
    void OnPointerClick(engine::PointerEventData& pointer) override;

protected:
    void OnUpdate() override;
    void OnDisable() override { LosePress(); }
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;

private:
    engine::Routine WatchForHold();
    void Release();
    void LosePress();
    engine::Vec2 LocalPoint(const engine::Vec2& screenPoint) const;

    engine::Ref<engine::RectTransform> _rectTransform;
    float _maxClickDuration = kDefaultMaxClickDuration;
    engine::Vec2 _delta{0};
    PointerEvent _pointer;
    bool _releasing = false;  // publishing a release
    // The finger of the latest press taken: a click of a finger whose press was dropped must not count as a tap.
    int _pressedFingerId = -1;
    engine::Vec2 _pressPos{0};
    double _pressTime = 0;
    engine::RoutineId _holdRoutine;
};

/// Both hands' touch areas as one: every tap, press and release, and the first of two simultaneous holds.
class FullScreenInput final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    engine::Subject<PointerEvent> PointerDown;
    engine::Subject<PointerEvent> PointerUp;
    engine::Subject<PointerEvent> PointerHoldStart;
    engine::Subject<PointerEvent> PointerHoldEnd;
    engine::Subject<PointerEvent> Click;

    /// The forwarded hold's finger on the view, each axis in [-1, 1] from the centre; zero when no hold is forwarded.
    engine::Vec2 GetNormalizedPointerPosition() const;

protected:
    void OnCreate() override;

private:
    void OnHoldStart(const PointerEvent& pointer);
    void OnHoldEnd(const PointerEvent& pointer);

    std::vector<engine::Ref<HandInput>> _inputs;
    engine::Ref<engine::RectTransform> _rectTransform;
    PointerEvent _pointer;
};

/// Makes the level's touch areas and the super-power button reachable from anywhere, once it is created.
class ControlHub final : public engine::Component {
public:
    static inline engine::Ref<HandInput> LeftHandInput;
    static inline engine::Ref<HandInput> RightHandInput;
    static inline engine::Ref<gameplay::FullScreenInput> FullScreenInput;
    static inline engine::Ref<ISuperPowerButton> SuperPowerButton;

    void Describe(engine::Fields& fields) override;
    /// Forgets the statics (a fresh game in the same process).
    static void Reset();

protected:
    void OnCreate() override;

private:
    engine::Ref<HandInput> _leftHandInput;
    engine::Ref<HandInput> _rightHandInput;
    engine::Ref<gameplay::FullScreenInput> _fullScreenInput;
    engine::Ref<ISuperPowerButton> _superPowerButton;
};

}  // namespace gameplay
