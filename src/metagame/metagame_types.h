// Lets content place the reward schedules, the reward popups, their lobby buttons and the lobby tutorials.
#pragma once

namespace metagame {

/// Registers every component and asset type of the meta-game with Content, and the resets of its statics; the
/// app calls it once.
void RegisterMetagameTypes();

}  // namespace metagame
