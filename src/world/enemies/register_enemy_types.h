// Lets content name the enemies' components.
#pragma once

namespace world {

/// Registers every component of the enemies with Content and names their physics layers; the app calls it once at
/// start-up.
void RegisterEnemyTypes();

}  // namespace world
