/*
 * Sells the week and month plans and keeps the buttons in line with what the player holds.
 * Subscribe wires the buttons and the purchase events and writes the prices; Show and each
 * matching purchase go through RefreshState. A pressed plan button publishes a request whose
 * callback refreshes the state, runs the opener's action and closes the popup. The placement and
 * that action belong to one opening, because Hide clears both.
 */
#include "store/offers/popups/vip_offer_popup.h"

#include <memory>
#include <utility>

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/ui/widgets.h"
#include "store/offers/popups/price_text.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

using foundation::EVipOfferPopupPlacement;
using foundation::Hub;

// The empty result matters to Purchase, which then attaches no additional event to the request.
std::optional<std::string> VipOfferPopup::WeekPurchaseEvent(EVipOfferPopupPlacement placement) {
    switch (placement) {
        case EVipOfferPopupPlacement::IAPShop:
            return "IAP_subscription_week";
        case EVipOfferPopupPlacement::OfferPopup:
            return "PopUp_subscription_week";
        case EVipOfferPopupPlacement::NotSpecified:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> VipOfferPopup::MonthPurchaseEvent(EVipOfferPopupPlacement placement) {
    switch (placement) {
        case EVipOfferPopupPlacement::IAPShop:
            return "IAP_subscription_months";
        case EVipOfferPopupPlacement::OfferPopup:
            return "PopUp_subscription_months";
        case EVipOfferPopupPlacement::NotSpecified:
            break;
    }
    return std::nullopt;
}

void VipOfferPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("offer", _offer);
    fields.Required("weekPlan", _weekPlan);
    fields.Required("monthPlan", _monthPlan);
    fields.Required("weekTrialPlan", _weekTrialPlan);
    fields.Required("weekBtn", _weekBtn);
    fields.Required("weekPriceText", _weekPriceText);
    fields.Required("monthBtn", _monthBtn);
    fields.Required("monthPriceText", _monthPriceText);
    fields.Required("vipIndicatorPanel", _vipIndicatorPanel);
    fields.Required("closeButton", _closeButton);
    fields.Required("termsButton", _termsButton);
    fields.Required("privacyPolicyButton", _privacyPolicyButton);
    fields.Required("cancelButton", _cancelButton);
    fields.Required("vipLinksConfig", _vipLinksConfig);
}

void VipOfferPopup::Subscribe() {
    _uiManager = foundation::UIManager::Instance();
    _iapService = IAPService::Instance();
    _closeButton->OnClick().AddListener(this, [this] { Hide(); });
    _termsButton->OnClick().AddListener(this, [this] {
        if (foundation::UIManager* ui = _uiManager.TryGet())
            ui->ShowPopup(foundation::PopupNames::VipTermsPopup, nullptr);
    });
    _privacyPolicyButton->OnClick().AddListener(
        this, [this] { foundation::Links::Open(_vipLinksConfig->AndroidLinks().PrivacyPolicyLink); });
    _cancelButton->OnClick().AddListener(
        this, [this] { foundation::Links::Open(_vipLinksConfig->AndroidLinks().CancelLink); });
    // The placement is read at the press, not when the listener is added, so the event matches the
    // current opening.
    _weekBtn->OnClick().AddListener(this, [this] { Purchase(*_weekPlan, WeekPurchaseEvent(_placement)); });
    _monthBtn->OnClick().AddListener(this, [this] { Purchase(*_monthPlan, MonthPurchaseEvent(_placement)); });
    // Purchases and restores share this handler; products outside the offer's tiers leave the
    // buttons untouched.
    auto onPurchase = [this](const std::string& productId) {
        if (_offer->ContainTierProduct(productId))
            RefreshState();
    };
    Hub::PurchaseCompleted.Subscribe(this, onPurchase);
    Hub::PurchaseRestored.Subscribe(this, onPurchase);
    WritePrices();
}

// Dollar prices go in at once, so the buttons have text while the store is starting; the store's
// own text replaces them later.
void VipOfferPopup::WritePrices() {
    _weekPriceText->SetText(DollarPriceText(*_weekPlan));
    _monthPriceText->SetText(DollarPriceText(*_monthPlan));
    // The action outlives nothing: it finds the popup again, and does nothing once it is gone.
    engine::Ref<VipOfferPopup> self(this);
    IAPService::InvokeOnInit([self] {
        if (VipOfferPopup* popup = self.TryGet()) {
            popup->_weekPriceText->SetText(StorePriceText(*popup->_weekPlan));
            popup->_monthPriceText->SetText(StorePriceText(*popup->_monthPlan));
        }
    });
}

void VipOfferPopup::Show() {
    UIPopup::Show();
    // Before the store is ready the plans held are not known yet; the buttons stay as they were.
    if (IAPService::IsInitialized())
        RefreshState();
}

void VipOfferPopup::Hide() {
    UIPopup::Hide();
    // Both values must be set anew for each opening. Otherwise a popup opened from the shop could
    // pass its action and event name on to the next opener.
    OnPurchaseComplete = nullptr;
    _placement = EVipOfferPopupPlacement::NotSpecified;
}

// A missing store or plan counts as not subscribed, so RefreshState then leaves that plan's button
// on offer.
bool VipOfferPopup::IsSubscribedTo(const engine::Ref<ProductConfig>& plan) const {
    const IAPService* store = _iapService.TryGet();
    return store && plan && store->IsSubscribedTo(plan->Id());
}

// Starts from a player without a plan: both buttons, no indicator. The month plan is tested first,
// so a player holding week and month together sees the indicator alone; week or its trial by
// itself leaves the month button and the indicator.
void VipOfferPopup::RefreshState() {
    bool showWeek = true;
    bool showMonth = true;
    bool showIndicator = false;
    if (IsSubscribedTo(_monthPlan)) {
        showWeek = showMonth = false;
        showIndicator = true;
    } else if (IsSubscribedTo(_weekPlan) || IsSubscribedTo(_weekTrialPlan)) {
        // The month plan is the upgrade.
        showWeek = false;
        showIndicator = true;
    }
    // The object that owns the button is switched, so the button disappears rather than merely
    // refusing presses.
    _weekBtn->Owner().SetActive(showWeek);
    _monthBtn->Owner().SetActive(showMonth);
    _vipIndicatorPanel->SetActive(showIndicator);
}

void VipOfferPopup::Purchase(const ProductConfig& plan, const std::optional<std::string>& event) {
    auto request = std::make_shared<foundation::SubscriptionOfferRequest>();
    request->Offer = _offer;
    // The offer covers several plans, so the request has to name the one chosen.
    request->NewPlanId = plan.Id();
    engine::Ref<VipOfferPopup> self(this);
    request->OnPurchaseCompleted = [self] {
        if (VipOfferPopup* popup = self.TryGet())
            popup->OnPlanPurchased();
    };
    if (event)
        request->AdditionalEvents.push_back(*event);
    Hub::PurchaseSubscriptionOffer.Publish(request);
}

void VipOfferPopup::OnPlanPurchased() {
    RefreshState();
    // A copy is called because the action may itself close the popup; Hide would then clear the
    // member while it was still running. The copy must also be taken before the Hide below, which
    // would leave nothing to call.
    std::function<void()> purchased = OnPurchaseComplete;
    if (purchased)
        purchased();
    // A purchase that completes after the popup was closed (a deferred order) must not run its close action again.
    if (IsActive())
        Hide();
}

}  // namespace store
