// Lets content place the store service, its catalogue, its launch steps and the VIP and no-ads services.
#pragma once

namespace store {

/// Registers every component and asset type of the store with Content, and the resets of its statics; the app
/// calls it once.
void RegisterStoreTypes();

}  // namespace store
