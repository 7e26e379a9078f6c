// The narrow faces of the level and the knives that world objects reach; the gameplay layer implements them.
#pragma once

#include <vector>

#include "engine/scene/scene_object.h"

namespace world {

class Enemy;

/// The running level as world objects see it.
class ILevelLinks {
public:
    virtual ~ILevelLinks() = default;
    /// Whether the current level still counts the enemy as one of its active enemies.
    virtual bool EnemyIsActive(const Enemy& enemy) const = 0;
    /// Clears the buffer, then lists the enemies of the current stop or stage.
    virtual void GetActiveEnemies(std::vector<engine::Ref<Enemy>>& buffer) = 0;
    /// Adds coins to what the level statistics show as collected in this level.
    virtual void AddSoftCurrencyCollectedInLevel(int amount) = 0;
};

/// Where world objects find the running level; empty while no level runs.
class LevelLinks {
public:
    static void Install(ILevelLinks* links) { _links = links; }
    static ILevelLinks* Current() { return _links; }

private:
    static inline ILevelLinks* _links = nullptr;
};

/// A knife stuck in something: given back when what holds it breaks or goes away.
class IStuckKnife {
public:
    virtual ~IStuckKnife() = default;
    virtual void Release() = 0;
};

/// Releases the first knife found on the active children of `holder` (depth first); true when one was found.
bool ReleaseStuckKnife(engine::SceneObject& holder);

}  // namespace world
