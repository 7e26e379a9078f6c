// What the store service grants to beyond the player record: the VIP and no-ads services of the offers, found as
// scene singletons by these interfaces. A scene without them still sells; their grants are then skipped.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace store {

class SubscriptionOfferConfig;

/// The VIP subscription's manager, as the store service and the VIP launch step see it.
class IVipService {
public:
    virtual ~IVipService() = default;
    /// Reads the saved VIP state and starts the daily reward; the VIP launch step calls it once.
    virtual void Initialize() = 0;
    /// The VIP subscription offer.
    virtual engine::Ref<SubscriptionOfferConfig> Offer() const = 0;
    /// Turns VIP on in the record, once a tier is granted.
    virtual void EnableVip() = 0;
};

/// The no-ads service, as the purchase processor sees it.
class INoAdsService {
public:
    virtual ~INoAdsService() = default;
    /// Whether the product is one of the non-consumables that take the advertisements away.
    virtual bool IsNonConsumableProductWithNoAds(const std::string& productId) const = 0;
};

}  // namespace store
