// The win screen's way to spend keys: a grid of key chests, a reward of keys when they run out, and the coins the
// chests paid flown to the counter on the way out.
#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/currency_counters.h"
#include "screens/flight_coin_fx.h"
#include "screens/results/chest_views.h"
#include "screens/results/screen_stage.h"
#include "screens/reward_placement.h"

namespace screens {

/// Takes part with at least three keys, read when its turn comes, and counts the chest offer. The chests credit
/// their loot as they open; leaving flies the coins they paid, once: while they fly no button takes a press.
class ChestOfferStage final : public ScreenStage {
public:
    static constexpr int32_t kKeysToShow = 3;

    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override;
    void Initialize() override;
    void Show() override;

    /// Shows the buttons that fit the grid and the keys: continue once every chest is open, the keys panel while
    /// keys are left, else the reward of keys beside no-thanks.
    void ReviseVisualState();

private:
    void ReceiveKeyReward();
    void Leave();
    void SetButtonsInteractable(bool interactable);
    bool IsOpen() const { return Owner().IsActiveInHierarchy() && !IsCompleted() && !_leaving; }

    engine::Ref<IChestOpeningUI> _chestOpeningUI;
    engine::Ref<FlightCoinFX> _flightCoinFX;
    int32_t _keysReward = 0;
    engine::Ref<engine::Text> _keysRewardText;
    engine::Ref<RewardPlacement> _getKeysPlacement;
    engine::Ref<KeysSlotsPanel> _keysPanel;
    engine::Ref<engine::Button> _noThaksBtn;
    engine::Ref<engine::Button> _continueBtn;
    bool _leaving = false;
};

}  // namespace screens
