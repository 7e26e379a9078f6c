// Lets content name the pets, their eggs, previews and the tasks of their trees.
#pragma once

namespace world {

/// Registers the pet components and tree tasks and the spawner's process reset; the app calls it once at start-up.
void RegisterPetTypes();

}  // namespace world
