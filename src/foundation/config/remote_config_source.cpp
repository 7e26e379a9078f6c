/*
 * Delivers the fresh-values notice to guarded handlers and restores the pacing defaults.
 */
#include "foundation/config/remote_config_source.h"

#include "engine/core/log.h"

namespace foundation {

engine::Subscription RemoteConfigNotice::Add(const engine::Object* owner, std::function<void()> handler) {
    return _valuesReceived.AddListener(owner, [handler = std::move(handler)] {
        // Catching here keeps one handler's exception from leaving the event's Invoke and cutting
        // off the rest.
        try {
            handler();
        } catch (const std::exception& error) {
            engine::Log::Error("A remote-configuration listener failed: {}", error.what());
        }
    });
}

void RemoteConfigNotice::Fire() {
    // The destructor clears the handlers on leaving Fire, even if Invoke exits by an exception.
    struct DropAfterwards {
        ~DropAfterwards() { _valuesReceived.RemoveAllListeners(); }
    } drop;
    _valuesReceived.Invoke();
}

void RemoteConfigValues::Reset() {
    int_grace_level = 0;
    int_grace_time = 0;
    int_sessions_grace = 0;
    cooldown_between_INTs = 0;
    cooldown_after_RVs = 0;
    show_int_if_fail = false;
    int_in_stage = false;
}

}  // namespace foundation
