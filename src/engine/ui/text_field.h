// A single-line text entry.
#pragma once

#include <string>

#include "engine/core/signal.h"
#include "engine/ui/button.h"

namespace engine {

class Text;

/// A single line of typed text. A click selects it and starts text input; typing appends, Backspace removes the
/// last character, Return or Escape or a press elsewhere ends editing. The caret object is placed after the text
/// and blinks while editing; the placeholder shows while the field is empty and not being edited.
class TextField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    static constexpr float kCaretBlinkSeconds = 0.5f;

    void Describe(Fields& fields) override;

    const std::string& GetText() const { return _text; }
    /// Sets the text (cut to the character limit), raising `onValueChanged` when it changes.
    void SetText(std::string text);
    bool IsEditing() const { return _editing; }
    void StartEditing();
    void EndEditing();

    Event<std::string>& OnValueChanged() { return _valueChanged; }
    Event<std::string>& OnEndEdit() { return _endEdit; }

    void OnPointerClick(PointerEventData& pointer) override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowText();
    void PlaceCaret();

    std::string _text;
    int _characterLimit = 0;  ///< 0: no limit
    Ref<Text> _textComponent;
    Ref<SceneObject> _placeholder;
    Ref<RectTransform> _caret;
    Event<std::string> _valueChanged;
    Event<std::string> _endEdit;
    bool _editing = false;
    double _editStart = 0;
};

}  // namespace engine
