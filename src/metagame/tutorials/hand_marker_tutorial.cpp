/*
 * Runs a one-time tip for a hand that a derived class names. A stage start may show it; from then
 * on the update system moves the marker to the nearest enemy's head until a tap, the level's end
 * or a new load hides it. The _isShown flag pairs the start of updates with their stop, and only a
 * tap records the tip as passed.
 */
#include "metagame/tutorials/hand_marker_tutorial.h"

#include <string>

#include "engine/content/fields.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/update/update_system_ext.h"
#include "gameplay/input/hand_input.h"
#include "gameplay/player/player_controller.h"
#include "metagame/tutorials/nearest_enemy_tracker.h"
#include "world/enemies/enemy.h"

namespace metagame {

using foundation::Hub;

void HandMarkerTutorial::Describe(engine::Fields& fields) {
    fields.Required("trackTargetUI", _trackTargetUI);
    fields.Required(HandFieldName(), _handConfig);
}

void HandMarkerTutorial::OnCreate() {
    Hub::LevelStageStarted.Subscribe(this, [this] { ShowIfNeeded(); });
    Hub::LevelComplete.Subscribe(this, [this] { Hide(); });
    Hub::LevelFailed.Subscribe(this, [this] { Hide(); });
    Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) { Hide(); });
    Hide();
}

void HandMarkerTutorial::ShowIfNeeded() {
    _input = gameplay::ControlHub::FullScreenInput;
    const std::string& id = _handConfig->Id();
    if (!foundation::HandsManager::IsUnlockedHand(id) || IsPassed() || !foundation::HandsManager::IsSelectedHand(id))
        return;
    // A stage that starts while the tip is still up keeps the running subscription and does not
    // register for updates twice.
    if (_isShown)
        return;
    _inputEvents.Dispose();
    if (gameplay::FullScreenInput* input = _input.TryGet())
        _inputEvents = input->Click.Subscribe(this, [this](const gameplay::PointerEvent&) { OnPlayerClicked(); });
    _player = gameplay::PlayerController::Instance();
    _trackTargetUI->Toggle(true);
    _isShown = true;
    foundation::UpdateSystemExt::StartUpdate(this);
}

void HandMarkerTutorial::OnSystemUpdate(float /*deltaTime*/) {
    // The search is repeated at every update, so the marker moves over as soon as another enemy
    // becomes the nearest.
    PlaceOnNearest(*_trackTargetUI, FindNearestEnemy(), EnemyHead);
}

engine::Ref<world::Enemy> HandMarkerTutorial::FindNearestEnemy() {
    // The namespace is needed: unqualified, the name would find this member instead of the free
    // function.
    return metagame::FindNearestEnemy(_player, _enemies, EnemyHead);
}

void HandMarkerTutorial::OnPlayerClicked() {
    // Hiding also drops the click subscription, so later taps no longer reach this handler.
    Hide();
    SetPassed();
}

void HandMarkerTutorial::Hide() {
    if (foundation::TrackTargetUI* marker = _trackTargetUI.TryGet())
        marker->Toggle(false);
    _inputEvents.Dispose();
    // OnCreate and the level events call Hide even when nothing is shown; updates are stopped only
    // if ShowIfNeeded started them.
    if (_isShown)
        foundation::UpdateSystemExt::StopUpdate(this);
    _isShown = false;
}

}  // namespace metagame
