// The game's side of advertising: hub requests for rewarded videos and interstitials become waterfall calls, and
// the banner comes and goes with the strip behind it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/signal.h"
#include "foundation/records/ad_records.h"
#include "foundation/ui/floating_popup.h"
#include "foundation/ui/widgets.h"
#include "foundation/util/singleton.h"

namespace publisher_kit {

/// The placement and analytics event name of each rewarded-video reason.
class RewardedVideoNames {
public:
    static constexpr const char* kUnknown = "Unknown";
    /// The placement name, or nothing for a reason without one (`Other`).
    static std::optional<std::string> TryGetName(foundation::RVShowReason reason);
    static std::optional<std::string> TryGetEvent(foundation::RVShowReason reason);

private:
    static const std::map<foundation::RVShowReason, std::string>& _RVShowNames();
};

/// The advertisement layer of the game scene.
class AdsManager final : public foundation::Singleton<AdsManager> {
public:
    static constexpr const char* _noAvailableErrorText = "NO VIDEO AVAILABLE!\nPLEASE TRY AGAIN LATER";
    static constexpr const char* _showFailedErrorText = "FAILED TO SHOW VIDEO!\nPLEASE TRY AGAIN LATER";
    static constexpr double kDefaultCooldownSeconds = 45;

    void Describe(engine::Fields& fields) override;

    bool CanShowRewardedVideo() const;
    bool CanShowInterstitial() const;
    bool LevelIsAllowed() const;
    std::int64_t GraceLevel() const;
    foundation::BannerBackground* BannerBackground() const { return _bannerBg.TryGet(); }
    void ShowAds();
    void HideAds();

    /// Where the no-ads entitlement comes from; without a source nobody has it.
    static void InstallNoAdsSource(std::function<bool()> hasNoAds) { NoAdsSource() = std::move(hasNoAds); }
    /// The pacing the game starts with before any remote value: both cooldowns 45 s.
    static void SetDefaultRemoteConfigAdSettings();

    engine::Event<> OnInterstitialAdShow, OnInterstitialAdShowFailed, OnInterstitialAdClosed;
    engine::Event<> OnRewardedAdShow, OnRewardedAdShowFailed, OnRewardedAdClosed;
    engine::ReactiveProperty<bool> IsBannerActive{false};

protected:
    void OnCreate() override;

private:
    static std::function<bool()>& NoAdsSource();
    bool HasNoAds() const;
    void UpdateAdState();
    void ShowBanner();
    void HideBanner();
    void TryShowRewardedVideo(const foundation::RewardedVideoAdRequest& request);
    void ShowRewardedVideo();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdShowFailedEvent();
    void TryShowInterstitial(const foundation::InterstitialAdRequest& request);
    void ShowInterstitial();
    void InterstitialAdClosedEvent();
    void InterstitialAdShowFailedEvent();
    void SubscribeMediation();
    bool IsOwnUnit(const std::string& unit) const;
    void ShowError(const char* text);
    /// Raises an event whose handlers' failures are logged and go no further.
    void Raise(const engine::Event<>& event, const char* name);

    engine::Ref<foundation::BannerBackground> _bannerBg;
    engine::Ref<foundation::Popup> _errorPopup;
    bool _isInitialized = false;
    foundation::RewardedVideoAdRequest _rewardedVideoAdRequest;
    foundation::InterstitialAdRequest _interstitialAdRequest;
};

/// Shows an interstitial to a player who leaves the lobby untouched for the remote idle time.
class AfkInterstitialService {
public:
    static constexpr double kPollSeconds = 1;

    explicit AfkInterstitialService(AdsManager& adsManager);
    ~AfkInterstitialService();
    AfkInterstitialService(const AfkInterstitialService&) = delete;
    AfkInterstitialService& operator=(const AfkInterstitialService&) = delete;

    void EnableTimer();
    void DisableTimer();
    void Dispose() { DisableTimer(); }

private:
    void StartRoutine();
    void StopRoutine();
    engine::Routine Idle();

    engine::Ref<AdsManager> _adsManager;
    std::vector<engine::Subscription> _subscriptions;
    std::optional<engine::RoutineId> _timerCoroutine;
};

}  // namespace publisher_kit
