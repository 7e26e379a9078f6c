// The tutorial of the daily bonus: the lobby button, the first day of the calendar, the take of its reward.
#pragma once

#include "metagame/tutorials/reward_feature_tutorial.h"

namespace metagame {

/// Starts the daily calendar and the progress chests. They start at the day tap, before the reward's popup is
/// taken, so that a restart in between does not show the tutorial again.
class DailyBonusTutorial final : public RewardFeatureTutorial {
public:
    static constexpr const char* kStartEvent = "Daily_bonus_tutorial_start";
    static constexpr const char* kFinishEvent = "Daily_bonus_tutorial_finish";

    /// The calendar runs: a day's coins then offer their multiplier.
    static bool IsTutorialCompleted();
    /// The player is on the level whose lobby shows this tutorial.
    static bool IsTutorialThisLevel();

    void Describe(engine::Fields& fields) override;
    void OnDayItemBtnClicked();

protected:
    bool IsFeatureActivated() const override;
    /// Both the calendar and the progress chests: the chests never start counting days otherwise.
    void ActivateFeature() override;
    int64_t TutorialLevel() const override;
    const char* StartEventName() const override { return kStartEvent; }
    /// Before the calendar runs it stands on its first day, the one the tutorial points at.
    bool IsTargetRewardTaken() const override;
    void StartWithoutTutorial() override;
    void ArmSecondStep() override;
    void DisarmSecondStep() override;
    void ShowSecondStepMarker() override;
    void Finish() override;

private:
    engine::Ref<engine::Button> _dayItemBtn;
    engine::Ref<engine::SceneObject> _dayItemTrackUI;
    engine::Subscription _dayItemSub;
};

}  // namespace metagame
