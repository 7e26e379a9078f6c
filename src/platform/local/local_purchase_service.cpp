/*
 * Plays a store for the purchase interface: a request is journaled, then answered through
 * ServiceReplies by an event or the caller's callback. The usual path is Connect, FetchProducts,
 * FetchPurchases, then Purchase, which opens a sheet; a BUY becomes a stored order that Confirm
 * settles. The stored orders are the source of truth and go to disk when they change, while
 * _purchases is a view rebuilt from them and _products holds the last good fetch. While a sheet
 * request is open, game time stands still and a further purchase is refused. Outcomes come from
 * ServiceSettings, read when they are needed and not kept.
 */
#include "platform/local/local_purchase_service.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "platform/service_journal.h"
#include "platform/service_settings.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// These texts are compared as they stand and written to the orders file, so changing one would
// leave orders already on disk unrecognised. A new order starts pending or deferred. Confirm turns
// pending into confirmed, or into consumed for a consumable, and a plan change marks the old order
// replaced.
constexpr const char* kPending = "pending";
constexpr const char* kConfirmed = "confirmed";
constexpr const char* kConsumed = "consumed";
constexpr const char* kDeferred = "deferred";
constexpr const char* kReplaced = "replaced";

// Null when the handle finds nothing or finds something that is not a scene object, so test the
// result before use.
engine::SceneObject* Live(engine::ObjectHandle handle) {
    return dynamic_cast<engine::SceneObject*>(engine::Object::Find(handle));
}

// Rounds down to a whole second, the unit of an order's purchased and expires times: 100.9 gives
// 100.
int64_t NowSeconds() {
    return static_cast<int64_t>(std::floor(engine::Time::WallNow()));
}

/// The price as the store shows it in the player's currency (`store.currency`).
std::string FormatPrice(Decimal price, const std::string& currency) {
    if (currency == "USD")
        return "$" + price.ToString();
    if (currency == "GBP")
        return "\xC2\xA3" + price.ToString();
    // The decimal point becomes a comma and the sign goes last, so 4.99 reads "4,99 €". The
    // escapes are the UTF-8 bytes of the sign.
    if (currency == "EUR") {
        std::string text = price.ToString();
        std::replace(text.begin(), text.end(), '.', ',');
        return text + " \xE2\x82\xAC";
    }
    // Other currencies show their code after the number, as in "4.99 CAD".
    return price.ToString() + " " + currency;
}

std::string Currency() {
    return ServiceSettings::Get("store.currency", "USD");
}

Json DefinitionJson(const ProductDefinition& product) {
    return Json{{"id", product.Id}, {"storeId", product.StoreSpecificId}, {"type", static_cast<int>(product.Type)}};
}

}  // namespace

// Connect and the services runtime ask this when they answer. A connection already made is not
// dropped when the setting changes later; that takes Disconnect.
bool IsInternetReachable() {
    return ServiceSettings::Get<bool>("online", true);
}

// Listing ----------------------------------------------------------------------------------------------------

void TestStoreProduct::Describe(engine::Fields& fields) {
    fields.Required("storeId", storeId);
    fields.Required("title", title);
    fields.Optional("description", description);
    fields.Required("price", price);
    fields.Optional("periodDays", periodDays);
    fields.Optional("trialDays", trialDays);
    // The checks read the members, so they stand after the lines that name the fields.
    fields.Check(Decimal::Parse(price).has_value(), "price is a decimal text such as \"4.99\"");
    fields.Check(periodDays >= 0 && trialDays >= 0, "periodDays and trialDays are not negative");
}

void TestStoreListing::Describe(engine::Fields& fields) {
    fields.Required("products", _products);
}

// TestPurchaseSheet ------------------------------------------------------------------------------------------

void TestPurchaseSheet::Describe(engine::Fields& fields) {
    fields.Required("product", _product);
    fields.Optional("description", _description);
    fields.Required("price", _price);
    fields.Required("buyButton", _buyButton);
    fields.Required("cancelButton", _cancelButton);
}

void TestPurchaseSheet::OnCreate() {
    _buyButton->OnClick().AddListener(this, [this] { Answer(true); });
    _cancelButton->OnClick().AddListener(this, [this] { Answer(false); });
}

