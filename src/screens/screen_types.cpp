/*
 * Ties the screens to the engine at startup and lets their static state be cleared again. One
 * function pairs component and asset classes with the names that content uses for them, then hands
 * the other function to the process-wide reset list. That second function empties the seams
 * declared in screen_seams.h, which live in static members and would otherwise carry over from one
 * game to the next in the same process. Nothing here creates a screen or installs a seam.
 */
#include "screens/screen_types.h"
#include "screens/currency_counters.h"
#include "screens/flight_coin_fx.h"
#include "screens/game_screen.h"
#include "screens/leaderboard.h"
#include "screens/lobby_screen.h"
#include "screens/location_bar.h"
#include "screens/merge_hand_offer.h"
#include "screens/proposal_ui.h"
#include "screens/results/chest_offer_stage.h"
#include "screens/results/continue_stage.h"
#include "screens/results/dynamic_multiplier.h"
#include "screens/results/interstitial_ad_stage.h"
#include "screens/results/pet_offer_stage.h"
#include "screens/results/rate_us_screen.h"
#include "screens/results/result_screens.h"
#include "screens/results/revive_stage.h"
#include "screens/results/roulette_chest_offer_stage.h"
#include "screens/results/scores_stage.h"
#include "screens/results/screen_stage.h"
#include "screens/results/unlock_feature_stage.h"
#include "screens/results/unlock_power_stage.h"
#include "screens/reward_placement.h"
#include "screens/screen_seams.h"
#include "screens/settings_panel.h"
#include "screens/special_level_offer.h"

#include "engine/content/content.h"
#include "engine/core/process.h"

namespace screens {

// Each Install call overwrites a static slot, so the order of the lines does not matter and a
// second reset changes nothing. Passing nullptr leaves an empty std::function, which the seams
// test before calling: the VIP and boss questions then answer false, and the no-ads offer does
// nothing. A seam added to screen_seams.h needs its own line here, or its old callback outlives
// the reset.
void ResetScreenSeams() {
    // This slot is a plain pointer that owns nothing, so clearing it destroys no advertising
    // object. Get returns null from here on, and callers have to test for that.
    ScreenAdvertising::Install(nullptr);
    LevelFacts::InstallHasBoss(nullptr);
    NoAdsOffer::Install(nullptr);
    // Without a reader, Of returns a default EnemyHitState: not invulnerable, and last hit at -1e9
    // seconds, so at game time 10 the hit lies about a billion seconds back.
    EnemyHitStates::Install(nullptr);
    VipStatus::Install(nullptr);
}

// The string is the key and the template argument the class behind it; the two match throughout,
// and renaming a class does not change its string. Scene parts go through RegisterComponent, while
// configs and name lists go through RegisterAsset.
void RegisterScreenTypes() {
    using engine::Content;
    Content::RegisterComponent<SoftCurrencyPanel>("SoftCurrencyPanel");
    Content::RegisterComponent<ZuvadarPanel>("ZuvadarPanel");
    Content::RegisterComponent<KeysPanel>("KeysPanel");
    Content::RegisterComponent<KeysSlotsPanel>("KeysSlotsPanel");
    Content::RegisterComponent<LobbyScreen>("LobbyScreen");
    Content::RegisterComponent<BottomBarScreen>("BottomBarScreen");
    Content::RegisterComponent<TabButtonBehaviour>("TabButtonBehaviour");
    Content::RegisterComponent<NewHandsNotificationBehaviour>("NewHandsNotificationBehaviour");
    Content::RegisterComponent<TapToPlayPanel>("TapToPlayPanel");
    Content::RegisterComponent<GameScreen>("GameScreen");
    Content::RegisterComponent<BossAlert>("BossAlert");
    Content::RegisterComponent<LevelProgressBarSingle>("LevelProgressBarSingle");
    Content::RegisterComponent<SuperPowerButton>("SuperPowerButton");
    Content::RegisterComponent<EnemyHealthBar>("EnemyHealthBar");
    Content::RegisterComponent<PetHealthBar>("PetHealthBar");
    Content::RegisterComponent<LocationBarCell>("LocationBarCell");
    Content::RegisterComponent<LocationBarUI>("LocationBarUI");
    Content::RegisterComponent<RewardPlacement>("RewardPlacement");
    Content::RegisterComponent<FlightCoin>("FlightCoin");
    Content::RegisterComponent<FlightCoinFX>("FlightCoinFX");
    Content::RegisterComponent<ScreenStagesPlayer>("ScreenStagesPlayer");
    Content::RegisterComponent<ContinueStage>("ContinueStage");
    Content::RegisterComponent<InterstitialAdStage>("InterstitialAdStage");
    Content::RegisterComponent<ProposalUI>("ProposalUI");
    Content::RegisterComponent<ReviveStage>("ReviveStage");
    Content::RegisterComponent<ChestOfferStage>("ChestOfferStage");
    Content::RegisterComponent<RouletteChestOfferStage>("RouletteChestOfferStage");
    Content::RegisterComponent<PetOfferStage>("PetOfferStage");
    Content::RegisterComponent<WinScreen>("WinScreen");
    Content::RegisterComponent<SpecialWinScreen>("SpecialWinScreen");
    Content::RegisterComponent<FailScreen>("FailScreen");
    Content::RegisterComponent<SpecialFailScreen>("SpecialFailScreen");
    Content::RegisterComponent<RateUsScreen>("RateUsScreen");
    Content::RegisterComponent<SpecialLevelOfferUI>("SpecialLevelOfferUI");
    Content::RegisterComponent<ScoresStage>("ScoresStage");
    Content::RegisterComponent<DynamicMultiplierView>("DynamicMultiplierView");
    Content::RegisterAsset<DynamicMultiplierConfig>("DynamicMultiplierConfig");
    Content::RegisterComponent<StarButton>("StarButton");
    Content::RegisterAsset<RateUsConfig>("RateUsConfig");
    Content::RegisterComponent<LeaderboardUI>("LeaderboardUI");
    Content::RegisterComponent<LeaderboardItem>("LeaderboardItem");
    Content::RegisterAsset<LeaderboardConfig>("LeaderboardConfig");
    Content::RegisterAsset<PlayersNames>("PlayersNames");
    Content::RegisterComponent<SettingsPanel>("SettingsPanel");
    Content::RegisterComponent<MergeHandOfferUI>("MergeHandOfferUI");
    Content::RegisterComponent<UnlockFeatureUI>("UnlockFeatureUI");
    Content::RegisterComponent<UnlockFeatureStage>("UnlockFeatureStage");
    Content::RegisterComponent<UnlockPowerStage>("UnlockPowerStage");
    // Only the function's address is handed over here; no seam is cleared by registering.
    engine::Process::AddReset("screens seams", &ResetScreenSeams);
}

}  // namespace screens
