/*
 * Chooses which tier's ad to show by comparing the revenue of the fills stored per tier, and keeps
 * the interstitial cooldown. Most of its state is static and shared with the ApplovinManager tiers
 * found among the object's children; the static entry points reach these through Tier, which gives
 * null when no manager is alive. OnCreate must collect the tiers before a show can succeed, and
 * OnUpdate counts the cooldown down. Interstitials and rewarded videos are chosen per request,
 * banners in a timed auction.
 */
#include "publisher_kit/ads/advertisement_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/remote_config_source.h"
#include "platform/kit_services.h"
#include "publisher_kit/ads/applovin_manager.h"
#include "publisher_kit/kit_components.h"
#include "publisher_kit/parvel_sdk_settings.h"

namespace publisher_kit {
namespace {

// Starting value of the comparisons, below zero so that a fill with revenue 0 can still win: 0 >
// -10.
constexpr double kNoRevenue = -10;

platform::AdMediation* Mediation() {
    return platform::KitServices::Installed().mediation;
}

bool Filled(const std::optional<platform::AdInfo>& slot) {
    return slot.has_value();
}

}  // namespace

// These names also go out as the ad_type and seg_type values of the attribution report, so
// changing one changes the reported data.
const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::None:
            return "None";
        case AdType::Banner:
            return "Banner";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::RewardedVideo:
            return "RewardedVideo";
    }
    return "None";
}

// MonetizationSegmentationLogs -------------------------------------------------------------------------------

std::string MonetizationSegmentationLogs::PrintLoadingAdsLogs(AdType type, int instanceIndex) {
    static const char* layers[] = {"default", "medium", "high"};
    // The index selects an entry of the three-element table; anything outside 0 to 2 gives an
    // empty line instead of a read past its end.
    if (instanceIndex < 0 || instanceIndex > 2)
        return {};
    if (type == AdType::Interstitial)
        return fmt::format("Segmentation: Loading {} interstitial", layers[instanceIndex]);
    if (type == AdType::RewardedVideo)
        return fmt::format("Segmentation: Loading {} rewarded video", layers[instanceIndex]);
    return {};
}

std::string MonetizationSegmentationLogs::PrintLoadedAdsLogs(AdType type, int instanceIndex,
                                                             const platform::AdInfo& adInfo) {
    static const char* layers[] = {"Default", "Medium", "High"};
    if (instanceIndex < 0 || instanceIndex > 2)
        return {};
    return fmt::format("Segmentation: {} {} was loaded, type: {}, {}, Estimated Revenue: {}", layers[instanceIndex],
                       adInfo.AdUnitIdentifier, AdTypeName(type), adInfo.NetworkName, adInfo.Revenue);
}

std::string MonetizationSegmentationLogs::PrintNotLoadedAdsLogs(AdType type, int instanceIndex,
                                                                const std::string& adUnit, int attempt,
                                                                double retryDelay) {
    // The upper tiers' lines carry a double space before "no fill": log readers match these lines letter for letter.
    static const char* formats[] = {
        "Segmentation: Default {} was not loaded, type: {}, no fill, retrying in {}, attempt #{}",
        "Segmentation: Medium {} was not loaded, type: {},  no fill, retrying in {}, attempt #{}",
        "Segmentation: High {} was not loaded, type: {},  no fill, retrying in {}, attempt #{}"};
    if (instanceIndex < 0 || instanceIndex > 2)
        return {};
    // The format is picked at run time, so the compiler cannot check it: each string must take
    // unit, type, delay and attempt in this order, with the delay before the attempt.
    return fmt::format(fmt::runtime(formats[instanceIndex]), adUnit, AdTypeName(type), retryDelay, attempt);
}

// AdvertisementManager ---------------------------------------------------------------------------------------

AdvertisementManager* AdvertisementManager::Instance() {
    // Looked up by handle at each call instead of held as a pointer; callers must expect null.
    return dynamic_cast<AdvertisementManager*>(engine::Object::Find(_instance));
}

// Null stands for no manager, an index without a tier, or a tier that is gone, so callers need a
// single check. The index is the position in which OnCreate found the tier.
ApplovinManager* AdvertisementManager::Tier(int index) {
    AdvertisementManager* instance = Instance();
    if (!instance || index < 0 || index >= static_cast<int>(instance->_tiers.size()))
        return nullptr;
    return instance->_tiers[index].TryGet();
}