void TestPurchaseSheet::SetProduct(const std::string& title, const std::string& description, const std::string& price) {
    _product->SetText(title);
    // The description is the sheet's one optional reference, so a sheet laid out without it still
    // shows title and price.
    if (engine::Text* text = _description.TryGet())
        text->SetText(description);
    _price->SetText(price);
}

// The flag is set before the call because the callback closes and destroys this very sheet. A
// second tap, on either button, then finds it set and does nothing. Without a callback the first
// tap still uses up the answer.
void TestPurchaseSheet::Answer(bool bought) {
    if (_answered)
        return;
    _answered = true;
    if (_onAnswer)
        _onAnswer(bought);
}

// LocalPurchaseService ---------------------------------------------------------------------------------------

LocalPurchaseService::~LocalPurchaseService() {
    // A service destroyed with its sheet still open would otherwise leave the game at time scale
    // 0. The flag is set only between OpenSheet and CloseSheet, so at other times the scale is
    // left alone.
    if (_holdsTime)
        engine::Time::SetTimeScale(_heldTimeScale);
}

double LocalPurchaseService::Delay() const {
    return ServiceSettings::Get<double>("store.delaySeconds", 0);
}

// The policy is journaled and nothing more: Connect makes one attempt and does not look at these
// delays.
void LocalPurchaseService::SetReconnectPolicy(const ReconnectPolicy& policy) {
    ServiceJournal::Asked(
        kJournalKind, "SetReconnectPolicy",
        Json{{"baseMs", policy.BaseDelayMs}, {"maxMs", policy.MaxDelayMs}, {"factor", policy.Factor}}.dump());
}

void LocalPurchaseService::Connect(const engine::Object* owner, std::function<void(std::optional<std::string>)> done) {
    ServiceJournal::Asked(kJournalKind, "Connect");
    // The settings are read inside the reply, so the outcome is the one in force after the delay.
    // Being offline is tested first and wins over a store.connect failure. An empty done would
    // throw when called, so the caller must pass a real function.
    ServiceReplies::Post(owner, Delay(), [this, done = std::move(done)] {
        std::optional<std::string> error;
        if (!IsInternetReachable())
            error = "the network is unreachable";
        else if (ServiceSettings::Get("store.connect", "success") != "success")
            error = "the store is unavailable";
        // Set before done runs, so a callback that calls Purchase at once finds the service
        // connected. A failed Connect also ends an earlier connection.
        _connected = !error;
        ServiceJournal::Answered(kJournalKind, "Connect",
                                 Json{{"connected", _connected}, {"error", error.value_or("")}}.dump());
        done(error);
    });
}

void LocalPurchaseService::Disconnect(const std::string& reason) {
    ServiceJournal::Asked(kJournalKind, "Disconnect", Json{{"reason", reason}}.dump());
    // Uses delay 0 whatever store.delaySeconds says. The flag falls in the reply, just before the
    // event, so a listener that asks IsConnected gets false.
    ServiceReplies::Post(nullptr, 0, [this, reason] {
        _connected = false;
        ServiceJournal::Answered(kJournalKind, "Disconnect", Json{{"reason", reason}}.dump());
        Disconnected.Invoke(reason);
    });
}

// Finds a product by its store id, reading the listing from the content on first need. The pointer
// goes into _listing and lasts until that list is replaced; null means the store does not sell the
// product.
const TestStoreProduct* LocalPurchaseService::Listed(std::string_view storeId) {
    if (!_listingRead && _listing.empty()) {
        // Set before the load, so a missing asset is warned about once and not tried again at the
        // next lookup. A non-empty list from SetListing skips the load altogether.
        _listingRead = true;
        try {
            _listing = engine::Content::Load<TestStoreListing>(kListingAsset)->Products();
        } catch (const std::exception& error) {
            engine::Log::Warning("LocalPurchaseService:: No store listing: {}", error.what());
        }
    }
    for (const TestStoreProduct& listed : _listing) {
        if (listed.storeId == storeId)
            return &listed;
    }
    return nullptr;
}

