// Chests: what a chest can give (a weighted loot table, a locked hand, a locked skin) and which chests are offered
// in which order, with the fallbacks used when a chest has nothing left to give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/skin_config.h"

namespace foundation {

/// What a piece of loot is.
enum class LootType : int32_t { Currency = 0, Skin = 1, Hand = 2 };

/// One piece of loot.
struct LootData {
    /// Its share in a weighted draw.
    float Weight = 0;
    LootType Type = LootType::Currency;
    /// The skin or hand id.
    std::string Id;
    /// How much currency.
    int32_t Amount = 0;

    void Describe(engine::Fields& fields);
};

/// A chest that opens into one piece of loot.
class ChestConfig : public engine::Asset {
public:
    virtual bool CanBeOpened() = 0;
    /// Only meaningful when CanBeOpened() holds; the chest screens go through OpenChest for the fallbacks.
    virtual LootData Open() = 0;
};

/// A weighted draw from a loot table; always opens.
class CommonChestConfig final : public ChestConfig {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<LootData>& Loot() const { return _loot; }
    bool CanBeOpened() override { return true; }
    LootData Open() override;

private:
    std::vector<LootData> _loot;
};

/// One of its hands that the player does not have yet.
class HandChestConfig final : public ChestConfig {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<engine::Ref<HandConfig>>& Hands() const { return _hands; }
    bool CanBeOpened() override;
    LootData Open() override;

private:
    void CollectCandidates();

    std::vector<engine::Ref<HandConfig>> _hands;
    std::vector<std::string> _ids;
};

/// A locked skin of a hand the player has unlocked.
class SkinChestConfig final : public ChestConfig {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<engine::Ref<SkinConfigList>>& SkinConfigLists() const { return _skinConfigLists; }
    bool CanBeOpened() override;
    LootData Open() override;

private:
    void CollectCandidates();

    std::vector<engine::Ref<SkinConfigList>> _skinConfigLists;
    std::vector<std::string> _ids;
};

/// Which chests are offered after which level, and the fallbacks.
class ChestSystemConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<ChestConfig>>& FirstOfferChestList() const { return _firstOfferChestList; }
    const std::vector<engine::Ref<ChestConfig>>& EveryThirdOfferChestList() const { return _everyThirdOfferChestList; }
    const std::vector<engine::Ref<ChestConfig>>& DefaultChestList() const { return _defaultChestList; }
    const engine::Ref<ChestConfig>& FallbackChest() const { return _fallbackChest; }
    const std::vector<engine::Ref<ChestConfig>>& FallbackChestList() const { return _fallbackChestList; }

    /// The chest list for an offer, by the number of chest offers made so far.
    const std::vector<engine::Ref<ChestConfig>>& ChestListForOffer(int32_t chestOffersCount) const;
    /// Opens `chest`, or the first fallback that can be opened, or the fallback chest.
    LootData OpenChest(ChestConfig& chest) const;
    /// Whether each list an offer may use holds exactly `count` chests: one for each chest of a grid or tile of a
    /// wheel.
    bool ListsHold(size_t count) const;

private:
    std::vector<engine::Ref<ChestConfig>> _firstOfferChestList;
    std::vector<engine::Ref<ChestConfig>> _everyThirdOfferChestList;
    std::vector<engine::Ref<ChestConfig>> _defaultChestList;
    engine::Ref<ChestConfig> _fallbackChest;
    std::vector<engine::Ref<ChestConfig>> _fallbackChestList;
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(foundation::LootType, {0, "Currency"}, {1, "Skin"}, {2, "Hand"});
