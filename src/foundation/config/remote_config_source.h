// The game's side of the remote-configuration service: where values are read, the notice that fresh values are
// active, and the advertisement pacing values that the service layer fills before that notice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace foundation {

/// The remote-configuration service as the game reads it; the publisher kit installs one.
class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    /// The active value of a key as text: the fetched value, else the registered default, else empty.
    virtual std::string GetValue(std::string_view key) const = 0;

    /// The service values are read from (nullptr: none installed; not owned).
    static void Install(const RemoteConfigSource* source) { _installed = source; }
    static const RemoteConfigSource* Installed() { return _installed; }

private:
    static inline const RemoteConfigSource* _installed = nullptr;
};

/// The notice that a fetch succeeded and its values are active. The service layer fires it at most once per
/// process, on the main thread; handlers run in the order they were added and are dropped right after, so one added
/// later never runs. Each handler is guarded: one that throws is logged and the others still run.
class RemoteConfigNotice {
public:
    /// Adds a handler (tied to `owner`, nullptr: the process).
    static engine::Subscription Add(const engine::Object* owner, std::function<void()> handler);
    static size_t HandlerCount() { return _valuesReceived.ListenerCount(); }
    /// Runs every handler once, then drops them all.
    static void Fire();
    /// Drops every handler (a fresh game in the same process).
    static void Reset() { _valuesReceived.RemoveAllListeners(); }

private:
    static inline engine::Event<> _valuesReceived;
};

/// The advertisement pacing values, each named after its remote key; the service layer writes them just before
/// RemoteConfigNotice fires and they keep these defaults until then.
struct RemoteConfigValues {
    static inline std::int64_t int_grace_level = 0;
    static inline double int_grace_time = 0;
    static inline double int_sessions_grace = 0;
    static inline double cooldown_between_INTs = 0;
    static inline double cooldown_after_RVs = 0;
    static inline bool show_int_if_fail = false;
    static inline bool int_in_stage = false;

    /// Back to the defaults above.
    static void Reset();
};

}  // namespace foundation
