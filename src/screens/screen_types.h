// Lets content place the lobby, the tab bar, the counters, the location bar, the in-level display and the result
// screens with their stages.
#pragma once

namespace screens {

/// Registers every component type of the screens with Content; the app calls it once.
void RegisterScreenTypes();

}  // namespace screens
