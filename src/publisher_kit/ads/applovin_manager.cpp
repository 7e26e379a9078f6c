/*
 * Runs one tier's interstitial, rewarded and banner units on the mediation service. Initialize
 * reads the tier's units, registers listeners and asks for the first loads; load events then fill
 * this tier's slots in AdvertisementManager, and failures come back as delayed retries. A show
 * opens a numbered show on the waterfall and parks the caller's callbacks under that number.
 * Hidden, reward and display-failed events later take those callbacks out, update counters,
 * cooldown and focus flag, and run them last. The tiers share the service's events and the
 * waterfall's static state, so handlers match the unit id before acting.
 */
#include "publisher_kit/ads/applovin_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/config/remote_config_source.h"
#include "platform/kit_services.h"
#include "publisher_kit/consent/cmp.h"
#include "publisher_kit/consent/consent_ids.h"
#include "publisher_kit/kit_components.h"
#include "publisher_kit/parvel_sdk_settings.h"

namespace publisher_kit {
namespace {

// Looked up on every call and not cached here. The pointer may be null: Initialize tests it before
// any format is set up, and the code reached from there relies on that test.
platform::AdMediation* Mediation() {
    return platform::KitServices::Installed().mediation;
}

// Null means no header bidding is installed; the first loads and the banner then go ahead without
// a bid.
platform::HeaderBidding* Bidding() {
    return platform::KitServices::Installed().bidding;
}

platform::Analytics* Analytics() {
    return platform::KitServices::Installed().analytics;
}

// Without an analytics service the event is dropped silently, so callers need no check of their
// own.
void LogAnalyticsEvent(const char* name) {
    if (platform::Analytics* analytics = Analytics())
        analytics->LogEvent(name);
}

using ShowCallbacks = std::vector<AdvertisementManager::ShowCallback>;

/// Takes the callbacks out before they run, so that an advertisement asked for from inside one keeps its own.
ShowCallbacks Take(ShowCallbacks& handlers) {
    // The exchange leaves an empty list behind, so a second Take before anything new is attached
    // returns nothing and no callback runs twice.
    return std::exchange(handlers, {});
}

// Empty callbacks are stored like the others, since callers may leave out onFinish or onRewarded,
// and are skipped here.
void Run(const ShowCallbacks& taken) {
    for (const AdvertisementManager::ShowCallback& handler : taken) {
        if (handler.callback)
            handler.callback();
    }
}

/// Whether the mediation service may treat the player as consenting: the player's own choice for it once the
/// consent dialogue was completed, else consent as the service assumes without one.
bool MediationConsent() {
    const TCData& record = CMP::Record();
    if (!record.IsAlreadyAsked)
        return true;
    // After the dialogue, a vendor that is absent from the record counts as refused: only an entry
    // that is present and true gives consent.
    auto found = record.vendors.find(ConsentIDs::Vendors::Applovin);
    return found != record.vendors.end() && found->second;
}

}  // namespace

void LogWaterfallInfo(const platform::AdWaterfallInfo& info, bool failed) {
    engine::Log::Info("Waterfall Name: {} and Test Name: {}", info.name, info.testName);
    engine::Log::Info("Waterfall latency was: {} milliseconds", info.latencyMillis);
    // Network credentials are never written out: they are the publisher's secrets.
    for (const platform::AdNetworkResponse& response : info.networkResponses) {
        // A failed load gives one line per network, with its error. A successful one gives several
        // lines with the load state, and the error only where a network reported one.
        if (failed) {
            engine::Log::Info("Network -> {}...latency: {} milliseconds...error: {}", response.network,
                              response.latencyMillis, response.error);
            continue;
        }
        std::string line = fmt::format("Network -> {}\n...adLoadState: {}\n...latency: {} milliseconds",
                                       response.network, response.adLoadState, response.latencyMillis);
        if (!response.error.empty())
            line += "\n...error: " + response.error;
        engine::Log::Info("{}", line);
    }
}

void ApplovinManager::Describe(engine::Fields& fields) {
    fields.Required("advertisementManager", _advertisementManager);
    fields.Required("instanceIndex", instanceIndex);
    fields.Optional("maxRetryAttempt", maxRetryAttempt);
    // The index is used unchecked to address the waterfall's slots, which hold kTierCount entries,
    // so a value out of range has to be caught here.
    fields.Check(instanceIndex >= 0 && instanceIndex < AdvertisementManager::kTierCount,
                 "instanceIndex must be 0, 1 or 2");
}

// Exponential backoff in seconds with a fixed extra per tier, so tiers that fail together do not
// all retry at the same moment. The third attempt on tier 0 waits 2^3 + 0 = 8 seconds, provided
// the exponent cap is at least 3; past the cap the wait stops growing.
double ApplovinManager::RetryDelay(int attempts, int instanceIndex) {
    return std::pow(2.0, std::min(kMaxBackoffExponent, attempts)) + kSecondsPerTier * instanceIndex;
}

std::string ApplovinManager::GetSegmentationLayerName() const {
    switch (instanceIndex) {
        case 0:
            return "default";
        case 1:
            return "medium";
        case 2:
            return "high";
        default:
            return "";
    }
}

const char* ApplovinManager::LayerSpelling() const {
    // The banner lines spell the middle tier this way: log readers match them letter for letter.
    static const char* spellings[] = {"default", "meduim", "high"};
    // An index out of range gives an empty string, so the log line still prints and the array is
    // not read past its end.
    return instanceIndex >= 0 && instanceIndex <= 2 ? spellings[instanceIndex] : "";
}

void ApplovinManager::Initialize() {
    _settings = AdvertisementManager::Settings();
    platform::AdMediation* mediation = Mediation();
    // A tier needs its own entry in the settings: tier 2 runs only with three or more entries. A
    // tier without one, or without settings or a mediation service, removes itself before it
    // registers a listener.
    if (!_settings || static_cast<int>(_settings->monetizationSegmentation.size()) < instanceIndex + 1 || !mediation) {
        Destroy();
        return;
    }
    maxSdkKey = _settings->maxSDKKey;
    if (_settings->Amazon) {
        amazonAppId = _settings->amazonAndroidAppId;
        amazonInterstitialSlotID = _settings->AmazonAndroidInterstitialSlotID;
        amazonRewardedVideoSlotID = _settings->AmazonAndroidRewardedVideoSlotID;
        amazonBannerSlotID = _settings->AmazonAndroidBannerSlotID;
        // The bidding service has to be set up before InitializeFormats below, because the first
        // loads and the banner may request bids at once.
        if (platform::HeaderBidding* bidding = Bidding()) {
            bidding->Initialize(amazonAppId);
            bidding->SetMediationNetwork();
        }
    }
    const MonetizationSegmentation& units = _settings->monetizationSegmentation[instanceIndex];
    interstitialAdUnitId = units.applovinInterstitialAndroidAdUnit;
    rewardedAdUnitId = units.applovinRewardedVideoAndroidAdUnit;
    bannerAdUnitId = units.applovinBannerAndroidAdUnit;
    // Consent is handed over ahead of the service start and of this tier's first loads, so that
    // both already run under the player's choice.
    mediation->SetHasUserConsent(MediationConsent());
    // Tier 0 alone starts the service. Its formats wait for the Initialized event, and the
    // listener is attached before Initialize is called so that the event cannot be missed. The
    // other tiers go straight to their formats.
    if (instanceIndex == 0) {
        mediation->Initialized.AddListener(this, [this] {
            engine::Log::Info("The mediation service is initialized");
            InitializeFormats();
        });
        // User id, key and the do-not-sell flag are all set before Initialize, so the service
        // starts with them in place.
        mediation->SetUserId(_advertisementManager->GenerateUserID());
        mediation->SetSdkKey(maxSdkKey);
        mediation->SetDoNotSell(false);
        mediation->Initialize();
        if (_settings->maxSDKDebugger)
            mediation->ShowMediationDebugger();
        return;
    }
    InitializeFormats();
    // The upper tiers retry on their own schedule only, after their first loads were asked for.
    mediation->SetExtraParameter(interstitialAdUnitId, "disable_auto_retries", "true");
    mediation->SetExtraParameter(rewardedAdUnitId, "disable_auto_retries", "true");
}

// Each of the three steps attaches its listeners before it asks for an advertisement, so even an
// immediate answer finds its handler.
void ApplovinManager::InitializeFormats() {
    InitializeInterstitial();
    InitializeRewarded();
    InitializeBanner();
}

// The service raises one event for all units, so this tier also hears about the interstitials of
// the others. The handlers compare the unit id first; without that, one dismissal would be handled
// by all tiers.
void ApplovinManager::InitializeInterstitial() {
    platform::AdMediation& m = *Mediation();
    m.InterstitialLoaded.AddListener(this, [this](const std::string& unit, const platform::AdInfo& info) {
        OnLoaded(AdType::Interstitial, unit, info);
    });
    m.InterstitialLoadFailed.AddListener(this, [this](const std::string& unit, const platform::AdError& error) {
        OnLoadFailed(AdType::Interstitial, unit, error);
    });
    m.InterstitialDisplayFailed.AddListener(
        this, [this](const std::string& unit, const platform::AdError& error, const platform::AdInfo&) {
            OnDisplayFailed(AdType::Interstitial, unit, error);
        });
    m.InterstitialHidden.AddListener(
        this, [this](const std::string& unit, const platform::AdInfo&) { OnInterstitialHidden(unit); });
    // Revenue is reported from the paid event and not from the load, so an advertisement that was
    // loaded but not paid for adds nothing.
    m.InterstitialRevenuePaid.AddListener(this, [this](const std::string& unit, const platform::AdInfo& info) {
        if (unit != interstitialAdUnitId)
            return;
        engine::Log::Info("Interstitial revenue paid");
        TrackAdRevenue(info);
    });
    FirstInterstitialLoad();
}

// Same pattern as the interstitial, with two more events that matter: the reward and the dismissal
// arrive separately and are handled separately, each with its own callback list.
void ApplovinManager::InitializeRewarded() {
    platform::AdMediation& m = *Mediation();
    m.RewardedLoaded.AddListener(this, [this](const std::string& unit, const platform::AdInfo& info) {
        OnLoaded(AdType::RewardedVideo, unit, info);
    });
    m.RewardedLoadFailed.AddListener(this, [this](const std::string& unit, const platform::AdError& error) {
        OnLoadFailed(AdType::RewardedVideo, unit, error);
    });
    m.RewardedDisplayFailed.AddListener(
        this, [this](const std::string& unit, const platform::AdError& error, const platform::AdInfo&) {
            OnDisplayFailed(AdType::RewardedVideo, unit, error);
        });
    m.RewardedDisplayed.AddListener(this, [this](const std::string& unit, const platform::AdInfo&) {
        if (unit == rewardedAdUnitId)
            engine::Log::Info("Rewarded ad displayed");
    });
    m.RewardedClicked.AddListener(this, [this](const std::string& unit, const platform::AdInfo&) {
        if (unit != rewardedAdUnitId)
            return;
        engine::Log::Info("Rewarded ad clicked");
        LogAnalyticsEvent("rewardedVideoClicked");
    });
    m.RewardedHidden.AddListener(this,
                                 [this](const std::string& unit, const platform::AdInfo&) { OnRewardedHidden(unit); });
    // The reward's label and amount are ignored; what the player gets is decided by the caller's
    // onRewarded callback.
    m.RewardedReceivedReward.AddListener(this, [this](const std::string& unit, const std::string&, int,
                                                      const platform::AdInfo&) { OnRewardReceived(unit); });
    m.RewardedRevenuePaid.AddListener(this, [this](const std::string& unit, const platform::AdInfo& info) {
        if (unit != rewardedAdUnitId)
            return;
        engine::Log::Info("Rewarded ad revenue paid");
        TrackAdRevenue(info);
    });
    FirstRewardedLoad();
}

void ApplovinManager::InitializeBanner() {
    platform::AdMediation& m = *Mediation();
    m.BannerLoaded.AddListener(
        this, [this](const std::string& unit, const platform::AdInfo& info) { OnBannerLoaded(unit, info); });
    m.BannerLoadFailed.AddListener(
        this, [this](const std::string& unit, const platform::AdError& error) { OnBannerLoadFailed(unit, error); });
    m.BannerClicked.AddListener(this, [this](const std::string& unit, const platform::AdInfo&) {
        if (unit == bannerAdUnitId)
            engine::Log::Info("Banner ad clicked");
    });
    m.BannerRevenuePaid.AddListener(
        this, [this](const std::string& unit, const platform::AdInfo& info) { OnBannerRevenuePaid(unit, info); });
    // A tier without a banner unit creates no banner; ShowBanner and HideBanner make the same
    // test.
    if (bannerAdUnitId.empty())
        return;
    platform::HeaderBidding* bidding = Bidding();
    // With bidding, the banner is created only once the bid has been answered. Its size follows
    // the device: 728 by 90 on a tablet, 320 by 50 otherwise.
    if (_settings->Amazon && bidding) {
        const bool tablet = m.IsTablet();
        // Both answers end in this step. They hold a copy of it, because they may run after this
        // method has returned and its locals are gone.
        auto create = [this] {
            Mediation()->CreateBanner(bannerAdUnitId, platform::BannerPosition::BottomCenter);
            Mediation()->SetBannerPlacement(bannerAdUnitId, kBannerPlacement);
        };
        bidding->RequestBannerBid(
            this, tablet ? 728 : 320, tablet ? 90 : 50, amazonBannerSlotID,
            [this, create](const std::string& response) {
                // The bid answer is attached to the unit before the banner is created, so that the
                // first banner request can carry it. The error answer goes the same way, and a
                // refused bid still leads to a banner.
                Mediation()->SetLocalExtraParameter(bannerAdUnitId, "amazon_ad_response", response);
                create();
            },
            [this, create](const std::string& error) {
                Mediation()->SetLocalExtraParameter(bannerAdUnitId, "amazon_ad_error", error);
                create();
            });
    } else {
        m.CreateBanner(bannerAdUnitId, platform::BannerPosition::BottomCenter);
    }
    m.SetBannerBackgroundColor(bannerAdUnitId, "#000000ff");
}

// Only the first load goes through a bid; retries and reloads after a dismissal call
// LoadInterstitial directly. With Amazon off or no bidding service, the first load does so too.
void ApplovinManager::FirstInterstitialLoad() {
    platform::HeaderBidding* bidding = Bidding();
    if (!_settings->Amazon || !bidding || !IsInterstitialsFirstLoad) {
        LoadInterstitial();
        return;
    }
    // Cleared before the request and not in its answer, so a second call while the bid is pending
    // loads plainly and does not ask for another bid.
    IsInterstitialsFirstLoad = false;
    bidding->RequestInterstitialBid(
        this, amazonInterstitialSlotID,
        [this](const std::string& response) {
            Mediation()->SetLocalExtraParameter(interstitialAdUnitId, "amazon_ad_response", response);
            LoadInterstitial();
        },
        [this](const std::string& error) {
            // A failed bid is passed on and the load still happens; otherwise a bidding outage
            // would leave this tier without its first interstitial.
            Mediation()->SetLocalExtraParameter(interstitialAdUnitId, "amazon_ad_error", error);
            LoadInterstitial();
        });
}

// The rewarded twin of FirstInterstitialLoad, with its own flag, so that the two formats spend
// their first bid independently. The bid asks for a 320 by 480 video.
void ApplovinManager::FirstRewardedLoad() {
    platform::HeaderBidding* bidding = Bidding();
    if (!_settings->Amazon || !bidding || !IsRewardedFirstLoad) {
        LoadRewardedAd();
        return;
    }
    IsRewardedFirstLoad = false;
    bidding->RequestVideoBid(
        this, 320, 480, amazonRewardedVideoSlotID,
        [this](const std::string& response) {
            Mediation()->SetLocalExtraParameter(rewardedAdUnitId, "amazon_ad_response", response);
            LoadRewardedAd();
        },
        [this](const std::string& error) {
            Mediation()->SetLocalExtraParameter(rewardedAdUnitId, "amazon_ad_error", error);
            LoadRewardedAd();
        });
}

// Also the target of delayed retries, which may run long after Initialize, so the service is
// tested again here. If it is gone, only the log line is written.
void ApplovinManager::LoadInterstitial() {
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType::Interstitial, instanceIndex));
    if (platform::AdMediation* mediation = Mediation())
        mediation->LoadInterstitial(interstitialAdUnitId);
}

