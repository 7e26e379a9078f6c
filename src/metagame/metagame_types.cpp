#include "metagame/metagame_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "metagame/rewards/views/chest_rewards_panel.h"
#include "metagame/rewards/views/daily_bonus_popup.h"
#include "metagame/rewards/views/daily_ladder_rewards_popup.h"
#include "metagame/rewards/views/daily_rewards_panel.h"
#include "metagame/rewards/views/rewards_view_controller.h"

namespace metagame {

void RegisterMetagameTypes() {
    // Each part of the meta-game adds its types here.
    using engine::Content;
    Content::RegisterComponent<RewardsViewController>("RewardsViewController");
    Content::RegisterComponent<DailyBonusPopup>("DailyBonusPopup");
    Content::RegisterComponent<DailyBonusButton>("DailyBonusButton");
    Content::RegisterComponent<DailyRewardsPanel>("DailyRewardsPanel");
    Content::RegisterComponent<DailyRewardItem>("DailyRewardItem");
    Content::RegisterComponent<DailySkinRewardItem>("DailySkinRewardItem");
    Content::RegisterComponent<ItemActiveAnimation>("ItemActiveAnimation");
    Content::RegisterComponent<ChestRewardsPanel>("ChestRewardsPanel");
    Content::RegisterComponent<ChestRewardItem>("ChestRewardItem");
    Content::RegisterComponent<ChestBubble>("ChestBubble");
    Content::RegisterComponent<ChestOpenAnimation>("ChestOpenAnimation");
    Content::RegisterComponent<DailyLadderRewardsPopup>("DailyLadderRewardsPopup");
    Content::RegisterComponent<DailyLadderRewardItem>("DailyLadderRewardItem");
    Content::RegisterComponent<DailyLadderRewardsButton>("DailyLadderRewardsButton");
}

}  // namespace metagame
