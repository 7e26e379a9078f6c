// Lets content place the store service, its catalogue and its launch steps.
#pragma once

namespace store {

/// Registers every component and asset type of the store with Content, and the resets of its statics; the app
/// calls it once.
void RegisterStoreTypes();

}  // namespace store