void ApplovinManager::LoadRewardedAd() {
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType::RewardedVideo, instanceIndex));
    if (platform::AdMediation* mediation = Mediation())
        mediation->LoadRewardedAd(rewardedAdUnitId);
}

void ApplovinManager::Schedule(double seconds, void (ApplovinManager::*load)()) {
    StartRoutine(Delayed(seconds, load));
}

// The load is passed as a member pointer so that one routine serves both formats. Both arguments
// are taken by value, which keeps them valid in the coroutine after Schedule has returned.
engine::Routine ApplovinManager::Delayed(double seconds, void (ApplovinManager::*load)()) {
    co_await engine::Seconds(seconds);
    (this->*load)();
}

void ApplovinManager::OnLoadFailed(AdType type, const std::string& unit, const platform::AdError& error) {
    const bool interstitial = type == AdType::Interstitial;
    if (unit != (interstitial ? interstitialAdUnitId : rewardedAdUnitId))
        return;
    // A reference, so that the increment below lands in the counter of the format that failed;
    // interstitial and rewarded back off separately.
    int& attempts = interstitial ? interstitialRetryAttempt : rewardedRetryAttempt;
    // The upper tiers give up after a few retries; the default tier keeps the game supplied.
    if (instanceIndex != 0 && attempts >= maxRetryAttempt)
        return;
    (interstitial ? interstitialErrorFromMax : rvErrorFromMax) = error.message;
    errorCode = error.codeName;
    attempts += 1;
    // Computed after the increment, so the first failure on tier 0 waits 2^1 = 2 seconds, the
    // second 4. With maxRetryAttempt at 3, an upper tier schedules three retries in a row and
    // ignores the fourth failure.
    const double delay = RetryDelay(attempts, instanceIndex);
    engine::Log::Info("{}",
                      MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(type, instanceIndex, unit, attempts, delay));
    Schedule(delay, interstitial ? &ApplovinManager::LoadInterstitial : &ApplovinManager::LoadRewardedAd);
    if (error.HasWaterfallInfo)
        LogWaterfallInfo(error.WaterfallInfo, true);
    PlaytimeCalculator::isOnFocusFromAds = false;
}

