/*
 * Loads the tuning values of each kind of hand and rejects values outside their allowed range. The
 * Describe methods follow the class hierarchy: each one calls its parent's first and then adds its
 * own fields, so an air hand reads the common, continuous, area and air fields in turn. DamageFor
 * picks a continuous hand's damage by the kind of target. HandConfigList gathers the hands, checks
 * that their ids are distinct and finds a hand by id.
 */
#include "foundation/data/hand_config.h"

#include <set>

namespace foundation {

namespace {

// Both ends are allowed: 0.25 passes, while 25 written as a percentage fails. NaN fails too, as
// its comparisons are false.
void CheckFraction(engine::Fields& fields, float value, std::string_view message) {
    fields.Check(value >= 0 && value <= 1, message);
}

}  // namespace

void HandConfig::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Required("name", _name);
    fields.Optional("isSuper", _isSuper);
    fields.Optional("icon", _icon);
    fields.Optional("powerIcon", _powerIcon);
    fields.Optional("defaultMaterial", _defaultMaterial);
    fields.Optional("element", _element);
    fields.Optional("petHealPower", _petHealPower);
    // Required fields may still hold empty text, so emptiness is checked separately. Chests,
    // recipes and the hand list all look hands up by this id.
    fields.Check(!_id.empty(), "a hand needs an id");
    fields.Check(!_name.empty(), "a hand needs a name players can read");
    fields.Check(_petHealPower >= 0, "petHealPower cannot be negative");
}

void ShootHandConfig::Describe(engine::Fields& fields) {
    // Skipping the parent call would leave id and name unread and drop their checks, and the same
    // goes for every derived config below.
    HandConfig::Describe(fields);
    fields.Optional("fireRate", _fireRate);
    fields.Optional("projectileLifetime", _projectileLifetime);
    fields.Optional("projectileSpeed", _projectileSpeed);
    fields.Optional("projectileDamage", _projectileDamage);
    fields.Optional("condition", _condition);
    // The flag and the second condition are read independently: content may fill in the condition
    // and leave the flag off without an error.
    fields.Optional("applySecondCondition", _applySecondCondition);
    fields.Optional("secondCondition", _secondCondition);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Check(_fireRate >= 0, "fireRate cannot be negative");
    fields.Check(_projectileLifetime >= 0, "projectileLifetime cannot be negative");
}

void EarthHandConfig::Describe(engine::Fields& fields) {
    HandConfig::Describe(fields);
    fields.Optional("reloadDuration", _reloadDuration);
    fields.Optional("maxDamage", _maxDamage);
    fields.Optional("maxPuppetPushForce", _maxPuppetPushForce);
    fields.Optional("maxImpulse", _maxImpulse);
    fields.Optional("speed", _speed);
    fields.Optional("force", _force);
    fields.Optional("torque", _torque);
    fields.Optional("mass", _mass);
    fields.Optional("maxDistance", _maxDistance);
    fields.Optional("velocityReduction", _velocityReduction);
    fields.Optional("damageForCondition", _damageForCondition);
    fields.Optional("condition", _condition);
    // Zero has to be refused along with negatives because speed is a divisor: a maxDistance of 30
    // at speed 15 gives a flight time of 2, while speed 0 gives none.
    fields.Check(_speed > 0, "a boulder needs a positive speed: its flight time is maxDistance / speed");
    fields.Check(_mass > 0, "a boulder needs a positive mass");
    fields.Check(_reloadDuration >= 0, "reloadDuration cannot be negative");
}

void ThunderCloudsHandConfig::Describe(engine::Fields& fields) {
    HandConfig::Describe(fields);
    fields.Optional("cloudExpandSpeed", _cloudExpandSpeed);
    fields.Check(_cloudExpandSpeed >= 0, "cloudExpandSpeed cannot be negative");
}

