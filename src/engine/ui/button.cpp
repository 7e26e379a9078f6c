/*
 * Turns pointer events into the look and the actions of pressable controls. Down, up, enter and
 * exit events maintain two lists of finger ids, and RefreshLook derives tint and sink from those
 * lists and the interactable state, after an event as well as on update. Clicks arrive as a
 * separate event: a button raises its signal, a toggle flips its state. Sinking is relative to a
 * remembered rest pose, so ApplySink acts on transitions only.
 */
#include "engine/ui/button.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

void AddOnce(std::vector<int>& fingers, int id) {
    if (std::find(fingers.begin(), fingers.end(), id) == fingers.end())
        fingers.push_back(id);
}

}  // namespace

void ControlColors::Describe(Fields& fields) {
    fields.Optional("normal", normal);
    fields.Optional("pressed", pressed);
    fields.Optional("disabled", disabled);
}

void Selectable::Describe(Fields& fields) {
    fields.Optional("interactable", _interactable);
    fields.Optional("targetGraphic", _targetGraphic);
    fields.Optional("colors", _colors);
    fields.Optional("face", _face);
    fields.Optional("sinkOffset", _sinkOffset);
    fields.Optional("pressedScale", _pressedScale);
}

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    RefreshLook();
}

// The owner is tested before Owner() is used, so a control without one counts as not interactable.
bool Selectable::IsInteractable() const {
    return _interactable && OwnerPointer() && CanvasGroup::Of(Owner()).interactable;
}

// One finger must be in both lists: finger 1 holding from outside while finger 2 merely hovers is
// no press.
bool Selectable::IsPressed() const {
    return std::any_of(_pressingFingers.begin(), _pressingFingers.end(), [this](int id) {
        return std::find(_hoveringFingers.begin(), _hoveringFingers.end(), id) != _hoveringFingers.end();
    });
}

void Selectable::OnPointerDown(PointerEventData& pointer) {
    // A press that starts while the control is off is not recorded, so turning it on under a held
    // finger does not show it pressed.
    if (!IsInteractable())
        return;
    AddOnce(_pressingFingers, pointer.fingerId);
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData& pointer) {
    std::erase(_pressingFingers, pointer.fingerId);
    RefreshLook();
}

void Selectable::OnPointerEnter(PointerEventData& pointer) {
    AddOnce(_hoveringFingers, pointer.fingerId);
    RefreshLook();
}

void Selectable::OnPointerExit(PointerEventData& pointer) {
    std::erase(_hoveringFingers, pointer.fingerId);
    RefreshLook();
}

void Selectable::OnDisable() {
    // The event system skips disabled components, so the up and exit of these fingers would not
    // arrive, and stale ids would show a press after enabling again.
    _pressingFingers.clear();
    _hoveringFingers.clear();
    RefreshLook();
}

void Selectable::RefreshLook() {
    bool interactable = IsInteractable();
    bool pressed = interactable && IsPressed() && IsActiveAndEnabled();
    if (Graphic* graphic = _targetGraphic.TryGet())
        graphic->SetTransitionTint(!interactable ? _colors.disabled : pressed ? _colors.pressed : _colors.normal);
    ApplySink(pressed);
}

void Selectable::ApplySink(bool sunk) {
    // Without this return, a held control would save its sunk scale as the rest scale on the next
    // update and keep shrinking: 0.97, then 0.9409.
    if (sunk == _sunk)
        return;
    _sunk = sunk;
    RectTransform* face = _face.TryGet();
    SceneObject& scaled = face ? face->Owner() : Owner();
    if (sunk) {
        _restScale = scaled.LocalScale();
        scaled.SetLocalScale(_restScale * _pressedScale);
        if (face) {
            _restPosition = face->AnchoredPosition();
            // With the default offset of 12, a face resting at y 100 moves to y 88.
            face->SetAnchoredPosition(_restPosition - Vec2(0, _sinkOffset));
        }
    } else {
        scaled.SetLocalScale(_restScale);
        if (face)
            face->SetAnchoredPosition(_restPosition);
    }
}

void Button::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Optional("onClick", _onClick);
    fields.Method("Click", this, &Button::Click);
}

void Button::Click() {
    if (IsInteractable() && IsActiveAndEnabled())
        _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

void Toggle::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Optional("isOn", _isOn);
    fields.Optional("checkMark", _checkMark);
    fields.Optional("onValueChanged", _valueChanged);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (_isOn == on)
        return;
    // State and check mark change before the event is raised, so listeners already see the new
    // value.
    _isOn = on;
    ShowCheckMark();
    if (notify)
        _valueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::OnCreate() {
    ShowCheckMark();
}

void Toggle::ShowCheckMark() {
    if (SceneObject* mark = _checkMark.TryGet())
        mark->SetActive(_isOn);
}

}  // namespace engine
