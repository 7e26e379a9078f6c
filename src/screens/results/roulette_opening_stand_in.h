// A plain roulette of chests for the roulette stage, standing in for the collections' wheel until it is built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/data/chest_config.h"
#include "screens/results/chest_views.h"

namespace screens {

/// Holds the chests of the offer's list. Each press of its roll button spends one key on one of the chests left,
/// chosen at random, credits its loot and, a moment later, announces it.
class RouletteOpeningStandIn final : public engine::Component, public IRouletteOpeningUI {
public:
    static constexpr float kDefaultRollSeconds = 1;

    void Describe(engine::Fields& fields) override;

    void Initialize() override;
    void ChooseChestList(int32_t offersCount) override;
    void Show() override;
    void Hide() override { Owner().SetActive(false); }
    bool HasChests() const override { return !_chestsLeft.empty(); }
    engine::Subject<std::vector<foundation::LootData>>& RollEnd() override { return _rollEnd; }

private:
    engine::Routine Roll();
    void ShowChestsLeft();

    engine::Ref<foundation::ChestSystemConfig> _chestSystemConfig;
    engine::Ref<engine::Button> _rollButton;
    engine::Ref<engine::Text> _caption;
    float _rollSeconds = kDefaultRollSeconds;
    std::vector<engine::Ref<foundation::ChestConfig>> _chestsLeft;
    engine::Subject<std::vector<foundation::LootData>> _rollEnd;
};

}  // namespace screens
