/*
 * Shows the day's VIP payout and lets the player claim it once per opening. The press claims
 * through the rewards manager, locks the button and starts the coin animation, whose completion
 * closes the popup. The coin amount read in Show is kept for the press, so the text and the flight
 * to the counter use the same number.
 */
#include "store/offers/popups/vip_daily_rewards_popup.h"

#include "engine/content/fields.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/util/string_cache.h"
#include "screens/flight_coin_fx.h"
#include "store/offers/vip_manager.h"
#include "store/purchasing/store_catalogue.h"

namespace store {

using foundation::Hub;

void VipDailyRewardsPopup::Describe(engine::Fields& fields) {
    UIPopup::Describe(fields);
    fields.Required("subscriptionOffer", _subscriptionOffer);
    fields.Required("softCurrencyText", _softCurrencyText);
    fields.Optional("zuvadarText", _zuvadarText);
    fields.Required("getBtn", _getBtn);
    fields.Required("coinFX", _coinFX);
}

void VipDailyRewardsPopup::Subscribe() {
    _getBtn->OnClick().AddListener(this, [this] { OnGet(); });
    _coinFX->Complete.Subscribe(this, [this] {
        // The popup may have been closed before the animation ends, and is then not hidden twice.
        if (IsActive())
            Hide();
    });
    _vipDailyRewardsManager = VipDailyRewardsManager::Instance();
}

void VipDailyRewardsPopup::Show() {
    UIPopup::Show();
    Hub::ForceRefreshSoftCurrency.Publish();
    Hub::ForceRefreshZuvadar.Publish();
    Hub::ForceRefreshKeys.Publish();
    // Undoes the lock left by the previous OnGet, since the same popup can be shown again.
    _getBtn->SetInteractable(true);
    _softCurrencyReward = _subscriptionOffer->GetDailyPayoutAmountOfType(PayoutType::SoftCurrency);
    _softCurrencyText->SetText(foundation::StringCache::CachedString(_softCurrencyReward));
    if (engine::Text* zuvadar = _zuvadarText.TryGet())
        zuvadar->SetText(
            foundation::StringCache::CachedString(_subscriptionOffer->GetDailyPayoutAmountOfType(PayoutType::Zuvadar)));
}

void VipDailyRewardsPopup::OnGet() {
    if (VipDailyRewardsManager* daily = _vipDailyRewardsManager.TryGet())
        daily->TryClaimRewards();
    // Blocks a second press, and with it a second claim and flight, while the coins are moving.
    _getBtn->SetInteractable(false);
    _coinFX->DoAnimation();
    Hub::AnimateSoftCurrencyToProfile.Publish(_softCurrencyReward);
}

}  // namespace store
