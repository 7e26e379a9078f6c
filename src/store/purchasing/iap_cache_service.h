// The analytics data of purchases in flight, kept in the engine preferences from the request until the order is
// confirmed, so that an order completed in a later run is still reported with the events its screen asked for.
#pragma once

#include <string>
#include <vector>

#include "foundation/records/store_records.h"

namespace store {

/// The stored cache: at most one entry per product id.
struct IAPCacheData {
    std::vector<foundation::PurchaseAnalyticsData> PendingAnalyticsData;
};

/// Keeps `IAPCacheData` under the preference "iap_cache", as one JSON object without white space.
class IAPCacheService {
public:
    static constexpr const char* _cacheKey = "iap_cache";

    /// Reads the preference; missing, empty or broken text gives an empty cache.
    void Load();
    /// Writes the cache and flushes the preferences at once; errors are swallowed.
    void Save();
    /// Replaces the entry with the same id in place, or appends; then writes.
    void AddPendingAnalyticsData(const foundation::PurchaseAnalyticsData& data);
    bool TryGetPendingAnalyticsData(const std::string& id, foundation::PurchaseAnalyticsData& data) const;
    /// Removes every entry with that id, then writes (also when nothing was removed).
    void RemovePendingAnalyticsData(const std::string& id);

    const IAPCacheData& Cache() const { return _cache; }
    /// The stored form of a cache.
    static std::string ToJson(const IAPCacheData& cache);

private:
    IAPCacheData _cache;
};

}  // namespace store
