/*
 * Turns a bought or restored product into changes of the player profile, VIP and advertisements.
 * UnlockContent picks the steps by product type, hands an offer's payouts to ProcessPayout and
 * checks for the journey pass last, whatever the type. The restoring flag runs through both:
 * lasting things are granted again, currencies are not. The config must be present, while the
 * other three services are looked up when needed and skipped when missing.
 */
#include "store/purchasing/iap_processor.h"

#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "publisher_kit/ads/ads_manager.h"
#include "store/offers/no_ads_service.h"
#include "store/offers/vip_manager.h"

namespace store {

using foundation::PlayerProfile;

IAPProcessor::IAPProcessor(engine::Ref<IAPConfig> iapConfig, engine::Ref<VipManager> vipManager,
                           engine::Ref<publisher_kit::AdsManager> adsManager, engine::Ref<NoAdsService> noAdsService)
    : _iapConfig(std::move(iapConfig)),
      _vipManager(std::move(vipManager)),
      _adsManager(std::move(adsManager)),
      _noAdsService(std::move(noAdsService)) {}

void IAPProcessor::UnlockContent(const platform::ProductDefinition& product, bool isRestoring) {
    const std::string& id = product.Id;
    switch (product.Type) {
        case platform::ProductType::Subscription: {
            // Added before the sweep below, which spares this id, and also when no offer lists the
            // product.
            AddEntitlement(id);
            if (engine::Ref<SubscriptionOfferConfig> offer = _iapConfig->GetSubscriptionOffer(id)) {
                // A new plan replaces the one held before: left in the entitlements, the old plan would still count
                // as the held one.
                if (!isRestoring) {
                    // With weekly, monthly and yearly tiers, buying the monthly one drops the
                    // entitlements of the other two; a restore leaves them in place.
                    for (const engine::Ref<ProductConfig>& tier : offer->SubscriptionTiers()) {
                        if (tier && tier->Id() != id)
                            PlayerProfile::Entitlements().erase(tier->Id());
                    }
                }
                ProcessPayout(offer->InstantPayouts(), isRestoring);
            }
            VipManager* vip = _vipManager.TryGet();
            // Without a VIP manager the offer stays null and the product turns on no VIP; with
            // one, any tier of its offer does, bought or restored.
            engine::Ref<SubscriptionOfferConfig> vipOffer = vip ? vip->Offer() : engine::Ref<SubscriptionOfferConfig>{};
            if (vipOffer && vipOffer->ContainTierProduct(id)) {
                HideAds();
                vip->EnableVip();
            }
            break;
        }
        case platform::ProductType::NonConsumable:
            AddEntitlement(id);
            if (engine::Ref<InstantOfferConfig> offer = _iapConfig->GetInstantOffer(id))
                ProcessPayout(offer->Payouts(), isRestoring);
            if (const NoAdsService* noAds = _noAdsService.TryGet(); noAds && noAds->IsNonConsumableProductWithNoAds(id))
                HideAds();
            break;
        case platform::ProductType::Consumable:
            // A consumable leaves no entitlement behind; the payouts are all that this case
            // grants, and an id without an offer gets nothing here.
            if (engine::Ref<InstantOfferConfig> offer = _iapConfig->GetInstantOffer(id))
                ProcessPayout(offer->Payouts(), isRestoring);
            break;
    }
    // A catalogue without a journey pass sells none.
    const engine::Ref<InstantOfferConfig>& pass = _iapConfig->JourneyPassOffer();
    // Set on a restore as well, since the pass is lasting content.
    if (pass && pass->Product() && pass->Product()->Id() == id)
        PlayerProfile::JourneyRewardsProgress().HasJourneyPass = true;
}

void IAPProcessor::ProcessPayout(const std::vector<PayoutData>& payouts, bool isRestoring) {
    for (const PayoutData& payout : payouts) {
        switch (payout.Type) {
            case PayoutType::SoftCurrency:
                // The amount is added to the balance, so a second payout would count twice: 500
                // coins and a payout of 200 make 700, and a later restore leaves 700.
                if (!isRestoring)
                    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + payout.Amount);
                break;
            case PayoutType::Zuvadar:
                if (!isRestoring)
                    PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() + payout.Amount);
                break;
            case PayoutType::Skin:
                // Skins, hands and pets unlock by id, on a restore too; the amount plays no part.
                foundation::SkinsManager::UnlockSkin(payout.Id);
                break;
            case PayoutType::Hand:
                foundation::HandsManager::UnlockHand(payout.Id);
                break;
            case PayoutType::Pet:
                foundation::PetsManager::UnlockPet(payout.Id);
                break;
        }
    }
}

void IAPProcessor::AddEntitlement(const std::string& productId) {
    PlayerProfile::Entitlements().insert(productId);
}

void IAPProcessor::HideAds() {
    // Without an ads manager nothing happens here, and the rest of the grant goes on.
    if (publisher_kit::AdsManager* ads = _adsManager.TryGet())
        ads->HideAds();
}

}  // namespace store