// The statics outlive the scene object, so they are put back by hand; otherwise fills, cooldown
// and listeners would carry over.
void AdvertisementManager::Reset() {
    settings = nullptr;
    interstitialAdInfos = RVAdInfos = bannersAdInfos = {};
    adsLevelInfoModel = {};
    InterstitialTimer = 0;
    isInterstitialTimer = true;
    // With the timer at 0 and running, the first OnUpdate turns this to true.
    IsCanShowInterstital = false;
    IsBannerActive = false;
    isBannerAuction = false;
    lastBannerLayer = -1;
    SegmenationAdType = AdType::None;
    LevelNubmer = 0;
    for (engine::Event<>* event :
         {&OnHighSegmentationInterstitialReadyEventHandler, &OnMediumSegmentationInterstitialReadyEventHandler,
          &OnHighSegmentationRewardedVideoReadyEventHandler, &OnMediumSegmentationRewardedVideoReadyEventHandler})
        event->RemoveAllListeners();
    _instance = {};
    // Cleared only while it points to this model; one installed by someone else stays.
    if (AdsLevelInfoModel::current == &adsLevelInfoModel)
        AdsLevelInfoModel::current = nullptr;
}

void AdvertisementManager::OnCreate() {
    engine::Log::Info("Segmentation: App is open");
    // Set before anything below can call a static method, since those find the manager through it.
    _instance = Handle();
    settings = ParvelSDKSettings::Load();
    AdsLevelInfoModel::current = &adsLevelInfoModel;
    // When the remote configuration arrives, the cooldown restarts from the configured grace time,
    // whatever was left of it.
    foundation::RemoteConfigNotice::Add(this,
                                        [] { InterstitialTimer = foundation::RemoteConfigValues::int_grace_time; });
    if (settings && settings->areSegmentationListenersEnabled) {
        OnHighSegmentationInterstitialReadyEventHandler.AddListener(this, [this] { SetTimerToZero(); });
        OnMediumSegmentationInterstitialReadyEventHandler.AddListener(this, [this] { SetTimerToZero(); });
    }
    // Without settings, the Applovin switch or a mediation no tier is collected: the readiness
    // checks then return false and a show request goes to its failure callback.
    if (!settings || !settings->Applovin || !Mediation()) {
        Owner().Destroy();
        return;
    }
    // The order of the children fixes the tier numbers: the first child with the component becomes
    // tier 0, the one that the readiness checks ask.
    for (engine::SceneObject* child : Owner().Children()) {
        if (ApplovinManager* tier = child->GetComponent<ApplovinManager>())
            _tiers.emplace_back(tier);
    }
    StartRoutine(InitializeTiers());
}

void AdvertisementManager::OnDestroy() {
    // Only the current manager clears the handle, so an old one destroyed after its successor was
    // created leaves the successor in place.
    if (_instance == Handle())
        _instance = {};
    if (AdsLevelInfoModel::current == &adsLevelInfoModel && !Instance())
        AdsLevelInfoModel::current = nullptr;
}

engine::Routine AdvertisementManager::InitializeTiers() {
    engine::Log::Info("Segmentation: Session start");
    for (size_t i = 0; i < _tiers.size(); ++i) {
        // Resolved after each pause, because a tier may have been destroyed meanwhile; the pause
        // follows for an absent tier too.
        if (ApplovinManager* tier = _tiers[i].TryGet())
            tier->Initialize();
        co_await engine::Seconds(kTierStartSeconds);
    }
}

void AdvertisementManager::OnUpdate() {
    // Frame time: the cooldown stands still while game time is held.
    if (!isInterstitialTimer)
        return;
    // The flag turns true one frame after the timer runs out. With 0.01 s left and a frame of
    // 0.016 s, this frame takes the timer to -0.006 and leaves the flag false; the next sets it.
    if (InterstitialTimer <= 0) {
        IsCanShowInterstital = true;
    } else {
        InterstitialTimer -= engine::Time::DeltaTime();
        IsCanShowInterstital = false;
    }
}

void AdvertisementManager::StartCooldown(double seconds) {
    InterstitialTimer = seconds;
    // Closes the gate at once instead of at the next OnUpdate. A cooldown of 0 leaves the flag
    // alone, and the next update opens it.
    if (seconds > 0)
        IsCanShowInterstital = false;
}

// Numbers rise with each show, so a late callback can be told from the show that is open now.
// Ending a number that is no longer listed does nothing.
int AdvertisementManager::BeginShow() {
    _openShows.push_back(++_lastShow);
    return _lastShow;
}

void AdvertisementManager::EndShow(int show) {
    std::erase(_openShows, show);
}

bool AdvertisementManager::IsShowOpen(int show) const {
    return std::ranges::find(_openShows, show) != _openShows.end();
}

std::string AdvertisementManager::GenerateUserID() const {
    std::string id;
    // Relies on Range leaving out its upper bound: '0' + 10 would give a colon instead of a digit.
    for (int i = 0; i < 64; ++i)
        id += static_cast<char>('0' + engine::Random::Range(0, 10));
    return id;
}

