#include "publisher_kit/parvel_sdk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "platform/kit_services.h"
#include "publisher_kit/kit_components.h"
#include "publisher_kit/parvel_sdk_settings.h"

#ifndef SCRAPSTORM_VERSION
#error "SCRAPSTORM_VERSION must come from the build"
#endif

namespace publisher_kit {
namespace {

void Track(const platform::AttributionEvent& event) {
    if (platform::Attribution* attribution = platform::KitServices::Installed().attribution)
        attribution->TrackEvent(event);
}

std::string DeviceId() {
    platform::Attribution* attribution = platform::KitServices::Installed().attribution;
    return attribution ? attribution->DeviceId() : std::string();
}

std::string TokenOf(std::string ParvelSDKSettings::*field) {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    return settings ? settings->*field : std::string();
}

const char* ResultName(LevelResult result) {
    switch (result) {
        case LevelResult::start:
            return "start";
        case LevelResult::win:
            return "win";
        case LevelResult::fail:
            return "fail";
    }
    return "";
}

/// Seconds as the events carry them: taken in single precision and rounded half to even.
long long WholeSeconds(double seconds) {
    return static_cast<long long>(std::nearbyint(static_cast<float>(seconds)));
}

const char* TypeName(iAPType type) {
    return type == iAPType::subscription ? "subscription" : "product";
}

}  // namespace

long long ParvelSDK::WholeSecondsBetween(std::optional<double> from, std::optional<double> to) {
    if (!from || !to)
        return 0;
    return WholeSeconds(*to - *from);
}

std::string ParvelSDK::StringLineFromList(const std::vector<RewardedVideoData>& list) {
    if (list.empty())
        return "none";
    std::string text = "[";
    for (const RewardedVideoData& entry : list) {
        text += fmt::format(
            "{{rewardedVideoName: {}, rewardedVideoCalled: {}, rewardedVideoShow: {}, rewardedVideoComplete: {}}}",
            entry.rewardedVideoName, entry.rewardedVideoCalled, entry.rewardedVideoShow, entry.rewardedVideoComplete);
    }
    return text + "]";
}

void ParvelSDK::SendLevelDataStartEvent(int levelNumber, int coinsAmount, int producedCoinsAmount,
                                        int consumedCoinsAmount, const std::string& purchaseIDs,
                                        const std::map<std::string, std::string>& customParameters) {
    using P = PlaytimeCalculator;
    AdsLevelInfoModel empty;
    AdsLevelInfoModel& ads = AdsLevelInfoModel::current ? *AdsLevelInfoModel::current : empty;
    const std::string rewardedVideos = StringLineFromList(ads.rewardedVideoData);
    P::levelStartDateTime = engine::Time::WallNow();
    P::notLevelTotalTime =
        static_cast<double>(P::levelEndDateTime ? WholeSecondsBetween(P::levelEndDateTime, P::levelStartDateTime)
                                                : WholeSecondsBetween(P::sessionStartDateTime, P::levelStartDateTime));
    platform::AttributionEvent event{TokenOf(&ParvelSDKSettings::adjustLevelDataStartEventToken), {}, {}};
    event.callbackParameters = {{"level_number_start", std::to_string(levelNumber)},
                                {"interstitialCalled", std::to_string(ads.interstitialCalled)},
                                {"interstitialsShow", std::to_string(ads.interstitialsShow)},
                                {"interstitialsComplete", std::to_string(ads.interstitialsComplete)},
                                {"rewardedVideoData", rewardedVideos},
                                {"time_in_store", std::to_string(WholeSeconds(P::totalTimeInStore))},
                                {"not_level_time", std::to_string(WholeSeconds(P::notLevelTotalTime))},
                                {"coins_amount", std::to_string(coinsAmount)},
                                {"produced_coins_amount", std::to_string(producedCoinsAmount)},
                                {"consumed_coins_amount", std::to_string(consumedCoinsAmount)},
                                {"last_purchase_ID", purchaseIDs}};
    for (const auto& [name, value] : customParameters)
        event.callbackParameters.emplace_back(name, value);
    if (P::sessionNumber == 1) {
        event.callbackParameters.emplace_back("parvel_sdk_version", Version);
    } else if (P::sessionNumber > 1 && P::savedParvelSDKVersion != Version) {
        P::savedParvelSDKVersion = Version;
        engine::Preferences::SetString(P::kVersionPreference, Version);
        event.callbackParameters.emplace_back("parvel_sdk_version", Version);
    }
    P::totalTimeInStore = 0;
    P::notLevelTotalTime = 0;
    Track(event);
    ads = AdsLevelInfoModel{};
    TrackLevelEventsToGA(LevelResult::start, levelNumber);
    engine::Log::Info("Level Event: Level data start event was sent");
}

void ParvelSDK::SendLevelDataCompleteEvent(int levelNumber, LevelResult result, bool isContinueLevel, int coinsAmount,
                                           int producedCoinsAmount, int consumedCoinsAmount, int moves,
                                           const std::map<std::string, std::string>& customParameters) {
    using P = PlaytimeCalculator;
    P::levelEndDateTime = engine::Time::WallNow();
    const long long playtime = std::llabs(WholeSecondsBetween(P::levelStartDateTime, P::levelEndDateTime));
    platform::AttributionEvent event{TokenOf(&ParvelSDKSettings::adjustLevelDataCompleteEventToken), {}, {}};
    event.callbackParameters = {{"level_number_end", std::to_string(levelNumber)},
                                {"result", ResultName(result)},
                                {"level_playtime", std::to_string(playtime)},
                                {"if_continue", isContinueLevel ? "True" : "False"},
                                {"coins_amount", std::to_string(coinsAmount)},
                                {"produced_coins_amount", std::to_string(producedCoinsAmount)},
                                {"consumed_coins_amount", std::to_string(consumedCoinsAmount)}};
    event.partnerParameters = {{"level_complete", std::to_string(levelNumber)}, {"user_id", DeviceId()}};
    if (moves >= 0)
        event.callbackParameters.emplace_back("moves", std::to_string(moves));
    for (const auto& [name, value] : customParameters)
        event.callbackParameters.emplace_back(name, value);
    Track(event);
    TrackLevelEventsToGA(result, levelNumber);
    engine::Log::Info("Level Event: Level data complete event was sent");
}

void ParvelSDK::OpenInGameStore() {
    PlaytimeCalculator::openStoreDateTime = engine::Time::WallNow();
}

void ParvelSDK::CloseInGameStore() {
    using P = PlaytimeCalculator;
    P::closeStoreDateTime = engine::Time::WallNow();
    // A close without an open adds nothing, instead of the seconds since the clock's epoch.
    if (P::openStoreDateTime)
        P::totalTimeInStore += *P::closeStoreDateTime - *P::openStoreDateTime;
}

void ParvelSDK::TrackLevelEventsToGA(LevelResult result, int levelIndex) {
    static const char* kStatus[] = {"start", "complete", "fail"};
    if (platform::GameAnalytics* service = platform::KitServices::Installed().gameAnalytics)
        service->Progression(kStatus[static_cast<int>(result)], fmt::format("level{:04d}", levelIndex));
}

void ParvelSDK::SendConsentEventToAdjust(const TCData& record) {
    platform::AttributionEvent event{TokenOf(&ParvelSDKSettings::adjustConsentToken), {}, {}};
    event.callbackParameters = {{"TC_String", record.tcString.value_or("")},
                                {"AC_String", record.acString.value_or("")},
                                {"Last_Updated_Time", record.LastUpdatedDate.value_or("")}};
    Track(event);
}

void ParvelSDK::SendFirebaseErrorEvent(const std::string& fetchStatus) {
    platform::AttributionEvent event{TokenOf(&ParvelSDKSettings::segmentationEventToken), {}, {}};
    event.callbackParameters = {{"event_type", "error"},
                                {"parvel_sdk_version", Version},
                                {"game_version", SCRAPSTORM_VERSION},
                                {"fetch_status", fetchStatus}};
    Track(event);
    engine::Log::Info("Remote config error event was sent: {}", fetchStatus);
}

void ParvelSDK::SendAdjustEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters) {
    if (eventToken.empty()) {
        engine::Log::Warning("The attribution event was not sent: its token is empty");
        return;
    }
    platform::AttributionEvent event{eventToken, {}, {}};
    for (const auto& [name, value] : parameters)
        event.callbackParameters.emplace_back(name, value);
    Track(event);
}

