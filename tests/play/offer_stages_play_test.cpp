// The result screens' offers in the real game: a player who falls at a stop is offered a revival, takes it with a
// Vovodo and wins the level from where it was, or declines it and is sent to the retry; without a video loaded no
// offer comes and no rejection is published. The bot spends its keys on the key chests after a win and on the
// roulette after a bonus win, and goes on. A finger taps what a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "gameplay/player/player_controller.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;
using gameplay::PlayerController;

class OfferStagesPlayTest : public GameTest {
protected:
    /// Starts level 3 and lets the player fall at its first stop.
    void FallAtTheFirstStop() {
        Run("level 3");
        Run("lobby");
        bool fallen = false;
        engine::Subscription fall = foundation::Hub::LevelStageStarted.Subscribe(nullptr, [&] {
            if (!fallen && PlayerController::Instance()->IsAlive()) {
                fallen = true;
                PlayerController::Instance()->Kill();
            }
        });
        Run("tap Play");
        ASSERT_TRUE(RunUntil([&] { return fallen; }, 30)) << "the level did not reach its first stop";
        fall.Dispose();
    }
};

TEST_F(OfferStagesPlayTest, AFallenPlayerTakesTheRevivalWithAVovodoAndWinsTheLevelOrDeclinesItAndRetries) {
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken" : "declined");
        StartAfresh();
        PlayerProfile::SetZuvadar(take ? 1 : 0);
        FallAtTheFirstStop();
        Run("journal");
        ASSERT_TRUE(RunUntil([&] { return Pressable(take ? "Vovodo" : "Reject"); }, 10)) << "no revival was offered";
        EXPECT_TRUE(TextVisible("SECOND CHANCE!"));
        Shot(take ? "revive_vovodo" : "revive_video");
        Run(take ? "tap Vovodo" : "tap No thanks");
        Run("wait 1");
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(CountHub(journal, "RevivePlayer"), take ? 1 : 0);
        EXPECT_EQ(CountHub(journal, "PlayerRevivalRejected"), take ? 0 : 1);
        EXPECT_EQ(CountHub(journal, "LevelFailed"), take ? 0 : 1);
        if (take) {
            EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
            EXPECT_TRUE(PlayerController::Instance()->IsAlive());
            EXPECT_EQ(Run("state")["level"]["number"], 3);
            const Json fight = Run("fight");
            EXPECT_EQ(fight["won"], true) << "the level goes on after the revival";
            EXPECT_EQ(Run("state")["level"]["number"], 4);
        } else {
            EXPECT_TRUE(TextVisible("TRY AGAIN"));
        }
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(OfferStagesPlayTest, WithoutALoadedVideoAFallGoesStraightToTheRetryWithoutARejection) {
    StartWithServices({{"ads", {{"fill", false}}}});
    PlayerProfile::SetZuvadar(1);
    FallAtTheFirstStop();
    Run("journal");
    Run("until TRY AGAIN");
    EXPECT_FALSE(TextVisible("SECOND CHANCE!"));
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "PlayerRevivalRejected"), 0);
    EXPECT_EQ(CountHub(journal, "LevelFailed"), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(OfferStagesPlayTest, TheBotOpensTheKeyChestsAfterAWinAndRollsTheRouletteAfterABonusWin) {
    struct Case {
        const char* level;
        int32_t keys, keysLeft, offersCounted;
    };
    // The first offer's list holds six chests: the bot opens them until its five keys run out and declines the
    // reward of keys; a roll lands on three of the wheel's six tiles, a key each, and the bot declines the reward
    // of keys there too.
    for (const Case& c :
         {Case{"config/levels/rooftops/level_03", 5, 0, 1}, Case{"config/levels/rooftops/level_06", 3, 0, 0}}) {
        SCOPED_TRACE(c.level);
        StartAfresh();
        Run("level " + std::to_string(PlayNumberOf(c.level)));
        Run("lobby");
        PlayerProfile::SetKeys(c.keys);
        Run("journal");
        const Json play = Run("play 1");
        EXPECT_EQ(play["deaths"], 0);
        EXPECT_EQ(PlayerProfile::Keys(), c.keysLeft);
        EXPECT_EQ(PlayerProfile::ChestOffersCount(), c.offersCounted);
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(CountHub(journal, "LevelComplete"), 1);
        EXPECT_EQ(CountHub(journal, "LoadLevel"), 1) << "the screen went on to the next level";
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace play::testing
