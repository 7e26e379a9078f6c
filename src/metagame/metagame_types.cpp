#include "metagame/metagame_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_manager.h"

namespace metagame {

void RegisterMetagameTypes() {
    using engine::Content;
    // Each part of the meta-game adds its types here.
    Content::RegisterAsset<RewardsConfig>("RewardsConfig");
    Content::RegisterAsset<JourneyRewardsConfig>("JourneyRewardsConfig");
    Content::RegisterComponent<RewardsManager>("RewardsManager");
    Content::RegisterComponent<RewardsLauncher>("RewardsLauncher");
    engine::Process::AddReset("RewardsManager", &RewardsManager::ResetStatics);
}

}  // namespace metagame
