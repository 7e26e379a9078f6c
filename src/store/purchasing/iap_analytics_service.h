// Turns confirmed and deferred purchases into the purchase analytics subjects of the hub.
#pragma once

#include "foundation/records/store_records.h"
#include "platform/store_types.h"

namespace store {

/// Publishes the purchase analytics notices that the analytics events are sent from.
class IAPAnalyticsService {
public:
    /// `TrackPurchaseRevenue` with the order, then `TrackPurchaseAnalytics` with the data, then, for a change of
    /// plan only, `TrackSubscriptionUpgrade`.
    void TrackPurchaseAnalytics(const platform::Order& order, const foundation::PurchaseAnalyticsData& data);
    void TrackDefferedPurchase(const foundation::PurchaseAnalyticsData& data);
};

}  // namespace store
