/*
 * Runs the pet shop window: it reads ownership and selection from PetsManager, gives each item its
 * look, and writes the player's choice back. Opening the window rereads everything through
 * ReviseState, while a press updates just the parts it touches. Presses arrive as signals from the
 * items and lead to SelectItem, directly for an owned pet or after an unlock paid with a Vovodo or
 * a video. _selectedItem ties the list, the preview and the upgrade menu together, and stays empty
 * while no listed pet is selected.
 */
#include "metagame/collections/pet_shop.h"

#include "engine/scene/scene_object.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"

namespace metagame {

using foundation::Hub;
using foundation::PetsManager;
using foundation::PlayerProfile;

void PetShop::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("noPetsImageGO", _noPetsImageGO);
    fields.Required("noPetsItem", _noPetsItem);
    fields.Required("items", _items);
    fields.Required("previewChooser", _previewChooser);
    fields.Required("upgradeMenu", _upgradeMenu);
}

void PetShop::OnCreate() {
    _root->SetActive(false);
    // Closing goes through the hub and comes back to Toggle by the subscription below, so a press
    // and a close published elsewhere take one path.
    _closeBtn->OnClick().AddListener(this, [] { Hub::TogglePetShop.Publish(false); });
    for (const engine::Ref<PetItem>& reference : _items) {
        PetItem& item = *reference;
        SetItemState(item);
        SetItemIndicatorState(item);
        if (IsSelected(item))
            _selectedItem = reference;
        item.Select.Subscribe(this, [this](PetItem* const& pressed) { SelectItem(*pressed); });
        item.GetForAd.Subscribe(this, [this](PetItem* const& pressed) { SelectItemForAd(*pressed); });
        item.GetForVovodo.Subscribe(this, [this](PetItem* const& pressed) { SelectItemForVovodo(*pressed); });
    }
    _noPetsItem->SetState(PetsManager::NoPetSelected());
    _noPetsItem->Select.Subscribe(this, [this] { SelectNoPetsItem(); });
    Hub::TogglePetShop.Subscribe(this, [this](bool state) { Toggle(state); });
    Hub::SoftCurrencyChanged.Subscribe(this, [this](int64_t value) { OnSoftCurrencyChanged(value); });
    // An unlock revises the indicators alone; the items' looks are set by the selection that
    // follows or by the next ReviseItemsState.
    Hub::PetUnlocked.Subscribe(this, [this](const std::string&) { ReviseIndicatorsStates(); });
}

void PetShop::OnEnable() {
    // The subscription is held so that OnDisable can end it. Changes missed while disabled are
    // made up for when the window opens and rereads the items.
    _zuvadarChagnedEventSub = Hub::ZuvadarChanged.Subscribe(this, [this](int64_t value) { OnZuvadarChanged(value); });
}

void PetShop::OnDisable() {
    _zuvadarChagnedEventSub.Dispose();
}

