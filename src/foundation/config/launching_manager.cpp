/*
 * Runs start-up work as steps of launchers, driven by completion callbacks. Launch starts the
 * out-of-turn step and the first of the sequence; each finished sequence step starts its
 * successor. Sets of pending launchers and steps decide when a step, and then the launch, is done.
 */
#include "foundation/config/launching_manager.h"

#include "engine/content/fields.h"

namespace foundation {

void LaunchingStep::Describe(engine::Fields& fields) {
    fields.Optional("launchers", _launchers);
}

void LaunchingStep::Run(std::function<void(LaunchingStep&)> completeCallback) {
    if (_launchers.empty()) {
        // No launcher would ever report for an empty step, so it completes here at once.
        if (completeCallback)
            completeCallback(*this);
        return;
    }
    _isCompleted = false;
    _completeCallback = std::move(completeCallback);
    _runningLaunchers.clear();
    // Every launcher is entered before one runs. Otherwise, with two launchers, a first that
    // reports inside its own Run would empty the set and complete the step early.
    for (const auto& launcher : _launchers) {
        if (Launcher* live = launcher.TryGet())
            _runningLaunchers.insert(live);
    }
    for (const auto& launcher : _launchers) {
        if (Launcher* live = launcher.TryGet())
            live->Run([this](Launcher& done) { OnLauncherCompleted(done); });
    }
}

void LaunchingStep::OnLauncherCompleted(Launcher& launcher) {
    _runningLaunchers.erase(&launcher);
    if (!_runningLaunchers.empty() || _isCompleted)
        return;
    _isCompleted = true;
    if (_completeCallback)
        _completeCallback(*this);
}

void LaunchingManager::Describe(engine::Fields& fields) {
    fields.Optional("outOfTurnStep", _outOfTurnStep);
    fields.Optional("stepsSequence", _stepsSequence);
    fields.Optional("onLaunched", _onLaunched);
}

void LaunchingManager::Launch() {
    _runningsSteps.clear();
    // Steps are entered up front for the same reason.
    _runningsSteps.insert(&_outOfTurnStep);
    for (LaunchingStep& step : _stepsSequence)
        _runningsSteps.insert(&step);
    _outOfTurnStep.Run([this](LaunchingStep& step) { OnStepCompleted(step); });
    if (!_stepsSequence.empty())
        _stepsSequence.front().Run([this](LaunchingStep& step) { OnStepCompleted(step); });
}

void LaunchingManager::OnStepCompleted(LaunchingStep& step) {
    _runningsSteps.erase(&step);
    if (_runningsSteps.empty()) {
        _onLaunched.Invoke();
        return;
    }
    if (&step == &_outOfTurnStep)
        return;
    // Steps are matched by address, so the vector must not be resized during a launch.
    for (size_t i = 0; i + 1 < _stepsSequence.size(); ++i) {
        if (&_stepsSequence[i] == &step) {
            _stepsSequence[i + 1].Run([this](LaunchingStep& next) { OnStepCompleted(next); });
            return;
        }
    }
}

}  // namespace foundation
