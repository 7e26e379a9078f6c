/*
 * Ties the meta-game's C++ types to the names they are registered under with the content system,
 * and hands the process two resets for static state. It is one flat function with no branches:
 * assets first, then components grouped roughly by feature, with each reset a separate call. A new
 * component or asset of the meta-game needs both its header included above and its own entry
 * below.
 */
#include "metagame/metagame_types.h"

#include "engine/content/content.h"
#include "engine/core/process.h"
#include "metagame/collections/chest_item.h"
#include "metagame/collections/chest_opening_ui.h"
#include "metagame/collections/complex_skin_shop.h"
#include "metagame/collections/craft_lab_button.h"
#include "metagame/collections/craft_lab_ui.h"
#include "metagame/collections/craft_lab_ui_item.h"
#include "metagame/collections/hand_item.h"
#include "metagame/collections/hand_menu.h"
#include "metagame/collections/hand_tab.h"
#include "metagame/collections/lab_ui.h"
#include "metagame/collections/loot_item.h"
#include "metagame/collections/loot_views.h"
#include "metagame/collections/pet_item.h"
#include "metagame/collections/pet_offer_ui.h"
#include "metagame/collections/pet_shop.h"
#include "metagame/collections/pet_shop_button.h"
#include "metagame/collections/pet_upgrade_menu.h"
#include "metagame/collections/roulette_opening_ui.h"
#include "metagame/collections/show_loot_ui.h"
#include "metagame/collections/skin_item.h"
#include "metagame/collections/skin_shop.h"
#include "metagame/collections/skin_shop_button.h"
#include "metagame/collections/skin_tab.h"
#include "metagame/collections/unlock_random_button.h"
#include "metagame/rewards/popups/currency_reward_popups.h"
#include "metagame/rewards/popups/item_reward_popups.h"
#include "metagame/rewards/popups/rewards_displayer.h"
#include "metagame/rewards/popups/soft_currency_reward_popup.h"
#include "metagame/rewards/rewards_config.h"
#include "metagame/rewards/rewards_manager.h"
#include "metagame/rewards/views/chest_rewards_panel.h"
#include "metagame/rewards/views/daily_bonus_popup.h"
#include "metagame/rewards/views/daily_ladder_rewards_popup.h"
#include "metagame/rewards/views/daily_rewards_panel.h"
#include "metagame/rewards/views/journey_pass_store.h"
#include "metagame/rewards/views/journey_reward_item.h"
#include "metagame/rewards/views/journey_reward_row.h"
#include "metagame/rewards/views/journey_rewards_button.h"
#include "metagame/rewards/views/journey_rewards_popup.h"
#include "metagame/rewards/views/rewards_view_controller.h"
#include "metagame/tutorials/boss_tutorial.h"
#include "metagame/tutorials/craft_lab_introduction.h"
#include "metagame/tutorials/craft_lab_tutorial.h"
#include "metagame/tutorials/daily_bonus_tutorial.h"
#include "metagame/tutorials/enemy_projectiles_tracker.h"
#include "metagame/tutorials/hands_using_tutorial.h"
#include "metagame/tutorials/interactable_object_tip.h"
#include "metagame/tutorials/journey_rewards_tutorial.h"
#include "metagame/tutorials/knife_tutorial.h"
#include "metagame/tutorials/lab_tutorial.h"
#include "metagame/tutorials/limbs_removing_tutorial.h"
#include "metagame/tutorials/nearest_enemy_tracker.h"

