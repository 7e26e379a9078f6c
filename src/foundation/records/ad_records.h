// Requests to the advertisement layer and its analytics notices.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace foundation {

/// Why a rewarded video is requested; each reason names the video in the per-level counters and analytics.
enum class RVShowReason : int32_t {
    Other = 0,
    UnlockHand = 1,
    Multiplier = 2,
    Skin = 3,
    MergeHand = 4,
    SpecialLevel = 5,
    Revive = 6,
    KeepSuperHand = 7,
    Keys = 8,
    UseSuperHand = 9,
    GetPet = 10,
    GetCurrency = 11,
    AdOffer = 12,
    JourneyMultiplier = 13,
    DailyLadderReward = 14,
    DailyBonusMultiplier = 15,
};

/// Asks for a rewarded video; the advertisement layer answers through the callbacks (any may be empty).
struct RewardedVideoAdRequest {
    RVShowReason ShowReason = RVShowReason::Other;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdRewarded;
    std::function<void()> OnAdShowFailed;
    bool TrackSpecificShow = false;
    std::string SpecificShowEvent;
};

/// Asks for an interstitial; an empty request is valid.
struct InterstitialAdRequest {
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdShowFailed;
};

/// A rewarded video was shown, for analytics.
struct RVTrackData {
    RVShowReason ShowReason = RVShowReason::Other;
};

}  // namespace foundation
