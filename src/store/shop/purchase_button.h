// A button that sells one product. It appears once the store is ready, and a product owned for good takes it away.
#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Hidden until the store service is initialised; then shows the store's price and asks for the product when
/// pressed. A non-consumable product hides it once owned, also when the purchase came from elsewhere.
class PurchaseButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Whether the product is bought again and again.
    bool IsConsumable() const;

protected:
    void OnCreate() override;

private:
    void OnStoreInitialized();
    void Purchase();
    void OnPurchased(const std::string& productId);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<InstantOfferConfig> _offer;
    std::string _specificPurchaseEvent;
    std::string _secondPurchaseEvent;
};

}  // namespace store
