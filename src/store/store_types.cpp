#include "store/store_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "store/packs/starter_pack_offer_service.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"
#include "store/shop/ad_offer_panel.h"
#include "store/shop/currency_offer_panel.h"
#include "store/shop/offers_shop.h"
#include "store/shop/purchase_button.h"
#include "store/shop/starter_pack_panels.h"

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
    Content::RegisterComponent<OffersShop>("OffersShop");
    Content::RegisterComponent<AdOfferPanel>("AdOfferPanel");
    Content::RegisterComponent<CurrencyOfferPanel>("CurrencyOfferPanel");
    Content::RegisterComponent<PurchaseButton>("PurchaseButton");
    Content::RegisterComponent<StarterPackNoAdsPanel>("StarterPackNoAdsPanel");
    Content::RegisterComponent<StarterPackZuvadarPanel>("StarterPackZuvadarPanel");
    engine::Process::AddReset("store service", [] { IAPService::ResetStatics(); });
}

}  // namespace store
