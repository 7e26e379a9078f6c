// The laboratory's tutorial as the window plays it: the left step, then the right, each after its list's scroll and
// with the lists held still; a left choice that passes it whatever the hand; the targets chosen around the worn
// hands; a locked target; a right choice first; a window closed halfway; and steps with nothing to point at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/field_setter.h"
#include "metagame/collections/lab_fixture.h"

namespace metagame {
namespace {

using foundation::PlayerProfile;

class LabTutorialTest : public testing::LabTest {
protected:
    /// Past the preparation and a list's scroll.
    static void Settle() { Seconds(LabTutorial::kDefaultScrollDuration + 0.2); }
    bool MarkerOn() const { return Marker().IsActiveInHierarchy(); }
    /// The marker lies over the middle of the item.
    void ExpectMarked(const char* side, const std::string& id) const {
        ASSERT_TRUE(MarkerOn()) << id;
        const engine::Vec2 marker = Marker().GetComponent<engine::RectTransform>()->CanvasRect().Center();
        const engine::Vec2 item = Item(side, "Basic", id).RectTransform().CanvasRect().Center();
        EXPECT_NEAR(marker.x, item.x, 1.0f) << side << " " << id;
        EXPECT_NEAR(marker.y, item.y, 1.0f) << side << " " << id;
    }
    bool Scrollable(const char* side) const {
        return Tab(side, "Basic").Owner().GetComponent<engine::ScrollRect>()->Vertical();
    }
    void SetTargets(const std::vector<std::string>& ids) {
        std::vector<engine::Ref<foundation::HandConfig>> targets;
        for (const std::string& id : ids)
            targets.push_back(
                engine::Content::Load<foundation::HandConfigList>("config/hand_config_list")->GetConfigById(id));
        foundation::testing::SetField(Tutorial(), "targetHands", targets);
    }
};

TEST_F(LabTutorialTest, ItPointsAtALeftHandThenARightHandAndEndsWithTheRightChoice) {
    MakeLab();
    Open();
    EXPECT_TRUE(Blocker().IsActiveSelf()) << "input is blocked while it prepares";
    EXPECT_FALSE(Scrollable("Left"));
    EXPECT_FALSE(Scrollable("Right"));
    Frames(LabTutorial::kPreparationFrames + 1);
    EXPECT_TRUE(Blocker().IsActiveSelf()) << "and while the left list scrolls";
    EXPECT_FALSE(MarkerOn());
    Settle();
    EXPECT_FALSE(Blocker().IsActiveSelf());
    EXPECT_EQ(Tutorial().LeftTargetHandId(), "FireHand") << "the first target worn on neither side";
    ExpectMarked("Left", "FireHand");
    EXPECT_FALSE(PlayerProfile::LabTutorialPassed());

    Press(Item("Left", "Basic", "FireHand"));
    EXPECT_TRUE(PlayerProfile::LabTutorialPassed()) << "the left choice passes it";
    EXPECT_FALSE(MarkerOn());
    EXPECT_TRUE(Blocker().IsActiveSelf());
    Settle();
    EXPECT_EQ(Tutorial().RightTargetHandId(), "LightHand") << "taken off the left, the second target is free";
    ExpectMarked("Right", "LightHand");
    EXPECT_FALSE(Scrollable("Right"));

    Press(Item("Right", "Basic", "LightHand"));
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf());
    EXPECT_FALSE(MarkerOn());
    EXPECT_FALSE(Blocker().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Left"));
    EXPECT_TRUE(Scrollable("Right"));
    EXPECT_EQ(changes, (std::vector<std::string>{"L:FireHand", "R:LightHand"}));

    Close();
    Open();
    Settle();
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf()) << "passed, it never plays again";
}

TEST_F(LabTutorialTest, TargetsAreChosenAroundTheWornHandsAndAnyLeftChoicePasses) {
    PlayerProfile::SetSelectedLeftHandId(std::string("FireHand"));
    MakeLab();
    Open();
    Settle();
    EXPECT_EQ(Tutorial().LeftTargetHandId(), "LightHand") << "the first target is worn on the left";
    // The player puts another hand on the left than the one marked.
    Press(Item("Left", "Basic", "WaterHand"));
    EXPECT_TRUE(PlayerProfile::LabTutorialPassed());
    Settle();
    EXPECT_EQ(Tutorial().RightTargetHandId(), "FireHand") << "no longer worn, and not the left target";
    ExpectMarked("Right", "FireHand");
}

TEST_F(LabTutorialTest, ALockedTargetKeepsItFromPlaying) {
    PlayerProfile::UnlockedHandIds().erase("KnifeHand");
    MakeLab();
    Open();
    Settle();
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf());
    EXPECT_FALSE(Blocker().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Left"));
}

TEST_F(LabTutorialTest, ARightChoiceBeforeTheLeftEndsIt) {
    MakeLab();
    Open();
    Settle();
    ASSERT_TRUE(MarkerOn());
    Press(Item("Right", "Basic", "FireHand"));
    EXPECT_TRUE(PlayerProfile::LabTutorialPassed());
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf());
    EXPECT_FALSE(MarkerOn());
}

