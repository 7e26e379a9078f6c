#include "screens/results/continue_stage.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "foundation/profile/player_profile.h"

namespace screens {

void ContinueStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Required("continueBtn", _continueBtn);
    fields.Optional("levelText", _levelText);
}

void ContinueStage::Initialize() {
    _continueBtn->OnClick().AddListener(this, [this] { Complete(); });
}

void ContinueStage::Show() {
    ScreenStage::Show();
    if (engine::Text* text = _levelText.TryGet())
        text->SetText(fmt::format("LEVEL {0}", foundation::PlayerProfile::VisualLevelIndex() + 1));
}

}  // namespace screens
