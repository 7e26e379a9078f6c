#include "store/store_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "store/packs/starter_pack_offer_service.h"
#include "store/packs/starter_pack_popups.h"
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
    Content::RegisterComponent<StarterPackOfferService>("StarterPackOfferService");
    Content::RegisterComponent<StarterPackNoAdsOfferPopup>("StarterPackNoAdsOfferPopup");
    Content::RegisterComponent<StarterPackZuvadarOfferPopup>("StarterPackZuvadarOfferPopup");
    Content::RegisterComponent<TakeStarterPackNoAdsPopup>("TakeStarterPackNoAdsPopup");
    Content::RegisterComponent<TakeStarterPackZuvadarPopup>("TakeStarterPackZuvadarPopup");
    engine::Process::AddReset("store service", [] { IAPService::ResetStatics(); });
}

}  // namespace store
