/*
 * Drives two families of starter pack popups: offers, which sell a pack, and takes, which present
 * one that the balance already holds. An offer publishes a purchase request and waits for its
 * callback; a take waits for its button. Both then play the flights through PlayPurchaseEffects,
 * which each concrete popup supplies, and the last landing hides the popup. An offer shows dollar
 * prices until the purchasing service can give the store's own.
 */
#include "store/packs/starter_pack_popups.h"

#include <fmt/format.h>

#include <memory>
#include <utility>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace store {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

void RefreshCounters() {
    Hub::ForceRefreshSoftCurrency.Publish();
    Hub::ForceRefreshZuvadar.Publish();
    Hub::ForceRefreshKeys.Publish();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* shown = text.TryGet())
        shown->SetText(value);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* live = button.TryGet())
        live->Owner().SetActive(shown);
}

}  // namespace

// The offer popups.

void StarterPackOfferPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("startPackOffer", _startPackOffer);
    fields.Required("fullPriceText", _fullPriceText);
    fields.Required("discountedPriceText", _discountedPriceText);
    fields.Required("buyPackButton", _buyPackButton);
    fields.Required("noThanksButton", _noThanksButton);
    fields.Optional("noThanksButtonDelay", _noThanksButtonDelay);
    fields.Check(_noThanksButtonDelay >= 0, "noThanksButtonDelay cannot be negative");
    // SetPrices and the restore listener use the product without a null test, so an offer without
    // one has to be caught here.
    fields.Check(!_startPackOffer || _startPackOffer->Product(), "the pack's offer names its product");
}

void StarterPackOfferPopup::OnCreate() {
    UIPopup::OnCreate();
    _isActive = true;
    _iapService = IAPService::Instance();
    SetPrices();
}

void StarterPackOfferPopup::Subscribe() {
    _buyPackButton->OnClick().AddListener(this, [this] { Purchase(); });
    _noThanksButton->OnClick().AddListener(this, [this] { Hide(); });
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string& productId) {
        // A restore closes an open offer of what the player now owns. The confirmation of a purchase made here is
        // followed by a restore of the same pack: the popup then stays for its flights, which close it.
        if (_isActive && !_flights.IsPlaying() && productId == _startPackOffer->Product()->Id())
            Hide();
    });
}

void StarterPackOfferPopup::Show() {
    UIPopup::Show();
    // A purchase hides this button, so a popup that is shown again must bring it back.
    SetShown(_buyPackButton, true);
    StartRoutine(ShowNoThanksButtonLater());
    RefreshCounters();
}

void StarterPackOfferPopup::Hide() {
    const bool wasActive = _isActive;
    // Drops the completion of running flights, which would otherwise call Hide again on landing.
    _flights.Stop();
    // Hiding twice would run the close action twice, and the lobby's next prompt with it.
    if (!wasActive) {
        Owner().SetActive(false);
        return;
    }
    UIPopup::Hide();
}

// Hides the button at once and brings it back after the delay; with a delay of 2 it returns two
// seconds after Show.
engine::Routine StarterPackOfferPopup::ShowNoThanksButtonLater() {
    SetShown(_noThanksButton, false);
    co_await engine::Seconds(_noThanksButtonDelay);
    SetShown(_noThanksButton, true);
}

void StarterPackOfferPopup::Purchase() {
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = _startPackOffer;
    // The answer may come after the popup is gone, so the callback holds a reference and tests it
    // before use.
    engine::Ref<StarterPackOfferPopup> self(this);
    request->OnPurchaseCompleted = [self] {
        if (self)
            self->OnPurchaseCompleted();
    };
    Hub::PurchaseInstantOffer.Publish(request);
}

void StarterPackOfferPopup::OnPurchaseCompleted() {
    if (!_isActive) {
        // Confirmed after the popup closed (a deferred order): the counters show the pack at once.
        RefreshCounters();
        return;
    }
    // Without this, ShowNoThanksButtonLater could still be waiting and bring its button back
    // during the flights.
    StopAllRoutines();
    SetShown(_buyPackButton, false);
    SetShown(_noThanksButton, false);
    PlayPurchaseEffects([this] { Hide(); });
}

// The full price does not come from the store: it is the product's price times kFullPriceFactor.
std::string StarterPackOfferPopup::FullPriceInUSD(const ProductConfig& product) {
    return fmt::format("${0}", (product.PriceInUSD() * kFullPriceFactor).ToString());
}

std::string StarterPackOfferPopup::DiscountedPriceInUSD(const ProductConfig& product) {
    return fmt::format("${0}", product.PriceInUSD().ToString());
}

void StarterPackOfferPopup::SetPrices() {
    const ProductConfig& product = *_startPackOffer->Product();
    // Dollar prices go in first; written after the callback, they would overwrite the store's
    // prices.
    SetText(_fullPriceText, FullPriceInUSD(product));
    SetText(_discountedPriceText, DiscountedPriceInUSD(product));
    engine::Ref<StarterPackOfferPopup> self(this);
    IAPService::InvokeOnInit([self] {
        if (self)
            self->SetLocalizedPrices();
    });
}

