// One tier of the advertisement waterfall: its interstitial, rewarded and banner units in the mediation service,
// their loads and retries, their shows, and the reports of what they paid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/ad_mediation.h"
#include "publisher_kit/ads/advertisement_manager.h"

namespace publisher_kit {

class ParvelSDKSettings;

/// A tier on a child of the waterfall's object; tier 0 also starts the mediation service.
class ApplovinManager final : public engine::Component {
public:
    static constexpr int kDefaultMaxRetryAttempt = 3;
    static constexpr int kMaxBackoffExponent = 6;
    static constexpr double kSecondsPerTier = 5;
    static constexpr const char* kBannerPlacement = "MY_BANNER_PLACEMENT";

    void Describe(engine::Fields& fields) override;

    /// Started by the waterfall, tier after tier.
    void Initialize();
    void ShowInterstitial(AdvertisementManager::Callback onStart, AdvertisementManager::Callback onFinish,
                          AdvertisementManager::Callback onFailed, AdvertisementManager::Callback onRewarded,
                          const std::string& name);
    void ShowRewardedAd(AdvertisementManager::Callback onStart, AdvertisementManager::Callback onFinish,
                        AdvertisementManager::Callback onFailed, AdvertisementManager::Callback onRewarded,
                        const std::string& videoName);
    void LoadInterstitial();
    void LoadRewardedAd();
    void ShowBanner();
    void HideBanner();
    std::string GetSegmentationLayerName() const;
    /// Sends a payment of one of this tier's units to analytics, attribution and the social platform.
    void TrackAdRevenue(const platform::AdInfo& adInfo);

    /// Seconds before the retry that follows the given count of failed loads.
    static double RetryDelay(int attempts, int instanceIndex);

    int instanceIndex = 0;
    bool isBannerLoaded = false;
    std::string interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId;
    int interstitialRetryAttempt = 0, rewardedRetryAttempt = 0, bannerRetryAttempt = 0;
    int maxRetryAttempt = kDefaultMaxRetryAttempt;
    std::string interstitialErrorFromMax, rvErrorFromMax, errorCode;
    std::string adSource = "applovin_max_sdk";
    std::string lastRewardedVideoName;

private:
    void InitializeFormats();
    void InitializeInterstitial();
    void InitializeRewarded();
    void InitializeBanner();
    void FirstInterstitialLoad();
    void FirstRewardedLoad();
    void OnLoadFailed(AdType type, const std::string& unit, const platform::AdError& error);
    void OnLoaded(AdType type, const std::string& unit, const platform::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit);
    void OnRewardedHidden(const std::string& unit);
    void OnRewardReceived(const std::string& unit);
    /// An advertisement of this tier on screen: its show, the failure callback for a display failure after the
    /// show began, and the reward callbacks of an earlier show that a rewarded show set aside.
    struct PendingShow {
        int show = 0;
        AdvertisementManager::Callback onFailed;
        std::vector<AdvertisementManager::ShowCallback> setAsideRewards;
    };

    void OnDisplayFailed(AdType type, const std::string& unit, const platform::AdError& error);
    void FailShownAdvertisement(std::optional<PendingShow>& pending);
    void EndShown(std::optional<PendingShow>& pending);
    void OnBannerLoaded(const std::string& unit, const platform::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const platform::AdError& error);
    void OnBannerRevenuePaid(const std::string& unit, const platform::AdInfo& info);
    void Schedule(double seconds, void (ApplovinManager::*load)());
    engine::Routine Delayed(double seconds, void (ApplovinManager::*load)());
    const char* LayerSpelling() const;
    RewardedVideoData* FindRewardedVideoData(const std::string& name);

    engine::Ref<AdvertisementManager> _advertisementManager;
    ParvelSDKSettings* _settings = nullptr;
    std::string maxSdkKey;
    std::string amazonAppId, amazonInterstitialSlotID, amazonRewardedVideoSlotID, amazonBannerSlotID;
    bool IsInterstitialsFirstLoad = true, IsRewardedFirstLoad = true;
    std::optional<PendingShow> _shownInterstitial, _shownRewarded;
};

/// Logs the auction details the service gave with a load or payment (`failed`: with a load failure).
void LogWaterfallInfo(const platform::AdWaterfallInfo& info, bool failed);

}  // namespace publisher_kit
