/*
 * Offers the removal of advertisements only while the player still sees them. The button starts
 * hidden, waits for the VIP manager's initialisation, and from then on looks again after each
 * purchase or restore that can change the answer. Both services are looked up once at creation and
 * tested at each use, so a missing one counts as granting nothing.
 */
#include "store/shop/no_ads_button.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/records/store_records.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"
#include "store/shop/price_texts.h"

namespace store {

using foundation::Hub;

void NoAdsButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Optional("priceText", _priceText);
    fields.Required("noAdsOffer", _noAdsOffer);
    fields.Optional("specificPurchaseEvent", _specificPurchaseEvent);
    fields.Optional("secondPurchaseEvent", _secondPurchaseEvent);
}

void NoAdsButton::OnCreate() {
    // Hiding and the service lookups come before InvokeOnInit: should its callback run at once,
    // ReviseState needs the no-ads service and must have the last word on visibility.
    Owner().SetActive(false);
    _noAdsService = NoAdsService::Instance();
    _vipManager = VipManager::Instance();
    _button->OnClick().AddListener(this, [this] { Purchase(); });
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
    // The callback may run after the button is gone; the reference then tests false and nothing
    // happens.
    engine::Ref<NoAdsButton> self(this);
    VipManager::InvokeOnInit([self] {
        if (NoAdsButton* button = self.TryGet())
            button->OnVipInitialized();
    });
}

void NoAdsButton::OnVipInitialized() {
    // Set before ReviseState, which returns early without it.
    _initialized = true;
    // Offline the store never initialises: the dollar price stands until it does.
    PriceTexts::WriteDollarThenLocalized(_priceText, _noAdsOffer->Product());
    ReviseState();
}

void NoAdsButton::ReviseState() {
    // Before the VIP manager is ready nobody can tell whether VIP takes the
    // advertisements away.
    if (!_initialized)
        return;
    const NoAdsService* noAds = _noAdsService.TryGet();
    // Without a no-ads service nothing says the player is free of advertisements, so the button
    // shows.
    Owner().SetActive(!(noAds && noAds->HasNoAds()));
}

void NoAdsButton::OnPurchased(const std::string& productId) {
    const NoAdsService* noAds = _noAdsService.TryGet();
    const VipManager* vip = _vipManager.TryGet();
    // A VIP tier counts as well as a no-ads product, because VIP also takes the advertisements
    // away. Any other product, such as a coin pack, leaves the button as it is.
    const bool removesAds = noAds && noAds->IsNonConsumableProductWithNoAds(productId);
    const bool isVipTier = vip && vip->IsSubscriptionProduct(productId);
    if (removesAds || isVipTier)
        ReviseState();
}

void NoAdsButton::Purchase() {
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = _noAdsOffer;
    engine::Ref<NoAdsButton> self(this);
    request->OnPurchaseCompleted = [self] {
        // Hides directly instead of through ReviseState, so the result does not depend on the
        // no-ads service having taken in the purchase yet.
        if (NoAdsButton* button = self.TryGet())
            button->Owner().SetActive(false);
    };
    // Up to two events go along, in this order; empty ones are skipped.
    if (!_specificPurchaseEvent.empty())
        request->AdditionalEvents.push_back(_specificPurchaseEvent);
    if (!_secondPurchaseEvent.empty())
        request->AdditionalEvents.push_back(_secondPurchaseEvent);
    Hub::PurchaseInstantOffer.Publish(request);
}

}  // namespace store
