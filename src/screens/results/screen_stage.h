// The steps a result screen plays after a level (scores, offers, unlocks, continue) and the player that runs a
// screen's list of them one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"

namespace screens {

/// One post-level step on its own object: it says whether it takes part this time, prepares itself once, and
/// completes once per showing.
class ScreenStage : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Whether the stage takes part now; read when its turn comes, after every earlier stage has completed.
    virtual bool ShouldBeShown() const = 0;
    /// Prepares the stage once, when its player is set up, whether or not it is ever shown.
    virtual void Initialize() = 0;
    /// Shows the stage's object and opens a new showing.
    virtual void Show();
    virtual void Hide();
    /// Ends the showing; a second call in the same showing does nothing.
    void Complete();

    bool HasOwnBackground() const { return _hasOwnBackground; }
    bool IsCompleted() const { return _isCompleted; }
    engine::Subject<> Completed;

protected:
    bool _hasOwnBackground = false;
    bool _isCompleted = false;
};

/// Plays a screen's stages in list order, skipping those that decline, and says when none is left.
class ScreenStagesPlayer final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// Hides every stage and starts the list again from its first stage.
    void Play();
    /// Hides every stage; a stage that completes afterwards no longer moves the list on.
    void Stop();
    /// The next stage after the current one that takes part; false past the end of the list.
    bool TryGetNextStage(ScreenStage*& stage);
    /// The first stage that takes part.
    bool TryGetFirstStage(ScreenStage*& stage);

    ScreenStage* CurrentStage() const { return _currentStage.TryGet(); }
    const std::vector<engine::Ref<ScreenStage>>& Stages() const { return _stages; }

    /// No further stage is to be shown.
    engine::Subject<> Complete;
    /// true: the screen shows its shared background; false: the stage brings its own.
    engine::Subject<bool> ChangeBackgroundState;

protected:
    void OnCreate() override;

private:
    void OnStageCompleted(const ScreenStage* stage);
    void HideAll();
    void ShowNextOrComplete();

    std::vector<engine::Ref<ScreenStage>> _stages;
    int32_t _currentStageIndex = -1;
    engine::Ref<ScreenStage> _currentStage;
};

}  // namespace screens
