/*
 * Offers one unowned hand out of the two selected and unlocks it when the placement's reward
 * arrives. Show picks the hand, puts it on the shared preview and starts the delay before the
 * reject button; a reward or a rejection then ends in Complete. The chosen id is kept for the
 * whole showing, so what is unlocked is what the preview was given. Hide puts the preview away,
 * whichever way the showing ends.
 */
#include "screens/results/unlock_power_stage.h"

#include <utility>

#include "engine/content/fields.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"

namespace screens {

using foundation::HandsManager;
using foundation::PlayerProfile;

namespace {

// An unset selection becomes an empty id, which UnlockHand refuses to unlock.
std::string Selected(const foundation::SavedString& id) {
    return id.value_or("");
}

}  // namespace

void UnlockPowerStage::Describe(engine::Fields& fields) {
    ScreenStage::Describe(fields);
    fields.Optional("rejectBtnDelay", _rejectBtnDelay);
    fields.Required("acceptPlacement", _acceptPlacement);
    fields.Required("rejectBtn", _rejectBtn);
    fields.Optional("bgSprite", _bgSprite);
    fields.Check(_rejectBtnDelay >= 0, "rejectBtnDelay must not be negative");
}

// One unowned side is enough. ChooseHand relies on this: when it finds the left hand owned, it
// takes the right one without checking it.
bool UnlockPowerStage::ShouldBeShown() const {
    return !HandsManager::IsUnlockedHand(Selected(PlayerProfile::SelectedLeftHandId())) ||
           !HandsManager::IsUnlockedHand(Selected(PlayerProfile::SelectedRightHandId()));
}

void UnlockPowerStage::Initialize() {
    _uiReferences = foundation::UIReferences::Instance();
    _acceptPlacement->ReceiveReward.Subscribe(this, [this] { UnlockHand(); });
    // While a video plays the stage waits for its answer; declining then would leave a reward with nowhere to go.
    _acceptPlacement->AdShow.Subscribe(this, [this] { SetWaitingForVideo(true); });
    _acceptPlacement->AdClosed.Subscribe(this, [this] { SetWaitingForVideo(false); });
    _acceptPlacement->AdShowFailed.Subscribe(this, [this] { SetWaitingForVideo(false); });
    _rejectBtn->OnClick().AddListener(this, [this] { Complete(); });
}

// Looks the references up again if they were not there at Initialize. The result may be null, and
// the callers then carry on without a preview.
foundation::ITwoHandsView* UnlockPowerStage::Preview() {
    if (!_uiReferences)
        _uiReferences = foundation::UIReferences::Instance();
    return _uiReferences ? _uiReferences->SuperHandsPreview() : nullptr;
}

void UnlockPowerStage::Show() {
    ScreenStage::Show();
    // Comes before the preview is filled, which would otherwise receive the id of the previous
    // showing.
    ChooseHand();
    if (foundation::ITwoHandsView* preview = Preview()) {
        _previewShown = true;
        // The same id goes to both sides, so a pair with one owned hand still shows just the
        // offered one.
        preview->Toggle(true);
        preview->SetBackgroundImage(_bgSprite);
        preview->ToggleBackgroundImage(true);
        preview->ChooseHands(_unlockingHandId, _unlockingHandId);
    }
    SetWaitingForVideo(false);
    _acceptPlacement->Show();
    _rejectBtn->Owner().SetActive(false);
    StartRoutine(ShowRejectAfterDelay());
}

// With one hand unowned, that hand is offered. With both unowned a draw decides: an odd number
// such as 37 gives the right hand, an even one such as 42 the left.
void UnlockPowerStage::ChooseHand() {
    const std::string left = Selected(PlayerProfile::SelectedLeftHandId());
    const std::string right = Selected(PlayerProfile::SelectedRightHandId());
    constexpr int kDraws = 100;
    if (HandsManager::IsUnlockedHand(left))
        _unlockingHandId = right;
    else if (HandsManager::IsUnlockedHand(right))
        _unlockingHandId = left;
    else
        _unlockingHandId = engine::Random::Range(0, kDraws) % 2 == 1 ? right : left;
}

engine::Routine UnlockPowerStage::ShowRejectAfterDelay() {
    // The wait counts from Show, which hides the reject button just before starting this routine;
    // a delay of 0 is allowed.
    co_await engine::Seconds(_rejectBtnDelay);
    _rejectBtn->Owner().SetActive(true);
}

void UnlockPowerStage::Hide() {
    // The flag is read and cleared in one step below, so a repeated Hide, or the player's hiding
    // of all stages before this one was shown, leaves the preview alone.
    ScreenStage::Hide();
    // The preview is shared with the level-start offer: only the one this stage showed is put away.
    if (!std::exchange(_previewShown, false))
        return;
    if (foundation::ITwoHandsView* preview = Preview())
        preview->Toggle(false);
}

// The completed flag alone would not do: when the player is stopped, the stage is hidden without
// completing, and the active test turns a late reward away.
void UnlockPowerStage::UnlockHand() {
    // One answer for each showing: a reward after the stage completed (declined while the video ran) keeps nothing.
    if (_isCompleted || !Owner().IsActiveSelf() || _unlockingHandId.empty())
        return;
    // Unlocked before completing, because Complete makes the player ask later stages whether they
    // take part, and they should find the hand already owned.
    HandsManager::UnlockHand(_unlockingHandId);
    Complete();
}

// Accept and reject are switched together, and closing or failing of the video gives both back.
void UnlockPowerStage::SetWaitingForVideo(bool waiting) {
    _acceptPlacement->SetInteractable(!waiting);
    _rejectBtn->SetInteractable(!waiting);
}

}  // namespace screens
