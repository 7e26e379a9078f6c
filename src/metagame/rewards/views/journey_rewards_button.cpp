/*
 * Switches the lobby button between a waiting and a lit look. SetTimer picks the look from the
 * time left and starts the countdown, whose expiry, subscribed to in OnCreate, lights the button
 * without another call.
 */
#include "metagame/rewards/views/journey_rewards_button.h"

#include "engine/content/fields.h"

namespace metagame {

void JourneyRewardsButton::Describe(engine::Fields& fields) {
    fields.Required("button", _button);
    fields.Required("normalState", _normalState);
    fields.Required("activeState", _activeState);
    fields.Required("indication", _indication);
    fields.Required("timer", _timer);
    fields.Optional("icons", _icons);
}

void JourneyRewardsButton::OnCreate() {
    // The countdown running out only lights the button; its icon and visibility follow the popup's next refresh.
    _timer->TimerExpired.Subscribe(this, [this] { SetActiveState(); });
}

void JourneyRewardsButton::SetTimer(foundation::TimeSpan duration, foundation::TimeSpan timeLeft) {
    // Zero or a negative time left counts as due.
    if (timeLeft.count() > 0)
        SetNormalState();
    else
        SetActiveState();
    _timer->SetDuration(duration, timeLeft);
}

void JourneyRewardsButton::SetIcon(const std::string& sprite) {
    for (const engine::Ref<engine::Image>& icon : _icons) {
        if (engine::Image* image = icon.TryGet())
            image->SetSprite(sprite);
    }
}

void JourneyRewardsButton::SetNormalState() {
    // The badge and both states change together here and in SetActiveState, so IsActiveState can
    // read one of them for all.
    _indication->ToggleIndication(false);
    _normalState->SetActive(true);
    _activeState->SetActive(false);
}

void JourneyRewardsButton::SetActiveState() {
    _indication->ToggleIndication(true);
    _normalState->SetActive(false);
    _activeState->SetActive(true);
}

bool JourneyRewardsButton::IsActiveState() const {
    return _activeState->IsActiveSelf();
}

}  // namespace metagame