void ParvelSDK::TrackAdjustRevenueEvent(const RevenueOrder& order, iAPType type, const std::string& levelNumber) {
    // The last catalogue item sold under the product's id sets the price; an unknown product reports 0.
    float price = 0;
    for (const RevenueOrder::CatalogueItem& item : order.catalogue) {
        if (std::find(item.storeIds.begin(), item.storeIds.end(), order.productId) != item.storeIds.end())
            price = static_cast<float>(item.googlePlayPrice);
    }
    const std::string orderId = order.isGooglePlayReceipt ? order.orderId : std::string();
    const std::string purchaseToken = order.isGooglePlayReceipt ? order.purchaseToken : std::string();
    engine::Log::Info("Purchase: product {} transaction {}", order.productId, order.transactionId);

    // The store keeps its commission; the revenue reported is what reaches the studio.
    const float withoutCommission = price * 0.82f;
    platform::AttributionEvent event;
    event.token = TokenOf(&ParvelSDKSettings::adjustIAPRevenueToken);
    event.productId = order.productId;
    event.transactionId = order.transactionId;
    event.purchaseToken = purchaseToken;
    event.callbackParameters = {{"ProductID", order.productId},
                                {"Token", purchaseToken},
                                {"OrderID", orderId},
                                {"Price_with_comission", fmt::format("{}", price)},
                                {"Type", TypeName(type)},
                                {"Level_number", levelNumber},
                                {"Price_without_comission", fmt::format("{}", withoutCommission)}};
    event.revenue = withoutCommission;
    event.currency = "USD";
    Track(event);

    if (platform::SocialPlatform* social = platform::KitServices::Installed().social)
        social->LogPurchase(order.localizedPrice, order.isoCurrencyCode, {{"product_id", order.productId}});
}

void ParvelSDK::TrackCustomEvent(const std::string& eventName, AnalyticsProvider provider) {
    const platform::KitServices& services = platform::KitServices::Installed();
    if (provider == AnalyticsProvider::GameAnalytics && services.gameAnalytics)
        services.gameAnalytics->DesignEvent(eventName);
    else if (provider == AnalyticsProvider::Firebase && services.analytics)
        services.analytics->LogEvent(eventName);
}

}  // namespace publisher_kit