void LocalPurchaseService::FetchProducts(const std::vector<ProductDefinition>& definitions) {
    Json asked = Json::array();
    for (const ProductDefinition& definition : definitions)
        asked.push_back(DefinitionJson(definition));
    ServiceJournal::Asked(kJournalKind, "FetchProducts", asked.dump());
    // The definitions are copied, since the caller's vector may be gone when the reply runs. The
    // connection is tested here and not at the call, so a drop during the delay fails the fetch.
    ServiceReplies::Post(nullptr, Delay(), [this, definitions] {
        if (!_connected || ServiceSettings::Get("store.fetchOutcome", "success") != "success") {
            const std::string reason = _connected ? "ProductUnavailable" : "PurchasingUnavailable";
            ServiceJournal::Answered(kJournalKind, "FetchProducts", Json{{"ok", false}, {"reason", reason}}.dump());
            ProductsFetchFailed.Invoke(reason);
            return;
        }
        // Cleared only after the failure test, so a failed fetch keeps the former list. A good
        // fetch replaces it whole, and pointers from FindProduct end with it.
        _products.clear();
        // Read once, so one fetch has one currency. It only labels the listed number and converts
        // nothing: 4.99 is "$4.99" in USD and "4,99 €" in EUR.
        const std::string currency = Currency();
        Json answered = Json::array();
        for (const ProductDefinition& definition : definitions) {
            const TestStoreProduct* listed = Listed(definition.StoreSpecificId);
            // The store leaves out what its console does not sell.
            if (!listed)
                continue;
            Product product{definition, {}};
            // Products given through SetListing have not passed the check in Describe, so a price
            // that does not parse becomes the default Decimal here.
            product.Metadata.LocalizedPrice = Decimal::Parse(listed->price).value_or(Decimal{});
            product.Metadata.LocalizedPriceString = FormatPrice(product.Metadata.LocalizedPrice, currency);
            product.Metadata.LocalizedTitle = listed->title;
            product.Metadata.LocalizedDescription = listed->description;
            product.Metadata.IsoCurrencyCode = currency;
            _products.push_back(product);
            answered.push_back({{"id", definition.Id}, {"price", product.Metadata.LocalizedPriceString}});
        }
        ServiceJournal::Answered(kJournalKind, "FetchProducts", answered.dump());
        ProductsFetched.Invoke();
    });
}

// Knows only what the last good fetch brought, so it returns null for everything before the first
// one and after Clear.
const Product* LocalPurchaseService::FindProduct(std::string_view productId) const {
    for (const Product& product : _products) {
        if (product.Definition.Id == productId)
            return &product;
    }
    return nullptr;
}

// Reads the file once; callers run it before they work on _orders. Later calls return at once, so
// changes in memory are not overwritten from disk. Clear makes it read again.
void LocalPurchaseService::LoadOrders() {
    if (_ordersRead)
        return;
    // Set before the read, so a missing or broken file also counts as read and is not tried again
    // at the next call.
    _ordersRead = true;
    _orders.clear();
    const std::string path = engine::files::Join(engine::files::DataFolder(), kOrdersFile);
    const std::optional<std::string> text = engine::files::Read(path);
    if (!text)
        return;
    try {
        const Json stored = Json::parse(*text);
        // The counter is stored with the orders, so numbers given before a restart are not given
        // twice. A file without it starts at 1.
        _nextTransaction = stored.value("nextTransaction", int64_t{1});
        for (const Json& entry : stored.at("orders")) {
            StoredOrder order;
            // A missing key throws with at, while value falls back to its default, so only the
            // times and the trial flag may be absent. An exception ends the loop and the entries
            // read before it stay.
            order.transactionId = entry.at("transactionId").get<std::string>();
            order.product.Id = entry.at("productId").get<std::string>();
            order.product.StoreSpecificId = entry.at("storeId").get<std::string>();
            // The type is kept as the enum's number, so reordering ProductType would change the
            // meaning of orders already on disk.
            order.product.Type = static_cast<ProductType>(entry.at("type").get<int>());
            order.state = entry.at("state").get<std::string>();
            order.purchased = entry.value("purchased", int64_t{0});
            order.expires = entry.value("expires", int64_t{0});
            order.trial = entry.value("trial", false);
            _orders.push_back(order);
        }
    } catch (const std::exception& error) {
        engine::Log::Warning("LocalPurchaseService:: The orders file {} is broken: {}", path, error.what());
    }
}

