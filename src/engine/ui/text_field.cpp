/*
 * Holds the typed text of one field and pushes each change to a label, a placeholder and a caret.
 * Typing, Backspace and outside callers all go through SetText, which cuts, compares, stores,
 * redisplays and then raises onValueChanged. StartEditing and EndEditing bracket an edit, and
 * `_editing` guards both, so a repeated call does nothing.
 */
#include "engine/ui/text_field.h"

#include <cmath>
#include <limits>

#include "engine/content/fields.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

/// Cuts UTF-8 text after `limit` characters.
void CutToCharacters(std::string& text, int limit) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        // Counting lead bytes puts the cut just before character limit + 1, so no character is
        // split: with limit 2, "aéb" (4 bytes) is resized to 3 bytes, "aé".
        if (count++ == limit) {
            text.resize(i);
            return;
        }
    }
}

void RemoveLastCharacter(std::string& text) {
    // Continuation bytes go first, then the lead byte they belong to; an empty string stays empty.
    while (!text.empty() && IsContinuationByte(text.back()))
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

}  // namespace

void TextField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Optional("text", _text);
    fields.Optional("characterLimit", _characterLimit);
    fields.Optional("textComponent", _textComponent);
    fields.Optional("placeholder", _placeholder);
    fields.Optional("caret", _caret);
    fields.Optional("onValueChanged", _valueChanged);
    fields.Optional("onEndEdit", _endEdit);
}

void TextField::SetText(std::string text) {
    if (_characterLimit > 0)
        CutToCharacters(text, _characterLimit);
    // Compared after the cut: with limit 3, "abc" plus a typed "d" comes back as "abc" and raises
    // no event.
    if (text == _text)
        return;
    _text = std::move(text);
    ShowText();
    _valueChanged.Invoke(_text);
}

void TextField::StartEditing() {
    if (_editing || !IsInteractable())
        return;
    _editing = true;
    _editStart = Time::UnscaledTime();
    EventSystem::SetSelected(&Owner());
    Input::StartTextInput();
    ShowText();
}

void TextField::EndEditing() {
    if (!_editing)
        return;
    // Cleared before the selection changes, so that an EndEditing reached through OnDeselect
    // returns at the guard and onEndEdit is raised once.
    _editing = false;
    Input::StopTextInput();
    if (EventSystem::Selected() == &Owner())
        EventSystem::SetSelected(nullptr);
    ShowText();
    _endEdit.Invoke(_text);
}

void TextField::OnPointerClick(PointerEventData&) {
    StartEditing();
}

void TextField::OnDeselect() {
    EndEditing();
}

void TextField::OnCreate() {
    ShowText();
}

void TextField::OnUpdate() {
    Selectable::OnUpdate();
    if (!_editing)
        return;
    if (!Input::TypedText().empty())
        SetText(_text + Input::TypedText());
    if (Input::WasKeyPressed(Key::Backspace)) {
        std::string shorter = _text;
        RemoveLastCharacter(shorter);
        SetText(shorter);
    }
    if (Input::WasKeyPressed(Key::Return) || Input::WasKeyPressed(Key::Escape))
        EndEditing();
    PlaceCaret();
}

void TextField::OnDisable() {
    // An edit in progress ends here too, which stops text input and raises onEndEdit.
    EndEditing();
    Selectable::OnDisable();
}

void TextField::ShowText() {
    if (Text* text = _textComponent.TryGet())
        text->SetText(_text);
    if (SceneObject* placeholder = _placeholder.TryGet())
        placeholder->SetActive(_text.empty() && !_editing);
    PlaceCaret();
}

void TextField::PlaceCaret() {
    RectTransform* caret = _caret.TryGet();
    if (!caret)
        return;
    // A full blink takes 1 second: 1.3 s into the edit the remainder is 0.3 and the caret shows;
    // at 1.7 s it is 0.7 and the caret is hidden.
    bool visible =
        _editing && std::fmod(Time::UnscaledTime() - _editStart, 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    caret->Owner().SetActive(visible);
    // The caret is anchored at the label's left edge and moves right by the width of the text.
    float width = 0;
    if (const Text* text = _textComponent.TryGet())
        width = text->PreferredSize(std::numeric_limits<float>::infinity()).x;
    caret->SetAnchoredPosition({width, caret->AnchoredPosition().y});
}

}  // namespace engine
