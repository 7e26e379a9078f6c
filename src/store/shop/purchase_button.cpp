/*
 * Keeps the button's object inactive until the purchasing service initialises, then writes the
 * price, wires the click and listens for completed and restored purchases. A press only publishes
 * an instant-offer request on the hub. The result comes back over the hub as a product id, and
 * that is what hides the button, not the press itself.
 */
#include "store/shop/purchase_button.h"

#include <memory>

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/records/store_records.h"
#include "store/purchasing/iap_service.h"
#include "store/shop/price_texts.h"

namespace store {

using foundation::Hub;

void PurchaseButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Optional("priceText", _priceText);
    fields.Required("offer", _offer);
    fields.Optional("specificPurchaseEvent", _specificPurchaseEvent);
    fields.Optional("secondPurchaseEvent", _secondPurchaseEvent);
}

bool PurchaseButton::IsConsumable() const {
    return _offer->Product()->Type() == platform::ProductType::Consumable;
}

void PurchaseButton::OnCreate() {
    Owner().SetActive(false);
    engine::Ref<PurchaseButton> self(this);
    // The callback may come long after this call, so it goes through the Ref and does nothing when
    // TryGet gives null.
    IAPService::InvokeOnInit([self] {
        if (PurchaseButton* button = self.TryGet())
            button->OnStoreInitialized();
    });
}

void PurchaseButton::OnStoreInitialized() {
    Owner().SetActive(true);
    PriceTexts::WriteLocalized(_priceText, _offer->Product());
    _button->OnClick().AddListener(this, [this] { Purchase(); });
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string& id) { OnPurchased(id); });
    // Must follow the SetActive(true) above, or a product already owned would be shown again.
    if (!IsConsumable() && foundation::PlayerProfile::Entitlements().contains(_offer->Product()->Id()))
        Owner().SetActive(false);
}

void PurchaseButton::Purchase() {
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = _offer;
    if (!_specificPurchaseEvent.empty())
        request->AdditionalEvents.push_back(_specificPurchaseEvent);
    if (!_secondPurchaseEvent.empty())
        request->AdditionalEvents.push_back(_secondPurchaseEvent);
    Hub::PurchaseInstantOffer.Publish(request);
}

void PurchaseButton::OnPurchased(const std::string& productId) {
    // Other products' ids arrive here too and are ignored; a consumable stays on sale after its
    // own purchase.
    if (productId == _offer->Product()->Id() && !IsConsumable())
        Owner().SetActive(false);
}

}  // namespace store
