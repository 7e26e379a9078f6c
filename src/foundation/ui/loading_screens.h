// Full-screen covers that hide the world while it changes; state A is shown, state B hidden.
#pragma once

#include "engine/core/signal.h"
#include "engine/ui/canvas_group.h"
#include "foundation/presentation/tweener.h"
#include "foundation/update/updatable.h"

namespace foundation {

/// The level cover (and the general cover of the same make): shows, hides, and releases touches a little after
/// hiding begins.
class LevelLoadingScreen : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    void ForceShow();
    void ForceHide();
    bool BlocksTouches() const;

    engine::Subject<> ShowTweeningEnd;
    engine::Subject<> HideTweeningEnd;

protected:
    void OnCreate() override;

private:
    static engine::Routine ReleaseBlockAfter(engine::Ref<engine::CanvasGroup> group, float seconds);

    engine::Ref<ABTweener> _screenTweener;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _disableBlockDelay = 0.5f;
};

/// The general loading cover; no part of the game drives it at present.
class LoadingScreen final : public LevelLoadingScreen {};

/// The cover shown from the first frame until the first world is generated and a minimum time has passed.
class StartLoadingScreen final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;
    bool IsWaiting() const { return _waiting; }
    /// Counts the world as ready, as its generation does; a world made by content alone is ready once launched.
    void MarkWorldReady() { _worldGenerationCompleted = true; }

protected:
    void OnCreate() override;

private:
    static engine::Routine ReleaseBlockAfter(engine::Ref<engine::CanvasGroup> group, float seconds);

    float _minDuration = 2;
    engine::Ref<ABTweener> _screenTweener;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _disableBlockDelay = 0.5f;
    float _timer = 0;
    bool _worldGenerationCompleted = false;
    bool _waiting = false;
    engine::Subscription _subscription;
};

}  // namespace foundation
