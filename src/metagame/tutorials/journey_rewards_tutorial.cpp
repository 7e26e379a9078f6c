/*
 * Fits the journey popup and its reward row into the reward tutorial's flow. Arming the second
 * step locks the list and listens for a click on the row, the marker is laid over the reward's
 * cell, and the click is passed to the base class. Activation waits for Finish, so the journey's
 * flag stays unset between the click and the end of the tutorial. The scroll lock outlasts the
 * second step and is released in OnHidden.
 */
#include "metagame/tutorials/journey_rewards_tutorial.h"

#include "engine/content/fields.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/profile/player_profile.h"
#include "metagame/meta_analytics.h"

namespace metagame {

using foundation::PlayerProfile;

void JourneyRewardsTutorial::Describe(engine::Fields& fields) {
    RewardFeatureTutorial::Describe(fields);
    fields.Required("journeyRewardsPopup", _journeyRewardsPopup);
    fields.Required("rewardRow", _rewardRow);
    fields.Required("rewardItem", _rewardItem);
    fields.Required("rewardItemTrackUI", _rewardItemTrackUI);
}

bool JourneyRewardsTutorial::IsFeatureActivated() const {
    return PlayerProfile::JourneyRewardsProgress().Activated;
}

void JourneyRewardsTutorial::ActivateFeature() {
    // The accessor hands out a reference, so this writes into the profile's own progress record,
    // the one IsFeatureActivated reads.
    PlayerProfile::JourneyRewardsProgress().Activated = true;
}

int64_t JourneyRewardsTutorial::TutorialLevel() const {
    return foundation::CustomRemoteConfigValues::journey_rewards_show_after_level();
}

bool JourneyRewardsTutorial::IsTargetRewardTaken() const {
    // The row holds its reward once the popup has been filled. A reward waiting for its popup counts as taken: its
    // cell no longer answers a tap, so the tutorial could not move on.
    const JourneyRewardsService* service = _journeyRewardsPopup->Service();
    // No service yet means nothing can be said about the reward, and the answer is that it is not
    // taken.
    if (!service)
        return false;
    const JourneyRewardData& reward = _rewardRow->FreeRewardItem().Rewards();
    return service->IsFreeRewardCollected(reward) || service->IsFreeRewardPending(reward);
}

void JourneyRewardsTutorial::ArmSecondStep() {
    // DisarmSecondStep does not undo this; only OnHidden turns scrolling back on, so the list also
    // stays still after the click.
    _journeyRewardsPopup->DisableScrolling();
    // Arming again replaces the earlier subscription, so one click is never handled twice.
    _rewardClickSub.Dispose();
    _rewardClickSub = _rewardRow->Click.Subscribe(this, [this](JourneyRewardRow*) { OnRewardItemBtnClicked(); });
}

void JourneyRewardsTutorial::DisarmSecondStep() {
    _rewardClickSub.Dispose();
    // The marker may be gone by the time of disarming, hence the check; showing it below requires
    // it to exist.
    if (foundation::TrackTargetUI* marker = _rewardItemTrackUI.TryGet())
        marker->Toggle(false);
}

void JourneyRewardsTutorial::ShowSecondStepMarker() {
    foundation::TrackTargetUI& marker = *_rewardItemTrackUI;
    marker.Toggle(true);
    // Placed once: the list holds still until the tutorial ends.
    if (const engine::RectTransform* cell = _rewardItem->Owner().GetComponent<engine::RectTransform>())
        marker.TrackTarget(*cell);
}

void JourneyRewardsTutorial::OnRewardItemBtnClicked() {
    OnSecondStepDone();
}

void JourneyRewardsTutorial::Finish() {
    // The flag is set before hiding and reporting, so whatever Hide triggers already finds the
    // journey activated.
    ActivateFeature();
    Hide();
    SendAnalyticsEvent(kFinishEvent,
                       {{kTimeCompletedParameter, TimeCompletedText()}, {kTimeActivationParameter, HourOfDayText()}});
}

void JourneyRewardsTutorial::OnHidden() {
    // The popup may no longer exist when the tutorial is hidden, so it is looked up rather than
    // dereferenced.
    if (JourneyRewardsPopup* popup = _journeyRewardsPopup.TryGet())
        popup->EnableScrolling();
}

}  // namespace metagame
