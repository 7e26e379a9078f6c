// The tutorial of the journey: the lobby button, the first row of the list, the take of its reward.
#pragma once

#include "foundation/ui/widgets.h"
#include "metagame/rewards/views/journey_reward_item.h"
#include "metagame/rewards/views/journey_reward_row.h"
#include "metagame/rewards/views/journey_rewards_popup.h"
#include "metagame/tutorials/reward_feature_tutorial.h"

namespace metagame {

/// Starts the journey once the first reward is taken. The list holds still while the marker points at its row.
class JourneyRewardsTutorial final : public RewardFeatureTutorial {
public:
    static constexpr const char* kStartEvent = "Journey_tutorial_start";
    static constexpr const char* kFinishEvent = "Journey_tutorial_finish";
    static constexpr const char* kTimeActivationParameter = "time_activation";

    void Describe(engine::Fields& fields) override;
    void OnRewardItemBtnClicked();

protected:
    bool IsFeatureActivated() const override;
    void ActivateFeature() override;
    int64_t TutorialLevel() const override;
    const char* StartEventName() const override { return kStartEvent; }
    /// The row's free reward was taken before the tutorial came (the button shows from the same level).
    bool IsTargetRewardTaken() const override;
    void ArmSecondStep() override;
    void DisarmSecondStep() override;
    void ShowSecondStepMarker() override;
    void Finish() override;
    void OnHidden() override;

private:
    engine::Ref<JourneyRewardsPopup> _journeyRewardsPopup;
    engine::Ref<JourneyRewardRow> _rewardRow;
    engine::Ref<JourneyRewardItem> _rewardItem;
    engine::Ref<foundation::TrackTargetUI> _rewardItemTrackUI;
    engine::Subscription _rewardClickSub;
};

}  // namespace metagame
