// A player who leaves the game in the lobby finds it as they left it: in the lobby of each of the first ten levels that
// has one, nothing fires at the waiting player, the player keeps full health and the level does not start.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "gameplay/player/player_controller.h"

namespace play::testing {
namespace {

using gameplay::PlayerController;
using LobbyIdlePlayTest = GameTest;

constexpr int kLevels = 10;
// Long enough for every robot placed in the level to have fired more than once had it woken: a gunner deploys in
// under a second and fires every few seconds after.
constexpr double kIdleSeconds = 12;

TEST_F(LobbyIdlePlayTest, AnIdlePlayerInEachLobbyStaysAliveAndTheLevelWaits) {
    int lobbies = 0;
    for (int number = 1; number <= kLevels; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        Run("level " + std::to_string(number));
        Run("lobby");
        if (!Pressable("Play"))
            continue;
        ++lobbies;
        Run("journal");
        Run("wait " + std::to_string(kIdleSeconds));
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(CountHub(journal, "ProjectileSpawned"), 0) << "nothing shoots at the lobby";
        EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
        EXPECT_EQ(CountHub(journal, "LevelStarted"), 0);
        EXPECT_EQ(CountHub(journal, "LevelFailed"), 0);
        const PlayerController& player = *PlayerController::Instance();
        EXPECT_EQ(player.CurrentHealth(), player.MaxHealth());
        const Json state = Run("state");
        EXPECT_EQ(state["level"]["number"], number);
        EXPECT_EQ(state["level"]["progress"], 0.0);
        EXPECT_TRUE(Pressable("Play")) << "the lobby is still up";
        EXPECT_EQ(state["errors"], Json::array());
    }
    EXPECT_GE(lobbies, kLevels - 2) << "only the special levels go without a lobby";
}

}  // namespace
}  // namespace play::testing