void StarterPackOfferPopup::SetLocalizedPrices() {
    IAPService* service = _iapService.TryGet();
    if (!service)
        return;
    try {
        // When this throws, neither text has been touched, so the two prices stay in the same
        // currency.
        const platform::ProductMetadata metadata = service->GetProductMetadata(_startPackOffer->Product()->Id());
        // The store's finished string covers only the real price, so the full one is put together
        // from the currency code and the multiplied number, in a form such as "EUR 10".
        SetText(_fullPriceText, fmt::format("{0} {1}", metadata.IsoCurrencyCode,
                                            (metadata.LocalizedPrice * kFullPriceFactor).ToString()));
        SetText(_discountedPriceText, metadata.LocalizedPriceString);
    } catch (const ProductNotFetched&) {
        // The store does not sell the pack: the dollar prices stay.
    }
}

void StarterPackNoAdsOfferPopup::Describe(engine::Fields& fields) {
    StarterPackOfferPopup::Describe(fields);
    fields.Required("coinFlightFX", _coinFlightFX);
}

void StarterPackNoAdsOfferPopup::PlayPurchaseEffects(std::function<void()> onComplete) {
    _flights.Play(this, *_startPackOffer, {{_coinFlightFX, PayoutType::SoftCurrency}}, std::move(onComplete));
}

void StarterPackZuvadarOfferPopup::Describe(engine::Fields& fields) {
    StarterPackOfferPopup::Describe(fields);
    fields.Required("coinFlightFX", _coinFlightFX);
    fields.Required("vovodoFlightFX", _vovodoFlightFX);
}

void StarterPackZuvadarOfferPopup::PlayPurchaseEffects(std::function<void()> onComplete) {
    _flights.Play(this, *_startPackOffer,
                  {{_coinFlightFX, PayoutType::SoftCurrency}, {_vovodoFlightFX, PayoutType::Zuvadar}},
                  std::move(onComplete));
}

// The take popups.

void TakeStarterPackPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("startPackOffer", _startPackOffer);
    fields.Required("takeButton", _takeButton);
}

void TakeStarterPackPopup::Subscribe() {
    _takeButton->OnClick().AddListener(this, [this] { OnTake(); });
}

void TakeStarterPackPopup::Show() {
    UIPopup::Show();
    SetShown(_takeButton, true);
    RefreshCounters();
    // Must follow the refresh, which would otherwise put the full balance back over the lowered
    // values.
    SetCountersBeforePack();
}

void TakeStarterPackPopup::Hide() {
    const bool wasActive = _isActive;
    _flights.Stop();
    if (!wasActive) {
        Owner().SetActive(false);
        return;
    }
    UIPopup::Hide();
    // A popup closed before its flights land leaves the lowered values on the counters; this puts
    // the record's balance back.
    RefreshCounters();
}

// Pays nothing: the pack is already in the balance, and only the counters catch up. Hiding the
// button keeps a second press from restarting the flights.
void TakeStarterPackPopup::OnTake() {
    SetShown(_takeButton, false);
    PlayPurchaseEffects([this] { Hide(); });
}

void TakeStarterPackNoAdsPopup::Describe(engine::Fields& fields) {
    TakeStarterPackPopup::Describe(fields);
    fields.Required("softCurrencyPanel", _softCurrencyPanel);
    fields.Required("coinFlightFX", _coinFlightFX);
}

void TakeStarterPackNoAdsPopup::SetCountersBeforePack() {
    // With 1500 coins in the record and 1000 in the pack the panel shows 500, and the flight's
    // count-up brings it to 1500. The record is not changed.
    _softCurrencyPanel->SetValue(PlayerProfile::SoftCurrency() -
                                 _startPackOffer->GetPayoutAmountOfType(PayoutType::SoftCurrency));
}

void TakeStarterPackNoAdsPopup::PlayPurchaseEffects(std::function<void()> onComplete) {
    _flights.Play(this, *_startPackOffer, {{_coinFlightFX, PayoutType::SoftCurrency}}, std::move(onComplete));
}

void TakeStarterPackZuvadarPopup::Describe(engine::Fields& fields) {
    TakeStarterPackPopup::Describe(fields);
    fields.Required("softCurrencyPanel", _softCurrencyPanel);
    fields.Required("zuvadarPanel", _zuvadarPanel);
    fields.Required("coinFlightFX", _coinFlightFX);
    fields.Required("vovodoFlightFX", _vovodoFlightFX);
}

void TakeStarterPackZuvadarPopup::SetCountersBeforePack() {
    _softCurrencyPanel->SetValue(PlayerProfile::SoftCurrency() -
                                 _startPackOffer->GetPayoutAmountOfType(PayoutType::SoftCurrency));
    _zuvadarPanel->SetValue(PlayerProfile::Zuvadar() - _startPackOffer->GetPayoutAmountOfType(PayoutType::Zuvadar));
}

void TakeStarterPackZuvadarPopup::PlayPurchaseEffects(std::function<void()> onComplete) {
    // The amounts published here equal those taken off in SetCountersBeforePack, so both counters
    // end at the record's balance.
    _flights.Play(this, *_startPackOffer,
                  {{_coinFlightFX, PayoutType::SoftCurrency}, {_vovodoFlightFX, PayoutType::Zuvadar}},
                  std::move(onComplete));
}

}  // namespace store
