// What a bought or restored product gives: its entitlement, its offer's payouts, no-ads, VIP and the journey pass.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "platform/store_types.h"
#include "store/purchasing/store_catalogue.h"

namespace publisher_kit {
class AdsManager;
}

namespace store {

class NoAdsService;
class VipManager;

/// Grants products for the store service. Currency is paid once per order; entitlements, unlocks, no-ads, VIP and
/// the journey pass are applied again at every restore.
class IAPProcessor {
public:
    IAPProcessor(engine::Ref<IAPConfig> iapConfig, engine::Ref<VipManager> vipManager,
                 engine::Ref<publisher_kit::AdsManager> adsManager, engine::Ref<NoAdsService> noAdsService);

    /// Grants a product the store reported: `isRestoring` false for a paid order, true for an entitlement found
    /// at a fetch of purchases.
    void UnlockContent(const platform::ProductDefinition& product, bool isRestoring);
    /// Applies payouts in list order; a restore skips currencies.
    void ProcessPayout(const std::vector<PayoutData>& payouts, bool isRestoring);
    /// Adds the id to the saved entitlements; an id already there changes nothing.
    void AddEntitlement(const std::string& productId);

private:
    void HideAds();

    engine::Ref<IAPConfig> _iapConfig;
    engine::Ref<VipManager> _vipManager;
    engine::Ref<publisher_kit::AdsManager> _adsManager;
    engine::Ref<NoAdsService> _noAdsService;
};

}  // namespace store
