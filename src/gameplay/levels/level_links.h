// The running level as the world objects and the screens reach it: through the loaded world's current level and the
// level statistics.
#pragma once

#include "world/environment/world_links.h"
#include "world/pets/pet_level.h"

namespace gameplay {

class LevelLogic;

/// Answers world objects about the level being played; the app installs one for the game's lifetime.
class RunningLevelLinks final : public world::ILevelLinks {
public:
    /// False while no level of a loaded world is current.
    bool EnemyIsActive(const world::Enemy& enemy) const override;
    /// Empty while no level of a loaded world is current.
    void GetActiveEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override;
    /// Nothing while the statistics are missing or no level is being played.
    void AddSoftCurrencyCollectedInLevel(int amount) override;
};

/// The current level of the loaded world; nullptr while no world is loaded or no level is chosen.
LevelLogic* CurrentLevel();

/// Answers the pet about the level being played; the app installs one for the game's lifetime.
class RunningPetLevel final : public world::IPetLevel {
public:
    bool IsLevelReady() const override;
    /// Empty while no level of a loaded world is current.
    void GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) const override;
    bool ControlPointPosition(bool next, engine::Vec3& position) const override;
};

/// Whether the current level of the loaded world has a boss; false while none is chosen.
bool CurrentLevelHasBoss();

}  // namespace gameplay
