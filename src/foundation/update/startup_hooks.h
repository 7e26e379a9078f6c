// Registers the foundation layer's start-up hooks and process resets with the engine.
#pragma once

namespace foundation {

/// Called once when the game is assembled: the dispatcher starts after the first scene has loaded, and a process
/// reset forgets every registration, pool and hub subscription so that a test can start a fresh game.
void RegisterStartupHooks();

}  // namespace foundation
