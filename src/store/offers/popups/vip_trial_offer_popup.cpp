/*
 * Sells the weekly trial plan while its window is open. The price is put through a configurable
 * format twice, first with the catalogue's number and later with the store's text. The purchase
 * button publishes a subscription request on the hub, and the popup closes on its completion, on
 * the close button or when the trial state turns to closed.
 */
#include "store/offers/popups/vip_trial_offer_popup.h"

#include <fmt/format.h>

#include <memory>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/ui/widgets.h"
#include "store/offers/popups/price_text.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

using foundation::Hub;

void VipTrialOfferPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("closeBtn", _closeBtn);
    fields.Required("termsButton", _termsButton);
    fields.Required("purchaseBtn", _purchaseBtn);
    fields.Required("priceText", _priceText);
    fields.Optional("priceTextFormat", _priceTextFormat);
    fields.Required("offer", _offer);
    fields.Required("weekTrialPlan", _weekTrialPlan);
    fields.Required("vipLinksConfig", _vipLinksConfig);
    fields.Required("privacyPolicyButton", _privacyPolicyButton);
    fields.Required("cancelButton", _cancelButton);
}

void VipTrialOfferPopup::Subscribe() {
    _iapService = IAPService::Instance();
    _uiManager = foundation::UIManager::Instance();
    _closeBtn->OnClick().AddListener(this, [this] { Hide(); });
    _termsButton->OnClick().AddListener(this, [this] {
        if (foundation::UIManager* ui = _uiManager.TryGet())
            ui->ShowPopup(foundation::PopupNames::VipTermsPopup, nullptr);
    });
    _privacyPolicyButton->OnClick().AddListener(
        this, [this] { foundation::Links::Open(_vipLinksConfig->AndroidLinks().PrivacyPolicyLink); });
    _cancelButton->OnClick().AddListener(
        this, [this] { foundation::Links::Open(_vipLinksConfig->AndroidLinks().CancelLink); });
    _purchaseBtn->OnClick().AddListener(this, [this] { Purchase(); });
    // The window's end closes the popup that sells it.
    Hub::VipTrialOfferStateChanged.Subscribe(this, [this](bool isOpen) {
        // The state can change while the popup is not showing; only an active one needs closing.
        if (!isOpen && IsActive())
            Hide();
    });
}

void VipTrialOfferPopup::OnStart() {
    // The bare dollar number: the format carries its own words around it.
    WritePrice(BareDollarPrice(*_weekTrialPlan));
    // The store may become ready after the popup is gone, so the callback looks it up again before
    // writing.
    engine::Ref<VipTrialOfferPopup> self(this);
    IAPService::InvokeOnInit([self] {
        if (VipTrialOfferPopup* popup = self.TryGet())
            popup->WritePrice(StorePriceText(*popup->_weekTrialPlan));
    });
}

// A format of "{} per week" with the price "4.99" gives "4.99 per week".
void VipTrialOfferPopup::WritePrice(const std::string& price) {
    try {
        // The format is a field filled at run time, so fmt cannot check it while compiling;
        // fmt::runtime moves the check here, where a bad pattern throws.
        _priceText->SetText(fmt::format(fmt::runtime(_priceTextFormat), price));
    } catch (const fmt::format_error& error) {
        engine::Log::Error("{}The price format '{}' is broken: {}", LogPrefix(), _priceTextFormat, error.what());
        // The price alone still tells the player the cost when its surrounding words cannot be
        // built.
        _priceText->SetText(price);
    }
}

void VipTrialOfferPopup::Purchase() {
    auto request = std::make_shared<foundation::SubscriptionOfferRequest>();
    request->Offer = _offer;
    request->NewPlanId = _weekTrialPlan->Id();
    engine::Ref<VipTrialOfferPopup> self(this);
    request->OnPurchaseCompleted = [self] {
        // Completion may come after the player or the window's end has closed the popup, hence
        // both the lookup and the activity test.
        if (VipTrialOfferPopup* popup = self.TryGet(); popup && popup->IsActive())
            popup->Hide();
    };
    Hub::PurchaseSubscriptionOffer.Publish(request);
}

}  // namespace store
