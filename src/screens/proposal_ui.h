// A timed yes-or-no offer: a reward button to accept, a countdown, and a reject button that comes a moment later.
#pragma once

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ui/widgets.h"
#include "screens/reward_placement.h"

namespace screens {

/// Offers a reward button against a countdown. Each showing takes one answer: the reward earned (`Accepted`), the
/// reject button (`Rejected`) or the countdown running out (`TimerExpired`); whatever comes after it is dropped, so a
/// video's reward that arrives late never overturns a refusal. The countdown holds while a video plays, from the
/// press until the video's answer, so that watching it never costs the player the offer.
class ProposalUI final : public engine::Component {
public:
    static constexpr float kDefaultDuration = 5;        // seconds
    static constexpr float kDefaultRejectBtnDelay = 2;  // seconds

    void Describe(engine::Fields& fields) override;

    /// Opens a new showing: the countdown starts, the accept button shows, the reject button follows after its delay.
    void Play();
    /// Switches the dialog's object on or off; switched off, the showing takes no further answer.
    void Toggle(bool state);
    /// The current showing still waits for its answer.
    bool IsWaiting() const { return _waiting; }

    engine::Subject<> Accepted;
    engine::Subject<> Rejected;
    engine::Subject<> TimerExpired;

protected:
    void OnCreate() override;
    /// A hidden offer takes no answer: a reward that lands after the screen went away is dropped.
    void OnDisable() override { _waiting = false; }

private:
    void Answer(engine::Subject<>& answer);
    void HoldForVideo(bool hold);
    engine::Routine ShowRejectButtonLater();

    float _duration = kDefaultDuration;
    float _rejectBtnDelay = kDefaultRejectBtnDelay;
    engine::Ref<foundation::TimerUI> _timerUI;
    engine::Ref<RewardPlacement> _acceptPlacement;
    engine::Ref<engine::Button> _rejectBtn;
    bool _waiting = false;
};

}  // namespace screens
