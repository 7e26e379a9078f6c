#include "screens/results/continue_stage.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/player_profile.h"

namespace screens {

void ContinueStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Required("continueBtn", _continueBtn);
    fields.Optional("levelText", _levelText);
    fields.Optional("onShown", _onShown);
    fields.Optional("onHidden", _onHidden);
}

void ContinueStage::Initialize() {
    _continueBtn->OnClick().AddListener(this, [this] { Complete(); });
}

void ContinueStage::Show() {
    ScreenStage::Show();
    if (engine::Text* text = _levelText.TryGet())
        text->SetText(fmt::format("LEVEL {0}", foundation::PlayerProfile::VisualLevelIndex() + 1));
    _onShown.Invoke();
}

void ContinueStage::Hide() {
    // The stage player hides every stage before it plays the list; only a stage that was on has a showing to end.
    const bool wasShown = Owner().IsActiveSelf();
    ScreenStage::Hide();
    if (wasShown)
        _onHidden.Invoke();
}

}  // namespace screens
