// The craft lab in the running game: a player with two hands that merge is pointed at the lobby's craft-lab
// button, led through the lab's tutorial to the free merge, and plays the level wearing the super hand on both
// sides; one who quits half-way through the tutorial is led through it again after the restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "gameplay/hands/player_hands_controller.h"
#include "player_rig.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

// An ordinary level past the one that opens the craft lab, which a player reaches owning water and knife (the
// feature track's first pair), which merge into the blue blaster.
constexpr const char* kLevel = "level 7";
constexpr const char* kMergedHand = "BlueShotHand";

class CraftLabPlayTest : public GameTest {
protected:
    CraftLabPlayTest() { _craftLabTutorialPassed = false; }

    void ExpectMergedAndWorn() {
        EXPECT_TRUE(PlayerProfile::CraftLabTutorialPassed());
        EXPECT_TRUE(foundation::HandsManager::IsMergedHand(kMergedHand));
        EXPECT_EQ(WornHand(true), kMergedHand);
        EXPECT_EQ(WornHand(false), kMergedHand);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
};

TEST_F(CraftLabPlayTest, TheBotIsLedFromTheLobbyThroughTheFreeMergeIntoTheLevelWithTheSuperHand) {
    Run(kLevel);
    Run("journal");
    Run("lobby");
    const Json journal = Run("journal")["entries"];
    EXPECT_GE(CountHub(journal, "ToggleCraftLab"), 2) << "the lab opened and closed";
    EXPECT_EQ(CountHub(journal, "HandMerged"), 1);
    EXPECT_EQ(CountHub(journal, "LevelStarted"), 1);
    ExpectMergedAndWorn();
    EXPECT_TRUE(PlayerProfile::FreeCombinationUsed());
}

TEST_F(CraftLabPlayTest, AQuitInTheMiddleOfTheTutorialLeadsThroughItAgainAfterTheRestart) {
    Run(kLevel);
    ASSERT_TRUE(RunUntil([this] { return Pressable("CraftLabButton"); }, 10));
    Run("tap CraftLabButton");
    Run("wait 0.6");
    Run("tap WaterHand");
    Run("wait 0.3");
    ASSERT_TRUE(TextVisible("CRAFT LAB"));
    Start();
    EXPECT_FALSE(PlayerProfile::CraftLabTutorialPassed());
    Run("lobby");
    ExpectMergedAndWorn();
}

}  // namespace
}  // namespace play::testing
