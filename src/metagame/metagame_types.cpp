#include "metagame/metagame_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "metagame/collections/loot_views.h"
#include "metagame/rewards/popups/currency_reward_popups.h"
#include "metagame/rewards/popups/item_reward_popups.h"
#include "metagame/rewards/popups/rewards_displayer.h"
#include "metagame/rewards/popups/soft_currency_reward_popup.h"

namespace metagame {

void RegisterMetagameTypes() {
    // Each part of the meta-game adds its types here.
    using engine::Content;
    Content::RegisterComponent<SkinLootView>("SkinLootView");
    Content::RegisterComponent<RewardsDisplayer>("RewardsDisplayer");
    Content::RegisterComponent<SoftCurrencyRewardPopup>("SoftCurrencyRewardPopup");
    Content::RegisterComponent<ZuvadarRewardPopup>("ZuvadarRewardPopup");
    Content::RegisterComponent<KeysRewardPopup>("KeysRewardPopup");
    Content::RegisterComponent<SkinRewardPopup>("SkinRewardPopup");
    Content::RegisterComponent<HandRewardPopup>("HandRewardPopup");
    Content::RegisterComponent<PetRewardPopup>("PetRewardPopup");
}

}  // namespace metagame
