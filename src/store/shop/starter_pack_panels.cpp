/*
 * Fills a panel's two price labels, first with dollar amounts and later with the store's currency,
 * and turns a press into a hub request. The request carries a callback that ends in the virtual
 * OnPurchaseCompleted, where each derived panel opens its own popup. A derived OnCreate has to
 * call the base one, which wires the button and the texts.
 */
#include "store/shop/starter_pack_panels.h"

#include <exception>
#include <memory>

#include "foundation/hub/hub.h"
#include "foundation/records/store_records.h"
#include "store/purchasing/iap_service.h"
#include "store/shop/price_texts.h"

namespace store {

using foundation::Hub;

void StarterPackPanel::Describe(engine::Fields& fields) {
    fields.Required("startPackOffer", _startPackOffer);
    fields.Required("fullPriceText", _fullPriceText);
    fields.Required("discountedPriceText", _discountedPriceText);
    fields.Required("buyPackButton", _buyPackButton);
}

void StarterPackPanel::OnCreate() {
    _buyPackButton->OnClick().AddListener(this, [this] { Purchase(); });
    // The dollar texts go in before the registration: with a service that is already initialised
    // the callback can run at once, and a later fallback would overwrite the store's prices.
    WriteFallbackTexts();
    engine::Ref<StarterPackPanel> self(this);
    IAPService::InvokeOnInit([self] {
        if (StarterPackPanel* panel = self.TryGet())
            panel->WriteLocalizedTexts();
    });
}

void StarterPackPanel::WriteFallbackTexts() {
    const platform::Decimal price = _startPackOffer->Product()->PriceInUSD();
    _fullPriceText->SetText("$" + (price * kFullPriceFactor).ToString(2));
    _discountedPriceText->SetText("$" + price.ToString(2));
}

void StarterPackPanel::WriteLocalizedTexts() {
    engine::Ref<IAPService> service = IAPService::Instance();
    if (!service) {
        WriteFallbackTexts();
        return;
    }
    try {
        const platform::ProductMetadata metadata = service->GetProductMetadata(_startPackOffer->Product()->Id());
        // The store's ready-made text covers only the charged price, so the full price is built
        // from the code and the number: EUR and 4.99 give "EUR 49.90".
        _fullPriceText->SetText(metadata.IsoCurrencyCode + " " +
                                (metadata.LocalizedPrice * kFullPriceFactor).ToString(2));
        _discountedPriceText->SetText(metadata.LocalizedPriceString);
    } catch (const std::exception&) {
        // Rewrites both labels, so a failure halfway cannot leave them in two different
        // currencies.
        WriteFallbackTexts();
    }
}

void StarterPackPanel::Purchase() {
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = _startPackOffer;
    engine::Ref<StarterPackPanel> self(this);
    request->OnPurchaseCompleted = [self] {
        if (StarterPackPanel* panel = self.TryGet())
            panel->OnPurchaseCompleted();
    };
    Hub::PurchaseInstantOffer.Publish(request);
}

void StarterPackNoAdsPanel::OnCreate() {
    _uiManager = foundation::UIManager::Instance();
    StarterPackPanel::OnCreate();
}

void StarterPackNoAdsPanel::OnPurchaseCompleted() {
    if (foundation::UIManager* ui = _uiManager.TryGet())
        ui->ShowPopup(foundation::PopupNames::TakeStarterPackNoAdsPopup, nullptr);
}

void StarterPackZuvadarPanel::OnCreate() {
    _uiManager = foundation::UIManager::Instance();
    StarterPackPanel::OnCreate();
}

void StarterPackZuvadarPanel::OnPurchaseCompleted() {
    if (foundation::UIManager* ui = _uiManager.TryGet())
        ui->ShowPopup(foundation::PopupNames::TakeStarterPackZuvadarPopup, nullptr);
}

}  // namespace store
