/*
 * Turns taps into spent keys, credited loot and opened chests. A list must be chosen before a tap
 * counts; after that one index walks the list, while the tapped item only decides where the loot
 * appears. Resetting closes the chests and rewinds the index.
 */
#include "metagame/collections/chest_opening_ui.h"

#include <algorithm>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "metagame/collections/loot_item.h"

namespace metagame {

using foundation::LootType;
using foundation::PlayerProfile;

void ChestOpeningUI::Describe(engine::Fields& fields) {
    fields.Required("chestSystemConfig", _chestSystemConfig);
    fields.Required("items", _items);
    fields.Check(!_items.empty(), "items must list at least one chest");
    fields.Check(std::none_of(_items.begin(), _items.end(), [](const auto& item) { return !item; }),
                 "items has an empty entry");
    // The grid walks its list by the number of chests opened: one chest for each item, no more and no fewer.
    fields.Check(!_chestSystemConfig || _chestSystemConfig->ListsHold(_items.size()),
                 "the first-offer, every-third-offer and default chest lists must each hold exactly one chest for "
                 "each of the grid's items");
}

void ChestOpeningUI::OnCreate() {
    _skinsManager = foundation::SkinsManager::Instance();
    _handsManager = foundation::HandsManager::Instance();
    for (const engine::Ref<ChestItem>& item : _items)
        item->Clicked.Subscribe(this, [this](ChestItem* const& clicked) { OnItemClicked(*clicked); });
}

void ChestOpeningUI::ResetToInitialState() {
    _collectedSoftCurrency = 0;
    CloseAllChests();
}

// Rewinds to the list's first chest but keeps the coin total, which ResetToInitialState clears as
// well.
void ChestOpeningUI::CloseAllChests() {
    for (const engine::Ref<ChestItem>& item : _items)
        item->Close();
    _currentChest = 0;
}

// The place in the list is not rewound here: after two opened chests, a newly chosen list
// continues at index 2.
void ChestOpeningUI::ChooseChestList(int32_t offersCount) {
    _chestList = &_chestSystemConfig->ChestListForOffer(offersCount);
}

void ChestOpeningUI::OnItemClicked(ChestItem& item) {
    // A count below zero is no key either: it opens nothing.
    if (PlayerProfile::Keys() <= 0 || item.IsOpened() || !_chestList || !HasChests())
        return;
    const foundation::LootData loot = OpenNextChest();
    // The loot is credited before the flip starts, so closing the chest in mid-flip costs only the
    // picture, not the reward.
    screens::CreditLoot(loot);
    if (loot.Type == LootType::Currency)
        _collectedSoftCurrency += loot.Amount;
    ShowLoot(item, loot);
}

// Needs a chosen list and a chest left in it, which OnItemClicked checks before calling.
foundation::LootData ChestOpeningUI::OpenNextChest() {
    // Chests follow the list's order, whichever item was tapped.
    const engine::Ref<foundation::ChestConfig>& chest = _chestList->at(static_cast<size_t>(_currentChest));
    ++_currentChest;
    // The lowered key count is stored before the refresh is announced, so a listener that reads
    // the profile then gets the new value.
    PlayerProfile::SetKeys(PlayerProfile::Keys() - 1);
    foundation::Hub::ForceRefreshKeys.Publish();
    return _chestSystemConfig->OpenChest(*chest);
}

void ChestOpeningUI::ShowLoot(ChestItem& item, const foundation::LootData& loot) {
    switch (loot.Type) {
        case LootType::Currency:
            item.OpenCurrency(loot.Amount);
            return;
        case LootType::Skin:
            item.OpenSkin(FindLootSkin(_skinsManager, loot.Id, LogPrefix()));
            return;
        case LootType::Hand:
            item.OpenHand(FindLootHand(_handsManager, loot.Id, LogPrefix()));
            return;
    }
}

}  // namespace metagame
