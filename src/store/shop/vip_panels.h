// The VIP widgets of the shop and the VIP windows: the plan panel with its week and month prices, the entry panel
// with its subscribe, week-trial and terms buttons, a plain button to the VIP offer, and a closable window.
#pragma once

#include <map>
#include <string>

#include "engine/content/fields.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_manager.h"
#include "store/purchasing/store_catalogue.h"
#include "store/shop/vip_timers.h"

namespace store {

class VipManager;

/// The analytics events a VIP purchase carries for where it was offered: none for `NotSpecified`.
class VipPlacementEvents {
public:
    /// "IAP_subscription_week" from the shop, "PopUp_subscription_week" from the lobby's prompt.
    static const std::map<foundation::EVipOfferPopupPlacement, std::string>& Week();
    static const std::map<foundation::EVipOfferPopupPlacement, std::string>& Month();
};

/// The week and month plans with their prices. A week subscriber is offered only the month; a month subscriber
/// sees neither, and both see the days counter. `PurchaseCompleted` fires after a plan bought here.
class VipPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void SetPlacement(foundation::EVipOfferPopupPlacement placement) { _placement = placement; }
    foundation::EVipOfferPopupPlacement Placement() const { return _placement; }
    void ReviseState();

    engine::Subject<> PurchaseCompleted;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;

private:
    void Purchase(const engine::Ref<ProductConfig>& plan,
                  const std::map<foundation::EVipOfferPopupPlacement, std::string>& events);
    void OnPurchased(const std::string& productId);

    engine::Ref<SubscriptionOfferConfig> _offer;
    engine::Ref<ProductConfig> _weekPlan;
    engine::Ref<ProductConfig> _monthPlan;
    engine::Ref<engine::Button> _weekBtn;
    engine::Ref<engine::Text> _weekPriceText;
    engine::Ref<engine::Button> _monthBtn;
    engine::Ref<engine::Text> _monthPriceText;
    engine::Ref<VipDaysTimer> _timer;
    foundation::EVipOfferPopupPlacement _placement = foundation::EVipOfferPopupPlacement::NotSpecified;
};

/// The shop's VIP entry: subscribe opens the VIP offer, the week trial opens the trial offer while its window is
/// open, terms opens the terms. A VIP player sees the indicator in their place.
class VipSubscriptionPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void ReviseState();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void OnPurchased(const std::string& productId);

    engine::Ref<SubscriptionOfferConfig> _offer;
    engine::Ref<engine::Button> _termsButton;
    engine::Ref<VipIndicatorPanel> _vipIndicatorPanel;
    engine::Ref<engine::Button> _subscribeBtn;
    engine::Ref<engine::Button> _weekTrialBtn;
    engine::Ref<VipManager> _vipManager;
    engine::Ref<foundation::UIManager> _uiManager;
};

/// Opens the VIP offer, as the shop's.
class VipSubscriptionButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<foundation::UIManager> _uiManager;
};

/// A plain subscription window: hidden until shown, closed by its button.
class SubscriptionPopup final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void Show();
    void Hide();

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Button> _closeBtn;
};

}  // namespace store