// Writes the whole list and the counter each time, so LoadOrders must have run first; otherwise
// the stored orders would be replaced by a shorter list.
void LocalPurchaseService::SaveOrders() {
    Json orders = Json::array();
    for (const StoredOrder& order : _orders) {
        orders.push_back({{"transactionId", order.transactionId},
                          {"productId", order.product.Id},
                          {"storeId", order.product.StoreSpecificId},
                          {"type", static_cast<int>(order.product.Type)},
                          {"state", order.state},
                          {"purchased", order.purchased},
                          {"expires", order.expires},
                          {"trial", order.trial}});
    }
    const Json stored{{"nextTransaction", _nextTransaction}, {"orders", orders}};
    const std::string path = engine::files::Join(engine::files::DataFolder(), kOrdersFile);
    // A failed write is logged and the orders go on in memory; the next save writes the full list
    // again.
    try {
        engine::files::WriteDurably(path, stored.dump(2));
    } catch (const std::exception& error) {
        engine::Log::Warning("LocalPurchaseService:: Failed to keep the orders: {}", error.what());
    }
}

// The pointer goes into _orders and is good only until the vector grows or is cleared.
LocalPurchaseService::StoredOrder* LocalPurchaseService::FindStored(std::string_view transactionId) {
    for (StoredOrder& order : _orders) {
        if (order.transactionId == transactionId)
            return &order;
    }
    return nullptr;
}

std::optional<SubscriptionInfo> LocalPurchaseService::InfoOf(const StoredOrder& stored) const {
    if (stored.product.Type != ProductType::Subscription)
        return std::nullopt;
    SubscriptionInfo info;
    info.ProductId = stored.product.Id;
    info.PurchaseUnixSeconds = stored.purchased;
    info.ExpireUnixSeconds = stored.expires;
    // Time left never goes below zero: expires 1000 at time 1200 gives 0 and not -200, and so not
    // subscribed. A replaced plan counts as over even when its expiry lies ahead.
    const int64_t left = stored.state == kReplaced ? 0 : std::max<int64_t>(0, stored.expires - NowSeconds());
    info.RemainingTime = std::chrono::seconds(left);
    info.IsSubscribed = left > 0;
    info.IsFreeTrial = stored.trial;
    info.IsAutoRenewing = false;
    return info;
}

// Builds the public order, with one cart line, from a stored one. Price and currency come from the
// last product fetch, not from the time of purchase, and keep their defaults when the product has
// not been fetched.
Order LocalPurchaseService::ToOrder(const StoredOrder& stored) const {
    Order order;
    order.TransactionId = stored.transactionId;
    order.Cart.push_back({stored.product, InfoOf(stored)});
    // The stored state is a std::string, so these compare text. Confirmed, consumed and replaced
    // all come out as Confirmed; RefreshPurchases keeps the last two out of the player's list.
    order.State = stored.state == kDeferred  ? OrderState::Deferred
                  : stored.state == kPending ? OrderState::Pending
                                             : OrderState::Confirmed;
    if (const Product* product = FindProduct(stored.product.Id)) {
        order.Price = stored.trial ? Decimal{} : product->Metadata.LocalizedPrice;
        order.CurrencyCode = product->Metadata.IsoCurrencyCode;
    }
    return order;
}

