// The laboratory: the state of every hand on both sides, the right side's mirrored icons, choosing an owned hand, a
// merged hand for a Vovodo or a video, the marks of new hands and the lobby badge, the window's repeated toggles and
// its interstitial, and the scroll that brings a hand to the middle of its list.
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "foundation/config/remote_config_source.h"
#include "metagame/collections/lab_fixture.h"

namespace metagame {
namespace {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

/// The tutorial is behind the player here; its own tests play it.
class LabUITest : public testing::LabTest {
protected:
    // The base must run first: it resets the profile, which would wipe the flag. MakeLab comes
    // later, so the window is created with the tutorial already passed.
    void SetUp() override {
        LabTest::SetUp();
        PlayerProfile::SetLabTutorialPassed(true);
    }
};

/// A remote configuration with the laboratory's interstitial switched off.
class NoInterstitialSource final : public foundation::RemoteConfigSource {
public:
    // One key gets a value of its own, so no other setting is switched by this source.
    std::string GetValue(std::string_view key) const override {
        return key == "show_int_on_exit_hands_menu" ? "false" : "";
    }
};

// The record is complete before MakeLab. One hand may stand differently on the two sides:
// LightHand is owned and worn on the left, so it is Selected there and merely Available on the
// right. A merged hand that is not owned depends on the Zuvadar count as well: with 1 it is
// AvailableForVovodo, with 0 AvailableForAd.
TEST_F(LabUITest, EveryHandStandsOnBothSidesInTheStateTheRecordGivesIt) {
    PlayerProfile::MergedHandsIds().insert("GlassHand");
    PlayerProfile::SetZuvadar(1);
    MakeLab();
    Open();
    struct Case {
        const char* side;
        const char* tab;
        const char* id;
        UIItemState state;
    };
    // The expected states follow from the fixture's record: LightHand and WaterHand worn, FireHand
    // owned but not worn, EarthHand not owned.
    for (const Case& c : {
             Case{"Left", "Basic", "LightHand", UIItemState::Selected},
             Case{"Right", "Basic", "LightHand", UIItemState::Available},
             Case{"Right", "Basic", "WaterHand", UIItemState::Selected},
             Case{"Left", "Basic", "FireHand", UIItemState::Available},
             Case{"Left", "Basic", "EarthHand", UIItemState::Locked},
         }) {
        EXPECT_EQ(Item(c.side, c.tab, c.id).State(), c.state) << c.side << " " << c.id;
    }
    // The super tabs are switched on to be looked at, as the player's tap on their header does.
    Tab("Left", "Super").Toggle(true);
    Tab("Right", "Super").Toggle(true);
    EXPECT_FALSE(Tab("Left", "Basic").Owner().IsActiveSelf()) << "one tab of a side is on";
    EXPECT_EQ(Item("Left", "Super", "GlassHand").State(), UIItemState::AvailableForVovodo);
    EXPECT_EQ(Item("Left", "Super", "MeteorHand").State(), UIItemState::Locked);
    // No Toggle follows this change, so the next check passes only if the open tab reacts to the
    // count by itself.
    PlayerProfile::SetZuvadar(0);
    EXPECT_EQ(Item("Right", "Super", "GlassHand").State(), UIItemState::AvailableForAd)
        << "an open tab follows the Vovodo count";

    // Every hand of the list is in one tab of each side, and only the right side mirrors its icons.
    const auto& all = engine::Content::Load<foundation::HandConfigList>("config/hand_config_list")->AllConfigs();
    for (const char* side : {"Left", "Right"}) {
        // The sum and the lookups below work together: if every id is found and the two tabs hold
        // as many items as the list has hands, no hand is missing and none is listed twice.
        size_t listed = Tab(side, "Basic").Items().size() + Tab(side, "Super").Items().size();
        EXPECT_EQ(listed, all.size()) << side;
        for (const auto& config : all) {
            HandItem* item = Tab(side, "Basic").GetItemById(config->Id());
            if (!item)
                item = Tab(side, "Super").GetItemById(config->Id());
            // Fatal, because the lines below dereference the item.
            ASSERT_NE(item, nullptr) << side << " " << config->Id();
            // A horizontal scale of -1 flips the icon, 1 leaves it as drawn. The tab does not
            // matter, just the side.
            const float mirrored = item->Owner().Find("Face/Icon")->LocalScale().x;
            EXPECT_FLOAT_EQ(mirrored, std::string(side) == "Right" ? -1.0f : 1.0f) << side << " " << config->Id();
        }
    }
}

// Follows one new hand from its mark to its being worn. The press has to do several things at
// once: change the record, announce the change, move the Selected state, swap the preview and take
// the mark off both sides, the tab header and the lobby button.
TEST_F(LabUITest, AnOwnedHandIsWornOnItsSideAndShowsInThePreview) {
    // Set before MakeLab, so the badge has to be right from the button's creation, with no
    // announcement to prompt it.
    PlayerProfile::NewHandsIds().insert("FireHand");
    MakeLab();
    EXPECT_TRUE(labButton->Find("Badge")->IsActiveSelf()) << "the lobby button marks the new hand";
    // Goes through the lobby button instead of Open, which publishes the toggle directly and would
    // leave the button's own click untested.
    labButton->GetComponent<engine::Button>()->Click();
    Frames(1);
    ASSERT_TRUE(lab->IsActive()) << "the lobby button opens the window";
    EXPECT_TRUE(Item("Right", "Basic", "FireHand").Owner().Find("New")->IsActiveSelf());
    EXPECT_TRUE(Root().Find("Menus/RightMenu/Basic/Header/Badge")->IsActiveSelf());
    EXPECT_EQ(Shown(Preview("Right")), "WaterHand");

    Press(Item("Right", "Basic", "FireHand"));
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), std::string("FireHand"));
    // Compares the whole journal, so a second announcement or one for the left side would fail
    // here too.
    EXPECT_EQ(changes, std::vector<std::string>{"R:FireHand"});
    EXPECT_EQ(Item("Right", "Basic", "FireHand").State(), UIItemState::Selected);
    EXPECT_EQ(Item("Right", "Basic", "WaterHand").State(), UIItemState::Available);
    EXPECT_EQ(Item("Left", "Basic", "FireHand").State(), UIItemState::Available) << "the left side keeps its hand";
    EXPECT_EQ(Shown(Preview("Right")), "FireHand");
    EXPECT_EQ(Shown(Preview("Left")), "LightHand");
    EXPECT_FALSE(Item("Left", "Basic", "FireHand").Owner().Find("New")->IsActiveSelf()) << "looked at on either side";
    EXPECT_FALSE(Root().Find("Menus/RightMenu/Basic/Header/Badge")->IsActiveSelf());
    EXPECT_FALSE(labButton->Find("Badge")->IsActiveSelf());

