/*
 * Tells the engine's content system which store classes stand behind which type names, and hands
 * the process the resets for the store's static state. Each registration pairs a class with a
 * string, and the compiler does not check that the two agree. The call has to come before content
 * that uses these names is loaded. A new component of the store that content should be able to
 * name needs its own line here.
 */
#include "store/store_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "store/debug/debug_options.h"
#include "store/debug/debug_panel.h"
#include "store/notifications/notifications_sheduler.h"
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
#include "store/shop/ad_offer_panel.h"
#include "store/shop/currency_offer_panel.h"
#include "store/shop/no_ads_button.h"
#include "store/shop/offers_shop.h"
#include "store/shop/purchase_button.h"
#include "store/shop/starter_pack_panels.h"
#include "store/shop/vip_panels.h"
#include "store/shop/vip_timers.h"

namespace store {

void RegisterStoreTypes() {
    using engine::Content;
    // The configuration records are registered as assets, not components, because the widgets
    // refer to them as shared data: PurchaseButton holds an InstantOfferConfig, and VipPanel a
    // SubscriptionOfferConfig and two ProductConfig plans.
    Content::RegisterAsset<ProductConfig>("ProductConfig");
    Content::RegisterAsset<InstantOfferConfig>("InstantOfferConfig");
    Content::RegisterAsset<SubscriptionOfferConfig>("SubscriptionOfferConfig");
    Content::RegisterAsset<IAPConfig>("IAPConfig");
    Content::RegisterAsset<VipLinksConfig>("VipLinksConfig");
    Content::RegisterComponent<IAPService>("IAPService");
    Content::RegisterComponent<IAPServiceLauncher>("IAPServiceLauncher");
    Content::RegisterComponent<ServicesRuntimeLauncher>("ServicesRuntimeLauncher");
    Content::RegisterComponent<VipManagerLauncher>("VipManagerLauncher");
    Content::RegisterComponent<DebugPanel>("DebugPanel");
    Content::RegisterComponent<DebugEntryRow>("DebugEntryRow");
    // The strings match the class names letter for letter, here as elsewhere. Renaming a class
    // does not change its string, so the two have to be looked at together.
    Content::RegisterComponent<NotificationsSheduler>("NotificationsSheduler");
    Content::RegisterComponent<NotificatonsEventsTracker>("NotificatonsEventsTracker");
    Content::RegisterComponent<PermissionRequestManager>("PermissionRequestManager");
    Content::RegisterComponent<StarterPackOfferService>("StarterPackOfferService");
    Content::RegisterComponent<OffersShop>("OffersShop");
    Content::RegisterComponent<AdOfferPanel>("AdOfferPanel");
    Content::RegisterComponent<CurrencyOfferPanel>("CurrencyOfferPanel");
    Content::RegisterComponent<PurchaseButton>("PurchaseButton");
    // Only the two final panels are registered. Their base, StarterPackPanel, has no name of its
    // own in content, but its Describe serves both, so its four required fields apply to each.
    Content::RegisterComponent<StarterPackNoAdsPanel>("StarterPackNoAdsPanel");
    Content::RegisterComponent<StarterPackZuvadarPanel>("StarterPackZuvadarPanel");
    Content::RegisterComponent<NoAdsButton>("NoAdsButton");
    Content::RegisterComponent<VipPanel>("VipPanel");
    Content::RegisterComponent<VipSubscriptionPanel>("VipSubscriptionPanel");
    Content::RegisterComponent<VipSubscriptionButton>("VipSubscriptionButton");
    // The indicator and the days counter are registered in their own right although other panels
    // point to them: each is a component with fields of its own, and the panels reach it through a
    // Ref.
    Content::RegisterComponent<VipIndicatorPanel>("VipIndicatorPanel");
    Content::RegisterComponent<VipDaysTimer>("VipDaysTimer");
    Content::RegisterComponent<VipTrialOfferTimer>("VipTrialOfferTimer");
    Content::RegisterComponent<SubscriptionPopup>("SubscriptionPopup");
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
    Content::RegisterComponent<StarterPackNoAdsOfferPopup>("StarterPackNoAdsOfferPopup");
    Content::RegisterComponent<StarterPackZuvadarOfferPopup>("StarterPackZuvadarOfferPopup");
    // These are the popups that the starter-pack panels open once a purchase is confirmed.
    Content::RegisterComponent<TakeStarterPackNoAdsPopup>("TakeStarterPackNoAdsPopup");
    Content::RegisterComponent<TakeStarterPackZuvadarPopup>("TakeStarterPackZuvadarPopup");
    Content::RegisterComponent<LobbyPromtsService>("LobbyPromtsService");
    // Static state belongs to no scene object, so destroying the objects does not clear it; each
    // class with such state adds its reset here. The lambdas capture nothing and so depend on no
    // object that could be gone when they run.
    engine::Process::AddReset("store service", [] { IAPService::ResetStatics(); });
    engine::Process::AddReset("VIP manager", [] { VipManager::ResetStatics(); });
    engine::Process::AddReset("debug options", [] { DebugOptions::ResetInstance(); });
}

}  // namespace store
