#include "metagame/metagame_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_manager.h"
#include "metagame/rewards/views/journey_pass_store.h"
#include "metagame/rewards/views/journey_reward_item.h"
#include "metagame/rewards/views/journey_reward_row.h"
#include "metagame/rewards/views/journey_rewards_button.h"
#include "metagame/rewards/views/journey_rewards_popup.h"
#include "metagame/tutorials/daily_bonus_tutorial.h"
#include "metagame/tutorials/journey_rewards_tutorial.h"

namespace metagame {

void RegisterMetagameTypes() {
    using engine::Content;
    // Each part of the meta-game adds its types here.
    Content::RegisterAsset<RewardsConfig>("RewardsConfig");
    Content::RegisterAsset<JourneyRewardsConfig>("JourneyRewardsConfig");
    Content::RegisterComponent<RewardsManager>("RewardsManager");
    Content::RegisterComponent<RewardsLauncher>("RewardsLauncher");
    engine::Process::AddReset("RewardsManager", &RewardsManager::ResetStatics);
    Content::RegisterComponent<JourneyRewardItem>("JourneyRewardItem");
    Content::RegisterComponent<JourneyHandRewardItem>("JourneyHandRewardItem");
    Content::RegisterComponent<JourneySkinRewardItem>("JourneySkinRewardItem");
    Content::RegisterComponent<JourneyRowStatusView>("JourneyRowStatusView");
    Content::RegisterComponent<JourneyRewardRow>("JourneyRewardRow");
    Content::RegisterComponent<JourneyRewardsButton>("JourneyRewardsButton");
    Content::RegisterComponent<JourneyRewardsPopup>("JourneyRewardsPopup");
    Content::RegisterComponent<DailyBonusTutorial>("DailyBonusTutorial");
    Content::RegisterComponent<JourneyRewardsTutorial>("JourneyRewardsTutorial");
    engine::Process::AddReset("journey pass store", [] { JourneyPassStore::Install(nullptr); });
}

}  // namespace metagame
