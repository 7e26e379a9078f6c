// The feature track after a won level: the next pair of hands fills by the level's share, a video or a Vovodo fills
// it at once, and a completed pair may send the player to try the new hands.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/presentation/tweener.h"
#include "foundation/profile/features_manager.h"
#include "foundation/update/updatable.h"
#include "gameplay/player/stats_tracker.h"
#include "screens/results/screen_stage.h"
#include "screens/reward_placement.h"

namespace screens {

/// The pair being unlocked: its two icons, each with a fill that shows the icon again revealed from below, and the
/// percent, counted up towards the track's new value. It is on the dispatcher's per-frame pass only while a fill runs.
class UnlockFeatureUI final : public engine::Component, public foundation::IUpdatable {
public:
    static constexpr float kDefaultEvaluationSpeed = 0.1f;    // percent per second
    static constexpr float kDefaultMaxEvaluationTime = 1.0f;  // seconds

    void Describe(engine::Fields& fields) override;

    void Initialize();
    /// Shows the pair now being unlocked at its saved progress, with the unlock pops stopped.
    void Setup();
    /// Adds the level's share to the track and fills up to it.
    void AddProgessForLevel();
    void Evaluate() { AddProgessForLevel(); }
    /// Completes the pair (unlocking both hands) and fills up to 100.
    void AddFullProgress();
    /// Fills from `progress` by `addition` percent, at a speed that never takes longer than the longest fill time.
    void PlayProgressAnimation(float progress, float addition);
    void OnSystemUpdate(float deltaTime) override;

    /// A fill has ended.
    engine::Subject<> AnimationComplete;
    /// The last fill reached 100.
    bool NewFeatureUnlocked() const { return _newFeatureUnlocked; }
    bool AnimationIsPlaying() const { return _animationIsPlaying; }
    float Progress() const { return _progress; }
    float ProgressSpeed() const { return _progressSpeed; }

protected:
    void OnDisable() override;

private:
    void ShowProgress(float progress);
    void StopAnimation();
    foundation::FeaturesManager& Features();

    engine::Ref<engine::Image> _firstIcon;
    engine::Ref<engine::Image> _secondIcon;
    engine::Ref<engine::Image> _firstProgressImage;
    engine::Ref<engine::Image> _secondProgressImage;
    engine::Ref<foundation::ABTweener> _firstUnlockAnimation;
    engine::Ref<foundation::ABTweener> _secondUnlockAnimation;
    engine::Ref<engine::Text> _progressText;
    float _evaluationSpeed = kDefaultEvaluationSpeed;
    float _maxEvaluationTime = kDefaultMaxEvaluationTime;

    bool _newFeatureUnlocked = false;
    bool _animationIsPlaying = false;
    engine::Ref<foundation::FeaturesManager> _featuresManager;
    float _progress = 0;
    float _progressSpeed = 0;
    float _progressDest = 0;
};

/// The result stage of the feature track. It takes part while the track has a pair to unlock and adds the level's
/// share each time it shows, so it stands once in each list of a won level and in none of a lost one.
class UnlockFeatureStage final : public ScreenStage {
public:
    static constexpr float kDefaultNoThanksBtnDelay = 2.5f;  // seconds

    void Describe(engine::Fields& fields) override;
    bool ShouldBeShown() const override;
    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    void HideButtons();
    void EnableButtons();
    engine::Routine ShowNoThanksAfterDelay();
    void ReceiveUnlockReward();
    void OnTryHandBtnClicked();
    void SetWaitingForVideo(bool waiting);

    float _noThanksBtnDelay = kDefaultNoThanksBtnDelay;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<UnlockFeatureUI> _unlockFeatureUI;
    engine::Ref<RewardPlacement> _unlockPlacement;
    engine::Ref<engine::Button> _noThanksBtn;
    engine::Ref<engine::Button> _continueBtn;
    engine::Ref<engine::Button> _tryHandBtn;
    bool _isFirstFeature = false;
    engine::Ref<foundation::FeaturesManager> _featuresManager;
    engine::Ref<gameplay::StatsTracker> _statsTracker;
    /// The reward button is on offer in this showing; one reward completes the pair, any later one buys nothing.
    bool _rewardOffered = false;
};

}  // namespace screens
