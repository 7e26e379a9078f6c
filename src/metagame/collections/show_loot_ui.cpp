/*
 * Shows the loot of a finished roll and turns the player's answer into one of two signals. Show
 * fills the tiles and picks the buttons from the key count; GetMore then asks for another roll,
 * and Continue ends the display. Show does not look at the chests left, so SetContinueState has to
 * be called after it, or its choice of buttons would be overwritten.
 */
#include "metagame/collections/show_loot_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/profile/player_profile.h"
#include "metagame/collections/roulette_opening_ui.h"

namespace metagame {

using foundation::PlayerProfile;

void ShowLootUI::Describe(engine::Fields& fields) {
    fields.Required("getKeysPlacement", _getKeysPlacement);
    fields.Required("getMoreBtn", _getMoreBtn);
    fields.Required("noThanksBtn", _noThanksBtn);
    fields.Required("continueBtn", _continueBtn);
    fields.Optional("showSound", _showSound);
    fields.Optional("keysReward", _keysReward);
    fields.Optional("keysRewardText", _keysRewardText);
    fields.Optional("showLootInterval", _showLootInterval);
    fields.Required("items", _items);
    fields.Check(_keysReward > 0, "keysReward must be above 0");
    fields.Check(_showLootInterval >= 0, "showLootInterval must not be negative");
    // Show drops loot beyond the last tile, so this check keeps each chest of a full roll visible.
    fields.Check(_items.size() >= static_cast<size_t>(RouletteOpeningUI::kMaxOpeningCount),
                 "items must hold a tile for every chest one roll can open");
    fields.Check(std::none_of(_items.begin(), _items.end(), [](const auto& item) { return !item; }),
                 "items has an empty entry");
}

void ShowLootUI::Initialize() {
    for (const engine::Ref<LootItem>& item : _items)
        item->Initialize();
    if (engine::Text* text = _keysRewardText.TryGet())
        text->SetText(fmt::format("{}", _keysReward));
    _getKeysPlacement->ReceiveReward.Subscribe(this, [this] { ReceiveKeysReward(); });
    _getMoreBtn->OnClick().AddListener(this, [this] { _getMore.Publish(); });
    // No-thanks and continue raise the same signal, so listeners can't tell which was pressed.
    _noThanksBtn->OnClick().AddListener(this, [this] { _continue.Publish(); });
    _continueBtn->OnClick().AddListener(this, [this] { _continue.Publish(); });
}

void ShowLootUI::Show(const std::vector<foundation::LootData>& loots) {
    // With no loot the display is neither opened nor changed.
    if (loots.empty())
        return;
    Owner().SetActive(true);
    if (foundation::AudioEvent* sound = _showSound.TryGet())
        foundation::AudioEventExt::PoolPlay(sound);
    for (size_t i = 0; i < _items.size(); ++i) {
        LootItem& item = *_items[i];
        // Tiles past the loot count are switched off, which also clears those left from a larger
        // roll.
        const bool shown = i < loots.size();
        item.Owner().SetActive(shown);
        if (!shown)
            continue;
        item.SetLoot(loots[i]);
        // The delay grows with the tile's place: at the default interval three tiles start at 0,
        // 0.35 and 0.7 seconds.
        item.PlayShowAnimation(_showLootInterval * static_cast<float>(i));
    }
    // A count below zero is no key either.
    if (PlayerProfile::Keys() <= 0)
        SetGetKeysState();
    else
        SetMoreState();
}

void ShowLootUI::SetMoreState() {
    SetState(false, true, true, false);
}

void ShowLootUI::SetGetKeysState() {
    SetState(true, false, true, false);
}

void ShowLootUI::SetContinueState() {
    SetState(false, false, false, true);
}

// Sets all four controls on each call, so no button lingers from the state before.
void ShowLootUI::SetState(bool getKeys, bool getMore, bool noThanks, bool continues) {
    if (getKeys)
        _getKeysPlacement->Show();
    else
        _getKeysPlacement->Hide();
    _getMoreBtn->Owner().SetActive(getMore);
    _noThanksBtn->Owner().SetActive(noThanks);
    _continueBtn->Owner().SetActive(continues);
}

void ShowLootUI::ReceiveKeysReward() {
    // The keys are credited before GetMore is published, so a listener that starts the wheel again
    // sees the new balance.
    PlayerProfile::SetKeys(PlayerProfile::Keys() + _keysReward);
    foundation::Hub::ForceRefreshKeys.Publish();
    // A video watched to the end pays even when its reward lands after the display closed, but a closed stage must
    // not bring the wheel back.
    if (Owner().IsActiveInHierarchy())
        _getMore.Publish();
}

}  // namespace metagame
