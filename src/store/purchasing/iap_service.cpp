/*
 * Runs the store from launch to grant as a chain of events. Initialize builds the helper services
 * and connects; a connection fetches products, fetched products fetch purchases, and the first
 * fetched purchases finish initialization and check entitlements. A purchase request marks its
 * product and asks the store, whose answers arrive in the order handlers: a pending order is
 * granted, saved and then confirmed, and a confirmed one reports analytics and runs the
 * requester's callback. Launch steps at the end start this service and its neighbours, and each
 * failure on the way still releases the launch callback.
 */
#include "store/purchasing/iap_service.h"

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "publisher_kit/ads/ads_manager.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"

namespace store {

using foundation::Hub;
using foundation::PlayerProfile;
using platform::EntitlementStatus;
using platform::ProductType;

// The catalogue feeds both the processor and the product fetch, so the field is declared as
// required.
void IAPService::Describe(engine::Fields& fields) {
    fields.Required("iapConfig", _iapConfig);
}

// The flags and the queue are static and outlive an instance, so they need clearing by hand.
// Waiting actions are dropped here, not run.
void IAPService::ResetStatics() {
    _isInitialized = false;
    _isConnected = false;
    _onInitActions.clear();
}

// Before initialization even an empty action is queued; CompleteInitialization skips it when it
// drains the queue. Afterwards the action runs inside this call, and an exception from it reaches
// the caller instead of being logged.
void IAPService::InvokeOnInit(std::function<void()> action) {
    if (!_isInitialized) {
        _onInitActions.push_back(std::move(action));
        return;
    }
    if (action)
        action();
}

// Initialization ---------------------------------------------------------------------------------------------

void IAPService::Initialize(std::function<void()> processNextLauncherCallback) {
    // The callback is stored before the started check, so a repeated call replaces the one still
    // waiting but never sets up the listeners or connects a second time.
    _processNextLauncherCallback = std::move(processNextLauncherCallback);
    if (_started)
        return;
    _started = true;
    StartRoutine(InitializeAsync());
}

// Builds everything the store events touch, then attaches the listeners, and connects last, so
// that no answer can arrive before its handler and the services behind it exist.
engine::Routine IAPService::InitializeAsync() {
    _vipService = VipManager::Instance();
    _noAdsService = NoAdsService::Instance();
    _adsManager = publisher_kit::AdsManager::Instance();

    _controller = platform::PurchaseService::Installed();
    // Without a purchase service the launch still goes on. The initialized flag stays false, so
    // actions given to InvokeOnInit keep waiting and purchase requests are turned away.
    if (!_controller) {
        engine::Log::Error("IAPService:: No purchase service is installed");
        RunLaunchCallback();
        co_return;
    }
    _controller->SetReconnectPolicy({kReconnectBaseDelayMs, kReconnectMaxDelayMs, kReconnectFactor});
    // A fetch of purchases thereby also delivers unfinished orders to the pending handler. The
    // restore and the consumable hint in OnCheckEntitlement rely on this to get a waiting order
    // granted and confirmed.
    _controller->SetProcessPendingOrdersOnFetch(true);
    _iapSubscriptionService =
        std::make_unique<IAPSubscriptionService>(_controller, platform::ReplacementMode::ChargeFullPrice);
    _iapCacheService = std::make_unique<IAPCacheService>();
    _iapCacheService->Load();
    _iapAnalyticsService = std::make_unique<IAPAnalyticsService>();
    _iapProcessor = std::make_unique<IAPProcessor>(_iapConfig, _vipService, _adsManager, _noAdsService);
    // Loaded before the pending listener is attached: an order left from an earlier run may be
    // delivered by the first fetch, and it must be recognised as granted or its currency would be
    // paid twice.
    _grantedOrders.Load();

    _controller->Disconnected.AddListener(this, [this](const std::string& reason) { OnStoreDisconnected(reason); });
    _controller->ProductsFetched.AddListener(this, [this] { OnProductsFetched(); });
    _controller->ProductsFetchFailed.AddListener(this,
                                                 [this](const std::string& reason) { OnProductsFetchFailed(reason); });
    _controller->PurchasesFetched.AddListener(this, [this] { OnPurchasesFetched(); });
    _controller->PurchasesFetchFailed.AddListener(
        this, [this](const std::string& reason) { OnPurchasesFetchFailed(reason); });
    _controller->PurchasePending.AddListener(this, [this](const platform::Order& order) { OnPurhcasePending(order); });
    _controller->PurchaseConfirmed.AddListener(this,
                                               [this](const platform::Order& order) { OnPurchaseConfirmed(order); });
    _controller->PurchaseDeferred.AddListener(this,
                                              [this](const platform::Order& order) { OnPurchaseDeferred(order); });
    _controller->PurchaseFailed.AddListener(this, [this](const platform::Order& order) { OnPurchaseFailed(order); });
    _controller->EntitlementChecked.AddListener(
        this, [this](const std::optional<platform::ProductDefinition>& product, EntitlementStatus status) {
            OnCheckEntitlement(product, status);
        });

    ConnectToStore();
    // Waits for the answer to the connect call, success or failure alike. Only when the phone is
    // offline at that moment does the polling for a network begin.
    co_await engine::Until([this] { return _connectAttemptEnded; });
    if (!platform::IsInternetReachable())
        StartRoutine(TryReconnectOnInternetEnable());
}

// Serves the first attempt and the later reconnect. On the reconnect the launch callback has
// normally been used up already, so RunLaunchCallback then does nothing and only the connection
// state and the fetch matter.
void IAPService::ConnectToStore() {
    _connectAttemptEnded = false;
    _controller->Connect(this, [this](std::optional<std::string> error) {
        _connectAttemptEnded = true;
        if (error) {
            _isConnected = false;
            RunLaunchCallback();
            engine::Log::Debug("[IAP] Connect failed: {}", *error);
            return;
        }
        _isConnected = true;
        // First link of the fetch chain; the answer comes to OnProductsFetched or
        // OnProductsFetchFailed.
        _controller->FetchProducts(_iapConfig->GetProductDefinitions());
    });
}

engine::Routine IAPService::TryReconnectOnInternetEnable() {
    while (!platform::IsInternetReachable())
        co_await engine::RealSeconds(kReachabilityPollSeconds);
    co_await engine::RealSeconds(kReconnectDelaySeconds);
    ConnectToStore();
}

void IAPService::RunLaunchCallback() {
    // Moved out and cleared before the call, so several failures in a row, or a failure after
    // success, cannot complete the launch step twice, and a callback that leads back here finds
    // nothing to run.
    std::function<void()> callback = std::move(_processNextLauncherCallback);
    _processNextLauncherCallback = nullptr;
    if (callback)
        callback();
}

// Reached after every successful fetch of purchases, restores included. The guard lets only the
// first one through, which keeps the hub subscriptions single; a second subscription would handle
// each request twice.
void IAPService::CompleteInitialization() {
    if (_isInitialized)
        return;
    Hub::ForceRefreshSoftCurrency.Publish();
    Hub::ForceRefreshZuvadar.Publish();
    Hub::ForceRefreshKeys.Publish();
    Hub::PurchaseInstantOffer.Subscribe(this, [this](const std::shared_ptr<foundation::InstantOfferRequest>& request) {
        PurchaseInstantOffer(request);
    });
    Hub::PurchaseSubscriptionOffer.Subscribe(
        this, [this](const std::shared_ptr<foundation::SubscriptionOfferRequest>& request) {
            PurchaseSubscriptionOffer(request);
        });
    Hub::RestorePurchases.Subscribe(this, [this] { RestoreTransactions(); });
    // Set before the launch callback and the waiting actions run, so that an InvokeOnInit call
    // made from one of them executes at once instead of joining a queue that is already being
    // drained.
    _isInitialized = true;
    RunLaunchCallback();
    // The queue is taken into a local list because an action may call back into this class, and
    // changing the vector during the loop would invalidate its iterators.
    std::vector<std::function<void()>> actions = std::move(_onInitActions);
    _onInitActions.clear();
    for (const std::function<void()>& action : actions) {
        if (!action)
            continue;
        // Each action has its own try block: if the second of three throws, it is logged and the
        // third still runs.
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error("IAPService:: An action waiting for the store failed: {}", error.what());
        }
    }
}

