/*
 * Names the enemies' physics layers, switches off collisions between them, and looks up the active
 * player.
 */
#include "world/enemies/enemy_links.h"

#include "engine/physics/physics.h"
#include "foundation/util/singleton.h"

namespace world {

using foundation::FindActive;

void EnemyLayers::Setup() {
    using Layers = engine::Physics::Layers;
    Layers::SetName(kBones, "Enemies");
    Layers::SetName(kCarriers, "EnemyCarriers");
    Layers::SetName(kArmour, "EnemyArmour");
    // Only the three mixed pairs are switched off; collision within a single layer is left as it
    // was.
    Layers::SetCollision(kBones, kCarriers, false);
    Layers::SetCollision(kBones, kArmour, false);
    Layers::SetCollision(kCarriers, kArmour, false);
}

engine::Ref<IPlayerPosition> PlayerLink::Find() {
    return FindActive<IPlayerPosition>();
}

}  // namespace world
