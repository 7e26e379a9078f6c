/*
 * Shows the debug entries as rows and routes clicks and typed text back into them. DebugPanel
 * checks for F1 at each update; the first opening fills the list from the debug options, with a
 * title where a new category begins and a row for each entry. A row keeps its own copy of its
 * entry, whose functions still reach the shared option values. While the panel is open, each
 * update refreshes the rows, so changes made elsewhere appear.
 */
#include "store/debug/debug_panel.h"

#include <string>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "store/debug/debug_options.h"

namespace store {

// DebugEntryRow --------------------------------------------------------------------------------------------------

void DebugEntryRow::Describe(engine::Fields& fields) {
    fields.Required("label", _label);
    // Optional because action and value rows come from different templates; code using these
    // controls must test for each one.
    fields.Optional("button", _button);
    fields.Optional("field", _field);
    fields.Optional("value", _value);
    fields.Optional("minus", _minus);
    fields.Optional("plus", _plus);
}

void DebugEntryRow::OnCreate() {
    if (engine::Button* button = _button.TryGet())
        button->OnClick().AddListener(this, [this] {
            // The listener can exist before an entry is bound, and a value entry has no run
            // function, so both are checked.
            if (_bound && _entry.run)
                _entry.run();
        });
    if (engine::Button* minus = _minus.TryGet())
        minus->OnClick().AddListener(this, [this] { Step(-1); });
    if (engine::Button* plus = _plus.TryGet())
        plus->OnClick().AddListener(this, [this] { Step(1); });
    if (engine::TextField* field = _field.TryGet())
        field->OnEndEdit().AddListener(this, [this](const std::string& text) { Commit(text); });
}

void DebugEntryRow::Bind(const DebugEntry& entry) {
    // Copied, because Fill passes an element of a temporary list.
    _entry = entry;
    _bound = true;
    _label->SetText(entry.Label());
    // Numbers and read-only texts share one template, so the controls that do not fit the kind are
    // hidden here.
    const bool number = entry.kind == DebugEntryKind::Integer || entry.kind == DebugEntryKind::UnsignedInteger;
    if (engine::TextField* field = _field.TryGet())
        field->Owner().SetActive(number);
    if (engine::Button* minus = _minus.TryGet())
        minus->Owner().SetActive(number);
    if (engine::Button* plus = _plus.TryGet())
        plus->Owner().SetActive(number);
    if (engine::Text* value = _value.TryGet())
        value->Owner().SetActive(entry.kind == DebugEntryKind::ReadOnlyText);
    Refresh();
}

void DebugEntryRow::Refresh() {
    if (!_bound || !_entry.IsValue())
        return;
    const std::string text = _entry.ValueText();
    if (_entry.kind == DebugEntryKind::ReadOnlyText) {
        // This runs at each update while the panel is open, so the text is set only when it
        // differs.
        if (engine::Text* value = _value.TryGet(); value && value->GetText() != text)
            value->SetText(text);
        return;
    }
    engine::TextField* field = _field.TryGet();
    // A field being edited is left alone, or the refresh would overwrite half-typed digits.
    if (field && !field->IsEditing() && field->GetText() != text)
        field->SetText(text);
}

void DebugEntryRow::Step(int delta) {
    if (!_bound || !_entry.setNumber)
        return;
    // The entry's own text check keeps the value inside its type: a step past either end is refused.
    try {
        // The sum is made in 64 bits, so it does not wrap at the 32-bit ends: 0 − 1 on an unsigned
        // entry gives "-1", which is refused, and the value stays 0.
        _entry.SetFromText(std::to_string(_entry.getNumber() + delta));
    } catch (const DebugEntryError&) {
    }
    Refresh();
}

void DebugEntryRow::Commit(const std::string& text) {
    if (!_bound)
        return;
    try {
        _entry.SetFromText(text);
    } catch (const DebugEntryError& error) {
        engine::Log::Info("debug panel: {}", error.what());
    }
    // Also done after a refusal, so the field returns to the stored value; after a success it
    // shows the plain form, "7" for "+7".
    Refresh();
}

// DebugPanel -----------------------------------------------------------------------------------------------------

void DebugPanel::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("list", _list);
    fields.Required("categoryTemplate", _categoryTemplate);
    fields.Required("actionTemplate", _actionTemplate);
    fields.Required("valueTemplate", _valueTemplate);
}

void DebugPanel::Create() {
    engine::SceneObject& panel = engine::Content::LoadTemplate(kTemplate)->Instantiate(nullptr);
    engine::Scenes::DontDestroyOnLoad(panel);
}

void DebugPanel::OnCreate() {
    // Hides only the root; OnUpdate still has to run while the panel is closed to notice F1.
    _root->SetActive(false);
}

void DebugPanel::OnUpdate() {
    if (engine::Input::WasKeyPressed(engine::Key::F1))
        Toggle();
    if (!IsOpen())
        return;
    // The driver and the game change values too; what the panel shows follows them.
    for (const engine::Ref<DebugEntryRow>& row : _rows) {
        if (DebugEntryRow* live = row.TryGet())
            live->Refresh();
    }
}

bool DebugPanel::IsOpen() const {
    return _root->IsActiveSelf();
}

void DebugPanel::Toggle() {
    if (!_filled)
        Fill();
    _root->SetActive(!IsOpen());
}

void DebugPanel::Fill() {
    _filled = true;
    std::string category;
    for (const DebugEntry& entry : DebugOptions::Instance().Entries()) {
        // Compared with the previous entry only, so a category split in two would get two titles.
        if (entry.category != category) {
            category = entry.category;
            engine::SceneObject& title = _categoryTemplate->Instantiate(_list.TryGet());
            if (auto* text = title.GetComponentInChildren<engine::Text>(true))
                text->SetText(category);
        }
        const engine::Ref<engine::Template>& rowTemplate = entry.IsValue() ? _valueTemplate : _actionTemplate;
        engine::SceneObject& made = rowTemplate->Instantiate(_list.TryGet());
        made.SetName(entry.name);
        if (auto* row = made.GetComponent<DebugEntryRow>()) {
            row->Bind(entry);
            _rows.emplace_back(row);
        }
    }
}

}  // namespace store