bool AdvertisementManager::IsInterstitialdAdReady() {
    ApplovinManager* tier = Tier(0);
    platform::AdMediation* mediation = Mediation();
    // Only the first tier's unit is asked; a fill in a higher tier does not make this true. Tier
    // and mediation are tested before they are used.
    return settings && settings->Applovin && !settings->monetizationSegmentation.empty() && tier && mediation &&
           mediation->IsInterstitialReady(tier->interstitialAdUnitId);
}

bool AdvertisementManager::IsRewardedAdReady() {
    ApplovinManager* tier = Tier(0);
    platform::AdMediation* mediation = Mediation();
    return settings && settings->Applovin && !settings->monetizationSegmentation.empty() && tier && mediation &&
           mediation->IsRewardedAdReady(tier->rewardedAdUnitId);
}

std::string AdvertisementManager::CandidateLine(int number, const std::optional<platform::AdInfo>& slot) {
    if (!slot)
        return fmt::format("Segmentation: AD: {} has no fill \n", number);
    return fmt::format("Segmentation: AD {}, Network: {}, AdUnit: {}, Revenue: {}  \n", number, slot->NetworkName,
                       slot->AdUnitIdentifier, slot->Revenue);
}

void AdvertisementManager::ShowInterstitial(Callback onStart, Callback onFinish, Callback onFailed, int levelNumber) {
    LevelNubmer = levelNumber;
    // Counted before the search, so requests without a fill are included.
    PlaytimeCalculator::sessionInterstitialAttemptsAmount += 1;
    platform::AdMediation* mediation = Mediation();
    int best = -1;
    double revenue = kNoRevenue;
    std::string report = "Segmentation: Started  \n";
    for (int i = 0; i < kTierCount; ++i) {
        const std::optional<platform::AdInfo>& slot = interstitialAdInfos[i];
        report += CandidateLine(i + 1, slot);
        ApplovinManager* tier = Tier(i);
        // A stored fill may no longer be showable, so the mediation is asked as well. The strict
        // comparison lets the lower tier win a tie: revenues 0.01, 0.03 and 0.03 choose AD 2.
        if (Filled(slot) && slot->Revenue > revenue && tier && mediation &&
            mediation->IsInterstitialReady(tier->interstitialAdUnitId)) {
            best = i;
            revenue = slot->Revenue;
        }
    }
    if (best >= 0) {
        report += "Segmentation: Choice is... \n";
        report += fmt::format("Segmentation: Showing the choice - AD: {} \n", best + 1);
        // The loop accepted this index only with a live tier, so the result needs no further
        // check.
        Tier(best)->ShowInterstitial(std::move(onStart), std::move(onFinish), std::move(onFailed), nullptr, "Unknown");
        engine::Log::Info("{}", report);
    } else {
        if (onFailed)
            onFailed();
        engine::Log::Info("{}", report);
    }
    SegmenationAdType = AdType::Interstitial;
}

// Serves a rewarded request with the best-paying ready ad of either kind. Ready fills are gathered
// into one array, the highest revenue is picked, and its unit id leads back to the tier that shows
// it.
void AdvertisementManager::ShowRewardedAd(Callback onStart, Callback onFinish, Callback onFailed, Callback onRewarded,
                                          int levelNumber, const std::string& videoName) {
    LevelNubmer = levelNumber;
    PlaytimeCalculator::sessionRVAttemptsAmount += 1;
    platform::AdMediation* mediation = Mediation();
    // Interstitials come first, so that they win a tie with a rewarded video, and lower tiers before higher ones.
    std::array<std::optional<platform::AdInfo>, 2 * kTierCount> candidates;
    for (int i = 0; i < kTierCount; ++i) {
        ApplovinManager* tier = Tier(i);
        if (Filled(interstitialAdInfos[i]) && tier && mediation &&
            mediation->IsInterstitialReady(tier->interstitialAdUnitId))
            candidates[i] = interstitialAdInfos[i];
        // Rewarded videos follow the interstitials: with three tiers, the first tier's video has
        // index 3 and is logged as AD 4. A fill that is not ready stays out and is logged as
        // having no fill.
        if (Filled(RVAdInfos[i]) && tier && mediation && mediation->IsRewardedAdReady(tier->rewardedAdUnitId))
            candidates[kTierCount + i] = RVAdInfos[i];
    }
    int best = -1;
    double revenue = kNoRevenue;
    std::string report = "Segmentation: Started  \n";
    for (int i = 0; i < 2 * kTierCount; ++i) {
        report += CandidateLine(i + 1, candidates[i]);
        if (candidates[i] && candidates[i]->Revenue > revenue) {
            best = i;
            revenue = candidates[i]->Revenue;
        }
    }
    if (best < 0) {
        if (onFailed)
            onFailed();
        engine::Log::Info("{}", report);
        SegmenationAdType = AdType::RewardedVideo;
        return;
    }
    report += "Segmentation: Choice  is... \n";
    report += fmt::format("Segmentation: Showing the choice - AD: {} \n", best + 1);
    // The chosen index may mean either kind of ad, so the unit id decides below which tier and
    // which show method to use.
    const std::string unit = candidates[best]->AdUnitIdentifier;
    for (int i = 0; i < kTierCount; ++i) {
        ApplovinManager* tier = Tier(i);
        if (!tier)
            continue;
        if (tier->interstitialAdUnitId == unit) {
            // An interstitial standing in for a rewarded video is not held back by the cooldown.
            IsCanShowInterstital = true;
            tier->ShowInterstitial(std::move(onStart), std::move(onFinish), std::move(onFailed), std::move(onRewarded),
                                   "Unknown");
            // The callbacks have been moved into the tier, so a second match would receive empty
            // ones; the loop must end here.
            break;
        }
        if (tier->rewardedAdUnitId == unit) {
            tier->ShowRewardedAd(std::move(onStart), std::move(onFinish), std::move(onFailed), std::move(onRewarded),
                                 videoName);
            break;
        }
    }
    engine::Log::Info("{}", report);
    SegmenationAdType = AdType::RewardedVideo;
}

