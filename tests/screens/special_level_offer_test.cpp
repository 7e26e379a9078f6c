// The offer of a special level: the popup comes a moment after the offer with the level's boss (and the pet to be
// found, when the player has not found it), takes the fight for a Vovodo or a rewarded video, turns it down only
// once its reject button has come, stays open through a failed video, and answers each offer once.
#include "screens/special_level_offer.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/content/content.h"
#include "foundation/data/table_builders.h"
#include "foundation/profile/pets_manager.h"
#include "screens_fixture.h"
#include "screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Plays offers through the popup twice over: on a small scene built by hand, and on the full
// screens canvas with its real layout. In both, a level published on the Hub opens the popup,
// frames are run until the delayed parts have come, and an answer closes it. The hand-built tests
// read the outcome from two Hub subscriptions, one gathering decisions and one keeping the last
// video request. They call Offer() before anything else, because it creates the objects that the
// other helpers reach through pointers.
constexpr int kFramesPerSecond = 60;

// The raw pointers stay null until Offer() builds the scene they point into, so RejectShown() and
// OfferAndShow() may only be used after it.
class SpecialLevelOfferTest : public testing::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Answers are appended, not overwritten, so an offer answered twice shows up as a second
        // element.
        Hub::SpecialLevelOfferDecided.Subscribe(nullptr,
                                                [this](const bool& accepted) { decisions.push_back(accepted); });
        // Keeps a copy of the request, so that a test can play the advertisement's part by calling
        // its callbacks whenever it likes.
        Hub::ShowRewardedVideo.Subscribe(
            nullptr, [this](const foundation::RewardedVideoAdRequest& request) { video = request; });
    }

    // Builds the popup bottom up: children first, then the placement with its two buttons, then
    // the popup component that refers to them all. The names given to SetField have to match the
    // fields of the components.
    SpecialLevelOfferUI& Offer() {
        engine::SceneObject& object = Inactive("Offer");
        root = &object.CreateChild("Root");
        engine::SceneObject& placementObject = root->CreateChild("Accept");
        // Switched off while its component is added and wired, and on again only once both buttons
        // and the reason are set.
        placementObject.SetActive(false);
        ad = &placementObject.CreateChild("Ad").AddComponent<engine::Button>();
        vovodo = &placementObject.CreateChild("Vovodo").AddComponent<engine::Button>();
        vovodo->Owner().SetActive(false);
        placement = &placementObject.AddComponent<RewardPlacement>();
        SetField(*placement, "adButton", engine::Ref<engine::Button>(ad));
        SetField(*placement, "vovodoButton", engine::Ref<engine::Button>(vovodo));
        SetField(*placement, "adReason", foundation::RVShowReason::SpecialLevel);
        placementObject.SetActive(true);
        reject = &root->CreateChild("Reject").AddComponent<engine::Button>();
        boss = &root->CreateChild("Boss").AddComponent<engine::Image>();
        petPanel = &root->CreateChild("PetPanel");
        petStripe = &root->CreateChild("PetStripe");
        auto& pet = petPanel->CreateChild("Pet").AddComponent<engine::Image>();
        SpecialLevelOfferUI& offer = object.AddComponent<SpecialLevelOfferUI>();
        SetField(offer, "root", engine::Ref<engine::SceneObject>(root));
        SetField(offer, "acceptPlacement", engine::Ref<RewardPlacement>(placement));
        SetField(offer, "rejectBtn", engine::Ref<engine::Button>(reject));
        SetField(offer, "bossImage", engine::Ref<engine::Image>(boss));
        SetField(offer, "petImage", engine::Ref<engine::Image>(&pet));
        SetField(offer, "petPanel", engine::Ref<engine::SceneObject>(petPanel));
        SetField(offer, "petStripe", engine::Ref<engine::SceneObject>(petStripe));
        // Comes last, so that the popup becomes active with all the references above in place.
        object.SetActive(true);
        return offer;
    }

    /// A special level, with a pet of that id to find when one is given.
    engine::Ref<foundation::LevelData> Level(const char* petId = nullptr) {
        // The Ref returned below points at this very object, so it is made in the fixture's tables
        // and not as a local.
        auto& level = tables.Keep<foundation::LevelData>();
        SetField(level, "isSpecial", true);
        if (petId) {
            SetField(level, "hasPet", true);
            SetField(level, "pet", tables.Pet(petId));
        }
        return engine::Ref<foundation::LevelData>(&level);
    }

    /// Offers a level and waits for the popup to come up.
    void OfferAndShow(const engine::Ref<foundation::LevelData>& level) {
        Hub::OfferSpecialLevelPlay.Publish(level);
        // 60 * 6 / 10 is 36 frames, or 0.6 s, just past the half second. The multiplication has to
        // come first: 6 / 10 alone is 0 in integers.
        RunFrames(kFramesPerSecond * 6 / 10);
        ASSERT_TRUE(root->IsActiveSelf()) << "the popup comes half a second after the offer";
    }

    // The cast drops any part of a frame: 2.5 s gives 150 frames.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }
    bool RejectShown() const { return reject->Owner().IsActiveSelf(); }

    foundation::testing::TableBuilder tables;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* petPanel = nullptr;
    engine::SceneObject* petStripe = nullptr;
    engine::Button* ad = nullptr;
    engine::Button* vovodo = nullptr;
    engine::Button* reject = nullptr;
    engine::Image* boss = nullptr;
    RewardPlacement* placement = nullptr;
    std::vector<bool> decisions;
    std::optional<foundation::RewardedVideoAdRequest> video;
};

