// The VIP offer: a week and a month plan, the terms, the privacy page and how to cancel. A player on the week plan
// (or its trial) is offered only the month; one on the month plan sees only that VIP is on.
#pragma once

#include <functional>
#include <optional>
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

/// "VipOfferPopup", shown by `UIManager::ShowVipOfferPopup` with where it was opened from and what to run after a
/// purchase; both are forgotten at every close.
class VipOfferPopup final : public foundation::UIPopup, public foundation::IVipOfferPopup {
public:
    /// The analytics event sent with a plan bought from a placement; none from an unspecified one. The shop's VIP
    /// panel sends the same.
    static std::optional<std::string> WeekPurchaseEvent(foundation::EVipOfferPopupPlacement placement);
    static std::optional<std::string> MonthPurchaseEvent(foundation::EVipOfferPopupPlacement placement);

    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::VipOfferPopup; }
    void Subscribe() override;
    void Show() override;
    void Hide() override;

    void SetOnPurchaseComplete(std::function<void()> callback) override { OnPurchaseComplete = std::move(callback); }
    void SetPlacement(foundation::EVipOfferPopupPlacement placement) override { _placement = placement; }
    void SetParameters(foundation::EVipOfferPopupPlacement placement) { _placement = placement; }
    foundation::EVipOfferPopupPlacement Placement() const { return _placement; }

    std::function<void()> OnPurchaseComplete;

private:
    /// Which plan buttons show, and the VIP indicator, from the plans the player holds.
    void RefreshState();
    void Purchase(const ProductConfig& plan, const std::optional<std::string>& event);
    void OnPlanPurchased();
    void WritePrices();
    bool IsSubscribedTo(const engine::Ref<ProductConfig>& plan) const;

    engine::Ref<SubscriptionOfferConfig> _offer;
    engine::Ref<ProductConfig> _weekPlan;
    engine::Ref<ProductConfig> _monthPlan;
    engine::Ref<ProductConfig> _weekTrialPlan;
    engine::Ref<engine::Button> _weekBtn;
    engine::Ref<engine::Text> _weekPriceText;
    engine::Ref<engine::Button> _monthBtn;
    engine::Ref<engine::Text> _monthPriceText;
    /// Shown while VIP is on; the shop's VIP indicator (its days left) goes here.
    engine::Ref<engine::SceneObject> _vipIndicatorPanel;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Button> _termsButton;
    engine::Ref<engine::Button> _privacyPolicyButton;
    engine::Ref<engine::Button> _cancelButton;
    engine::Ref<VipLinksConfig> _vipLinksConfig;
    engine::Ref<foundation::UIManager> _uiManager;
    engine::Ref<IAPService> _iapService;
    foundation::EVipOfferPopupPlacement _placement = foundation::EVipOfferPopupPlacement::NotSpecified;
};

}  // namespace store
