#include "publisher_kit/kit_components.h"

#include "engine/content/content.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/process.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/ui/banner_size_calculator.h"
#include "platform/kit_services.h"
#include "publisher_kit/ads/ads_manager.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "publisher_kit/ads/applovin_manager.h"
#include "publisher_kit/ads/firebase_manager.h"
#include "publisher_kit/consent/cmp.h"
#include "publisher_kit/consent/gdpr_view.h"
#include "publisher_kit/parvel_sdk.h"
#include "publisher_kit/parvel_sdk_settings.h"
#include "publisher_kit/sdk_starter.h"

namespace publisher_kit {

void AdjustStarter::OnStart() {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    if (!settings || !settings->AdjustBasic) {
        Destroy();
        return;
    }
    if (platform::Attribution* attribution = platform::KitServices::Installed().attribution)
        attribution->Start(settings->adjustToken);
}

void PlaytimeCalculator::Describe(engine::Fields& fields) {
    fields.Optional("sessionEventInterval", _sessionEventInterval);
}

void PlaytimeCalculator::Reset() {
    isCalculatingTimer = true;
    sessionNumber = 0;
    currentTotalSessionTime = currentTotalAdsTime = totalTimeInStore = notLevelTotalTime = 0;
    sessionInterstitialAmount = sessionRVAmount = sessionInterstitialAttemptsAmount = sessionRVAttemptsAmount = 0;
    levelStartDateTime = levelEndDateTime = sessionStartDateTime = openStoreDateTime = closeStoreDateTime =
        adStartDateTime = adFinishDateTime = std::nullopt;
    savedParvelSDKVersion = ParvelSDK::Version;
    isOnFocusFromAds = false;
}

void PlaytimeCalculator::OnStart() {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    sessionNumber = static_cast<int>(engine::Preferences::GetFloat(kSessionPreference, 0));
    savedParvelSDKVersion = engine::Preferences::GetString(kVersionPreference, ParvelSDK::Version);
    if (!settings || !settings->AdjustBasic) {
        Destroy();
        return;
    }
    ++sessionNumber;
    engine::Preferences::SetFloat(kSessionPreference, static_cast<float>(sessionNumber));
    sessionStartDateTime = engine::Time::WallNow();
    _sessionEventTimer = _sessionEventInterval;
}

void PlaytimeCalculator::OnFocus(bool focused) {
    isCalculatingTimer = focused;
    if (!focused) {
        _outOfFocusDateTime = engine::Time::WallNow();
        return;
    }
    _inFocusDateTime = engine::Time::WallNow();
    ReturnCheck();
}

void PlaytimeCalculator::OnDestroy() {
    ReturnCheck();
}

void PlaytimeCalculator::ReturnCheck() {
    double gap = 0;
    if (_outOfFocusDateTime && _inFocusDateTime && isOnFocusFromAds) {
        gap = *_inFocusDateTime - *_outOfFocusDateTime;
        currentTotalSessionTime += gap;
        currentTotalAdsTime += gap;
        isOnFocusFromAds = false;
    }
    if (!isOnFocusFromAds && gap > kNewSessionGapSeconds) {
        currentTotalSessionTime = 0;
        ++sessionNumber;
    }
}

void FacebookManager::OnCreate() {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    platform::SocialPlatform* social = platform::KitServices::Installed().social;
    if (!settings || !settings->Facebook || !social) {
        Destroy();
        return;
    }
    if (social->IsInitialized())
        social->ActivateApp();
    else
        social->Initialize(
            this, [this](bool initialized) { InitCallback(initialized); },
            [this](bool isGameShown) { OnHideGame(isGameShown); });
}

void FacebookManager::InitCallback(bool initialized) {
    if (!initialized) {
        engine::Log::Warning("Failed to Initialize the social platform");
        return;
    }
    if (platform::SocialPlatform* social = platform::KitServices::Installed().social)
        social->ActivateApp();
}

void FacebookManager::OnHideGame(bool isGameShown) {
    engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void GameAnalyticsManager::OnStart() {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    if (!settings || !settings->GameAnalytics) {
        Destroy();
        return;
    }
    GameAnalyticsService* existing = nullptr;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots()) {
            if (!existing)
                existing = root->GetComponentInChildren<GameAnalyticsService>(true);
        }
    }
    if (existing) {
        existing->Owner().SetName("GameAnalytics");
    } else {
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("GameAnalytics");
        object.AddComponent<GameAnalyticsService>();
    }
    if (platform::GameAnalytics* service = platform::KitServices::Installed().gameAnalytics)
        service->Initialize();
}

