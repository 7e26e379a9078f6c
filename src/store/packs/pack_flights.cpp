/*
 * Starts a group of reward flights and turns their separate landings into one completion. A count
 * of flights in the air is raised in Play and lowered by each landing; at zero the completion is
 * taken out, the state cleared and only then the completion run, so it may start a new run itself.
 */
#include "store/packs/pack_flights.h"

#include <utility>

#include "foundation/hub/hub.h"

namespace store {

using foundation::Hub;

void PackFlights::Play(const engine::Object* owner, const InstantOfferConfig& offer, const std::vector<Flight>& flights,
                       std::function<void()> onComplete) {
    // Drops the earlier run's subscriptions, so its late landings cannot lower the new count.
    Stop();
    _onEffectsComplete = std::move(onComplete);
    for (const Flight& flight : flights) {
        if (!flight.fx)
            continue;
        ++_effectsPlayingCount;
        _effectsDisposable.push_back(flight.fx->Complete.Subscribe(owner, [this] { OnFlightComplete(); }));
        flight.fx->DoAnimation();
    }
    // Also covers flights without an effect, whose counters must still go up.
    for (const Flight& flight : flights) {
        const int64_t amount = offer.GetPayoutAmountOfType(flight.currency);
        if (flight.currency == PayoutType::SoftCurrency)
            Hub::AnimateSoftCurrencyToProfile.Publish(amount);
        else if (flight.currency == PayoutType::Zuvadar)
            Hub::AnimateZuvadarToProfile.Publish(amount);
    }
    if (_effectsPlayingCount == 0) {
        // Nothing flies: the counters still count up, and the popup goes on at once.
        std::function<void()> done = std::move(_onEffectsComplete);
        Stop();
        if (done)
            done();
    }
}

void PackFlights::Stop() {
    for (engine::Subscription& subscription : _effectsDisposable)
        subscription.Dispose();
    _effectsDisposable.clear();
    _effectsPlayingCount = 0;
    _onEffectsComplete = nullptr;
}

void PackFlights::OnFlightComplete() {
    // With two flights the first landing lowers 2 to 1 and returns; the second reaches 0 and goes
    // on.
    if (_effectsPlayingCount <= 0 || --_effectsPlayingCount > 0)
        return;
    std::function<void()> onComplete = std::move(_onEffectsComplete);
    Stop();
    if (onComplete)
        onComplete();
}

}  // namespace store
