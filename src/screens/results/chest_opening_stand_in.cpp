/*
 * Plays a list of chests over a fixed row of slots. ChooseChestList picks the list and how many
 * slots take part, and each accepted tap then moves _opened one step along that list, spends a
 * key, credits the loot and locks the slot. ResetToInitialState clears the progress but keeps the
 * chosen list and its slot count.
 */
#include "screens/results/chest_opening_stand_in.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::PlayerProfile;

void ChestSlot::Describe(engine::Fields& fields) {
    fields.Required("button", button);
    fields.Required("label", label);
}

void ChestOpeningStandIn::Describe(engine::Fields& fields) {
    fields.Required("chestSystemConfig", _chestSystemConfig);
    fields.Required("chests", _chests);
    fields.Optional("closedCaption", _closedCaption);
    fields.Check(!_chests.empty(), "chests must list at least one slot");
}

void ChestOpeningStandIn::OnCreate() {
    _isOpen.assign(_chests.size(), false);
    for (size_t slot = 0; slot < _chests.size(); ++slot)
        _chests[slot].button->OnClick().AddListener(this, [this, slot] { OnChestClicked(slot); });
}

void ChestOpeningStandIn::ResetToInitialState() {
    _collectedSoftCurrency = 0;
    _opened = 0;
    _isOpen.assign(_chests.size(), false);
    for (ChestSlot& chest : _chests) {
        chest.button->SetInteractable(true);
        chest.label->SetText(_closedCaption);
    }
}

void ChestOpeningStandIn::ChooseChestList(int32_t offersCount) {
    _chestList = &_chestSystemConfig->ChestListForOffer(offersCount);
    // The smaller size wins: 5 chests over 3 slots offer 3. While HasChests() holds, _opened is
    // therefore a valid index into the list.
    _offered = static_cast<int32_t>(std::min(_chestList->size(), _chests.size()));
    for (size_t slot = 0; slot < _chests.size(); ++slot)
        _chests[slot].button->Owner().SetActive(static_cast<int32_t>(slot) < _offered);
}

void ChestOpeningStandIn::OnChestClicked(size_t slot) {
    if (!_chestList || _isOpen[slot] || !HasChests() || PlayerProfile::Keys() <= 0)
        return;
    // Chests open in list order, whichever of them was tapped.
    const engine::Ref<foundation::ChestConfig>& chest = (*_chestList)[_opened++];
    // The slot is marked and the key taken before the refresh is published, so a listener that
    // reads Keys() finds the reduced number.
    _isOpen[slot] = true;
    PlayerProfile::SetKeys(PlayerProfile::Keys() - 1);
    foundation::Hub::ForceRefreshKeys.Publish();
    const foundation::LootData loot = _chestSystemConfig->OpenChest(*chest);
    if (loot.Type == foundation::LootType::Currency)
        _collectedSoftCurrency += loot.Amount;
    CreditLoot(loot);
    _chests[slot].button->SetInteractable(false);
    _chests[slot].label->SetText(LootCaption(loot));
}

}  // namespace screens
