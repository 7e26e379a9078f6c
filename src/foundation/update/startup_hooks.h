// Registers the foundation layer with the engine: start-up hooks, process resets and content types.
#pragma once

namespace foundation {

/// Called once when the game is assembled: the dispatcher starts after the first scene has loaded, and a process
/// reset forgets every registration, pool and hub subscription so that a test can start a fresh game.
void RegisterStartupHooks();

/// Lets content name the foundation components that scenes place: the poolers and the pre-warmers.
void RegisterContentTypes();

}  // namespace foundation
