/*
 * Binds text names to component classes, so that a name found in content can lead to a type. A
 * single function makes a run of independent registrations, one per class, grouped into generic
 * effects, enemy effects, projectiles, and the objects of the environment. The headers are
 * included here because each class is used as a template argument.
 */
#include "world/effects/world_effect_types.h"

#include "engine/content/content.h"
#include "world/effects/beam_fx.h"
#include "world/effects/crumble_fx.h"
#include "world/effects/enemy_fx.h"
#include "world/effects/line_effects.h"
#include "world/effects/particle_fx.h"
#include "world/effects/particle_setups.h"
#include "world/effects/small_effects.h"
#include "world/environment/beams_chain.h"
#include "world/environment/dynamic_objects_handler.h"
#include "world/environment/obstacles.h"
#include "world/environment/world_triggers.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectiles_handler.h"

namespace world {

// The names are plain string literals that the compiler does not compare with the types. Renaming
// a class therefore leaves its content name as it was, while editing a string cuts off content
// that still uses the old one. A new component needs its header above and a line here.
void RegisterWorldEffectTypes() {
    using engine::Content;
    // Generic effects
    Content::RegisterComponent<ParticleFX>("ParticleFX");
    Content::RegisterComponent<BaseDynamicObject>("BaseDynamicObject");
    Content::RegisterComponent<BeamFX>("BeamFX");
    Content::RegisterComponent<StraightBeamFX>("StraightBeamFX");
    Content::RegisterComponent<SpiralBeamFX>("SpiralBeamFX");
    Content::RegisterComponent<ParticlesBeamFX>("ParticlesBeamFX");
    // Three names for three shapes of data: one system with ranges for speed, lifetime, noise and
    // trail width, a list of systems, and a single system without ranges.
    Content::RegisterComponent<ParticleDistanceSetup>("ParticleDistanceSetup");
    Content::RegisterComponent<ParticleGroupSetup>("ParticleGroupSetup");
    Content::RegisterComponent<ParticleSetup>("ParticleSetup");
    Content::RegisterComponent<SpiralLineDrawer>("SpiralLineDrawer");
    Content::RegisterComponent<LineFX>("LineFX");
    Content::RegisterComponent<RopeLine>("RopeLine");
    // BlendShapes from the same header has no entry, since it is a set of static functions and not
    // a component.
    Content::RegisterComponent<BlendShapeAnimation>("BlendShapeAnimation");
    Content::RegisterComponent<TextAnimation>("TextAnimation");
    Content::RegisterComponent<ActivationBroadcaster>("ActivationBroadcaster");
    // Enemy effects and what they leave behind
    Content::RegisterComponent<AnimationEnemyFX>("AnimationEnemyFX");
    Content::RegisterComponent<FireEnemyFX>("FireEnemyFX");
    Content::RegisterComponent<ParticleEnemyFX>("ParticleEnemyFX");
    Content::RegisterComponent<GlassEnemyFX>("GlassEnemyFX");
    Content::RegisterComponent<MetalLiquidEnemyFX>("MetalLiquidEnemyFX");
    Content::RegisterComponent<IceEnemyFX>("IceEnemyFX");
    Content::RegisterComponent<MeltEnemyFX>("MeltEnemyFX");
    Content::RegisterComponent<PumpEnemyFX>("PumpEnemyFX");
    Content::RegisterComponent<WaterEnemyFX>("WaterEnemyFX");
    Content::RegisterComponent<ElectricityEnemyFX>("ElectricityEnemyFX");
    Content::RegisterComponent<DissolveEnemyFX>("DissolveEnemyFX");
    Content::RegisterComponent<EnemyCrumbleFX>("EnemyCrumbleFX");
    Content::RegisterComponent<EnemyFragment>("EnemyFragment");
    Content::RegisterComponent<MeltPool>("MeltPool");
    // Projectiles
    Content::RegisterComponent<Projectile>("Projectile");
    Content::RegisterComponent<ProjectilesHandler>("ProjectilesHandler");
    Content::RegisterComponent<Bomber>("Bomber");
    // Registry, triggers, boxes and chains
    Content::RegisterComponent<DynamicObjectsHandler>("DynamicObjectsHandler");
    Content::RegisterComponent<DynamicEnemySpawner>("DynamicEnemySpawner");
    Content::RegisterComponent<DeathTrigger>("DeathTrigger");
    Content::RegisterComponent<SingleLight>("SingleLight");
    Content::RegisterComponent<LootObject>("LootObject");
    Content::RegisterComponent<Box>("Box");
    Content::RegisterComponent<BoxesHandler>("BoxesHandler");
    Content::RegisterComponent<BeamsChainController>("BeamsChainController");
}

}  // namespace world
