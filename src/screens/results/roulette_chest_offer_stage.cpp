#include "screens/results/roulette_chest_offer_stage.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::PlayerProfile;

void RouletteChestOfferStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Required("rouletteOpeningUI", _rouletteOpeningUI);
    fields.Required("showLootUI", _showLootUI);
}

bool RouletteChestOfferStage::ShouldBeShown() const {
    return PlayerProfile::Keys() >= kKeysToShow;
}

void RouletteChestOfferStage::Initialize() {
    _rouletteOpeningUI->Initialize();
    _rouletteOpeningUI->RollEnd().Subscribe(this,
                                            [this](const std::vector<foundation::LootData>& loot) { OnRollEnd(loot); });
    _showLootUI->Initialize();
    _showLootUI->Continue().Subscribe(this, [this] { Complete(); });
    _showLootUI->GetMore().Subscribe(this, [this] { OnGetMore(); });
}

void RouletteChestOfferStage::Show() {
    ScreenStage::Show();
    _rouletteOpeningUI->ChooseChestList(PlayerProfile::ChestOffersCount());
    _rouletteOpeningUI->Show();
    _showLootUI->Hide();
}

void RouletteChestOfferStage::OnRollEnd(const std::vector<foundation::LootData>& loot) {
    if (!Owner().IsActiveInHierarchy() || IsCompleted())
        return;
    // A roll that won nothing had no key to spend or no chest to open: there is nothing to show and nothing more to
    // roll for, and a hidden wheel would leave the player with no button at all.
    if (loot.empty()) {
        Complete();
        return;
    }
    _rouletteOpeningUI->Hide();
    _showLootUI->Show(loot);
    if (!_rouletteOpeningUI->HasChests())
        _showLootUI->SetContinueState();
}

void RouletteChestOfferStage::OnGetMore() {
    if (!Owner().IsActiveInHierarchy() || IsCompleted())
        return;
    _showLootUI->Hide();
    _rouletteOpeningUI->Show();
}

}  // namespace screens
