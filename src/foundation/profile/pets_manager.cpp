/*
 * Static operations read and change the pets in the player record and publish the changes, while
 * queries over the configured list need the registered instance. The found pet is kept in static
 * fields, filled by PetFound and emptied when the next level starts loading. Upgrade levels are
 * repaired on creation, before any of the handlers is subscribed.
 */
#include "foundation/profile/pets_manager.h"

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/keyed_entries.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

namespace {

/// Upgrade levels count from 1; a 0 never stays in the record.
constexpr int32_t kFirstUpgradeLevel = 1;

const SavedString& PetOf(const PetUpgradesData& data) {
    return data.PetId;
}

}  // namespace

void PetsManager::Describe(engine::Fields& fields) {
    fields.Required("petsList", _petsList);
}

void PetsManager::ResetStatics() {
    _instance.Reset();
    _petIsFound = false;
    _foundPetConfig.Reset();
}

void PetsManager::OnCreate() {
    // A second copy leaves before subscribing, so the events are not handled twice and the first
    // manager stays registered.
    if (_instance && _instance.TryGet() != this) {
        Owner().Destroy();
        return;
    }
    _instance = engine::Ref<PetsManager>(this);
    RepairUpgradeLevels();
    Hub::LevelLoadingStarted.Subscribe(this, [](const LevelMetaData&) {
        _petIsFound = false;
        _foundPetConfig.Reset();
    });
    Hub::PetFound.Subscribe(this, [](const engine::Ref<PetConfig>& pet) {
        _petIsFound = true;
        _foundPetConfig = pet;
    });
    Hub::LevelStarted.Subscribe(this, [] {
        if (!PlayerProfile::NoPetsSelected())
            Hub::TrackPetUsage.Publish(PlayerProfile::SelectedPetId().value_or(""));
    });
}

// Each level is repaired on its own: attack 0 with health 4 becomes 1 and 4.
void PetsManager::RepairUpgradeLevels() {
    for (PetUpgradesData& data : PlayerProfile::PetUpgradesDatas()) {
        if (data.AttackLevel == 0)
            data.AttackLevel = kFirstUpgradeLevel;
        if (data.HealthLevel == 0)
            data.HealthLevel = kFirstUpgradeLevel;
    }
}

// Reading can add an entry to the record. The result is a copy, so a changed level is saved only
// through ApplyPetUpgradesData.
PetUpgradesData PetsManager::GetPetUpgradesData(std::string_view petId) {
    std::vector<PetUpgradesData>& saved = PlayerProfile::PetUpgradesDatas();
    if (const PetUpgradesData* found = FindEntry(saved, petId, &PetOf))
        return *found;
    PetUpgradesData fresh{std::string(petId), kFirstUpgradeLevel, kFirstUpgradeLevel};
    saved.push_back(fresh);
    return fresh;
}

void PetsManager::ApplyPetUpgradesData(const PetUpgradesData& data) {
    ReplaceOrAppend(PlayerProfile::PetUpgradesDatas(), data, &PetOf);
}

void PetsManager::UnlockPet(std::string_view id) {
    PlayerProfile::UnlockedPetsIds().insert(std::string(id));
    Hub::PetUnlocked.Publish(std::string(id));
}

bool PetsManager::IsUnlocked(std::string_view id) {
    const std::set<std::string>& unlocked = PlayerProfile::UnlockedPetsIds();
    return unlocked.find(std::string(id)) != unlocked.end();
}

bool PetsManager::IsAvailableForAd(const PetConfig& config) {
    // Same as LevelToUnlock <= the visual index: at index 4 a pet of level 4 is available and one
    // of level 5 is not.
    return config.LevelToUnlock() < PlayerProfile::VisualLevelIndex() + 1;
}

bool PetsManager::NoPetSelected() {
    return PlayerProfile::NoPetsSelected();
}

bool PetsManager::IsSelected(std::string_view id) {
    // The no-pet flag is checked first because SelectNoPets leaves the last chosen id in the
    // record.
    return !PlayerProfile::NoPetsSelected() && PlayerProfile::SelectedPetId() == std::string(id);
}

void PetsManager::SelectPet(std::string_view id) {
    PlayerProfile::SetSelectedPetId(std::string(id));
    // Without clearing the flag, the new pet would be saved and still not count as selected. Both
    // values are written before the event, so its subscribers read a consistent choice.
    PlayerProfile::SetNoPetsSelected(false);
    Hub::SelectedPetChanged.Publish(std::string(id));
}

void PetsManager::SelectNoPets() {
    PlayerProfile::SetNoPetsSelected(true);
    Hub::NoPetsSelected.Publish();
}

bool PetsManager::HasNewPets() const {
    const auto& pets = _petsList->AllConfigs();
    return std::any_of(pets.begin(), pets.end(), [](const auto& pet) { return IsNew(*pet); });
}

bool PetsManager::HasUnlockedPets() const {
    const auto& pets = _petsList->AllConfigs();
    return std::any_of(pets.begin(), pets.end(), [](const auto& pet) { return IsUnlocked(*pet); });
}

bool PetsManager::HasLockedPets() const {
    const auto& pets = _petsList->AllConfigs();
    // Can be true together with HasUnlockedPets; for an empty list both are false.
    return std::any_of(pets.begin(), pets.end(), [](const auto& pet) { return !IsUnlocked(*pet); });
}

engine::Ref<PetConfig> PetsManager::GetPetConfig(std::string_view id) const {
    return _petsList->GetConfigById(id);
}

// Only picks an id and unlocks nothing, so repeated calls can return the same pet until UnlockPet
// is called for it. The fallback reads the first configuration, so the list must not be empty.
std::string PetsManager::ChooseRandomPet() const {
    std::vector<std::string> locked;
    for (const engine::Ref<PetConfig>& pet : _petsList->AllConfigs()) {
        if (!IsUnlocked(*pet))
            locked.push_back(pet->Id());
    }
    if (locked.empty())
        return _petsList->AllConfigs().front()->Id();
    return locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
}

}  // namespace foundation
