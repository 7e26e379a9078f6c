#include "gameplay/levels/level_links.h"

#include "gameplay/levels/world_logic.h"
#include "gameplay/player/stats_tracker.h"

namespace gameplay {

LevelLogic* CurrentLevel() {
    if (!WorldLogic::IsWorldLoaded() || !WorldLogic::IsLevelChoosed())
        return nullptr;
    WorldLogic* world = WorldLogic::Instance().TryGet();
    return world ? world->CurrentLevel().TryGet() : nullptr;
}

bool RunningLevelLinks::EnemyIsActive(const world::Enemy& enemy) const {
    const LevelLogic* level = CurrentLevel();
    return level && level->EnemyIsActive(enemy);
}

void RunningLevelLinks::AddSoftCurrencyCollectedInLevel(int amount) {
    if (StatsTracker* stats = StatsTracker::Instance().TryGet())
        stats->AddSoftCurrencyCollectedInLevel(amount);
}

bool CurrentLevelHasBoss() {
    const LevelLogic* level = CurrentLevel();
    return level && level->HasBoss();
}

}  // namespace gameplay