TEST_F(LabTutorialTest, ClosingHalfwayLeavesNoMarkerNoBlockAndNoHeldList) {
    MakeLab();
    // Closed while its list scrolls: the scroll's end finds it gone and marks nothing.
    Open();
    Frames(LabTutorial::kPreparationFrames + 2);
    Close();
    Settle();
    EXPECT_FALSE(MarkerOn());
    EXPECT_FALSE(Marker().IsActiveSelf());
    EXPECT_FALSE(Blocker().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Left"));
    EXPECT_FALSE(PlayerProfile::LabTutorialPassed());

    // Closed with the marker up, before a choice: the next opening plays it again from the left.
    Open();
    Settle();
    ExpectMarked("Left", "FireHand");
    Close();
    EXPECT_FALSE(Marker().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Left"));
    EXPECT_TRUE(Scrollable("Right"));
    Open();
    Settle();
    ExpectMarked("Left", "FireHand");

    // Closed after the left choice: passed, it does not come back.
    Press(Item("Left", "Basic", "FireHand"));
    Close();
    EXPECT_FALSE(Marker().IsActiveSelf());
    EXPECT_FALSE(Blocker().IsActiveSelf());
    Open();
    Settle();
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Right"));
}

TEST_F(LabTutorialTest, AStepWithNothingToPointAtIsSkippedAndNeverHoldsThePlayer) {
    MakeLab();
    // Both targets worn: neither step has a hand to show, and it ends as soon as it starts.
    SetTargets({"LightHand", "WaterHand"});
    Open();
    Settle();
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf());
    EXPECT_FALSE(MarkerOn());
    EXPECT_FALSE(Blocker().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Left"));
    EXPECT_FALSE(PlayerProfile::LabTutorialPassed()) << "nothing was shown, so it may play once it can";

    // One target beside the worn ones: the left step shows it; after the choice the right has none left.
    Close();
    SetTargets({"LightHand", "WaterHand", "FireHand"});
    Open();
    Settle();
    ExpectMarked("Left", "FireHand");
    Press(Item("Left", "Basic", "FireHand"));
    Settle();
    EXPECT_EQ(Tutorial().RightTargetHandId(), "LightHand") << "taken off the left, the first target is free again";
    ExpectMarked("Right", "LightHand");
    Press(Item("Left", "Basic", "LightHand"));
    Settle();
    EXPECT_FALSE(Tutorial().Owner().IsActiveSelf()) << "every target worn or the left's: it ends";
    EXPECT_FALSE(Blocker().IsActiveSelf());
    EXPECT_TRUE(Scrollable("Right"));
}

}  // namespace
}  // namespace metagame