namespace {

/// The game's remote values, as the kit's analytics service holds them.
class KitRemoteSource final : public foundation::RemoteConfigSource {
public:
    std::string GetValue(std::string_view key) const override {
        platform::Analytics* service = platform::KitServices::Installed().analytics;
        return service ? service->GetValue(key).value_or("") : "";
    }
};

KitRemoteSource remoteSource;

void ResetKit() {
    CMP::Reset();
    FirebaseManager::Reset();
    PlaytimeCalculator::Reset();
    AdvertisementManager::Reset();
    AdsManager::InstallNoAdsSource(nullptr);
    if (foundation::RemoteConfigSource::Installed() == &remoteSource)
        foundation::RemoteConfigSource::Install(nullptr);
}

}  // namespace

void RegisterKitTypes() {
    using engine::Content;
    Content::RegisterAsset<ParvelSDKSettings>("ParvelSDKSettings");
    Content::RegisterComponent<SDKStarter>("SDKStarter");
    Content::RegisterComponent<IntroAnimationController>("IntroAnimationController");
    Content::RegisterComponent<CMP>("CMP");
    Content::RegisterComponent<CMPListener>("CMPListener");
    Content::RegisterComponent<RegionIdentifier>("RegionIdentifier");
    Content::RegisterComponent<GDPRView>("GDPRView");
    Content::RegisterComponent<ToogleController>("ToogleController");
    Content::RegisterComponent<LearnMorePageController>("LearnMorePageController");
    Content::RegisterComponent<TextExpander>("TextExpander");
    Content::RegisterComponent<PartnersInfoController>("PartnersInfoController");
    Content::RegisterComponent<PrivacySettingsView>("PrivacySettingsView");
    Content::RegisterComponent<FirebaseManager>("FirebaseManager");
    Content::RegisterComponent<AdjustStarter>("AdjustStarter");
    Content::RegisterComponent<PlaytimeCalculator>("PlaytimeCalculator");
    Content::RegisterComponent<FacebookManager>("FacebookManager");
    Content::RegisterComponent<GameAnalyticsManager>("GameAnalyticsManager");
    Content::RegisterComponent<GameAnalyticsService>("GameAnalyticsService");
    Content::RegisterComponent<AdvertisementManager>("AdvertisementManager");
    Content::RegisterComponent<ApplovinManager>("ApplovinManager");
    Content::RegisterComponent<AdsManager>("AdsManager");
    engine::Process::AddStartupHook(engine::StartupStage::BeforeFirstScene,
                                    "AdsManager.SetDefaultRemoteConfigAdSettings",
                                    &AdsManager::SetDefaultRemoteConfigAdSettings);
    // The banner strip is as high as the mediation service reports its adaptive banner.
    foundation::BannerSizeCalculator::SetHeightSource([] {
        platform::AdMediation* mediation = platform::KitServices::Installed().mediation;
        return mediation ? mediation->AdaptiveBannerHeight(-1) : 0.0f;
    });
    foundation::BannerSizeCalculator::SetDpiSource([] {
        platform::AdMediation* mediation = platform::KitServices::Installed().mediation;
        return mediation ? mediation->ScreenDpi() : foundation::BannerSizeCalculator::kBaseDpi;
    });
    foundation::RemoteConfigSource::Install(&remoteSource);
    engine::Process::AddReset("publisher kit", &ResetKit);
}

}  // namespace publisher_kit
