#include "screens/results/rate_us_screen.h"

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"

namespace screens {

using foundation::Hub;

void RateUsScreen::Describe(engine::Fields& fields) {
    fields.Optional("root", _root);
}

void RateUsScreen::OnCreate() {
    Hub::ShowRateUs.Subscribe(this, [this](const foundation::RateUsRequest& request) { OnShowRequest(request); });
    // Closed from the start, with nothing requested: nothing loads.
    Hide();
}

void RateUsScreen::OnShowRequest(const foundation::RateUsRequest& request) {
    _shouldLoadLevel = request.ShouldLoadLevel;
    _shouldReloadLevel = request.ShouldReloadLevel;
    _shouldShowInterstitialAd = request.ShouldShowInterstitialAd;
    Show();
}

void RateUsScreen::Show() {
    // The rating prompt is not offered yet: the screen closes at once, which carries out the request.
    Hide();
}

void RateUsScreen::Hide() {
    if (engine::SceneObject* root = _root.TryGet())
        root->SetActive(false);
    const bool loads = _shouldLoadLevel || _shouldReloadLevel;
    if (loads) {
        if (_shouldShowInterstitialAd)
            ShowInterstitialAd();
        else
            PerfomLevelLoading();
    } else if (_shouldShowInterstitialAd) {
        ShowInterstitialAd();
    }
    Hub::RateUsScreenClosed.Publish();
}

void RateUsScreen::ShowInterstitialAd() {
    Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
    _shouldShowInterstitialAd = false;
    // The load does not wait for the advertisement to close.
    if (_shouldLoadLevel || _shouldReloadLevel)
        PerfomLevelLoading();
}

void RateUsScreen::PerfomLevelLoading() {
    const bool reload = _shouldReloadLevel;
    _shouldLoadLevel = false;
    _shouldReloadLevel = false;
    if (reload)
        Hub::ReloadLevel.Publish();
    else
        Hub::LoadLevel.Publish();
}

}  // namespace screens
