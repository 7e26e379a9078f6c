/*
 * Wires the buttons of three popups, of which only the offer does more than close. It writes the
 * catalogue price first and the store's price once that service is initialised, then publishes a
 * purchase request on the hub and waits for its completion callback to close itself.
 */
#include "store/offers/popups/no_ads_offer_popup.h"

#include <memory>

#include "engine/content/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "store/offers/popups/price_text.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

using foundation::Hub;

// NoAdsOfferPopup --------------------------------------------------------------------------------------------

void NoAdsOfferPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("offer", _offer);
    fields.Required("priceText", _priceText);
    fields.Required("acceptBtn", _acceptBtn);
    fields.Required("rejectBtn", _rejectBtn);
    // A missing offer passes here because Required already covers it; this catches an offer
    // without a product, which OnStart would dereference.
    fields.Check(!_offer || _offer->Product(), "the offer has no product");
}

void NoAdsOfferPopup::Subscribe() {
    _iapService = IAPService::Instance();
    _acceptBtn->OnClick().AddListener(this, [this] { Purchase(); });
    _rejectBtn->OnClick().AddListener(this, [this] { Hide(); });
}

void NoAdsOfferPopup::OnStart() {
    // The dollar price first: offline the store never answers, and the button still says what it costs.
    _priceText->SetText(DollarPriceText(*_offer->Product()));
    // The callback may run long after this call, so it captures a reference that TryGet can test
    // instead of a bare this.
    engine::Ref<NoAdsOfferPopup> self(this);
    IAPService::InvokeOnInit([self] {
        if (NoAdsOfferPopup* popup = self.TryGet())
            popup->_priceText->SetText(StorePriceText(*popup->_offer->Product()));
    });
}

void NoAdsOfferPopup::Purchase() {
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = _offer;
    engine::Ref<NoAdsOfferPopup> self(this);
    request->OnPurchaseCompleted = [self] {
        // The player may have pressed reject while the purchase was running; the activity test
        // keeps a closed popup from being hidden again.
        if (NoAdsOfferPopup* popup = self.TryGet(); popup && popup->IsActive())
            popup->Hide();
    };
    Hub::PurchaseInstantOffer.Publish(request);
}

// NoAdsInfoPopup and VipTermsPopup ---------------------------------------------------------------------------

void NoAdsInfoPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("closeButton", _closeButton);
}

void NoAdsInfoPopup::Subscribe() {
    _closeButton->OnClick().AddListener(this, [this] { Hide(); });
}

void VipTermsPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("closeBtn", _closeBtn);
}

void VipTermsPopup::Subscribe() {
    _closeBtn->OnClick().AddListener(this, [this] { Hide(); });
}

}  // namespace store