void ApplovinManager::OnLoaded(AdType type, const std::string& unit, const platform::AdInfo& info) {
    const bool interstitial = type == AdType::Interstitial;
    if (unit != (interstitial ? interstitialAdUnitId : rewardedAdUnitId))
        return;
    // Only the upper tiers announce themselves. The events are raised before the slot below is
    // filled, so a listener must not expect to find the new advertisement there yet.
    if (_settings->areSegmentationListenersEnabled) {
        if (interstitial && instanceIndex == 2) {
            AdvertisementManager::OnHighSegmentationInterstitialReadyEventHandler.Invoke();
            engine::Log::Info("Segmentation: High interstitial segmentation is ready");
        } else if (interstitial && instanceIndex == 1) {
            AdvertisementManager::OnMediumSegmentationInterstitialReadyEventHandler.Invoke();
            engine::Log::Info("Segmentation: Medium interstitial segmentation is ready");
        } else if (!interstitial && instanceIndex > 0) {
            AdvertisementManager::OnMediumSegmentationRewardedVideoReadyEventHandler.Invoke();
            engine::Log::Info("Segmentation: {} rewarded video segmentation is ready",
                              instanceIndex == 2 ? "High" : "Medium");
        }
    }
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintLoadedAdsLogs(type, instanceIndex, info));
    if (interstitial) {
        // This slot is what the waterfall knows of the tier's advertisement, price included. A
        // later load replaces it whole.
        AdvertisementManager::interstitialAdInfos[instanceIndex] = info;
        // A success ends the run of failures: the next one waits the shortest delay again, and an
        // upper tier that was close to giving up has all its retries back.
        interstitialRetryAttempt = 0;
    } else {
        AdvertisementManager::RVAdInfos[instanceIndex] = info;
        rewardedRetryAttempt = 0;
    }
    if (info.HasWaterfallInfo)
        LogWaterfallInfo(info.WaterfallInfo, false);
}

