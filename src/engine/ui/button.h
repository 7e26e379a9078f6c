// Controls a finger presses: the shared press behaviour, buttons and toggles.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Graphic;

/// The look of a control in each state.
struct ControlColors {
    Color normal = Color::White();
    Color pressed{0.85f, 0.85f, 0.85f, 1};
    Color disabled{0.6f, 0.6f, 0.6f, 0.7f};
    void Describe(Fields& fields);
};

/// A control that shows being pressed: it tints its target graphic and sinks its face (moves it down and shrinks it
/// a little) while a finger holds it and is over it. Interactable only when its own flag and the canvas groups
/// above it allow.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    static constexpr float kDefaultSinkOffset = 12;       ///< canvas units the face moves down when pressed
    static constexpr float kDefaultPressedScale = 0.97f;  ///< scale of the face when pressed

    void Describe(Fields& fields) override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Own flag and every canvas group above.
    bool IsInteractable() const;
    /// A finger holds the control and is over it.
    bool IsPressed() const;
    /// The graphic tinted by the state colours.
    void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }
    /// The rectangle that sinks while pressed (nullptr: only the control's own object shrinks).
    void SetFace(RectTransform* face) { _face = face; }

    void OnPointerDown(PointerEventData& pointer) override;
    void OnPointerUp(PointerEventData& pointer) override;
    void OnPointerEnter(PointerEventData& pointer) override;
    void OnPointerExit(PointerEventData& pointer) override;

protected:
    void OnUpdate() override { RefreshLook(); }
    void OnDisable() override;
    void RefreshLook();

    bool _interactable = true;
    Ref<Graphic> _targetGraphic;
    ControlColors _colors;
    Ref<RectTransform> _face;  ///< what sinks when pressed (the face above the darker lower edge)
    float _sinkOffset = kDefaultSinkOffset;
    float _pressedScale = kDefaultPressedScale;

private:
    void ApplySink(bool sunk);

    std::vector<int> _pressingFingers;
    std::vector<int> _hoveringFingers;
    bool _sunk = false;
    Vec2 _restPosition{0};
    Vec3 _restScale{1};
};

/// A button: raises `onClick` when a finger presses and releases it while over it, without dragging.
class Button : public Selectable, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    Event<>& OnClick() { return _onClick; }
    /// Clicks the button as a finger would (does nothing while it is not interactable).
    void Click();
    void OnPointerClick(PointerEventData& pointer) override;

private:
    Event<> _onClick;
};

/// A switch: a click flips it; its check mark object is active while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    void Describe(Fields& fields) override;
    bool IsOn() const { return _isOn; }
    /// Sets the state, raising `onValueChanged` when it changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);
    Event<bool>& OnValueChanged() { return _valueChanged; }
    void OnPointerClick(PointerEventData& pointer) override;

protected:
    void OnCreate() override;

private:
    void ShowCheckMark();

    bool _isOn = false;
    Ref<SceneObject> _checkMark;
    Event<bool> _valueChanged;
};

}  // namespace engine
