/*
 * Sells one currency pack. The amount is summed from the offer's payouts once, at creation, and
 * that same figure fills the label and drives the later count-up. A press publishes a purchase
 * request whose callback only plays the visuals; nothing here credits the currency.
 */
#include "store/shop/currency_offer_panel.h"

#include <cstddef>
#include <memory>
#include <string>

#include "foundation/hub/hub.h"
#include "foundation/records/store_records.h"
#include "store/shop/price_texts.h"

namespace store {

using foundation::Hub;

void CurrencyOfferPanel::Describe(engine::Fields& fields) {
    fields.Required("offer", _offer);
    fields.Optional("currencyType", _currencyType);
    fields.Optional("specificPurchaseEvent", _specificPurchaseEvent);
    fields.Required("priceText", _priceText);
    fields.Optional("currencyText", _currencyText);
    fields.Required("purchaseBtn", _purchaseBtn);
    fields.Optional("flightCoinFX", _flightCoinFX);
}

void CurrencyOfferPanel::OnCreate() {
    _purchaseBtn->OnClick().AddListener(this, [this] { Purchase(); });
    // Sums only payouts of the panel's own type, so an offer that pays another currency as well
    // shows just this part, and one without this type shows 0.
    _currencyReward = _offer->GetPayoutAmountOfType(_currencyType);
    if (engine::Text* text = _currencyText.TryGet())
        text->SetText(GroupedAmount(_currencyReward));
}

void CurrencyOfferPanel::OnStart() {
    PriceTexts::WriteDollarThenLocalized(_priceText, _offer->Product());
}

std::string CurrencyOfferPanel::GroupedAmount(int64_t amount) {
    // The sign is split off so that it is not counted as a digit: -500 stays "-500" and gets no
    // comma.
    const std::string digits = std::to_string(amount < 0 ? -amount : amount);
    std::string grouped = amount < 0 ? "-" : "";
    for (size_t at = 0; at < digits.size(); ++at) {
        // A comma goes in wherever the digits still to come form whole groups of three. For 12500
        // that is at index 2, with three digits left, giving "12,500"; the test for at > 0 keeps
        // "500" from starting with a comma.
        if (at > 0 && (digits.size() - at) % 3 == 0)
            grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

void CurrencyOfferPanel::Purchase() {
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = _offer;
    // The store may confirm after the shop is gone: the reference then tests false and nothing flies.
    engine::Ref<CurrencyOfferPanel> self(this);
    request->OnPurchaseCompleted = [self] {
        if (CurrencyOfferPanel* panel = self.TryGet())
            panel->OnPurchaseCompleted();
    };
    // An empty event name is left out, so the request carries no blank event.
    if (!_specificPurchaseEvent.empty())
        request->AdditionalEvents.push_back(_specificPurchaseEvent);
    Hub::PurchaseInstantOffer.Publish(request);
}

void CurrencyOfferPanel::OnPurchaseCompleted() {
    if (screens::FlightCoinFX* flight = _flightCoinFX.TryGet())
        flight->DoAnimation();
    // Only the two currencies have a counter to animate; for another type the flight is all that
    // happens.
    if (_currencyType == PayoutType::SoftCurrency)
        Hub::AnimateSoftCurrencyToProfile.Publish(_currencyReward);
    else if (_currencyType == PayoutType::Zuvadar)
        Hub::AnimateZuvadarToProfile.Publish(_currencyReward);
}

}  // namespace store
