/*
 * Plays the feature track's progress as a fill and then offers the answers that fit the result.
 * The stage's Show puts the saved value on the view, adds the level's share and waits; the view's
 * per-frame update runs the fill and publishes AnimationComplete, which brings out the buttons. A
 * reward sends control round the same loop once more, this time to a full pair. The track is
 * changed before the fill starts, so the animation only catches up with a value already held
 * there.
 */
#include "screens/results/unlock_feature_stage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"

namespace screens {

using foundation::FeaturesManager;
using foundation::PlayerProfile;

namespace {

// A missing hand or icon hides the image's object, so no picture from an earlier pair is left on
// view.
void ShowIcon(engine::Image& image, const engine::Ref<foundation::HandConfig>& hand) {
    const engine::TextureAsset* icon = hand ? hand->Icon().TryGet() : nullptr;
    image.Owner().SetActive(icon != nullptr);
    if (icon)
        image.SetSprite(icon->Sprite());
}

// Stopping a tween midway would leave the icon at whatever scale it had reached, so the scale is
// put back to 1.
void StopPop(const engine::Ref<foundation::ABTweener>& animation) {
    foundation::ABTweener* tweener = animation.TryGet();
    if (!tweener)
        return;
    tweener->Stop();
    tweener->Owner().SetLocalScale(engine::Vec3(1));
}

void PlayPop(const engine::Ref<foundation::ABTweener>& animation) {
    if (foundation::ABTweener* tweener = animation.TryGet())
        tweener->DoB();
}

}  // namespace

// Progress view ----------------------------------------------------------------------------------------------

void UnlockFeatureUI::Describe(engine::Fields& fields) {
    fields.Required("firstIcon", _firstIcon);
    fields.Required("secondIcon", _secondIcon);
    fields.Required("firstProgressImage", _firstProgressImage);
    fields.Required("secondProgressImage", _secondProgressImage);
    fields.Optional("firstUnlockAnimation", _firstUnlockAnimation);
    fields.Optional("secondUnlockAnimation", _secondUnlockAnimation);
    fields.Required("progressText", _progressText);
    fields.Optional("evaluationSpeed", _evaluationSpeed);
    fields.Optional("maxEvaluationTime", _maxEvaluationTime);
    // Both values are divisors in PlayProgressAnimation, so zero must be refused here.
    fields.Check(_evaluationSpeed > 0, "evaluationSpeed must be positive");
    fields.Check(_maxEvaluationTime > 0, "maxEvaluationTime must be positive");
}

void UnlockFeatureUI::Initialize() {
    _featuresManager = FeaturesManager::Instance();
}

// Looks the track up again if Initialize found none, and throws if there is still none, so callers
// can use the reference without a test.
FeaturesManager& UnlockFeatureUI::Features() {
    if (!_featuresManager)
        _featuresManager = FeaturesManager::Instance();
    if (!_featuresManager)
        throw std::runtime_error("UnlockFeatureUI:: the scene has no feature track");
    return *_featuresManager;
}

void UnlockFeatureUI::Setup() {
    const foundation::Feature& feature = Features().GetUnlockingFeature();
    ShowIcon(*_firstIcon, feature.FirstHand);
    ShowIcon(*_secondIcon, feature.SecondHand);
    // The fills are the same pictures in full colour, revealed from below over the dimmed icons.
    ShowIcon(*_firstProgressImage, feature.FirstHand);
    ShowIcon(*_secondProgressImage, feature.SecondHand);
    const int32_t progress = PlayerProfile::UnlockingFeatureData().Progress;
    _progress = static_cast<float>(progress);
    ShowProgress(_progress);
    _progressText->SetText(fmt::format("{0}%", progress));
    _newFeatureUnlocked = false;
    StopPop(_firstUnlockAnimation);
    StopPop(_secondUnlockAnimation);
}

// The old progress is read before the track changes, because the fill needs its starting point as
// well as the amount added. From 80 with 20 added the sum is exactly the full mark and the pair
// counts as unlocked; from 40 with 20 added it does not.
void UnlockFeatureUI::AddProgessForLevel() {
    const int32_t old = PlayerProfile::UnlockingFeatureData().Progress;
    const int32_t added = Features().AddProgressForLevel();
    _newFeatureUnlocked = old + added == FeaturesManager::kFullProgress;
    PlayProgressAnimation(static_cast<float>(old), static_cast<float>(added));
}

// The icons are not chosen again here, so the pair set by Setup stays in view while its fill runs
// to the end.
void UnlockFeatureUI::AddFullProgress() {
    const int32_t old = PlayerProfile::UnlockingFeatureData().Progress;
    const int32_t added = Features().CompleteProgress();
    _newFeatureUnlocked = true;
    PlayProgressAnimation(static_cast<float>(old), static_cast<float>(added));
}

void UnlockFeatureUI::PlayProgressAnimation(float progress, float addition) {
    _progress = progress;
    // The configured speed is kept if it finishes within the time limit; otherwise the speed is
    // raised to take exactly that limit. With the defaults of 0.1 percent a second and 1 second,
    // adding 20 would take 200 seconds, so the speed becomes 20. Adding 0 keeps the configured
    // speed, and the next update ends the fill and still announces it.
    _progressSpeed =
        addition / _evaluationSpeed <= _maxEvaluationTime ? _evaluationSpeed : addition / _maxEvaluationTime;
    _progressDest = progress + addition;
    // A fill started while another runs only changes the start, speed and target, so the view is
    // not registered for updates twice.
    if (!_animationIsPlaying) {
        _animationIsPlaying = true;
        foundation::UpdateSystem::StartUpdate(*this);
    }
}

void UnlockFeatureUI::OnSystemUpdate(float deltaTime) {
    // The clamp returns the target itself once it is reached or passed, which is why the exact
    // float comparison below can end the fill.
    _progress = std::clamp(_progress + _progressSpeed * deltaTime, 0.0f, _progressDest);
    ShowProgress(_progress);
    // Only the label is rounded, halves going to the even number in the default rounding mode:
    // 12.5 reads 12%, while the fill keeps the fraction.
    _progressText->SetText(fmt::format("{0}%", static_cast<int32_t>(std::nearbyint(_progress))));
    if (_progress != _progressDest)
        return;
    // Leaves the update pass before the signal goes out, so a listener can start a new fill
    // without having it stopped here.
    StopAnimation();
    if (_newFeatureUnlocked) {
        PlayPop(_firstUnlockAnimation);
        PlayPop(_secondUnlockAnimation);
    }
    AnimationComplete.Publish();
}

void UnlockFeatureUI::ShowProgress(float progress) {
    // Turns percent into the 0 to 1 amount the images take: 45 becomes 0.45.
    const float fill = progress / static_cast<float>(FeaturesManager::kFullProgress);
    _firstProgressImage->SetFillAmount(fill);
    _secondProgressImage->SetFillAmount(fill);
}

// The flag pairs each StartUpdate with one StopUpdate, so a call after the fill has ended does
// nothing. AnimationComplete is not published from here, so a fill cut short brings out no
// buttons.
void UnlockFeatureUI::StopAnimation() {
    if (!_animationIsPlaying)
        return;
    _animationIsPlaying = false;
    foundation::UpdateSystem::StopUpdate(*this);
}

void UnlockFeatureUI::OnDisable() {
    // A fill cut short by the stage's hide ends here; the track already holds its value.
    StopAnimation();
}

// Stage ------------------------------------------------------------------------------------------------------

void UnlockFeatureStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Optional("noThanksBtnDelay", _noThanksBtnDelay);
    fields.Optional("levelText", _levelText);
    fields.Required("unlockFeatureUI", _unlockFeatureUI);
    fields.Required("unlockPlacement", _unlockPlacement);
    fields.Required("noThanksBtn", _noThanksBtn);
    fields.Required("continueBtn", _continueBtn);
    fields.Optional("tryHandBtn", _tryHandBtn);
    fields.Optional("isFirstFeature", _isFirstFeature);
    // EnableButtons uses tryHandBtn without testing it when isFirstFeature is set, so that
    // combination has to be refused at load.
    fields.Check(!_isFirstFeature || _tryHandBtn, "a stage that offers the new hands to try needs tryHandBtn");
    fields.Check(_noThanksBtnDelay >= 0, "noThanksBtnDelay must not be negative");
}

