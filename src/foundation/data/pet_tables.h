// Pets as content: each pet's identity, unlock level, icons, attack condition and upgrade steps, and the list of
// every pet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/render/render_assets.h"
#include "foundation/data/condition_fields.h"

namespace foundation {

/// One step of a pet stat: the level it reaches, the stat there, and its prices.
struct StatUpgradeData {
    int32_t Level = 0;
    float Value = 0;
    /// Soft currency price of the step.
    int32_t Cost = 0;
    /// The advertisement price of the step is ceil(Cost * PercentageCostForAd).
    float PercentageCostForAd = 0;

    void Describe(engine::Fields& fields) {
        fields.Required("level", Level);
        fields.Required("value", Value);
        fields.Required("cost", Cost);
        fields.Optional("percentageCostForAd", PercentageCostForAd);
        fields.Check(Level >= 2, "a step reaches level 2 or more: level 1 is the base value");
        fields.Check(Cost >= 0, "a step cannot cost less than nothing");
        fields.Check(PercentageCostForAd >= 0 && PercentageCostForAd <= 1, "percentageCostForAd runs from 0 to 1");
    }
};

/// A pet's base attack and health and the steps above them.
class PetUpgradesConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    float BaseAttack() const { return _baseAttack; }
    int32_t BaseHealth() const { return _baseHealth; }
    const std::vector<StatUpgradeData>& AttackUpgrades() const { return _attackUpgrades; }
    const std::vector<StatUpgradeData>& HealthUpgrades() const { return _healthUpgrades; }
    /// The first attack step that reaches `level`, else a record of zeros.
    StatUpgradeData GetAttackUpgradeData(int32_t level) const { return Find(_attackUpgrades, level); }
    /// The first health step that reaches `level`, else a record of zeros.
    StatUpgradeData GetHealthUpgradeData(int32_t level) const { return Find(_healthUpgrades, level); }

private:
    static StatUpgradeData Find(const std::vector<StatUpgradeData>& steps, int32_t level);

    float _baseAttack = 0;
    int32_t _baseHealth = 0;
    std::vector<StatUpgradeData> _attackUpgrades;
    std::vector<StatUpgradeData> _healthUpgrades;
};

/// One pet.
class PetConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    /// The id saved in the player record.
    const std::string& Id() const { return _id; }
    /// The name players see.
    const std::string& Name() const { return _name; }
    /// Level number, from 1, from which the pet may be offered for an advertisement.
    int32_t LevelToUnlock() const { return _levelToUnlock; }
    const engine::Ref<engine::TextureAsset>& Icon() const { return _icon; }
    /// The icon shown while the pet is not yet found.
    const engine::Ref<engine::TextureAsset>& ShadowIcon() const { return _shadowIcon; }
    const engine::Ref<PetUpgradesConfig>& UpgradesConfig() const { return _upgradesConfig; }
    /// What the pet's attacks apply.
    const foundation::Condition& Condition() const { return _condition; }

private:
    std::string _id;
    std::string _name;
    int32_t _levelToUnlock = 1;
    engine::Ref<engine::TextureAsset> _icon;
    engine::Ref<engine::TextureAsset> _shadowIcon;
    engine::Ref<PetUpgradesConfig> _upgradesConfig;
    foundation::Condition _condition;
};

/// Every pet, in content order.
class PetConfigList final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<engine::Ref<PetConfig>>& AllConfigs() const { return _allConfigs; }
    /// The first pet with that id, or an empty ref.
    engine::Ref<PetConfig> GetConfigById(std::string_view id) const;

private:
    std::vector<engine::Ref<PetConfig>> _allConfigs;
};

}  // namespace foundation
