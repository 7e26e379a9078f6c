#include "screens/reward_placement.h"

#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::Hub;
using foundation::PlayerProfile;

void RewardPlacement::Describe(engine::Fields& fields) {
    fields.Required("adButton", _adButton);
    fields.Required("vovodoButton", _vovodoButton);
    fields.Optional("adReason", _adReason);
    fields.Method("Show", this, &RewardPlacement::Show);
    fields.Method("Hide", this, &RewardPlacement::Hide);
}

void RewardPlacement::OnCreate() {
    _isShown = _adButton->Owner().IsActiveSelf() || _vovodoButton->Owner().IsActiveSelf();
    SetInteractable(true);
    _adButton->OnClick().AddListener(this, [this] { OnAdPressed(); });
    _vovodoButton->OnClick().AddListener(this, [this] { OnVovodoPressed(); });
}

void RewardPlacement::OnEnable() {
    ReviseState();
    // The count itself is not used: the record is read again, so the button always follows what was saved.
    _zuvadarChangesSub = Hub::ZuvadarChanged.Subscribe(this, [this](int64_t) { ReviseState(); });
}

void RewardPlacement::OnDisable() {
    _zuvadarChangesSub.Dispose();
}

void RewardPlacement::Show() {
    _isShown = true;
    ReviseState();
}

void RewardPlacement::Hide() {
    _isShown = false;
    _adButton->Owner().SetActive(false);
    _vovodoButton->Owner().SetActive(false);
}

void RewardPlacement::ReviseState() {
    if (!_isShown)
        return;
    if (PlayerProfile::Zuvadar() > 0)
        ShowButton(*_vovodoButton, _adButton.TryGet());
    else
        ShowButton(*_adButton, _vovodoButton.TryGet());
}

void RewardPlacement::SetInteractable(bool value) {
    _interactable = value;
    _adButton->SetInteractable(value);
    _vovodoButton->SetInteractable(value);
}

void RewardPlacement::ShowButton(engine::Button& shown, engine::Button* other) {
    if (other)
        other->Owner().SetActive(false);
    shown.Owner().SetActive(true);
    _currentButtonTransform = shown.Owner().GetComponent<engine::RectTransform>();
}

void RewardPlacement::OnVovodoPressed() {
    // The record never goes below 0; the change it publishes re-runs ReviseState, so the advertisement button takes
    // over when the last Vovodo is spent.
    PlayerProfile::SetZuvadar(PlayerProfile::Zuvadar() - 1);
    Hub::ForceRefreshZuvadar.Publish();
    ReceiveReward.Publish();
}

void RewardPlacement::OnAdPressed() {
    AdShow.Publish();
    StartRoutine(RequestVideo());
}

engine::Routine RewardPlacement::RequestVideo() {
    co_await engine::Seconds(kRequestDelay);
    foundation::RewardedVideoAdRequest request;
    request.ShowReason = _adReason;
    // The layer may answer after the widget is gone; a reference tests false then and the answer is dropped.
    engine::Ref<RewardPlacement> self(this);
    request.OnAdClosed = [self] {
        if (RewardPlacement* placement = self.TryGet())
            placement->AdClosed.Publish();
    };
    request.OnAdRewarded = [self] {
        if (RewardPlacement* placement = self.TryGet())
            placement->ReceiveReward.Publish();
    };
    request.OnAdShowFailed = [self] {
        if (RewardPlacement* placement = self.TryGet())
            placement->AdShowFailed.Publish();
    };
    request.TrackSpecificShow = false;
    Hub::ShowRewardedVideo.Publish(request);
}

}  // namespace screens