// Returns the first entry with that name, or nullptr. The pointer leads into a vector, so adding
// an entry can invalidate it; use it before anything is appended.
RewardedVideoData* ApplovinManager::FindRewardedVideoData(const std::string& name) {
    for (RewardedVideoData& entry : AdvertisementManager::adsLevelInfoModel.rewardedVideoData) {
        if (entry.rewardedVideoName == name)
            return &entry;
    }
    return nullptr;
}

void ApplovinManager::ShowInterstitial(AdvertisementManager::Callback onStart, AdvertisementManager::Callback onFinish,
                                       AdvertisementManager::Callback onFailed,
                                       AdvertisementManager::Callback onRewarded, const std::string&) {
    // Counted before the readiness test, so interstitialCalled includes refused requests while
    // interstitialsShow counts only those passed on to the service.
    AdvertisementManager::adsLevelInfoModel.interstitialCalled += 1;
    LogAnalyticsEvent("interstitialCalled");
    platform::AdMediation* mediation = Mediation();
    // Three things must hold: a service, a loaded unit and the waterfall's own permission. If one
    // is missing, the caller gets onFailed at once and no show is opened.
    const bool canShow =
        mediation && mediation->IsInterstitialReady(interstitialAdUnitId) && AdvertisementManager::IsCanShowInterstital;
    if (canShow) {
        if (onStart)
            onStart();
        AdvertisementManager& waterfall = *_advertisementManager;
        // The number ties the callbacks to this show, so that a display failure can remove them
        // without touching those of another. onRewarded joins the finish list here, so for an
        // interstitial it runs on dismissal.
        const int show = waterfall.BeginShow();
        waterfall.OnFinishAdEventHandler.push_back({show, std::move(onFinish)});
        if (onRewarded)
            waterfall.OnFinishAdEventHandler.push_back({show, std::move(onRewarded)});
        // Stored before the service is asked to show, so that a display failure finds the show's
        // number and onFailed. A dismissal discards both.
        _shownInterstitial = PendingShow{show, std::move(onFailed), {}};
        mediation->ShowInterstitial(interstitialAdUnitId, "Unknown");
        AdvertisementManager::adsLevelInfoModel.interstitialsShow += 1;
        PlaytimeCalculator::isOnFocusFromAds = true;
        engine::Log::Info("Showing Interstitial");
        LogAnalyticsEvent("interstitialFilled");
        PlaytimeCalculator::sessionInterstitialAmount += 1;
    } else if (onFailed) {
        onFailed();
    }
    engine::Log::Info("is CanShow Interstital - {}", canShow ? "True" : "False");
}

