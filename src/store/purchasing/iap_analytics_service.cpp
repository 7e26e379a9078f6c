/*
 * Wraps copies of the order and the analytics data in shared pointers and publishes them on the
 * hub, so that no notice refers to the caller's own objects. The upgrade notice carries no data of
 * its own.
 */
#include "store/purchasing/iap_analytics_service.h"

#include <memory>

#include "foundation/hub/hub.h"

namespace store {

using foundation::Hub;

void IAPAnalyticsService::TrackPurchaseAnalytics(const platform::Order& order,
                                                 const foundation::PurchaseAnalyticsData& data) {
    Hub::TrackPurchaseRevenue.Publish(std::make_shared<platform::Order>(order));
    Hub::TrackPurchaseAnalytics.Publish(std::make_shared<foundation::PurchaseAnalyticsData>(data));
    if (data.IsSubscriptionChange)
        Hub::TrackSubscriptionUpgrade.Publish();
}

void IAPAnalyticsService::TrackDefferedPurchase(const foundation::PurchaseAnalyticsData& data) {
    Hub::TrackDefferedPurchase.Publish(std::make_shared<foundation::PurchaseAnalyticsData>(data));
}

}  // namespace store