// Fetch results ----------------------------------------------------------------------------------------------

void IAPService::OnProductsFetched() {
    // Purchases are asked for only after the products, since the entitlement checks that follow
    // walk the fetched product list.
    _controller->FetchPurchases();
}

void IAPService::OnProductsFetchFailed(const std::string& reason) {
    engine::Log::Debug("[IAP] Products fetch failed: {}", reason);
    // The game starts without a ready store: initialization is not completed, so the hub requests
    // stay unsubscribed and the waiting actions stay queued until some later fetch of purchases
    // succeeds.
    RunLaunchCallback();
}

void IAPService::OnPurchasesFetched() {
    // Must come before the check, because CheckAllEntitlements returns at once while the store is
    // not initialized.
    CompleteInitialization();
    CheckAllEntitlements();
}

void IAPService::OnPurchasesFetchFailed(const std::string& reason) {
    engine::Log::Debug("[IAP] Purchases fetch failed: {}", reason);
    RunLaunchCallback();
}

void IAPService::OnStoreDisconnected(const std::string& reason) {
    engine::Log::Debug("[IAP] Store disconnected: {}", reason);
    // From here RestoreTransactions does nothing until a connect succeeds. The initialized flag is
    // left alone, as the subscriptions and services remain in place.
    _isConnected = false;
    RunLaunchCallback();
}

