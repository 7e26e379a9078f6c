/*
 * Holds the pending analytics entries in memory and writes them all out as one JSON text after
 * each change. Load fills the cache from that text and has to run before the first change, because
 * Save replaces the stored text with what memory holds. Adding, looking up and removing then work
 * on the vector by product id.
 */
#include "store/purchasing/iap_cache_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/preferences.h"

namespace store {
namespace {

// The stored keys keep their order: Id, StoreSpecificId, IsSubscriptionChange, AdditionalEvents.
using OrderedJson = nlohmann::ordered_json;

}  // namespace

std::string IAPCacheService::ToJson(const IAPCacheData& cache) {
    OrderedJson entries = OrderedJson::array();
    for (const foundation::PurchaseAnalyticsData& data : cache.PendingAnalyticsData) {
        // An ordered object keeps its keys as they are first assigned, so the order of these four
        // lines is the order in the stored text.
        OrderedJson entry;
        entry["Id"] = data.Id;
        entry["StoreSpecificId"] = data.StoreSpecificId;
        entry["IsSubscriptionChange"] = data.IsSubscriptionChange;
        entry["AdditionalEvents"] = data.AdditionalEvents;
        entries.push_back(std::move(entry));
    }
    OrderedJson stored;
    stored["PendingAnalyticsData"] = std::move(entries);
    return stored.dump();
}

void IAPCacheService::Load() {
    _cache = {};
    const std::string text = engine::Preferences::GetString(_cacheKey);
    if (text.empty())
        return;
    try {
        const OrderedJson stored = OrderedJson::parse(text);
        for (const OrderedJson& entry : stored.at("PendingAnalyticsData")) {
            foundation::PurchaseAnalyticsData data;
            // A missing key falls back to its default; a key holding the wrong type throws, and
            // the whole cache is then emptied, not just this entry.
            data.Id = entry.value("Id", "");
            data.StoreSpecificId = entry.value("StoreSpecificId", "");
            data.IsSubscriptionChange = entry.value("IsSubscriptionChange", false);
            data.AdditionalEvents = entry.value("AdditionalEvents", std::vector<std::string>{});
            _cache.PendingAnalyticsData.push_back(std::move(data));
        }
    } catch (const std::exception&) {
        // A broken cache is an empty one, written over at the next change.
        _cache = {};
    }
}

void IAPCacheService::Save() {
    try {
        // ToJson can throw too, for instance on text that is not valid UTF-8, so it stands inside
        // the try.
        engine::Preferences::SetString(_cacheKey, ToJson(_cache));
        engine::Preferences::Save();
    } catch (const std::exception&) {
        // The change stays in memory.
    }
}

void IAPCacheService::AddPendingAnalyticsData(const foundation::PurchaseAnalyticsData& data) {
    auto& entries = _cache.PendingAnalyticsData;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const foundation::PurchaseAnalyticsData& entry) { return entry.Id == data.Id; });
    // A repeated request for a product keeps its place and takes the new data, so a lookup finds
    // the latest.
    if (found != entries.end())
        *found = data;
    else
        entries.push_back(data);
    Save();
}

bool IAPCacheService::TryGetPendingAnalyticsData(const std::string& id, foundation::PurchaseAnalyticsData& data) const {
    for (const foundation::PurchaseAnalyticsData& entry : _cache.PendingAnalyticsData) {
        if (entry.Id == id) {
            data = entry;
            return true;
        }
    }
    // A miss clears `data`, so the caller does not go on with values from an earlier lookup.
    data = {};
    return false;
}

void IAPCacheService::RemovePendingAnalyticsData(const std::string& id) {
    std::erase_if(_cache.PendingAnalyticsData,
                  [&](const foundation::PurchaseAnalyticsData& entry) { return entry.Id == id; });
    Save();
}

}  // namespace store
