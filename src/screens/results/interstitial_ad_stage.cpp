#include "screens/results/interstitial_ad_stage.h"

#include <exception>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/hub/hub.h"
#include "publisher_kit/ads/ads_manager.h"
#include "screens/screen_seams.h"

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

void InterstitialAdStage::Initialize() {
    _waitForShowAdDelay = engine::Seconds(_showAdDelay);
}

namespace {

/// The offer may run long after the stage has gone on, so it guards itself and names the stage by a copy of its
/// prefix.
void OfferNoAds(const std::string& logPrefix) {
    try {
        NoAdsOffer::OfferIfNeeded();
    } catch (const std::exception& error) {
        engine::Log::Error("{}no-ads offer failed: {}", logPrefix, error.what());
    }
}

}  // namespace

engine::Routine InterstitialAdStage::RequestAfterDelay() {
    co_await _waitForShowAdDelay;
    try {
        engine::Ref<publisher_kit::AdsManager> ads = publisher_kit::AdsManager::Instance();
        if (ads && ads->CanShowInterstitial()) {
            foundation::InterstitialAdRequest request;
            request.OnAdShowFailed = [prefix = LogPrefix()] { OfferNoAds(prefix); };
            foundation::Hub::ShowInterstitial.Publish(request);
        } else {
            OfferNoAds(LogPrefix());
        }
    } catch (const std::exception& error) {
        // The screen must never stop here, whatever the request did.
        engine::Log::Error("{}interstitial request failed: {}", LogPrefix(), error.what());
    }
    Complete();
}

}  // namespace screens
