// The real game scene under the playtest driver: it starts behind its cover until the first world is built, the
// lobby's play tab sinks and starts the level, a picture of the lobby stays within the drawing budget, and the
// rider's body waits hidden for the finish scenes, wearing the hands it is given, and the offers' pair of hands waits
// switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/ui/rect_transform.h"
#include "foundation/data/table_builders.h"
#include "foundation/ui/loading_screens.h"
#include "foundation/ui/ui_manager.h"
#include "game_fixture.h"
#include "gameplay/hands/hand_previews.h"
#include "gameplay/input/hand_input.h"
#include "gameplay/player/player_controller.h"

namespace play::testing {
namespace {

// The lobby picture must have exactly this size, not merely this shape.
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;
// Longer than the cover's minimum time plus its fade.
constexpr double kCoverSeconds = 3;

using GameSceneTest = GameTest;

TEST_F(GameSceneTest, StartsBehindItsCoverWhichHidesOnceTheFirstWorldIsBuilt) {
    StartOnTheSecondLevel();
    // Short enough that the cover must still be up. After a longer wait the checks below could
    // find it already gone.
    Run("wait 0.1");
    auto* cover = Find("StartCover").GetComponent<foundation::StartLoadingScreen>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsWaiting());
    EXPECT_TRUE(TextVisible("Loading…"));
    // The lobby's button lies beneath the cover at this moment, so a tap must not reach it yet.
    EXPECT_FALSE(Pressable("Play")) << "the cover lets a finger through to the lobby";

