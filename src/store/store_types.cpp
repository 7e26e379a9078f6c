#include "store/store_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "store/debug/debug_options.h"
#include "store/debug/debug_panel.h"
#include "store/notifications/notifications_sheduler.h"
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
    Content::RegisterComponent<DebugPanel>("DebugPanel");
    Content::RegisterComponent<DebugEntryRow>("DebugEntryRow");
    engine::Process::AddReset("store service", [] { IAPService::ResetStatics(); });
    Content::RegisterComponent<NotificationsSheduler>("NotificationsSheduler");
    Content::RegisterComponent<NotificatonsEventsTracker>("NotificatonsEventsTracker");
    Content::RegisterComponent<PermissionRequestManager>("PermissionRequestManager");
    engine::Process::AddReset("debug options", [] { DebugOptions::ResetInstance(); });
}

}  // namespace store
