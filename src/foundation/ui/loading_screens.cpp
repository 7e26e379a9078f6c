/*
 * Drives two kinds of full-screen cover through an ABTweener and a canvas group. The level cover
 * moves when its callers ask, while the start cover forces itself visible on creation and checks
 * on each update whether it may leave. Both begin a hide in the same way: the tween starts,
 * touches are blocked, and a routine lifts the block after a delay.
 */
#include "foundation/ui/loading_screens.h"

#include "foundation/hub/hub.h"
#include "foundation/update/update_system.h"

namespace foundation {

namespace {
// Takes its arguments by value because the routine outlives the call that starts it. The group is
// looked up only after the wait, as it may be gone by then.
engine::Routine WaitAndRelease(engine::Ref<engine::CanvasGroup> group, float seconds) {
    co_await engine::Seconds(seconds);
    if (engine::CanvasGroup* live = group.TryGet())
        live->SetBlocksRaycasts(false);
}
}  // namespace

void LevelLoadingScreen::Describe(engine::Fields& fields) {
    fields.Required("screenTweener", _screenTweener);
    fields.Required("canvasGroup", _canvasGroup);
    fields.Optional("disableBlockDelay", _disableBlockDelay);
    fields.Method("Show", this, &LevelLoadingScreen::Show);
    fields.Method("Hide", this, &LevelLoadingScreen::Hide);
}

void LevelLoadingScreen::OnCreate() {
    if (ABTweener* tweener = _screenTweener.TryGet()) {
        tweener->AReached.Subscribe(this, [this] { ShowTweeningEnd.Publish(); });
        tweener->BReached.Subscribe(this, [this] { HideTweeningEnd.Publish(); });
    }
}

engine::Routine LevelLoadingScreen::ReleaseBlockAfter(engine::Ref<engine::CanvasGroup> group, float seconds) {
    return WaitAndRelease(group, seconds);
}

bool LevelLoadingScreen::BlocksTouches() const {
    const engine::CanvasGroup* group = _canvasGroup.TryGet();
    return group && group->BlocksRaycasts();
}

void LevelLoadingScreen::Show() {
    // Cancels the release left pending by an earlier Hide. With the default delay, a Show 0.2
    // seconds after Hide would otherwise lose its touch blocking 0.3 seconds later.
    StopAllRoutines();
    if (ABTweener* tweener = _screenTweener.TryGet())
        tweener->DoA();
}

void LevelLoadingScreen::Hide() {
    StopAllRoutines();
    if (ABTweener* tweener = _screenTweener.TryGet())
        tweener->DoB();
    // The block lasts for the delay, not for the tween: once the delay is over touches pass
    // through, even if the cover is still moving.
    if (engine::CanvasGroup* group = _canvasGroup.TryGet())
        group->SetBlocksRaycasts(true);
    StartRoutine(ReleaseBlockAfter(_canvasGroup, _disableBlockDelay));
}

void LevelLoadingScreen::ForceShow() {
    StopAllRoutines();
    if (ABTweener* tweener = _screenTweener.TryGet())
        tweener->ForceA();
}

void LevelLoadingScreen::ForceHide() {
    StopAllRoutines();
    if (ABTweener* tweener = _screenTweener.TryGet())
        tweener->ForceB();
}

void StartLoadingScreen::Describe(engine::Fields& fields) {
    fields.Optional("minDuration", _minDuration);
    fields.Required("screenTweener", _screenTweener);
    fields.Required("canvasGroup", _canvasGroup);
    fields.Optional("disableBlockDelay", _disableBlockDelay);
    fields.Method("MarkWorldReady", this, &StartLoadingScreen::MarkWorldReady);
}

engine::Routine StartLoadingScreen::ReleaseBlockAfter(engine::Ref<engine::CanvasGroup> group, float seconds) {
    return WaitAndRelease(group, seconds);
}

void StartLoadingScreen::OnCreate() {
    _subscription = Hub::WorldGenerationCompleted.Subscribe(this, [this] { _worldGenerationCompleted = true; });
    if (ABTweener* tweener = _screenTweener.TryGet())
        tweener->ForceA();
    _timer = _minDuration;
    _waiting = true;
    UpdateSystem::StartUpdate(*this);
}

// Both conditions must hold. With a minimum of 2 seconds, a world ready at 1.2 waits for the
// timer, and one ready at 3.5 lets the cover go on the next update.
void StartLoadingScreen::OnSystemUpdate(float deltaTime) {
    _timer -= deltaTime;
    if (_timer > 0 || !_worldGenerationCompleted)
        return;
    _waiting = false;
    // Ending the updates and the subscription makes the hide below happen only once.
    UpdateSystem::StopUpdate(*this);
    _subscription.Dispose();
    if (ABTweener* tweener = _screenTweener.TryGet())
        tweener->DoB();
    if (engine::CanvasGroup* group = _canvasGroup.TryGet())
        group->SetBlocksRaycasts(true);
    StartRoutine(ReleaseBlockAfter(_canvasGroup, _disableBlockDelay));
}

}  // namespace foundation
