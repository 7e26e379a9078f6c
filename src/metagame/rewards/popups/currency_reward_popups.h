// The popups of a currency reward: the amount over its icon, and on the take a flight of icons to the lobby's
// counter, after which the popup closes.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/ui/text.h"
#include "metagame/rewards/popups/reward_popup.h"
#include "screens/flight_coin_fx.h"

namespace metagame {

/// Shows an amount and, once it is taken, flies it to its counter; the popup closes when the flight lands, so it
/// stays over the lobby until then.
class CurrencyRewardPopup : public RewardPopup {
public:
    void Describe(engine::Fields& fields) override;

    virtual void SetAmount(int32_t amount);

protected:
    void OnCreate() override;

    /// Hides the take button, starts the flight and has the counter count the amount up.
    void PlayCollectAnimation();
    /// Asks the counter to count the amount up towards the record, which already holds it.
    virtual void AnimateToProfile(int64_t amount) = 0;
    /// Hides what else the popup offers once it has its answer.
    virtual void HideOffers() {}

    engine::Ref<engine::Text> _currencyText;
    engine::Ref<screens::FlightCoinFX> _currencyFX;
    int32_t _amount = 0;

private:
    bool _flying = false;
};

/// A currency taken with the take button only, which hands the take on to whoever queued the reward.
class TakeOnlyCurrencyRewardPopup : public CurrencyRewardPopup {
public:
    void Show(std::function<void()> onCollected);

protected:
    void OnTake() override;

private:
    std::function<void()> _onCollected;
};

/// Vovodos, flown to their counter.
class ZuvadarRewardPopup final : public TakeOnlyCurrencyRewardPopup {
protected:
    void AnimateToProfile(int64_t amount) override;
};

/// Keys, flown to their counter.
class KeysRewardPopup final : public TakeOnlyCurrencyRewardPopup {
protected:
    void AnimateToProfile(int64_t amount) override;
};

}  // namespace metagame
