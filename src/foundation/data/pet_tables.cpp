/*
 * Reads and checks the pet assets, and looks up upgrade steps by level and pets by id. The lookups
 * are linear scans that return the first match, or an empty result that callers must test for. The
 * checks on step order and on unique ids ensure that at most one entry can match.
 */
#include "foundation/data/pet_tables.h"

#include <set>

namespace foundation {

namespace {

// Levels must rise strictly but may skip: 2, 3, 5 passes and 2, 2 fails. Starting at 1 lets lists
// of no or one step pass without reading before the first.
bool StepsClimb(const std::vector<StatUpgradeData>& steps) {
    for (size_t i = 1; i < steps.size(); ++i) {
        if (steps[i].Level <= steps[i - 1].Level)
            return false;
    }
    return true;
}

}  // namespace

void PetUpgradesConfig::Describe(engine::Fields& fields) {
    fields.Required("baseAttack", _baseAttack);
    fields.Required("baseHealth", _baseHealth);
    fields.Optional("attackUpgrades", _attackUpgrades);
    fields.Optional("healthUpgrades", _healthUpgrades);
    fields.Check(_baseAttack >= 0, "baseAttack cannot be negative");
    fields.Check(_baseHealth > 0, "a pet needs some health");
    fields.Check(StepsClimb(_attackUpgrades), "attack steps must reach ever higher levels");
    fields.Check(StepsClimb(_healthUpgrades), "health steps must reach ever higher levels");
}

// Only an exact level matches: with steps 2, 3, 5, level 4 gives the zero record, not step 3. Its
// Level of 0 marks a miss, since a real step has level 2 or more.
StatUpgradeData PetUpgradesConfig::Find(const std::vector<StatUpgradeData>& steps, int32_t level) {
    for (const StatUpgradeData& step : steps) {
        if (step.Level == level)
            return step;
    }
    return {};
}

void PetConfig::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Required("name", _name);
    fields.Required("levelToUnlock", _levelToUnlock);
    fields.Optional("icon", _icon);
    fields.Optional("shadowIcon", _shadowIcon);
    fields.Required("upgradesConfig", _upgradesConfig);
    fields.Optional("condition", _condition);
    fields.Check(!_id.empty(), "a pet needs an id");
    fields.Check(!_name.empty(), "a pet needs a name players can read");
    fields.Check(_levelToUnlock >= 1, "levelToUnlock is a level number, counted from 1");
    fields.Check(static_cast<bool>(_upgradesConfig), "a pet needs its upgrade steps");
}

void PetConfigList::Describe(engine::Fields& fields) {
    fields.Required("allConfigs", _allConfigs);
    fields.Check(!_allConfigs.empty(), "the pet list is empty");
    std::set<std::string_view> ids;
    // Both flags cover the whole list, so each rule is checked once after the loop.
    bool complete = true;
    bool unique = true;
    for (const engine::Ref<PetConfig>& config : _allConfigs) {
        if (!config) {
            // An empty entry has no id to read, so it is noted and skipped.
            complete = false;
            continue;
        }
        // insert reports false for an id already present, and the && keeps that result: ids a, a,
        // b leave unique at true, false, false.
        unique = ids.insert(config->Id()).second && unique;
    }
    fields.Check(complete, "the pet list has an empty entry");
    fields.Check(unique, "two pets in the list share an id");
}

engine::Ref<PetConfig> PetConfigList::GetConfigById(std::string_view id) const {
    for (const engine::Ref<PetConfig>& config : _allConfigs) {
        // Tests the ref before reading its id, so an empty entry is passed over.
        if (config && config->Id() == id)
            return config;
    }
    return {};
}

}  // namespace foundation
