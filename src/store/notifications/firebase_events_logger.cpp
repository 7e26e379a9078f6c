/*
 * Sends analytics events at once when Firebase is initialized and otherwise queues them. The
 * logger registers for updates when constructed; the first update that finds Firebase initialized
 * sends the queue in order and ends the registration, as later events go out directly.
 */
#include "store/notifications/firebase_events_logger.h"

#include <utility>

#include "engine/core/log.h"
#include "foundation/update/update_system_ext.h"
#include "publisher_kit/ads/firebase_manager.h"

namespace store {

FirebaseEventsLogger::FirebaseEventsLogger() {
    foundation::UpdateSystemExt::StartUpdate(this);
}

void FirebaseEventsLogger::Send(const FirebaseEvent& event) {
    if (!event.DebugLog.empty())
        engine::Log::Debug("{}", event.DebugLog);
    // Without an installed analytics service the event is dropped, though its debug text has been
    // logged.
    if (platform::Analytics* analytics = platform::KitServices::Installed().analytics)
        analytics->LogEvent(event.Name, event.Parameters);
}

void FirebaseEventsLogger::LogAfterFirebaseInit(const std::string& eventName, const std::string& debugLog,
                                                std::vector<platform::EventParameter> eventParameters) {
    // The field order differs from the order of the arguments: the event parameters come before
    // the debug text.
    FirebaseEvent event{eventName, std::move(eventParameters), debugLog};
    if (publisher_kit::FirebaseManager::IsInitialized()) {
        Send(event);
        return;
    }
    _defferedEvents.push_back(std::move(event));
}

void FirebaseEventsLogger::OnSystemUpdate(float /*deltaTime*/) {
    if (!publisher_kit::FirebaseManager::IsInitialized())
        return;
    // Taken out first: an event sent from here must not find itself still in the list.
    std::vector<FirebaseEvent> events = std::exchange(_defferedEvents, {});
    for (const FirebaseEvent& event : events)
        Send(event);
    foundation::UpdateSystemExt::StopUpdate(this);
}

}  // namespace store
