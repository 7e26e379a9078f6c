// What the chest stages of the result screens ask of the chest screens, which the collections build: the grid of
// key chests, the roulette and the display of what a roll won. Each is a component that implements one of these,
// named by the stage in content.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/signal.h"
#include "foundation/data/chest_config.h"

namespace screens {

/// A grid of closed chests; a tap on one spends a key and credits its loot at once.
class IChestOpeningUI {
public:
    virtual ~IChestOpeningUI() = default;
    /// Closes every chest and forgets the coins collected.
    virtual void ResetToInitialState() = 0;
    /// Takes the chest list for the offer of that number (1 for the first offer ever).
    virtual void ChooseChestList(int32_t offersCount) = 0;
    /// A chest is still closed.
    virtual bool HasChests() const = 0;
    /// Coins credited by chests since the last reset, already in the record.
    virtual int32_t CollectedSoftCurrency() const = 0;
};

/// A wheel of pre-drawn loot; a roll spends keys on it and announces what it won.
class IRouletteOpeningUI {
public:
    virtual ~IRouletteOpeningUI() = default;
    /// Prepares the wheel once.
    virtual void Initialize() = 0;
    /// Takes the chest list for the offer of that number and lays the wheel afresh.
    virtual void ChooseChestList(int32_t offersCount) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// A chest is still left to roll for.
    virtual bool HasChests() const = 0;
    /// Once per roll, with the loot that roll won, already credited, in the order it was won.
    virtual engine::Subject<std::vector<foundation::LootData>>& RollEnd() = 0;
};

/// Shows what a roll won and asks whether to roll again.
class IShowLootUI {
public:
    virtual ~IShowLootUI() = default;
    /// Prepares the display once.
    virtual void Initialize() = 0;
    /// Opens on that loot, offering another roll while keys are left and a reward of keys when none is; nothing
    /// opens for no loot.
    virtual void Show(const std::vector<foundation::LootData>& loot) = 0;
    virtual void Hide() = 0;
    /// Offers only to go on: nothing is left to roll for.
    virtual void SetContinueState() = 0;
    /// The player wants to roll again.
    virtual engine::Subject<>& GetMore() = 0;
    /// The player is done.
    virtual engine::Subject<>& Continue() = 0;
};

/// Credits a piece of chest loot to the player record: coins, an unlocked hand or an unlocked skin.
void CreditLoot(const foundation::LootData& loot);

}  // namespace screens
