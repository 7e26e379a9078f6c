/*
 * Sells pet stat levels for soft currency, with one panel for attack and one for health.
 * PetUpgradeMenu hands the selected pet to both panels, and each redraws itself from the pet's
 * saved record, its upgrade list and the player's coins. The shared base panel handles texts,
 * payment and the choice of view, while its two subclasses supply the level, the prices and the
 * saving. Nothing about level or price is cached, so UpdateView has to run after a change for the
 * panel to show it.
 */
#include "metagame/collections/pet_upgrade_menu.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"

namespace metagame {

using foundation::Hub;
using foundation::PetsManager;
using foundation::PlayerProfile;

namespace {

// Lets an optional or empty reference pass without effect.
void Toggle(const engine::Ref<engine::SceneObject>& object, bool state) {
    if (engine::SceneObject* target = object.TryGet())
        target->SetActive(state);
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.TryGet())
        target->SetText(value);
}

// Tests every step rather than the last one, so the list need not be sorted. With steps 2, 3 and
// 4, level 3 still has a step above it and level 4 has none; an empty list has none at any level.
bool HasStepAbove(const std::vector<foundation::StatUpgradeData>& steps, int32_t level) {
    return std::any_of(steps.begin(), steps.end(), [level](const auto& step) { return step.Level > level; });
}

}  // namespace

// PetUpgradeTag

void PetUpgradeTag::Describe(engine::Fields& fields) {
    fields.Required("onState", _onState);
    fields.Required("offState", _offState);
    fields.Required("costText", _costText);
}

void PetUpgradeTag::SetState(bool on) {
    _onState->SetActive(on);
    _offState->SetActive(!on);
}

void PetUpgradeTag::SetCost(int32_t cost) {
    _costText->SetText(fmt::format("{}", cost));
}

// PetStatUpgradePanel

void PetStatUpgradePanel::Describe(engine::Fields& fields) {
    fields.Required("upgradeBtn", _upgradeBtn);
    fields.Required("getCurrencyPlacement", _getCurrencyPlacement);
    fields.Required("currentLevelText", _currentLevelText);
    fields.Optional("nextLevelText", _nextLevelText);
    fields.Required("upgradeCostText", _upgradeCostText);
    fields.Optional("currencyForAdText", _currencyForAdText);
    fields.Optional("currencyForVovodoText", _currencyForVovodoText);
    fields.Required("tag", _tag);
    fields.Required("maxPanel", _maxPanel);
}

void PetStatUpgradePanel::OnCreate() {
    // The handlers end in the virtual stat methods, so this one subscription serves both the
    // attack and the health panel.
    _upgradeBtn->OnClick().AddListener(this, [this] { OnUpgradeBtnClicked(); });
    _getCurrencyPlacement->ReceiveReward.Subscribe(this, [this] { ReceiveCurrencyReward(); });
}

int32_t PetStatUpgradePanel::AdCoins(const foundation::StatUpgradeData& step) {
    // The share is a plain factor, not a number out of 100: a cost of 150 at 0.25 gives 37.5,
    // rounded up to 38 coins. Rounding up keeps a small positive product from paying 0.
    return static_cast<int32_t>(std::ceil(static_cast<double>(step.Cost) * step.PercentageCostForAd));
}

// A null pet is accepted, but UpdateView then returns early and leaves the previous texts and view
// in place.
void PetStatUpgradePanel::Setup(const engine::Ref<foundation::PetConfig>& petConfig) {
    _petConfig = petConfig;
    UpdateView();
}

void PetStatUpgradePanel::UpdateView() {
    if (!_petConfig)
        return;
    const int32_t level = GetCurrentStatLevel();
    const int32_t cost = GetUpgradeCost();
    const std::string adCoins = fmt::format("{}", GetAdCost());
    Write(_currentLevelText, fmt::format("LVL {0}", level));
    Write(_nextLevelText, fmt::format("LVL {0}", level + 1));
    Write(_upgradeCostText, fmt::format("{}", cost));
    Write(_currencyForAdText, adCoins);
    Write(_currencyForVovodoText, adCoins);
    // The top level is tested before the coins, so a finished stat offers neither the upgrade nor
    // the reward. The comparison below is strict: with a cost of 100, 99 coins bring the reward
    // view and exactly 100 bring the upgrade.
    if (IsMaxStatLevel()) {
        ShowMaxLevelView();
    } else if (PlayerProfile::SoftCurrency() < cost) {
        ShowGetCurrencyView();
        _tag->SetCost(cost);
    } else {
        ShowUpgradeView();
    }
}

