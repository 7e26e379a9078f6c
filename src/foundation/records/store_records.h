// Requests to the store service and purchase analytics; shared by reference between publisher and handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace store {
class InstantOfferConfig;
class SubscriptionOfferConfig;
}  // namespace store

namespace foundation {

/// What analytics learns of one purchase.
struct PurchaseAnalyticsData {
    std::string Id;
    std::string StoreSpecificId;
    bool IsSubscriptionChange = false;
    std::vector<std::string> AdditionalEvents;
};

/// Asks the store service to buy a one-time offer.
struct InstantOfferRequest {
    engine::Ref<store::InstantOfferConfig> Offer;
    std::function<void()> OnPurchaseCompleted;
    std::vector<std::string> AdditionalEvents;
};

/// Asks the store service to buy or change a subscription plan.
struct SubscriptionOfferRequest {
    engine::Ref<store::SubscriptionOfferConfig> Offer;
    std::string NewPlanId;
    std::function<void()> OnPurchaseCompleted;
    std::vector<std::string> AdditionalEvents;
};

}  // namespace foundation
