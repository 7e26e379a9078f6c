// The two-state tweener contract: a property with ends A and B, transitions that announce their arrival, jumps.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/presentation/tween_ext.h"
#include "foundation/update/updatable.h"

namespace foundation {

/// A tweener: announces its start, each step and its completion; on the per-frame pass exactly while it runs.
class Tweener : public engine::Component, public IUpdatable {
public:
    engine::Subject<> OnStarted;
    engine::Subject<> OnTween;
    engine::Subject<> Complete;

    bool IsRunning() const { return _isRunning; }
    /// Leaves the per-frame pass where the property stands.
    virtual void Stop();

protected:
    void OnDisable() override { Stop(); }
    /// Joins the per-frame pass (once) and marks the run.
    void BeginRun();
    /// Leaves the per-frame pass and ends the run.
    void EndRun();

    /// Seconds on the chosen clock: the engine's scaled game time, or the dispatcher's running total.
    static double Now(bool engineClock);
    /// The frame's step on the chosen clock: the engine's frame time, or the step the dispatcher passed.
    static float FrameStep(bool engineClock, float dispatcherStep);

    bool _isRunning = false;
};

/// A tweener between two end states, driven only through DoA, DoB, ForceA, ForceB and Stop.
class ABTweener : public Tweener {
public:
    engine::Subject<> AReached;
    engine::Subject<> BReached;

    virtual ABState CurrentState() const { return _currentState; }
    virtual void SetCurrentState(ABState state) { _currentState = state; }
    /// Plays a transition towards A (B), after that side's delay.
    virtual void DoA() = 0;
    virtual void DoB() = 0;
    /// Stops and puts the property at A (B) at once.
    virtual void ForceA() = 0;
    virtual void ForceB() = 0;

protected:
    void PublishReached(ABState state) const { (state == ABState::AState ? AReached : BReached).Publish(); }

    ABState _currentState = ABState::AState;
};

/// The contract's operations on a list of tweeners, in list order; missing entries are skipped.
class ABTweenerExt {
public:
    static void Stop(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void ForceA(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void ForceB(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void DoA(const std::vector<engine::Ref<ABTweener>>& tweeners);
    static void DoB(const std::vector<engine::Ref<ABTweener>>& tweeners);
};

}  // namespace foundation
