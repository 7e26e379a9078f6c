// Records the advertisement mediation service hands to the game.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// One network's part in an auction, as the mediation service reports it.
struct AdNetworkResponse {
    std::string network;
    std::string adLoadState;
    long long latencyMillis = 0;
    std::string error;  ///< empty: the network answered without one
};

/// The auction behind a loaded, failed or paid advertisement.
struct AdWaterfallInfo {
    std::string name;
    std::string testName;
    long long latencyMillis = 0;
    std::vector<AdNetworkResponse> networkResponses;
};

/// The impression record of one shown advertisement, passed on to analytics as it came.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string Format;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;
    bool HasWaterfallInfo = false;
    AdWaterfallInfo WaterfallInfo;
};

/// Why a load or a display failed: the service's code, its name and a message.
struct AdError {
    int code = 0;
    std::string codeName;
    std::string message;
    bool HasWaterfallInfo = false;
    AdWaterfallInfo WaterfallInfo;
};

}  // namespace platform
