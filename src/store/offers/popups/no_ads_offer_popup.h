// The offer to remove advertisements for good, after an interstitial or from the banner's close button.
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
class InstantOfferConfig;

/// "NoAdsOfferPopup": buys the no-ads pack, and stays open while the purchase runs.
class NoAdsOfferPopup final : public foundation::UIPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::NoAdsOfferPopup; }
    void Subscribe() override;

protected:
    void OnStart() override;

private:
    void Purchase();

    engine::Ref<InstantOfferConfig> _offer;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Button> _acceptBtn;
    engine::Ref<engine::Button> _rejectBtn;
    engine::Ref<IAPService> _iapService;
};

/// "NoAdsInfoPopup": tells the player that advertisements are gone; its words are content.
class NoAdsInfoPopup final : public foundation::UIPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::NoAdsInfoPopup; }
    void Subscribe() override;

private:
    engine::Ref<engine::Button> _closeButton;
};

/// "VipTermsPopup": the terms of the VIP subscription, over the VIP popups; its words are content.
class VipTermsPopup final : public foundation::UIPopup {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::PopupNames::VipTermsPopup; }
    void Subscribe() override;

private:
    engine::Ref<engine::Button> _closeBtn;
};

}  // namespace store
