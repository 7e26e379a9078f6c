// VIP: a subscription that takes the advertisements away, multiplies the level's reward for free and pays a daily
// gift. The manager keeps VIP's state in the player record, starts the daily gift and the trial offer, and marks the
// trial used once its product is bought.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "foundation/records/time_span.h"
#include "foundation/util/singleton.h"

namespace foundation {
class UIManager;
}

namespace store {

class IAPService;
class ProductConfig;
class SubscriptionOfferConfig;
class VipDailyRewardsManager;
class VipTrialOfferService;

/// The VIP subscription's manager, initialised by its launch step. The purchase processor turns VIP on whenever a
/// tier of its offer is granted: at the purchase and again at every start.
class VipManager final : public foundation::Singleton<VipManager> {
public:
    void Describe(engine::Fields& fields) override;

    /// Advances the trial offer, listens to purchases, starts the daily gift (which may show its popup) and runs
    /// the waiting actions; only the first call does anything.
    void Initialize();
    /// Runs `action` now once the manager is initialised, else when it is; a throwing action is logged.
    static void InvokeOnInit(std::function<void()> action);
    static bool IsInitialized() { return _isInitialized; }
    /// Forgets the flag and the waiting actions (a fresh game in the same process).
    static void ResetStatics();

    bool IsVipEnabled() const;
    /// Turns VIP on in the record; once initialised it also closes the trial window and offers the daily gift.
    void EnableVip();
    bool IsSubscriptionProduct(const std::string& productId) const;
    /// The time left of the held plan; zero before initialisation or without a plan.
    foundation::TimeSpan GetRemainingTime() const;
    foundation::TimeSpan GetVipTrialOfferRemainingTime() const;
    void CheckVipTrialOffer();

    /// The VIP offer and the trial's product, as set in the scene.
    const engine::Ref<SubscriptionOfferConfig>& Offer() const { return _offer; }
    const engine::Ref<ProductConfig>& VipTrialProduct() const { return _vipTrialProduct; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void FetchDependencies();
    void OnPurchaseCompleted(const std::string& productId);

    engine::Ref<SubscriptionOfferConfig> _offer;
    engine::Ref<ProductConfig> _vipTrialProduct;

    static inline bool _isInitialized = false;
    static inline std::vector<std::function<void()>> _invokeOnInitActions;

    engine::Ref<IAPService> _iapService;
    engine::Ref<VipDailyRewardsManager> _vipDailyRewardsManager;
    engine::Ref<VipTrialOfferService> _vipTrialOfferService;
    bool _dependenciesFetched = false;
};

/// The daily VIP gift: once per local calendar day while VIP is on, the offer's daily coins and Zuvadar.
class VipDailyRewardsManager final : public foundation::Singleton<VipDailyRewardsManager> {
public:
    void Describe(engine::Fields& fields) override;

    /// Finds the VIP manager and the popup registry.
    void Initialize();
    /// VIP is on and no gift was taken on today's local date.
    bool CanClaimRewards() const;
    /// Shows "VipDailyRewardsPopup" when a gift is due.
    void TryShowPopup();
    /// Pays the gift when one is due; the popup's button calls it.
    void TryClaimRewards();
    /// Adds the daily coins and Zuvadar and stores the time of the claim; other daily payouts are not paid.
    void ClaimRewards();

    const engine::Ref<SubscriptionOfferConfig>& SubscriptionOffer() const { return _subscriptionOffer; }

private:
    engine::Ref<SubscriptionOfferConfig> _subscriptionOffer;
    engine::Ref<VipManager> _vipManager;
    engine::Ref<foundation::UIManager> _uiManager;
};

}  // namespace store
