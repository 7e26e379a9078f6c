// The starter-pack popups. The two offer popups sell a pack from the lobby: the pack's contents, its full price
// crossed out beside the price charged, a gold buy button, and a plain "No thanks" that comes after a moment. The
// two take popups follow a pack bought in the offers shop: the pack's contents and a take button, whose press flies
// the pack's currencies to the counters. Each is made once by the UIManager and shown by its name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_manager.h"
#include "screens/currency_counters.h"
#include "screens/flight_coin_fx.h"
#include "store/packs/pack_flights.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Sells one starter pack. Its prices show in dollars until the store knows its own; a purchase hides both
/// buttons and closes the popup once the pack's flights have landed. A restore of the pack closes an open offer.
class StarterPackOfferPopup : public foundation::UIPopup {
public:
    static constexpr float kDefaultNoThanksButtonDelay = 1.5f;  // seconds
    /// The full price is the charged one times this.
    static constexpr int kFullPriceFactor = 10;

    void Describe(engine::Fields& fields) override;
    void Subscribe() override;
    void Show() override;
    void Hide() override;
    /// Flies the pack's currencies to the counters; `onComplete` runs once, after the last flight.
    virtual void PlayPurchaseEffects(std::function<void()> onComplete) = 0;

    const engine::Ref<InstantOfferConfig>& Offer() const { return _startPackOffer; }
    /// The dollar texts: "$69.90" and "$6.99" for a pack of 6.99 dollars.
    static std::string FullPriceInUSD(const ProductConfig& product);
    static std::string DiscountedPriceInUSD(const ProductConfig& product);

protected:
    void OnCreate() override;

    /// Publishes the purchase request of the pack.
    void Purchase();
    /// The store has confirmed the pack bought from this popup.
    void OnPurchaseCompleted();
    void SetPrices();
    void SetLocalizedPrices();
    engine::Routine ShowNoThanksButtonLater();

    engine::Ref<InstantOfferConfig> _startPackOffer;
    engine::Ref<engine::Text> _fullPriceText;
    engine::Ref<engine::Text> _discountedPriceText;
    engine::Ref<engine::Button> _buyPackButton;
    engine::Ref<engine::Button> _noThanksButton;
    float _noThanksButtonDelay = kDefaultNoThanksButtonDelay;
    engine::Ref<IAPService> _iapService;
    PackFlights _flights;
};

/// The pack with no advertisements, offered while the player still sees them; its coins fly.
class StarterPackNoAdsOfferPopup final : public StarterPackOfferPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::StarterPackNoAdsOfferPopup; }
    void PlayPurchaseEffects(std::function<void()> onComplete) override;

private:
    engine::Ref<screens::FlightCoinFX> _coinFlightFX;
};

/// The pack with Zuvadar, offered to players free of advertisements; its coins and its Zuvadar fly.
class StarterPackZuvadarOfferPopup final : public StarterPackOfferPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::StarterPackZuvadarOfferPopup; }
    void PlayPurchaseEffects(std::function<void()> onComplete) override;

private:
    engine::Ref<screens::FlightCoinFX> _coinFlightFX;
    engine::Ref<screens::FlightCoinFX> _vovodoFlightFX;
};

/// Hands over a pack bought elsewhere: its counters show the amounts from before the purchase, and the take
/// button flies the pack's currencies to them and closes the popup when they have landed.
class TakeStarterPackPopup : public foundation::UIPopup {
public:
    void Describe(engine::Fields& fields) override;
    void Subscribe() override;
    void Show() override;
    void Hide() override;
    virtual void PlayPurchaseEffects(std::function<void()> onComplete) = 0;

    const engine::Ref<InstantOfferConfig>& Offer() const { return _startPackOffer; }

protected:
    /// Sets the popup's counters back by the pack's amounts, which the purchase has credited already.
    virtual void SetCountersBeforePack() = 0;
    void OnTake();

    engine::Ref<InstantOfferConfig> _startPackOffer;
    engine::Ref<engine::Button> _takeButton;
    PackFlights _flights;
};

/// Hands over the pack with no advertisements: its coins fly.
class TakeStarterPackNoAdsPopup final : public TakeStarterPackPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::TakeStarterPackNoAdsPopup; }
    void PlayPurchaseEffects(std::function<void()> onComplete) override;

protected:
    void SetCountersBeforePack() override;

private:
    engine::Ref<screens::SoftCurrencyPanel> _softCurrencyPanel;
    engine::Ref<screens::FlightCoinFX> _coinFlightFX;
};

/// Hands over the pack with Zuvadar: its coins and its Zuvadar fly.
class TakeStarterPackZuvadarPopup final : public TakeStarterPackPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::TakeStarterPackZuvadarPopup; }
    void PlayPurchaseEffects(std::function<void()> onComplete) override;

protected:
    void SetCountersBeforePack() override;

private:
    engine::Ref<screens::SoftCurrencyPanel> _softCurrencyPanel;
    engine::Ref<screens::ZuvadarPanel> _zuvadarPanel;
    engine::Ref<screens::FlightCoinFX> _coinFlightFX;
    engine::Ref<screens::FlightCoinFX> _vovodoFlightFX;
};

}  // namespace store
