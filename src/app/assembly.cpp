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
#include "gameplay/levels/register_level_types.h"
#include "platform/services.h"
#include "screens/screen_types.h"
#include "world/effects/world_effect_types.h"
#include "world/enemies/register_enemy_types.h"

namespace app {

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
}

void ReleaseGameLayers() {
    foundation::Haptics::SetDevice(nullptr);
    foundation::Links::SetOpener(nullptr);
    foundation::SettingsOutputs::Reset();
}

}  // namespace app
