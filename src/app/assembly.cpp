#include "app/assembly.h"

#include "engine/audio/audio.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/data/data_types.h"
#include "foundation/presentation/haptics.h"
#include "foundation/presentation/presentation_types.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/settings_outputs.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/startup_hooks.h"
#include "foundation/util/detectors.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/register_level_types.h"
#include "platform/services.h"
#include "screens/screen_seams.h"
#include "screens/screen_types.h"
#include "world/effects/world_effect_types.h"
#include "world/enemies/register_enemy_types.h"
#include "world/environment/world_links.h"

namespace app {

namespace {

/// The level as world objects see it; stateless, so one serves every game of the process.
gameplay::RunningLevelLinks levelLinks;

}  // namespace

void RegisterGameLayers(LocalServices& services) {
    platform::RegisterServices();
    foundation::RegisterStartupHooks();
    foundation::RegisterContentTypes();
    foundation::RegisterPlayerProfileStartupHooks();
    foundation::RegisterRemoteConfigStartupHooks();
    foundation::RegisterPlayerProfileComponents();
    foundation::RegisterPresentationTypes();
    foundation::RegisterDataTypes();
    foundation::RegisterDetectorComponents();
    world::RegisterEnemyTypes();
    world::RegisterWorldEffectTypes();
    gameplay::RegisterLevelTypes();
    screens::RegisterScreenTypes();

    foundation::Haptics::SetDevice(&services.haptics);
    foundation::Links::SetOpener(&services.links);
    foundation::SettingsOutputs::InstallListenerVolumeSink(
        [](float volume) { engine::Audio::SetMasterVolume(volume); });
    foundation::SettingsOutputs::InstallHapticsSink([](bool disabled) { foundation::Haptics::IsDisabled = disabled; });
    world::LevelLinks::Install(&levelLinks);
    screens::LevelFacts::InstallHasBoss([] { return gameplay::CurrentLevelHasBoss(); });
}

void ReleaseGameLayers() {
    foundation::Haptics::SetDevice(nullptr);
    foundation::Links::SetOpener(nullptr);
    foundation::SettingsOutputs::Reset();
    world::LevelLinks::Install(nullptr);
    screens::LevelFacts::InstallHasBoss(nullptr);
}

}  // namespace app
