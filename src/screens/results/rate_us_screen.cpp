/*
 * Decides whether to ask for a rating and, either way, carries out the level load or advertisement
 * that came with the request. A request from the hub sets three flags and calls Show, which opens
 * the prompt or goes straight to Hide, where the flags are acted on. Star presses arrive through
 * one shared subject, are saved as a final answer and close the prompt after a delay; a cancel
 * closes it at once and counts a dismissal. RateUsConfig reads the saved answers to decide on the
 * next showing.
 */
#include "screens/results/rate_us_screen.h"

#include "engine/content/fields.h"
#include "engine/core/application.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/local_time.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/widgets.h"
#include "gameplay/player/stats_tracker.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

// RateUsConfig -----------------------------------------------------------------------------------------------------

void RateUsConfig::Describe(engine::Fields& fields) {
    fields.Optional("secondShowAfterLevel", _secondShowAfterLevel);
    fields.Optional("thirdShowAfterLevel", _thirdShowAfterLevel);
    fields.Optional("starsToOpenStore", _starsToOpenStore);
    // The value 6 is one more than five stars can give, so with it no rating opens the store.
    fields.Check(_starsToOpenStore >= 1 && _starsToOpenStore <= 6, "starsToOpenStore must lie between 1 and 6");
}

int32_t RateUsConfig::FirstShowAfterLevel() const {
    return static_cast<int32_t>(foundation::CustomRemoteConfigValues::Rate_Us_First_show_after_level());
}

// The latest answer is tested first, because the earlier flags stay set once a later one is. With
// the default of 12, a player who dismissed once is not asked after level 11 but is after level
// 12.
bool RateUsConfig::ShouldShowRateUs(const foundation::RateUsData& data, int32_t passedLevelNumber) const {
    if (data.RateUsDeniedCompletely)
        return false;
    if (data.RateUsSecondCancel)
        return passedLevelNumber >= _thirdShowAfterLevel;
    if (data.RateUsFirstCancel)
        return passedLevelNumber >= _secondShowAfterLevel;
    return passedLevelNumber >= FirstShowAfterLevel();
}

bool RateUsConfig::ShouldShowRateUs() const {
    return ShouldShowRateUs(PlayerProfile::RateUsData(), PassedLevelNumber());
}

// Statistics hold the index of the passed level, hence the + 1: index 4 is level 5. The record's
// index needs none once it has moved on to the next level, since index 5 then already equals the
// number just passed.
int32_t RateUsConfig::PassedLevelNumber() {
    if (engine::Ref<gameplay::StatsTracker> stats = gameplay::StatsTracker::Instance())
        return stats->PassedLevelVisualIndex() + 1;
    return PlayerProfile::VisualLevelIndex();
}

// StarButton -------------------------------------------------------------------------------------------------------

void StarButton::Describe(engine::Fields& fields) {
    fields.Required("enabledGO", _enabledGO);
    fields.Required("disabledGO", _disabledGO);
    fields.Required("button", _button);
}

void StarButton::OnCreate() {
    // A press on a lit star dims it for a moment but is still sent; the screen then sets every
    // star again from the pressed index.
    _button->OnClick().AddListener(this, [this] { ToggleState(!_state, true); });
}

void StarButton::Init(int32_t index, StarPressedSubject onPressed) {
    _index = index;
    _onPressed = std::move(onPressed);
}

void StarButton::ToggleState(bool state, bool sendEvent) {
    _state = state;
    _enabledGO->SetActive(state);
    _disabledGO->SetActive(!state);
    // The screen repaints its stars with sendEvent false; publishing then would lead back into
    // OnStarButtonPressed.
    if (sendEvent && _onPressed)
        _onPressed->Publish(_index);
}

// RateUsScreen -----------------------------------------------------------------------------------------------------

void RateUsScreen::Describe(engine::Fields& fields) {
    fields.Required("config", _config);
    fields.Optional("cancelBtnDelay", _cancelBtnDelay);
    fields.Optional("hideDelay", _hideDelay);
    fields.Optional("openStoreDelay", _openStoreDelay);
    fields.Optional("root", _root);
    fields.Optional("canvasGroup", _canvasGroup);
    fields.Optional("cancelBtn", _cancelBtn);
    fields.Optional("normalView", _normalView);
    fields.Optional("thanksForRatingView", _thanksForRatingView);
    fields.Optional("starButtons", _starButtons);
    fields.Check(_cancelBtnDelay >= 0 && _hideDelay >= 0 && _openStoreDelay >= 0, "delays cannot be negative");
}

