// The hands as models in the menus, on the game's own content: a preview of every hand on each side, shown one at a
// time or as a bare hand, the pair switched off with its extra background object, a side sliding to where it was last
// sent, the cutter's sparks on each throw, the glove wearing the skin the player picks for that hand alone, and every
// hand's skins starting with its own look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/skin_config.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "gameplay/hands/hand_model.h"
#include "gameplay/hands/hand_previews.h"
#include "test_paths.h"

namespace gameplay::testing {
namespace {

using engine::Content;

class HandPreviewsTest : public engine::testing::EngineTest {
protected:
    // The order matters: the profile and the hub are emptied first, then the engine is installed
    // on the game's content folder, and the game layers are registered on top of it.
    void SetUp() override {
        EngineTest::SetUp();
        foundation::PlayerProfile::Reset();
        foundation::Hub::ClearSubscribers();
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
    }
    // Undoes SetUp from the top down. The scene goes first, while the layers and the engine its
    // objects rely on are still there, and the engine goes after the layers.
    void TearDown() override {
        TearDownScene();
        app::ReleaseGameLayers();
        engine::Engine::Shutdown();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        EngineTest::TearDown();
    }

    // Builds a new pair from the game's own template on each call. It needs the content installed
    // in SetUp, and a test should run a frame before using the pair so that its start-up has run.
    TwoHandsPreview& MakePair() {
        engine::SceneObject& object = Content::LoadTemplate("previews/two_hands")->Instantiate(&Holder());
        return *object.GetComponent<TwoHandsPreview>();
    }

    // Created on first use and then shared, so everything a test instantiates hangs under one
    // object.
    engine::SceneObject& Holder() {
        if (!_holder)
            _holder = &TestScene().CreateObject("Menu");
        return *_holder;
    }

    /// The previews of a side that are switched on.
    static std::vector<PreviewHand*> Shown(const PreviewHandChooser& chooser) {
        // Goes by each preview's own switch and not by its parents', so the answer does not depend
        // on whether the pair itself is showing.
        std::vector<PreviewHand*> shown;
        for (const auto& hand : chooser.Hands()) {
            if (hand->Owner().IsActiveSelf())
                shown.push_back(hand.TryGet());
        }
        return shown;
    }

    // Read from the game's list of hands, so a hand added there is tested without a change here,
    // and fails if either side has no preview for it.
    static std::vector<std::string> HandIds() {
        std::vector<std::string> ids;
        for (const auto& config : Content::Load<foundation::HandConfigList>("config/hand_config_list")->AllConfigs())
            ids.push_back(config->Id());
        return ids;
    }

