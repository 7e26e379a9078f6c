// Runs the actions that waited for something (a start-up step, the remote values) once it has happened.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace foundation {

/// Takes the queue's actions out, leaving it empty, and runs them in order. An action that throws is logged under
/// `owner` and the others still run: one broken listener must not keep the rest waiting for good. The owner marks
/// itself done before the call, so an action queued from inside a queued action runs at once instead of joining the
/// list being walked.
void RunQueuedActions(std::vector<std::function<void()>>& queue, std::string_view owner);

}  // namespace foundation
