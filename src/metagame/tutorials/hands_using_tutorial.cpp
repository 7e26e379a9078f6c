#include "metagame/tutorials/hands_using_tutorial.h"

#include "engine/content/fields.h"
#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/loading_screens.h"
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
    _startCover = FindStartCover();
    if (foundation::PlayerProfile::VisualLevelIndex() == _levelIndex)
        SubscribeToEvents();
}

engine::Ref<foundation::StartLoadingScreen> HandsUsingTutorial::FindStartCover() {
    // The cover belongs to the game scene's managers, a file that this one's references cannot reach.
    std::vector<foundation::StartLoadingScreen*> found;
    if (const engine::Scene* scene = Owner().GetScene()) {
        for (engine::SceneObject* root : scene->Roots()) {
            root->GetComponentsInChildren(found, true);
            if (!found.empty())
                return engine::Ref<foundation::StartLoadingScreen>(found.front());
        }
    }
    return {};
}

void HandsUsingTutorial::SubscribeToEvents() {
    UnsubscibeFromEvents();
    // Published from inside the load's delivery: the handlers before this one have seen the level loaded, and the
    // start runs through the world and the lobby as a tap on play would.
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
    // The game's first load ends well before the start cover's least time is up: the level waits for the cover to
    // begin fading, so that its first robots do not come at a player who sees nothing. The lobby goes at once, so
    // it never shows through the fade, and touches reach the level as the fade ends.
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
    for (engine::Subscription& subscription : _eventsSub)
        subscription.Dispose();
    _eventsSub.clear();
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
    SetActive(_leftTip, true);
}

void HandsUsingTutorial::ShowRightTip() {
    SetActive(_rightTip, true);
}

void HandsUsingTutorial::ShowCombineTip() {
    SetActive(_combineTip, true);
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
    SetActive(_leftTip, false);
    if (!_rightUsed)
        StartRoutine(ShowRightTipWithDelay(_nextTipDelay));
}

void HandsUsingTutorial::OnRightHandUsed() {
    _rightUsed = true;
    SetActive(_rightTip, false);
    if (!_leftUsed)
        StartRoutine(ShowLeftTipWithDelay(_nextTipDelay));
}

void HandsUsingTutorial::Hide() {
    StopAllRoutines();
    SetActive(_leftTip, false);
    SetActive(_rightTip, false);
    SetActive(_combineTip, false);
}

void HandsUsingTutorial::HideFinally() {
    UnsubscibeFromEvents();
    Hide();
}

void HandsUsingTutorial::SetActive(const engine::Ref<engine::SceneObject>& object, bool state) {
    if (engine::SceneObject* target = object.TryGet())
        target->SetActive(state);
}

}  // namespace metagame
