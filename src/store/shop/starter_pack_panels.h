// The shop's starter-pack panels: the pack's full price crossed out beside the price charged, and a buy button.
// After the purchase the pack's take popup plays its reward.
#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/ui/ui_manager.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Sells one starter pack; the two packs' panels differ only in the popup that follows the purchase.
class StarterPackPanel : public engine::Component {
public:
    /// How many times the charged price the full price shows.
    static constexpr int kFullPriceFactor = 10;

    void Describe(engine::Fields& fields) override;

    /// Runs once the store has confirmed the pack.
    virtual void OnPurchaseCompleted() {}
    /// The dollar texts: ten times the price, and the price ("$49.90", "$4.99").
    void WriteFallbackTexts();
    /// The store's texts: its currency code and ten times its price, and its price text; the dollar texts on any
    /// failure.
    void WriteLocalizedTexts();

protected:
    void OnCreate() override;

private:
    void Purchase();

    engine::Ref<InstantOfferConfig> _startPackOffer;
    engine::Ref<engine::Text> _fullPriceText;
    engine::Ref<engine::Text> _discountedPriceText;
    engine::Ref<engine::Button> _buyPackButton;
};

/// The pack with no-ads; its purchase opens "TakeStarterPackNoAdsPopup".
class StarterPackNoAdsPanel final : public StarterPackPanel {
public:
    void OnPurchaseCompleted() override;

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
};

/// The pack with Zuvadar; its purchase opens "TakeStarterPackZuvadarPopup".
class StarterPackZuvadarPanel final : public StarterPackPanel {
public:
    void OnPurchaseCompleted() override;

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
};

}  // namespace store
