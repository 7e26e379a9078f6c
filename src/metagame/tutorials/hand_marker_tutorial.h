// The base of the first-wear tips of the thrown and cutting hands: a marker on the nearest robot's head until the
// first tap, remembered in the player record.
#pragma once

#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "foundation/data/hand_config.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/updatable.h"

namespace world {
class Enemy;
}

namespace gameplay {
class FullScreenInput;
class PlayerController;
}  // namespace gameplay

namespace metagame {

/// Shown at each stop's start while its hand is unlocked, worn on either side and its tip not yet passed; a tap
/// anywhere ends it for good, whether or not it hit the marked robot.
class HandMarkerTutorial : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    void ShowIfNeeded();
    void Hide();
    void OnPlayerClicked();
    void OnSystemUpdate(float deltaTime) override;
    engine::Ref<world::Enemy> FindNearestEnemy();

    /// Whether it is shown: the marker itself is off while no robot is there to mark.
    bool IsShown() const { return _isShown; }

protected:
    void OnCreate() override;

    /// The field that names the hand in content.
    virtual const char* HandFieldName() const = 0;
    virtual bool IsPassed() const = 0;
    virtual void SetPassed() = 0;

private:
    engine::Ref<foundation::TrackTargetUI> _trackTargetUI;
    engine::Ref<foundation::HandConfig> _handConfig;
    engine::Subscription _inputEvents;
    engine::Ref<gameplay::FullScreenInput> _input;
    engine::Ref<gameplay::PlayerController> _player;
    std::vector<engine::Ref<world::Enemy>> _enemies;
    bool _isShown = false;
};
}  // namespace metagame
