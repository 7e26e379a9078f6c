// The bridge between the input state and the window system's event queue, kept apart so that only one .cpp file
// sees the window system's headers.
#pragma once

namespace engine::detail {

/// Reads every pending window-system event and injects what the game reads.
void PumpWindowEvents();
/// Switches the window system's text entry (and on-screen keyboard) on or off.
void SetWindowTextInput(bool enabled);

}  // namespace engine::detail
