// Puts the service base into the assembled game: reply delivery in the frame, and the process resets.
#pragma once

namespace platform {

/// Called once per assembled game, after the engine is installed: delivers service replies at the start of every
/// frame and registers the resets of the settings, the replies and the workers (workers are joined first).
void RegisterServices();

}  // namespace platform
