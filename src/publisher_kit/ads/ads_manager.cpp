/*
 * Turns hub requests for interstitials and rewarded videos into AdvertisementManager calls and
 * passes the outcome back to the requester, the hub's tracking signals and its own events. A
 * request is first checked, then stored, and the callbacks of the show read that stored request.
 * Payments and banner loads reported by the mediation are filtered to the configured ad units and
 * republished on the hub. AfkInterstitialService listens to the show, failure and close events to
 * stop or restart its idle count, and publishes an ordinary hub request when the count runs out.
 */
#include "publisher_kit/ads/ads_manager.h"

#include <exception>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/subscriptions.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/player/stats_tracker.h"
#include "platform/kit_services.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "publisher_kit/parvel_sdk_settings.h"

namespace publisher_kit {

using foundation::Hub;
using foundation::RVShowReason;

// RewardedVideoNames -----------------------------------------------------------------------------------------

const std::map<RVShowReason, std::string>& RewardedVideoNames::_RVShowNames() {
    // A reason missing from this table has no name: its show runs under kUnknown.
    static const std::map<RVShowReason, std::string> names = {
        {RVShowReason::UnlockHand, "RV_unlock_hand"},
        {RVShowReason::Multiplier, "RV_multiplyer"},
        {RVShowReason::Skin, "RV_skin"},
        {RVShowReason::MergeHand, "RV_merge"},
        {RVShowReason::SpecialLevel, "RV_special_stage"},
        {RVShowReason::Revive, "RV_revive"},
        {RVShowReason::KeepSuperHand, "RV_keep_super_hand"},
        {RVShowReason::Keys, "RV_keys"},
        {RVShowReason::UseSuperHand, "RV_use_super_hand"},
        {RVShowReason::GetPet, "RV_get_pet"},
        {RVShowReason::GetCurrency, "RV_get_currency"},
        {RVShowReason::AdOffer, "RV_ad_offer"},
        {RVShowReason::JourneyMultiplier, "RV_multiplyer_journey"},
        {RVShowReason::DailyLadderReward, "RV_daily_ladder_reward"},
        {RVShowReason::DailyBonusMultiplier, "RV_multiplyer_daily_bonus"},
    };
    return names;
}

std::optional<std::string> RewardedVideoNames::TryGetName(RVShowReason reason) {
    auto found = _RVShowNames().find(reason);
    if (found == _RVShowNames().end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> RewardedVideoNames::TryGetEvent(RVShowReason reason) {
    // The events carry the placement names.
    return TryGetName(reason);
}

// AdsManager -------------------------------------------------------------------------------------------------

std::function<bool()>& AdsManager::NoAdsSource() {
    // Lives outside any manager, so a source can be installed before the scene creates one. It is
    // empty until then.
    static std::function<bool()> source;
    return source;
}

void AdsManager::SetDefaultRemoteConfigAdSettings() {
    // Overwrites whatever is there, so a call after remote values have arrived would replace them
    // with 45.
    foundation::RemoteConfigValues::cooldown_between_INTs = kDefaultCooldownSeconds;
    foundation::RemoteConfigValues::cooldown_after_RVs = kDefaultCooldownSeconds;
}

void AdsManager::Describe(engine::Fields& fields) {
    fields.Required("bannerBg", _bannerBg);
    fields.Required("errorPopup", _errorPopup);
}

void AdsManager::OnCreate() {
    Hub::ShowInterstitial.Subscribe(
        this, [this](const foundation::InterstitialAdRequest& request) { TryShowInterstitial(request); });
    Hub::ShowRewardedVideo.Subscribe(
        this, [this](const foundation::RewardedVideoAdRequest& request) { TryShowRewardedVideo(request); });
    SubscribeMediation();
    _isInitialized = true;
    UpdateAdState();
}

// Compares the unit with the Android units of each configured tier. Without settings no unit
// counts as own, and the mediation's reports are ignored.
bool AdsManager::IsOwnUnit(const std::string& unit) const {
    ParvelSDKSettings* settings = AdvertisementManager::Settings();
    if (!settings)
        return false;
    for (const MonetizationSegmentation& tier : settings->monetizationSegmentation) {
        if (unit == tier.applovinInterstitialAndroidAdUnit || unit == tier.applovinRewardedVideoAndroidAdUnit ||
            unit == tier.applovinBannerAndroidAdUnit)
            return true;
    }
    return false;
}

void AdsManager::SubscribeMediation() {
    platform::AdMediation* mediation = platform::KitServices::Installed().mediation;
    if (!mediation)
        return;
    // The mediation passes its info by reference; each publication gets a shared copy, which a
    // listener can keep after the callback returns.
    auto share = [](const platform::AdInfo& info) { return std::make_shared<platform::AdInfo>(info); };
    mediation->BannerLoaded.AddListener(this, [this](const std::string& unit, const platform::AdInfo&) {
        if (!IsOwnUnit(unit))
            return;
        // Published per load, not per ShowBanner call, so a banner that loads three times is
        // tracked three times.
        Hub::TrackShowBanner.Publish();
        if (foundation::BannerBackground* background = _bannerBg.TryGet()) {
            if (background->IsAutoUpdateHeight)
                background->SetAutoUpdateHeight(false);
            background->UpdateHeight();
        }
    });
    // Interstitial and rewarded payments go to both signals. The banner listener below publishes
    // only the first, which keeps the second free of banners.
    auto impression = [this, share](const std::string& unit, const platform::AdInfo& info) {
        if (!IsOwnUnit(unit))
            return;
        Hub::TrackAdImpression.Publish(share(info));
        Hub::TrackAdImpressionWithoutBanners.Publish(share(info));
    };
    mediation->InterstitialRevenuePaid.AddListener(this, impression);
    mediation->RewardedRevenuePaid.AddListener(this, impression);
    mediation->BannerRevenuePaid.AddListener(this,
                                             [this, share](const std::string& unit, const platform::AdInfo& info) {
                                                 if (IsOwnUnit(unit))
                                                     Hub::TrackAdImpression.Publish(share(info));
                                             });
}

bool AdsManager::HasNoAds() const {
    // The source is asked anew at each check, so a change of entitlement counts from the next
    // request on.
    return NoAdsSource() && NoAdsSource()();
}

bool AdsManager::CanShowRewardedVideo() const {
    return AdvertisementManager::IsRewardedAdReady();
}

// Grace level and the no-ads entitlement hold back interstitials only; CanShowRewardedVideo asks
// for nothing but a ready ad.
bool AdsManager::CanShowInterstitial() const {
    return AdvertisementManager::IsInterstitialdAdReady() && LevelIsAllowed() && !HasNoAds();
}

bool AdsManager::LevelIsAllowed() const {
    // A new player's passed-level index is -1: nothing is allowed before the first level is passed.
    engine::Ref<gameplay::StatsTracker> stats = gameplay::StatsTracker::Instance();
    const std::int64_t passed = stats ? stats->PassedLevelVisualIndex() : -1;
    // The index counts from 0, so passed + 1 is the number of levels passed. With a grace level of
    // 3, index 2 gives 3 < 3 and is refused, while index 3 gives 3 < 4 and is allowed.
    return foundation::RemoteConfigValues::int_grace_level < passed + 1;
}

std::int64_t AdsManager::GraceLevel() const {
    return foundation::RemoteConfigValues::int_grace_level;
}

void AdsManager::ShowAds() {
    if (_isInitialized)
        ShowBanner();
}

void AdsManager::HideAds() {
    if (_isInitialized)
        HideBanner();
}

void AdsManager::UpdateAdState() {
    if (HasNoAds())
        HideBanner();
    else
        ShowBanner();
}

void AdsManager::ShowBanner() {
    // A repeated call ends here and does not reach AdvertisementManager, where it could start
    // another banner auction.
    if (IsBannerActive.Value())
        return;
    AdvertisementManager::ShowBanner();
    if (foundation::BannerBackground* background = _bannerBg.TryGet())
        background->Show();
    IsBannerActive.SetValue(true);
}

void AdsManager::HideBanner() {
    // Runs even when the banner is already marked hidden: at start-up with no-ads this call clears
    // AdvertisementManager's own banner flag and hides the tiers.
    AdvertisementManager::HideBanner();
    if (foundation::BannerBackground* background = _bannerBg.TryGet())
        background->Hide();
    IsBannerActive.SetValue(false);
}

// Keeps a throwing listener from cutting off the caller. ShowRewardedVideo and ShowInterstitial
// raise their event before they ask for the ad, so an escaping exception would leave the requester
// without an ad or an answer.
void AdsManager::Raise(const engine::Event<>& event, const char* name) {
    try {
        event.Invoke();
    } catch (const std::exception& error) {
        engine::Log::Error("{}{} handler failed: {}", LogPrefix(), name, error.what());
    }
}

void AdsManager::ShowError(const char* text) {
    if (foundation::Popup* popup = _errorPopup.TryGet())
        popup->Show(text);
}

void AdsManager::TryShowRewardedVideo(const foundation::RewardedVideoAdRequest& request) {
    if (!CanShowRewardedVideo()) {
        // A refusal answers through the passed request and leaves the stored one alone, because
        // the callbacks of an earlier show may still need it. The manager's own show and failure
        // events are not raised.
        if (request.OnAdShowFailed)
            request.OnAdShowFailed();
        ShowError(_noAvailableErrorText);
        return;
    }
    // Must be stored before the show starts, since the reward, close and failure handlers read it
    // from here.
    _rewardedVideoAdRequest = request;
    ShowRewardedVideo();
}

void AdsManager::ShowRewardedVideo() {
    Raise(OnRewardedAdShow, "OnRewardedAdShow");
    const std::string placement =
        RewardedVideoNames::TryGetName(_rewardedVideoAdRequest.ShowReason).value_or(RewardedVideoNames::kUnknown);
    // The ad may outlast this manager, so the callbacks hold a reference that is checked when they
    // run and do nothing once the manager is gone.
    engine::Ref<AdsManager> self(this);
    auto call = [self](void (AdsManager::*handler)()) {
        return [self, handler] {
            if (AdsManager* manager = self.TryGet())
                (manager->*handler)();
        };
    };
    // The level -1 is kept by AdvertisementManager and appears as level_number "-1" in the
    // attribution report.
    AdvertisementManager::ShowRewardedAd(nullptr, call(&AdsManager::RewardedVideoAdClosedEvent),
                                         call(&AdsManager::RewardedVideoAdShowFailedEvent),
                                         call(&AdsManager::RewardedVideoAdRewardedEvent), -1, placement);
}

void AdsManager::RewardedVideoAdRewardedEvent() {
    // Counted before the requester's callback, which therefore sees the new total: after 4 watched
    // videos it reads 5.
    foundation::PlayerProfile::SetWatchedRewardedVideos(foundation::PlayerProfile::WatchedRewardedVideos() + 1);
    if (_rewardedVideoAdRequest.OnAdRewarded)
        _rewardedVideoAdRequest.OnAdRewarded();
    Hub::TrackShowRewarded.Publish(foundation::RVTrackData{_rewardedVideoAdRequest.ShowReason});
    if (_rewardedVideoAdRequest.TrackSpecificShow)
        Hub::TrackSpecificShowRewardedEvent.Publish(_rewardedVideoAdRequest.SpecificShowEvent);
}

void AdsManager::RewardedVideoAdClosedEvent() {
    if (_rewardedVideoAdRequest.OnAdClosed)
        _rewardedVideoAdRequest.OnAdClosed();
    // The requester hears of the close first; this event then restarts the idle count of
    // AfkInterstitialService.
    Raise(OnRewardedAdClosed, "OnRewardedAdClosed");
}

void AdsManager::RewardedVideoAdShowFailedEvent() {
    if (_rewardedVideoAdRequest.OnAdShowFailed)
        _rewardedVideoAdRequest.OnAdShowFailed();
    ShowError(_showFailedErrorText);
    // OnRewardedAdShow has already stopped the idle count by now, so the failure must be raised
    // for it to start again.
    Raise(OnRewardedAdShowFailed, "OnRewardedAdShowFailed");
}

void AdsManager::TryShowInterstitial(const foundation::InterstitialAdRequest& request) {
    if (!CanShowInterstitial()) {
        // Unlike a refused rewarded video, this shows no popup. The callback may be empty, as in
        // the request that the idle timer publishes.
        if (request.OnAdShowFailed)
            request.OnAdShowFailed();
        return;
    }
    _interstitialAdRequest = request;
    ShowInterstitial();
}

void AdsManager::ShowInterstitial() {
    Raise(OnInterstitialAdShow, "OnInterstitialAdShow");
    engine::Ref<AdsManager> self(this);
    AdvertisementManager::ShowInterstitial(
        nullptr,
        [self] {
            if (AdsManager* manager = self.TryGet())
                manager->InterstitialAdClosedEvent();
        },
        [self] {
            if (AdsManager* manager = self.TryGet())
                manager->InterstitialAdShowFailedEvent();
        },
        -1);
}

void AdsManager::InterstitialAdClosedEvent() {
    if (_interstitialAdRequest.OnAdClosed)
        _interstitialAdRequest.OnAdClosed();
    // Tracking follows the requester's own callback, and the event that restarts the idle count
    // comes last.
    Hub::TrackShowInsterstitial.Publish();
    Hub::InterstitialAdClosed.Publish();
    Raise(OnInterstitialAdClosed, "OnInterstitialAdClosed");
}

void AdsManager::InterstitialAdShowFailedEvent() {
    if (_interstitialAdRequest.OnAdShowFailed)
        _interstitialAdRequest.OnAdShowFailed();
    Raise(OnInterstitialAdShowFailed, "OnInterstitialAdShowFailed");
}

// AfkInterstitialService -------------------------------------------------------------------------------------

AfkInterstitialService::AfkInterstitialService(AdsManager& adsManager) : _adsManager(&adsManager) {}

AfkInterstitialService::~AfkInterstitialService() {
    // The listeners and the running coroutine use this object, so both must be gone before it is.
    DisableTimer();
}

void AfkInterstitialService::EnableTimer() {
    AdsManager* ads = _adsManager.TryGet();
    if (!ads)
        return;
    // An ad that opens stops the count; one that closes or fails to open starts it again from
    // zero.
    auto stop = [this] { StopRoutine(); };
    auto restart = [this] { StartRoutine(); };
    _subscriptions.push_back(ads->OnInterstitialAdShow.AddListener(nullptr, stop));
    _subscriptions.push_back(ads->OnRewardedAdShow.AddListener(nullptr, stop));
    for (engine::Event<>* event : {&ads->OnInterstitialAdShowFailed, &ads->OnInterstitialAdClosed,
                                   &ads->OnRewardedAdShowFailed, &ads->OnRewardedAdClosed})
        _subscriptions.push_back(event->AddListener(nullptr, restart));
    StartRoutine();
}

void AfkInterstitialService::DisableTimer() {
    // Listeners go first, so that no ad event can start the routine again after it is stopped.
    engine::DisposeAll(_subscriptions);
    StopRoutine();
}

void AfkInterstitialService::StartRoutine() {
    // Ends a count that is still running, which keeps at most one Idle alive.
    StopRoutine();
    if (AdsManager* ads = _adsManager.TryGet())
        _timerCoroutine = engine::Routines::Start(Idle(), ads);
}

void AfkInterstitialService::StopRoutine() {
    if (_timerCoroutine)
        engine::Routines::Stop(*_timerCoroutine);
    _timerCoroutine.reset();
}

engine::Routine AfkInterstitialService::Idle() {
    // Real time: the idle count goes on whatever game time does.
    double lastTouch = engine::Time::UnscaledTime();
    double idle = 0;
    double lastPoll = lastTouch;
    // Starts false and changes only at a poll, so even an idle limit of 0 waits more than a
    // second.
    bool ready = false;
    // The limit is read every frame: a remote value that arrives during a count applies to it.
    auto limit = [] { return static_cast<double>(foundation::CustomRemoteConfigValues::AFK_interstitials_time()); };
    // Both conditions must hold. With a limit of 30 and the last touch at 100, the loop can end at
    // 130; if the latest poll found no ad allowed, it goes on until a poll does or a touch resets
    // the count.
    while (idle < limit() || !ready) {
        const double now = engine::Time::UnscaledTime();
        // A finger that stays down moves the last touch along each frame, so holding the screen
        // counts as activity.
        if (!engine::Input::Fingers().empty())
            lastTouch = now;
        idle = now - lastTouch;
        // The readiness check runs about once a second rather than each frame, so the answer may
        // be that old when the loop ends.
        if (now - lastPoll > kPollSeconds) {
            AdsManager* ads = _adsManager.TryGet();
            ready = ads && ads->CanShowInterstitial();
            lastPoll = now;
        }
        co_await engine::NextFrame();
    }
    // Clears what is left of the cooldown, which would otherwise hold the interstitial back.
    AdvertisementManager::SetInterstitialTimer(0);
    // Two frames: the waterfall's per-frame check marks the cooldown as over first.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // Forget the id before publishing: the request can raise OnInterstitialAdShow, whose listener
    // calls StopRoutine, and that would stop this coroutine while it is still running.
    _timerCoroutine.reset();
    Hub::ShowInterstitial.Publish(foundation::InterstitialAdRequest{});
}

}  // namespace publisher_kit
