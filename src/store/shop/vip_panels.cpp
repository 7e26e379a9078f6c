/*
 * Shows the VIP plans and entry buttons that fit the player's subscription. VipPanel asks the
 * purchasing service about each plan and publishes subscription requests on the hub, while
 * VipSubscriptionPanel asks the VIP manager and opens popups. Both work out their whole display
 * anew in ReviseState, which runs on enabling, once the store is initialised, and after a purchase
 * or restore of a product in their offer. It therefore has to give the same result however often
 * it is called. The other two types are a shortcut to the VIP offer and a window that is shown and
 * hidden.
 */
#include "store/shop/vip_panels.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/records/store_records.h"
#include "foundation/ui/widgets.h"
#include "store/offers/vip_manager.h"
#include "store/purchasing/iap_service.h"
#include "store/shop/price_texts.h"

namespace store {

using foundation::EVipOfferPopupPlacement;
using foundation::Hub;

// VipPlacementEvents
// ---------------------------------------------------------------------------------------------

const std::map<EVipOfferPopupPlacement, std::string>& VipPlacementEvents::Week() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A placement may have no entry, so callers look it up with find.
    static const std::map<EVipOfferPopupPlacement, std::string> kEvents = {
        {EVipOfferPopupPlacement::IAPShop, "IAP_subscription_week"},
        {EVipOfferPopupPlacement::OfferPopup, "PopUp_subscription_week"},
    };
    return kEvents;
}

const std::map<EVipOfferPopupPlacement, std::string>& VipPlacementEvents::Month() {
    static const std::map<EVipOfferPopupPlacement, std::string> kEvents = {
        {EVipOfferPopupPlacement::IAPShop, "IAP_subscription_months"},
        {EVipOfferPopupPlacement::OfferPopup, "PopUp_subscription_months"},
    };
    return kEvents;
}

// VipPanel
// -------------------------------------------------------------------------------------------------------

void VipPanel::Describe(engine::Fields& fields) {
    fields.Required("offer", _offer);
    fields.Required("weekPlan", _weekPlan);
    fields.Required("monthPlan", _monthPlan);
    fields.Required("weekBtn", _weekBtn);
    fields.Optional("weekPriceText", _weekPriceText);
    fields.Required("monthBtn", _monthBtn);
    fields.Optional("monthPriceText", _monthPriceText);
    fields.Optional("timer", _timer);
    fields.Optional("placement", _placement);
}

void VipPanel::OnCreate() {
    // Each button passes its plan together with that plan's event map; mixing the pairs would
    // report a month purchase as a week one.
    _weekBtn->OnClick().AddListener(this, [this] { Purchase(_weekPlan, VipPlacementEvents::Week()); });
    _monthBtn->OnClick().AddListener(this, [this] { Purchase(_monthPlan, VipPlacementEvents::Month()); });
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
}

void VipPanel::OnStart() {
    PriceTexts::WriteDollarThenLocalized(_weekPriceText, _weekPlan);
    PriceTexts::WriteDollarThenLocalized(_monthPriceText, _monthPlan);
}

void VipPanel::OnEnable() {
    engine::Ref<VipPanel> self(this);
    // Registers on each enabling, so a reopened panel gets a fresh state. The Ref covers a
    // callback that comes after the panel is gone.
    IAPService::InvokeOnInit([self] {
        if (VipPanel* panel = self.TryGet())
            panel->ReviseState();
    });
}

void VipPanel::OnPurchased(const std::string& productId) {
    // The hub reports every product's purchase; only one from this offer's tiers can change which
    // plans are shown.
    if (_offer->ContainTierProduct(productId))
        ReviseState();
}

void VipPanel::ReviseState() {
    engine::Ref<IAPService> service = IAPService::Instance();
    // Month wins over week: if the service reports both, week stays false, so at most one flag is
    // true. Without a service both are false and both plans are offered.
    const bool month = service && service->IsSubscribedTo(_monthPlan->Id());
    const bool week = !month && service && service->IsSubscribedTo(_weekPlan->Id());
    _weekBtn->Owner().SetActive(!month && !week);
    _monthBtn->Owner().SetActive(!month);
    // The counter is optional; the buttons are already set by this point, so leaving early skips
    // nothing else.
    VipDaysTimer* timer = _timer.TryGet();
    if (!timer)
        return;
    timer->Owner().SetActive(month || week);
    // Refreshes a counter that was already showing at once, instead of leaving the old number
    // until its next timed update.
    if (month || week)
        timer->UpdateTime();
}

