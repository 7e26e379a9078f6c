// Lets content place the lobby, the tab bar, the counters, the location bar and the in-level display.
#pragma once

namespace screens {

/// Registers every component type of the screens with Content; the app calls it once.
void RegisterScreenTypes();

}  // namespace screens
