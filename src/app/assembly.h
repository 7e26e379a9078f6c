// Registers every game layer's start-up hooks and content types with the engine.
#pragma once

namespace app {

/// Called once per assembled game, after the engine is installed and before content is checked.
void RegisterGameLayers();

}  // namespace app
