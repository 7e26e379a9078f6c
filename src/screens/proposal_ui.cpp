#include "screens/proposal_ui.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"

namespace screens {

void ProposalUI::Describe(engine::Fields& fields) {
    fields.Optional("duration", _duration);
    fields.Optional("rejectBtnDelay", _rejectBtnDelay);
    fields.Required("timerUI", _timerUI);
    fields.Required("acceptPlacement", _acceptPlacement);
    fields.Required("rejectBtn", _rejectBtn);
    fields.Check(_duration > 0, "duration must be above 0");
    fields.Check(_rejectBtnDelay >= 0, "rejectBtnDelay must not be negative");
}

void ProposalUI::OnCreate() {
    _acceptPlacement->ReceiveReward.Subscribe(this, [this] { Answer(Accepted); });
    _acceptPlacement->AdShow.Subscribe(this, [this] { HoldForVideo(true); });
    // A video that failed or closed without its reward gives the player back the time that was left. When an
    // interstitial stands in for the video, its close comes first and the reward right after, on the same call.
    _acceptPlacement->AdShowFailed.Subscribe(this, [this] { HoldForVideo(false); });
    _acceptPlacement->AdClosed.Subscribe(this, [this] { HoldForVideo(false); });
    _timerUI->TimerExpired.Subscribe(this, [this] { Answer(TimerExpired); });
    _rejectBtn->OnClick().AddListener(this, [this] { Answer(Rejected); });
}

void ProposalUI::Play() {
    _waiting = true;
    _acceptPlacement->SetInteractable(true);
    _timerUI->StartCountdown(_duration);
    _acceptPlacement->Show();
    StartRoutine(ShowRejectButtonLater());
}

void ProposalUI::Toggle(bool state) {
    Owner().SetActive(state);
}

void ProposalUI::Answer(engine::Subject<>& answer) {
    if (!_waiting)
        return;
    _waiting = false;
    _timerUI->StopCountdown();
    answer.Publish();
}

void ProposalUI::HoldForVideo(bool hold) {
    if (!_waiting)
        return;
    _timerUI->HoldCountdown(hold);
    // One video at a time: a second press while the first plays would only ask again.
    _acceptPlacement->SetInteractable(!hold);
}

engine::Routine ProposalUI::ShowRejectButtonLater() {
    _rejectBtn->Owner().SetActive(false);
    co_await engine::Seconds(_rejectBtnDelay);
    _rejectBtn->Owner().SetActive(true);
}

}  // namespace screens
