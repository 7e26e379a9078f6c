// The development overlay over everything in a `--debug` run: the debug options' entries by category, a button for
// each action and a field for each value. F1 opens and closes it; nothing of it exists in an ordinary run.
#pragma once

#include <vector>

#include "engine/content/content.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "store/debug/debug_entry.h"

namespace store {

/// One line of the panel, made from a row template: a category's title, an action's button, or a value's label
/// with its field (typed digits, or − and + by one step); a read-only text shows in the field's place.
class DebugEntryRow final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Shows the entry and makes the row's controls use it.
    void Bind(const DebugEntry& entry);
    /// Shows the entry's value again unless it is being typed.
    void Refresh();

protected:
    void OnCreate() override;

private:
    void Step(int delta);
    void Commit(const std::string& text);

    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::TextField> _field;
    engine::Ref<engine::Text> _value;
    engine::Ref<engine::Button> _minus;
    engine::Ref<engine::Button> _plus;
    DebugEntry _entry;
    bool _bound = false;
};

/// The panel itself: fills its list from the debug options when first opened.
class DebugPanel final : public engine::Component {
public:
    static constexpr const char* kTemplate = "debug/debug_panel";

    void Describe(engine::Fields& fields) override;

    /// Makes the panel for this run (closed) and keeps it across scene loads; the app calls it in a `--debug` run.
    static void Create();

    void Toggle();
    bool IsOpen() const;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Fill();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::SceneObject> _list;
    engine::Ref<engine::Template> _categoryTemplate;
    engine::Ref<engine::Template> _actionTemplate;
    engine::Ref<engine::Template> _valueTemplate;
    std::vector<engine::Ref<DebugEntryRow>> _rows;
    bool _filled = false;
};

}  // namespace store