void LocalPurchaseService::FetchPurchases() {
    ServiceJournal::Asked(kJournalKind, "FetchPurchases");
    ServiceReplies::Post(nullptr, Delay(), [this] {
        if (!_connected || ServiceSettings::Get("store.fetchOutcome", "success") != "success") {
            const std::string reason = _connected ? "the purchases could not be read" : "PurchasingUnavailable";
            ServiceJournal::Answered(kJournalKind, "FetchPurchases", Json{{"ok", false}, {"reason", reason}}.dump());
            PurchasesFetchFailed.Invoke(reason);
            return;
        }
        // RefreshPurchases works from memory alone, so without this load the first fetch after a
        // start would report no purchases.
        LoadOrders();
        RefreshPurchases();
        // Copies, so that the loop which calls listeners does not walk _purchases, a list that
        // Clear and RefreshPurchases empty.
        std::vector<Order> pending;
        Json answered = Json::array();
        for (const Order& order : _purchases) {
            if (order.State == OrderState::Pending)
                pending.push_back(order);
            answered.push_back({{"transactionId", order.TransactionId},
                                {"id", order.ProductId()},
                                {"state", static_cast<int>(order.State)}});
        }
        ServiceJournal::Answered(kJournalKind, "FetchPurchases", answered.dump());
        // With the flag off, pending orders still appear in Purchases() but raise no event. With
        // it on, an order still pending is delivered again at every fetch, so listeners must cope
        // with repeats.
        if (_processPendingOnFetch) {
            for (const Order& order : pending) {
                ServiceJournal::Answered(
                    kJournalKind, "PurchasePending",
                    Json{{"transactionId", order.TransactionId}, {"id", order.ProductId()}}.dump());
                PurchasePending.Invoke(order);
            }
        }
        // Comes after the pending orders have been delivered, so it marks the end of the fetch.
        PurchasesFetched.Invoke();
    });
}

void LocalPurchaseService::RefreshPurchases() {
    _purchases.clear();
    for (const StoredOrder& stored : _orders) {
        // An expired subscription stays in the list; its subscription info tells that no time is
        // left.
        if (stored.state != kConsumed && stored.state != kReplaced)
            _purchases.push_back(ToOrder(stored));
    }
}

// Reports a refusal as an order without a transaction id and leaves the stored orders alone. Even
// a reason known at once travels through ServiceReplies, so callers get failures and successes the
// same way.
void LocalPurchaseService::Fail(const ProductDefinition& product, const std::string& reason) {
    ServiceReplies::Post(nullptr, Delay(), [this, product, reason] {
        Order order;
        order.Cart.push_back({product, std::nullopt});
        order.State = OrderState::Failed;
        order.FailureReason = reason;
        ServiceJournal::Answered(kJournalKind, "Purchase", Json{{"id", product.Id}, {"failed", reason}}.dump());
        PurchaseFailed.Invoke(order);
    });
}

// Tests connection, product, open sheet and ownership in that order, and the first to fail gives
// the reason. Passing them only opens the sheet; the order itself is made in OnSheetAnswered.
void LocalPurchaseService::Purchase(std::string_view productId) {
    ServiceJournal::Asked(kJournalKind, "Purchase", Json{{"id", productId}}.dump());
    const Product* product = FindProduct(productId);
    // An unknown id still gets a definition that holds it, so the failure event can name what was
    // asked for.
    ProductDefinition definition = product ? product->Definition : ProductDefinition{std::string(productId), {}, {}};
    if (!_connected)
        return Fail(definition, "PurchasingUnavailable");
    if (!product)
        return Fail(definition, "ProductUnavailable");
    if (_sheetProduct)
        return Fail(definition, "ExistingPurchasePending");
    LoadOrders();
    // Consumables can be bought again at any time. For other types a pending order blocks, while a
    // deferred or replaced one does not. A confirmed subscription blocks only while it runs: with
    // expires 1000 it blocks at 999 and no longer at 1000.
    const bool owned = std::any_of(_orders.begin(), _orders.end(), [&](const StoredOrder& order) {
        if (order.product.Id != definition.Id || definition.Type == ProductType::Consumable)
            return false;
        if (order.state == kPending)
            return true;
        if (order.state != kConfirmed)
            return false;
        return definition.Type == ProductType::NonConsumable || order.expires > NowSeconds();
    });
    if (owned)
        return Fail(definition, "DuplicateTransaction");
    OpenSheet({definition, std::nullopt});
}

// Leaves the current plan untouched: its transaction id travels in the request, and
// OnSheetAnswered marks that order replaced once the new one is made. The mode is journaled and
// does not alter the result.
void LocalPurchaseService::ChangeSubscription(const Order& current, std::string_view newProductId,
                                              ReplacementMode mode) {
    ServiceJournal::Asked(kJournalKind, "ChangeSubscription",
                          Json{{"from", current.ProductId()},
                               {"transactionId", current.TransactionId},
                               {"to", newProductId},
                               {"mode", static_cast<int>(mode)}}
                              .dump());
    const Product* product = FindProduct(newProductId);
    ProductDefinition definition =
        product ? product->Definition : ProductDefinition{std::string(newProductId), {}, ProductType::Subscription};
    if (!_connected)
        return Fail(definition, "PurchasingUnavailable");
    if (!product)
        return Fail(definition, "ProductUnavailable");
    if (_sheetProduct)
        return Fail(definition, "ExistingPurchasePending");
    OpenSheet({definition, current.TransactionId});
}

