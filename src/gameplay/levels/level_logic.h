// The contract of a level kind, through which the world drives the current level and others query it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "foundation/data/damage.h"

namespace world {
class Enemy;
}

namespace gameplay {

class ControlPoint;

/// A level of a world scene: a route with stops or an arena. The world makes one current and relays the level
/// subjects of the hub to it.
class LevelLogic : public engine::Component {
public:
    virtual bool HasBoss() const = 0;
    /// The level's boss; may be empty.
    virtual engine::Ref<world::Enemy> Boss() const = 0;
    virtual bool HasAltRoute() const = 0;
    virtual bool HasControlPoints() const = 0;
    /// Prepares the level once per world load, over several frames; the world waits for it.
    virtual engine::Routine Initialize() = 0;
    /// Puts the player in place when the level becomes current; `isReload` after every world-scene load.
    virtual void SetupPlayer(bool isReload) = 0;
    virtual void ReleasePlayer() = 0;
    virtual void ChoosePrimaryRoute() = 0;
    virtual void ChooseAltRoute() = 0;
    /// Brings the player to the start, then publishes LevelStartReached.
    virtual void ReachStart() = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Revive() = 0;
    virtual void OnEnemyDied(const engine::Ref<world::Enemy>& enemy) = 0;
    /// Each of these clears the buffer and fills it with what is now in play.
    virtual void GetActiveDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) = 0;
    virtual void GetActiveEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) = 0;
    virtual void GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) = 0;
    virtual bool EnemyIsActive(const world::Enemy& enemy) const = 0;
    virtual void ToggleContent(bool state) = 0;
    /// Clears the buffer and fills it with the level's stops in route order.
    virtual void GetControlPoints(std::vector<engine::Ref<ControlPoint>>& buffer) const = 0;
    virtual engine::Ref<ControlPoint> GetFirstControlPoint() const = 0;
    virtual engine::Ref<ControlPoint> GetCurrentControlPoint() const = 0;
    virtual engine::Ref<ControlPoint> GetNextControlPoint() const = 0;
    virtual void PlayFinalAnimation() = 0;
    virtual void StopFinalAnimation() = 0;
};

/// Splits a level's full progress into `count` shares that, added up one after another in single precision from
/// zero, give exactly 1: equal shares of 1/n can fall short (n = 12, 19, 23, ...), so the last share takes what is
/// left. Empty for a count of 0 or less.
std::vector<float> ProgressShares(int32_t count);

}  // namespace gameplay
