// The game's store: connects to the phone's purchase service, fetches the catalogue's products and the player's
// purchases, serves the purchase requests of the hub, follows every order through its states, has the processor
// grant what was bought, and answers price and subscription questions for the shop and the popups.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "foundation/config/launching_manager.h"
#include "foundation/records/store_records.h"
#include "foundation/util/singleton.h"
#include "platform/purchase_service.h"
#include "store/purchasing/granted_orders.h"
#include "store/purchasing/iap_analytics_service.h"
#include "store/purchasing/iap_cache_service.h"
#include "store/purchasing/iap_processor.h"
#include "store/purchasing/iap_subscription_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

class NoAdsService;
class VipManager;

/// Asked for the price or metadata of a product the store has not fetched; callers keep the US-dollar price.
class ProductNotFetched : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The store service, a scene manager built by its launch step.
class IAPService final : public foundation::Singleton<IAPService> {
public:
    static constexpr int kReconnectBaseDelayMs = 1000;
    static constexpr int kReconnectMaxDelayMs = 30000;
    static constexpr double kReconnectFactor = 2;
    static constexpr double kReachabilityPollSeconds = 1;
    static constexpr double kReconnectDelaySeconds = 5;

    void Describe(engine::Fields& fields) override;

    /// Keeps the launch step's callback and starts connecting; the callback runs once, when the store is ready
    /// or when connecting or fetching has failed.
    void Initialize(std::function<void()> processNextLauncherCallback);
    /// Runs `action` now once the store is initialised, else when it is; a throwing action is logged.
    static void InvokeOnInit(std::function<void()> action);
    static bool IsInitialized() { return _isInitialized; }
    static bool IsConnected() { return _isConnected; }
    /// Forgets both flags and the waiting actions (a fresh game in the same process).
    static void ResetStatics();

    /// Asks the store for the purchases again, which grants again what the player owns; nothing when offline.
    void RestoreTransactions();
    bool IsSubscribedTo(const SubscriptionOfferConfig& offer) const;
    bool IsSubscribedTo(const std::string& productId) const;
    /// The remaining time of the first tier of the offer the player holds; zero when none is held.
    std::chrono::seconds GetSubscriptionRemainingTime(const SubscriptionOfferConfig& offer) const;
    /// The store's price text of a fetched product ("$4.99"); throws ProductNotFetched.
    std::string GetLocalizedPriceString(const std::string& productId) const;
    /// The store's metadata of a fetched product; throws ProductNotFetched.
    platform::ProductMetadata GetProductMetadata(const std::string& productId) const;

    /// The hub requests, also callable directly.
    void PurchaseInstantOffer(const std::shared_ptr<foundation::InstantOfferRequest>& request);
    void PurchaseSubscriptionOffer(const std::shared_ptr<foundation::SubscriptionOfferRequest>& request);
    /// Whether a request for the product waits for the store's answer.
    bool IsPurchaseInitiated(const std::string& productId) const { return _initiatedPurchases.contains(productId); }

    const engine::Ref<IAPConfig>& Config() const { return _iapConfig; }
    /// Exist once Initialize has run.
    IAPSubscriptionService* SubscriptionService() const { return _iapSubscriptionService.get(); }
    IAPCacheService* CacheService() const { return _iapCacheService.get(); }

private:
    engine::Routine InitializeAsync();
    void ConnectToStore();
    engine::Routine TryReconnectOnInternetEnable();
    void CompleteInitialization();
    void RunLaunchCallback();
    /// Marks the product, caches its analytics data and keeps the callback; false when it is marked already.
    bool BeginPurchase(const std::string& productId, const std::string& storeSpecificId, bool isSubscriptionChange,
                       const std::vector<std::string>& additionalEvents, std::function<void()> onCompleted);
    void CheckAllEntitlements();

    void OnStoreDisconnected(const std::string& reason);
    void OnProductsFetched();
    void OnProductsFetchFailed(const std::string& reason);
    void OnPurchasesFetched();
    void OnPurchasesFetchFailed(const std::string& reason);
    void OnPurhcasePending(const platform::Order& order);
    void OnPurchaseConfirmed(const platform::Order& order);
    void OnPurchaseDeferred(const platform::Order& order);
    void OnPurchaseFailed(const platform::Order& order);
    void OnCheckEntitlement(const std::optional<platform::ProductDefinition>& product,
                            platform::EntitlementStatus status);

    engine::Ref<IAPConfig> _iapConfig;

    static inline bool _isInitialized = false;
    static inline bool _isConnected = false;
    static inline std::vector<std::function<void()>> _onInitActions;

    std::function<void()> _processNextLauncherCallback;
    platform::PurchaseService* _controller = nullptr;
    std::unique_ptr<IAPCacheService> _iapCacheService;
    std::unique_ptr<IAPAnalyticsService> _iapAnalyticsService;
    std::unique_ptr<IAPProcessor> _iapProcessor;
    std::unique_ptr<IAPSubscriptionService> _iapSubscriptionService;
    engine::Ref<VipManager> _vipService;
    engine::Ref<NoAdsService> _noAdsService;
    engine::Ref<publisher_kit::AdsManager> _adsManager;
    std::set<std::string> _initiatedPurchases;
    std::map<std::string, std::function<void()>> _purchaseCompletedCallbacks;
    GrantedOrders _grantedOrders;
    /// Products whose order failed to confirm in this run: their entitlement hint asks for no new fetch, which
    /// would only confirm again at once and fail again. The next start delivers the order again.
    std::set<std::string> _unconfirmedProducts;
    bool _connectAttemptEnded = false;
    bool _started = false;
};

/// The launch step that starts the store service.
class IAPServiceLauncher final : public foundation::Launcher {
public:
    void Run(std::function<void(foundation::Launcher&)> completeCallback) override;
};

/// The launch step that starts the services runtime the purchase service needs, before the store connects.
class ServicesRuntimeLauncher final : public foundation::Launcher {
public:
    static constexpr const char* _environment = "production";
    void Run(std::function<void(foundation::Launcher&)> completeCallback) override;

private:
    engine::Routine InitializeServices(std::function<void(foundation::Launcher&)> completeCallback);

    bool _done = false;
    std::optional<std::string> _error;
};

/// The launch step that initialises the VIP manager; it completes in the frame it starts.
class VipManagerLauncher final : public foundation::Launcher {
public:
    void Run(std::function<void(foundation::Launcher&)> completeCallback) override;
};

}  // namespace store