// One popup serves all three cases in turn, so this also checks that the panel and stripe are set
// anew for each offer, hidden twice and then shown.
TEST_F(SpecialLevelOfferTest, ThePetPanelShowsOnlyForAPetStillToBeFound) {
    struct Case {
        const char* what;
        const char* pet;
        bool owned;
        bool panel;
    };
    const Case cases[] = {
        {"no pet in the level", nullptr, false, false},
        {"a pet the player has", "Pet_3", true, false},
        {"a pet still to find", "Pet_5", false, true},
    };
    SpecialLevelOfferUI& offer = Offer();
    EXPECT_FALSE(root->IsActiveSelf()) << "hidden until an offer";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pet is unlocked before the offer goes out and remains owned afterwards, which is why
        // the last case needs a different pet.
        if (c.owned)
            foundation::PetsManager::UnlockPet(c.pet);
        OfferAndShow(Level(c.pet));
        EXPECT_EQ(petPanel->IsActiveSelf(), c.panel);
        EXPECT_EQ(petStripe->IsActiveSelf(), c.panel);
        // Answers directly, without waiting for the reject button, so that the next case starts
        // with no offer open.
        offer.ProcessResult(false);
    }
}

// The 3 s count from the popup, not from the offer. OfferAndShow() ends 0.6 s after the offer, so
// the first check falls at 3.1 s, when the popup has been up for about 2.6 s, and the second at
// 3.7 s, about 3.2 s after it came.
TEST_F(SpecialLevelOfferTest, TheRejectButtonComesAfterItsDelayAndTurnsTheLevelDownOnce) {
    Offer();
    OfferAndShow(Level());
    EXPECT_FALSE(RejectShown());
    RunSeconds(2.5f);
    EXPECT_FALSE(RejectShown()) << "the offer never times out, and the way out comes only after 3 s";
    RunSeconds(0.6f);
    ASSERT_TRUE(RejectShown());
    reject->OnClick().Invoke();
    // Invoking the handler directly gets past the button being hidden by now, so the popup itself
    // has to ignore the second press.
    reject->OnClick().Invoke();
    EXPECT_EQ(decisions, std::vector<bool>{false});
    EXPECT_FALSE(root->IsActiveSelf());
    // A video asked for before the decline and rewarded after it decides nothing more.
    placement->ReceiveReward.Publish();
    EXPECT_EQ(decisions, std::vector<bool>{false});
}