// Reads the reference that Initialize stored, so Initialize must have run first; without a track
// the stage is skipped.
bool UnlockFeatureStage::ShouldBeShown() const {
    const FeaturesManager* features = _featuresManager.TryGet();
    return features && features->HasLockedFeatures();
}

// Must run once only: a second call would add every subscription again, and one click or reward
// would be handled twice.
void UnlockFeatureStage::Initialize() {
    _featuresManager = FeaturesManager::Instance();
    _statsTracker = gameplay::StatsTracker::Instance();
    _unlockFeatureUI->Initialize();
    _unlockFeatureUI->AnimationComplete.Subscribe(this, [this] { EnableButtons(); });
    _unlockPlacement->ReceiveReward.Subscribe(this, [this] { ReceiveUnlockReward(); });
    // While a video plays the stage waits for its answer; declining then would leave a reward with nowhere to go.
    _unlockPlacement->AdShow.Subscribe(this, [this] { SetWaitingForVideo(true); });
    _unlockPlacement->AdClosed.Subscribe(this, [this] { SetWaitingForVideo(false); });
    _unlockPlacement->AdShowFailed.Subscribe(this, [this] { SetWaitingForVideo(false); });
    _continueBtn->OnClick().AddListener(this, [this] { Complete(); });
    _noThanksBtn->OnClick().AddListener(this, [this] { Complete(); });
    if (engine::Button* tryHand = _tryHandBtn.TryGet())
        tryHand->OnClick().AddListener(this, [this] { OnTryHandBtnClicked(); });
}

