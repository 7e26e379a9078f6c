#include "metagame/tutorials/hands_using_tutorial.h"

#include "engine/content/fields.h"
#include "engine/core/subscriptions.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/loading_screens.h"
#include "foundation/ui/widgets.h"
#include "foundation/util/singleton.h"
#include "gameplay/input/hand_input.h"

namespace metagame {

using foundation::Hub;

void HandsUsingTutorial::Describe(engine::Fields& fields) {
    fields.Optional("levelIndex", _levelIndex);
    fields.Required("leftTip", _leftTip);
    fields.Required("rightTip", _rightTip);
    fields.Required("combineTip", _combineTip);
    fields.Optional("nextTipDelay", _nextTipDelay);
    fields.Check(_levelIndex >= 0, "levelIndex cannot be negative");
    fields.Check(_nextTipDelay >= 0, "nextTipDelay cannot be negative");
}

void HandsUsingTutorial::OnStart() {
    Hide();
    StartRoutine(Initialize());
}

engine::Routine HandsUsingTutorial::Initialize() {
    // The level's touch areas reach the control hub as they are created; two frames see them all in.
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    _leftHandInput = gameplay::ControlHub::LeftHandInput;
    _rightHandInput = gameplay::ControlHub::RightHandInput;
    // The cover belongs to the game scene's managers, a file that this one's references cannot reach.
    _startCover = foundation::FindActive<foundation::StartLoadingScreen>();
    if (foundation::PlayerProfile::VisualLevelIndex() == _levelIndex)
        SubscribeToEvents();
}

void HandsUsingTutorial::SubscribeToEvents() {
    UnsubscibeFromEvents();
    // The start is published from inside the load's delivery (on the game's first load, once the start cover
    // fades): the handlers before this one have seen the level loaded, and it runs through the world and the lobby
    // as a tap on play would.
    _eventsSub.push_back(Hub::LevelLoadingCompleted.Subscribe(
        this, [this](const foundation::LevelMetaData& meta) { OnLevelLoaded(meta.VisualLevelIndex); }));
    _eventsSub.push_back(Hub::LevelStarted.Subscribe(this, [this] {
        _leftUsed = false;
        _rightUsed = false;
        _combineUsed = false;
        Show();
    }));
    _eventsSub.push_back(Hub::LevelStageEnded.Subscribe(this, [this] {
        _leftUsed = true;
        _rightUsed = true;
        Hide();
    }));
    _eventsSub.push_back(Hub::LevelStageStarted.Subscribe(this, [this] { Show(); }));
    _eventsSub.push_back(Hub::LevelFailed.Subscribe(this, [this] { Hide(); }));
    _eventsSub.push_back(Hub::LevelComplete.Subscribe(this, [this] { HideFinally(); }));
    _eventsSub.push_back(
        Hub::LevelLoadingStarted.Subscribe(this, [this](const foundation::LevelMetaData&) { Hide(); }));
    if (gameplay::HandInput* left = _leftHandInput.TryGet())
        _eventsSub.push_back(
            left->PointerDown.Subscribe(this, [this](const gameplay::PointerEvent&) { OnLeftHandUsed(); }));
    if (gameplay::HandInput* right = _rightHandInput.TryGet())
        _eventsSub.push_back(
            right->PointerDown.Subscribe(this, [this](const gameplay::PointerEvent&) { OnRightHandUsed(); }));
}

void HandsUsingTutorial::OnLevelLoaded(int visualLevelIndex) {
    // Another level can load only once this one is left behind some other way than by a win (a jump of the
    // development tools): the tip belongs to its level alone, so it ends rather than start that one.
    if (visualLevelIndex != _levelIndex) {
        HideFinally();
        return;
    }
    // The game's first load ends well before the start cover's least time is up. A level started then would run
    // beneath the cover: its first robots would come at a player who sees nothing, and the cover would swallow the
    // player's first touches, the very taps the left tip asks for. So on that load the start waits for the cover to
    // begin fading; the lobby goes at once, so it never shows through the fade, and touches reach the level as the
    // fade ends. Every later load of the level starts it at once, from inside the load's delivery.
    if (const foundation::StartLoadingScreen* cover = _startCover.TryGet(); cover && cover->IsWaiting()) {
        StartRoutine(RequestLevelStartAfterCover());
        return;
    }
    Hub::RequestLevelStart.Publish();
}

engine::Routine HandsUsingTutorial::RequestLevelStartAfterCover() {
    co_await engine::Until([this] {
        const foundation::StartLoadingScreen* cover = _startCover.TryGet();
        return !cover || !cover->IsWaiting();
    });
    Hub::RequestLevelStart.Publish();
}

void HandsUsingTutorial::UnsubscibeFromEvents() {
    engine::DisposeAll(_eventsSub);
}

void HandsUsingTutorial::Show() {
    if (!_leftUsed) {
        ShowLeftTip();
    } else if (!_rightUsed) {
        ShowRightTip();
    } else if (_combineUsed) {
        HideFinally();
    } else {
        _combineUsed = true;
        ShowCombineTip();
    }
}

void HandsUsingTutorial::ShowLeftTip() {
    foundation::SetActiveIfAny(_leftTip, true);
}

void HandsUsingTutorial::ShowRightTip() {
    foundation::SetActiveIfAny(_rightTip, true);
}

void HandsUsingTutorial::ShowCombineTip() {
    foundation::SetActiveIfAny(_combineTip, true);
}

engine::Routine HandsUsingTutorial::ShowLeftTipWithDelay(float delay) {
    co_await engine::Seconds(delay);
    if (!_leftUsed)
        ShowLeftTip();
}

engine::Routine HandsUsingTutorial::ShowRightTipWithDelay(float delay) {
    co_await engine::Seconds(delay);
    if (!_rightUsed)
        ShowRightTip();
}

void HandsUsingTutorial::OnLeftHandUsed() {
    _leftUsed = true;
    foundation::SetActiveIfAny(_leftTip, false);
    if (!_rightUsed)
        StartRoutine(ShowRightTipWithDelay(_nextTipDelay));
}

void HandsUsingTutorial::OnRightHandUsed() {
    _rightUsed = true;
    foundation::SetActiveIfAny(_rightTip, false);
    if (!_leftUsed)
        StartRoutine(ShowLeftTipWithDelay(_nextTipDelay));
}

void HandsUsingTutorial::Hide() {
    StopAllRoutines();
    foundation::SetActiveIfAny(_leftTip, false);
    foundation::SetActiveIfAny(_rightTip, false);
    foundation::SetActiveIfAny(_combineTip, false);
}

void HandsUsingTutorial::HideFinally() {
    UnsubscibeFromEvents();
    Hide();
}

}  // namespace metagame