void RateUsScreen::OnCreate() {
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        // A star's index is its place in the list. A missing entry is skipped without renumbering
        // the ones after it.
        if (StarButton* star = _starButtons[i].TryGet())
            star->Init(static_cast<int32_t>(i), _starButtonPressed);
    }
    _starButtonPressed->Subscribe(this, [this](int32_t index) { OnStarButtonPressed(index); });
    if (engine::Button* cancel = _cancelBtn.TryGet())
        cancel->OnClick().AddListener(this, [this] { OnCancelPressed(); });
    Hub::ShowRateUs.Subscribe(this, [this](const foundation::RateUsRequest& request) { OnShowRequest(request); });
    Hub::ForceGoToLevel.Subscribe(this, [this](int32_t level) { OnForceGoToLevel(level); });
    // Closed from the start, with nothing requested: nothing loads.
    Hide();
}

bool RateUsScreen::IsShown() const {
    const engine::SceneObject* root = _root.TryGet();
    return root && root->IsActiveSelf();
}

void RateUsScreen::OnShowRequest(const foundation::RateUsRequest& request) {
    _shouldLoadLevel = request.ShouldLoadLevel;
    _shouldReloadLevel = request.ShouldReloadLevel;
    _shouldShowInterstitialAd = request.ShouldShowInterstitialAd;
    Show();
}

void RateUsScreen::Show() {
    const RateUsConfig* config = Config();
    if (!config || !config->ShouldShowRateUs()) {
        // A refused showing still has to pass through Hide, or the level load that came with the
        // request would never be published.
        Hide();
        return;
    }
    ShowNormalView();
    ToggleInteractivity(true);
    // A wait left from an earlier showing would otherwise bring the cancel button up too soon in
    // this one.
    StopRoutine(_cancelRoutine);
    _cancelRoutine = StartRoutine(ShowCancelWithDelay());
    ResetButtonState();
    if (engine::SceneObject* root = _root.TryGet())
        root->SetActive(true);
    Hub::RateUsScreenShown.Publish();
}

void RateUsScreen::Hide() {
    if (engine::SceneObject* root = _root.TryGet())
        root->SetActive(false);
    const bool loads = _shouldLoadLevel || _shouldReloadLevel;
    if (loads) {
        // ShowInterstitialAd starts the pending load itself, so only one of the two is called
        // here.
        if (_shouldShowInterstitialAd)
            ShowInterstitialAd();
        else
            PerfomLevelLoading();
    } else if (_shouldShowInterstitialAd) {
        ShowInterstitialAd();
    }
    // Sent on every close, also when Show refused and the prompt never opened, and after any load
    // has been published.
    Hub::RateUsScreenClosed.Publish();
}

void RateUsScreen::OnStarButtonPressed(int32_t index) {
    // This must come before the index is stored, because it sets _lastSelectedIndex back to -1 and
    // OnRatePerformed ignores a negative index.
    ResetButtonState();
    _lastSelectedIndex = index;
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        // Lights the pressed star and those before it: index 2 lights 0, 1 and 2, which counts as
        // three stars.
        if (StarButton* star = _starButtons[i].TryGet())
            star->ToggleState(static_cast<int32_t>(i) <= index, false);
    }
    OnRatePerformed();
}

void RateUsScreen::OnRatePerformed() {
    if (_lastSelectedIndex < 0)
        return;
    // One press rates: the prompt takes no further touch, and the "Later" that may still be on its way stays away.
    ToggleInteractivity(false);
    StopRoutine(_cancelRoutine);
    SetCancelShown(false);
    foundation::RateUsData data = PlayerProfile::RateUsData();
    // Set for low and high ratings alike and before the delayed steps start, so ShouldShowRateUs()
    // already refuses while they run.
    data.RateUsDeniedCompletely = true;
    PlayerProfile::SetRateUsData(data);
    const int32_t stars = _lastSelectedIndex + 1;
    Hub::TrackRateUs.Publish(foundation::RateUsTrackData{stars});
    const int32_t storeStars = Config() ? Config()->StarsToOpenStore() : RateUsConfig::kDefaultStarsToOpenStore;
    // With the default of 4, three stars show the thanks and four open the store. By the default
    // delays the store comes after 0.5 seconds and the close after 1.
    if (stars < storeStars)
        ShowThanksForRatingView();
    else
        StartRoutine(OpenStoreWithDelay());
    StartRoutine(HideWithDelay());
}

void RateUsScreen::OnCancelPressed() {
    Hide();
    // Zero stands for a dismissal here; a rating sends at least 1.
    Hub::TrackRateUs.Publish(foundation::RateUsTrackData{0});
    foundation::RateUsData data = PlayerProfile::RateUsData();
    CountDismissal(data);
    data.RateUsLevels = 0;
    data.LastCancelTime = foundation::UtcNowSeconds();
    PlayerProfile::SetRateUsData(data);
}

