/*
 * Runs each chest roll as one routine that settles the key and the loot before its pause and
 * announces the result after it. ChooseChestList fills the list that the rolls then empty, so it
 * has to come before Show, whose caption counts that list. A roll leaves its button off until the
 * next Show.
 */
#include "screens/results/roulette_opening_stand_in.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::PlayerProfile;

void RouletteOpeningStandIn::Describe(engine::Fields& fields) {
    fields.Required("chestSystemConfig", _chestSystemConfig);
    fields.Required("rollButton", _rollButton);
    fields.Required("caption", _caption);
    fields.Optional("rollSeconds", _rollSeconds);
}

void RouletteOpeningStandIn::Initialize() {
    _rollButton->OnClick().AddListener(this, [this] { StartRoutine(Roll()); });
}

void RouletteOpeningStandIn::ChooseChestList(int32_t offersCount) {
    _chestsLeft = _chestSystemConfig->ChestListForOffer(offersCount);
}

void RouletteOpeningStandIn::Show() {
    Owner().SetActive(true);
    _rollButton->Owner().SetActive(true);
    ShowChestsLeft();
}

void RouletteOpeningStandIn::ShowChestsLeft() {
    _caption->SetText(_chestsLeft.size() == 1 ? std::string("1 CHEST LEFT")
                                              : fmt::format("{} CHESTS LEFT", _chestsLeft.size()));
}

engine::Routine RouletteOpeningStandIn::Roll() {
    // The button goes at once, so that a second press cannot start a second roll.
    _rollButton->Owner().SetActive(false);
    // Stays empty when there is no key or no chest left; the roll still publishes it, and the
    // roulette stage completes on an empty list.
    std::vector<foundation::LootData> won;
    if (PlayerProfile::Keys() > 0 && !_chestsLeft.empty()) {
        const auto chest = _chestsLeft.begin() + engine::Random::Range(0, static_cast<int>(_chestsLeft.size()));
        // The chest is opened before it is erased, because erasing invalidates the iterator.
        const foundation::LootData loot = _chestSystemConfig->OpenChest(**chest);
        _chestsLeft.erase(chest);
        PlayerProfile::SetKeys(PlayerProfile::Keys() - 1);
        foundation::Hub::ForceRefreshKeys.Publish();
        CreditLoot(loot);
        won.push_back(loot);
    }
    _caption->SetText("ROLLING...");
    co_await engine::Seconds(_rollSeconds);
    _rollEnd.Publish(won);
}

}  // namespace screens
