// The first stage after a won level: the coins the level earned, and a needle over a dial of multipliers that the
// player stops with a rewarded video or a Vovodo (a VIP player for free) to multiply them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/widgets.h"
#include "screens/flight_coin_fx.h"
#include "screens/results/dynamic_multiplier.h"
#include "screens/results/screen_stage.h"
#include "screens/reward_placement.h"

namespace screens {

/// Always takes part. The level's coins are in the record already; a multiplied reward adds only what it brings
/// beyond them. Each showing takes one answer: a decline, a video's or a Vovodo's reward, or the VIP's free
/// reward; whatever comes after it (a video's reward that arrives late, a second tap) pays nothing.
class ScoresStage final : public ScreenStage {
public:
    static constexpr float kDefaultContinueBtnDelay = 2.5f;        // seconds
    static constexpr float kDefaultVipImproveAnimDuration = 0.5f;  // seconds

    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override { return true; }
    void Initialize() override;
    void Show() override;

    /// The continue and no-thanks buttons: the plain coins fly, and the record stays as it is.
    void Continue();
    /// The reward button's reward, or the VIP's free one: the level's coins times the multiplier.
    void ReceiveSoftCurrencyReward();
    void OnFreeRewardBtnClicked();
    void OnVipImproveBtnCicked();
    /// Swaps the reward button for the free-reward button once the player has become VIP.
    void ChangeToFreeRewardBtnAnimated();
    void EnableNecessaryButtons();
    void HideAllButtons();
    void CacheRewardMultiplier();
    void PlayFlightCoinFX(int64_t reward);
    /// Writes the reward the multiplier would give to every live reward text.
    void SetRewardValueText(float multiplier);

    /// The coins a multiplier makes of a base: the single-precision product, rounded half to even.
    static int32_t MultipliedReward(float multiplier, int64_t base);

    int64_t LevelReward() const { return _levelReward; }
    /// This showing has had its answer.
    bool IsAnswered() const { return _answered; }

protected:
    void OnUpdate() override;

private:
    /// True for the first answer of the showing, false for any later one.
    bool TakeAnswer();
    engine::Routine ShowNoThanksAfterDelay();
    void OnAdFinished();
    void OnFlightComplete();

    float _continueBtnDelay = kDefaultContinueBtnDelay;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<foundation::ResizableText> _coinsText;
    engine::Ref<engine::Button> _continueBtn;
    engine::Ref<engine::Button> _noThanksBtn;
    engine::Ref<FlightCoinFX> _flightCoinFX;
    engine::Ref<DynamicMultiplierView> _multiplierView;
    engine::Ref<RewardPlacement> _multiplierPlacement;
    std::vector<engine::Ref<engine::Text>> _rewardValueTexts;
    engine::Ref<engine::Button> _vipImproveBtn;
    engine::Ref<engine::Button> _freeRewardBtn;
    float _vipImproveAnimDuration = kDefaultVipImproveAnimDuration;

    int64_t _levelReward = 0;
    bool _rewardMultiplierCached = false;
    float _rewardMultiplier = 1;
    bool _answered = false;
    bool _awaitingFlight = false;
};

}  // namespace screens
