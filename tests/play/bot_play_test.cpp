// The bot playing the real game through its fingers: the four rooftop levels won in a row and the game going on where
// it was after a restart, all ten won in order, the later rooftops and both boss levels won, an idle player's lost
// level won on the retry, and the bot's own retries counted and bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "game_fixture.h"
#include "gameplay/player/player_controller.h"

namespace play::testing {
namespace {

using gameplay::PlayerController;
using BotPlayTest = GameTest;

// A rooftop level is a few stops apart; none takes a minute of game time to win.
constexpr double kLevelSeconds = 60;

TEST_F(BotPlayTest, TheBotWinsTheFourRooftopsInARowAndAfterARestartGoesOnWhereItWas) {
    Run("journal");
    const Json play = Run("play 4");
    EXPECT_EQ(play["deaths"], 0);
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "LevelComplete"), 4);
    EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
    EXPECT_EQ(CountHub(journal, "EnemyAttack"), 0) << "a robot reached the player";
    // The play ends in the next level's lobby, past the win screen.
    EXPECT_TRUE(TextVisible("LEVEL 5"));
    Json state = Run("state");
    EXPECT_EQ(state["level"]["number"], 5);
    EXPECT_EQ(state["record"]["SoftCurrency"], 50 + 60 + 70 + 80);
    EXPECT_EQ(state["errors"], Json::array());

    Start();
    Run("lobby");
    EXPECT_TRUE(TextVisible("LEVEL 5"));
    state = Run("state");
    EXPECT_EQ(state["level"]["number"], 5);
    EXPECT_EQ(state["record"]["SoftCurrency"], 50 + 60 + 70 + 80);
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
    EXPECT_EQ(Run("state")["level"]["number"], 6);
}

TEST_F(BotPlayTest, TheBotWinsAllTenRooftopLevelsInOrder) {
    Run("journal");
    const Json play = Run("play 10");
    EXPECT_EQ(play["deaths"], 0);
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "LevelComplete"), 10);
    EXPECT_EQ(CountHub(journal, "BossDefeated"), 4) << "two boss levels and two special boss fights";
    EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(BotPlayTest, TheBotWinsEachLaterRooftopFromItsLobbyWithinAMinute) {
    for (const char* level : {"config/levels/rooftops/level_07", "config/levels/rooftops/level_09"}) {
        SCOPED_TRACE(level);
        const int number = PlayNumberOf(level);
        Run("level " + std::to_string(number));
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_GT(fight["seconds"].get<double>(), 20) << "a level ridden and fought too quickly to be a level";
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        const Json state = Run("state");
        EXPECT_EQ(state["level"]["number"], number + 1);
        EXPECT_EQ(state["errors"], Json::array());
    }
}

TEST_F(BotPlayTest, TheBotWinsBothBossLevelsByShootingTheShotsDownAndWaitingOutTheShield) {
    for (const char* config : {"config/levels/rooftops/level_05", "config/levels/rooftops/level_10"}) {
        SCOPED_TRACE(config);
        Run("level " + std::to_string(PlayNumberOf(config)));
        Run("journal");
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(CountHub(journal, "BossDefeated"), 1);
        EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
        EXPECT_EQ(Run("state")["errors"], Json::array());
    }
}

TEST_F(BotPlayTest, AnIdlePlayerLosesALevelThatTheBotThenWinsOnTheRetry) {
    Run("level 3");
    Run("lobby");
    Run("tap Play");
    Run("until TRY AGAIN");
    EXPECT_FALSE(PlayerController::Instance()->IsAlive());
    EXPECT_EQ(Run("state")["level"]["number"], 3) << "a lost level is played again";
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
    EXPECT_EQ(Run("state")["level"]["number"], 4);
}

TEST_F(BotPlayTest, PlayTriesALostLevelAgainUpToThreeTimesAndCountsTheDeaths) {
    // A player who falls at the first stop of every attempt, for as many attempts as a case asks.
    struct Case {
        int falls;
        bool won;
    };
    for (const Case& c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.falls);
        Start();
        Run("level 3");
        int fallen = 0;
        engine::Subscription fall = foundation::Hub::LevelStageStarted.Subscribe(nullptr, [&] {
            if (fallen < c.falls && PlayerController::Instance()->IsAlive()) {
                ++fallen;
                PlayerController::Instance()->Kill();
            }
        });
        const Json play = Json::parse(_driver->Execute("play 1"));
        fall.Dispose();
        EXPECT_EQ(fallen, c.falls);
        EXPECT_EQ(play["ok"], c.won) << play.dump();
        if (c.won) {
            EXPECT_EQ(play["deaths"], 1);
            EXPECT_EQ(Run("state")["level"]["number"], 4);
        } else {
            EXPECT_EQ(play["error"], "lost level 1 of 1 4 times");
            EXPECT_EQ(Run("state")["level"]["number"], 3);
        }
    }
}

TEST_F(BotPlayTest, TheBotWinsAStopLevelWithEachBlastTheWhipChainAndTheAirHandsInBothSlots) {
    // Blasts are aimed as beams are; the chain's finger lifts off a wreck it still holds, to catch the next robot.
    for (const char* hand : {"AirHand", "PumpHand", "WhipchainHand", "WhirlpoolHand", "SonicHand", "DarkBlastHand",
                             "RedBlastHand", "IsokineticHand"}) {
        SCOPED_TRACE(hand);
        Run(std::string("equip ") + hand + " " + hand);
        Run("level 1");
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        EXPECT_EQ(Run("state")["errors"], Json::array());
    }
}

}  // namespace
}  // namespace play::testing
