/*
 * Combines two sources: the saved entitlements say which plan the player holds, and the purchase
 * service's fetched products and orders say what can be bought, replaced or timed. A purchase
 * first needs the new plan among the fetched products, then looks for the order behind the held
 * plan to decide between a change and a plain purchase. Remaining time is read from the order if
 * there is one, otherwise from the product. The answers therefore depend on what the store has
 * fetched so far.
 */
#include "store/purchasing/iap_subscription_service.h"

#include "engine/core/log.h"
#include "foundation/profile/player_profile.h"

namespace store {

bool IAPSubscriptionService::IsSubscribedTo(const std::string& productId) const {
    return foundation::PlayerProfile::Entitlements().contains(productId);
}

// Tier order decides when several are saved. With tiers A, B, C and both B and C held, the result
// is B.
bool IAPSubscriptionService::TryGetCurrentSubscriptionTierId(const SubscriptionOfferConfig& offer,
                                                             std::string& tierId) const {
    for (const engine::Ref<ProductConfig>& tier : offer.SubscriptionTiers()) {
        if (tier && IsSubscribedTo(tier->Id())) {
            tierId = tier->Id();
            return true;
        }
    }
    // Cleared so that a caller reusing its string does not take an old id for a held tier.
    tierId.clear();
    return false;
}

bool IAPSubscriptionService::IsSubscriptionChange(const SubscriptionOfferConfig& offer,
                                                  const std::string& newTierId) const {
    std::string held;
    // The first call fills `held` before the comparison reads it, so the order of the two operands
    // matters.
    return TryGetCurrentSubscriptionTierId(offer, held) && held != newTierId;
}

bool IAPSubscriptionService::PurchaseSubscriptionGooglePlay(const SubscriptionOfferConfig& offer,
                                                            const std::string& newTierId) {
    // Checked before anything is sent, so false tells the caller that no answer will come and that
    // it must undo its own mark.
    if (!_controller || !FindProduct(newTierId))
        return false;
    std::string held;
    const platform::Order* heldOrder = nullptr;
    // Asking for the plan already held leaves the order null and so goes through the plain
    // purchase below.
    if (TryGetCurrentSubscriptionTierId(offer, held) && held != newTierId)
        heldOrder = FindPurchasedOrder(held);
    // With no order behind the held plan (a plan granted in an earlier run and gone from the store since) there is
    // nothing to replace: the new plan is bought like any product.
    if (!heldOrder) {
        _controller->Purchase(newTierId);
        return true;
    }
    // The order is passed on immediately; the pointer leads into the service's list of purchases
    // and should not be kept across a fetch.
    _controller->ChangeSubscription(*heldOrder, newTierId, _googlePlayReplacementMode);
    return true;
}

std::chrono::seconds IAPSubscriptionService::GetRemainingTime(const std::string& productId) const {
    const std::optional<platform::SubscriptionInfo> info = GetSubscriptionInfo(productId);
    return info ? info->RemainingTime : std::chrono::seconds{0};
}

std::optional<platform::SubscriptionInfo> IAPSubscriptionService::GetSubscriptionInfo(
    const std::string& productId) const {
    // An order is preferred because its cart item carries the subscription details. The result can
    // still be empty if the item has none.
    if (const platform::Order* order = FindPurchasedOrder(productId)) {
        try {
            for (const platform::CartItem& item : order->Cart) {
                if (item.Product.Id == productId)
                    return item.Subscription;
            }
        } catch (const std::exception& error) {
            engine::Log::Debug("[IAP] Subscription info failed: {}", error.what());
        }
        // The order was found through an item with this id, so the loop returns unless reading the
        // details threw. The product is not tried as a substitute then.
        return std::nullopt;
    }
    // With no order the store is asked through the product. FindProduct also returns null without
    // a service, so `_controller` is valid below.
    const platform::Product* product = FindProduct(productId);
    if (!product)
        return std::nullopt;
    try {
        return _controller->SubscriptionInfoOf(*product);
    } catch (const std::exception& error) {
        engine::Log::Debug("[IAP] Subscription info failed: {}", error.what());
        return std::nullopt;
    }
}

const platform::Product* IAPSubscriptionService::FindProduct(const std::string& productId) const {
    if (!_controller)
        return nullptr;
    for (const platform::Product& product : _controller->Products()) {
        if (product.Definition.Id == productId)
            return &product;
    }
    return nullptr;
}

// Returns the first order whose cart holds the product, at any position in the cart. The pointer
// belongs to the purchase service, as does the one from FindProduct.
const platform::Order* IAPSubscriptionService::FindPurchasedOrder(const std::string& productId) const {
    if (!_controller)
        return nullptr;
    for (const platform::Order& order : _controller->Purchases()) {
        for (const platform::CartItem& item : order.Cart) {
            if (item.Product.Id == productId)
                return &order;
        }
    }
    return nullptr;
}

}  // namespace store
