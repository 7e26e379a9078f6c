// The two starter packs, each sold once: which one the player owns, and how many level starts remain before the
// lobby may offer one again. The lobby's prompt offers the no-ads pack to players who still see advertisements and
// the Zuvadar pack to those who do not; the offers shop shows its starter-pack panels only while neither is owned.
#pragma once

#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "foundation/util/singleton.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Knows which starter pack is owned and counts level starts between two lobby offers of a pack.
class StarterPackOfferService final : public foundation::Singleton<StarterPackOfferService> {
public:
    /// Level starts between two offers of a pack.
    static constexpr int32_t _roundsToShowNext = 5;

    void Describe(engine::Fields& fields) override;

    /// Level starts still to come before the next offer; 0 when the game starts, below 0 once more levels have
    /// started than were waited for.
    int32_t LeftRoundsToShow() const { return _leftRoundsToShow; }
    /// Waits `_roundsToShowNext` level starts again; the lobby's prompt calls it when it shows a pack.
    void ResetRoundsToShow() { _leftRoundsToShow = _roundsToShowNext; }

    /// Whether the player's entitlements hold the no-ads pack, the Zuvadar pack, or either.
    bool HasStarterPackNoAds() const;
    bool HasStarterPackZuvadar() const;
    bool HasAnyStarterPack() const { return HasStarterPackNoAds() || HasStarterPackZuvadar(); }

    const engine::Ref<ProductConfig>& StarterPackNoAdsProduct() const { return _starterPackNoAdsProduct; }
    const engine::Ref<ProductConfig>& StarterPackZuvadarProduct() const { return _starterPackZuvadarProduct; }

protected:
    void OnCreate() override;

private:
    engine::Ref<ProductConfig> _starterPackNoAdsProduct;
    engine::Ref<ProductConfig> _starterPackZuvadarProduct;
    /// Not saved: every run of the game may offer a pack at its first lobby past the first level.
    int32_t _leftRoundsToShow = 0;
};

}  // namespace store
