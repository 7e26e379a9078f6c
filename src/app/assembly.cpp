#include "app/assembly.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/process.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/data/data_types.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/haptics.h"
#include "foundation/presentation/presentation_types.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/settings_outputs.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/startup_hooks.h"
#include "foundation/util/detectors.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/register_level_types.h"
#include "metagame/metagame_types.h"
#include "platform/services.h"
#include "publisher_kit/ads/ads_manager.h"
#include "publisher_kit/consent/cmp.h"
#include "publisher_kit/kit_components.h"
#include "screens/screen_seams.h"
#include "screens/screen_types.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"
#include "store/purchasing/journey_pass_purchase.h"
#include "store/store_types.h"
#include "world/effects/world_effect_types.h"
#include "world/enemies/register_enemy_types.h"
#include "world/environment/register_prop_types.h"
#include "world/environment/world_links.h"
#include "world/pets/pet_level.h"
#include "world/pets/register_pet_types.h"

namespace app {

namespace {

/// The level as world objects see it; stateless, so one serves every game of the process.
gameplay::RunningLevelLinks levelLinks;
gameplay::RunningPetLevel petLevel;

/// The lobby's idle timer over the kit's idle-interstitial service.
class IdleTimer final : public screens::IIdleInterstitialTimer {
public:
    explicit IdleTimer(publisher_kit::AdsManager& ads) : _service(ads) {}
    void EnableTimer() override { _service.EnableTimer(); }
    void DisableTimer() override { _service.DisableTimer(); }
    void Dispose() override { _service.Dispose(); }

private:
    publisher_kit::AfkInterstitialService _service;
};

/// The advertisement layer of the game scene as the screens see it; while the scene has none, no banner is up.
class ScreenAdvertising final : public screens::IScreenAdvertising {
public:
    engine::ReactiveProperty<bool>& IsBannerActive() override {
        engine::Ref<publisher_kit::AdsManager> ads = publisher_kit::AdsManager::Instance();
        return ads ? ads->IsBannerActive : _none;
    }
    std::unique_ptr<screens::IIdleInterstitialTimer> CreateIdleTimer() override {
        engine::Ref<publisher_kit::AdsManager> ads = publisher_kit::AdsManager::Instance();
        if (!ads)
            return nullptr;
        return std::make_unique<IdleTimer>(*ads);
    }

private:
    engine::ReactiveProperty<bool> _none{false};
};

ScreenAdvertising screenAdvertising;

/// The journey popup's buy button over the store service; stateless.
store::JourneyPassPurchase journeyPassPurchase;

/// The store's answers to the lower layers: whether advertisements are gone (the no-ads service, which counts VIP),
/// whether the player is VIP (the level's free multiplier), and the no-ads offer after an interstitial. A scene
/// without those services answers as for a player who bought nothing.
void InstallStoreAnswers() {
    publisher_kit::AdsManager::InstallNoAdsSource([] {
        engine::Ref<store::NoAdsService> noAds = store::NoAdsService::Instance();
        return noAds && noAds->HasNoAds();
    });
    screens::VipStatus::Install([] {
        engine::Ref<store::VipManager> vip = store::VipManager::Instance();
        return vip && vip->IsVipEnabled();
    });
    screens::NoAdsOffer::Install([] {
        if (engine::Ref<store::NoAdsOfferService> offer = store::NoAdsOfferService::Instance())
            offer->OfferNoAdsIfNeeded();
    });
}

/// One line for each turn of the level flow, so that a run from a terminal, or a script watching one, can follow
/// the game without a picture.
void LogLevelFlow() {
    using foundation::Hub;
    auto current = std::make_shared<int32_t>(0);
    Hub::LevelLoadingCompleted.Subscribe(nullptr, [current](const foundation::LevelMetaData& meta) {
        *current = meta.VisualLevelIndex + 1;
        engine::Log::Info("level {} is ready ({} of {})", *current, meta.LocationLevelIndex + 1, meta.LocationName);
    });
    Hub::LevelStarted.Subscribe(nullptr, [current] { engine::Log::Info("level {} started", *current); });
    Hub::LevelComplete.Subscribe(nullptr, [current] { engine::Log::Info("level {} won", *current); });
    Hub::PlayerDied.Subscribe(nullptr, [current] { engine::Log::Info("the player died in level {}", *current); });
}

}  // namespace

void RegisterGameLayers(LocalServices& services) {
    platform::RegisterServices();
    foundation::RegisterStartupHooks();
    foundation::RegisterContentTypes();
    foundation::RegisterPlayerProfileStartupHooks();
    foundation::RegisterRemoteConfigStartupHooks();
    foundation::RegisterPlayerProfileComponents();
    foundation::RegisterPresentationTypes();
    foundation::RegisterDataTypes();
    foundation::RegisterDetectorComponents();
    world::RegisterEnemyTypes();
    world::RegisterWorldEffectTypes();
    world::RegisterPetTypes();
    world::RegisterPropTypes();
    gameplay::RegisterLevelTypes();
    publisher_kit::RegisterKitTypes();
    screens::RegisterScreenTypes();
    metagame::RegisterMetagameTypes();
    store::RegisterStoreTypes();

    foundation::Haptics::SetDevice(&services.haptics);
    foundation::Links::SetOpener(&services.links);
    platform::KitServices::Install(services.kit.View());
    publisher_kit::RegionIdentifier::InstallLookup(&services.countryLookup);
    foundation::SettingsOutputs::InstallListenerVolumeSink(
        [](float volume) { engine::Audio::SetMasterVolume(volume); });
    foundation::SettingsOutputs::InstallHapticsSink([](bool disabled) { foundation::Haptics::IsDisabled = disabled; });
    world::LevelLinks::Install(&levelLinks);
    world::PetLevel::Install(&petLevel);
    screens::LevelFacts::InstallHasBoss([] { return gameplay::CurrentLevelHasBoss(); });
    engine::Content::RegisterComponent<platform::TestAdvertisementCard>("TestAdvertisementCard");
    platform::LocalAdMediation* mediation = &services.kit.mediation;
    engine::Process::AddReset("local advertisements", [mediation] { mediation->Clear(); });
    engine::Content::RegisterAsset<platform::TestStoreListing>("TestStoreListing");
    engine::Content::RegisterComponent<platform::TestPurchaseSheet>("TestPurchaseSheet");
    platform::PurchaseService::Install(&services.purchases);
    platform::ServicesRuntime::Install(&services.servicesRuntime);
    platform::LocalPurchaseService* purchases = &services.purchases;
    engine::Process::AddReset("local purchases", [purchases] { purchases->Clear(); });
    // The screens are installed at each start, after the resets of a fresh game have run.
    engine::Process::AddStartupHook(engine::StartupStage::BeforeFirstScene, "ScreenAdvertising",
                                    [] { screens::ScreenAdvertising::Install(&screenAdvertising); });
    engine::Process::AddStartupHook(engine::StartupStage::BeforeFirstScene, "JourneyPassStore",
                                    [] { metagame::JourneyPassStore::Install(&journeyPassPurchase); });
    engine::Process::AddStartupHook(engine::StartupStage::BeforeFirstScene, "StoreAnswers", InstallStoreAnswers);
    engine::Process::AddStartupHook(engine::StartupStage::BeforeFirstScene, "LevelFlowLog", LogLevelFlow);
}

void ReleaseGameLayers() {
    foundation::Haptics::SetDevice(nullptr);
    foundation::Links::SetOpener(nullptr);
    platform::KitServices::Install({});
    publisher_kit::RegionIdentifier::InstallLookup(nullptr);
    foundation::SettingsOutputs::Reset();
    world::LevelLinks::Install(nullptr);
    world::PetLevel::Install(nullptr);
    screens::LevelFacts::InstallHasBoss(nullptr);
    screens::ScreenAdvertising::Install(nullptr);
    metagame::JourneyPassStore::Install(nullptr);
    publisher_kit::AdsManager::InstallNoAdsSource(nullptr);
    screens::VipStatus::Install(nullptr);
    screens::NoAdsOffer::Install(nullptr);
    platform::PurchaseService::Install(nullptr);
    platform::ServicesRuntime::Install(nullptr);
}

}  // namespace app
