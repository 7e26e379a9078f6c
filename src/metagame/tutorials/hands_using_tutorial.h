// The first level's hands tip: tap with the left hand, then the right, then both together.
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace foundation {
class StartLoadingScreen;
}
namespace gameplay {
class HandInput;
}

namespace metagame {

/// Listens from two frames after its start, on its one level alone. It starts that level as soon as it has loaded
/// (the lobby waits for no tap there), or, on the game's first load, as soon as the start cover begins to fade,
/// since beneath the cover the player's first taps would be lost; then it shows the left hand's tip, the right hand's
/// after the first left tap, and the combining tip at the next stop. Nothing is saved: from the stop after the
/// combining tip, or once the level is won, it stays quiet until the game restarts.
class HandsUsingTutorial final : public engine::Component {
public:
    static constexpr float kDefaultNextTipDelay = 1.5f;  // seconds from one hand's tap to the other hand's tip

    void Describe(engine::Fields& fields) override;

    engine::Routine Initialize();
    void SubscribeToEvents();
    void UnsubscibeFromEvents();
    void Show();
    void Hide();
    /// Ends every subscription, then hides.
    void HideFinally();
    void ShowLeftTip();
    void ShowRightTip();
    void ShowCombineTip();
    engine::Routine ShowLeftTipWithDelay(float delay);
    engine::Routine ShowRightTipWithDelay(float delay);
    void OnLeftHandUsed();
    void OnRightHandUsed();
    /// Starts its own level as soon as it has loaded, and on the game's first load as soon as the start cover begins
    /// to fade, so that the player's first taps reach the level rather than the cover.
    void OnLevelLoaded(int visualLevelIndex);

protected:
    void OnStart() override;

private:
    /// Starts the level once the start cover has begun to fade, unless a hide (a new load) comes first.
    engine::Routine RequestLevelStartAfterCover();

    int _levelIndex = 0;
    engine::Ref<engine::SceneObject> _leftTip;
    engine::Ref<engine::SceneObject> _rightTip;
    engine::Ref<engine::SceneObject> _combineTip;
    float _nextTipDelay = kDefaultNextTipDelay;
    // The cover the game opens behind. A level started beneath it would have its robots coming at a player who
    // sees nothing and whose touches it eats.
    engine::Ref<foundation::StartLoadingScreen> _startCover;
    engine::Ref<gameplay::HandInput> _leftHandInput;
    engine::Ref<gameplay::HandInput> _rightHandInput;
    std::vector<engine::Subscription> _eventsSub;
    bool _leftUsed = false;
    bool _rightUsed = false;
    bool _combineUsed = false;
};

}  // namespace metagame
