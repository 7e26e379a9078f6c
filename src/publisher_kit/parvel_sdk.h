// The kit's static entry for the publisher's attribution events that the kit itself sends.
#pragma once

#include <map>
#include <string>

#include "publisher_kit/consent/tc_data.h"

namespace publisher_kit {

/// Attribution events with the tokens of the settings asset.
class ParvelSDK {
public:
    static constexpr const char* Version = "1.4.4";
    /// The consent event: the record's two strings and the time of its last completion.
    static void SendConsentEventToAdjust(const TCData& record);
    /// A remote-configuration fetch problem.
    static void SendFirebaseErrorEvent(const std::string& fetchStatus);
    /// An event with any token; an empty token is refused with a warning.
    static void SendAdjustEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters);
};

}  // namespace publisher_kit
