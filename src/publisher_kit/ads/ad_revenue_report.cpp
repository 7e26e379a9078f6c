// The kit's own report of every advertisement payment: analytics, attribution and the social platform.
#include <fmt/format.h>

#include "engine/core/log.h"
#include "platform/kit_services.h"
#include "publisher_kit/ads/applovin_manager.h"
#include "publisher_kit/kit_components.h"
#include "publisher_kit/parvel_sdk_settings.h"

namespace publisher_kit {

void ApplovinManager::TrackAdRevenue(const platform::AdInfo& adInfo) {
    const std::string& unit = adInfo.AdUnitIdentifier;
    // Only payments for this object's own three units go further; for any other unit nothing is
    // sent.
    if (unit != bannerAdUnitId && unit != interstitialAdUnitId && unit != rewardedAdUnitId)
        return;
    const platform::KitServices& services = platform::KitServices::Installed();
    // Both sources may be null, so the two blocks below test the pointer again.
    ParvelSDKSettings* settings = _settings ? _settings : AdvertisementManager::Settings();
    if (settings && settings->Firebase && services.analytics) {
        const std::vector<platform::EventParameter> parameters = {
            {"ad_platform", std::string("Applovin")}, {"ad_unit_name", unit},           {"ad_format", adInfo.Format},
            {"ad_source", adInfo.NetworkName},        {"currency", std::string("USD")}, {"value", adInfo.Revenue}};
        services.analytics->LogEvent("ad_impression", parameters);
        services.analytics->LogEvent("custom_ad_impression", parameters);
    }
    if (settings && settings->AdjustAdvanced && services.attribution) {
        // The unit has passed the check above, so one that is neither banner nor interstitial must
        // be the rewarded one.
        const AdType type = unit == bannerAdUnitId         ? AdType::Banner
                            : unit == interstitialAdUnitId ? AdType::Interstitial
                                                           : AdType::RewardedVideo;
        if (type == AdType::Banner)
            AdvertisementManager::SegmenationAdType = AdType::Banner;
        platform::AttributionAdRevenue revenue{adSource, adInfo.Revenue,   "USD", adInfo.NetworkName,
                                               unit,     adInfo.Placement, {}};
        auto& parameters = revenue.callbackParameters;
        // Without waterfall data both names are sent as empty strings, so the keys are present in
        // each report.
        parameters.emplace_back("waterfall_name", adInfo.HasWaterfallInfo ? adInfo.WaterfallInfo.name : "");
        parameters.emplace_back("test_name", adInfo.HasWaterfallInfo ? adInfo.WaterfallInfo.testName : "");
        parameters.emplace_back("ad_type", AdTypeName(type));
        parameters.emplace_back("level_number", std::to_string(AdvertisementManager::LevelNubmer));
        // The ad type follows the unit that paid, the segmentation type the kind of show that was
        // asked for. An interstitial shown in place of a rewarded video can therefore report
        // ad_type "Interstitial" with seg_type "RewardedVideo".
        if (type != AdType::Banner) {
            parameters.emplace_back("seg_type", AdTypeName(AdvertisementManager::SegmenationAdType));
            parameters.emplace_back("seg_layer", GetSegmentationLayerName());
        }
        if (type == AdType::Interstitial) {
            parameters.emplace_back("interstitial_real_position",
                                    std::to_string(PlaytimeCalculator::sessionInterstitialAmount));
            // AdvertisementManager::ShowInterstitial raises the attempts counter before it looks
            // for a fill, so the potential position also counts requests that showed nothing.
            parameters.emplace_back("interstitial_potential_position",
                                    std::to_string(PlaytimeCalculator::sessionInterstitialAttemptsAmount));
        } else if (type == AdType::RewardedVideo) {
            parameters.emplace_back("rv_real_position", std::to_string(PlaytimeCalculator::sessionRVAmount));
            parameters.emplace_back("rv_potential_position",
                                    std::to_string(PlaytimeCalculator::sessionRVAttemptsAmount));
        }
        // The recorded type serves one payment: a further one that arrives before another show or
        // banner auction reports "None".
        AdvertisementManager::SegmenationAdType = AdType::None;
        if (adInfo.HasWaterfallInfo)
            LogWaterfallInfo(adInfo.WaterfallInfo, false);
        services.attribution->TrackAdRevenue(revenue);
    }
    // Needs no settings switch, unlike the two reports above; the ad format serves as the event
    // name.
    if (services.social)
        services.social->LogAppEvent(adInfo.Format, static_cast<float>(adInfo.Revenue));
}

}  // namespace publisher_kit