// The flags are tested from the last to the first, so each call moves on by one step: first
// cancel, then second, then denied. In the opposite order a single dismissal would set all three.
void RateUsScreen::CountDismissal(foundation::RateUsData& data) {
    if (data.RateUsFirstCancel && data.RateUsSecondCancel)
        data.RateUsDeniedCompletely = true;
    if (data.RateUsFirstCancel)
        data.RateUsSecondCancel = true;
    data.RateUsFirstCancel = true;
}

void RateUsScreen::ShowInterstitialAd() {
    Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
    // Cleared so that a later Hide does not ask for the same advertisement again.
    _shouldShowInterstitialAd = false;
    // The load does not wait for the advertisement to close.
    if (_shouldLoadLevel || _shouldReloadLevel)
        PerfomLevelLoading();
}

void RateUsScreen::PerfomLevelLoading() {
    // The choice is copied before the flags are cleared, and they are cleared before publishing,
    // so a listener that closes the prompt again starts no second load. When both flags are set,
    // the reload wins.
    const bool reload = _shouldReloadLevel;
    _shouldLoadLevel = false;
    _shouldReloadLevel = false;
    if (reload)
        Hub::ReloadLevel.Publish();
    else
        Hub::LoadLevel.Publish();
}

void RateUsScreen::OpenStore() {
    // A phone's opener hands the page to its store. A desktop has no store: its opener takes web addresses only,
    // so it declines this one and says so in the log.
    foundation::Links::OpenStorePage(engine::Application::kIdentifier);
}

void RateUsScreen::OnForceGoToLevel(int32_t level) {
    // Counts the levels strictly between: with the record's index at 4, a jump to 8 skips 3, while
    // a jump to 5 or lower skips none and leaves the record alone.
    const int32_t skipped = level - PlayerProfile::VisualLevelIndex() - 1;
    if (skipped <= 0)
        return;
    const RateUsConfig* config = Config();
    // The rule is read on the saved record, which the loop does not change.
    const bool wouldShow = config && config->ShouldShowRateUs();
    foundation::RateUsData data = PlayerProfile::RateUsData();
    // One dismissal for each skipped level if the prompt is due now: three skipped levels on a
    // fresh record set all three flags and end the prompt.
    for (int32_t i = 0; i < skipped; ++i) {
        if (wouldShow)
            CountDismissal(data);
    }
    data.RateUsLevels += skipped;
    PlayerProfile::SetRateUsData(data);
}

void RateUsScreen::ShowNormalView() {
    if (engine::SceneObject* normal = _normalView.TryGet())
        normal->SetActive(true);
    if (engine::SceneObject* thanks = _thanksForRatingView.TryGet())
        thanks->SetActive(false);
}

void RateUsScreen::ShowThanksForRatingView() {
    if (engine::SceneObject* normal = _normalView.TryGet())
        normal->SetActive(false);
    if (engine::SceneObject* thanks = _thanksForRatingView.TryGet())
        thanks->SetActive(true);
}

// Leaves no star chosen and all of them dimmed, without sending presses.
void RateUsScreen::ResetButtonState() {
    _lastSelectedIndex = -1;
    for (const engine::Ref<StarButton>& star : _starButtons) {
        if (StarButton* found = star.TryGet())
            found->ToggleState(false, false);
    }
}

void RateUsScreen::ToggleInteractivity(bool interactable) {
    if (engine::CanvasGroup* group = _canvasGroup.TryGet())
        group->SetInteractable(interactable);
}

void RateUsScreen::SetCancelShown(bool shown) {
    if (engine::Button* cancel = _cancelBtn.TryGet())
        cancel->Owner().SetActive(shown);
}

engine::Routine RateUsScreen::ShowCancelWithDelay() {
    // An earlier showing may have left the button visible, so it is hidden before the wait.
    SetCancelShown(false);
    co_await engine::Seconds(_cancelBtnDelay);
    SetCancelShown(true);
}

// Any requested level load waits for this delay too, since Hide is what publishes it.
engine::Routine RateUsScreen::HideWithDelay() {
    co_await engine::Seconds(_hideDelay);
    Hide();
}

// Runs beside HideWithDelay, not before it, so the two delays count from the same press and do not
// add up.
engine::Routine RateUsScreen::OpenStoreWithDelay() {
    co_await engine::Seconds(_openStoreDelay);
    OpenStore();
}

}  // namespace screens