namespace metagame {

// The names are plain strings, not derived from the classes, so renaming a class leaves its string
// as it was and the two have to be matched by hand. The compiler checks the type in the angle
// brackets but not the text beside it, and a forgotten entry still builds.
void RegisterMetagameTypes() {
    using engine::Content;
    // Each part of the meta-game adds its types here.
    Content::RegisterAsset<RewardsConfig>("RewardsConfig");
    // Configs go through RegisterAsset and types attached to scene objects through
    // RegisterComponent; a new entry has to use the call that fits its kind.
    Content::RegisterAsset<JourneyRewardsConfig>("JourneyRewardsConfig");
    Content::RegisterComponent<RewardsManager>("RewardsManager");
    Content::RegisterComponent<RewardsLauncher>("RewardsLauncher");
    // Hands over the function's address; nothing is reset at this point. The string labels the
    // reset and is separate from the component name registered above, although the two read the
    // same.
    engine::Process::AddReset("RewardsManager", &RewardsManager::ResetStatics);
    Content::RegisterComponent<RewardsDisplayer>("RewardsDisplayer");
    Content::RegisterComponent<SoftCurrencyRewardPopup>("SoftCurrencyRewardPopup");
    Content::RegisterComponent<ZuvadarRewardPopup>("ZuvadarRewardPopup");
    Content::RegisterComponent<KeysRewardPopup>("KeysRewardPopup");
    Content::RegisterComponent<SkinRewardPopup>("SkinRewardPopup");
    Content::RegisterComponent<HandRewardPopup>("HandRewardPopup");
    Content::RegisterComponent<PetRewardPopup>("PetRewardPopup");
    // Each view has its own name, so content chooses between the skin view and the common one by
    // the name it gives.
    Content::RegisterComponent<SkinLootView>("SkinLootView");
    Content::RegisterComponent<CommonLootView>("CommonLootView");
    Content::RegisterComponent<LootItem>("LootItem");
    Content::RegisterComponent<ChestItem>("ChestItem");
    Content::RegisterComponent<ChestOpeningUI>("ChestOpeningUI");
    Content::RegisterComponent<RouletteOpeningUI>("RouletteOpeningUI");
    Content::RegisterComponent<ShowLootUI>("ShowLootUI");
    Content::RegisterComponent<PetOfferUI>("PetOfferUI");
    Content::RegisterComponent<PetItem>("PetItem");
    Content::RegisterComponent<NoPetsItem>("NoPetsItem");
    Content::RegisterComponent<PetShop>("PetShop");
    Content::RegisterComponent<PetShopButton>("PetShopButton");
    Content::RegisterComponent<PetUpgradeMenu>("PetUpgradeMenu");
    Content::RegisterComponent<PetAttackUpgradePanel>("PetAttackUpgradePanel");
    Content::RegisterComponent<PetHealthUpgradePanel>("PetHealthUpgradePanel");
    Content::RegisterComponent<PetUpgradeTag>("PetUpgradeTag");
    // SkinItem has no pure virtual methods, so it can be registered and used by itself as well as
    // serve as a base. UIItemState, which it takes, has no entry here: its names are set beside
    // its definition.
    Content::RegisterComponent<SkinItem>("SkinItem");
    // Registering the base does not cover a derived class, because each call names exactly one
    // type. Content has to name HandSkinItem to get the version with the power icon and the locked
    // fade.
    Content::RegisterComponent<HandSkinItem>("HandSkinItem");
    // Needed wherever a SkinShop is used, since the shop's unlockBtn field is required and refers
    // to this type.
    Content::RegisterComponent<UnlockRandomButton>("UnlockRandomButton");
    // The shop finds its items through the base type SkinItem, both in its list and on its
    // template, so a further kind of skin item needs an entry here but no change in the shop.
    Content::RegisterComponent<SkinShop>("SkinShop");
    // One header can declare several components: skin_tab.h supplies this entry and the next two,
    // and each needs its own line.
    Content::RegisterComponent<SkinTabButton>("SkinTabButton");
    // The plain tab opens the shared list and has no lock check or preview, as its OnSwitchedOn is
    // empty.
    Content::RegisterComponent<SkinTab>("SkinTab");
    // Describes the base tab's fields as well as its own, so content for it must still give the
    // button, shop and skinList that SkinTab requires, with preview as an optional extra.
    Content::RegisterComponent<HandSkinTab>("HandSkinTab");
    Content::RegisterComponent<ComplexSkinShop>("ComplexSkinShop");
    // Not to be confused with two similar names above: SkinShopButton drives a badge,
    // UnlockRandomButton is the coin button inside the shop, and SkinTabButton is a tab's header.
    Content::RegisterComponent<SkinShopButton>("SkinShopButton");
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
    Content::RegisterComponent<JourneyRewardItem>("JourneyRewardItem");
    Content::RegisterComponent<JourneyHandRewardItem>("JourneyHandRewardItem");
    Content::RegisterComponent<JourneySkinRewardItem>("JourneySkinRewardItem");
    Content::RegisterComponent<JourneyRowStatusView>("JourneyRowStatusView");
    Content::RegisterComponent<JourneyRewardRow>("JourneyRewardRow");
    Content::RegisterComponent<JourneyRewardsButton>("JourneyRewardsButton");
    Content::RegisterComponent<JourneyRewardsPopup>("JourneyRewardsPopup");
    // This run does not hold every tutorial: the lab and craft lab ones are listed further down,
    // beside the windows they share a name with.
    Content::RegisterComponent<DailyBonusTutorial>("DailyBonusTutorial");
    Content::RegisterComponent<JourneyRewardsTutorial>("JourneyRewardsTutorial");
    Content::RegisterComponent<HandsUsingTutorial>("HandsUsingTutorial");
    Content::RegisterComponent<InteractableObjectTip>("InteractableObjectTip");
    Content::RegisterComponent<KnifeTutorial>("KnifeTutorial");
    Content::RegisterComponent<LimbsRemovingTutorial>("LimbsRemovingTutorial");
    Content::RegisterComponent<NearestEnemyTracker>("NearestEnemyTracker");
    Content::RegisterComponent<BossTutorial>("BossTutorial");
    Content::RegisterComponent<EnemyProjectilesTracker>("EnemyProjectilesTracker");
    Content::RegisterComponent<HandItem>("HandItem");
    Content::RegisterComponent<HandTabButton>("HandTabButton");
    Content::RegisterComponent<HandTab>("HandTab");
    Content::RegisterComponent<HandMenu>("HandMenu");
    Content::RegisterComponent<LabUI>("LabUI");
    Content::RegisterComponent<LabButton>("LabButton");
    Content::RegisterComponent<LabTutorial>("LabTutorial");
    Content::RegisterComponent<CraftLabUIItem>("CraftLabUIItem");
    Content::RegisterComponent<CraftLabUI>("CraftLabUI");
    Content::RegisterComponent<CraftLabButton>("CraftLabButton");
    Content::RegisterComponent<CraftLabIntroduction>("CraftLabIntroduction");
    Content::RegisterComponent<CraftLabTutorial>("CraftLabTutorial");
    // Wrapped in a lambda because Install takes an argument, and the call is meant for the reset,
    // not for now. Passing null drops the store installed before, so that it is not carried across
    // a reset. The lambda captures nothing and so does not depend on anything local to this
    // function.
    engine::Process::AddReset("journey pass store", [] { JourneyPassStore::Install(nullptr); });
}

}  // namespace metagame
