/*
 * Runs the chest stage of the win screen, where keys open chests and a reward can add more keys.
 * Show resets the grid and picks its chests by the running offer count, and each later change of
 * keys revises which buttons are visible. Leaving locks the buttons and completes the stage, at
 * once if no coins were collected, otherwise when the coin flight ends.
 */
#include "screens/results/chest_offer_stage.h"

#include <fmt/format.h>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

void ChestOfferStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Required("chestOpeningUI", _chestOpeningUI);
    fields.Required("flightCoinFX", _flightCoinFX);
    fields.Required("keysReward", _keysReward);
    fields.Optional("keysRewardText", _keysRewardText);
    fields.Required("getKeysPlacement", _getKeysPlacement);
    fields.Required("keysPanel", _keysPanel);
    fields.Required("noThaksBtn", _noThaksBtn);
    fields.Required("continueBtn", _continueBtn);
    fields.Check(_keysReward > 0, "keysReward must be above 0");
}

bool ChestOfferStage::ShouldBeShown() const {
    return PlayerProfile::Keys() >= kKeysToShow;
}

void ChestOfferStage::Initialize() {
    _getKeysPlacement->ReceiveReward.Subscribe(this, [this] { ReceiveKeyReward(); });
    _noThaksBtn->OnClick().AddListener(this, [this] { Leave(); });
    _continueBtn->OnClick().AddListener(this, [this] { Leave(); });
    _flightCoinFX->Complete.Subscribe(this, [this] {
        // The end of a flight completes the stage only after Leave has started it.
        if (_leaving)
            Complete();
    });
    if (engine::Text* text = _keysRewardText.TryGet())
        text->SetText(fmt::format("{}", _keysReward));
    Hub::KeysChanged.Subscribe(this, [this](int32_t) {
        if (IsOpen())
            ReviseVisualState();
    });
}

void ChestOfferStage::Show() {
    ScreenStage::Show();
    // Undoes what an earlier Leave left behind: the raised flag would keep IsOpen false, and the
    // buttons would stay disabled.
    _leaving = false;
    SetButtonsInteractable(true);
    // The count is raised before it is used, so a stored count of 0 selects the list for offer 1.
    const int32_t offersCount = PlayerProfile::ChestOffersCount() + 1;
    PlayerProfile::SetChestOffersCount(offersCount);
    _chestOpeningUI->ResetToInitialState();
    _chestOpeningUI->ChooseChestList(offersCount);
    ReviseVisualState();
}

void ChestOfferStage::ReviseVisualState() {
    // The three states exclude each other, and open chests come first: with every chest open,
    // continue shows even if keys are left. With chests closed, one key shows the panel and zero
    // keys show no-thanks with the reward.
    const bool allOpen = !_chestOpeningUI->HasChests();
    const bool hasKeys = PlayerProfile::Keys() > 0;
    _continueBtn->Owner().SetActive(allOpen);
    _keysPanel->Owner().SetActive(!allOpen && hasKeys);
    _noThaksBtn->Owner().SetActive(!allOpen && !hasKeys);
    if (!allOpen && !hasKeys)
        _getKeysPlacement->Show();
    else
        _getKeysPlacement->Hide();
}

void ChestOfferStage::ReceiveKeyReward() {
    // A video's reward that lands after the player left pays nothing more.
    if (!IsOpen())
        return;
    PlayerProfile::SetKeys(PlayerProfile::Keys() + _keysReward);
    Hub::ForceRefreshKeys.Publish();
    ReviseVisualState();
}

void ChestOfferStage::Leave() {
    if (!IsOpen())
        return;
    // Makes IsOpen false, so a second press or a late reward is ignored and key changes no longer
    // rearrange the buttons.
    _leaving = true;
    // While the coins fly, the buttons stay where they are but take no press: a Vovodo or a video spent on keys now
    // would buy nothing.
    SetButtonsInteractable(false);
    const int32_t coins = _chestOpeningUI->CollectedSoftCurrency();
    // Without coins there is no flight whose end could complete the stage, so it completes here.
    if (coins <= 0) {
        Complete();
        return;
    }
    // The chests credited their coins as they opened; the flight and the count-up only show them arriving.
    _flightCoinFX->DoAnimation();
    Hub::AnimateSoftCurrencyToProfile.Publish(coins);
}

void ChestOfferStage::SetButtonsInteractable(bool interactable) {
    _getKeysPlacement->SetInteractable(interactable);
    _noThaksBtn->SetInteractable(interactable);
    _continueBtn->SetInteractable(interactable);
}

}  // namespace screens
