// The roulette stage's wheel of chests: every chest of the offer's list is drawn when the wheel is laid, each on a
// tile of its own, and a roll runs a light round the wheel that lands on up to three of them, a key for each.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "foundation/data/chest_config.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/profile/skins_manager.h"
#include "metagame/collections/loot_item.h"
#include "screens/results/chest_views.h"

namespace metagame {

/// The loot is drawn against the collection as it is when the wheel is laid, so two chests may carry the same skin
/// or hand. Landed tiles stay selected and are skipped until the wheel is laid afresh. Every list the wheel may use
/// holds one chest for each of its tiles; loading refuses any other length.
class RouletteOpeningUI final : public engine::Component, public screens::IRouletteOpeningUI {
public:
    static constexpr int32_t kMaxOpeningCount = 3;  // chests one roll opens at most
    static constexpr int32_t kDefaultBlankLoops = 2;
    static constexpr float kDefaultRollSpeed = 20;   // tiles a second
    static constexpr float kDefaultEndDelay = 1.5f;  // seconds after the last landing

    void Describe(engine::Fields& fields) override;

    void Initialize() override;
    void ChooseChestList(int32_t offersCount) override;
    void Show() override;
    void Hide() override { Owner().SetActive(false); }
    bool HasChests() const override { return static_cast<size_t>(_lootQueueIndex) < _openningQueue.size(); }
    engine::Subject<std::vector<foundation::LootData>>& RollEnd() override { return _rollEnd; }

    /// Draws every chest of the list onto a tile picked at random, in the order they will be opened.
    void SetupOpeningQueue();
    void ResetItemsStates();
    /// The chest's loot, or that of the first fallback that can open, or the last resort's; spends no key.
    foundation::LootData OpenChest(foundation::ChestConfig& chest) const;
    /// Where in the tiles still available the light starts: on the first one after the tile landed on last.
    int32_t GetStartRollItemIndex() const;
    void AcquireLoot(const foundation::LootData& loot);

    const std::vector<engine::Ref<LootItem>>& Items() const { return _items; }
    const std::vector<engine::Ref<LootItem>>& OpeningQueue() const { return _openningQueue; }
    const std::vector<engine::Ref<LootItem>>& AvailableItems() const { return _availableItems; }
    float StepSeconds() const { return 1 / _rollSpeed; }

private:
    engine::Routine Roll();
    engine::Routine AnimateRollToItem(engine::Ref<LootItem> targetItem, int32_t startIndex);
    /// One step of the light: the tile before `index` goes dark and the one at `index` lights.
    void LightTile(int32_t index);

    engine::Ref<engine::Button> _rollButton;
    engine::Ref<foundation::ChestSystemConfig> _chestSystemConfig;
    std::vector<engine::Ref<LootItem>> _items;
    int32_t _blankLoops = kDefaultBlankLoops;
    float _rollSpeed = kDefaultRollSpeed;
    float _endDelay = kDefaultEndDelay;
    engine::Ref<foundation::AudioEvent> _runSound;
    engine::Ref<foundation::AudioEvent> _pickSound;
    engine::Subject<std::vector<foundation::LootData>> _rollEnd;
    std::vector<engine::Ref<foundation::ChestConfig>> _chestList;
    std::vector<engine::Ref<LootItem>> _buffer;
    std::vector<engine::Ref<LootItem>> _openningQueue;
    std::vector<foundation::LootData> _openedLoot;
    std::vector<engine::Ref<LootItem>> _availableItems;
    int32_t _lootQueueIndex = 0;
    engine::Ref<foundation::SkinsManager> _skinsManager;  // looked up by Initialize
};

}  // namespace metagame
