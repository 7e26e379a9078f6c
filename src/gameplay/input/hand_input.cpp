/*
 * Turns raw pointer events into presses, holds, drags and taps, and passes them on as signals. A
 * HandInput takes one finger, polls it each frame until it has lasted or moved enough to be a
 * hold, and ends it through Release, whether the finger lifts or the press is lost.
 * FullScreenInput republishes the signals of its areas but lets only one hold through at a time.
 * ControlHub copies its references into statics on creation, so they are empty before that.
 */
#include "gameplay/input/hand_input.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/input/screen.h"

namespace gameplay {

namespace {
double Now() {
    return engine::Time::GameTime();
}
}  // namespace

// HandInput ----------------------------------------------------------------------------------------------------

void HandInput::Describe(engine::Fields& fields) {
    fields.Required("rectTransform", _rectTransform);
    fields.Optional("maxClickDuration", _maxClickDuration);
    fields.Check(_maxClickDuration >= 0, "maxClickDuration cannot be negative");
}

bool HandInput::IsClickTimedOut() const {
    // With a limit of 0.15, a press at 10.0 can still be a click at 10.1 but not at 10.2.
    return Now() > _pressTime + _maxClickDuration;
}

bool HandInput::IsPointerDragged() const {
    if (!_pointer)
        return false;
    // Measured from the press point and not along the path, so a finger back at its start reads as
    // not dragged.
    const engine::Vec2 moved = _pointer->position - _pointer->pressPosition;
    return glm::dot(moved, moved) >= kDragEpsilonSquared;
}

engine::Vec2 HandInput::LocalPoint(const engine::Vec2& screenPoint) const {
    return _rectTransform->ScreenToLocal(screenPoint);
}

void HandInput::OnPointerDown(engine::PointerEventData& pointer) {
    // A second finger on the same area is ignored until the first press has ended.
    if (_pointer)
        return;
    _pointer = pointer.Shared();
    // Release leaves this id in place, so a click can still be matched to its press after _pointer
    // is empty.
    _pressedFingerId = pointer.fingerId;
    _pressTime = Now();
    _pressPos = LocalPoint(pointer.position);
    PointerDown.Publish(_pointer);
    _holdRoutine = StartRoutine(WatchForHold());
}

// Publishes the start of a hold at most once per press, and no earlier than the frame after it. A
// press released before it lasts or moves enough ends without a start.
engine::Routine HandInput::WatchForHold() {
    while (true) {
        co_await engine::NextFrame();
        if (!_pointer)
            co_return;
        if (IsPointerHeld()) {
            PointerHoldStart.Publish(_pointer);
            co_return;
        }
    }
}

void HandInput::OnUpdate() {
    if (!IsPointerHeld())
        return;
    const float width = _rectTransform->Size().x;
    // An area squeezed to nothing has no widths to measure a drag in.
    if (width <= 0)
        return;
    // Both axes are divided by the width, so equal travel counts the same in each. On an area 200
    // wide, an offset of (50, 300) becomes (0.25, 1.5) and is clamped to (0.25, 1).
    const engine::Vec2 offset = (LocalPoint(_pointer->position) - _pressPos) / width;
    _delta = glm::clamp(offset, engine::Vec2(-1), engine::Vec2(1));
}

void HandInput::OnPointerUp(engine::PointerEventData& pointer) {
    if (_pointer && _pointer->fingerId == pointer.fingerId)
        Release();
}

void HandInput::Release() {
    // Stopped before anything is published, so that no hold can start for a press that is ending.
    StopRoutine(_holdRoutine);
    _holdRoutine = {};
    // Published while the press is still tracked, so that a listener to the release still sees the finger that
    // lifts (`IsPointerDown`, the press it made); a listener that disables the area meanwhile does not release
    // it a second time.
    if (_releasing)
        return;
    _releasing = true;
    const PointerEvent released = _pointer;
    PointerUp.Publish(released);
    // Sent for a short tap too, even if no hold start went out. Listeners that care have to
    // remember whether a hold began, as FullScreenInput does.
    PointerHoldEnd.Publish(released);
    _pointer.reset();
    _releasing = false;
}

void HandInput::OnPointerClick(engine::PointerEventData& pointer) {
    if (pointer.fingerId != _pressedFingerId || IsClickTimedOut())
        return;
    Click.Publish(pointer.Shared());
}

// Ends the press with the same signals as a lifted finger, so listeners are not left in a hold
// when the area is disabled, paused or out of focus. A later lift of that finger finds no press
// and does nothing.
void HandInput::LosePress() {
    if (_pointer)
        Release();
}

void HandInput::OnPause(bool paused) {
    if (paused)
        LosePress();
}

void HandInput::OnFocus(bool focused) {
    if (!focused)
        LosePress();
}

// FullScreenInput ----------------------------------------------------------------------------------------------

void FullScreenInput::Describe(engine::Fields& fields) {
    fields.Required("inputs", _inputs);
    fields.Optional("rectTransform", _rectTransform);
}

void FullScreenInput::OnCreate() {
    for (const engine::Ref<HandInput>& ref : _inputs) {
        HandInput* input = ref.TryGet();
        if (!input)
            continue;
        input->Click.Subscribe(this, [this](const PointerEvent& pointer) { Click.Publish(pointer); });
        input->PointerDown.Subscribe(this, [this](const PointerEvent& pointer) { PointerDown.Publish(pointer); });
        input->PointerUp.Subscribe(this, [this](const PointerEvent& pointer) { PointerUp.Publish(pointer); });
        // Holds go through a filter, while taps, presses and releases of all areas pass straight
        // on.
        input->PointerHoldStart.Subscribe(this, [this](const PointerEvent& pointer) { OnHoldStart(pointer); });
        input->PointerHoldEnd.Subscribe(this, [this](const PointerEvent& pointer) { OnHoldEnd(pointer); });
    }
}

void FullScreenInput::OnHoldStart(const PointerEvent& pointer) {
    // A second hold is dropped, not queued: if it outlasts the first it is still not forwarded,
    // because its start has already passed.
    if (_pointer)
        return;
    _pointer = pointer;
    PointerHoldStart.Publish(pointer);
}

void FullScreenInput::OnHoldEnd(const PointerEvent& pointer) {
    // The finger is compared because the other area also sends a hold end, which must not finish
    // this hold.
    if (!_pointer || !pointer || pointer->fingerId != _pointer->fingerId)
        return;
    // Cleared before publishing, so a listener already reads a zero pointer position.
    _pointer.reset();
    PointerHoldEnd.Publish(pointer);
}

engine::Vec2 FullScreenInput::GetNormalizedPointerPosition() const {
    if (!_pointer)
        return engine::Vec2(0);
    const engine::Vec2 half = engine::Screen::Size() / 2.0f;
    if (half.x <= 0 || half.y <= 0)
        return engine::Vec2(0);
    // On a 1000 by 500 view the half is (500, 250), so a finger at (750, 125) gives (0.5, -0.5).
    return (_pointer->position - half) / half;
}

// ControlHub ---------------------------------------------------------------------------------------------------

void ControlHub::Describe(engine::Fields& fields) {
    fields.Required("leftHandInput", _leftHandInput);
    fields.Required("rightHandInput", _rightHandInput);
    fields.Required("fullScreenInput", _fullScreenInput);
    fields.Optional("superPowerButton", _superPowerButton);
}

void ControlHub::OnCreate() {
    LeftHandInput = _leftHandInput;
    RightHandInput = _rightHandInput;
    FullScreenInput = _fullScreenInput;
    // The button is optional, so this may stay empty and users have to check it.
    SuperPowerButton = _superPowerButton;
}

// Statics outlive the component, so without this they keep the references of the last hub created.
void ControlHub::Reset() {
    LeftHandInput = {};
    RightHandInput = {};
    FullScreenInput = {};
    SuperPowerButton = {};
}

}  // namespace gameplay
