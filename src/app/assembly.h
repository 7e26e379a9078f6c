// Registers every game layer's start-up hooks and content types with the engine, and installs the local services.
#pragma once

#include "platform/endpoint_country_lookup.h"
#include "platform/local/local_haptics.h"
#include "platform/local/local_kit_services.h"
#include "platform/local/local_link_opener.h"
#include "platform/local/local_notification_service.h"
#include "platform/local/local_purchase_service.h"

namespace app {

/// The local stand-ins of the phone's services that the game holds for its lifetime.
struct LocalServices {
    explicit LocalServices(bool windowed) : links(windowed) {}
    platform::LocalHaptics haptics;
    platform::LocalLinkOpener links;
    platform::LocalKitServices kit;
    platform::EndpointCountryLookup countryLookup;
    platform::LocalPurchaseService purchases;
    platform::LocalServicesRuntime servicesRuntime;
    platform::LocalNotificationService notifications;
};

/// Called once per assembled game, after the engine is installed and before content is checked.
void RegisterGameLayers(LocalServices& services);
/// Detaches the services before they go away.
void ReleaseGameLayers();

}  // namespace app
