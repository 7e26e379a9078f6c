// The shop's button that takes the advertisements away for good; a player free of them (also through VIP) does not
// see it.
#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

class NoAdsService;
class VipManager;

/// Hidden until the VIP manager is initialised (VIP counts as no-ads), then shown exactly while the player still
/// sees advertisements. Its price is the dollar price until the store gives its own, so it is never blank offline.
class NoAdsButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void ReviseState();

protected:
    void OnCreate() override;

private:
    void OnVipInitialized();
    void Purchase();
    void OnPurchased(const std::string& productId);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<InstantOfferConfig> _noAdsOffer;
    std::string _specificPurchaseEvent;
    std::string _secondPurchaseEvent;
    engine::Ref<NoAdsService> _noAdsService;
    engine::Ref<VipManager> _vipManager;
    bool _initialized = false;
};

}  // namespace store