// Takes the same path as the fetch at launch: OnPurchasesFetched checks each product, and
// OnCheckEntitlement grants the lasting ones with the restoring flag set.
void IAPService::RestoreTransactions() {
    if (_controller && _isConnected)
        _controller->FetchPurchases();
}

// Queries ----------------------------------------------------------------------------------------------------

bool IAPService::IsSubscribedTo(const SubscriptionOfferConfig& offer) const {
    for (const engine::Ref<ProductConfig>& tier : offer.SubscriptionTiers()) {
        if (tier && IsSubscribedTo(tier->Id()))
            return true;
    }
    return false;
}

bool IAPService::IsSubscribedTo(const std::string& productId) const {
    // Reads the saved profile instead of asking the store, so the answer is available offline and
    // before initialization. It is as current as the last grant or restore.
    return PlayerProfile::Entitlements().contains(productId);
}

std::chrono::seconds IAPService::GetSubscriptionRemainingTime(const SubscriptionOfferConfig& offer) const {
    try {
        for (const engine::Ref<ProductConfig>& tier : offer.SubscriptionTiers()) {
            // The first held tier ends the search, even if its remaining time is zero; later tiers
            // are not consulted.
            if (tier && IsSubscribedTo(tier->Id()))
                return _iapSubscriptionService ? _iapSubscriptionService->GetRemainingTime(tier->Id())
                                               : std::chrono::seconds{0};
        }
    } catch (const std::exception& error) {
        engine::Log::Error("IAPService:: Failed to read a subscription's remaining time: {}", error.what());
    }
    return std::chrono::seconds{0};
}

// Searches the products fetched so far and returns a copy, which stays valid when a later fetch
// replaces the list. Before the service is set up it throws just as for an unknown id.
platform::ProductMetadata IAPService::GetProductMetadata(const std::string& productId) const {
    if (_controller) {
        for (const platform::Product& product : _controller->Products()) {
            if (product.Definition.Id == productId)
                return product.Metadata;
        }
    }
    throw ProductNotFetched("IAPService:: The store has not fetched the product " + productId);
}

std::string IAPService::GetLocalizedPriceString(const std::string& productId) const {
    return GetProductMetadata(productId).LocalizedPriceString;
}

// Purchase requests ------------------------------------------------------------------------------------------

void IAPService::PurchaseInstantOffer(const std::shared_ptr<foundation::InstantOfferRequest>& request) {
    if (!request || !request->Offer || !request->Offer->Product()) {
        engine::Log::Error("IAPService:: A purchase request names no offer or product");
        return;
    }
    const ProductConfig& product = *request->Offer->Product();
    // The service is tested before BeginPurchase so that no mark is left for a request that cannot
    // be sent. The mark is in turn set before Purchase, so the store's answer always finds it,
    // however early it comes.
    if (!_controller || !BeginPurchase(product.Id(), product.StoreSpecificId(), false, request->AdditionalEvents,
                                       request->OnPurchaseCompleted))
        return;
    _controller->Purchase(product.Id());
}

