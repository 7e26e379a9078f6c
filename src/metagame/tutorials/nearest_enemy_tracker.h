// A marker on the middle of the nearest live robot, and the nearest-robot search that the in-level tips share.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "foundation/ui/widgets.h"

namespace world {
class Enemy;
}

namespace gameplay {
class PlayerController;
}

namespace metagame {

/// Which point of a robot a search measures to and a marker lies on.
using EnemyPoint = std::function<engine::Vec3(const world::Enemy&)>;

/// The robot's head bone, where a knife or a cut does the most.
engine::Vec3 EnemyHead(const world::Enemy& enemy);
/// The robot's middle spine bone, the middle of its body.
engine::Vec3 EnemyMiddle(const world::Enemy& enemy);

/// The nearest live robot among the current level's active ones, measured in a straight line from `from` to each
/// robot's `point`; ties keep the earlier robot of the level's list. The buffer is refilled; none without a level.
engine::Ref<world::Enemy> FindNearestEnemy(const engine::Vec3& from, std::vector<engine::Ref<world::Enemy>>& enemies,
                                           const EnemyPoint& point);

/// The same search from the player's position, looking the player up again while `player` is empty (it is not
/// there yet before the first level has loaded); none without a player.
engine::Ref<world::Enemy> FindNearestEnemy(engine::Ref<gameplay::PlayerController>& player,
                                           std::vector<engine::Ref<world::Enemy>>& enemies, const EnemyPoint& point);

/// Shows `marker` on `enemy`'s `point`, or hides it when there is no robot to mark.
void PlaceOnNearest(foundation::TrackTargetUI& marker, const engine::Ref<world::Enemy>& enemy, const EnemyPoint& point);

/// The same search over a list already filled.
engine::Ref<world::Enemy> NearestOf(const engine::Vec3& from, const std::vector<engine::Ref<world::Enemy>>& enemies,
                                    const EnemyPoint& point);

/// Keeps its marker on the middle of the nearest live robot while its object is on, and hides it when none is left.
class NearestEnemyTracker final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    engine::Ref<world::Enemy> FindNearestEnemy();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Ref<foundation::TrackTargetUI> _trackTargetUI;
    engine::Ref<gameplay::PlayerController> _player;
    std::vector<engine::Ref<world::Enemy>> _enemies;
};

}  // namespace metagame
