/*
 * Carries a currency popup from its take to its close: the take runs the callback, hides the
 * buttons and starts the flight, and the end of the flight finishes the popup. The derived popups
 * differ only in the counter they wake.
 */
#include "metagame/rewards/popups/currency_reward_popups.h"

#include <utility>

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"
#include "foundation/util/string_cache.h"

namespace metagame {

using foundation::Hub;

void CurrencyRewardPopup::Describe(engine::Fields& fields) {
    RewardPopup::Describe(fields);
    fields.Required("currencyText", _currencyText);
    fields.Required("currencyFX", _currencyFX);
}

void CurrencyRewardPopup::OnCreate() {
    RewardPopup::OnCreate();
    _currencyFX->Complete.Subscribe(this, [this] {
        // Clearing the flag while reading it lets one take finish the popup once, and ignores a
        // completion without a take.
        if (!std::exchange(_flying, false))
            return;
        Finish();
    });
}

void CurrencyRewardPopup::SetAmount(int32_t amount) {
    _amount = amount;
    _currencyText->SetText(foundation::StringCache::CachedString(amount));
}

void CurrencyRewardPopup::PlayCollectAnimation() {
    _getBtn->Owner().SetActive(false);
    HideOffers();
    // Set before the animation starts, so that even an immediate completion is recognised.
    _flying = true;
    _currencyFX->DoAnimation();
    AnimateToProfile(_amount);
}

void TakeOnlyCurrencyRewardPopup::Show(std::function<void()> onCollected) {
    _onCollected = std::move(onCollected);
    Open();
}

void TakeOnlyCurrencyRewardPopup::OnTake() {
    // The callback goes first because the counter counts up towards a record that must already
    // hold the amount.
    Collect(_onCollected);
    PlayCollectAnimation();
}

void ZuvadarRewardPopup::AnimateToProfile(int64_t amount) {
    Hub::AnimateZuvadarToProfile.Publish(amount);
}

void KeysRewardPopup::AnimateToProfile(int64_t amount) {
    Hub::AnimateKeysToProfile.Publish(amount);
}

}  // namespace metagame
