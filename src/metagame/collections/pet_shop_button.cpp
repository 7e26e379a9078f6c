/*
 * Keeps the lobby's pet shop button in step with the player's progress. OnEnable and the hub's
 * PetUnlocked signal both lead to ReviseState, which derives the look and the badge afresh from
 * the profile and the pets manager, so no unlocked flag is stored here. A click publishes
 * TogglePetShop on the hub and leaves showing the shop to its subscribers.
 */
#include "metagame/collections/pet_shop_button.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "foundation/config/game_settings.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"

namespace metagame {

using foundation::Hub;
using foundation::PetsManager;

namespace {

/// The level number that opens the shop; the settings' default when the scene has no settings.
int32_t LevelToUnlockPetsShop() {
    engine::Ref<foundation::SettingsManager> manager = foundation::SettingsManager::Instance();
    const foundation::GameSettings* settings = manager ? manager->Settings() : nullptr;
    // A default-built GameSettings supplies the level when either the manager or its settings are
    // absent.
    return settings ? settings->LevelToUnlockPetsShop() : foundation::GameSettings().LevelToUnlockPetsShop();
}

}  // namespace

void PetShopButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Optional("levelToUnlcokText", _levelToUnlcokText);
    fields.Required("onState", _onState);
    fields.Required("offState", _offState);
    fields.Optional("indication", _indication);
}

void PetShopButton::OnCreate() {
    if (engine::Text* text = _levelToUnlcokText.TryGet())
        text->SetText(fmt::format("lvl {0}", LevelToUnlockPetsShop()));
    _button->OnClick().AddListener(this, [this] { OnClick(); });
    // The pet's id is ignored: a first pet can open the shop below the level, so the whole state
    // is worked out again.
    Hub::PetUnlocked.Subscribe(this, [this](const std::string&) { ReviseState(); });
}

void PetShopButton::OnEnable() {
    ReviseState();
}

void PetShopButton::OnClick() {
    Hub::TogglePetShop.Publish(true);
}

bool PetShopButton::IsShopUnlocked() const {
    // The index counts from 0 and the setting from 1: with an unlock level of 5, index 4 gives 5
    // >= 5 and opens the shop.
    if (foundation::PlayerProfile::VisualLevelIndex() + 1 >= LevelToUnlockPetsShop())
        return true;
    engine::Ref<PetsManager> pets = PetsManager::Instance();
    return pets && pets->HasUnlockedPets();
}

void PetShopButton::ReviseState() {
    const bool unlocked = IsShopUnlocked();
    _button->SetInteractable(unlocked);
    _onState->SetActive(unlocked);
    _offState->SetActive(!unlocked);
    ReviseIndicationState();
}

void PetShopButton::ReviseIndicationState() {
    foundation::Indication* indication = _indication.TryGet();
    if (!indication)
        return;
    engine::Ref<PetsManager> pets = PetsManager::Instance();
    // The badge needs an open shop too, so new pets alone do not light it.
    indication->ToggleIndication(IsShopUnlocked() && pets && pets->HasNewPets());
}

}  // namespace metagame
