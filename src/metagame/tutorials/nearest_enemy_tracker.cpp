/*
 * Finds the nearest live robot and keeps a marker on it. The searches build on one another: one
 * supplies the player's position, the next fills the list from the current level, and NearestOf
 * compares the distances. NearestEnemyTracker runs that chain on every update with EnemyMiddle as
 * the point, reusing its _player and _enemies between calls.
 */
#include "metagame/tutorials/nearest_enemy_tracker.h"

#include "engine/content/fields.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace metagame {

engine::Vec3 EnemyHead(const world::Enemy& enemy) {
    return enemy.Body().Head().Position();
}

engine::Vec3 EnemyMiddle(const world::Enemy& enemy) {
    return enemy.Body().MiddleSpine().Position();
}

engine::Ref<world::Enemy> NearestOf(const engine::Vec3& from, const std::vector<engine::Ref<world::Enemy>>& enemies,
                                    const EnemyPoint& point) {
    // The first robot is the candidate whether it lives or not; a live one replaces a dead candidate at any distance.
    world::Enemy* candidate = nullptr;
    float bestDistance = 0;
    for (const engine::Ref<world::Enemy>& ref : enemies) {
        world::Enemy* enemy = ref.TryGet();
        if (!enemy)
            continue;
        if (!candidate) {
            candidate = enemy;
            bestDistance = glm::distance(from, point(*enemy));
            continue;
        }
        if (!enemy->IsAlive())
            continue;
        const float distance = glm::distance(from, point(*enemy));
        // Say the first robot is dead at distance 2: a live one at 9 replaces it, one at 5
        // replaces that, and another at 5 does not, since between live robots only a smaller
        // distance wins.
        if (distance < bestDistance || !candidate->IsAlive()) {
            candidate = enemy;
            bestDistance = distance;
        }
    }
    if (!candidate || !candidate->IsAlive())
        return {};
    return engine::Ref<world::Enemy>(candidate);
}

engine::Ref<world::Enemy> FindNearestEnemy(const engine::Vec3& from, std::vector<engine::Ref<world::Enemy>>& enemies,
                                           const EnemyPoint& point) {
    // Cleared before the early returns, so the caller is not left with robots of an earlier search
    // when there is no level.
    enemies.clear();
    engine::Ref<gameplay::WorldLogic> world = gameplay::WorldLogic::Instance();
    if (!world)
        return {};
    engine::Ref<gameplay::LevelLogic> level = world->CurrentLevel();
    if (!level)
        return {};
    level->GetActiveEnemies(enemies);
    return NearestOf(from, enemies, point);
}

engine::Ref<world::Enemy> FindNearestEnemy(engine::Ref<gameplay::PlayerController>& player,
                                           std::vector<engine::Ref<world::Enemy>>& enemies, const EnemyPoint& point) {
    // The player found is written back through the reference, so the caller's next search starts
    // with it.
    if (!player)
        player = gameplay::PlayerController::Instance();
    if (!player)
        return {};
    return FindNearestEnemy(player->Position(), enemies, point);
}

void PlaceOnNearest(foundation::TrackTargetUI& marker, const engine::Ref<world::Enemy>& enemy,
                    const EnemyPoint& point) {
    world::Enemy* target = enemy.TryGet();
    marker.Toggle(target != nullptr);
    if (target)
        marker.TrackPosition(point(*target));
}

void NearestEnemyTracker::Describe(engine::Fields& fields) {
    fields.Required("trackTargetUI", _trackTargetUI);
}

void NearestEnemyTracker::OnStart() {
    _player = gameplay::PlayerController::Instance();
}

engine::Ref<world::Enemy> NearestEnemyTracker::FindNearestEnemy() {
    // The namespace is spelled out because the member of the same name hides the free functions
    // here.
    return metagame::FindNearestEnemy(_player, _enemies, EnemyMiddle);
}

void NearestEnemyTracker::OnUpdate() {
    PlaceOnNearest(*_trackTargetUI, FindNearestEnemy(), EnemyMiddle);
}

void NearestEnemyTracker::OnDisable() {
    // No update follows while the object is off, so the marker would otherwise stay where it was
    // last placed.
    if (foundation::TrackTargetUI* marker = _trackTargetUI.TryGet())
        marker->Toggle(false);
}

}  // namespace metagame
