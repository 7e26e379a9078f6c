// The local purchase service: a store whose catalogue is a listing in the content, whose every purchase shows a
// "Test purchase: no money is taken" sheet with BUY and CANCEL, and whose orders lie in the data folder, so that an
// order paid for and not yet confirmed is delivered again after a restart. The service settings can make it
// offline, slow, refuse purchases, defer them or fail their confirmation.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/purchase_service.h"
#include "platform/service_replies.h"

namespace platform {

/// One product as the stand-in's store console lists it, by the store's id.
struct TestStoreProduct {
    std::string storeId;
    std::string title;
    std::string description;
    std::string price;       ///< a decimal text: "4.99"
    int32_t periodDays = 0;  ///< subscriptions: how long one purchase lasts
    int32_t trialDays = 0;   ///< subscriptions: a first purchase is a free trial this long (0: none)

    void Describe(engine::Fields& fields);
};

/// The stand-in's store console: what it sells and at what price.
class TestStoreListing final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override;
    const std::vector<TestStoreProduct>& Products() const { return _products; }

private:
    std::vector<TestStoreProduct> _products;
};

/// The sheet the stand-in shows for a purchase: it takes every touch and holds game time until BUY or CANCEL.
class TestPurchaseSheet final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetProduct(const std::string& title, const std::string& description, const std::string& price);
    /// What the buttons do; set right after the sheet is built. Only the first tap counts.
    void SetOnAnswer(std::function<void(bool bought)> onAnswer) { _onAnswer = std::move(onAnswer); }

protected:
    void OnCreate() override;

private:
    void Answer(bool bought);

    engine::Ref<engine::Text> _product;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Button> _buyButton;
    engine::Ref<engine::Button> _cancelButton;
    std::function<void(bool)> _onAnswer;
    bool _answered = false;
};

/// The purchase service stand-in (journal kind `store`).
class LocalPurchaseService final : public PurchaseService {
public:
    static constexpr const char* kJournalKind = "store";
    static constexpr const char* kOrdersFile = "store_orders.json";
    static constexpr const char* kListingAsset = "config/services/test_store";
    static constexpr const char* kSheetTemplate = "services/test_purchase_sheet";
    static constexpr int64_t kSecondsPerDay = 86'400;

    ~LocalPurchaseService() override;

    void SetReconnectPolicy(const ReconnectPolicy& policy) override;
    void SetProcessPendingOrdersOnFetch(bool process) override { _processPendingOnFetch = process; }
    void Connect(const engine::Object* owner, std::function<void(std::optional<std::string>)> done) override;
    bool IsConnected() const override { return _connected; }
    void FetchProducts(const std::vector<ProductDefinition>& definitions) override;
    void FetchPurchases() override;
    void Purchase(std::string_view productId) override;
    void Confirm(const Order& order) override;
    void CheckEntitlement(std::string_view productId) override;
    const std::vector<Product>& Products() const override { return _products; }
    const std::vector<Order>& Purchases() const override { return _purchases; }
    void ChangeSubscription(const Order& current, std::string_view newProductId, ReplacementMode mode) override;
    std::optional<SubscriptionInfo> SubscriptionInfoOf(const Product& product) const override;

    /// Replaces the listing read from the content (tests without content).
    void SetListing(std::vector<TestStoreProduct> listing) { _listing = std::move(listing); }
    /// The connection drops as a store's does: `Disconnected` follows on a later frame.
    void Disconnect(const std::string& reason);
    /// Answers the open sheet as its buttons do (tests without a screen); false when no sheet is open.
    bool AnswerSheet(bool buy);
    bool IsSheetOpen() const { return _sheetProduct.has_value(); }
    /// Forgets the connection, the fetched lists and the open sheet, and reads the orders again from the data
    /// folder at the next call (a fresh game in the same process).
    void Clear();

private:
    /// An order as the store keeps it.
    struct StoredOrder {
        std::string transactionId;
        ProductDefinition product;
        std::string state;  ///< "pending", "confirmed", "consumed", "deferred", "replaced"
        int64_t purchased = 0;
        int64_t expires = 0;
        bool trial = false;
    };
    struct SheetRequest {
        ProductDefinition product;
        std::optional<std::string> replacing;  ///< the transaction of the plan a change replaces
    };

    void LoadOrders();
    void SaveOrders();
    const TestStoreProduct* Listed(std::string_view storeId);
    const Product* FindProduct(std::string_view productId) const;
    StoredOrder* FindStored(std::string_view transactionId);
    Order ToOrder(const StoredOrder& stored) const;
    std::optional<SubscriptionInfo> InfoOf(const StoredOrder& stored) const;
    EntitlementStatus StatusOf(const ProductDefinition& product);
    void OpenSheet(SheetRequest request);
    void OnSheetAnswered(bool bought);
    /// Takes the sheet down and lets the game's time run again.
    void CloseSheet();
    /// The owned, pending and deferred orders, as the player's purchases.
    void RefreshPurchases();
    void Fail(const ProductDefinition& product, const std::string& reason);
    double Delay() const;

    std::vector<TestStoreProduct> _listing;
    bool _listingRead = false;
    std::vector<StoredOrder> _orders;
    int64_t _nextTransaction = 1;
    bool _ordersRead = false;
    std::vector<Product> _products;
    std::vector<Order> _purchases;
    bool _connected = false;
    bool _processPendingOnFetch = false;
    std::optional<SheetRequest> _sheetProduct;
    engine::ObjectHandle _sheet;
    bool _holdsTime = false;
    float _heldTimeScale = 1;
};

/// The services runtime stand-in (journal kind `store`): starts after `servicesRuntime.delaySeconds`, and fails
/// offline or when `servicesRuntime.outcome` is "failure".
class LocalServicesRuntime final : public ServicesRuntime {
public:
    void Initialize(const engine::Object* owner, std::string_view environment,
                    std::function<void(std::optional<std::string>)> done) override;
};

}  // namespace platform
