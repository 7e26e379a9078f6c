/*
 * Binds component classes to the names content uses for them, in one function that also does the
 * static set-up belonging to those types. The includes supply the complete class definitions that
 * the registration templates are given.
 */
#include "gameplay/levels/register_level_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "gameplay/hands/register_hand_types.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/levels/egg_control_point.h"
#include "gameplay/levels/final_animations.h"
#include "gameplay/levels/level_progress_handler.h"
#include "gameplay/levels/level_spawner.h"
#include "gameplay/levels/level_stages.h"
#include "gameplay/levels/special_level_logic.h"
#include "gameplay/levels/spline_level_logic.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/player/player_mover.h"
#include "gameplay/player/stats_tracker.h"
#include "gameplay/player/super_power.h"

namespace gameplay {

// Each string is the name content refers to, so renaming a class leaves content working as long as
// its string stays the same. A new component of the levels or the player needs its own line here
// before content can name it.
void RegisterLevelTypes() {
    using engine::Content;
    Content::RegisterComponent<LevelSpawner>("LevelSpawner");
    Content::RegisterComponent<WorldLogic>("WorldLogic");
    Content::RegisterComponent<LevelProgressHandler>("LevelProgressHandler");
    Content::RegisterComponent<SplineLevelLogic>("SplineLevelLogic");
    Content::RegisterComponent<BaseControlPoint>("BaseControlPoint");
    Content::RegisterComponent<EggControlPoint>("EggControlPoint");
    Content::RegisterComponent<InvisibleWall>("InvisibleWall");
    Content::RegisterComponent<SpecialLevelLogic>("SpecialLevelLogic");
    Content::RegisterComponent<SpecialControlPoint>("SpecialControlPoint");
    Content::RegisterComponent<WaveStage>("WaveStage");
    Content::RegisterComponent<BombardmentStage>("BombardmentStage");
    Content::RegisterComponent<DancingFinalAnimation>("DancingFinalAnimation");
    Content::RegisterComponent<DroneFinalAnimation>("DroneFinalAnimation");
    Content::RegisterComponent<BaseFinalAnimation>("BaseFinalAnimation");
    Content::RegisterComponent<PlayerController>("PlayerController");
    // Static set-up that needs no PlayerController instance, so it can run during registration.
    PlayerController::SetupLayer();
    Content::RegisterComponent<PlayerMover>("PlayerMover");
    Content::RegisterComponent<PlayerDeathAnimation>("PlayerDeathAnimation");
    Content::RegisterComponent<PlayerHandsAnimation>("PlayerHandsAnimation");
    Content::RegisterComponent<PlayerModel>("PlayerModel");
    Content::RegisterComponent<StatsTracker>("StatsTracker");
    Content::RegisterComponent<SuperPower>("SuperPower");
    Content::RegisterComponent<SuperPowerController>("SuperPowerController");
    // WorldLogic keeps static state that outlives a single object, so its reset is handed to the
    // process.
    engine::Process::AddReset("WorldLogic", [] { WorldLogic::Reset(); });
    // Hand components are registered through their own function, so one call to RegisterLevelTypes
    // covers them too.
    RegisterHandTypes();
}

}  // namespace gameplay