void VipPanel::Purchase(const engine::Ref<ProductConfig>& plan,
                        const std::map<EVipOfferPopupPlacement, std::string>& events) {
    auto request = std::make_shared<foundation::SubscriptionOfferRequest>();
    request->Offer = _offer;
    // The offer stands for the whole subscription; this id tells which of its plans was pressed.
    request->NewPlanId = plan->Id();
    engine::Ref<VipPanel> self(this);
    request->OnPurchaseCompleted = [self] {
        if (VipPanel* panel = self.TryGet()) {
            // The buttons are revised before the signal goes out, so its subscribers find the
            // panel already in its new state.
            panel->ReviseState();
            panel->PurchaseCompleted.Publish();
        }
    };
    // The placement is read at the press, so a SetPlacement made after creation still counts. With
    // OfferPopup a month purchase adds "PopUp_subscription_months"; with NotSpecified nothing is
    // added.
    if (const auto event = events.find(_placement); event != events.end())
        request->AdditionalEvents.push_back(event->second);
    Hub::PurchaseSubscriptionOffer.Publish(request);
}

// VipSubscriptionPanel
// -------------------------------------------------------------------------------------------

void VipSubscriptionPanel::Describe(engine::Fields& fields) {
    fields.Required("offer", _offer);
    fields.Optional("termsButton", _termsButton);
    fields.Optional("vipIndicatorPanel", _vipIndicatorPanel);
    fields.Required("subscribeBtn", _subscribeBtn);
    fields.Optional("weekTrialBtn", _weekTrialBtn);
}

void VipSubscriptionPanel::OnCreate() {
    // Both managers are fetched once and checked at each use. Without the UI manager a press does
    // nothing.
    _vipManager = VipManager::Instance();
    _uiManager = foundation::UIManager::Instance();
    if (engine::Button* terms = _termsButton.TryGet()) {
        terms->OnClick().AddListener(this, [this] {
            if (foundation::UIManager* ui = _uiManager.TryGet())
                ui->ShowPopup(foundation::PopupNames::VipTermsPopup, nullptr);
        });
    }
    _subscribeBtn->OnClick().AddListener(this, [this] {
        if (foundation::UIManager* ui = _uiManager.TryGet())
            ui->ShowVipOfferPopup(EVipOfferPopupPlacement::IAPShop, nullptr, nullptr);
    });
    if (engine::Button* trial = _weekTrialBtn.TryGet()) {
        trial->OnClick().AddListener(this, [this] {
            if (foundation::UIManager* ui = _uiManager.TryGet())
                ui->ShowPopup(foundation::PopupNames::VipTrialOfferPopup, nullptr);
        });
    }
    // The state passed with the signal is ignored: ReviseState reads IsActivated from the profile,
    // so the profile has to be updated before this signal is published.
    Hub::VipTrialOfferStateChanged.Subscribe(this, [this](bool) { ReviseState(); });
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
}

void VipSubscriptionPanel::OnEnable() {
    engine::Ref<VipSubscriptionPanel> self(this);
    IAPService::InvokeOnInit([self] {
        if (VipSubscriptionPanel* panel = self.TryGet())
            panel->ReviseState();
    });
}

void VipSubscriptionPanel::OnPurchased(const std::string& productId) {
    if (_offer->ContainTierProduct(productId))
        ReviseState();
}

void VipSubscriptionPanel::ReviseState() {
    const VipManager* vip = _vipManager.TryGet();
    // A missing manager counts as no VIP, which leaves the subscribe button on and the indicator
    // off.
    const bool vipOn = vip && vip->IsVipEnabled();
    // The trial needs both conditions: an activated trial window is still hidden from a player who
    // has VIP.
    if (engine::Button* trial = _weekTrialBtn.TryGet())
        trial->Owner().SetActive(!vipOn && foundation::PlayerProfile::VipTrialData().IsActivated);
    _subscribeBtn->Owner().SetActive(!vipOn);
    if (VipIndicatorPanel* indicator = _vipIndicatorPanel.TryGet())
        indicator->Owner().SetActive(vipOn);
}

// VipSubscriptionButton
// ------------------------------------------------------------------------------------------

void VipSubscriptionButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
}

void VipSubscriptionButton::OnCreate() {
    _uiManager = foundation::UIManager::Instance();
    _button->OnClick().AddListener(this, [this] {
        if (foundation::UIManager* ui = _uiManager.TryGet())
            ui->ShowVipOfferPopup(EVipOfferPopupPlacement::IAPShop, nullptr, nullptr);
    });
}

// SubscriptionPopup
// ----------------------------------------------------------------------------------------------

void SubscriptionPopup::Describe(engine::Fields& fields) {
    fields.Required("root", _root);
    fields.Required("closeBtn", _closeBtn);
}

void SubscriptionPopup::OnCreate() {
    // Showing and hiding switch _root, not this component's owner.
    _root->SetActive(false);
    _closeBtn->OnClick().AddListener(this, [this] { Hide(); });
}

void SubscriptionPopup::Show() {
    _root->SetActive(true);
}

void SubscriptionPopup::Hide() {
    _root->SetActive(false);
}

}  // namespace store
