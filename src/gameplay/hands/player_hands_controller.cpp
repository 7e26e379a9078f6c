/*
 * Keeps the two sides of hands in step with the level: events arrive through Hub and end in
 * choosing, hiding, showing or resetting hands. OnStart gives the controllers their aims and
 * inputs, and a choice made before that is dropped. Both sides run through the same Choose, which
 * is handed the side's list and the slots to fill. The chosen ids come from the player profile,
 * except when a change event brings the id itself.
 */
#include "gameplay/hands/player_hands_controller.h"

#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/player/player_controller.h"

namespace gameplay {

using foundation::Hub;

void PlayerHandsController::Describe(engine::Fields& fields) {
    fields.Required("handsAnimation", _handsAnimation);
    fields.Required("leftAim", _leftAim);
    fields.Required("rightAim", _rightAim);
    fields.Required("leftHands", _leftHands);
    fields.Required("rightHands", _rightHands);
    fields.Method("HideHands", this, &PlayerHandsController::HideHands);
    fields.Method("ShowHands", this, &PlayerHandsController::ShowHands);
}

// Subscribing here rather than in OnStart means that an event may find the hands still unwired.
// Showing and choosing then leave the controllers untouched, because Choose returns early.
void PlayerHandsController::OnCreate() {
    Hub::LoadLevel.Subscribe(this, [this] { ResetAims(); });
    Hub::PlayerFinished.Subscribe(this, [this] { HideHands(); });
    Hub::LevelComplete.Subscribe(this, [this] { HideHands(); });
    Hub::EnemyAttack.Subscribe(this, [this] { HideHands(); });
    Hub::PlayerDied.Subscribe(this, [this] { HideHands(); });
    Hub::RevivePlayer.Subscribe(this, [this] { ShowHands(); });
    Hub::LevelLoadingCompleted.Subscribe(this, [this](const foundation::LevelMetaData&) { ShowHands(); });
    Hub::OfferSpecialLevelPlay.Subscribe(this, [this](const engine::Ref<foundation::LevelData>&) { HideHands(); });
    Hub::OfferMergeHand.Subscribe(this, [this] { HideHands(); });
    Hub::LevelStarted.Subscribe(this, [this] { ShowHands(); });
    Hub::RightHandChanged.Subscribe(this, [this](const std::string& id) { ChooseRightHand(id); });
    Hub::LeftHandChanged.Subscribe(this, [this](const std::string& id) { ChooseLeftHand(id); });
}

void PlayerHandsController::OnStart() {
    Wire(_leftHands, *_leftAim, ControlHub::LeftHandInput);
    Wire(_rightHands, *_rightAim, ControlHub::RightHandInput);
    // Must be set before the profile hands are chosen: Choose returns at once while it is false,
    // and no hand would be selected at the start.
    _wired = true;
    ChooseProfileHands();
}

void PlayerHandsController::Wire(std::vector<engine::Ref<HandController>>& hands, Aim& aim,
                                 const engine::Ref<HandInput>& input) {
    for (const engine::Ref<HandController>& ref : hands) {
        HandController* controller = ref.TryGet();
        // A tap controller takes the full-screen input whichever side's list it sits in, and gets
        // no aim. A null entry fails both casts and is skipped.
        if (auto* aiming = dynamic_cast<AimHandController*>(controller)) {
            aiming->SetAim(&aim);
            aiming->SetInput(input.TryGet());
        } else if (auto* tapping = dynamic_cast<TapHandController*>(controller)) {
            tapping->SetInput(ControlHub::FullScreenInput.TryGet());
        }
    }
}

void PlayerHandsController::ChooseProfileHands() {
    // A missing profile id becomes the empty string, which Choose matches with no hand, so that
    // side is switched off.
    ChooseRightHand(foundation::PlayerProfile::SelectedRightHandId().value_or(""));
    ChooseLeftHand(foundation::PlayerProfile::SelectedLeftHandId().value_or(""));
}

void PlayerHandsController::ChooseLeftHand(const std::string& id) {
    Choose(_leftHands, id, _leftHandController, _syncProcessor.LeftHandController);
}

void PlayerHandsController::ChooseRightHand(const std::string& id) {
    Choose(_rightHands, id, _rightHandController, _syncProcessor.RightHandController);
}

void PlayerHandsController::Choose(std::vector<engine::Ref<HandController>>& hands, const std::string& id,
                                   engine::Ref<HandController>& selected, engine::Ref<AimHandController>& sync) {
    // A change announced before start-up has no aim or input to give the hand; start-up chooses from the record.
    if (!_wired)
        return;
    for (const engine::Ref<HandController>& ref : hands) {
        HandController* controller = ref.TryGet();
        if (!controller)
            continue;
        // The empty id is ruled out first, so it cannot match a controller whose own id is empty.
        // With hands "ice" and "knife" and the id "knife", the first is switched off and the
        // second on in the same pass.
        const bool state = !id.empty() && controller->HandId() == id;
        controller->Owner().SetActive(state);
        controller->ToggleControl(state);
        controller->ResetAim();
        if (state) {
            selected = controller;
            // The cast gives null for a tap controller, which clears the slot of an aiming hand
            // chosen earlier and so takes this side out of the merge.
            sync = dynamic_cast<AimHandController*>(controller);
        }
    }
}

void PlayerHandsController::ResetAims() {
    for (auto* side : {&_rightHands, &_leftHands}) {
        for (const engine::Ref<HandController>& ref : *side) {
            if (HandController* controller = ref.TryGet())
                controller->ResetAim();
        }
    }
}

// Takes control from the hands of both sides but leaves their objects active; the visible part is
// left to the hands animation.
void PlayerHandsController::HideHands() {
    _handsAnimation->HideHands();
    for (auto* side : {&_rightHands, &_leftHands}) {
        for (const engine::Ref<HandController>& ref : *side) {
            if (HandController* controller = ref.TryGet())
                controller->ToggleControl(false);
        }
    }
}

void PlayerHandsController::ShowHands() {
    _handsAnimation->ShowHands();
    // HideHands took the control away, and choosing again is what returns it. A hand selected in
    // the profile meanwhile comes in at the same time.
    ChooseProfileHands();
}

}  // namespace gameplay
