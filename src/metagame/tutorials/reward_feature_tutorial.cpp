/*
 * Runs a flow of three taps: the open button, a tap in the popup that the subclass defines, then
 * the take button. OnCreate starts a timed wait, Initialize then either activates the feature or
 * listens for level loads, and Show begins the flow at the tutorial level. The first two taps each
 * drop their handler, attach the next one and start a delayed marker; OnSecondStepDone is the
 * subclass's way to report the middle tap, and Finish is where it ends the flow. Hide undoes
 * whatever step was reached.
 */
#include "metagame/tutorials/reward_feature_tutorial.h"

#include <algorithm>

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/update_system_ext.h"
#include "gameplay/levels/world_logic.h"
#include "metagame/meta_analytics.h"

namespace metagame {

void RewardFeatureTutorial::Describe(engine::Fields& fields) {
    fields.Required("closeBtn", _closeBtn);
    fields.Required("openBtn", _openBtn);
    fields.Required("openBtnTrackUI", _openBtnTrackUI);
    fields.Required("takeBtn", _takeBtn);
    fields.Required("takeBtnTrackUI", _takeBtnTrackUI);
    fields.Optional("stepDelay", _stepDelay);
    fields.Optional("remoteConfigTimeout", _remoteConfigTimeout);
    fields.Check(_stepDelay >= 0, "stepDelay cannot be negative");
    fields.Check(_remoteConfigTimeout >= 0, "remoteConfigTimeout cannot be negative");
}

void RewardFeatureTutorial::OnCreate() {
    if (IsFeatureActivated())
        return;
    // The wait lets the remote values come before the level is judged.
    _timeoutTimer = _remoteConfigTimeout;
    foundation::UpdateSystemExt::StartUpdate(this);
}

void RewardFeatureTutorial::OnSystemUpdate(float deltaTime) {
    // The level check falls on the update after the timer runs out: with 3 seconds and updates of
    // 1 second, three calls count down to 0 and the fourth initializes.
    if (_timeoutTimer > 0) {
        _timeoutTimer -= deltaTime;
        return;
    }
    foundation::UpdateSystemExt::StopUpdate(this);
    Initialize();
}

bool RewardFeatureTutorial::IsTutorialLevel() const {
    return static_cast<int64_t>(foundation::PlayerProfile::VisualLevelIndex()) == TutorialLevel();
}

void RewardFeatureTutorial::Initialize() {
    // With a tutorial level of 5, a player at 6 gets the feature at once, while one at 4 or 5 goes
    // on to the subscription below.
    if (static_cast<int64_t>(foundation::PlayerProfile::VisualLevelIndex()) > TutorialLevel()) {
        ActivateFeature();
        return;
    }
    _hubEventsSub = foundation::Hub::LevelLoadingCompleted.Subscribe(
        this, [this](const foundation::LevelMetaData&) { ShowIfNeeded(); });
    // A level that finished loading during the start wait has already sent its event, so it is
    // judged here.
    if (gameplay::WorldLogic::IsWorldLoaded() && gameplay::WorldLogic::IsLevelChoosed())
        ShowIfNeeded();
}

void RewardFeatureTutorial::ShowIfNeeded() {
    if (IsTutorialLevel())
        Show();
}

void RewardFeatureTutorial::Show() {
    if (IsTargetRewardTaken()) {
        StartWithoutTutorial();
        return;
    }
    // A level loaded again before the open tap shows the tutorial again, but its handler is attached once.
    _openSub.Dispose();
    _openSub = _openBtn->OnClick().AddListener(this, [this] { OnOpenBtnClicked(); });
    foundation::SetActiveIfAny(_openBtnTrackUI, true);
    _showTime = engine::Time::WallNow();
    _isShown = true;
    SendAnalyticsEvent(StartEventName());
}

void RewardFeatureTutorial::OnOpenBtnClicked() {
    // The lobby button works during the start wait too, so the target may have been taken after the showing; leading
    // to it would leave the popup with its close button off and nothing to tap.
    if (IsTargetRewardTaken()) {
        StartWithoutTutorial();
        return;
    }
    _openSub.Dispose();
    foundation::SetActiveIfAny(_openBtnTrackUI, false);
    _closeBtn->SetInteractable(false);
    // Armed before the delay, so a tap made before the marker appears counts too.
    ArmSecondStep();
    StartRoutine(ShowSecondStepMarkerAfterDelay());
}

void RewardFeatureTutorial::StartWithoutTutorial() {
    ActivateFeature();
    Hide();
}

engine::Routine RewardFeatureTutorial::ShowSecondStepMarkerAfterDelay() {
    co_await engine::Seconds(_stepDelay);
    ShowSecondStepMarker();
}

void RewardFeatureTutorial::OnSecondStepDone() {
    // Cancels the second marker if the tap beat its delay; otherwise it would appear after its
    // step was over.
    StopAllRoutines();
    DisarmSecondStep();
    _takeSub.Dispose();
    _takeSub = _takeBtn->OnClick().AddListener(this, [this] { OnTakeBtnClicked(); });
    StartRoutine(ShowTakeBtnTrackUI());
}

engine::Routine RewardFeatureTutorial::ShowTakeBtnTrackUI() {
    co_await engine::Seconds(_stepDelay);
    foundation::SetActiveIfAny(_takeBtnTrackUI, true);
}

void RewardFeatureTutorial::OnTakeBtnClicked() {
    StopAllRoutines();
    _takeSub.Dispose();
    foundation::SetActiveIfAny(_takeBtnTrackUI, false);
    Finish();
}

void RewardFeatureTutorial::Hide() {
    StopAllRoutines();
    _openSub.Dispose();
    _takeSub.Dispose();
    DisarmSecondStep();
    foundation::SetActiveIfAny(_openBtnTrackUI, false);
    foundation::SetActiveIfAny(_takeBtnTrackUI, false);
    if (engine::Button* close = _closeBtn.TryGet())
        close->SetInteractable(true);
    _hubEventsSub.Dispose();
    _isShown = false;
    // Runs last, so an override finds the shared handlers gone and IsShown() false.
    OnHidden();
}

std::string RewardFeatureTutorial::TimeCompletedText() const {
    // Subtracted as doubles and only then narrowed, since a float could lose whole seconds of a
    // large clock value. A difference of 12.5 gives 12 and 13.5 gives 14; a negative one, from a
    // clock set back, gives 0.
    const auto seconds = static_cast<float>(engine::Time::WallNow() - _showTime);
    return std::to_string(std::max(0, engine::math::RoundToInt(seconds)));
}

}  // namespace metagame
