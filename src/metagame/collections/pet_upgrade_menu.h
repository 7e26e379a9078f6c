// The pet shop's upgrade menu: one panel per stat of the selected pet, raising its level for coins, with a reward
// button that pays coins when the next level can't be afforded.
#pragma once

#include <cstdint>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/data/pet_tables.h"
#include "screens/reward_placement.h"

namespace metagame {

/// The price tag beside the coin reward: the cost of the next level, in its off look while it can't be paid.
class PetUpgradeTag final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetState(bool on);
    void SetCost(int32_t cost);

private:
    engine::Ref<engine::SceneObject> _onState;
    engine::Ref<engine::SceneObject> _offState;
    engine::Ref<engine::Text> _costText;
};

/// One stat of a pet: its level and the next, and one of three views: the upgrade for coins, the coin reward while
/// the coins fall short, or the top level reached.
class PetStatUpgradePanel : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Setup(const engine::Ref<foundation::PetConfig>& petConfig);
    /// Nothing while the panel has no pet.
    void UpdateView();
    /// Pays the next level and saves it.
    void OnUpgradeBtnClicked();
    /// The reward button's coins: ceil(next cost × its share for a video).
    void ReceiveCurrencyReward();
    void ShowMaxLevelView();
    void ShowUpgradeView();
    void ShowGetCurrencyView();

    virtual void UpgradeStat() = 0;
    virtual int32_t GetCurrentStatLevel() = 0;
    virtual int32_t GetUpgradeCost() = 0;
    virtual int32_t GetAdCost() = 0;
    /// No step of the stat's list lies above its current level.
    virtual bool IsMaxStatLevel() = 0;

    const foundation::PetConfig* Pet() const { return _petConfig.TryGet(); }

protected:
    void OnCreate() override;
    /// ceil(step.Cost × step.PercentageCostForAd).
    static int32_t AdCoins(const foundation::StatUpgradeData& step);

    engine::Ref<foundation::PetConfig> _petConfig;

private:
    void ShowView(bool upgrade, bool getCurrency, bool max);

    engine::Ref<engine::Button> _upgradeBtn;
    engine::Ref<screens::RewardPlacement> _getCurrencyPlacement;
    engine::Ref<engine::Text> _currentLevelText;
    engine::Ref<engine::Text> _nextLevelText;
    engine::Ref<engine::Text> _upgradeCostText;
    engine::Ref<engine::Text> _currencyForAdText;
    engine::Ref<engine::Text> _currencyForVovodoText;
    engine::Ref<PetUpgradeTag> _tag;
    engine::Ref<engine::SceneObject> _maxPanel;
};

/// The attack stat, from the record's `AttackLevel`.
class PetAttackUpgradePanel final : public PetStatUpgradePanel {
public:
    void UpgradeStat() override;
    int32_t GetCurrentStatLevel() override;
    int32_t GetUpgradeCost() override { return GetNextUpgradeData().Cost; }
    int32_t GetAdCost() override { return AdCoins(GetNextUpgradeData()); }
    bool IsMaxStatLevel() override;
    foundation::StatUpgradeData GetNextUpgradeData();
};

/// The health stat, from the record's `HealthLevel`.
class PetHealthUpgradePanel final : public PetStatUpgradePanel {
public:
    void UpgradeStat() override;
    int32_t GetCurrentStatLevel() override;
    int32_t GetUpgradeCost() override { return GetNextUpgradeData().Cost; }
    int32_t GetAdCost() override { return AdCoins(GetNextUpgradeData()); }
    bool IsMaxStatLevel() override;
    foundation::StatUpgradeData GetNextUpgradeData();
};

/// Both stat panels of the selected pet.
class PetUpgradeMenu final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Show();
    void Hide();
    void Setup(const engine::Ref<foundation::PetConfig>& petConfig);
    void UpdateView();

private:
    engine::Ref<PetStatUpgradePanel> _attackPanel;
    engine::Ref<PetStatUpgradePanel> _healthPanel;
};

}  // namespace metagame
