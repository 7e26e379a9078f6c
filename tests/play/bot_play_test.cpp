// The bot playing the real game through its fingers: the four rooftop levels won in a row and the game going on where
// it was after a restart, both boss levels won, an idle player's lost level won on the retry, and the bot's own
// retries counted and bounded.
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

std::ptrdiff_t Count(const Json& journal, const std::string& subject) {
    return std::count_if(journal.begin(), journal.end(),
                         [&](const Json& entry) { return entry["kind"] == "hub" && entry["name"] == subject; });
}

TEST_F(BotPlayTest, TheBotWinsTheFourRooftopsInARowAndAfterARestartGoesOnWhereItWas) {
    Run("journal");
    const Json play = Run("play 4");
    EXPECT_EQ(play["deaths"], 0);
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(Count(journal, "LevelComplete"), 4);
    EXPECT_EQ(Count(journal, "PlayerDied"), 0);
    EXPECT_EQ(Count(journal, "EnemyAttack"), 0) << "a robot reached the player";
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

TEST_F(BotPlayTest, TheBotWinsBothBossLevelsByShootingTheShotsDownAndWaitingOutTheShield) {
    for (const char* config : {"config/levels/rooftops/level_05", "config/levels/rooftops/level_10"}) {
        SCOPED_TRACE(config);
        Run("level " + std::to_string(LevelNumber(config)));
        Run("journal");
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(Count(journal, "BossDefeated"), 1);
        EXPECT_EQ(Count(journal, "PlayerDied"), 0);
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
