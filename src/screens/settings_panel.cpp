/*
 * Runs the settings panel as a small state machine over two flags, one for open and one for
 * animating. Opening starts from the collapsed layout, grows the background and pops the buttons
 * in; closing shrinks both, and a forced hide jumps straight to the collapsed layout. Animations
 * are created under this component, so a single kill stops them before another takes over. The
 * switches only write to the profile, and the hub's announcements come back to redraw them.
 * Opening the privacy settings pauses the interstitial timer and mutes the sound until the first
 * consent event arrives.
 */
#include "screens/settings_panel.h"

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/settings_outputs.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "publisher_kit/consent/cmp.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

// Optional fields keep the defaults from the header when content leaves them out. The closed
// height is required because Collapse and the closing tween both bring the background back to it.
void SettingsPanel::Describe(engine::Fields& fields) {
    fields.Optional("panelSize", _panelSize);
    fields.Optional("panelSizeAddConsnentBtn", _panelSizeAddConsnentBtn);
    fields.Required("closePanelSize", _closePanelSize);
    fields.Optional("timeToShowPanel", _timeToShowPanel);
    fields.Optional("tweenDurationMinMax", _tweenDurationMinMax);
    fields.Required("root", _root);
    fields.Required("settingsBtn", _settingsBtn);
    fields.Required("settingsBg", _settingsBg);
    fields.Required("vibroButtonTrm", _vibroButtonTrm);
    fields.Required("vibroBtn", _vibroBtn);
    fields.Required("soundButtonTrm", _soundButtonTrm);
    fields.Required("soundBtn", _soundBtn);
    fields.Required("restorePurchaseButtonTrm", _restorePurchaseButtonTrm);
    fields.Required("restorePurchaseBtn", _restorePurchaseBtn);
    fields.Required("consentBtnTrm", _consentBtnTrm);
    fields.Required("consentBtn", _consentBtn);
    fields.Check(_timeToShowPanel >= 0, "timeToShowPanel cannot be negative");
    // PopDuration draws between x and y, so they must be in order: 0.15 and 0.2 pass, 0.3 and 0.2
    // do not. Equal values are allowed and give a fixed duration.
    fields.Check(_tweenDurationMinMax.x >= 0 && _tweenDurationMinMax.x <= _tweenDurationMinMax.y,
                 "tweenDurationMinMax must be a range of durations");
}

bool SettingsPanel::ShoudShowConsentBtn() const {
    return publisher_kit::CheckGDPRCountry::CheckCountryForGDPR();
}

void SettingsPanel::OnCreate() {
    // The profile stores "disabled" while the button takes "on", hence the negation here and in
    // the two hub subscriptions below. This first read is needed because those subscriptions are
    // only made further down.
    _vibroBtn->SetState(!PlayerProfile::VibroDisabled());
    _soundBtn->SetState(!PlayerProfile::SoundDisabled());
    _restorePurchaseButtonTrm->SetActive(ShoudShowRestoreBtn());
    _consentBtnTrm->SetActive(ShoudShowConsentBtn());

    _settingsBtn->OnClick().AddListener(this, [this] { Toggle(); });
    _vibroBtn->OnClick().AddListener(this, [this] { ToggleVibroState(); });
    _soundBtn->OnClick().AddListener(this, [this] { ToggleSoundState(); });
    _restorePurchaseBtn->OnClick().AddListener(this, [] { Hub::RestorePurchases.Publish(); });
    _consentBtn->OnClick().AddListener(this, [this] { ConsentsButtonPressed(); });
    Hub::VibroDisabled.Subscribe(this, [this](bool disabled) { _vibroBtn->SetState(!disabled); });
    Hub::SoundDisabled.Subscribe(this, [this](bool disabled) { _soundBtn->SetState(!disabled); });

    // The panel starts closed whatever layout content saved, and the flags agree with it, so the
    // first tap on the gear opens it.
    _isActive = false;
    _isTweening = false;
    Collapse();
}

// Applies the closed layout at once, without a tween. It leaves the flags and running tweens
// alone, so callers kill the tweens first; a tween still running would write over these values.
void SettingsPanel::Collapse() {
    SetBackgroundHeight(_closePanelSize);
    _soundButtonTrm->SetLocalScale(engine::Vec3(0));
    _vibroButtonTrm->SetLocalScale(engine::Vec3(0));
    // The consent button hangs below the closed background, so it shrinks too: a panel closed at once (or never yet
    // opened) would otherwise leave it standing and tappable under the gear, and it pops in with the switches.
    _consentBtnTrm->SetLocalScale(engine::Vec3(0));
}

void SettingsPanel::SetBackgroundHeight(float height) {
    _settingsBg->SetSizeDelta({_settingsBg->SizeDelta().x, height});
}

// The getter reads the live size, while the target takes its width from the size at this moment,
// so only the height moves. The tween is created under this component, which is how KillTweens
// finds it.
engine::TweenHandle SettingsPanel::BackgroundHeightTween(float height) {
    engine::RectTransform* background = &*_settingsBg;
    return engine::Tweens::Size(
        this, [background] { return background->SizeDelta(); },
        [background](const engine::Vec2& size) { background->SetSizeDelta(size); }, {background->SizeDelta().x, height},
        _timeToShowPanel);
}

float SettingsPanel::PopDuration() const {
    return engine::Random::Range(_tweenDurationMinMax.x, _tweenDurationMinMax.y);
}

void SettingsPanel::KillTweens() {
    // A new animation, or none, takes over from the one running: two never pull the panel at once.
    engine::Tweens::Kill(this);
}

