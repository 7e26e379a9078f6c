// The reward animation of a bought starter pack, shared by its offer and take popups: each of the pack's currencies
// flies to its counter, the counters count up by the pack's amounts, and the popup's completion runs once the last
// flight has landed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "screens/flight_coin_fx.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// One run of a pack's flights at a time; a new run drops the completion of the one before.
class PackFlights {
public:
    /// A flight and the payout type whose amount its counter counts up by.
    struct Flight {
        engine::Ref<screens::FlightCoinFX> fx;
        PayoutType currency = PayoutType::SoftCurrency;
    };

    /// Starts every flight, publishes the count-ups of `offer`'s amounts, and runs `onComplete` once when all
    /// have landed. The subscriptions belong to `owner`.
    void Play(const engine::Object* owner, const InstantOfferConfig& offer, const std::vector<Flight>& flights,
              std::function<void()> onComplete);
    /// Forgets the running flights' completion.
    void Stop();
    bool IsPlaying() const { return _effectsPlayingCount > 0; }

private:
    void OnFlightComplete();

    int32_t _effectsPlayingCount = 0;
    std::vector<engine::Subscription> _effectsDisposable;
    std::function<void()> _onEffectsComplete;
};

}  // namespace store