// Records the request first, since that is what marks a sheet as open, then stops game time. When
// the template does not load, both stay in force until AnswerSheet or Clear.
void LocalPurchaseService::OpenSheet(SheetRequest request) {
    _sheetProduct = request;
    // The scale is saved only when time is not already held. Saving it again would store 0, and
    // CloseSheet would then leave the game frozen.
    if (!_holdsTime) {
        _heldTimeScale = engine::Time::TimeScale();
        _holdsTime = true;
    }
    engine::Time::SetTimeScale(0);
    const Product* product = FindProduct(request.product.Id);
    engine::SceneObject* object = nullptr;
    try {
        object = &engine::Content::LoadTemplate(kSheetTemplate)->Instantiate(nullptr);
    } catch (const std::exception& error) {
        // Without its sheet (tests without content) the purchase waits for AnswerSheet.
        engine::Log::Warning("LocalPurchaseService:: No purchase sheet: {}", error.what());
        return;
    }
    engine::Scenes::DontDestroyOnLoad(*object);
    // Kept as a handle and looked up again in CloseSheet, so a sheet object destroyed by something
    // else is not touched.
    _sheet = object->Handle();
    if (auto* sheet = object->GetComponentInChildren<TestPurchaseSheet>(true)) {
        std::string title = product ? product->Metadata.LocalizedTitle : request.product.Id;
        const TestStoreProduct* listed = Listed(request.product.StoreSpecificId);
        std::string price = product ? product->Metadata.LocalizedPriceString : "";
        // A period of 7 gives "$4.99 a week" and one of 30 gives "$4.99 for 30 days"; a period of
        // 0 adds nothing.
        if (listed && listed->periodDays > 0)
            price += listed->periodDays == 7 ? " a week" : fmt::format(" for {} days", listed->periodDays);
        // An earlier order for the product, whatever its state, rules out the trial, here and
        // again in OnSheetAnswered. A trial replaces the whole price text: 3 days give "Free for 3
        // days".
        const bool trial = listed && listed->trialDays > 0 &&
                           std::none_of(_orders.begin(), _orders.end(), [&](const StoredOrder& order) {
                               return order.product.Id == request.product.Id;
                           });
        if (trial)
            price = fmt::format("Free for {} days", listed->trialDays);
        sheet->SetProduct(title, product ? product->Metadata.LocalizedDescription : "", price);
        sheet->SetOnAnswer([this](bool bought) { OnSheetAnswered(bought); });
    }
}

// Goes past the sheet component straight to OnSheetAnswered, so it works even when no sheet object
// could be made.
bool LocalPurchaseService::AnswerSheet(bool buy) {
    if (!_sheetProduct)
        return false;
    OnSheetAnswered(buy);
    return true;
}

// Works with or without a sheet object, and a second call changes nothing more. It does not reset
// _sheetProduct; the caller does that first.
void LocalPurchaseService::CloseSheet() {
    if (engine::SceneObject* sheet = Live(_sheet))
        sheet->Destroy();
    _sheet = {};
    if (_holdsTime) {
        _holdsTime = false;
        engine::Time::SetTimeScale(_heldTimeScale);
    }
}

