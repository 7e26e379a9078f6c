/*
 * Reads pack ownership from the player's entitlements and lowers the wait for the next offer at
 * every level start.
 */
#include "store/packs/starter_pack_offer_service.h"

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace store {
namespace {

// A product that is not set counts as not owned.
bool Owns(const engine::Ref<ProductConfig>& product) {
    return product && foundation::PlayerProfile::Entitlements().contains(product->Id());
}

}  // namespace

void StarterPackOfferService::Describe(engine::Fields& fields) {
    fields.Required("starterPackNoAdsProduct", _starterPackNoAdsProduct);
    fields.Required("starterPackZuvadarProduct", _starterPackZuvadarProduct);
}

void StarterPackOfferService::OnCreate() {
    // The count does not stop at zero: from 5, five starts bring it to 0 and a sixth to -1.
    foundation::Hub::LevelStarted.Subscribe(this, [this] { --_leftRoundsToShow; });
}

bool StarterPackOfferService::HasStarterPackNoAds() const {
    return Owns(_starterPackNoAdsProduct);
}

bool StarterPackOfferService::HasStarterPackZuvadar() const {
    return Owns(_starterPackZuvadarProduct);
}

}  // namespace store
