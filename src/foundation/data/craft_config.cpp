/*
 * Matches pairs of hands against a recipe table and answers what the player can craft.
 * CombinationEqual is the single test for a pair, shared by the load check, HasCombination and
 * GetResultOf, so they agree on what counts as a match. IsAvailable looks at the ingredients and
 * IsLocked at the result, and the Has... queries combine the two over the table. Nothing is
 * cached: unlock state is read from HandsManager at each call.
 */
#include "foundation/data/craft_config.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/profile/hands_manager.h"

namespace foundation {

void HandCraftRecipe::Describe(engine::Fields& fields) {
    fields.Required("firstHand", FirstHand);
    fields.Required("secondHand", SecondHand);
    fields.Required("resultHand", ResultHand);
    fields.Check(FirstHand && SecondHand && ResultHand, "a recipe needs two hands and a result");
    // Passes when the result is missing, so that the null is not dereferenced and the check above
    // reports it.
    fields.Check(!ResultHand || ResultHand->IsSuper(), "a recipe makes a super hand");
}

bool HandCraftRecipe::CombinationEqual(std::string_view firstId, std::string_view secondId) const {
    if (!FirstHand || !SecondHand)
        return false;
    const std::string& first = FirstHand->Id();
    const std::string& second = SecondHand->Id();
    // A recipe for A and B matches (A, B) and (B, A) but not (A, A); only a recipe with A in both
    // places takes that.
    return (first == firstId && second == secondId) || (second == firstId && first == secondId);
}

void HandsCraftConfig::Describe(engine::Fields& fields) {
    fields.Required("recipes", _recipes);
    fields.Check(!_recipes.empty(), "the craft table is empty");
    bool distinct = true;
    for (size_t i = 0; i < _recipes.size(); ++i) {
        const HandCraftRecipe& recipe = _recipes[i];
        if (!recipe.FirstHand || !recipe.SecondHand)
            continue;
        // Compares each recipe with the earlier ones, so every pair is tested once. For A+B, C+D,
        // B+A the third recipe matches the first and distinct turns false. Lookups stop at the
        // first match, so a repeated pair would hide the later recipe.
        for (size_t j = 0; j < i; ++j)
            distinct = distinct && !_recipes[j].CombinationEqual(recipe.FirstHand->Id(), recipe.SecondHand->Id());
    }
    fields.Check(distinct, "two recipes take the same pair of hands");
}

bool HandsCraftConfig::HasCombination(std::string_view firstId, std::string_view secondId) const {
    return std::any_of(_recipes.begin(), _recipes.end(),
                       [&](const HandCraftRecipe& recipe) { return recipe.CombinationEqual(firstId, secondId); });
}

bool HandsCraftConfig::IsAvailable(const HandCraftRecipe& recipe) {
    return recipe.FirstHand && recipe.SecondHand && HandsManager::IsUnlockedHand(recipe.FirstHand->Id()) &&
           HandsManager::IsUnlockedHand(recipe.SecondHand->Id());
}

bool HandsCraftConfig::IsLocked(const HandCraftRecipe& recipe) {
    // A recipe without a result counts as not locked, so HasUnlockedCombination accepts it and
    // HasLockedAvailableCombination does not.
    if (!recipe.ResultHand)
        return false;
    const std::string& id = recipe.ResultHand->Id();
    return !HandsManager::IsUnlockedHand(id) && !HandsManager::IsMergedHand(id);
}

// The result plays no part here: a recipe still counts after its super hand has been made.
bool HandsCraftConfig::HasAvailableCombination() const {
    return std::any_of(_recipes.begin(), _recipes.end(), &HandsCraftConfig::IsAvailable);
}

bool HandsCraftConfig::HasUnlockedCombination() const {
    return std::any_of(_recipes.begin(), _recipes.end(),
                       [](const HandCraftRecipe& recipe) { return !IsLocked(recipe); });
}

bool HandsCraftConfig::HasLockedAvailableCombination() const {
    // Both tests must hold for the same recipe; one locked recipe and another available one are
    // not enough.
    return std::any_of(_recipes.begin(), _recipes.end(),
                       [](const HandCraftRecipe& recipe) { return IsLocked(recipe) && IsAvailable(recipe); });
}

bool HandsCraftConfig::IsCraftHand(std::string_view id) const {
    return std::any_of(_recipes.begin(), _recipes.end(), [&](const HandCraftRecipe& recipe) {
        return recipe.ResultHand && recipe.ResultHand->Id() == id;
    });
}

engine::Ref<HandConfig> HandsCraftConfig::GetResultOf(std::string_view firstId, std::string_view secondId) const {
    for (const HandCraftRecipe& recipe : _recipes) {
        if (recipe.CombinationEqual(firstId, secondId))
            return recipe.ResultHand;
    }
    // Reached only when HasCombination would be false for the same pair, so callers can ask that
    // first to avoid the exception.
    throw std::runtime_error("No craft recipe was found!");
}

}  // namespace foundation
