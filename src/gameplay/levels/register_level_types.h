// Lets content name the components of the levels and the player.
#pragma once

namespace gameplay {

/// Registers every component of the levels and the player with Content, and the reset of the world's statics; the
/// app calls it once at start-up.
void RegisterLevelTypes();

}  // namespace gameplay
