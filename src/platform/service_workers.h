// Blocking service calls (a network request) off the game's thread, answered back on it.
#pragma once

#include <cstddef>
#include <functional>
#include <stop_token>
#include <string>

#include "engine/core/object.h"

namespace platform {

/// Runs blocking work on threads of its own. The work returns the completion to run on the game's thread; that
/// completion arrives through ServiceReplies at the next frame after the work ends, never for a destroyed owner.
/// Work watches its stop token: StopAll asks every running work to stop and waits for it.
class ServiceWorkers {
public:
    using Completion = std::function<void()>;
    using Work = std::function<Completion(std::stop_token)>;

    /// Starts `work` now on a worker thread; `name` appears in the log line when the work throws.
    static void Run(const engine::Object* owner, std::string name, Work work);
    /// Works that have not ended yet.
    static size_t RunningCount();
    /// Asks every work to stop and waits for all of them; work stopped this way leaves no completion (shut-down).
    static void StopAll();
};

}  // namespace platform
