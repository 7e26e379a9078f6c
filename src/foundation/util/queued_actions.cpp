/*
 * Runs a moved-out copy of the queue, so an action that adds to the queue cannot disturb the loop.
 */
#include "foundation/util/queued_actions.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace foundation {

void RunQueuedActions(std::vector<std::function<void()>>& queue, std::string_view owner) {
    std::vector<std::function<void()>> actions = std::move(queue);
    queue.clear();
    for (const auto& action : actions) {
        // Calling an empty std::function would throw, so empty entries are passed over without a
        // log line.
        if (!action)
            continue;
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error("{}:: A queued action failed: {}", owner, error.what());
        } catch (...) {
            engine::Log::Error("{}:: A queued action failed", owner);
        }
    }
}

}  // namespace foundation
