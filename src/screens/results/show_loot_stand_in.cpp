/*
 * Shows a roll's loot on one label and turns button clicks and the key reward into two signals,
 * one for another roll and one for moving on. Initialize wires the buttons and must come before
 * the first Show, while SetState alone decides which answers are visible. A key reward is paid
 * into the profile here and then takes the same path as a click for another roll.
 */
#include "screens/results/show_loot_stand_in.h"

#include <string>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::PlayerProfile;

void ShowLootStandIn::Describe(engine::Fields& fields) {
    fields.Required("lootText", _lootText);
    fields.Required("getKeysPlacement", _getKeysPlacement);
    fields.Required("getMoreBtn", _getMoreBtn);
    fields.Required("noThanksBtn", _noThanksBtn);
    fields.Required("continueBtn", _continueBtn);
    fields.Optional("keysReward", _keysReward);
    fields.Check(_keysReward > 0, "keysReward must be above 0");
}

void ShowLootStandIn::Initialize() {
    _getKeysPlacement->ReceiveReward.Subscribe(this, [this] { ReceiveKeysReward(); });
    _getMoreBtn->OnClick().AddListener(this, [this] { _getMore.Publish(); });
    _noThanksBtn->OnClick().AddListener(this, [this] { _continue.Publish(); });
    _continueBtn->OnClick().AddListener(this, [this] { _continue.Publish(); });
}

void ShowLootStandIn::Show(const std::vector<foundation::LootData>& loot) {
    // An empty roll changes nothing: the object is not activated, and the old text and buttons
    // stay as they were.
    if (loot.empty())
        return;
    Owner().SetActive(true);
    std::string text;
    for (const foundation::LootData& piece : loot)
        text += (text.empty() ? "" : "  ") + LootCaption(piece);
    _lootText->SetText(text);
    // Keys are read at the moment of showing. With 0 keys the key reward and no-thanks appear;
    // with 2, the roll button and no-thanks.
    const bool hasKeys = PlayerProfile::Keys() > 0;
    SetState(!hasKeys, hasKeys, true, false);
}

void ShowLootStandIn::SetState(bool getKeys, bool getMore, bool noThanks, bool continues) {
    if (getKeys)
        _getKeysPlacement->Show();
    else
        _getKeysPlacement->Hide();
    _getMoreBtn->Owner().SetActive(getMore);
    _noThanksBtn->Owner().SetActive(noThanks);
    _continueBtn->Owner().SetActive(continues);
}

void ShowLootStandIn::ReceiveKeysReward() {
    // A reward that lands after the display closed pays nothing.
    if (!Owner().IsActiveInHierarchy())
        return;
    // The order matters: the new count is stored before the refresh and the request for another
    // roll go out, so listeners to either find the keys in the profile. With 0 keys and a reward
    // of 3, they read 3.
    PlayerProfile::SetKeys(PlayerProfile::Keys() + _keysReward);
    foundation::Hub::ForceRefreshKeys.Publish();
    _getMore.Publish();
}

}  // namespace screens
