#include "store/store_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/popups/no_ads_offer_popup.h"
#include "store/offers/popups/vip_daily_rewards_popup.h"
#include "store/offers/popups/vip_offer_popup.h"
#include "store/offers/popups/vip_trial_offer_popup.h"
#include "store/offers/vip_manager.h"
#include "store/offers/vip_trial_offer_service.h"
#include "store/packs/starter_pack_offer_service.h"
#include "store/packs/starter_pack_popups.h"
#include "store/prompts/lobby_promts.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

void RegisterStoreTypes() {
    using engine::Content;
    Content::RegisterAsset<ProductConfig>("ProductConfig");
    Content::RegisterAsset<InstantOfferConfig>("InstantOfferConfig");
    Content::RegisterAsset<SubscriptionOfferConfig>("SubscriptionOfferConfig");
    Content::RegisterAsset<IAPConfig>("IAPConfig");
    Content::RegisterAsset<VipLinksConfig>("VipLinksConfig");
    Content::RegisterComponent<IAPService>("IAPService");
    Content::RegisterComponent<IAPServiceLauncher>("IAPServiceLauncher");
    Content::RegisterComponent<ServicesRuntimeLauncher>("ServicesRuntimeLauncher");
    Content::RegisterComponent<VipManagerLauncher>("VipManagerLauncher");
    Content::RegisterComponent<VipManager>("VipManager");
    Content::RegisterComponent<VipDailyRewardsManager>("VipDailyRewardsManager");
    Content::RegisterComponent<VipTrialOfferService>("VipTrialOfferService");
    Content::RegisterComponent<NoAdsService>("NoAdsService");
    Content::RegisterComponent<NoAdsOfferService>("NoAdsOfferService");
    Content::RegisterComponent<VipOfferPopup>("VipOfferPopup");
    Content::RegisterComponent<VipTrialOfferPopup>("VipTrialOfferPopup");
    Content::RegisterComponent<VipTermsPopup>("VipTermsPopup");
    Content::RegisterComponent<NoAdsOfferPopup>("NoAdsOfferPopup");
    Content::RegisterComponent<NoAdsInfoPopup>("NoAdsInfoPopup");
    Content::RegisterComponent<VipDailyRewardsPopup>("VipDailyRewardsPopup");
    Content::RegisterComponent<StarterPackOfferService>("StarterPackOfferService");
    Content::RegisterComponent<StarterPackNoAdsOfferPopup>("StarterPackNoAdsOfferPopup");
    Content::RegisterComponent<StarterPackZuvadarOfferPopup>("StarterPackZuvadarOfferPopup");
    Content::RegisterComponent<TakeStarterPackNoAdsPopup>("TakeStarterPackNoAdsPopup");
    Content::RegisterComponent<TakeStarterPackZuvadarPopup>("TakeStarterPackZuvadarPopup");
    Content::RegisterComponent<LobbyPromtsService>("LobbyPromtsService");
    engine::Process::AddReset("store service", [] { IAPService::ResetStatics(); });
    engine::Process::AddReset("VIP manager", [] { VipManager::ResetStatics(); });
}

}  // namespace store