void ApplovinManager::ShowRewardedAd(AdvertisementManager::Callback onStart, AdvertisementManager::Callback onFinish,
                                     AdvertisementManager::Callback onFailed, AdvertisementManager::Callback onRewarded,
                                     const std::string& videoName) {
    // Remembered because the reward event carries no video name the handlers use; the completion
    // is counted under this one.
    lastRewardedVideoName = videoName;
    LogAnalyticsEvent("rewardedCall");
    RewardedVideoData* entry = FindRewardedVideoData(videoName);
    if (!entry) {
        // The first request for a name creates its entry with all counts at zero. The pointer is
        // then taken from the new last element, since nothing was found before.
        AdvertisementManager::adsLevelInfoModel.rewardedVideoData.push_back({videoName, 0, 0, 0});
        entry = &AdvertisementManager::adsLevelInfoModel.rewardedVideoData.back();
    }
    entry->rewardedVideoCalled += 1;
    platform::AdMediation* mediation = Mediation();
    // The request has already been counted as called at this point, so a name can show more calls
    // than shows.
    if (!mediation || !mediation->IsRewardedAdReady(rewardedAdUnitId)) {
        if (onFailed)
            onFailed();
        engine::Log::Info("Rewarded Ad not ready");
        return;
    }
    if (onStart)
        onStart();
    AdvertisementManager& waterfall = *_advertisementManager;
    const int show = waterfall.BeginShow();
    waterfall.OnFinishAdEventHandler.push_back({show, std::move(onFinish)});
    // Only the latest rewarded show pays; what it sets aside comes back should it fail to display.
    ShowCallbacks setAside = Take(waterfall.OnFinishRewardedVideoWithSuccessEventHandler);
    waterfall.OnFinishRewardedVideoWithSuccessEventHandler.push_back({show, std::move(onRewarded)});
    // The callbacks set aside travel with this show: a display failure may restore them, a
    // dismissal drops them.
    _shownRewarded = PendingShow{show, std::move(onFailed), std::move(setAside)};
    entry->rewardedVideoShow += 1;
    engine::Log::Info("Showing rewarded ad");
    mediation->ShowRewardedAd(rewardedAdUnitId, videoName);
    LogAnalyticsEvent("rewardedFilled");
    PlaytimeCalculator::isOnFocusFromAds = true;
    PlaytimeCalculator::sessionRVAmount += 1;
}

