// The launch sequence: steps of launchers that bring services up in a known order, beside one out-of-turn step.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace foundation {

/// A unit of start-up work; `Run` calls `completeCallback` with itself exactly once when its service is ready.
class Launcher : public engine::Component {
public:
    virtual void Run(std::function<void(Launcher&)> completeCallback) = 0;
};

/// Launchers started together; the step completes once every one has reported.
class LaunchingStep {
public:
    void Run(std::function<void(LaunchingStep&)> completeCallback);
    bool IsCompleted() const { return _isCompleted; }
    void Describe(engine::Fields& fields);

    std::vector<engine::Ref<Launcher>> _launchers;

private:
    void OnLauncherCompleted(Launcher& launcher);

    std::set<Launcher*> _runningLaunchers;
    std::function<void(LaunchingStep&)> _completeCallback;
    bool _isCompleted = false;
};

/// Runs the out-of-turn step beside the sequence, whose steps run one after another.
class LaunchingManager final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    LaunchingStep& OutOfTurnStep() { return _outOfTurnStep; }
    std::vector<LaunchingStep>& StepsSequence() { return _stepsSequence; }
    void Launch();
    /// Raised once the out-of-turn step and every step of the sequence have completed.
    engine::Event<>& OnLaunched() { return _onLaunched; }

protected:
    void OnStart() override { Launch(); }

private:
    void OnStepCompleted(LaunchingStep& step);

    LaunchingStep _outOfTurnStep;
    std::vector<LaunchingStep> _stepsSequence;
    std::set<LaunchingStep*> _runningsSteps;
    engine::Event<> _onLaunched;
};

}  // namespace foundation
