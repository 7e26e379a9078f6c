// Registers the presentation and interface components and assets with content, and their start-up hooks.
#pragma once

namespace foundation {

/// Lets content name every tweener, sound, bar, relay, cover, registry, widget and launch component, and adds the
/// screen-size reading to the start-up hooks after the first scene. The app calls it once when it assembles the game.
void RegisterPresentationTypes();

}  // namespace foundation