void PetShop::Toggle(bool state) {
    // Taken before the flag is overwritten. Closing twice in a row gives true and then false, so
    // the second close asks for no interstitial.
    const bool wasActive = _isActive;
    _root->SetActive(state);
    _isActive = state;
    if (state) {
        ReviseState();
        return;
    }
    // Only a window that was open asks for the interstitial of its closing.
    if (wasActive && foundation::CustomRemoteConfigValues::show_int_on_exit_pet_shop())
        Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

// The items come first because that step finds _selectedItem again, and the menu and preview steps
// both depend on it through NoPetSelected.
void PetShop::ReviseState() {
    ReviseItemsState();
    ReviseUpgradeMenuState();
    RevisePreviewState();
    ReviseIndicatorsStates();
}

void PetShop::ReviseItemsState() {
    // Cleared before the search, so that a pet no longer selected does not linger when no item
    // matches.
    _selectedItem = {};
    for (const engine::Ref<PetItem>& reference : _items) {
        SetItemState(*reference);
        if (IsSelected(*reference))
            _selectedItem = reference;
    }
    _noPetsItem->SetState(PetsManager::NoPetSelected());
}

void PetShop::ReviseUpgradeMenuState() {
    if (NoPetSelected()) {
        _upgradeMenu->Hide();
        return;
    }
    _upgradeMenu->Show();
    // _selectedItem is set here, because NoPetSelected answers true whenever it is empty.
    _upgradeMenu->Setup(_selectedItem->PetConfig());
}

void PetShop::RevisePreviewState() {
    if (NoPetSelected()) {
        _noPetsImageGO->SetActive(true);
        _previewChooser->DisableAll();
        return;
    }
    ShowPreviewOf(*_selectedItem);
}

void PetShop::ReviseIndicatorsStates() {
    for (const engine::Ref<PetItem>& reference : _items)
        SetItemIndicatorState(*reference);
}

// The order of the tests decides the look. Whatever can be had for a Vovodo can also be had for a
// video, so the Vovodo test must come before the video one or it would never be reached. With 2 in
// Zuvadar() such a pet shows AvailableForVovodo, with 0 it shows AvailableForAd.
void PetShop::SetItemState(PetItem& item) {
    if (IsSelected(item))
        item.SetState(UIItemState::Selected);
    else if (IsAvailable(item))
        item.SetState(UIItemState::Available);
    else if (IsAvailableForVovodo(item))
        item.SetState(UIItemState::AvailableForVovodo);
    else if (IsAvailableForAd(item))
        item.SetState(UIItemState::AvailableForAd);
    else
        item.SetState(UIItemState::Locked);
}

void PetShop::SetItemIndicatorState(PetItem& item) {
    item.ToggleIndicator(IsNew(item));
}

bool PetShop::IsSelected(const PetItem& item) {
    return PetsManager::IsSelected(item.PetConfig()->Id());
}

bool PetShop::IsAvailable(const PetItem& item) {
    return PetsManager::IsUnlocked(*item.PetConfig());
}

bool PetShop::IsAvailableForVovodo(const PetItem& item) {
    return IsAvailableForAd(item) && PlayerProfile::Zuvadar() > 0;
}

bool PetShop::IsAvailableForAd(const PetItem& item) {
    return PetsManager::IsAvailableForAd(*item.PetConfig());
}

bool PetShop::IsNew(const PetItem& item) {
    return PetsManager::IsNew(*item.PetConfig());
}

bool PetShop::NoPetSelected() const {
    // A new player has neither chosen a pet nor chosen to go without one: no item holds the selected pet then.
    return PlayerProfile::NoPetsSelected() || !_selectedItem;
}

void PetShop::ShowPreviewOf(const PetItem& item) {
    _noPetsImageGO->SetActive(false);
    _previewChooser->Choose(item.PetConfig()->Id());
}

// Updates only the two items involved instead of revising the list. The previous item goes back to
// Available without asking PetsManager, on the ground that a selected pet is an owned one. Callers
// must have unlocked the pet first, as nothing here checks it.
void PetShop::SelectItem(PetItem& item) {
    if (PetItem* previous = _selectedItem.TryGet(); previous && previous != &item)
        previous->SetState(UIItemState::Available);
    _noPetsItem->SetState(false);
    _selectedItem = engine::Ref<PetItem>(&item);
    item.SetState(UIItemState::Selected);
    ShowPreviewOf(item);
    _upgradeMenu->Show();
    _upgradeMenu->Setup(item.PetConfig());
    PetsManager::SelectPet(item.PetConfig()->Id());
}

void PetShop::SelectItemForVovodo(PetItem& item) {
    // The item offers a Vovodo only while one is owned; the record never goes below 0 either way.
    PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() - 1);
    Hub::ForceRefreshZuvadar.Publish();
    // Unlocked before it is selected, so the record never names a selected pet that is still
    // locked.
    PetsManager::UnlockPet(item.PetConfig()->Id());
    SelectItem(item);
}

void PetShop::SelectItemForAd(PetItem& item) {
    // The reward callback carries no item, so the pressed one is kept here until the answer comes.
    // Nothing is unlocked yet.
    _selectForAdItem = engine::Ref<PetItem>(&item);
    StartRoutine(ShowAdWithDelay(kAdRequestDelay));
}

engine::Routine PetShop::ShowAdWithDelay(double delay) {
    co_await engine::Seconds(delay);
    foundation::RewardedVideoAdRequest request;
    request.ShowReason = foundation::RVShowReason::GetPet;
    // The layer may answer after the window is gone; a reference tests false then and the answer is dropped.
    engine::Ref<PetShop> self(this);
    request.OnAdRewarded = [self] {
        if (PetShop* shop = self.TryGet())
            shop->OnRewardedVideoAdRewarded();
    };
    request.TrackSpecificShow = false;
    Hub::ShowRewardedVideo.Publish(request);
}

void PetShop::OnRewardedVideoAdRewarded() {
    // If the item is gone by the time the reward arrives, nothing is unlocked or selected.
    PetItem* item = _selectForAdItem.TryGet();
    if (!item)
        return;
    PetsManager::UnlockPet(item->PetConfig()->Id());
    SelectItem(*item);
}

void PetShop::SelectNoPetsItem() {
    if (PetItem* previous = _selectedItem.TryGet())
        previous->SetState(UIItemState::Available);
    // Emptying the reference is enough to make NoPetSelected true, even before the record is
    // changed at the end.
    _selectedItem = {};
    _noPetsItem->SetState(true);
    _previewChooser->DisableAll();
    _noPetsImageGO->SetActive(true);
    _upgradeMenu->Hide();
    PetsManager::SelectNoPets();
}

// The amount is ignored because the items' tests read the profile themselves. A change between 0
// and 1 is what moves a pet between its video and Vovodo looks.
void PetShop::OnZuvadarChanged(int64_t) {
    ReviseItemsState();
}

void PetShop::OnSoftCurrencyChanged(int64_t) {
    // A closed window skips the update; opening it shows and sets up the menu again when a pet is
    // selected.
    if (_isActive)
        _upgradeMenu->UpdateView();
}

}  // namespace metagame
