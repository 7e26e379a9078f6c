/*
 * Turns a chest asset into one piece of loot and picks the list of chests for an offer. Each
 * Describe reads the content fields and checks the rules that the drawing code relies on. Hand and
 * skin chests rebuild a scratch list of locked ids from the managers on every CanBeOpened and
 * Open, so both calls judge by the current unlock state. ChestSystemConfig sits on top: it chooses
 * a list by offer count and falls back to other chests when one has nothing left.
 */
#include "foundation/data/chest_config.h"

#include <algorithm>

#include "engine/core/random.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/skins_manager.h"

namespace foundation {

namespace {

constexpr int32_t kFirstOffers = 2;
constexpr int32_t kEveryThirdOffer = 3;

// An empty list makes at() throw std::out_of_range, so a caller needs at least one candidate.
const std::string& PickUniform(const std::vector<std::string>& ids) {
    return ids.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size()))));
}

bool HasNoEmptyEntry(const std::vector<engine::Ref<ChestConfig>>& chests) {
    return std::none_of(chests.begin(), chests.end(), [](const auto& chest) { return !chest; });
}

}  // namespace

void LootData::Describe(engine::Fields& fields) {
    fields.Optional("weight", Weight);
    fields.Required("type", Type);
    fields.Optional("id", Id);
    fields.Optional("amount", Amount);
    fields.Check(Weight >= 0, "a loot weight cannot be negative");
    fields.Check(Type != LootType::Currency || Amount > 0, "currency loot needs an amount");
    // Amount goes unchecked for hands and skins, and Id for currency, because each kind of loot
    // needs just one of the two.
    fields.Check(Type == LootType::Currency || !Id.empty(), "hand and skin loot needs an id");
}

void CommonChestConfig::Describe(engine::Fields& fields) {
    fields.Required("loot", _loot);
    fields.Check(!_loot.empty(), "a chest's loot table is empty");
    fields.Check(std::any_of(_loot.begin(), _loot.end(), [](const LootData& loot) { return loot.Weight > 0; }),
                 "a chest's loot table needs a positive weight");
}

LootData CommonChestConfig::Open() {
    float total = 0;
    for (const LootData& loot : _loot)
        total += loot.Weight;
    float draw = engine::Random::Range(0.0f, total);
    for (const LootData& loot : _loot) {
        // Walks the weights until the draw falls inside one. With weights 1, 3 and 6 the total is
        // 10; a draw of 3.5 passes the first entry, becomes 2.5 and lands in the second. The
        // strict comparison means a weight of 0 is never picked here.
        if (draw < loot.Weight)
            return loot;
        draw -= loot.Weight;
    }
    // The draw landed on the upper end.
    return _loot.back();
}

void HandChestConfig::Describe(engine::Fields& fields) {
    fields.Required("hands", _hands);
    fields.Check(!_hands.empty(), "a hand chest needs hands");
    fields.Check(std::none_of(_hands.begin(), _hands.end(), [](const auto& hand) { return !hand; }),
                 "a hand chest has an empty entry");
}

void HandChestConfig::CollectCandidates() {
    _ids.clear();
    for (const engine::Ref<HandConfig>& hand : _hands) {
        // A hand listed twice is collected twice, which doubles its chance in the draw.
        if (hand && !HandsManager::IsUnlockedHand(hand->Id()))
            _ids.push_back(hand->Id());
    }
}

bool HandChestConfig::CanBeOpened() {
    CollectCandidates();
    return !_ids.empty();
}

LootData HandChestConfig::Open() {
    CollectCandidates();
    // The weight stays 0 because the draw is already over, and the amount is 0 because it counts
    // currency.
    return LootData{0, LootType::Hand, PickUniform(_ids), 0};
}

void SkinChestConfig::Describe(engine::Fields& fields) {
    fields.Required("skinConfigLists", _skinConfigLists);
    fields.Check(!_skinConfigLists.empty(), "a skin chest needs skin lists");
}

void SkinChestConfig::CollectCandidates() {
    _ids.clear();
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists) {
        // Skins of a hand the player lacks are left out, so a chest can be unopenable while locked
        // skins remain.
        if (!list || !HandsManager::IsUnlockedHand(list->EntityId()))
            continue;
        for (const engine::Ref<SkinConfig>& skin : list->AllSkins()) {
            // All lists feed one pool, so the draw is even across skins and not across hands: with
            // one locked skin in one list and three in another, the second hand wins three times
            // out of four.
            if (skin && !SkinsManager::SkinIsUnlocked(skin->Id()))
                _ids.push_back(skin->Id());
        }
    }
}

// The same candidates as Open: a chest that says it can open always has a skin to give.
bool SkinChestConfig::CanBeOpened() {
    CollectCandidates();
    return !_ids.empty();
}

LootData SkinChestConfig::Open() {
    CollectCandidates();
    return LootData{0, LootType::Skin, PickUniform(_ids), 0};
}

void ChestSystemConfig::Describe(engine::Fields& fields) {
    fields.Required("firstOfferChestList", _firstOfferChestList);
    fields.Required("everyThirdOfferChestList", _everyThirdOfferChestList);
    fields.Required("defaultChestList", _defaultChestList);
    fields.Required("fallbackChest", _fallbackChest);
    fields.Optional("fallbackChestList", _fallbackChestList);
    fields.Check(!_firstOfferChestList.empty(), "firstOfferChestList is empty");
    fields.Check(!_everyThirdOfferChestList.empty(), "everyThirdOfferChestList is empty");
    fields.Check(!_defaultChestList.empty(), "defaultChestList is empty");
    fields.Check(HasNoEmptyEntry(_firstOfferChestList) && HasNoEmptyEntry(_everyThirdOfferChestList) &&
                     HasNoEmptyEntry(_defaultChestList) && HasNoEmptyEntry(_fallbackChestList),
                 "a chest list has an empty entry");
    // The last resort is opened without asking, so it must be a chest that always opens.
    fields.Check(static_cast<bool>(engine::RefCast<CommonChestConfig>(_fallbackChest)),
                 "fallbackChest must be a common chest, which always opens");
}

const std::vector<engine::Ref<ChestConfig>>& ChestSystemConfig::ChestListForOffer(int32_t chestOffersCount) const {
    // Must come before the modulo test, because 0 is also divisible by 3. Counts 0 and 1 use the
    // first list, 2 the default, 3 the every-third list, 4 and 5 the default, and 6 the
    // every-third list again.
    if (chestOffersCount < kFirstOffers)
        return _firstOfferChestList;
    if (chestOffersCount % kEveryThirdOffer == 0)
        return _everyThirdOfferChestList;
    return _defaultChestList;
}

// The fallback list is left out of the comparison, since no offer shows it directly.
bool ChestSystemConfig::ListsHold(size_t count) const {
    return _firstOfferChestList.size() == count && _everyThirdOfferChestList.size() == count &&
           _defaultChestList.size() == count;
}

LootData ChestSystemConfig::OpenChest(ChestConfig& chest) const {
    if (chest.CanBeOpened())
        return chest.Open();
    // Content order is the priority: the first fallback that can be opened wins, with no random
    // choice between them.
    for (const engine::Ref<ChestConfig>& fallback : _fallbackChestList) {
        if (fallback && fallback->CanBeOpened())
            return fallback->Open();
    }
    return _fallbackChest->Open();
}

}  // namespace foundation