void ApplovinManager::OnInterstitialHidden(const std::string& unit) {
    if (unit != interstitialAdUnitId)
        return;
    engine::Log::Info("Interstitial dismissed");
    // The shown advertisement is spent, so the waterfall must stop counting on it. This comes
    // before the reload below; the other way round, a quick load answer would be wiped out.
    AdvertisementManager::interstitialAdInfos[instanceIndex].reset();
    EndShown(_shownInterstitial);
    // The whole list is taken, so this dismissal runs every finish callback still waiting,
    // whichever show attached it.
    const ShowCallbacks taken = Take(_advertisementManager->OnFinishAdEventHandler);
    AdvertisementManager::adsLevelInfoModel.interstitialsComplete += 1;
    LogAnalyticsEvent("interstitialClosed");
    AdvertisementManager::StartCooldown(foundation::RemoteConfigValues::cooldown_between_INTs);
    LoadInterstitial();
    PlaytimeCalculator::isOnFocusFromAds = false;
    if (RewardedVideoData* entry = FindRewardedVideoData(lastRewardedVideoName))
        entry->rewardedVideoComplete += 1;
    // Last, so that an advertisement asked for from a callback meets the cooldown and keeps its focus flag.
    Run(taken);
}

// Clears the slot before reloading, as for the interstitial. The reward list is left alone, so a
// reward event that arrives after the dismissal still finds its callback.
void ApplovinManager::OnRewardedHidden(const std::string& unit) {
    if (unit != rewardedAdUnitId)
        return;
    engine::Log::Info("Rewarded ad dismissed");
    AdvertisementManager::RVAdInfos[instanceIndex].reset();
    LoadRewardedAd();
    EndShown(_shownRewarded);
    const ShowCallbacks taken = Take(_advertisementManager->OnFinishAdEventHandler);
    // A rewarded video also holds back the next interstitial, with a cooldown length of its own
    // from the remote configuration.
    AdvertisementManager::StartCooldown(foundation::RemoteConfigValues::cooldown_after_RVs);
    PlaytimeCalculator::isOnFocusFromAds = false;
    Run(taken);
}

