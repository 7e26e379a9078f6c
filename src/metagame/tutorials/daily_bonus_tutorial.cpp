/*
 * Gives a reward tutorial its daily-calendar parts: the level it belongs to, the test for an
 * already running calendar, and the button and marker of the second step. The flow comes from the
 * base class, which calls these overrides. A tap on the day closes the second step, sets the
 * profile flags and reports the finish, while Finish merely hides the tutorial and tells the hub.
 * The activation flag in the player profile is the lasting state that the queries here rest on.
 */
#include "metagame/tutorials/daily_bonus_tutorial.h"

#include "engine/content/fields.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "metagame/meta_analytics.h"
#include "metagame/rewards/rewards_manager.h"

namespace metagame {

using foundation::PlayerProfile;

bool DailyBonusTutorial::IsTutorialCompleted() {
    return PlayerProfile::DailyRewardsActivated();
}

bool DailyBonusTutorial::IsTutorialThisLevel() {
    // An exact match, not a threshold: with a configured value of 3, index 3 gives true, while 2
    // and 4 give false. The index is widened so that both sides compare as 64-bit integers.
    return static_cast<int64_t>(PlayerProfile::VisualLevelIndex()) ==
           foundation::CustomRemoteConfigValues::daily_bonus_show_after_level();
}

void DailyBonusTutorial::Describe(engine::Fields& fields) {
    RewardFeatureTutorial::Describe(fields);
    fields.Required("dayItemBtn", _dayItemBtn);
    fields.Required("dayItemTrackUI", _dayItemTrackUI);
}

bool DailyBonusTutorial::IsFeatureActivated() const {
    return IsTutorialCompleted();
}

void DailyBonusTutorial::ActivateFeature() {
    PlayerProfile::SetDailyRewardsActivated(true);
    PlayerProfile::SetProgressRewardsActivated(true);
}

int64_t DailyBonusTutorial::TutorialLevel() const {
    return foundation::CustomRemoteConfigValues::daily_bonus_show_after_level();
}

bool DailyBonusTutorial::IsTargetRewardTaken() const {
    // Whatever cannot be known yet counts as not taken. The empty check must come before front(),
    // which is undefined on an empty list.
    if (!RewardsManager::IsInitialized())
        return false;
    engine::Ref<RewardsManager> manager = RewardsManager::Instance();
    if (!manager || !manager->Config() || manager->Config()->DailyRewards().empty())
        return false;
    return manager->DailyRewardsService().IsRewardCollected(manager->Config()->DailyRewards().front());
}

void DailyBonusTutorial::ArmSecondStep() {
    // Dropping the old listener first keeps a repeated arming from handling one tap twice.
    _dayItemSub.Dispose();
    _dayItemSub = _dayItemBtn->OnClick().AddListener(this, [this] { OnDayItemBtnClicked(); });
}

void DailyBonusTutorial::DisarmSecondStep() {
    _dayItemSub.Dispose();
    SetActive(_dayItemTrackUI, false);
}

void DailyBonusTutorial::ShowSecondStepMarker() {
    SetActive(_dayItemTrackUI, true);
}

void DailyBonusTutorial::OnDayItemBtnClicked() {
    // The calendar's own handler ran first: the day was asked for while the calendar was still off.
    OnSecondStepDone();
    ActivateFeature();
    SendAnalyticsEvent(kFinishEvent, {{kTimeCompletedParameter, TimeCompletedText()}});
}

void DailyBonusTutorial::StartWithoutTutorial() {
    RewardFeatureTutorial::StartWithoutTutorial();
    // The calendar starts in the middle of the session here, as after the take: what waits for it hears of it now.
    foundation::Hub::DailyBonusTutorialCompleted.Publish();
}

void DailyBonusTutorial::Finish() {
    // The flags and the finish event are not touched here, since OnDayItemBtnClicked deals with
    // both at the tap.
    Hide();
    foundation::Hub::DailyBonusTutorialCompleted.Publish();
}

}  // namespace metagame
