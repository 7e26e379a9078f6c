// The chest stage's grid of key chests: each tap on a closed chest spends a key, opens the next chest of the offer's
// list and credits its loot at once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "foundation/data/chest_config.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/collections/chest_item.h"
#include "screens/results/chest_views.h"

namespace metagame {

/// Chests open in the list's order whichever one is tapped, each once until the grid is reset. Every list the grid
/// may use holds one chest for each of its items; loading refuses any other length.
class ChestOpeningUI final : public engine::Component, public screens::IChestOpeningUI {
public:
    void Describe(engine::Fields& fields) override;

    bool HasChests() const override { return static_cast<size_t>(_currentChest) < _items.size(); }
    int32_t CollectedSoftCurrency() const override { return _collectedSoftCurrency; }
    void SetCollectedSoftCurrency(int32_t coins) { _collectedSoftCurrency = coins; }
    void ResetToInitialState() override;
    void CloseAllChests();
    /// The first-offer list for the first offer, the every-third list for every third offer, else the default one.
    void ChooseChestList(int32_t offersCount) override;
    /// Opens a chest into the tapped item, while the player has a key.
    void OnItemClicked(ChestItem& item);
    /// Spends a key on the next chest of the list and draws its loot (through the fallbacks when it has none left).
    foundation::LootData OpenNextChest();

    const std::vector<engine::Ref<ChestItem>>& Items() const { return _items; }

protected:
    void OnCreate() override;

private:
    void ShowLoot(ChestItem& item, const foundation::LootData& loot);

    engine::Ref<foundation::ChestSystemConfig> _chestSystemConfig;
    std::vector<engine::Ref<ChestItem>> _items;
    int32_t _collectedSoftCurrency = 0;
    // The config's own list, which outlives the screen.
    const std::vector<engine::Ref<foundation::ChestConfig>>* _chestList = nullptr;
    int32_t _currentChest = 0;
    engine::Ref<foundation::SkinsManager> _skinsManager;
    engine::Ref<foundation::HandsManager> _handsManager;
};

}  // namespace metagame