void ApplovinManager::OnRewardReceived(const std::string& unit) {
    if (unit != rewardedAdUnitId)
        return;
    engine::Log::Info("Rewarded ad received reward");
    // Emptying the list makes the reward a single payment: a repeated event for the same show
    // finds no callback to run.
    const ShowCallbacks taken = Take(_advertisementManager->OnFinishRewardedVideoWithSuccessEventHandler);
    LogAnalyticsEvent("rewardedVideoRewardGranted");
    if (RewardedVideoData* entry = FindRewardedVideoData(lastRewardedVideoName))
        entry->rewardedVideoComplete += 1;
    Run(taken);
}

// The replacement load is asked for first and the caller is told last, since onFailed may itself
// ask for another advertisement.
void ApplovinManager::OnDisplayFailed(AdType type, const std::string& unit, const platform::AdError& error) {
    const bool interstitial = type == AdType::Interstitial;
    if (unit != (interstitial ? interstitialAdUnitId : rewardedAdUnitId))
        return;
    (interstitial ? interstitialErrorFromMax : rvErrorFromMax) = error.message;
    errorCode = error.codeName;
    engine::Log::Info("{} failed to display with error code: {}", interstitial ? "Interstitial" : "Rewarded ad",
                      error.codeName);
    if (interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
    FailShownAdvertisement(interstitial ? _shownInterstitial : _shownRewarded);
}

// Nothing is pending when a dismissal arrives without a show from this tier; the show count then
// stays as it is. Otherwise the reset also discards onFailed, so a dismissed show cannot report a
// failure later.
void ApplovinManager::EndShown(std::optional<PendingShow>& pending) {
    if (pending)
        _advertisementManager->EndShow(pending->show);
    pending.reset();
}

void ApplovinManager::FailShownAdvertisement(std::optional<PendingShow>& pending) {
    // The waiting caller hears of the failure now, and the failed show's finish and reward callbacks go, so that
    // the next dismissal cannot pay a reward nobody earned. Another advertisement still on screen keeps its own.
    std::optional<PendingShow> failed = std::exchange(pending, std::nullopt);
    AdvertisementManager& waterfall = *_advertisementManager;
    if (failed) {
        waterfall.EndShow(failed->show);
        auto own = [&failed](const AdvertisementManager::ShowCallback& entry) { return entry.show == failed->show; };
        std::erase_if(waterfall.OnFinishAdEventHandler, own);
        ShowCallbacks& rewards = waterfall.OnFinishRewardedVideoWithSuccessEventHandler;
        std::erase_if(rewards, own);
        // Say show 4 set aside the reward of show 3 and then fails. If show 3 is still open, its
        // reward returns to the list; if it has ended, the reward is dropped. When a newer show
        // has put its own reward in the list, nothing returns, which keeps a single payer.
        if (rewards.empty()) {
            for (AdvertisementManager::ShowCallback& entry : failed->setAsideRewards) {
                if (waterfall.IsShowOpen(entry.show))
                    rewards.push_back(std::move(entry));
            }
        }
    }
    // The failed show was ended above, so this asks about the others: the focus flag must stay up
    // while another advertisement covers the game.
    if (!waterfall.AnyShowOpen())
        PlaytimeCalculator::isOnFocusFromAds = false;
    if (failed && failed->onFailed)
        failed->onFailed();
}

void ApplovinManager::OnBannerLoaded(const std::string& unit, const platform::AdInfo& info) {
    if (unit != bannerAdUnitId)
        return;
    engine::Log::Info("Banner ad loaded - {}. Revenue is: {}", LayerSpelling(), info.Revenue);
    // Refreshed on each banner load, so the slot holds the revenue of the tier's latest banner.
    AdvertisementManager::bannersAdInfos[instanceIndex] = info;
    isBannerLoaded = true;
}

void ApplovinManager::OnBannerLoadFailed(const std::string& unit, const platform::AdError& error) {
    if (unit != bannerAdUnitId)
        return;
    engine::Log::Info("Banner ad {} failed to load with error code: {}", LayerSpelling(), error.codeName);
    // This count feeds only the reported delay and schedules nothing. A paid banner impression
    // sets it back to zero.
    bannerRetryAttempt += 1;
    const double delay = RetryDelay(bannerRetryAttempt, instanceIndex);
    // The mediation service refreshes banners by itself; the delay is only reported.
    engine::Log::Info("{}", MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(AdType::Banner, instanceIndex, unit,
                                                                                bannerRetryAttempt, delay));
}

void ApplovinManager::OnBannerRevenuePaid(const std::string& unit, const platform::AdInfo& info) {
    if (unit != bannerAdUnitId)
        return;
    engine::Log::Info("Banner ad revenue paid from {} layer, revenue is: {}", LayerSpelling(), info.Revenue);
    bannerRetryAttempt = 0;
    // A paid impression is the moment to let the waterfall choose the banner again. The test keeps
    // a banner that the game has switched off from coming back this way.
    if (AdvertisementManager::IsBannerActive)
        AdvertisementManager::ShowBanner();
    TrackAdRevenue(info);
}

// Does nothing while banners are switched off or the tier has no banner unit. The mediation
// service must be installed when this is called.
void ApplovinManager::ShowBanner() {
    if (AdvertisementManager::IsBannerActive && !bannerAdUnitId.empty())
        Mediation()->ShowBanner(bannerAdUnitId);
}

// Does not look at IsBannerActive, so a banner can still be taken down after that flag has been
// cleared.
void ApplovinManager::HideBanner() {
    if (!bannerAdUnitId.empty() && Mediation())
        Mediation()->HideBanner(bannerAdUnitId);
}

}  // namespace publisher_kit
