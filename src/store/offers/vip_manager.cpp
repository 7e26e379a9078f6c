/*
 * Keeps VIP running on top of the player record: a check on every update moves the trial window,
 * purchase events mark the trial as used, and a second manager pays the daily gift. VIP's state is
 * read from the record on each query, not cached here. The first manager starts the second, which
 * asks back whether VIP is on when it decides if a gift is due.
 */
#include "store/offers/vip_manager.h"

#include <exception>
#include <utility>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/local_time.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "store/offers/vip_trial_offer_service.h"
#include "store/purchasing/iap_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

using foundation::Hub;
using foundation::PlayerProfile;

// VipManager -------------------------------------------------------------------------------------------------

void VipManager::Describe(engine::Fields& fields) {
    fields.Required("offer", _offer);
    fields.Required("vipTrialProduct", _vipTrialProduct);
}

// The flag and the list are static and outlive the manager object. Left set, the flag would make a
// new manager's Initialize return at once, with no purchase listeners.
void VipManager::ResetStatics() {
    _isInitialized = false;
    _invokeOnInitActions.clear();
}

void VipManager::InvokeOnInit(std::function<void()> action) {
    if (!_isInitialized) {
        _invokeOnInitActions.push_back(std::move(action));
        return;
    }
    if (action)
        action();
}

void VipManager::OnCreate() {
    FetchDependencies();
}

void VipManager::FetchDependencies() {
    _iapService = IAPService::Instance();
    _vipTrialOfferService = VipTrialOfferService::Instance();
    _vipDailyRewardsManager = VipDailyRewardsManager::Instance();
    _dependenciesFetched = true;
}

void VipManager::Initialize() {
    if (_isInitialized)
        return;
    if (!_dependenciesFetched)
        FetchDependencies();
    CheckVipTrialOffer();
    Hub::PurchaseCompleted.Subscribe(this, [this](const std::string& id) { OnPurchaseCompleted(id); });
    // A restored trial counts as used as well, so the window does not open again for a player who
    // gets the trial back by a restore.
    Hub::PurchaseRestored.Subscribe(this, [this](const std::string& id) { OnPurchaseCompleted(id); });
    if (VipDailyRewardsManager* daily = _vipDailyRewardsManager.TryGet()) {
        // The daily manager must find its references first: without the VIP manager
        // CanClaimRewards is false and no popup would show.
        daily->Initialize();
        daily->TryShowPopup();
    }
    // Set before the waiting actions run, so an action that itself calls InvokeOnInit has its own
    // action run at once instead of queued.
    _isInitialized = true;
    // The list moves to a local variable, so nothing an action does to the static list can disturb
    // the loop.
    std::vector<std::function<void()>> actions = std::move(_invokeOnInitActions);
    _invokeOnInitActions.clear();
    for (const std::function<void()>& action : actions) {
        if (!action)
            continue;
        // Caught inside the loop, so the actions after a failed one still run.
        try {
            action();
        } catch (const std::exception& error) {
            engine::Log::Error("{}An action waiting for VIP failed: {}", LogPrefix(), error.what());
        }
    }
}

void VipManager::OnUpdate() {
    if (_isInitialized)
        CheckVipTrialOffer();
}

bool VipManager::IsVipEnabled() const {
    return PlayerProfile::VipSubscriptionData().IsVipEnabled;
}

void VipManager::EnableVip() {
    foundation::VipSubscriptionData data = PlayerProfile::VipSubscriptionData();
    data.IsVipEnabled = true;
    PlayerProfile::SetVipSubscriptionData(data);
    // Before initialisation the record is enough: Initialize offers the daily gift itself.
    if (!_isInitialized)
        return;
    if (VipTrialOfferService* trial = _vipTrialOfferService.TryGet())
        trial->DeactivateOffer();
    if (VipDailyRewardsManager* daily = _vipDailyRewardsManager.TryGet())
        daily->TryShowPopup();
}

bool VipManager::IsSubscriptionProduct(const std::string& productId) const {
    return _offer && _offer->ContainTierProduct(productId);
}

foundation::TimeSpan VipManager::GetRemainingTime() const {
    const IAPService* store = _iapService.TryGet();
    if (!_isInitialized || !store || !_offer)
        return foundation::TimeSpan{0};
    return store->GetSubscriptionRemainingTime(*_offer);
}

foundation::TimeSpan VipManager::GetVipTrialOfferRemainingTime() const {
    const VipTrialOfferService* trial = _vipTrialOfferService.TryGet();
    return trial ? trial->GetRemainingTime() : foundation::TimeSpan{0};
}

void VipManager::CheckVipTrialOffer() {
    if (VipTrialOfferService* trial = _vipTrialOfferService.TryGet())
        trial->UpdateState();
}

void VipManager::OnPurchaseCompleted(const std::string& productId) {
    if (!_vipTrialProduct || productId != _vipTrialProduct->Id())
        return;
    foundation::VipTrialData data = PlayerProfile::VipTrialData();
    // Only the record is marked here. The next UpdateState sees the mark and closes a window that
    // is still open.
    data.IsUsed = true;
    PlayerProfile::SetVipTrialData(data);
}

// VipDailyRewardsManager -------------------------------------------------------------------------------------

void VipDailyRewardsManager::Describe(engine::Fields& fields) {
    fields.Required("subscriptionOffer", _subscriptionOffer);
}

void VipDailyRewardsManager::Initialize() {
    _vipManager = VipManager::Instance();
    _uiManager = foundation::UIManager::Instance();
}

bool VipDailyRewardsManager::CanClaimRewards() const {
    const VipManager* vip = _vipManager.TryGet();
    if (!vip || !vip->IsVipEnabled())
        return false;
    const std::int64_t last = PlayerProfile::VipSubscriptionData().LastDailyRewardTime;
    // Dates are compared, not hours passed: a gift taken at 23:50 local time can be followed by a
    // new one at 00:10, twenty minutes later.
    return foundation::LocalDateTime::FromUtc(last).LocalDate() != foundation::LocalDateTime::Now().LocalDate();
}

void VipDailyRewardsManager::TryShowPopup() {
    if (!CanClaimRewards())
        return;
    if (foundation::UIManager* ui = _uiManager.TryGet())
        ui->ShowPopup(foundation::PopupNames::VipDailyRewardsPopup, nullptr);
}

void VipDailyRewardsManager::TryClaimRewards() {
    if (CanClaimRewards())
        ClaimRewards();
}

// Pays without asking whether a gift is due; TryClaimRewards does that. The stored time makes
// CanClaimRewards false for the rest of the local day, so a second press of the button pays
// nothing.
void VipDailyRewardsManager::ClaimRewards() {
    if (_subscriptionOffer) {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() +
                                       _subscriptionOffer->GetDailyPayoutAmountOfType(PayoutType::SoftCurrency));
        PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() +
                                  _subscriptionOffer->GetDailyPayoutAmountOfType(PayoutType::Zuvadar));
    }
    foundation::VipSubscriptionData data = PlayerProfile::VipSubscriptionData();
    data.LastDailyRewardTime = foundation::UtcNowSeconds();
    PlayerProfile::SetVipSubscriptionData(data);
    // The gift and the day it was taken are written together, so a restart neither loses nor repeats it.
    PlayerProfile::SaveDataNow();
}

}  // namespace store
