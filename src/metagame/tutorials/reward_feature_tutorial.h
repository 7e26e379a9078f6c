// The shared flow of the lobby tutorials that open a timed reward feature: a marker on the lobby button, then on
// what to tap in its popup, then on the take button of the reward popup that tap brings.
#pragma once

#include <string>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "foundation/update/updatable.h"

namespace metagame {

/// Waits a little for the remote values, then shows itself at the one level the remote value names; a player past
/// that level gets the feature without it. While it runs the popup's close button is off, so the popup cannot be
/// left half-way. Nothing of its progress is saved: the feature's flag, once set, ends it for good.
class RewardFeatureTutorial : public engine::Component, public foundation::IUpdatable {
public:
    static constexpr float kDefaultStepDelay = 0.5f;            // seconds before the second and third markers
    static constexpr float kDefaultRemoteConfigTimeout = 3.0f;  // seconds after creation before the level check
    static constexpr const char* kTimeCompletedParameter = "time_completed";

    void Describe(engine::Fields& fields) override;

    /// The level check, once the start wait is over.
    void Initialize();
    /// Shows the tutorial when the current level is its own.
    void ShowIfNeeded();
    void Show();
    void OnOpenBtnClicked();
    void OnTakeBtnClicked();
    /// Ends the tutorial: every handler off, the close button back on, no later level shows it again.
    void Hide();
    void OnSystemUpdate(float deltaTime) override;

    /// Between Show and Hide.
    bool IsShown() const { return _isShown; }

protected:
    void OnCreate() override;

    /// Whether the feature runs already; the tutorial then never starts.
    virtual bool IsFeatureActivated() const = 0;
    /// Starts the feature without the tutorial.
    virtual void ActivateFeature() = 0;
    /// The visual level index at which the tutorial shows.
    virtual int64_t TutorialLevel() const = 0;
    virtual const char* StartEventName() const = 0;
    /// The reward the tutorial leads to was taken already (or waits in its popup): the popup could then not be left,
    /// so the feature starts without the tutorial. Checked at the showing and again at the open tap.
    virtual bool IsTargetRewardTaken() const = 0;
    /// Starts the feature and ends the tutorial before it led anywhere.
    virtual void StartWithoutTutorial();
    /// Waits for the tap in the popup; the tutorial's own handler runs after the popup's.
    virtual void ArmSecondStep() = 0;
    /// Removes that handler and hides its marker.
    virtual void DisarmSecondStep() = 0;
    virtual void ShowSecondStepMarker() = 0;
    /// The take has come: each tutorial ends in its own way (and calls Hide).
    virtual void Finish() = 0;
    /// What Hide undoes beyond the shared steps.
    virtual void OnHidden() {}

    /// The second tap came: on to the take button.
    void OnSecondStepDone();
    /// Seconds from the showing to now, rounded half to even, never negative, as decimal text.
    std::string TimeCompletedText() const;

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _openBtn;
    engine::Ref<engine::SceneObject> _openBtnTrackUI;
    engine::Ref<engine::Button> _takeBtn;
    engine::Ref<engine::SceneObject> _takeBtnTrackUI;
    float _stepDelay = kDefaultStepDelay;
    float _remoteConfigTimeout = kDefaultRemoteConfigTimeout;

private:
    bool IsTutorialLevel() const;
    engine::Routine ShowSecondStepMarkerAfterDelay();
    engine::Routine ShowTakeBtnTrackUI();

    engine::Subscription _hubEventsSub;
    engine::Subscription _openSub;
    engine::Subscription _takeSub;
    double _showTime = 0;
    float _timeoutTimer = 0;
    bool _isShown = false;
};

}  // namespace metagame
