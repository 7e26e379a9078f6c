// The phone's in-app purchase service and the services runtime it needs: a store that connects, fetches products
// and purchases, sells, confirms, reports entitlements and replaces subscription plans. Every result comes on a
// later frame, through the events below.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "platform/store_types.h"

namespace platform {

/// How long the store waits between reconnection attempts after a disconnection: from the base delay, times the
/// factor after each failure, up to the maximum.
struct ReconnectPolicy {
    int BaseDelayMs = 1000;
    int MaxDelayMs = 30000;
    double Factor = 2;
};

/// How one subscription plan replaces another on Google Play.
enum class ReplacementMode : int32_t {
    Unknown = 0,
    WithTimeProration = 1,
    ChargeProratedPrice = 2,
    WithoutProration = 3,
    Deferred = 4,
    ChargeFullPrice = 5,
};

/// The purchase service. Operations answer through the events, on a later frame, to every listener.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    virtual void SetReconnectPolicy(const ReconnectPolicy& policy) = 0;
    /// Whether every fetch of purchases also reports each pending order through `PurchasePending`.
    virtual void SetProcessPendingOrdersOnFetch(bool process) = 0;
    /// Connects; `done` comes on a later frame with nothing, or with the reason it failed.
    virtual void Connect(const engine::Object* owner, std::function<void(std::optional<std::string>)> done) = 0;
    virtual bool IsConnected() const = 0;
    /// Answers `ProductsFetched` or `ProductsFetchFailed`.
    virtual void FetchProducts(const std::vector<ProductDefinition>& definitions) = 0;
    /// Answers `PurchasesFetched` or `PurchasesFetchFailed` (after `PurchasePending` for each waiting order).
    virtual void FetchPurchases() = 0;
    /// Buys a product by the game's id: `PurchasePending`, `PurchaseDeferred` or `PurchaseFailed` follows.
    virtual void Purchase(std::string_view productId) = 0;
    /// Confirms a pending order once its content is granted: `PurchaseConfirmed` follows, with the order's state
    /// Confirmed or ConfirmationFailed.
    virtual void Confirm(const Order& order) = 0;
    /// Answers `EntitlementChecked` for one product.
    virtual void CheckEntitlement(std::string_view productId) = 0;
    /// The products of the last successful fetch.
    virtual const std::vector<Product>& Products() const = 0;
    /// The orders of the last successful fetch of purchases (pending, deferred and owned ones).
    virtual const std::vector<Order>& Purchases() const = 0;
    /// Google Play's subscription change: replaces the plan bought by `current` by `newProductId`; the new order
    /// comes back like a purchase.
    virtual void ChangeSubscription(const Order& current, std::string_view newProductId, ReplacementMode mode) = 0;
    /// The subscription information the store builds from a product alone (nothing bought: not subscribed).
    virtual std::optional<SubscriptionInfo> SubscriptionInfoOf(const Product& product) const = 0;

    engine::Event<const std::string&> Disconnected;
    engine::Event<> ProductsFetched;
    engine::Event<const std::string&> ProductsFetchFailed;
    engine::Event<> PurchasesFetched;
    engine::Event<const std::string&> PurchasesFetchFailed;
    engine::Event<const Order&> PurchasePending;
    engine::Event<const Order&> PurchaseConfirmed;
    engine::Event<const Order&> PurchaseDeferred;
    engine::Event<const Order&> PurchaseFailed;
    /// The product (none when the store does not know it) and its status.
    engine::Event<const std::optional<ProductDefinition>&, EntitlementStatus> EntitlementChecked;

    static void Install(PurchaseService* service) { _installed = service; }
    static PurchaseService* Installed() { return _installed; }

private:
    static inline PurchaseService* _installed = nullptr;
};

/// The runtime of services the purchase package needs started before it connects.
class ServicesRuntime {
public:
    virtual ~ServicesRuntime() = default;
    /// Starts the runtime for an environment ("production"); `done` comes on a later frame with nothing, or with
    /// the reason it failed.
    virtual void Initialize(const engine::Object* owner, std::string_view environment,
                            std::function<void(std::optional<std::string>)> done) = 0;

    static void Install(ServicesRuntime* runtime) { _installed = runtime; }
    static ServicesRuntime* Installed() { return _installed; }

private:
    static inline ServicesRuntime* _installed = nullptr;
};

/// Whether the internet counts as reachable now (the `online` setting of the stand-ins).
bool IsInternetReachable();

}  // namespace platform
