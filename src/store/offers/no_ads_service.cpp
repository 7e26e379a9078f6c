/*
 * Works out whether the player is free of advertisements and reacts to two hub events. A completed
 * purchase that removes them leads to the info popup; a closed interstitial leads to the one-time
 * offer. The offer side asks the first service before showing anything, then sets a flag in the
 * player profile and stops listening, so the flag and the subscription together keep the offer
 * from repeating.
 */
#include "store/offers/no_ads_service.h"

#include "engine/content/fields.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/player/stats_tracker.h"
#include "store/offers/vip_manager.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

using foundation::Hub;
using foundation::PlayerProfile;

// NoAdsService -----------------------------------------------------------------------------------------------

void NoAdsService::Describe(engine::Fields& fields) {
    fields.Required("noAdsProduct", _noAdsProduct);
    fields.Required("starterPackNoAdsProduct", _starterPackNoAdsProduct);
    fields.Optional("vipOffer", _vipOffer);
}

void NoAdsService::OnCreate() {
    _vipManager = VipManager::Instance();
    _uiManager = foundation::UIManager::Instance();
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string& id) { OnPurchaseCompleted(id); });
}

// Nothing is cached: each call reads the owned entitlements and then the VIP state, so an expired
// VIP counts at once. Without a VIP manager only the owned products decide.
bool NoAdsService::HasNoAds() const {
    if (IsNonConsumableProductWithNoAdsPurchased())
        return true;
    const VipManager* vip = _vipManager.TryGet();
    return vip && vip->IsVipEnabled();
}

bool NoAdsService::IsNonConsumableProductWithNoAds(const std::string& productId) const {
    return (_noAdsProduct && productId == _noAdsProduct->Id()) ||
           (_starterPackNoAdsProduct && productId == _starterPackNoAdsProduct->Id());
}

bool NoAdsService::IsNonConsumableProductWithNoAdsPurchased() const {
    const auto& owned = PlayerProfile::Entitlements();
    return (_noAdsProduct && owned.contains(_noAdsProduct->Id())) ||
           (_starterPackNoAdsProduct && owned.contains(_starterPackNoAdsProduct->Id()));
}

void NoAdsService::OnPurchaseCompleted(const std::string& productId) {
    bool removesAds = IsNonConsumableProductWithNoAds(productId);
    if (!removesAds) {
        const VipManager* vip = _vipManager.TryGet();
        // A VIP purchase brings news only to a player who owns neither no-ads product; with one
        // owned, advertisements were already gone and no popup appears.
        removesAds = vip && vip->IsSubscriptionProduct(productId) && !IsNonConsumableProductWithNoAdsPurchased();
    }
    if (!removesAds)
        return;
    if (foundation::UIManager* ui = _uiManager.TryGet())
        ui->ShowPopup(foundation::PopupNames::NoAdsInfoPopup, nullptr);
}

// NoAdsOfferService ------------------------------------------------------------------------------------------

void NoAdsOfferService::OnCreate() {
    _uiManager = foundation::UIManager::Instance();
    _statsTracker = gameplay::StatsTracker::Instance();
    _noAdsService = NoAdsService::Instance();
    SubscribeToHubEvents();
}

void NoAdsOfferService::SubscribeToHubEvents() {
    // The filled optional is the mark of listening, so a repeated call adds no second handler and
    // one closing cannot run the offer twice.
    if (_hubEventsSub)
        return;
    _hubEventsSub.emplace();
    _hubEventsSub->push_back(Hub::InterstitialAdClosed.Subscribe(this, [this] { OfferNoAdsIfNeeded(); }));
}

void NoAdsOfferService::OfferNoAdsIfNeeded() {
    // OnCreate subscribes without looking at this flag, so the test has to come here, on every
    // closing.
    if (PlayerProfile::NoAdsOffered())
        return;
    if (const NoAdsService* noAds = _noAdsService.TryGet(); noAds && noAds->HasNoAds())
        return;
    if (!LevelForNoAdsOfferAllowed())
        return;
    ShowNoAdsPopup();
    // Set as soon as the offer has been requested, whatever the player then chooses in it.
    PlayerProfile::SetNoAdsOffered(true);
    UnsubscribeFromHubEvents();
}

bool NoAdsOfferService::LevelForNoAdsOfferAllowed() const {
    const gameplay::StatsTracker* stats = _statsTracker.TryGet();
    if (!stats)
        return false;
    // With a remote value of 5, a passed index of 4 gives 4 + 1 = 5 and allows the offer; an index
    // of 3 gives 4 and does not.
    return stats->PassedLevelVisualIndex() + 1 >= foundation::CustomRemoteConfigValues::No_Ads_First_show_after_level();
}

void NoAdsOfferService::ShowNoAdsPopup() {
    if (foundation::UIManager* ui = _uiManager.TryGet())
        ui->ShowPopup(foundation::PopupNames::NoAdsOfferPopup, nullptr);
}

void NoAdsOfferService::UnsubscribeFromHubEvents() {
    if (!_hubEventsSub)
        return;
    for (engine::Subscription& subscription : *_hubEventsSub)
        subscription.Dispose();
    // Emptying the optional lets SubscribeToHubEvents listen again later.
    _hubEventsSub.reset();
}

}  // namespace store
