// The four screens that take over when a level ends: won or lost, normal or bonus. Each plays its list of
// post-level stages and then asks for the next level, a retry or the rate-us prompt.
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "foundation/presentation/audio_event.h"
#include "foundation/presentation/tweener.h"
#include "foundation/records/level_meta_data.h"
#include "foundation/ui/ui_manager.h"
#include "screens/results/screen_stage.h"

namespace screens {

/// What the four result screens share: shown a while after the level ends when the level's kind is theirs, hidden
/// on the hub subjects that end the result, and completed by their stage player.
class ResultScreen : public foundation::UIScreen {
public:
    static constexpr float kDefaultShowDelay = 2;  // seconds

    void Describe(engine::Fields& fields) override;
    void Subscribe() override;
    void Show() override;
    void Hide() override;

    bool IsShown() const { return _isActive; }
    /// A show is waiting for its delay to run out.
    bool IsShowPending() const;
    /// The player asked to try the new hands during this showing.
    bool TryHandRequested() const { return _tryHand; }

protected:
    /// Which end of a level the screen follows.
    enum class LevelEnd { Won, Lost };

    virtual LevelEnd ShownAfter() const = 0;
    /// Whether the screen follows bonus levels (special levels the player chose to play) or all the others.
    virtual bool ForBonusLevels() const = 0;
    /// The fail screen keeps itself on while the next level starts loading, and pays no heed to a hand to try.
    virtual bool IsPlainFail() const { return false; }
    /// Brings the screen's look in.
    virtual void FadeIn();
    /// What the screen does once its last stage has completed.
    virtual void OnStagesComplete() = 0;

    void OnCreate() override;
    /// Hides, then hands the next step to the rate-us prompt: a load (or, with `reload`, a retry) once it closes;
    /// after a hand to try, the load goes out at once and the prompt waits for the laboratory to close.
    void CompleteThroughRateUs(bool reload);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<foundation::ABTweener> _fadeTweener;
    engine::Ref<engine::Image> _background;
    float _showDelay = kDefaultShowDelay;
    engine::Ref<ScreenStagesPlayer> _stagesPlayer;
    bool _isActive = false;
    bool _tryHand = false;
    foundation::LevelMetaData _metaData;

private:
    void OnLevelEnded();
    void CancelPendingShows();
    engine::Routine ShowAfterDelay(float seconds);

    std::vector<engine::RoutineId> _pendingShows;
    engine::Subscription _toggleLabEventSub;
};

/// After a won normal level.
class WinScreen final : public ResultScreen {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::WinScreen; }

protected:
    LevelEnd ShownAfter() const override { return LevelEnd::Won; }
    bool ForBonusLevels() const override { return false; }
    void OnStagesComplete() override { CompleteThroughRateUs(false); }
};

/// After a won bonus level.
class SpecialWinScreen final : public ResultScreen {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::SpecialWinScreen; }

protected:
    LevelEnd ShownAfter() const override { return LevelEnd::Won; }
    bool ForBonusLevels() const override { return true; }
    void OnStagesComplete() override { CompleteThroughRateUs(false); }
};

/// After a death in a normal level: plays its sound and retries the level straight away, without the prompt.
class FailScreen final : public ResultScreen {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::FailScreen; }

protected:
    LevelEnd ShownAfter() const override { return LevelEnd::Lost; }
    bool ForBonusLevels() const override { return false; }
    bool IsPlainFail() const override { return true; }
    void FadeIn() override;
    void OnStagesComplete() override;

private:
    engine::Ref<foundation::AudioEvent> _failSound;
};

/// After a death in a bonus level: retries it through the rate-us prompt.
class SpecialFailScreen final : public ResultScreen {
public:
    void Describe(engine::Fields& fields) override;
    std::string Name() const override { return foundation::ScreenNames::SpecialFailScreen; }

protected:
    LevelEnd ShownAfter() const override { return LevelEnd::Lost; }
    bool ForBonusLevels() const override { return true; }
    void OnStagesComplete() override { CompleteThroughRateUs(true); }
};

}  // namespace screens
