// Kept apart from the other world triggers: the level tables name the fog modes that the render components also name.
#include "engine/ragdoll/ragdoll_puppet.h"
#include "foundation/data/level_tables.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/world_triggers.h"

namespace world {

void DynamicEnemySpawner::Describe(engine::Fields& fields) {
    fields.Optional("dynamicEnemyConfig", _dynamicEnemyConfig);
}

// The new enemy becomes a child of the spawner's object and starts at its position. The result is
// the Enemy on the root of the instance, so the template has to carry that component there.
Enemy* DynamicEnemySpawner::Spawn(const engine::Template& enemy, const engine::Quat& rotation) {
    engine::SceneObject& instance = enemy.Instantiate(&Owner(), Owner().Position(), rotation);
    return instance.GetComponent<Enemy>();
}

Enemy* DynamicEnemySpawner::Spawn(const engine::Template& enemy) {
    return Spawn(enemy, Owner().Rotation());
}

// Gives nullptr without a config, and also when the config has no compatible enemy to offer, so
// callers must test the result.
Enemy* DynamicEnemySpawner::Spawn() {
    foundation::DynamicEnemyConfig* config = _dynamicEnemyConfig.TryGet();
    if (!config)
        return nullptr;
    engine::Ref<engine::Template> enemy = config->GetCompatibleEnemy();
    return enemy ? Spawn(*enemy) : nullptr;
}

// Without a config no enemy counts as compatible.
bool DynamicEnemySpawner::IsCompatibleWithSelectedHands(const engine::Ref<engine::Template>& enemy) {
    foundation::DynamicEnemyConfig* config = _dynamicEnemyConfig.TryGet();
    return config && config->IsCompatibleWithSelectedHands(enemy);
}

}  // namespace world
