// Registers the data tables and the managers over the player record with the content system.
#pragma once

namespace foundation {

/// Lets content name every table asset (hands, levels, pets, crafts, chests, skins, elements, the feature track)
/// and the hands, pets, skins and features managers, and registers the managers' process reset. The app calls it
/// once before content is validated.
void RegisterDataTypes();

}  // namespace foundation
