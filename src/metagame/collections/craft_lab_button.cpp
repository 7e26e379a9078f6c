/*
 * Keeps a button in step with the player's level and hands. ReviseState works out the button, both
 * state objects and the badge afresh from the current profile and settings; it runs when the
 * component is enabled and after a HandMerged. A press does not touch the window itself but
 * publishes ToggleCraftLab, to which the window listens.
 */
#include "metagame/collections/craft_lab_button.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/game_settings.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace metagame {

using foundation::Hub;
using foundation::PlayerProfile;

namespace {

constexpr int32_t kDefaultLevelToUnlockCraftLab = 6;

}  // namespace

void CraftLabButton::Describe(engine::Fields& fields) {
    fields.Required("craftConfig", _craftConfig);
    fields.Required("button", _button);
    fields.Optional("levelToUnlcokText", _levelToUnlcokText);
    fields.Required("onState", _onState);
    fields.Required("offState", _offState);
    fields.Optional("indication", _indication);
    fields.Method("OnClick", this, &CraftLabButton::OnClick);
}

int32_t CraftLabButton::LevelToUnlockCraftLab() {
    engine::Ref<foundation::SettingsManager> settings = foundation::SettingsManager::Instance();
    const foundation::GameSettings* game = settings ? settings->Settings() : nullptr;
    // The default stands in both when there is no settings manager and when the manager has no
    // settings to give.
    return game ? game->LevelToUnlockCraftLab() : kDefaultLevelToUnlockCraftLab;
}

bool CraftLabButton::IsCraftLabLevelReached() {
    // The index counts from 0 and the threshold from 1, hence the added 1: with a threshold of 6,
    // index 4 gives 5 and stays locked, index 5 gives 6 and unlocks.
    return PlayerProfile::VisualLevelIndex() + 1 >= LevelToUnlockCraftLab();
}

void CraftLabButton::OnCreate() {
    if (engine::Text* text = _levelToUnlcokText.TryGet())
        text->SetText(fmt::format(kLevelToUnlockFormat, LevelToUnlockCraftLab()));
    _button->OnClick().AddListener(this, [this] { OnClick(); });
    Hub::HandMerged.Subscribe(this, [this](const std::string& id) { OnHandMerged(id); });
}

void CraftLabButton::OnEnable() {
    ReviseState();
}

void CraftLabButton::OnClick() {
    Hub::ToggleCraftLab.Publish(true);
}

void CraftLabButton::OnHandMerged(const std::string&) {
    ReviseState();
}

void CraftLabButton::ReviseState() {
    const bool unlocked = IsCraftLabLevelReached();
    _button->SetInteractable(unlocked);
    _onState->SetActive(unlocked);
    _offState->SetActive(!unlocked);
    // The recipes are not searched while the button is locked, and the badge is then off.
    if (foundation::Indication* indication = _indication.TryGet())
        indication->ToggleIndication(unlocked && _craftConfig->HasLockedAvailableCombination());
}

}  // namespace metagame