    // FireHand is already worn on the right and EarthHand is still locked, so the journal must
    // stay at its single entry.
    Press(Item("Right", "Basic", "FireHand"));
    Press(Item("Right", "Basic", "EarthHand"));
    EXPECT_EQ(changes.size(), 1u) << "the worn hand and a locked one answer no press";

    // A hand unlocked elsewhere (a chest, a reward) is marked at once, in its tab and on the lobby button.
    HandsManager::UnlockHand("EarthHand");
    // No frame passes after the unlock, so the marks must appear within the call itself.
    EXPECT_TRUE(Item("Left", "Basic", "EarthHand").Owner().Find("New")->IsActiveSelf());
    EXPECT_TRUE(Root().Find("Menus/LeftMenu/Basic/Header/Badge")->IsActiveSelf());
    EXPECT_TRUE(labButton->Find("Badge")->IsActiveSelf());
}

// Plays both ways to wear a merged hand. The single Vovodo pays for GlassHand and takes the count
// from 1 to 0, which leaves MeteorHand to be had for a video. The selected hand then changes in
// the reward callback and not at the press.
TEST_F(LabUITest, AMergedHandIsWornForAVovodoOrAVideoAndNotOwned) {
    PlayerProfile::MergedHandsIds().insert("GlassHand");
    PlayerProfile::MergedHandsIds().insert("MeteorHand");
    PlayerProfile::SetZuvadar(1);
    MakeLab();
    Open();
    // Kept as a reference because the same tab is toggled again at the end, to have its states
    // worked out anew.
    HandTab& tab = Tab("Left", "Super");
    tab.Toggle(true);
    Press(Item("Left", "Super", "GlassHand"));
    EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), std::string("GlassHand"));
    EXPECT_FALSE(HandsManager::IsUnlockedHand("GlassHand")) << "worn until the next level's load, not owned";
    EXPECT_EQ(Item("Left", "Super", "GlassHand").State(), UIItemState::Selected);
    EXPECT_EQ(Item("Left", "Super", "MeteorHand").State(), UIItemState::AvailableForAd)
        << "the last Vovodo spent, the other merged hand takes a video";
    EXPECT_TRUE(videos.empty());

    Press(Item("Left", "Super", "MeteorHand"));
    EXPECT_TRUE(videos.empty()) << "the video is asked for a moment after the press";
    // Six frames, enough for the delayed request to go out.
    Seconds(0.1);
    // Fatal, because the checks below index the first request.
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].ShowReason, foundation::RVShowReason::UseSuperHand);
    // The request carries no callback for closing or for a failed show, so the reward is the one
    // outcome that reaches the laboratory.
    EXPECT_FALSE(videos[0].OnAdClosed);
    EXPECT_FALSE(videos[0].OnAdShowFailed);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), std::string("GlassHand")) << "nothing changes before the reward";
    // Stands in for the advertisement service: the test calls the callback itself and the hand
    // changes at once, without a frame.
    videos[0].OnAdRewarded();
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), std::string("MeteorHand"));
    EXPECT_EQ(Item("Left", "Super", "MeteorHand").State(), UIItemState::Selected);
    EXPECT_EQ(Item("Left", "Super", "GlassHand").State(), UIItemState::Available)
        << "the hand chosen before is this side's to wear again until the tab is revised";
    // Toggling a tab that is already on still revises its items. GlassHand is neither worn nor
    // owned now and the count is 0, so it returns to AvailableForAd.
    tab.Toggle(true);
    EXPECT_EQ(Item("Left", "Super", "GlassHand").State(), UIItemState::AvailableForAd);
}