void AdvertisementManager::ShowBanner() {
    // Set even when there is no tier yet, because BannerAuction reads it to know whether a banner
    // is wanted.
    IsBannerActive = true;
    ApplovinManager* first = Tier(0);
    if (!first)
        return;
    // Until the first tier's banner has loaded there is no auction; that tier is simply asked to
    // show its own.
    if (!first->isBannerLoaded) {
        first->ShowBanner();
        return;
    }
    // An auction that is running or still in its waiting time blocks a new one. Instance cannot be
    // null here, since Tier found a tier through it.
    if (!isBannerAuction)
        Instance()->StartRoutine(Instance()->BannerAuction());
}

engine::Routine AdvertisementManager::BannerAuction() {
    if (!IsBannerActive)
        co_return;
    isBannerAuction = true;
    // Starts at the first tier, so when no slot is filled that tier is still asked to show its
    // banner.
    int best = 0;
    double revenue = kNoRevenue;
    std::string report = "Segmentation: Banner Segmentation Started  \n";
    for (int i = 0; i < kTierCount; ++i) {
        const std::optional<platform::AdInfo>& slot = bannersAdInfos[i];
        if (!slot) {
            report += fmt::format("Segmentation:  Banner Ad {} has no fill \n", i + 1);
            continue;
        }
        report += fmt::format("Segmentation: Banner Ad {}, Network: {}, AdUnit: {}, Revenue: {}  \n", i + 1,
                              slot->NetworkName, slot->AdUnitIdentifier, slot->Revenue);
        if (slot->Revenue > revenue) {
            best = i;
            revenue = slot->Revenue;
        }
    }
    // The value -1 means that no auction has chosen yet and must not be used as an index. If the
    // last choice was 0 and the new one is 2, tier 0 is hidden before tier 2 is shown; an
    // unchanged choice hides nothing.
    if (best != lastBannerLayer && lastBannerLayer >= 0) {
        if (ApplovinManager* previous = Tier(lastBannerLayer))
            previous->HideBanner();
    }
    if (ApplovinManager* chosen = Tier(best))
        chosen->ShowBanner();
    lastBannerLayer = best;
    report += "Segmentation: Banner choice is... \n";
    report += fmt::format("Segmentation: Showing the choice - Banner Ad: {} \n", best + 1);
    engine::Log::Info("{}", report);
    SegmenationAdType = AdType::Banner;
    // The fill is used up by this choice; the tier competes on revenue again only after its slot
    // is filled anew.
    bannersAdInfos[best].reset();
    // The auction flag stays set during this wait, which limits how often ShowBanner can change
    // tiers.
    co_await engine::Seconds(kBannerAuctionSeconds);
    isBannerAuction = false;
}

void AdvertisementManager::HideBanner() {
    IsBannerActive = false;
    // Goes through all tiers rather than just the last chosen one, because ShowBanner can also
    // show the first tier's banner without an auction.
    for (int i = 0; i < kTierCount; ++i) {
        // A tier that is not configured, or advertising that is off, leaves nothing to hide.
        if (ApplovinManager* tier = Tier(i))
            tier->HideBanner();
    }
}

}  // namespace publisher_kit
