#include "publisher_kit/parvel_sdk.h"

#include "engine/core/log.h"
#include "platform/kit_services.h"
#include "publisher_kit/parvel_sdk_settings.h"

#ifndef SCRAPSTORM_VERSION
#define SCRAPSTORM_VERSION ""
#endif

namespace publisher_kit {
namespace {

void Track(const platform::AttributionEvent& event) {
    if (platform::Attribution* attribution = platform::KitServices::Installed().attribution)
        attribution->TrackEvent(event);
}

std::string TokenOf(std::string ParvelSDKSettings::*field) {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    return settings ? settings->*field : std::string();
}

}  // namespace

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

}  // namespace publisher_kit
