/*
 * Ties the names used in content to the enemies' component classes, one call per class, and
 * finishes with the setup of the enemy layers. A component that content should be able to name
 * needs its own entry here.
 */
#include "world/enemies/register_enemy_types.h"

#include "engine/content/content.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controllers.h"
#include "world/enemies/enemy_gun.h"
#include "world/enemies/enemy_movement.h"
#include "world/enemies/final_boss.h"
#include "world/enemies/player_stand_in.h"
#include "world/enemies/protective_element.h"
#include "world/enemies/tutorial_boss.h"

namespace world {

void RegisterEnemyTypes() {
    using engine::Content;
    // The string is the key, independent of the C++ name, so renaming a class leaves content
    // working, whereas changing the string breaks content that still uses the old one.
    Content::RegisterComponent<Enemy>("Enemy");
    Content::RegisterComponent<EnemyBody>("EnemyBody");
    Content::RegisterComponent<EnemyBone>("EnemyBone");
    Content::RegisterComponent<EnemyShard>("EnemyShard");
    Content::RegisterComponent<EnemySoundsPlayer>("EnemySoundsPlayer");
    Content::RegisterComponent<EnemyDeathFXSpawner>("EnemyDeathFXSpawner");
    Content::RegisterComponent<EnemyFrozenModel>("EnemyFrozenModel");
    Content::RegisterComponent<BoneDistanceFixer>("BoneDistanceFixer");
    Content::RegisterComponent<ChaserController>("ChaserController");
    Content::RegisterComponent<DummyController>("DummyController");
    Content::RegisterComponent<SpiderController>("SpiderController");
    Content::RegisterComponent<FinalBossController>("FinalBossController");
    // Its stages have no entries, because the controller builds them itself in OnCreate.
    Content::RegisterComponent<TutorialBossController>("TutorialBossController");
    Content::RegisterComponent<TeleportToStartPosIfTooFar>("TeleportToStartPosIfTooFar");
    Content::RegisterComponent<NavMeshMovement>("NavMeshMovement");
    Content::RegisterComponent<PhysicsMovement>("PhysicsMovement");
    Content::RegisterComponent<EnemyGun>("EnemyGun");
    Content::RegisterComponent<EnemyAutoGun>("EnemyAutoGun");
    Content::RegisterComponent<ProtectiveElement>("ProtectiveElement");
    // Shards are components in their own right, separate from the element that lists them, so they
    // need an entry too.
    Content::RegisterComponent<ProtectiveElementShard>("ProtectiveElementShard");
    Content::RegisterComponent<PlayerStandIn>("PlayerStandIn");
    EnemyLayers::Setup();
}

}  // namespace world
