/*
 * Binds the type names used in content to the C++ classes that hold the data, and does the same
 * for the manager components. RegisterDataTypes is the one entry point and runs three helpers, for
 * hand configs, for the other tables and for the managers. The helpers pass nothing to each other,
 * and the result lives in the content system and in the process reset list. It has to run before
 * content is validated, since assets refer to these types by name.
 */
#include "foundation/data/data_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "foundation/data/chest_config.h"
#include "foundation/data/craft_config.h"
#include "foundation/data/feature_config.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/level_tables.h"
#include "foundation/data/pet_tables.h"
#include "foundation/data/skin_config.h"
#include "foundation/data/symbol.h"
#include "foundation/profile/features_manager.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/skins_manager.h"

namespace foundation {

namespace {

using engine::Content;

// The string is what content refers to, so changing one breaks the assets that use it even if the
// class keeps its name. ContinuousHandConfig gets no name here: it supplies shared fields to
// configs such as AreaHandConfig.
void RegisterHandConfigs() {
    Content::RegisterAsset<HandConfig>("HandConfig");
    Content::RegisterAsset<ShootHandConfig>("ShootHandConfig");
    Content::RegisterAsset<EarthHandConfig>("EarthHandConfig");
    Content::RegisterAsset<ThunderCloudsHandConfig>("ThunderCloudsHandConfig");
    Content::RegisterAsset<AreaHandConfig>("AreaHandConfig");
    Content::RegisterAsset<AirHandConfig>("AirHandConfig");
    Content::RegisterAsset<PumpHandConfig>("PumpHandConfig");
    Content::RegisterAsset<EarthquakeHandConfig>("EarthquakeHandConfig");
    Content::RegisterAsset<ForceHandConfig>("ForceHandConfig");
    Content::RegisterAsset<BeamHandConfig>("BeamHandConfig");
    Content::RegisterAsset<BlackHoleHandConfig>("BlackHoleHandConfig");
    Content::RegisterAsset<DarkHandConfig>("DarkHandConfig");
    Content::RegisterAsset<ForestHandConfig>("ForestHandConfig");
    Content::RegisterAsset<GlassHandConfig>("GlassHandConfig");
    Content::RegisterAsset<IceHandConfig>("IceHandConfig");
    Content::RegisterAsset<MeltHandConfig>("MeltHandConfig");
    Content::RegisterAsset<MetalLiquidHandConfig>("MetalLiquidHandConfig");
    Content::RegisterAsset<HandConfigList>("HandConfigList");
}

// Only whole assets are listed. LootData, HandCraftRecipe and Feature are plain structs written
// inside an asset, so they need no entry of their own.
void RegisterTables() {
    Content::RegisterAsset<Symbol>("Symbol");
    Content::RegisterAsset<LightingConfig>("LightingConfig");
    Content::RegisterAsset<LevelData>("LevelData");
    Content::RegisterAsset<LocationConfig>("LocationConfig");
    Content::RegisterAsset<LocationOrderConfig>("LocationOrderConfig");
    Content::RegisterAsset<LevelList>("LevelList");
    Content::RegisterAsset<DynamicEnemyConfig>("DynamicEnemyConfig");
    Content::RegisterAsset<InteractablesConfig>("InteractablesConfig");
    Content::RegisterAsset<PetUpgradesConfig>("PetUpgradesConfig");
    Content::RegisterAsset<PetConfig>("PetConfig");
    Content::RegisterAsset<PetConfigList>("PetConfigList");
    Content::RegisterAsset<HandsCraftConfig>("HandsCraftConfig");
    // The three concrete chests are registered but not their base ChestConfig, which is abstract
    // and cannot be created. A new kind of chest needs its own line here before a chest list can
    // name it.
    Content::RegisterAsset<CommonChestConfig>("CommonChestConfig");
    Content::RegisterAsset<HandChestConfig>("HandChestConfig");
    Content::RegisterAsset<SkinChestConfig>("SkinChestConfig");
    Content::RegisterAsset<ChestSystemConfig>("ChestSystemConfig");
    Content::RegisterAsset<SkinConfig>("SkinConfig");
    Content::RegisterAsset<HandSkinConfig>("HandSkinConfig");
    Content::RegisterAsset<SkinConfigList>("SkinConfigList");
    Content::RegisterAsset<UnlockFeatureConfig>("UnlockFeatureConfig");
}

void RegisterManagers() {
    Content::RegisterComponent<HandsManager>("HandsManager");
    Content::RegisterComponent<PetsManager>("PetsManager");
    Content::RegisterComponent<SkinsManager>("SkinsManager");
    Content::RegisterComponent<FeaturesManager>("FeaturesManager");
    // The callback captures nothing and calls a static method, so it does not depend on any
    // PetsManager instance being alive.
    engine::Process::AddReset("PetsManager", [] { PetsManager::ResetStatics(); });
}

}  // namespace

void RegisterDataTypes() {
    RegisterHandConfigs();
    RegisterTables();
    RegisterManagers();
}

}  // namespace foundation
