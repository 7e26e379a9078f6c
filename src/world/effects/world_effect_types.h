// Lets content name the world's effects, projectiles, registry, triggers, boxes and beam chains.
#pragma once

namespace world {

/// Registers every component of the world effects, projectiles and environment with Content; the app calls it once
/// at start-up.
void RegisterWorldEffectTypes();

}  // namespace world
