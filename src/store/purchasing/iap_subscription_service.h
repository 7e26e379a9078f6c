// The store service's companion for subscriptions: which plan of an offer the player holds, buying a plan or
// changing from the held plan to another, and a subscription's remaining time.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/purchase_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

/// Answers subscription questions from the saved entitlements and the purchase service's orders.
class IAPSubscriptionService {
public:
    IAPSubscriptionService(platform::PurchaseService* controller, platform::ReplacementMode googlePlayReplacementMode)
        : _controller(controller), _googlePlayReplacementMode(googlePlayReplacementMode) {}

    bool IsSubscribedTo(const std::string& productId) const;
    /// The first tier of the offer, in tier order, that the player holds; false and an empty id when none is.
    bool TryGetCurrentSubscriptionTierId(const SubscriptionOfferConfig& offer, std::string& tierId) const;
    /// A tier is held and it is not `newTierId`.
    bool IsSubscriptionChange(const SubscriptionOfferConfig& offer, const std::string& newTierId) const;
    /// Buys the tier, or replaces the held tier by it on Google Play. False when the tier's product was not
    /// fetched: then nothing is asked of the store. A change whose held plan has no order is bought plainly.
    bool PurchaseSubscriptionGooglePlay(const SubscriptionOfferConfig& offer, const std::string& newTierId);
    bool Purchase(const SubscriptionOfferConfig& offer, const std::string& newTierId) {
        return PurchaseSubscriptionGooglePlay(offer, newTierId);
    }
    /// The remaining time of the product's subscription; zero when the store knows nothing of it.
    std::chrono::seconds GetRemainingTime(const std::string& productId) const;
    std::optional<platform::SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const;
    const platform::Product* FindProduct(const std::string& productId) const;
    const platform::Order* FindPurchasedOrder(const std::string& productId) const;
    platform::ReplacementMode GooglePlayReplacementMode() const { return _googlePlayReplacementMode; }

private:
    platform::PurchaseService* _controller;
    platform::ReplacementMode _googlePlayReplacementMode;
};

}  // namespace store
