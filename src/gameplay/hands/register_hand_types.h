// Lets content name the player's hands, their controllers, beam modules and ground hazards, and the touch areas.
#pragma once

namespace gameplay {

/// Registers every hand and touch-input component with Content, and the resets of their statics; the app calls it
/// once at start-up.
void RegisterHandTypes();

}  // namespace gameplay