void PetStatUpgradePanel::OnUpgradeBtnClicked() {
    if (!_petConfig)
        return;
    // The button shows only while the coins cover the cost; the record never goes below 0 either way.
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - GetUpgradeCost());
    Hub::ForceRefreshSoftCurrency.Publish();
    // Must follow the payment: GetUpgradeCost prices the level after the current one, so raising
    // the level first would charge for the step after the one bought.
    UpgradeStat();
    // Picks the view again, since both the balance and the price of the next level have changed.
    UpdateView();
}

void PetStatUpgradePanel::ReceiveCurrencyReward() {
    if (!_petConfig)
        return;
    // GetAdCost is read at the moment of payment, so the amount follows the stat's level then. The
    // coins may still fall short of the cost, in which case UpdateView keeps the reward view up.
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + GetAdCost());
    Hub::ForceRefreshSoftCurrency.Publish();
    UpdateView();
}

// Callers pass exactly one true flag, which keeps the three views exclusive. The price tag has no
// flag of its own and follows the reward view.
void PetStatUpgradePanel::ShowView(bool upgrade, bool getCurrency, bool max) {
    _upgradeBtn->Owner().SetActive(upgrade);
    if (getCurrency)
        _getCurrencyPlacement->Show();
    else
        _getCurrencyPlacement->Hide();
    _tag->Owner().SetActive(getCurrency);
    if (getCurrency)
        _tag->SetState(false);
    Toggle(_maxPanel, max);
}

void PetStatUpgradePanel::ShowMaxLevelView() {
    ShowView(false, false, true);
}

void PetStatUpgradePanel::ShowUpgradeView() {
    ShowView(true, false, false);
}

void PetStatUpgradePanel::ShowGetCurrencyView() {
    ShowView(false, true, false);
}

// PetAttackUpgradePanel

void PetAttackUpgradePanel::UpgradeStat() {
    // Works on a local copy of the whole record: only the attack level changes, and the other
    // fields go back as they were read.
    foundation::PetUpgradesData data = PetsManager::GetPetUpgradesData(_petConfig->Id());
    data.AttackLevel += 1;
    PetsManager::ApplyPetUpgradesData(data);
}

int32_t PetAttackUpgradePanel::GetCurrentStatLevel() {
    return PetsManager::GetPetUpgradesData(_petConfig->Id()).AttackLevel;
}

bool PetAttackUpgradePanel::IsMaxStatLevel() {
    // Compares against the list on each call, so the top level follows the pet's config and is not
    // a constant here.
    return !HasStepAbove(_petConfig->UpgradesConfig()->AttackUpgrades(), GetCurrentStatLevel());
}

foundation::StatUpgradeData PetAttackUpgradePanel::GetNextUpgradeData() {
    // Steps are looked up by the level they lead to: at level 3 the price comes from step 4.
    return _petConfig->UpgradesConfig()->GetAttackUpgradeData(GetCurrentStatLevel() + 1);
}

// PetHealthUpgradePanel

void PetHealthUpgradePanel::UpgradeStat() {
    // Same read, raise and write back as for attack, so the attack level in the record survives a
    // health upgrade.
    foundation::PetUpgradesData data = PetsManager::GetPetUpgradesData(_petConfig->Id());
    data.HealthLevel += 1;
    PetsManager::ApplyPetUpgradesData(data);
}

int32_t PetHealthUpgradePanel::GetCurrentStatLevel() {
    return PetsManager::GetPetUpgradesData(_petConfig->Id()).HealthLevel;
}

bool PetHealthUpgradePanel::IsMaxStatLevel() {
    return !HasStepAbove(_petConfig->UpgradesConfig()->HealthUpgrades(), GetCurrentStatLevel());
}

foundation::StatUpgradeData PetHealthUpgradePanel::GetNextUpgradeData() {
    return _petConfig->UpgradesConfig()->GetHealthUpgradeData(GetCurrentStatLevel() + 1);
}

// PetUpgradeMenu

void PetUpgradeMenu::Describe(engine::Fields& fields) {
    fields.Required("attackPanel", _attackPanel);
    fields.Required("healthPanel", _healthPanel);
}

void PetUpgradeMenu::Show() {
    _attackPanel->Owner().SetActive(true);
    _healthPanel->Owner().SetActive(true);
}

void PetUpgradeMenu::Hide() {
    _attackPanel->Owner().SetActive(false);
    _healthPanel->Owner().SetActive(false);
}

void PetUpgradeMenu::Setup(const engine::Ref<foundation::PetConfig>& petConfig) {
    // Each panel redraws as part of its own Setup, so no UpdateView call is needed afterwards.
    _attackPanel->Setup(petConfig);
    _healthPanel->Setup(petConfig);
}

void PetUpgradeMenu::UpdateView() {
    // Both panels choose their view from the same coin balance, so they are redrawn together.
    _attackPanel->UpdateView();
    _healthPanel->UpdateView();
}

}  // namespace metagame
