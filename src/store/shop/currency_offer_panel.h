// A pack of coins or Zuvadar in the shop: its amount, its price, and the flight of what it paid.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/flight_coin_fx.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Sells one currency pack: a press asks the store for it, and once it is paid the pack's icons fly to their counter.
class CurrencyOfferPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// What a paid pack shows: the flight and the counter's count-up.
    void OnPurchaseCompleted();
    int32_t CurrencyReward() const { return _currencyReward; }
    /// A whole amount with thousands separators: "12,500".
    static std::string GroupedAmount(int64_t amount);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Purchase();

    engine::Ref<InstantOfferConfig> _offer;
    PayoutType _currencyType = PayoutType::SoftCurrency;
    std::string _specificPurchaseEvent;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Text> _currencyText;
    engine::Ref<engine::Button> _purchaseBtn;
    engine::Ref<screens::FlightCoinFX> _flightCoinFX;
    int32_t _currencyReward = 0;
};

}  // namespace store
