// The laboratory in the running game: with the first track's pair owned, the tab bar's HANDS tab opens it, the bot
// follows its tutorial to a hand for each side, the play tab closes it, and the next level is played with the hands
// chosen there. A laboratory closed halfway through the tutorial by the play tab, or a game closed there, plays it
// again at the next opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "gameplay/hands/player_hands_controller.h"
#include "metagame/collections/lab_ui.h"
#include "player_rig.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

class LabPlayTest : public GameTest {
protected:
    static bool LabOpen() {
        std::vector<metagame::LabUI*> labs;
        for (engine::Scene* scene : engine::Scenes::Loaded()) {
            for (engine::SceneObject* root : scene->Roots())
                root->GetComponentsInChildren(labs, true);
        }
        return !labs.empty() && labs.front()->IsActive();
    }
    static bool MarkerShown() { return Find("ScreensCanvas/Lab/Root/TutorialMarker").IsActiveInHierarchy(); }
    void OpenLab() {
        foundation::HandsManager::UnlockHand("FireHand");
        foundation::HandsManager::UnlockHand("KnifeHand");
        ASSERT_TRUE(RunUntil([this] { return !PressableButton("Hands").is_null(); }, 5));
        Run("tap Hands");
        ASSERT_TRUE(LabOpen());
    }
};

TEST_F(LabPlayTest, TheBotFollowsTheTutorialAndTheNextLevelWearsTheHandsChosen) {
    StartOnTheSecondLevel();
    Run("lobby");
    OpenLab();
    EXPECT_TRUE(PressableButton("Play").is_null()) << "the tab bar is blocked while the tutorial prepares";
    ASSERT_TRUE(RunUntil([] { return MarkerShown(); }, 3));
    EXPECT_FALSE(PressableButton("Play").is_null()) << "the tab bar answers while the marker waits";

    Run("lobby");
    const Json record = Run("state")["record"];
    EXPECT_EQ(record["SelectedLeftHandId"], "FireHand");
    EXPECT_EQ(record["SelectedRightHandId"], "LightHand");
    EXPECT_EQ(record["LabTutorialPassed"], true);
    EXPECT_FALSE(MarkerShown());

    const Json fight = Run("fight");
    EXPECT_FALSE(LabOpen()) << "the play tab closed the laboratory";
    EXPECT_EQ(WornHand(true), "FireHand");
    EXPECT_EQ(WornHand(false), "LightHand");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LabPlayTest, ThePlayTabClosingTheLabHalfwayThroughTheTutorialLeavesNothingHeld) {
    StartOnTheSecondLevel();
    Run("lobby");
    OpenLab();
    ASSERT_TRUE(RunUntil([] { return MarkerShown(); }, 3));
    Run("tap Play");
    EXPECT_FALSE(LabOpen());
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(Run("state")["record"]["LabTutorialPassed"], false);

    // Back in the lobby (past an interstitial, if one comes), open again: the tutorial points at a hand anew, the
    // lists answer and the tab bar closes the window.
    Run("lobby");
    Run("tap Hands");
    ASSERT_TRUE(LabOpen());
    ASSERT_TRUE(RunUntil([] { return MarkerShown(); }, 3)) << "the tutorial comes back";
    EXPECT_TRUE(Pressable("Play")) << "nothing is left held";
    Run("lobby");
    const Json record = Run("state")["record"];
    EXPECT_EQ(record["LabTutorialPassed"], true);
    EXPECT_EQ(record["SelectedLeftHandId"], "FireHand");
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(LabPlayTest, ClosingTheGameHalfwayThroughTheTutorialPlaysItAgainAtTheNextOpening) {
    StartOnTheSecondLevel();
    Run("lobby");
    OpenLab();
    ASSERT_TRUE(RunUntil([] { return MarkerShown(); }, 3));
    Start();
    Run("lobby");
    EXPECT_FALSE(LabOpen());
    EXPECT_EQ(Run("state")["record"]["LabTutorialPassed"], false);
    OpenLab();
    ASSERT_TRUE(RunUntil([] { return MarkerShown(); }, 3)) << "the tutorial comes back after the restart";
    Run("lobby");
    EXPECT_EQ(Run("state")["record"]["LabTutorialPassed"], true);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace play::testing