    // A member, so that it is still alive when TearDown releases the layers that were registered
    // with it.
    app::LocalServices services{false};
    engine::SceneObject* _holder = nullptr;
};

TEST_F(HandPreviewsTest, EachSideShowsThePreviewOfTheChosenHandAloneOrABareHand) {
    TwoHandsPreview& pair = MakePair();
    RunFrames(1);
    EXPECT_FALSE(pair.Owner().Find("Root")->IsActiveSelf()) << "the pair starts switched off";
    pair.Toggle(true);
    for (const std::string& id : HandIds()) {
        SCOPED_TRACE(id);
        pair.ChooseHands(id, id);
        for (PreviewHandChooser* side : {&pair.LeftChooser(), &pair.RightChooser()}) {
            const std::vector<PreviewHand*> shown = Shown(*side);
            ASSERT_EQ(shown.size(), 1u) << side->Owner().Name() << " has no preview of the hand";
            EXPECT_EQ(shown[0]->Id(), id);
            // The left preview must be the mirrored model and the right one the plain model.
            EXPECT_EQ(shown[0]->Owner().Find("Model")->GetComponent<HandModel>()->IsMirrored(),
                      side == &pair.LeftChooser());
            EXPECT_FALSE(side->EmptyHand()->IsActiveSelf());
        }
    }

    PreviewHandChooser& left = pair.LeftChooser();
    left.ChooseEmptyHand();
    EXPECT_TRUE(Shown(left).empty());
    EXPECT_TRUE(left.EmptyHand()->IsActiveSelf());
    left.Choose("NoSuchHand");
    EXPECT_TRUE(Shown(left).empty()) << "an unknown hand leaves the side empty";
    EXPECT_FALSE(left.EmptyHand()->IsActiveSelf()) << "and without the bare hand";
    EXPECT_EQ(Shown(pair.RightChooser()).size(), 1u) << "the other side keeps its hand";
}

TEST_F(HandPreviewsTest, SwitchingThePairOffRemovesOnlyTheLatestExtraObjectAndOnlyOnce) {
    TwoHandsPreview& pair = MakePair();
    RunFrames(1);
    pair.Toggle(true);
    const auto crest = Content::LoadTemplate("hands/crests/fire_hand");
    // Two copies of one template, both still in the scene. The pair remembers only the one added
    // last, and that decides which of them goes when it is switched off.
    engine::SceneObject& earlier = pair.AddObjectToBackground(*crest);
    engine::SceneObject& latest = pair.AddObjectToBackground(*crest);
    EXPECT_EQ(pair.ExtraBackgroundObject(), &latest);
    // References that turn empty when their object is destroyed. The plain addresses above could
    // not be tested for that.
    const engine::Ref<engine::SceneObject> earlierRef(&earlier), latestRef(&latest);
    pair.Toggle(false);
    // The second call finds nothing remembered. It must not fall back on the earlier object, which
    // is checked after the frame below has let the removal take effect.
    pair.Toggle(false);
    RunFrames(1);
    EXPECT_FALSE(latestRef) << "switched off, the extra object goes";
    EXPECT_TRUE(earlierRef) << "an object no longer remembered stays";
    EXPECT_EQ(pair.ExtraBackgroundObject(), nullptr);
    EXPECT_FALSE(pair.Owner().Find("Root")->IsActiveSelf());
}

TEST_F(HandPreviewsTest, ASideSlidesTowardsWhereItWasLastSent) {
    TwoHandsPreview& pair = MakePair();
    RunFrames(1);
    pair.Toggle(true);
    PreviewHandChooser& side = pair.RightChooser();
    const engine::Vec3 normal = side.Owner().LocalPosition();
    side.ToggleSelection(true);
    // One second gives the slide time to finish, so the height read next is the end point and not
    // a place on the way.
    RunFrames(60);
    const engine::Vec3 selected = side.Owner().LocalPosition();
    EXPECT_GT(selected.y, normal.y) << "a selected side rises";
    side.ToggleSelection(false);
    // Only five frames, so the side is still on its way down when it is sent up again.
    RunFrames(5);
    EXPECT_LT(side.Owner().LocalPosition().y, selected.y);
    side.ToggleSelection(true);  // before the way down is over
    RunFrames(60);
    // The side must reach the same height as the first time. A rise measured from where it was
    // interrupted would end somewhere else.
    EXPECT_NEAR(side.Owner().LocalPosition().y, selected.y, 1e-4f);
    EXPECT_NEAR(side.Owner().LocalPosition().x, normal.x, 1e-4f);
}

TEST_F(HandPreviewsTest, TheCuttersPreviewThrowsSparksWithEachThrowOfItsAnimation) {
    TwoHandsPreview& pair = MakePair();
    RunFrames(1);
    pair.Toggle(true);
    pair.ChooseHands("LimbsRemovingHand", "");
    // Uses at(), which throws when no preview is shown, so a wrong id fails here and does not read
    // past the end of an empty list.
    engine::SceneObject& preview = *Shown(pair.LeftChooser()).at(0)->Owner().Find("Model");
    auto& events = *preview.GetComponent<foundation::ShootAnimationEvents>();
    auto& sparks = *preview.Find("Sparks")->GetComponent<engine::ParticleSystem>();
    int throws = 0;
    // Gathers the result over all throws: one throw without sparks turns it false for good. It
    // would stay true with no throws at all, so the count is checked too.
    bool sparksOnEveryThrow = true;
    events.ShootEvent.Subscribe(nullptr, [&] {
        ++throws;
        // The preview's own subscriber came first and has played the sparks.
        sparksOnEveryThrow = sparksOnEveryThrow && sparks.IsPlaying();
    });
    EXPECT_FALSE(sparks.IsAlive());
    // 300 frames are five seconds of animation, in which the throw has to come round at least
    // twice.
    RunFrames(60 * 5);
    EXPECT_GE(throws, 2) << "the preview throws over and over";
    EXPECT_TRUE(sparksOnEveryThrow);
}

TEST_F(HandPreviewsTest, TheGloveWearsTheSkinChosenForItsHandAndIgnoresOtherHandsChoices) {
    // Where the game keeps its managers, so that the hand finds it.
    engine::SceneObject& managerObject = engine::Scenes::Persistent().CreateObject("SkinsManager");
    // Off until the skin lists are in place, so the manager becomes active with its catalogue
    // complete.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<foundation::SkinsManager>();
    const auto fireSkins = Content::Load<foundation::SkinConfigList>("config/skins/fire_hand/list");
    const auto waterSkins = Content::Load<foundation::SkinConfigList>("config/skins/water_hand/list");
    foundation::testing::SetField(manager, "skinConfigLists",
                                  std::vector<engine::Ref<foundation::SkinConfigList>>{fireSkins, waterSkins});
    managerObject.SetActive(true);
    // A skin chosen before the hand is built is worn from the start.
    const auto& fire = fireSkins->AllSkins();
    // The test uses the skins at index 2 and 3, so the list needs at least four.
    ASSERT_GE(fire.size(), 4u);
    foundation::SkinsManager::SelectSkin("FireHand", fire[2]->Id());

    engine::SceneObject& preview = Content::LoadTemplate("previews/hands/fire_hand")->Instantiate(&Holder());
    RunFrames(1);
    auto& glove = *preview.Find("Model/Glove")->GetComponent<engine::MeshRenderer>();
    auto& finger = *preview.Find("Model/Index1")->GetComponent<engine::MeshRenderer>();
    // Casts the general skin to a hand skin to get at its material. The comparisons below are by
    // address: the glove must wear that very asset, not one that looks like it.
    auto skinMaterial = [](const engine::Ref<foundation::SkinConfig>& skin) {
        return engine::RefCast<foundation::HandSkinConfig>(skin)->Material().TryGet();
    };
    EXPECT_EQ(glove.GetMaterialAsset().TryGet(), skinMaterial(fire[2]));
    // The hand's default material serves twice: the fingers wear it whatever skin is picked, and
    // the glove returns to it when the chosen id is unknown.
    const auto* ownMaterial =
        Content::Load<foundation::HandConfig>("config/hands/fire_hand")->DefaultMaterial().TryGet();
    EXPECT_EQ(finger.GetMaterialAsset().TryGet(), ownMaterial) << "the fingers keep the hand's own look";

    foundation::SkinsManager::SelectSkin("WaterHand", waterSkins->AllSkins()[1]->Id());
    EXPECT_EQ(glove.GetMaterialAsset().TryGet(), skinMaterial(fire[2])) << "another hand's skin changes nothing";
    // Changes the skin while the preview is alive. The glove is checked without running a frame,
    // so it has to change during the call itself.
    foundation::SkinsManager::SelectSkin("FireHand", fire[3]->Id());
    EXPECT_EQ(glove.GetMaterialAsset().TryGet(), skinMaterial(fire[3]));
    foundation::SkinsManager::SelectSkin("FireHand", "NotASkin");
    EXPECT_EQ(glove.GetMaterialAsset().TryGet(), ownMaterial) << "a skin that left the catalogue: the default one";
}

TEST_F(HandPreviewsTest, EveryHandsSkinsStartWithItsOwnLookTheMaterialItsFingersWear) {
    const auto hands = Content::Load<foundation::HandConfigList>("config/hand_config_list");
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(SCRAPSTORM_CONTENT_DIR "/config/skins"))
        folders.push_back(entry.path().filename().string());
    // Directory order is not specified; sorting makes the folders come up in the same order on
    // each run.
    std::sort(folders.begin(), folders.end());
    // Guards against an empty or misplaced folder, with which the loop below would check nothing
    // and still pass.
    EXPECT_GE(folders.size(), 14u);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const auto list = Content::Load<foundation::SkinConfigList>("config/skins/" + folder + "/list");
        // The hand is looked up by the id stored in the list, not by the folder's name, so a list
        // that points to no known hand fails in the next line.
        const auto hand = hands->GetConfigById(list->EntityId());
        ASSERT_TRUE(hand) << "no hand " << list->EntityId();
        ASSERT_GE(list->AllSkins().size(), 4u);
        EXPECT_EQ(list->AllSkins().front().TryGet(), list->DefaultSkin().TryGet()) << "the default skin comes first";
        const auto skin = engine::RefCast<foundation::HandSkinConfig>(list->DefaultSkin());
        ASSERT_TRUE(skin);
        // Compared by address, so a separate material of the same colour would fail too: both
        // settings have to refer to one asset.
        EXPECT_EQ(skin->Material().TryGet(), hand->DefaultMaterial().TryGet())
            << "the glove of a fresh record is not the colour of the fingers";
    }
}

}  // namespace
}  // namespace gameplay::testing