// Repeated publishes must count as one. Two opens and two closes give one interstitial, since just
// the close that really shuts the window asks for it; otherwise the count would reach 2 or more.
TEST_F(LabUITest, TheWindowTogglesOnceAndAsksForAnInterstitialOnClosing) {
    MakeLab();
    EXPECT_FALSE(Root().IsActiveSelf());
    Close();
    EXPECT_EQ(interstitials, 0) << "closing a closed window asks nothing";
    Open();
    Open();
    EXPECT_TRUE(Root().IsActiveSelf());
    Close();
    Close();
    EXPECT_FALSE(Root().IsActiveSelf());
    EXPECT_EQ(interstitials, 1);

    NoInterstitialSource source;
    // The fetch reads the values while the source is installed, and they hold after it is taken
    // away. The source is a local object, so it must be uninstalled before the test ends and
    // destroys it.
    foundation::RemoteConfigSource::Install(&source);
    foundation::CustomRemoteConfigValues::FetchRemoteConfigValues();
    foundation::RemoteConfigSource::Install(nullptr);
    Open();
    Close();
    // The count from the first half still stands: this open and close added nothing to the 1.
    EXPECT_EQ(interstitials, 1) << "the remote flag keeps the interstitial off";
}

// Compares the two preview hands with each other and not with fixed heights, so the test does not
// depend on how far a hand is raised. Each half second gives the movement time to play.
TEST_F(LabUITest, TheSideButtonsRaiseTheirHandAndOpeningRaisesTheLeft) {
    MakeLab();
    Open();
    Seconds(0.5);
    // Opening raises the left hand, so the right one is at its resting height here.
    const float rest = Preview("Right").Owner().LocalPosition().y;
    EXPECT_GT(Preview("Left").Owner().LocalPosition().y, rest);
    Root().Find("Preview/RightSide")->GetComponent<engine::Button>()->Click();
    Seconds(0.5);
    EXPECT_GT(Preview("Right").Owner().LocalPosition().y, Preview("Left").Owner().LocalPosition().y);
    // The right hand was raised last, so this reopening shows that the window starts with the left
    // again and does not remember the side.
    Close();
    Open();
    Seconds(0.5);
    EXPECT_GT(Preview("Left").Owner().LocalPosition().y, Preview("Right").Owner().LocalPosition().y);
}

// Covers three ends of a scroll: a hand that reaches the middle, the last hand, which the end of
// the list stops short, and an id the tab does not have. In each case the callback must run
// exactly once.
TEST_F(LabUITest, ScrollingToAHandBringsItTowardsTheMiddleAsFarAsTheListReaches) {
    MakeLab();
    Open();
    HandTab& tab = Tab("Left", "Super");
    tab.Toggle(true);
    // Lets a frame pass after the tab is switched on, before positions in it are measured.
    Frames(1);
    // Both helpers measure anew at each call and in canvas space, so the viewport's centre and a
    // moving item can be compared directly.
    const auto middle = [&] {
        return Root()
            .Find("Menus/LeftMenu/Super/List/Viewport/Center")
            ->GetComponent<engine::RectTransform>()
            ->CanvasRect()
            .Center()
            .y;
    };
    const auto at = [&](const char* id) { return Item("Left", "Super", id).RectTransform().CanvasRect().Center().y; };
    int calls = 0;
    tab.ScrollToItem("FlamerHand", 0.5f, [&] { ++calls; });
    EXPECT_FALSE(tab.Owner().GetComponent<engine::ScrollRect>()->IsEnabled()) << "no drag while it scrolls";
    // The scroll lasts 0.5 and the wait is 0.6, or 36 frames against 30, so it has ended when the
    // callback is counted.
    Seconds(0.6);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tab.Owner().GetComponent<engine::ScrollRect>()->IsEnabled());
    EXPECT_NEAR(at("FlamerHand"), middle(), 1.0f);

    // The last hand cannot come to the middle: the list stops at its end, and stays there.
    tab.ScrollToItem("WhipchainHand", 0.5f, [&] { ++calls; });
    Seconds(1.0);
    EXPECT_EQ(calls, 2);
    // Canvas heights grow upwards, so a smaller value means that the last hand stays below the
    // middle.
    const float end = at("WhipchainHand");
    EXPECT_LT(end, middle());
    // The scroll rect is enabled again by now, so an elastic list pulled past its end would move
    // during this wait.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(at("WhipchainHand"), end) << "nothing springs back";

    // No time passes before the check, so the callback has to run inside the call. A caller
    // waiting for the end of the scroll is therefore never left hanging.
    tab.ScrollToItem("NoSuchHand", 0.5f, [&] { ++calls; });
    EXPECT_EQ(calls, 3) << "a hand the tab does not list ends the scroll at once";
}

}  // namespace
}  // namespace metagame
