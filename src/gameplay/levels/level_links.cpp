/*
 * Finds the level in play anew on each call and forwards the questions of enemies, pets and
 * screens to it. The level queries go through CurrentLevel and turn its null into false or an
 * empty buffer, so they can be asked between levels too; collected currency goes to the statistics
 * instead.
 */
#include "gameplay/levels/level_links.h"

#include "engine/scene/scene_object.h"
#include "gameplay/levels/control_point.h"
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

void RunningLevelLinks::GetActiveEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) {
    // Cleared here as well, since without a level nobody else would remove the entries of an
    // earlier call.
    buffer.clear();
    if (LevelLogic* level = CurrentLevel())
        level->GetActiveEnemies(buffer);
}

void RunningLevelLinks::AddSoftCurrencyCollectedInLevel(int amount) {
    if (StatsTracker* stats = StatsTracker::Instance().TryGet())
        stats->AddSoftCurrencyCollectedInLevel(amount);
}

bool RunningPetLevel::IsLevelReady() const {
    return CurrentLevel() != nullptr;
}

void RunningPetLevel::GetActiveTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) const {
    buffer.clear();
    if (LevelLogic* level = CurrentLevel())
        level->GetActiveTargetables(buffer);
}

// On false, `position` is left untouched: there is no current level, or the level has no such
// stop.
bool RunningPetLevel::ControlPointPosition(bool next, engine::Vec3& position) const {
    LevelLogic* level = CurrentLevel();
    if (!level)
        return false;
    const engine::Ref<ControlPoint> point = next ? level->GetNextControlPoint() : level->GetCurrentControlPoint();
    const ControlPoint* stop = point.TryGet();
    if (!stop)
        return false;
    position = stop->Owner().Position();
    return true;
}

bool CurrentLevelHasBoss() {
    const LevelLogic* level = CurrentLevel();
    return level && level->HasBoss();
}

}  // namespace gameplay
