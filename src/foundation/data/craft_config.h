// The craft lab's recipes: two hands merge into a super hand, in either order.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/data/hand_config.h"

namespace foundation {

/// Two ingredient hands and the super hand they make.
struct HandCraftRecipe {
    engine::Ref<HandConfig> FirstHand;
    engine::Ref<HandConfig> SecondHand;
    engine::Ref<HandConfig> ResultHand;

    void Describe(engine::Fields& fields);
    /// The recipe takes these two hands, in either order.
    bool CombinationEqual(std::string_view firstId, std::string_view secondId) const;
};

/// Every recipe of the craft lab, in content order.
class HandsCraftConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;

    const std::vector<HandCraftRecipe>& AllRecipes() const { return _recipes; }
    bool HasCombination(std::string_view firstId, std::string_view secondId) const;
    /// Both ingredient hands are unlocked.
    static bool IsAvailable(const HandCraftRecipe& recipe);
    /// The result hand is neither unlocked nor merged.
    static bool IsLocked(const HandCraftRecipe& recipe);
    bool HasAvailableCombination() const;
    bool HasUnlockedCombination() const;
    /// Some recipe can be made and its result is still locked (the craft lab's marker, the merge offer).
    bool HasLockedAvailableCombination() const;
    /// Some recipe makes that hand.
    bool IsCraftHand(std::string_view id) const;
    /// The result of the first recipe that takes the two hands; throws std::runtime_error when none does.
    engine::Ref<HandConfig> GetResultOf(std::string_view firstId, std::string_view secondId) const;

private:
    std::vector<HandCraftRecipe> _recipes;
};

}  // namespace foundation
