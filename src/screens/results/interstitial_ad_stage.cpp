#include "screens/results/interstitial_ad_stage.h"

#include <exception>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/hub/hub.h"
#include "publisher_kit/ads/ads_manager.h"

namespace screens {

void InterstitialAdStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Required("showAdDelay", _showAdDelay);
    fields.Required("isAfterFail", _isAfterFail);
}

bool InterstitialAdStage::ShouldBeShown() const {
    return !_isAfterFail || foundation::RemoteConfigValues::show_int_if_fail;
}

void InterstitialAdStage::Show() {
    ScreenStage::Show();
    StartRoutine(RequestAfterDelay());
}

engine::Routine InterstitialAdStage::RequestAfterDelay() {
    co_await engine::Seconds(_showAdDelay);
    try {
        engine::Ref<publisher_kit::AdsManager> ads = publisher_kit::AdsManager::Instance();
        if (ads && ads->CanShowInterstitial())
            foundation::Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
    } catch (const std::exception& error) {
        // The screen must never stop here, whatever the request did.
        engine::Log::Error("{}interstitial request failed: {}", LogPrefix(), error.what());
    }
    Complete();
}

}  // namespace screens
