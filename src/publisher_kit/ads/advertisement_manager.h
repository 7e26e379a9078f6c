// The kit's chooser between its three advertisement tiers: it shows the ready advertisement that pays most, runs
// the banner auction, holds the interstitial cooldown and counts the level's advertisements.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "platform/ads_types.h"
#include "publisher_kit/parvel_sdk.h"

namespace publisher_kit {

class ApplovinManager;
class ParvelSDKSettings;

enum class AdType { None = 0, Banner = 1, Interstitial = 2, RewardedVideo = 3 };
const char* AdTypeName(AdType type);

/// The tiers' load log lines.
struct MonetizationSegmentationLogs {
    static std::string PrintLoadingAdsLogs(AdType type, int instanceIndex);
    static std::string PrintLoadedAdsLogs(AdType type, int instanceIndex, const platform::AdInfo& adInfo);
    static std::string PrintNotLoadedAdsLogs(AdType type, int instanceIndex, const std::string& adUnit, int attempt,
                                             double retryDelay);
};

/// The waterfall. Its state is process-wide; one instance sits inside the kit object, the tiers on its children.
class AdvertisementManager final : public engine::Component {
public:
    static constexpr int kTierCount = 3;
    static constexpr double kTierStartSeconds = 5;
    static constexpr double kBannerAuctionSeconds = 1;
    using Callback = std::function<void()>;
    using Slots = std::array<std::optional<platform::AdInfo>, kTierCount>;

    static void ShowInterstitial(Callback onStart, Callback onFinish, Callback onFailed, int levelNumber);
    static void ShowRewardedAd(Callback onStart, Callback onFinish, Callback onFailed, Callback onRewarded,
                               int levelNumber, const std::string& videoName);
    static void ShowBanner();
    static void HideBanner();
    static bool IsInterstitialdAdReady();
    static bool IsRewardedAdReady();
    static void PauseInterstitialTimer() { isInterstitialTimer = false; }
    static void ResumeInterstitialTimer() { isInterstitialTimer = true; }
    static void SetInterstitialTimer(double time) { InterstitialTimer = time; }
    /// Starts the interstitial cooldown at once: a request made before the next frame already waits for it.
    static void StartCooldown(double seconds);
    void SetTimerToZero() { InterstitialTimer = 0; }
    void SetIsBannerActive(bool value) { IsBannerActive = value; }
    /// 64 decimal digits, drawn anew at every start.
    std::string GenerateUserID() const;

    static AdvertisementManager* Instance();
    static ParvelSDKSettings* Settings() { return settings; }
    /// The tier of an index, or nullptr when it is not configured or gone.
    static ApplovinManager* Tier(int index);
    /// Back to the state of a new run (a fresh game in the same process).
    static void Reset();

    static inline ParvelSDKSettings* settings = nullptr;
    static inline Slots interstitialAdInfos, RVAdInfos, bannersAdInfos;
    static inline AdsLevelInfoModel adsLevelInfoModel;
    static inline double InterstitialTimer = 0;
    static inline bool isInterstitialTimer = true;
    static inline bool IsCanShowInterstital = false;
    static inline bool IsBannerActive = false;
    static inline bool isBannerAuction = false;
    static inline int lastBannerLayer = -1;
    static inline AdType SegmenationAdType = AdType::None;
    static inline int LevelNubmer = 0;
    static inline engine::Event<> OnHighSegmentationInterstitialReadyEventHandler,
        OnMediumSegmentationInterstitialReadyEventHandler, OnHighSegmentationRewardedVideoReadyEventHandler,
        OnMediumSegmentationRewardedVideoReadyEventHandler;

    /// A caller's callback with the show that attached it, so that a show that fails takes back only its own.
    struct ShowCallback {
        int show = 0;
        Callback callback;
    };

    /// The callers' finish and reward callbacks while advertisements are on screen.
    std::vector<ShowCallback> OnFinishAdEventHandler;
    std::vector<ShowCallback> OnFinishRewardedVideoWithSuccessEventHandler;

    /// A show that has begun and is on screen until it is dismissed or fails to display.
    int BeginShow();
    void EndShow(int show);
    bool IsShowOpen(int show) const;
    bool AnyShowOpen() const { return !_openShows.empty(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeTiers();
    engine::Routine BannerAuction();
    static std::string CandidateLine(int number, const std::optional<platform::AdInfo>& slot);

    static inline engine::ObjectHandle _instance;
    std::vector<engine::Ref<ApplovinManager>> _tiers;
    std::vector<int> _openShows;
    int _lastShow = 0;
};

}  // namespace publisher_kit