void LocalPurchaseService::OnSheetAnswered(bool bought) {
    if (!_sheetProduct)
        return;
    // A copy, because the reset below ends the stored request. The request is dropped and the
    // sheet closed before a result is reported, so a listener can start the next purchase at once.
    const SheetRequest request = *_sheetProduct;
    _sheetProduct.reset();
    CloseSheet();
    ServiceJournal::Asked(kJournalKind, "Sheet", Json{{"id", request.product.Id}, {"bought", bought}}.dump());
    if (!bought)
        return Fail(request.product, "UserCancelled");
    const std::string outcome = ServiceSettings::Get("store.outcome", "success");
    // Cancelled and declined purchases leave before an order is made, so they use up no
    // transaction number and do not touch the orders file.
    if (outcome == "failure")
        return Fail(request.product, "PaymentDeclined");
    // ChangeSubscription gets here without loading the orders. Without this call the numbering
    // could start again at 1 and SaveOrders would write over the stored list.
    LoadOrders();
    StoredOrder order;
    // Four digits are a minimum, not a limit: 7 gives LOCAL.0007 and 12345 gives LOCAL.12345.
    order.transactionId = fmt::format("LOCAL.{:04}", _nextTransaction++);
    order.product = request.product;
    order.state = outcome == "deferred" ? kDeferred : kPending;
    order.purchased = NowSeconds();
    if (const TestStoreProduct* listed = Listed(request.product.StoreSpecificId);
        listed && request.product.Type == ProductType::Subscription) {
        // Tested before the new order joins the list; afterwards the order would find itself and
        // no purchase would count as the first.
        const bool first = std::none_of(_orders.begin(), _orders.end(),
                                        [&](const StoredOrder& old) { return old.product.Id == request.product.Id; });
        order.trial = first && listed->trialDays > 0;
        // With purchased at 1000, a period of 30 days ends at 1000 + 30 * 86400 = 2593000. A 3-day
        // trial ends at 260200, and the paid period is not added to it.
        order.expires = order.purchased + (order.trial ? listed->trialDays : listed->periodDays) * kSecondsPerDay;
    }
    // Kept before it is told: stopped now, the store still delivers the order at the next start.
    if (order.state == kPending && request.replacing) {
        // A deferred change leaves the old plan as it was. The pointer is used before push_back,
        // which may move the stored orders.
        if (StoredOrder* old = FindStored(*request.replacing))
            old->state = kReplaced;
    }
    _orders.push_back(order);
    SaveOrders();
    // Made now, so the reply carries the order as it was sold, whatever happens to _orders during
    // the delay.
    const Order delivered = ToOrder(order);
    ServiceReplies::Post(nullptr, Delay(), [this, delivered] {
        // The player's purchases include a new order from the moment it is reported.
        RefreshPurchases();
        const bool deferred = delivered.State == OrderState::Deferred;
        ServiceJournal::Answered(
            kJournalKind, deferred ? "PurchaseDeferred" : "PurchasePending",
            Json{{"transactionId", delivered.TransactionId}, {"id", delivered.ProductId()}}.dump());
        (deferred ? PurchaseDeferred : PurchasePending).Invoke(delivered);
    });
}

// Settles an order found by its transaction id. PurchaseConfirmed is raised for success and
// refusal alike, so listeners must look at the order's State.
void LocalPurchaseService::Confirm(const Order& order) {
    ServiceJournal::Asked(kJournalKind, "Confirm",
                          Json{{"transactionId", order.TransactionId}, {"id", order.ProductId()}}.dump());
    ServiceReplies::Post(nullptr, Delay(), [this, order] {
        Order answered = order;
        LoadOrders();
        StoredOrder* stored = FindStored(order.TransactionId);
        const bool refused = ServiceSettings::Get("store.confirmOutcome", "success") != "success";
        // Orders already confirmed or consumed are accepted again without change, so a repeated
        // confirmation succeeds; deferred and replaced ones are refused. A refusal leaves the
        // stored state alone, so a pending order is still there for the next fetch.
        if (!_connected || !stored || refused ||
            (stored->state != kPending && stored->state != kConfirmed && stored->state != kConsumed)) {
            answered.State = OrderState::ConfirmationFailed;
            answered.FailureReason = !stored ? "unknown order" : "the store did not take the confirmation";
        } else {
            // Confirming a consumable uses it up, and it then leaves Purchases(); the other types
            // stay in the list as confirmed.
            if (stored->state == kPending)
                stored->state = stored->product.Type == ProductType::Consumable ? kConsumed : kConfirmed;
            SaveOrders();
            answered = ToOrder(*stored);
            answered.State = OrderState::Confirmed;
            RefreshPurchases();
        }
        ServiceJournal::Answered(kJournalKind, "Confirm",
                                 Json{{"transactionId", order.TransactionId},
                                      {"confirmed", answered.State == OrderState::Confirmed},
                                      {"reason", answered.FailureReason}}
                                     .dump());
        PurchaseConfirmed.Invoke(answered);
    });
}

