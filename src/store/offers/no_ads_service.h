// Being free of advertisements: the no-ads pack and the starter pack with no-ads take them away for good, VIP while
// it is on. The service answers that for the whole game and tells the player after such a purchase; its companion
// offers the no-ads pack once, after an interstitial, to a player who has passed enough levels.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "foundation/util/singleton.h"

namespace foundation {
class UIManager;
}

namespace gameplay {
class StatsTracker;
}

namespace store {

class ProductConfig;
class SubscriptionOfferConfig;
class VipManager;

/// Whether the player sees advertisements; the advertisement layer asks it before every interstitial and banner.
class NoAdsService final : public foundation::Singleton<NoAdsService> {
public:
    void Describe(engine::Fields& fields) override;

    /// A no-ads product is owned, or VIP is on.
    bool HasNoAds() const;
    bool IsNonConsumableProductWithNoAds(const std::string& productId) const;
    bool IsNonConsumableProductWithNoAdsPurchased() const;

protected:
    void OnCreate() override;

private:
    void OnPurchaseCompleted(const std::string& productId);

    engine::Ref<ProductConfig> _noAdsProduct;
    engine::Ref<ProductConfig> _starterPackNoAdsProduct;
    /// Kept for the scene's editors; the VIP offer the service reads is the VIP manager's.
    engine::Ref<SubscriptionOfferConfig> _vipOffer;
    engine::Ref<VipManager> _vipManager;
    engine::Ref<foundation::UIManager> _uiManager;
};

/// Offers the no-ads pack once per installation, after the first interstitial closed (or interstitial stage
/// reached) once the last passed level has reached the remote `No_Ads_First_show_after_level`.
class NoAdsOfferService final : public foundation::Singleton<NoAdsOfferService> {
public:
    /// Listens to interstitial closings, unless it does already.
    void SubscribeToHubEvents();
    /// Shows the offer when it was never shown, the player still sees advertisements and the level allows it.
    void OfferNoAdsIfNeeded();
    bool LevelForNoAdsOfferAllowed() const;
    void ShowNoAdsPopup();
    void UnsubscribeFromHubEvents();

protected:
    void OnCreate() override;

private:
    engine::Ref<foundation::UIManager> _uiManager;
    engine::Ref<gameplay::StatsTracker> _statsTracker;
    engine::Ref<NoAdsService> _noAdsService;
    /// The hub subscriptions while the service listens; empty once disposed.
    std::optional<std::vector<engine::Subscription>> _hubEventsSub;
};

}  // namespace store
