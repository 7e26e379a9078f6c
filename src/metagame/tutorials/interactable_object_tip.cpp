/*
 * Shows a tip object while its prop's target point is activated. The start of the right level
 * begins polling through the update system, and each update then shows or hides the tip; a load,
 * the prop's activation or the level's completion stops it. Two flags are kept apart on purpose:
 * _polling says that updates are registered, _isActive that the tip is visible, and polling
 * normally runs with the tip hidden.
 */
#include "metagame/tutorials/interactable_object_tip.h"

#include "engine/content/fields.h"
#include "engine/core/subscriptions.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system_ext.h"
#include "world/environment/interactable_object.h"

namespace metagame {

using foundation::Hub;

void InteractableObjectTip::Describe(engine::Fields& fields) {
    fields.Required("levelNumber", _levelNumber);
    fields.Required("target", _target);
    fields.Optional("marker", _marker);
    fields.Optional("markerOffset", _markerOffset);
    fields.Check(_levelNumber >= 1, "levelNumber counts from 1");
}

void InteractableObjectTip::OnCreate() {
    _isActive = false;
    Owner().SetActive(false);
    // The level number counts from 1 and the profile's index from 0. For level 4, indices up to 3
    // subscribe, while index 4 means the level is already behind and the tip stays silent.
    if (_levelNumber - 1 >= foundation::PlayerProfile::VisualLevelIndex())
        SubscribeToEvents();
}

void InteractableObjectTip::SubscribeToEvents() {
    UnsubscriveFromEvents();
    _eventsSub.push_back(Hub::LevelStarted.Subscribe(this, [this] {
        // The level is tested again at each start, because a tip may have subscribed on an earlier
        // level. The polling test prevents a second registration.
        if (_levelNumber == foundation::PlayerProfile::VisualLevelIndex() + 1 && !_polling) {
            _polling = true;
            foundation::UpdateSystemExt::StartUpdate(this);
        }
    }));
    _eventsSub.push_back(Hub::LoadLevel.Subscribe(this, [this] {
        StopPolling();
        Hide();
    }));
    if (world::InteractableObject* target = _target.TryGet()) {
        _eventsSub.push_back(target->Activated.Subscribe(this, [this] {
            StopPolling();
            Hide();
        }));
    }
    // Held outside _eventsSub because its handler disposes that list, and would otherwise dispose
    // itself while running.
    _completeSub.Dispose();
    _completeSub = Hub::LevelComplete.Subscribe(this, [this] {
        // Must be read before Hide clears it. If the tip is visible at completion, later level
        // starts are no longer heard; if it is hidden, the subscriptions stay and a new start can
        // poll again.
        if (_isActive)
            UnsubscriveFromEvents();
        StopPolling();
        Hide();
    });
}

void InteractableObjectTip::UnsubscriveFromEvents() {
    engine::DisposeAll(_eventsSub);
}

void InteractableObjectTip::OnSystemUpdate(float /*deltaTime*/) {
    world::InteractableObject* target = _target.TryGet();
    // Without a target the point is null, which leads to Hide below.
    engine::Ref<world::IInteractableTargetPoint> point = target ? target->TargetPoint() : nullptr;
    if (point && point->IsActivated())
        Show();
    else
        Hide();
    // The stop's camera may still be turning towards the prop: the marker follows it every frame.
    if (_isActive && target) {
        if (foundation::TrackTargetUI* marker = _marker.TryGet())
            marker->TrackPosition(target->Owner().Position() + _markerOffset);
    }
}

void InteractableObjectTip::Show() {
    if (_isActive)
        return;
    _isActive = true;
    Owner().SetActive(true);
}

void InteractableObjectTip::Hide() {
    if (!_isActive)
        return;
    // Cleared before the object goes off, so that OnDisable sees false and leaves polling running.
    // In the opposite order, the first hide would stop the updates that are to show the tip again.
    _isActive = false;
    Owner().SetActive(false);
}

void InteractableObjectTip::StopPolling() {
    if (!_polling)
        return;
    _polling = false;
    foundation::UpdateSystemExt::StopUpdate(this);
}

void InteractableObjectTip::OnDisable() {
    // Hiding the tip switches its own object off: polling goes on until the prop is set off or the level ends.
    if (!_isActive)
        return;
    StopPolling();
}

void InteractableObjectTip::OnDestroy() {
    UnsubscriveFromEvents();
    _completeSub.Dispose();
    // Needed here as well, since OnDisable skips it while the tip is hidden.
    StopPolling();
}

}  // namespace metagame