TEST_F(SpecialLevelOfferTest, AVovodoOrARewardedVideoTakesTheFightAndAFailedVideoLeavesTheChoiceOpen) {
    SpecialLevelOfferUI& offer = Offer();
    // Set before the offer, as the balance decides which button is shown: with 1 it is the Vovodo
    // button, and spending it leaves 0, so the second offer shows the video button.
    PlayerProfile::SetZuvadar(1);
    OfferAndShow(Level());
    ASSERT_TRUE(vovodo->Owner().IsActiveSelf());
    vovodo->OnClick().Invoke();
    EXPECT_EQ(decisions, std::vector<bool>{true});
    EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
    EXPECT_FALSE(root->IsActiveSelf());

    decisions.clear();
    OfferAndShow(Level());
    ASSERT_TRUE(ad->Owner().IsActiveSelf()) << "no Vovodo left: the video button";
    ad->OnClick().Invoke();
    RunFrames(6);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->ShowReason, foundation::RVShowReason::SpecialLevel);
    video->OnAdShowFailed();
    EXPECT_TRUE(decisions.empty());
    EXPECT_TRUE(root->IsActiveSelf()) << "a failed video leaves the same choice";
    EXPECT_FALSE(offer.IsDecided());

    // Without this the next check would pass on the request left from the failed video.
    video.reset();
    ad->OnClick().Invoke();
    RunFrames(6);
    ASSERT_TRUE(video);
    video->OnAdRewarded();
    video->OnAdClosed();
    video->OnAdRewarded();  // a second answer of the same showing
    EXPECT_EQ(decisions, std::vector<bool>{true});
    EXPECT_FALSE(root->IsActiveSelf());
}

// Uses the real canvas, so objects are found by path and taps go through the driver.
class SpecialLevelOfferLayoutTest : public testing::ScreensLayoutTest {};

TEST_F(SpecialLevelOfferLayoutTest, TheOfferOfEachBossLevelIsReadableAndInViewWithItsBossAndItsWayOut) {
    // A boss level whose content gives no background still shows its boss; this one hides a pet as well.
    foundation::testing::TableBuilder tables;
    // Built by hand with a boss icon and a pet but no background, a mix that the two loaded levels
    // don't cover.
    auto& bare = tables.Keep<foundation::LevelData>();
    SetField(bare, "isSpecial", true);
    SetField(bare, "bossIcon", engine::Content::Load<engine::TextureAsset>("icons/bosses/gunner_picture"));
    const auto pet = engine::Content::Load<foundation::PetConfig>("config/pets/pet_5");
    SetField(bare, "hasPet", true);
    SetField(bare, "pet", pet);
    struct Case {
        const char* name;
        engine::Ref<foundation::LevelData> level;
        bool background;
        bool pet;
    };
    const Case cases[] = {
        {"06", engine::Content::Load<foundation::LevelData>("config/levels/rooftops/level_06"), true, false},
        {"08", engine::Content::Load<foundation::LevelData>("config/levels/rooftops/level_08"), true, false},
        {"without_background", engine::Ref<foundation::LevelData>(&bare), false, true},
    };
    const std::string body = "ScreensCanvas/SpecialLevelOffer/Root/Frame/Body/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub::OfferSpecialLevelPlay.Publish(c.level);
        // Half a second until the popup and 3 s more until the reject button make 3.5 s; the 0.1 s
        // left over lets the tap below find the button.
        Run("wait 3.6");
        const engine::SceneObject& offer = Find("ScreensCanvas/SpecialLevelOffer/Root");
        ASSERT_TRUE(offer.IsActiveSelf());
        const engine::SceneObject& boss = Find(body + "Boss");
        EXPECT_TRUE(boss.IsActiveInHierarchy());
        // Compared with this case's own level, so a picture left from the previous offer would
        // fail.
        EXPECT_EQ(boss.GetComponent<engine::Image>()->Sprite().texture, c.level->BossIcon()->UiId());
        EXPECT_EQ(Find(body + "Picture").IsActiveSelf(), c.background);
        EXPECT_EQ(Find(body + "PetPanel").IsActiveSelf(), c.pet);
        if (c.pet) {
            EXPECT_EQ(Find(body + "PetPanel/Pet").GetComponent<engine::Image>()->Sprite().texture,
                      pet->ShadowIcon()->UiId())
                << "the badge shows the pet's shadow";
        }
        Shot(std::string("special_level_offer_") + c.name);
        ExpectReadableAndInView(offer);
        // Proves the way out works and also closes the offer, so that the next case begins from a
        // hidden popup.
        Run("tap RejectSpecialLevel");
        EXPECT_FALSE(offer.IsActiveSelf());
    }
}

}  // namespace
}  // namespace screens