void IAPService::PurchaseSubscriptionOffer(const std::shared_ptr<foundation::SubscriptionOfferRequest>& request) {
    if (!request || !request->Offer) {
        engine::Log::Error("IAPService:: A subscription request names no offer");
        return;
    }
    const SubscriptionOfferConfig& offer = *request->Offer;
    const engine::Ref<ProductConfig> tier = offer.GetTierProduct(request->NewPlanId);
    if (!tier) {
        engine::Log::Error("IAPService:: The subscription offer has no plan {}", request->NewPlanId);
        return;
    }
    // Both conditions are settled before BeginPurchase marks anything: a product still waiting for
    // an answer is ignored, and a missing subscription service leaves no mark behind.
    if (_initiatedPurchases.contains(tier->Id()) || !_iapSubscriptionService)
        return;
    // Determined now, while the entitlements still describe the plan held before the purchase.
    // Holding a monthly tier and asking for a yearly one gives true; holding no tier, or the same
    // one, gives false.
    const bool isChange = _iapSubscriptionService->IsSubscriptionChange(offer, tier->Id());
    if (!BeginPurchase(tier->Id(), tier->StoreSpecificId(), isChange, request->AdditionalEvents,
                       request->OnPurchaseCompleted))
        return;
    if (!_iapSubscriptionService->PurchaseSubscriptionGooglePlay(offer, tier->Id())) {
        // The store never fetched the plan: nothing was asked, so nothing will answer.
        _initiatedPurchases.erase(tier->Id());
        engine::Log::Debug("[IAP] Purchase failed. Reason: the product {} was not fetched", tier->Id());
    }
}

bool IAPService::BeginPurchase(const std::string& productId, const std::string& storeSpecificId,
                               bool isSubscriptionChange, const std::vector<std::string>& additionalEvents,
                               std::function<void()> onCompleted) {
    if (_initiatedPurchases.contains(productId))
        return false;
    // This mark blocks a second request for the same product while the first is open. The pending,
    // deferred and failed handlers each remove it, after which the player can ask again.
    _initiatedPurchases.insert(productId);
    engine::Log::Debug("[IAP] Purchase initiated. Product Id: {}; Store Specific Id: {}", productId, storeSpecificId);
    foundation::PurchaseAnalyticsData data;
    data.Id = productId;
    data.StoreSpecificId = storeSpecificId;
    data.IsSubscriptionChange = isSubscriptionChange;
    data.AdditionalEvents = additionalEvents;
    // Kept in the cache until the order is confirmed, because the order itself does not carry the
    // requester's additional events or the subscription change flag.
    if (_iapCacheService)
        _iapCacheService->AddPendingAnalyticsData(data);
    // One callback is kept per product; a new request replaces what an earlier, unfinished one
    // left. It runs in OnPurchaseConfirmed, not when the order becomes pending.
    _purchaseCompletedCallbacks[productId] = std::move(onCompleted);
    return true;
}

// Orders -----------------------------------------------------------------------------------------------------

void IAPService::OnPurhcasePending(const platform::Order& order) {
    // Read once, before the loop and before the order is added below, so it holds for the whole
    // cart: with three items, either all three are granted or none is.
    const bool granted = _grantedOrders.Contains(order.TransactionId);
    for (const platform::CartItem& item : order.Cart) {
        engine::Log::Debug("[IAP] Purchase pending. Product Id: {}; Store Specific Id: {}", item.Product.Id,
                           item.Product.StoreSpecificId);
        _initiatedPurchases.erase(item.Product.Id);
        // An order granted before (its confirmation failed, or the game stopped before it went through) is only
        // confirmed again: it was paid once.
        if (granted)
            continue;
        _iapProcessor->UnlockContent(item.Product, false);
        PlayerProfile::SetLastPurchaseId(item.Product.StoreSpecificId);
    }
    _grantedOrders.Add(order.TransactionId);
    // Confirmed, the store forgets the order: the grant must be on disk first, or a stop now would lose it.
    if (!PlayerProfile::SaveDataNow()) {
        engine::Log::Error("IAPService:: The order {} stays unconfirmed: its grant could not be saved",
                           order.TransactionId);
        // The id stays in the in-memory list, so if the store delivers the order again in this
        // run, the content is not granted twice and only the save and the confirmation are tried
        // again.
        return;
    }
    // Marked only after the profile save has succeeded, since the list must not call an order
    // saved whose content is not yet on disk.
    _grantedOrders.MarkSavedAndWrite();
    _controller->Confirm(order);
}

