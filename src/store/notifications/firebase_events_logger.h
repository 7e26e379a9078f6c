// Holds analytics events back until the analytics service has started, then sends them in the order they came.
#pragma once

#include <string>
#include <vector>

#include "foundation/update/updatable.h"
#include "platform/kit_services.h"

namespace store {

/// An event waiting for the analytics service.
struct FirebaseEvent {
    std::string Name;
    std::vector<platform::EventParameter> Parameters;
    std::string DebugLog;  ///< written to a development run's log when the event goes out
};

/// Sends events at once while the analytics service runs, else keeps them and sends them on the first frame it does.
class FirebaseEventsLogger final : public foundation::IUpdatable {
public:
    /// Joins the update dispatcher until the deferred events are out.
    FirebaseEventsLogger();
    FirebaseEventsLogger(const FirebaseEventsLogger&) = delete;
    FirebaseEventsLogger& operator=(const FirebaseEventsLogger&) = delete;

    void LogAfterFirebaseInit(const std::string& eventName, const std::string& debugLog,
                              std::vector<platform::EventParameter> eventParameters);
    void OnSystemUpdate(float deltaTime) override;

private:
    static void Send(const FirebaseEvent& event);

    std::vector<FirebaseEvent> _defferedEvents;
};

}  // namespace store