// Works from stored orders alone, so it gives an answer even while disconnected. Deferred,
// consumed and replaced orders give no entitlement.
EntitlementStatus LocalPurchaseService::StatusOf(const ProductDefinition& product) {
    LoadOrders();
    EntitlementStatus status = EntitlementStatus::NotEntitled;
    for (const StoredOrder& order : _orders) {
        if (order.product.Id != product.Id)
            continue;
        // A pending order decides at once, even when an earlier order in the list already gave
        // full entitlement.
        if (order.state == kPending) {
            return product.Type == ProductType::Consumable ? EntitlementStatus::EntitledUntilConsumed
                                                           : EntitlementStatus::EntitledButNotFinished;
        }
        if (order.state != kConfirmed || product.Type == ProductType::Consumable)
            continue;
        // The loop goes on, because a later pending order may still decide. Among several orders
        // for one subscription a single running one is enough, and an expired one does not take
        // the status back.
        if (product.Type == ProductType::NonConsumable || order.expires > NowSeconds())
            status = EntitlementStatus::FullyEntitled;
    }
    return status;
}

void LocalPurchaseService::CheckEntitlement(std::string_view productId) {
    ServiceJournal::Asked(kJournalKind, "CheckEntitlement", Json{{"id", productId}}.dump());
    // The id is copied into a string, since the text behind the view may be gone when the reply
    // runs.
    ServiceReplies::Post(nullptr, Delay(), [this, id = std::string(productId)] {
        const Product* product = FindProduct(id);
        std::optional<ProductDefinition> definition;
        // A product that was not fetched is answered with no definition and Undetermined, which is
        // not the same as NotEntitled for a known product without a valid order.
        EntitlementStatus status = EntitlementStatus::Undetermined;
        if (product) {
            definition = product->Definition;
            status = StatusOf(*definition);
        }
        ServiceJournal::Answered(kJournalKind, "CheckEntitlement",
                                 Json{{"id", id}, {"status", static_cast<int>(status)}}.dump());
        EntitlementChecked.Invoke(definition, status);
    });
}

std::optional<SubscriptionInfo> LocalPurchaseService::SubscriptionInfoOf(const Product& product) const {
    if (product.Definition.Type != ProductType::Subscription)
        return std::nullopt;
    SubscriptionInfo info;
    info.ProductId = product.Definition.Id;
    return info;
}

// Raises no events and leaves the orders file alone. _listing is kept, so a list given through
// SetListing outlives the call.
void LocalPurchaseService::Clear() {
    _products.clear();
    _purchases.clear();
    _orders.clear();
    // LoadOrders now reads the file again and takes the transaction counter from it, which makes
    // up for the reset to 1 below.
    _ordersRead = false;
    _nextTransaction = 1;
    _connected = false;
    _processPendingOnFetch = false;
    _listingRead = false;
    _sheetProduct.reset();
    // Gives the game its time scale back if a sheet was open; the dropped request gets no
    // PurchaseFailed.
    CloseSheet();
}

// LocalServicesRuntime ---------------------------------------------------------------------------------------

void LocalServicesRuntime::Initialize(const engine::Object* owner, std::string_view environment,
                                      std::function<void(std::optional<std::string>)> done) {
    ServiceJournal::Asked(LocalPurchaseService::kJournalKind, "Runtime.Initialize",
                          Json{{"environment", environment}}.dump());
    const double delay = ServiceSettings::Get<double>("servicesRuntime.delaySeconds", 0);
    // The reply captures only done, which must hold a real function. Success here does not connect
    // the purchase service; that still takes its own Connect. The environment is journaled and
    // does not affect the outcome.
    ServiceReplies::Post(owner, delay, [done = std::move(done)] {
        std::optional<std::string> error;
        if (!IsInternetReachable())
            error = "the network is unreachable";
        else if (ServiceSettings::Get("servicesRuntime.outcome", "success") != "success")
            error = "the services runtime did not start";
        ServiceJournal::Answered(LocalPurchaseService::kJournalKind, "Runtime.Initialize",
                                 Json{{"ok", !error}, {"error", error.value_or("")}}.dump());
        done(error);
    });
}

}  // namespace platform
