// The player's pets over the player record: unlocked and selected pets, the no-pet choice, upgrade levels, and the
// pet found in the level being played.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/data/pet_tables.h"
#include "foundation/profile/player_data.h"

namespace foundation {

/// Keeps the pet collection and announces its changes. One registered manager at a time; a second copy removes
/// its object when created.
class PetsManager final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The registered manager, or an empty ref.
    static engine::Ref<PetsManager> Instance() { return _instance; }
    /// Whether the level being played reported a pet, and which.
    static bool PetIsFound() { return _petIsFound; }
    static const engine::Ref<PetConfig>& FoundPetConfig() { return _foundPetConfig; }

    /// The saved levels of a pet; a pet without an entry gets {id, 1, 1} in the record.
    static PetUpgradesData GetPetUpgradesData(std::string_view petId);
    static void ApplyPetUpgradesData(const PetUpgradesData& data);
    /// Adds the pet to the unlocked ones and announces it, every time.
    static void UnlockPet(std::string_view id);
    static bool IsUnlocked(const PetConfig& config) { return IsUnlocked(config.Id()); }
    static bool IsUnlocked(std::string_view id);
    /// The pet may be offered for an advertisement from its unlock level on.
    static bool IsAvailableForAd(const PetConfig& config);
    static bool IsNew(const PetConfig& config) { return !IsUnlocked(config) && IsAvailableForAd(config); }
    static bool NoPetSelected();
    static bool IsSelected(std::string_view id);
    static void SelectPet(std::string_view id);
    static void SelectNoPets();

    bool HasNewPets() const;
    bool HasUnlockedPets() const;
    bool HasLockedPets() const;
    engine::Ref<PetConfig> GetPetConfig(std::string_view id) const;
    /// A locked pet chosen uniformly; the first pet of the list when none is locked.
    std::string ChooseRandomPet() const;
    const engine::Ref<PetConfigList>& PetsList() const { return _petsList; }

    /// Forgets the registered manager and the found pet (a fresh game in the same process).
    static void ResetStatics();

protected:
    void OnCreate() override;

private:
    static void RepairUpgradeLevels();

    static inline engine::Ref<PetsManager> _instance;
    static inline bool _petIsFound = false;
    static inline engine::Ref<PetConfig> _foundPetConfig;

    engine::Ref<PetConfigList> _petsList;
};

}  // namespace foundation
