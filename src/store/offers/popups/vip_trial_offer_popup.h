// The VIP trial offer: three free days of VIP, then the week plan's price; open while the trial window is.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "foundation/ui/ui_manager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace store {

class IAPService;
class ProductConfig;
class SubscriptionOfferConfig;
class VipLinksConfig;

/// "VipTrialOfferPopup": buys the trial plan, and closes by itself when the trial window ends.
class VipTrialOfferPopup final : public foundation::UIPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::VipTrialOfferPopup; }
    void Subscribe() override;

protected:
    void OnStart() override;

private:
    void Purchase();
    void WritePrice(const std::string& price);

    engine::Ref<engine::Button> _closeBtn;
    engine::Ref<engine::Button> _termsButton;
    engine::Ref<engine::Button> _purchaseBtn;
    engine::Ref<engine::Text> _priceText;
    std::string _priceTextFormat = "3-day free trial, then {0}/week";
    engine::Ref<SubscriptionOfferConfig> _offer;
    engine::Ref<ProductConfig> _weekTrialPlan;
    engine::Ref<VipLinksConfig> _vipLinksConfig;
    engine::Ref<engine::Button> _privacyPolicyButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<IAPService> _iapService;
    engine::Ref<foundation::UIManager> _uiManager;
};

}  // namespace store