void ContinuousHandConfig::Describe(engine::Fields& fields) {
    HandConfig::Describe(fields);
    fields.Optional("creatureDamage", _creatureDamage);
    fields.Optional("bossDamage", _bossDamage);
    fields.Optional("protectionDamage", _protectionDamage);
    fields.Optional("obstacleDamage", _obstacleDamage);
    fields.Optional("condition", _condition);
    fields.Optional("applySecondCondition", _applySecondCondition);
    fields.Optional("secondCondition", _secondCondition);
    fields.Optional("syncCondition", _syncCondition);
    fields.Optional("pushForce", _pushForce);
    fields.Optional("puppetPushForce", _puppetPushForce);
    fields.Optional("crumble", _crumble);
    fields.Optional("healthToCrumble", _healthToCrumble);
    CheckFraction(fields, _healthToCrumble, "healthToCrumble is a fraction of health, from 0 to 1");
}

float ContinuousHandConfig::DamageFor(TargetType type) const {
    // There is no default case, so compilers that warn about switches can point out a TargetType
    // added later without a damage value.
    switch (type) {
        case TargetType::Creature:
            return _creatureDamage;
        case TargetType::Boss:
            return _bossDamage;
        case TargetType::Obstacle:
            return _obstacleDamage;
        case TargetType::Protection:
            return _protectionDamage;
        // Pets take no damage from continuous hands; dealers heal them instead.
        case TargetType::Pet:
            return 0;
    }
    // An enum variable can hold a number that matches none of the named kinds, and such a target
    // gets no damage.
    return 0;
}

void AreaHandConfig::Describe(engine::Fields& fields) {
    // Area hands inherit the per-target damage fields and the crumble fraction check this way, and
    // pass them on to the air, pump, earthquake and force hands.
    ContinuousHandConfig::Describe(fields);
    fields.Optional("crackImpulse", _crackImpulse);
    fields.Optional("flyForce", _flyForce);
    fields.Optional("torque", _torque);
    fields.Optional("puppetFlyForce", _puppetFlyForce);
}

void AirHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("healthToBubble", _healthToBubble);
    fields.Optional("ascentSpeed", _ascentSpeed);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Optional("delayBeforeKill", _delayBeforeKill);
    CheckFraction(fields, _healthToBubble, "healthToBubble is a fraction of health, from 0 to 1");
    fields.Check(_delayBeforeKill >= 0, "delayBeforeKill cannot be negative");
}

void PumpHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("inflationPerSecond", _inflationPerSecond);
    fields.Optional("inflationToFly", _inflationToFly);
    fields.Optional("flyAscentSpeed", _flyAscentSpeed);
    fields.Optional("flyRotationSpeed", _flyRotationSpeed);
    fields.Optional("killDelay", _killDelay);
    // Zero is refused here, whereas killDelay below may be zero.
    fields.Check(_inflationToFly > 0, "inflationToFly must be positive");
    fields.Check(_killDelay >= 0, "killDelay cannot be negative");
}

void EarthquakeHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("reloadDuration", _reloadDuration);
    fields.Check(_reloadDuration >= 0, "reloadDuration cannot be negative");
}

void ForceHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("reloadDuration", _reloadDuration);
    fields.Check(_reloadDuration >= 0, "reloadDuration cannot be negative");
}

void HandConfigList::Describe(engine::Fields& fields) {
    fields.Required("allConfigs", _allConfigs);
    fields.Check(!_allConfigs.empty(), "the hand list is empty");
    // The set holds views and not copies, so the ids must stay in place until the loop ends; the
    // configs in the list own them.
    std::set<std::string_view> ids;
    bool complete = true;
    bool unique = true;
    for (const engine::Ref<HandConfig>& config : _allConfigs) {
        if (!config) {
            // An empty entry has no id to compare, so it is noted and skipped. The two flags let a
            // gap and a repeated id be reported with separate messages.
            complete = false;
            continue;
        }
        // insert() reports false in second when the id is already present. For ids a, b, a the
        // flag goes true, true, false, and it stays false from then on.
        unique = ids.insert(config->Id()).second && unique;
    }
    fields.Check(complete, "the hand list has an empty entry");
    fields.Check(unique, "two hands in the list share an id");
}

// Gives an empty reference for an unknown id, where GetResultOf in the craft table throws, so
// callers must test the result before using it. The search is linear and skips empty entries.
engine::Ref<HandConfig> HandConfigList::GetConfigById(std::string_view id) const {
    for (const engine::Ref<HandConfig>& config : _allConfigs) {
        if (config && config->Id() == id)
            return config;
    }
    return {};
}

}  // namespace foundation