void IAPService::OnPurchaseConfirmed(const platform::Order& order) {
    // The event reports failed confirmations too. The order then keeps its entry in the granted
    // list, which makes the next delivery a plain confirmation without a second payout.
    if (order.State != platform::OrderState::Confirmed) {
        for (const platform::CartItem& item : order.Cart) {
            engine::Log::Debug("[IAP] Purchase confirmation failed. Product Id: {}; Store Specific Id: {}Reason: {}",
                               item.Product.Id, item.Product.StoreSpecificId, order.FailureReason);
            // Must precede the check below: the entitlement answers look at this set to decide
            // whether to fetch again.
            _unconfirmedProducts.insert(item.Product.Id);
        }
        CheckAllEntitlements();
        return;
    }
    // A confirmed order is not delivered as pending again, so its entry has served its purpose.
    _grantedOrders.Remove(order.TransactionId);
    for (const platform::CartItem& item : order.Cart) {
        const std::string& id = item.Product.Id;
        _unconfirmedProducts.erase(id);
        engine::Log::Debug("[IAP] Purchase confirmed. Product Id: {}; Store Specific Id: {}", id,
                           item.Product.StoreSpecificId);
        foundation::PurchaseAnalyticsData data;
        // Data exists only if a request was cached for this product. An order without it is
        // completed all the same but is not tracked, and removing the data after tracking keeps
        // one purchase from being counted twice.
        if (_iapCacheService->TryGetPendingAnalyticsData(id, data)) {
            _iapAnalyticsService->TrackPurchaseAnalytics(order, data);
            _iapCacheService->RemovePendingAnalyticsData(id);
        }
        auto callback = _purchaseCompletedCallbacks.find(id);
        if (callback != _purchaseCompletedCallbacks.end()) {
            // Taken out of the map and erased before it runs: the callback may start a new
            // purchase of the same product, and the entry stored by that request must survive.
            std::function<void()> onCompleted = std::move(callback->second);
            _purchaseCompletedCallbacks.erase(callback);
            try {
                if (onCompleted)
                    onCompleted();
            } catch (const std::exception&) {
                // The requester's trouble: the purchase is complete all the same.
            }
        }
        // Published for each item, whether or not a callback was waiting, so listeners also hear
        // of orders completed in a later run than their request.
        Hub::PurchaseCompleted.Publish(id);
    }
    CheckAllEntitlements();
}

// A deferred order grants nothing yet. The mark is lifted, but the completion callback and the
// cached analytics data stay, so they are used if the order is confirmed later.
void IAPService::OnPurchaseDeferred(const platform::Order& order) {
    for (const platform::CartItem& item : order.Cart) {
        foundation::PurchaseAnalyticsData data;
        data.Id = item.Product.Id;
        data.StoreSpecificId = item.Product.StoreSpecificId;
        _iapAnalyticsService->TrackDefferedPurchase(data);
        engine::Log::Debug("[IAP] Purchase deffered. Product Id: {}. Store Specific Id: {}", item.Product.Id,
                           item.Product.StoreSpecificId);
        _initiatedPurchases.erase(item.Product.Id);
    }
}

// Nothing was granted at this point, so lifting the marks is enough to let the player try again.
void IAPService::OnPurchaseFailed(const platform::Order& order) {
    for (const platform::CartItem& item : order.Cart)
        _initiatedPurchases.erase(item.Product.Id);
    engine::Log::Debug("[IAP] Purchase failed. Reason: {}", order.FailureReason);
}

// Entitlements -----------------------------------------------------------------------------------------------

void IAPService::CheckAllEntitlements() {
    // Entitlements are checked only once initialization is complete, when the processor and the
    // listeners are sure to exist.
    if (!_isInitialized || !_controller)
        return;
    // A copy: answers come later, and a fetch may replace the list meanwhile.
    const std::vector<platform::Product> products = _controller->Products();
    for (const platform::Product& product : products) {
        engine::Log::Debug("[IAP] Checking entitlement of {}", product.Definition.Id);
        _controller->CheckEntitlement(product.Definition.Id);
    }
}

