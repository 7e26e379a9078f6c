// The shop's gift for a rewarded video: coins and a Vovodo, then a cooldown kept in the player record, so that it
// runs on while the game is closed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/flight_coin_fx.h"

namespace store {

/// Shows its video button while the gift can be taken and a countdown to the next one otherwise.
class AdOfferPanel final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Reads the cooldown from the record and shows the button or the countdown.
    void ReviseState();
    /// The reward of a watched video: the currencies, the time taken, the flights; the gift then waits.
    void OnAdRewarded();

    bool IsAvailable() const { return _isAvailable; }
    double TimeLeftSeconds() const { return _timeLeft; }
    /// "Next attempt in\n00:59:59": the hours, minutes and seconds of the time left.
    static std::string TimerText(double timeLeftSeconds);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    void UpdateTimeLeft();
    void SetAvailable(bool available);
    void RequestVideo();

    int32_t _softCurrency = 500;
    int32_t _zuvadar = 1;
    std::string _specificShowEvent;
    engine::Ref<engine::Button> _getBtn;
    engine::Ref<engine::SceneObject> _timerGO;
    engine::Ref<engine::Text> _timerText;
    engine::Ref<screens::FlightCoinFX> _coinFX;
    engine::Ref<screens::FlightCoinFX> _zuvadarFX;

    double _interval = 0;  ///< seconds
    double _timeLeft = 0;  ///< seconds
    bool _isAvailable = false;
};

}  // namespace store