    // The time is written out as "3.000000", which the command reads as seconds.
    Run("wait " + std::to_string(kCoverSeconds));
    EXPECT_FALSE(cover->IsWaiting());
    // The panel is switched off, while the StartCover object stays: the component found earlier is
    // still asked after the cover has hidden.
    EXPECT_FALSE(Find("StartCover/Panel").IsActiveSelf());
    EXPECT_FALSE(TextVisible("Loading…"));
    EXPECT_TRUE(TextVisible("LEVEL 2"));
    EXPECT_TRUE(TextVisible("TAP TO PLAY"));
    EXPECT_TRUE(Pressable("Play"));
    // The cover between levels is a separate object and must be down as well, or it would hide the
    // lobby in place of the first one.
    EXPECT_FALSE(Find("LevelCover/Panel").IsActiveSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, ThePlayTabSinksWhilePressedAndATapStartsTheLevel) {
    StartOnTheSecondLevel();
    Run("wait " + std::to_string(kCoverSeconds));
    // The answer carries the button's place on the screen, which the press below uses, so the test
    // does not depend on the layout.
    const Json play = PressableButton("Play");
    // Stops the test when the button is missing, since reading a field of a null answer would
    // throw.
    ASSERT_FALSE(play.is_null()) << "PLAY is not pressable";
    EXPECT_EQ(play["text"], "PLAY");

    // The sinking part is the tab's Content object, so that is where the movement is measured.
    auto* face = Find("ScreensCanvas/BottomBar/Root/Tabs/Play/Content").GetComponent<engine::RectTransform>();
    // Read before the press, as it is the mark for both the sinking and the return.
    const float restY = face->AnchoredPosition().y;
    Run("down 0 " + play["x"].dump() + " " + play["y"].dump());
    // A smaller y is lower on the screen. No wait comes before the check, so the face must sink
    // with the press itself.
    EXPECT_LT(face->AnchoredPosition().y, restY) << "the face does not sink while pressed";
    // Letting go over the button also completes the tap, which is why no further command is needed
    // to start the level.
    Run("up 0");
    // Compared exactly: the face has to be put back to its resting place, not merely near it.
    EXPECT_EQ(face->AnchoredPosition().y, restY);

    Run("wait 1");
    EXPECT_FALSE(TextVisible("TAP TO PLAY"));
    EXPECT_FALSE(Pressable("Play"));
    // TextVisible matches whole texts, so "2" is not satisfied by "LEVEL 2". The bar shows the
    // level being played and the one after it.
    EXPECT_TRUE(TextVisible("2") && TextVisible("3")) << "the level bar of the in-level display is not up";
    // Must hold before the next line, which follows the reference.
    ASSERT_TRUE(gameplay::ControlHub::SuperPowerButton) << "the control hub names no super-power button";
    EXPECT_EQ(gameplay::ControlHub::SuperPowerButton->ButtonObject().Name(), "SuperPower");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, LobbyPictureIsFullSizeWithinTheDrawingBudget) {
    Run("wait " + std::to_string(kCoverSeconds));
    // The path is built here because it is needed twice, for the command and for reading the
    // file's size. The file goes with the test's folder at the end.
    const std::filesystem::path shot = _folder / "lobby.png";
    Json stats = Run("shot " + shot.string());
    EXPECT_EQ(PngSize(shot), std::make_pair(uint32_t(kShotWidth), uint32_t(kShotHeight)));
    // A frame in which nothing was drawn would pass the upper limits, so the lower ones rule it
    // out.
    EXPECT_GT(stats["triangles"].get<int>(), 0);
    EXPECT_LE(stats["triangles"].get<int>(), kMaxTriangles);
    EXPECT_GT(stats["drawCalls"].get<int>(), 0);
    EXPECT_LE(stats["drawCalls"].get<int>(), kMaxDrawCalls);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, TheRidersBodyWaitsHiddenAndItsGlovesWearTheHandsItIsGiven) {
    using engine::Content;
    Run("wait " + std::to_string(kCoverSeconds));
    engine::SceneObject& model = Find("Player/Body/Model");
    EXPECT_FALSE(model.IsActiveSelf()) << "the player looks out of its eyes, not at its own body";
    auto* body = model.GetComponent<gameplay::PlayerModel>();
    ASSERT_NE(body, nullptr);
    // The markers are looked up once and kept, although their objects are switched on and off
    // several times below.
    auto* rightMarker = Find("Player/Body/Model/RightMarker").GetComponent<engine::SpriteRenderer>();
    auto* leftMarker = Find("Player/Body/Model/LeftMarker").GetComponent<engine::SpriteRenderer>();
    // Slot 0 is the suit, 1 the right glove and 2 the left. The suit's material is noted before
    // any hand is given, to show later that the gloves alone change.
    const auto suit = body->SlotMaterial(0);

    // A hand of the content shows its own power icon; one made here has another, and a second one made here none.
    const auto fire = Content::Load<foundation::HandConfig>("config/hands/fire_hand");
    foundation::testing::TableBuilder tables;
    const auto icon = Content::Load<engine::TextureAsset>("icons/screens/power");
    const auto iced = tables.Hand("Iced");
    foundation::testing::SetField(*iced, "powerIcon", icon);
    foundation::testing::SetField(*iced, "defaultMaterial",
                                  Content::Load<engine::MaterialAsset>("materials/hands/skin_ice"));
    // This hand has a material and lacks just the icon, so a marker that goes out can be put down
    // to the icon.
    const auto bare = tables.Hand("Bare");
    foundation::testing::SetField(*bare, "defaultMaterial", fire->DefaultMaterial());
    // The skin is given a material and no icon, which lets the test tell what comes from the skin
    // from what comes from the hand.
    auto& skin = tables.Keep<foundation::HandSkinConfig>();
    foundation::testing::SetField(skin, "material", Content::Load<engine::MaterialAsset>("materials/hands/skin_metal"));

    body->Toggle(true);
    body->SetRightHand(*iced);
    body->SetLeftHand(*fire);
    EXPECT_TRUE(model.IsActiveSelf());
    EXPECT_EQ(body->SlotMaterial(1), iced->DefaultMaterial());
    EXPECT_EQ(body->SlotMaterial(2), fire->DefaultMaterial());
    EXPECT_EQ(body->SlotMaterial(0), suit) << "the suit keeps its own";
    EXPECT_TRUE(rightMarker->Owner().IsActiveSelf());
    EXPECT_EQ(rightMarker->sprite, icon);
    // Without this, a missing icon on both sides would count as equal below.
    ASSERT_TRUE(fire->PowerIcon());
    EXPECT_TRUE(leftMarker->Owner().IsActiveSelf());
    EXPECT_EQ(leftMarker->sprite, fire->PowerIcon());
    // The left marker is lit by the fire hand at this point, so it has to be switched off again,
    // not just left dark.
    body->SetLeftHand(*bare);
    EXPECT_FALSE(leftMarker->Owner().IsActiveSelf()) << "a hand without a power icon shows no marker";

    // The same hand as on the right, now with a skin. It follows the hand without an icon, so the
    // marker must also come back on.
    body->SetLeftHand(*iced, skin);
    EXPECT_EQ(body->SlotMaterial(2), skin.Material()) << "a skin dresses the glove in its own material";
    EXPECT_TRUE(leftMarker->Owner().IsActiveSelf());
    EXPECT_EQ(leftMarker->sprite, icon) << "the marker still shows the hand's power";

    body->Toggle(false);
    EXPECT_FALSE(model.IsActiveSelf());
    // Asks for the markers' own switches, so hiding the model above them is not enough: each
    // marker has to be switched off itself.
    EXPECT_FALSE(rightMarker->Owner().IsActiveSelf());
    EXPECT_FALSE(leftMarker->Owner().IsActiveSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, ThePairOfHandsForTheOffersWaitsSwitchedOffWhereTheInterfaceFindsIt) {
    Run("wait " + std::to_string(kCoverSeconds));
    // The interface hands out a more general type. The cast gives null both when no preview is set
    // and when it is of another kind, and the check below catches either.
    const auto* pair =
        dynamic_cast<gameplay::TwoHandsPreview*>(foundation::UIReferences::Instance()->SuperHandsPreview());
    ASSERT_NE(pair, nullptr);
    // Just the Root child is off, while the object that carries the component is active along with
    // everything above it. Switching Root on is then enough to show the hands; with a parent off
    // they would stay hidden.
    EXPECT_FALSE(pair->Owner().Find("Root")->IsActiveSelf());
    EXPECT_TRUE(pair->Owner().IsActiveInHierarchy()) << "switched on, the pair shows at once";
}

}  // namespace
}  // namespace play::testing
