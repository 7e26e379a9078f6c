// Records of the rate-us prompt that travel on the hub.
#pragma once

#include <cstdint>

namespace foundation {

/// Asks the screens for the rate-us prompt and says what to do once it closes.
struct RateUsRequest {
    bool ShouldLoadLevel = false;
    bool ShouldReloadLevel = false;
    bool ShouldShowInterstitialAd = false;
};

/// The player's answer to the rate-us prompt, for analytics.
struct RateUsTrackData {
    int32_t RateResult = 0;
};

}  // namespace foundation