// Receives one answer per product asked about in CheckAllEntitlements. Lasting products are
// granted again here; consumables are never granted here, they only prompt a fetch that brings
// their order to the pending handler.
void IAPService::OnCheckEntitlement(const std::optional<platform::ProductDefinition>& product,
                                    EntitlementStatus status) {
    if (!product)
        return;
    const std::string& id = product->Id;
    engine::Log::Debug("[IAP] Entitlement: Product Id: {}; Status={}", id, static_cast<int>(status));
    const bool lasting = product->Type != ProductType::Consumable;
    if (lasting) {
        if (status == EntitlementStatus::EntitledUntilConsumed || status == EntitlementStatus::EntitledButNotFinished ||
            status == EntitlementStatus::FullyEntitled) {
            // The restoring flag makes the processor skip currencies. This runs after every check,
            // so a pack with coins and no-ads gives no-ads again but pays its coins only through
            // the paid order.
            _iapProcessor->UnlockContent(*product, true);
            Hub::PurchaseRestored.Publish(id);
        }
        return;
    }
    if (status == EntitlementStatus::EntitledUntilConsumed || status == EntitlementStatus::EntitledButNotFinished) {
        engine::Log::Debug("[IAP] Entitlement hint: {} waits to be consumed", id);
        // Without this condition a failing order would loop: the fetch leads to a new check, the
        // check to the same hint, and the hint to another fetch.
        if (!_unconfirmedProducts.contains(id))
            _controller->FetchPurchases();
        return;
    }
    engine::Log::Debug("[IAP] User does NOT own {} (consumable via entitlement)", id);
}

// Launchers --------------------------------------------------------------------------------------------------

void IAPServiceLauncher::Run(std::function<void(foundation::Launcher&)> completeCallback) {
    // The launch order continues even when the scene has no service; the step then completes at
    // once.
    engine::Ref<IAPService> service = IAPService::Instance();
    if (!service) {
        engine::Log::Error("IAPServiceLauncher:: The scene has no IAPService");
        if (completeCallback)
            completeCallback(*this);
        return;
    }
    // The callback may come long after Run returns, so the launcher is looked up again through the
    // reference, and completion is skipped if it no longer exists.
    engine::Ref<IAPServiceLauncher> self(this);
    service->Initialize([self, completeCallback] {
        if (IAPServiceLauncher* launcher = self.TryGet(); launcher && completeCallback)
            completeCallback(*launcher);
    });
}

void ServicesRuntimeLauncher::Run(std::function<void(foundation::Launcher&)> completeCallback) {
    StartRoutine(InitializeServices(std::move(completeCallback)));
}

engine::Routine ServicesRuntimeLauncher::InitializeServices(
    std::function<void(foundation::Launcher&)> completeCallback) {
    engine::Log::Info("ServicesRuntimeLauncher:: Services initialization started");
    // Cleared for each run; a result left from an earlier one would end the wait below before the
    // runtime has answered.
    _done = false;
    _error.reset();
    // The answer is tied to this launcher: it never comes once the launcher is gone.
    if (platform::ServicesRuntime* runtime = platform::ServicesRuntime::Installed()) {
        runtime->Initialize(this, _environment, [this](std::optional<std::string> failure) {
            _error = std::move(failure);
            _done = true;
        });
    } else {
        // A missing runtime is treated as an answer with an error, which ends the wait and lets
        // the launch continue with a warning.
        _error = "no services runtime is installed";
        _done = true;
    }
    co_await engine::Until([this] { return _done; });
    // Offline the runtime cannot start; the store then meets the same and the game goes on without it.
    if (_error)
        engine::Log::Warning("ServicesRuntimeLauncher:: An error occurred during the services initialization: {}",
                             *_error);
    else
        engine::Log::Info("ServicesRuntimeLauncher:: Services initialization completed");
    // Reached on success and on error alike, so this step never holds up the ones after it.
    if (completeCallback)
        completeCallback(*this);
}

// Everything happens within this call, and a scene without a VIP manager just completes the step.
void VipManagerLauncher::Run(std::function<void(foundation::Launcher&)> completeCallback) {
    if (engine::Ref<VipManager> vip = VipManager::Instance())
        vip->Initialize();
    if (completeCallback)
        completeCallback(*this);
}

}  // namespace store