// Taps during an animation are dropped here only; Show and Hide can be called directly in the
// middle of one and replace it.
void SettingsPanel::Toggle() {
    if (_isTweening)
        return;
    if (!_isActive) {
        Show();
        return;
    }
    // Cleared as closing begins, whereas opening sets it only at the end, so IsActive is false for
    // the whole of a closing.
    _isActive = false;
    _isTweening = true;
    PlayClosing();
}

// Killing comes before collapsing, so a repeated call restarts from the closed layout instead of
// from wherever the last animation stood.
void SettingsPanel::Show() {
    KillTweens();
    _isTweening = true;
    Collapse();
    float target = _panelSize;
    _restorePurchaseButtonTrm->SetActive(false);
    // Read once, so the button's visibility, the extra height and the pop below agree. With the
    // default sizes the target is 400, or 400 + 100 = 500 with the consent button.
    const bool consent = ShoudShowConsentBtn();
    _consentBtnTrm->SetActive(consent);
    if (consent)
        target += _panelSizeAddConsnentBtn;
    BackgroundHeightTween(target).SetEase(engine::Ease::InOutBack);
    _root->SetActive(true);

    engine::Sequence pops = engine::Tweens::CreateSequence(this);
    pops.AppendInterval(kPopInterval);
    pops.Join(engine::Tweens::Scale(*_soundButtonTrm, 1.0f, PopDuration()).SetEase(engine::Ease::InOutBack));
    pops.Join(engine::Tweens::Scale(*_vibroButtonTrm, 1.0f, PopDuration()).SetEase(engine::Ease::InOutBack));
    if (consent)
        pops.Join(engine::Tweens::Scale(*_consentBtnTrm, 1.0f, PopDuration()).SetEase(engine::Ease::InOutBack));
    // The pops, not the background tween, decide when the panel counts as open. If the background
    // is still growing then, a closing tap is fine, because PlayClosing kills that tween first.
    pops.OnComplete(this, [this] {
        _isActive = true;
        _isTweening = false;
    });
}

// Expects the caller to have set the animating flag already; the completion of the background
// tween clears it.
void SettingsPanel::PlayClosing() {
    KillTweens();
    // Keeps z at 1 where Collapse sets it to 0. Either way the buttons have no visible size, and
    // the next Show collapses them to the same start.
    const engine::Vec3 shrunk(0, 0, 1);
    engine::Sequence shrink = engine::Tweens::CreateSequence(this);
    if (ShoudShowConsentBtn())
        shrink.Join(engine::Tweens::Scale(*_consentBtnTrm, shrunk, PopDuration()).SetEase(engine::Ease::InBack));
    shrink.Join(engine::Tweens::Scale(*_vibroButtonTrm, shrunk, PopDuration()).SetEase(engine::Ease::InBack));
    shrink.Join(engine::Tweens::Scale(*_soundButtonTrm, shrunk, PopDuration()).SetEase(engine::Ease::InBack));
    BackgroundHeightTween(_closePanelSize).SetEase(engine::Ease::InBack).OnComplete(this, [this] {
        _isActive = false;
        _isTweening = false;
    });
}

// Unlike Toggle, this does not look at the flags, so it also turns an unfinished opening into a
// closing.
void SettingsPanel::Hide() {
    _isActive = false;
    _isTweening = true;
    PlayClosing();
}

// Sets both flags itself instead of waiting for a completion callback, since the tweens that would
// have cleared them have just been killed. OnDisable relies on this to leave the panel ready for
// the next tap.
void SettingsPanel::ForceHide() {
    KillTweens();
    _isActive = false;
    _isTweening = false;
    Collapse();
}

// Writes the setting only; the button's look changes through the subscription made in OnCreate.
void SettingsPanel::ToggleVibroState() {
    PlayerProfile::SetVibroDisabled(!PlayerProfile::VibroDisabled());
}

void SettingsPanel::ToggleSoundState() {
    PlayerProfile::SetSoundDisabled(!PlayerProfile::SoundDisabled());
}

void SettingsPanel::ConsentsButtonPressed() {
    // One privacy view at a time: a second tap before it closes would stack another and unmute under it.
    if (_awaitingConsent)
        return;
    publisher_kit::CMP::OpenSettingsScreen();
    // Added after the view opened, so the event the opening raises is not taken for its close.
    _awaitingConsent = true;
    _consentListener =
        publisher_kit::CMP::AddEventListener(this, [this](int id, const publisher_kit::TCData& data, bool isSuccess) {
            OnConsentsChangesEventListener(id, data, isSuccess);
        });
    publisher_kit::AdvertisementManager::PauseInterstitialTimer();
    // Mutes the output and leaves the player's sound setting as it is, so the listener can work
    // out the right volume later.
    foundation::SettingsOutputs::SetListenerVolume(0);
}

// Undoes what ConsentsButtonPressed set up. The arguments are ignored, so an unsuccessful event
// ends the wait as well.
void SettingsPanel::OnConsentsChangesEventListener(int /*id*/, const publisher_kit::TCData& /*data*/,
                                                   bool /*isSuccess*/) {
    // The listener serves one opening; the next press adds a new one.
    _consentListener.Dispose();
    _awaitingConsent = false;
    publisher_kit::AdvertisementManager::ResumeInterstitialTimer();
    // Computed from the profile, not from a remembered volume, so a sound setting changed in the
    // meantime is respected.
    foundation::SettingsOutputs::SetListenerVolume(PlayerProfile::SoundDisabled() ? 0.0f : 1.0f);
}

}  // namespace screens
