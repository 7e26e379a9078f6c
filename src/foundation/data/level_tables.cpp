/*
 * Reads and checks the level, location, lighting, enemy and prop tables, then picks the template
 * that fits a pair of hand ids. A Describe reads its fields before it checks the resulting
 * members, and the random pickers index tables that these checks require to be non-empty. Hands
 * are compared by id text through HandIdOf, not by reference. Several pickers gather candidates in
 * member scratch lists that the next call clears, so calls on one object must not overlap.
 */
#include "foundation/data/level_tables.h"

#include <algorithm>

#include "engine/core/random.h"
#include "foundation/data/pet_tables.h"
#include "foundation/profile/player_profile.h"

namespace foundation {

namespace {

/// The left and right hand ids of the player record; a hand never chosen reads as empty.
struct SelectedHands {
    // Owned strings, so the views passed on to the pickers stay valid while this object lives.
    std::string left;
    std::string right;

    static SelectedHands FromRecord() {
        return {PlayerProfile::SelectedLeftHandId().value_or(""), PlayerProfile::SelectedRightHandId().value_or("")};
    }
};

// The view points into the config's own id and must not outlive it. An empty ref gives an empty
// id, the same value as a hand never chosen.
std::string_view HandIdOf(const engine::Ref<HandConfig>& hand) {
    return hand ? std::string_view(hand->Id()) : std::string_view();
}

// An empty vector makes at() throw, so callers pass a list they know has entries.
template <class T>
const T& PickUniform(const std::vector<T>& from) {
    return from.at(static_cast<size_t>(engine::Random::Range(0, static_cast<int>(from.size()))));
}

}  // namespace

void LightingConfig::Describe(engine::Fields& fields) {
    fields.Optional("skybox", _skybox);
    fields.Optional("fogEnabled", _fogEnabled);
    fields.Optional("fogColor", _fogColor);
    fields.Optional("fogMode", _fogMode);
    fields.Optional("fogDensity", _fogDensity);
    fields.Optional("fogStart", _fogStart);
    fields.Optional("fogEnd", _fogEnd);
    fields.Check(_fogDensity >= 0, "fogDensity cannot be negative");
    // The order of the distances matters only with fog on: start 10 and end 5 pass while
    // fogEnabled is false. Equal distances pass too.
    fields.Check(!_fogEnabled || _fogEnd >= _fogStart, "fogEnd lies before fogStart");
}

void LevelData::Describe(engine::Fields& fields) {
    fields.Optional("completionReward", _completionReward);
    fields.Required("sceneName", _sceneName);
    fields.Optional("worldLevelNumber", _worldLevelNumber);
    fields.Optional("lightingConfig", _lightingConfig);
    fields.Optional("isSpecial", _isSpecial);
    fields.Optional("bossIcon", _bossIcon);
    fields.Optional("bossBg", _bossBg);
    fields.Optional("hasPet", _hasPet);
    fields.Optional("pet", _pet);
    fields.Check(!_sceneName.empty(), "a level needs the scene of its world");
    fields.Check(_worldLevelNumber >= 1, "worldLevelNumber counts from 1");
    fields.Check(_completionReward >= 0, "completionReward cannot be negative");
    // The rule runs one way: a pet may be set while hasPet is false.
    fields.Check(!_hasPet || _pet, "a level with a pet needs its pet");
}

void LocationConfig::Describe(engine::Fields& fields) {
    fields.Optional("icon", _icon);
    fields.Required("levels", _levels);
    // Needs its own check, because none_of below is true for an empty list. IsSpecialLevel
    // dereferences the entry without testing it, hence the second check.
    fields.Check(!_levels.empty(), "a location needs at least one level");
    fields.Check(std::none_of(_levels.begin(), _levels.end(), [](const auto& level) { return !level; }),
                 "a location has an empty level entry");
}

void LocationOrderConfig::Describe(engine::Fields& fields) {
    fields.Required("locations", _locations);
    fields.Check(!_locations.empty(), "the location order needs at least one location");
    fields.Check(std::none_of(_locations.begin(), _locations.end(), [](const auto& location) { return !location; }),
                 "the location order has an empty entry");
}

void LevelList::Describe(engine::Fields& fields) {
    // No checks here, unlike the location lists: an empty list or an empty entry is accepted.
    fields.Optional("availableLevels", _availableLevels);
}

void DynamicEnemyConfig::Describe(engine::Fields& fields) {
    fields.Required("enemies", _enemies);
    fields.Check(!_enemies.empty(), "the enemy table is empty");
}

// Table order decides: with two entries for one hand, the later one is reached only through the
// random picks.
engine::Ref<engine::Template> DynamicEnemyConfig::GetEnemyFor(std::string_view handId) const {
    for (const DynamicEnemyData& entry : _enemies) {
        if (HandIdOf(entry.Hand) == handId)
            return entry.EnemyPrefab;
    }
    return {};
}

engine::Ref<engine::Template> DynamicEnemyConfig::GetRandomEnemy() const {
    return PickUniform(_enemies).EnemyPrefab;
}

// Candidates are entries, not distinct templates, so a template listed twice for other hands gets
// two chances in the draw.
engine::Ref<engine::Template> DynamicEnemyConfig::GetRandomEnemyExcluding(std::string_view handId) {
    _templates.clear();
    for (const DynamicEnemyData& entry : _enemies) {
        if (HandIdOf(entry.Hand) != handId)
            _templates.push_back(entry.EnemyPrefab);
    }
    // Every enemy is meant for that hand: one of them is still better than none.
    if (_templates.empty())
        return GetRandomEnemy();
    return PickUniform(_templates);
}

bool DynamicEnemyConfig::DoesntHasEnemyFor(std::string_view leftHandId, std::string_view rightHandId) const {
    return std::none_of(_enemies.begin(), _enemies.end(), [&](const DynamicEnemyData& entry) {
        std::string_view hand = HandIdOf(entry.Hand);
        return hand == leftHandId || hand == rightHandId;
    });
}

engine::Ref<engine::Template> DynamicEnemyConfig::GetCompatibleEnemy() {
    SelectedHands hands = SelectedHands::FromRecord();
    return GetCompatibleEnemy(hands.left, hands.right);
}

// Example with fire->A and ice->B: fire and ice toss a coin between A and B, fire and wind give A,
// wind and rock draw from the whole table. Two equal hands turn the rule round: fire and fire
// exclude A and give B.
engine::Ref<engine::Template> DynamicEnemyConfig::GetCompatibleEnemy(std::string_view left, std::string_view right) {
    constexpr int kCoinSides = 100;
    if (left == right)
        return GetRandomEnemyExcluding(left);
    engine::Ref<engine::Template> forLeft = GetEnemyFor(left);
    engine::Ref<engine::Template> forRight = GetEnemyFor(right);
    if (!forLeft && !forRight)
        return GetRandomEnemy();
    // An odd draw takes the right hand's enemy, an even one the left's: 37 gives right, 42 gives
    // left.
    if (forLeft && forRight)
        return engine::Random::Range(0, kCoinSides) % 2 == 1 ? forRight : forLeft;
    return forLeft ? forLeft : forRight;
}

bool DynamicEnemyConfig::IsCompatibleWithSelectedHands(const engine::Ref<engine::Template>& enemy) {
    SelectedHands hands = SelectedHands::FromRecord();
    return IsCompatibleWith(enemy, hands.left, hands.right);
}

// Judges an existing enemy by the rules of GetCompatibleEnemy, without drawing a new one. With
// fire->A and ice->B, hands fire and wind accept A but refuse B, since fire has an enemy of its
// own; wind and rock accept both.
bool DynamicEnemyConfig::IsCompatibleWith(const engine::Ref<engine::Template>& enemy, std::string_view left,
                                          std::string_view right) {
    if (!enemy)
        return false;
    // One template may serve several hands, so the ids of all its entries are collected. The views
    // point into the hand configs and are used only within this call.
    _handIds.clear();
    for (const DynamicEnemyData& entry : _enemies) {
        if (entry.EnemyPrefab == enemy)
            _handIds.push_back(HandIdOf(entry.Hand));
    }
    bool forLeft = std::find(_handIds.begin(), _handIds.end(), left) != _handIds.end();
    bool forRight = std::find(_handIds.begin(), _handIds.end(), right) != _handIds.end();
    // Equal hands want an enemy that is not meant for them, matching the exclusion in
    // GetCompatibleEnemy.
    if (left == right)
        return !forLeft;
    if (forLeft != forRight)
        return true;
    // An enemy for neither hand passes only if no entry serves either hand, the case in which the
    // picker draws at random.
    return DoesntHasEnemyFor(left, right);
}

bool InteractableData::AllowedForHands(std::string_view firstId, std::string_view secondId) const {
    return std::any_of(Hands.begin(), Hands.end(), [&](const engine::Ref<HandConfig>& hand) {
        std::string_view id = HandIdOf(hand);
        // The test of the ref matters: without it an empty entry, whose id reads as empty, would
        // match a hand never chosen.
        return hand && (id == firstId || id == secondId);
    });
}

void InteractablesConfig::Describe(engine::Fields& fields) {
    fields.Required("interactables", _interactables);
    fields.Check(!_interactables.empty(), "the prop table is empty");
}

// An entry joins the candidates once even if it suits both hands, so it gains no extra weight.
// Equal hands get no special treatment here, unlike with enemies.
engine::Ref<engine::Template> InteractablesConfig::GetInteractablePrefabFor(std::string_view firstHandId,
                                                                            std::string_view secondHandId) {
    _templates.clear();
    for (const InteractableData& entry : _interactables) {
        if (entry.AllowedForHands(firstHandId, secondHandId))
            _templates.push_back(entry.ObjectPrefab);
    }
    if (!_templates.empty())
        return PickUniform(_templates);
    // Nothing suits either hand, so the draw covers the whole table, which Describe requires to be
    // non-empty.
    return PickUniform(_interactables).ObjectPrefab;
}

}  // namespace foundation
