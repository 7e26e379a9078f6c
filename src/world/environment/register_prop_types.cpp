/*
 * Makes the prop components known to the content system under fixed names, so that content naming
 * one of them can be matched to its class.
 */
#include "world/environment/register_prop_types.h"

#include "engine/content/content.h"
#include "world/environment/dynamic_interactable_object.h"
#include "world/environment/hazard_props.h"
#include "world/environment/interactable_object.h"
#include "world/environment/interactable_props.h"

namespace world {

// The strings are the keys, and each equals its class name here. Renaming a class leaves its key
// as it was, so change a string only together with the content that uses it.
void RegisterPropTypes() {
    using engine::Content;
    Content::RegisterComponent<BreakableModel>("BreakableModel");
    Content::RegisterComponent<DeadlyObstacle>("DeadlyObstacle");
    Content::RegisterComponent<ExplosiveBarrel>("ExplosiveBarrel");
    Content::RegisterComponent<Fan>("Fan");
    Content::RegisterComponent<Flamethrower>("Flamethrower");
    Content::RegisterComponent<Gidrant>("Gidrant");
    Content::RegisterComponent<GidrantBreakAnimation>("GidrantBreakAnimation");
    Content::RegisterComponent<ElectricityTower>("ElectricityTower");
    Content::RegisterComponent<InteractableBlackHole>("InteractableBlackHole");
    Content::RegisterComponent<PatrolSaw>("PatrolSaw");
    Content::RegisterComponent<PatrolSawBlade>("PatrolSawBlade");
    Content::RegisterComponent<SpringTrap>("SpringTrap");
    Content::RegisterComponent<DeadlyObstaclesBox>("DeadlyObstaclesBox");
    Content::RegisterComponent<DynamicInteractableObject>("DynamicInteractableObject");
}

}  // namespace world
