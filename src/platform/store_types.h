// Records the purchase service hands to the game: products with their localized prices, orders with their cart,
// subscription information and entitlement statuses.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/decimal.h"

namespace platform {

/// How the phone's store classifies a product.
enum class ProductType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

/// What the store says the player holds of one product.
enum class EntitlementStatus : int32_t {
    Undetermined = 0,
    NotEntitled = 1,
    EntitledUntilConsumed = 2,   ///< a consumable paid for and not yet confirmed
    EntitledButNotFinished = 3,  ///< a non-consumable or subscription paid for and not yet confirmed
    FullyEntitled = 4,
};

/// A product as the game declares it to the store: its own id, the store's id for it and its type.
struct ProductDefinition {
    std::string Id;
    std::string StoreSpecificId;
    ProductType Type = ProductType::Consumable;
};

/// What the store tells of a product, in the player's currency.
struct ProductMetadata {
    std::string LocalizedPriceString;  ///< as the store formats it, currency included: "$4.99", "4,99 €"
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;
    Decimal LocalizedPrice;
};

/// A fetched product.
struct Product {
    ProductDefinition Definition;
    ProductMetadata Metadata;
};

/// A subscription's state as the store reports it.
struct SubscriptionInfo {
    std::string ProductId;
    bool IsSubscribed = false;
    bool IsFreeTrial = false;
    bool IsAutoRenewing = false;
    std::chrono::seconds RemainingTime{0};
    int64_t PurchaseUnixSeconds = 0;
    int64_t ExpireUnixSeconds = 0;
};

/// One product of an order.
struct CartItem {
    ProductDefinition Product;
    /// Subscriptions only.
    std::optional<platform::SubscriptionInfo> Subscription;
};

/// Where an order stands.
enum class OrderState : int32_t {
    Pending = 0,             ///< paid, waiting for the game to grant it and confirm
    Confirmed = 1,           ///< the game confirmed it
    Deferred = 2,            ///< waiting for someone's approval; nothing paid yet
    Failed = 3,              ///< cancelled or refused; nothing paid
    ConfirmationFailed = 4,  ///< paid, but the confirmation did not go through: the order stays pending
};

/// A purchase order with its cart (one product for the game's purchases).
struct Order {
    std::string TransactionId;
    std::vector<CartItem> Cart;
    OrderState State = OrderState::Pending;
    Decimal Price;
    std::string CurrencyCode;
    std::string FailureReason;

    /// The first product's id, or empty for an empty cart.
    const std::string& ProductId() const {
        static const std::string kNone;
        return Cart.empty() ? kNone : Cart.front().Product.Id;
    }
};

}  // namespace platform