void UnlockFeatureStage::Show() {
    // The base call opens the showing by clearing the completed flag, which ReceiveUnlockReward
    // tests.
    ScreenStage::Show();
    HideButtons();
    SetWaitingForVideo(false);
    if (engine::Text* text = _levelText.TryGet()) {
        if (!_statsTracker)
            _statsTracker = gameplay::StatsTracker::Instance();
        // Both sources lead to the same number: a tracker index of 6 shows LEVEL 7, and so does a
        // profile index of 7, which has one taken off first.
        const int32_t played = _statsTracker ? _statsTracker->RuntimePassedLevelMetaData.VisualLevelIndex
                                             : PlayerProfile::VisualLevelIndex() - 1;
        text->SetText(fmt::format("LEVEL {0}", played + 1));
    }
    // Setup has to come before the level's share is added. The other way round it would show the
    // progress after the addition as the starting point and clear the unlocked flag just set.
    _unlockFeatureUI->Setup();
    _unlockFeatureUI->AddProgessForLevel();
}

void UnlockFeatureStage::Hide() {
    _rewardOffered = false;
    ScreenStage::Hide();
}

void UnlockFeatureStage::HideButtons() {
    _rewardOffered = false;
    _unlockPlacement->Hide();
    _noThanksBtn->Owner().SetActive(false);
    _continueBtn->Owner().SetActive(false);
    if (engine::Button* tryHand = _tryHandBtn.TryGet())
        tryHand->Owner().SetActive(false);
}

// Runs after each completed fill. A pair still short of full gets the reward button, with
// no-thanks following after the delay; a full pair gets one way on, either trying the hands or
// continuing. The fill started by a reward comes back here and takes the second path.
void UnlockFeatureStage::EnableButtons() {
    if (!_unlockFeatureUI->NewFeatureUnlocked()) {
        _rewardOffered = true;
        _unlockPlacement->Show();
        _continueBtn->Owner().SetActive(false);
        if (engine::Button* tryHand = _tryHandBtn.TryGet())
            tryHand->Owner().SetActive(false);
        StartRoutine(ShowNoThanksAfterDelay());
        return;
    }
    _unlockPlacement->Hide();
    if (_isFirstFeature)
        _tryHandBtn->Owner().SetActive(true);
    else
        _continueBtn->Owner().SetActive(true);
}

engine::Routine UnlockFeatureStage::ShowNoThanksAfterDelay() {
    co_await engine::Seconds(_noThanksBtnDelay);
    _noThanksBtn->Owner().SetActive(true);
}

void UnlockFeatureStage::ReceiveUnlockReward() {
    // Only while the button is on offer: a second answer for the same showing, or one that comes after the stage
    // was declined, would complete the next pair of the track.
    if (!_rewardOffered || _isCompleted)
        return;
    // Also withdraws the offer, so a second reward stops at the test above instead of reaching the
    // track.
    HideButtons();
    _unlockFeatureUI->AddFullProgress();
}

void UnlockFeatureStage::OnTryHandBtnClicked() {
    if (_isCompleted)
        return;
    // Published before Complete, because completing lets the player hide this stage and move on.
    // If a listener stops the player first, the completion that follows moves nothing.
    foundation::Hub::TryHand.Publish();
    Complete();
}

void UnlockFeatureStage::SetWaitingForVideo(bool waiting) {
    _unlockPlacement->SetInteractable(!waiting);
    _noThanksBtn->SetInteractable(!waiting);
}

}  // namespace screens
