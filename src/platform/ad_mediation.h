// The advertisement mediation and header-bidding services: ad units that load, show and pay, and the bids that may
// precede a unit's first load.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "platform/ads_types.h"

namespace platform {

/// Where a banner is placed on the screen.
enum class BannerPosition { BottomCenter, TopCenter };

/// The mediation service. Every callback goes to every subscriber, for every ad unit, on a later frame; a handler
/// tells its own units apart by the unit id it is given.
class AdMediation {
public:
    using UnitInfo = engine::Event<const std::string&, const AdInfo&>;
    using UnitError = engine::Event<const std::string&, const AdError&>;
    using UnitErrorInfo = engine::Event<const std::string&, const AdError&, const AdInfo&>;

    virtual ~AdMediation() = default;

    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    virtual void SetSdkKey(std::string_view key) = 0;
    /// Starts the service; `Initialized` follows on a later frame.
    virtual void Initialize() = 0;
    virtual void ShowMediationDebugger() = 0;
    virtual bool IsTablet() const = 0;
    /// The adaptive banner's height for a width in points (-1: the full screen width), in points.
    virtual float AdaptiveBannerHeight(float width) const = 0;
    /// The screen's dots per inch, with which points become pixels.
    virtual float ScreenDpi() const = 0;

    virtual void LoadInterstitial(std::string_view unit) = 0;
    virtual bool IsInterstitialReady(std::string_view unit) const = 0;
    virtual void ShowInterstitial(std::string_view unit, std::string_view placement) = 0;
    virtual void LoadRewardedAd(std::string_view unit) = 0;
    virtual bool IsRewardedAdReady(std::string_view unit) const = 0;
    virtual void ShowRewardedAd(std::string_view unit, std::string_view placement) = 0;
    virtual void SetExtraParameter(std::string_view unit, std::string_view key, std::string_view value) = 0;
    virtual void SetLocalExtraParameter(std::string_view unit, std::string_view key, std::string_view value) = 0;

    virtual void CreateBanner(std::string_view unit, BannerPosition position) = 0;
    virtual void SetBannerPlacement(std::string_view unit, std::string_view placement) = 0;
    virtual void SetBannerBackgroundColor(std::string_view unit, std::string_view color) = 0;
    /// Shows a banner; one shown before it was created appears once it is.
    virtual void ShowBanner(std::string_view unit) = 0;
    virtual void HideBanner(std::string_view unit) = 0;

    engine::Event<> Initialized;
    UnitInfo InterstitialLoaded;
    UnitError InterstitialLoadFailed;
    UnitErrorInfo InterstitialDisplayFailed;
    UnitInfo InterstitialHidden;
    UnitInfo InterstitialRevenuePaid;
    UnitInfo RewardedLoaded;
    UnitError RewardedLoadFailed;
    UnitErrorInfo RewardedDisplayFailed;
    UnitInfo RewardedDisplayed;
    UnitInfo RewardedClicked;
    UnitInfo RewardedHidden;
    /// The reward was earned: the label and amount of the unit's reward follow the record.
    engine::Event<const std::string&, const std::string&, int, const AdInfo&> RewardedReceivedReward;
    UnitInfo RewardedRevenuePaid;
    UnitInfo BannerLoaded;
    UnitError BannerLoadFailed;
    UnitInfo BannerClicked;
    UnitInfo BannerRevenuePaid;
};

/// The header-bidding service: a bid for a slot, answered on a later frame with a response or an error.
class HeaderBidding {
public:
    using Success = std::function<void(const std::string& response)>;
    using Failure = std::function<void(const std::string& error)>;

    virtual ~HeaderBidding() = default;
    virtual void Initialize(std::string_view appId) = 0;
    /// Declares the mediation service as the network that receives the bids.
    virtual void SetMediationNetwork() = 0;
    virtual void RequestInterstitialBid(const engine::Object* owner, std::string_view slot, Success onSuccess,
                                        Failure onFailure) = 0;
    virtual void RequestVideoBid(const engine::Object* owner, int width, int height, std::string_view slot,
                                 Success onSuccess, Failure onFailure) = 0;
    virtual void RequestBannerBid(const engine::Object* owner, int width, int height, std::string_view slot,
                                  Success onSuccess, Failure onFailure) = 0;
};

}  // namespace platform
