// The boss tutorial: the first meeting with the tutorial boss, tuned gentler, with a hint for each of its stages
// in the first two loops and markers on its shots.
#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace world {
class Enemy;
class TutorialBossController;
}  // namespace world

namespace gameplay {
class StatsTracker;
}

namespace metagame {

/// Waits on its level for the boss. A boss of another kind gets no tutorial. Nothing is saved: a replay of the
/// level starts the encounter afresh, a revival after a death in the encounter goes on where it was (one after a
/// death at an earlier stop meets the boss afresh), and a win of its level ends it for good.
class BossTutorial final : public engine::Component {
public:
    static constexpr int kDefaultLevelToShow = 5;
    static constexpr float kFirstProtectionDuration = 2.0f;  // seconds of shield before the first shots
    static constexpr float kLaterProtectionDuration = 0.5f;  // seconds of shield from the first shots on
    static constexpr float kDummyDamagePercentage = 0.34f;   // share of the boss's health a standing stage costs
    static constexpr int kHintedLoops = 2;

    void Describe(engine::Fields& fields) override;

    void SubscribeToLevelEvents();
    void UnsubscribeFromLevelEvents();
    void SubscribeToBossEvents();
    void UnsubscribeFromBossEvents();
    void Show();
    void ShowHint(const engine::Ref<engine::SceneObject>& hint);
    void HideAllHints();
    void Hide();
    void HideFinally();
    void OnDummyStageActivated();
    void OnProtectionStageActivated();
    void OnShootingStageActivated();
    engine::Routine ShowAttackBossHint();

    int LoopNumber() const { return _loopNumber; }
    engine::Ref<engine::SceneObject> CurrentHint() const { return _currentHint; }

protected:
    void OnCreate() override;

private:
    bool IsTutorialLevel() const;

    int _levelToShow = kDefaultLevelToShow;
    engine::Ref<engine::SceneObject> _attackBossHint;
    engine::Ref<engine::SceneObject> _bossProtectedHint;
    engine::Ref<engine::SceneObject> _fendOffHint;
    engine::Ref<engine::SceneObject> _projectilesTracker;
    engine::Ref<gameplay::StatsTracker> _statsTracker;
    std::vector<engine::Subscription> _levelEventsSub;
    std::vector<engine::Subscription> _bossEventsSub;
    engine::Ref<world::Enemy> _boss;
    engine::Ref<world::TutorialBossController> _bossController;
    int _loopNumber = 0;
    bool _isRevive = false;
    engine::Ref<engine::SceneObject> _currentHint;
};

}  // namespace metagame
