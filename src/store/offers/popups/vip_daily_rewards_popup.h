// The daily VIP gift: the coins (and Zuvadar) of the day, taken with one press; the coins fly to the counter and
// the popup closes when they land.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "foundation/ui/ui_manager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace screens {
class FlightCoinFX;
}

namespace store {

class SubscriptionOfferConfig;
class VipDailyRewardsManager;

/// "VipDailyRewardsPopup", shown by the daily gift's manager when a gift can be taken.
class VipDailyRewardsPopup final : public foundation::UIPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::VipDailyRewardsPopup; }
    void Subscribe() override;
    void Show() override;

private:
    void OnGet();

    engine::Ref<SubscriptionOfferConfig> _subscriptionOffer;
    engine::Ref<engine::Text> _softCurrencyText;
    /// Optional: the day's Zuvadar, credited without a flight.
    engine::Ref<engine::Text> _zuvadarText;
    engine::Ref<engine::Button> _getBtn;
    engine::Ref<screens::FlightCoinFX> _coinFX;
    engine::Ref<VipDailyRewardsManager> _vipDailyRewardsManager;
    int32_t _softCurrencyReward = 0;
};

}  // namespace store
