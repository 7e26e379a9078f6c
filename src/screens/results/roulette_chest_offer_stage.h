// The special win screen's way to spend keys: a roulette of chests, and the display of what each roll won.
#pragma once

#include <vector>

#include "screens/results/chest_views.h"
#include "screens/results/screen_stage.h"

namespace screens {

/// Takes part with at least three keys. Rolls and their won loot take turns until the player goes on; the offer
/// count is left as it is, since the key chests count the offers.
class RouletteChestOfferStage final : public ScreenStage {
public:
    static constexpr int32_t kKeysToShow = 3;

    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override;
    void Initialize() override;
    void Show() override;

private:
    void OnRollEnd(const std::vector<foundation::LootData>& loot);
    void OnGetMore();

    engine::Ref<IRouletteOpeningUI> _rouletteOpeningUI;
    engine::Ref<IShowLootUI> _showLootUI;
};

}  // namespace screens
