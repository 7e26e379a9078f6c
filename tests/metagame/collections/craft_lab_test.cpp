// The craft lab as its template builds it, with the lobby's craft-lab button and the lobby's introduction: the free
// first merge and the paid or put-on ones after it, picks in either order, dimming and taking a pick back, the
// close and its interstitial, the list's slide to a hand, the locked button; and the tutorial of the first visit
// from its first marker to its end, left half-way and played again, and the introduction's blocker and marker, and
// when the lobby plays it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/config/table_source.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/haptics.h"
#include "foundation/profile/hands_manager.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "metagame/collections/craft_lab_button.h"
#include "metagame/collections/craft_lab_ui.h"
#include "metagame/tutorials/craft_lab_introduction.h"
#include "metagame/tutorials/craft_lab_tutorial.h"
#include "platform/haptics.h"
#include "screens/lobby_screen.h"
#include "test_paths.h"

namespace metagame {
namespace {

using foundation::HandsManager;
using foundation::Hub;
using foundation::PlayerProfile;

// Every frame the tests run lasts this long, so waits can be read as frame counts: 0.5 s is 30
// frames.
constexpr float kFrame = 1.0f / 60.0f;
// Hands of the recipes the tests make: water and knife make the blue shot; fire and earth the glass hand, the first
// recipe of the table.
constexpr const char* kWater = "WaterHand";
constexpr const char* kKnife = "KnifeHand";
constexpr const char* kBlueShot = "BlueShotHand";
constexpr const char* kFire = "FireHand";
constexpr const char* kEarth = "EarthHand";
// Owned in several tests as the odd one out: the hand that finds no partner in water or knife.
constexpr const char* kLight = "LightHand";

using foundation::testing::TableSource;

/// Counts the medium taps played.
class CountingHaptics final : public platform::HapticsDevice {
public:
    int medium = 0;
    // Other kinds leave the count alone, so an expected number of taps speaks of medium impacts
    // only.
    void Play(platform::HapticKind kind) override { medium += kind == platform::HapticKind::MediumImpact ? 1 : 0; }
    void Vibrate() override {}
    void DefaultVibrate() override {}
};

// Fixture shared by the window, lobby button and introduction tests. The profile, hub, remote
// values and update system are process-wide, so they are reset on both sides of each test. A test
// usually sets up the profile first, then calls Build, then Open, because the objects read the
// profile as they come up.
class CraftLabTest : public ::testing::Test {
protected:
    // The order matters. Old hub subscribers are cleared before the three counting ones are added,
    // since clearing later would drop them and leave the counters at zero. The level is set after
    // the profile reset, which would otherwise undo it.
    void SetUp() override {
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        foundation::Haptics::SetDevice(&haptics);
        foundation::Haptics::IsDisabled = false;
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        // The hub handlers capture the fixture and only record the request, so no advertisement or
        // level start is needed to check one.
        Hub::ShowInterstitial.Subscribe(nullptr, [this](const foundation::InterstitialAdRequest&) { ++interstitials; });
        Hub::RequestLevelStart.Subscribe(nullptr, [this] { ++levelStarts; });
        Hub::ToggleBottomBar.Subscribe(nullptr, [this](bool shown) { bar.push_back(shown); });
        PlayerProfile::SetVisualLevelIndex(5);  // level 6, which opens the craft lab
    }
    // The hub outlives the fixture while its handlers hold a pointer to it, so they must be
    // cleared here before the next test publishes anything.
    void TearDown() override {
        engine::Engine::Shutdown();
        app::ReleaseGameLayers();
        foundation::UpdateSystem::Reset();
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
    }

    /// The window, the lobby button with its marker and the introduction with its blocker, on one canvas.
    void Build() {
        engine::SceneObject& canvas = engine::Scenes::Persistent().CreateObject("Canvas");
        // The canvas stays off until all parts are made and their fields are set, and line by line
        // wiring never meets a running component. It is switched on just before the single frame
        // at the end.
        canvas.SetActive(false);
        canvas.AddComponent<engine::RectTransform>().SetSizeDelta({1080, 1920});
        canvas.AddComponent<engine::Canvas>();
        lab = engine::Content::LoadTemplate("meta/craft_lab")->Instantiate(&canvas).GetComponent<CraftLabUI>();
        engine::SceneObject& button = engine::Content::LoadTemplate("meta/craft_lab_button")->Instantiate(&canvas);
        labButton = button.GetComponent<CraftLabButton>();
        engine::SceneObject& marker = engine::Content::LoadTemplate("meta/tutorial_marker")->Instantiate(&button);
        // The tracker sits on the marker itself: its parent is the lobby button and the target it
        // moves is the marker's own rectangle.
        auto& track = marker.AddComponent<foundation::TrackTargetUI>();
        Set(track, "markerParent", engine::Ref<engine::RectTransform>(button.GetComponent<engine::RectTransform>()));
        Set(track, "targetMarker", engine::Ref<engine::RectTransform>(marker.GetComponent<engine::RectTransform>()));
        engine::SceneObject& introObject = canvas.CreateChild("Introduction");
        // Off while its fields are filled in, for the same reason as the canvas. It is switched on
        // before the canvas, so both become active in the hierarchy together.
        introObject.SetActive(false);
        introMarker = &marker;
        blocker = &canvas.CreateChild("Blocker");
        blocker->SetActive(false);
        intro = &introObject.AddComponent<CraftLabIntroduction>();
        Set(*intro, "craftConfig", engine::Content::Load<foundation::HandsCraftConfig>("config/hands_craft_config"));
        Set(*intro, "craftLabBtnTrm", engine::Ref<engine::RectTransform>(button.GetComponent<engine::RectTransform>()));
        Set(*intro, "buttonTrackUI", engine::Ref<foundation::TrackTargetUI>(&track));
        Set(*intro, "inputBlocker", engine::Ref<engine::SceneObject>(blocker));
        introObject.SetActive(true);
        canvas.SetActive(true);
        // One frame lets the new objects settle. Tests that count frames start counting after it.
        Frames(1);
    }
    // Fields are addressed by name as text, so the compiler does not notice when a component's
    // field is renamed; the string here must be changed with it.
    template <class T, class V>
    static void Set(T& component, const std::string& field, const V& value) {
        foundation::testing::SetField(component, field, value);
    }

    static void Unlock(std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            PlayerProfile::UnlockedHandIds().insert(id);
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(kFrame);
    }
    // Runs whole frames until the time is covered, rounding up: 0.2 s gives 12 frames, and 0.51 s
    // gives 31. Use Frames where an exact frame matters.
    static void Seconds(double seconds) {
        for (double t = 0; t < seconds; t += kFrame)
            engine::Frame::Run(kFrame);
    }
    // Opens through the hub, as other code can, without the lobby button. The one frame run here
    // counts towards any wait that begins with the opening, such as the tutorial's five frames.
    void Open() {
        Hub::ToggleCraftLab.Publish(true);
        Frames(1);
    }
    // Gives the entry in the list, not the copy shown in a slot. The id must be one the window has
    // an entry for, as the result is dereferenced at once.
    CraftLabUIItem& Item(const char* id) const { return *lab->GetItemById(id); }
    /// A press on the entry's button (which the window's input group may switch off), and the frames of its flight.
    void Pick(const char* id) {
        Item(id).Owner().GetComponent<engine::Button>()->Click();
        // The extra 0.05 s is three frames, so the flight is over when the checks begin.
        Seconds(CraftLabUI::kDefaultFlyDuration + 0.05);
    }
    // Paths start at the window's own object and follow the template's names; renaming an object
    // in the template breaks them.
    engine::SceneObject& Child(const std::string& path) const { return *lab->Owner().Find(path); }
    engine::Button& Button(const std::string& path) const { return *Child(path).GetComponent<engine::Button>(); }
    // Looks at the whole chain of parents, so a child that is itself switched on still counts as
    // hidden under a closed Root. Checks of one object's own switch use IsActiveSelf instead.
    bool Shown(const std::string& path) const { return Child(path).IsActiveInHierarchy(); }
    engine::SceneObject& ItemMarker() const { return Child("Root/Tutorial/ItemMarker/TutorialMarker"); }
    engine::SceneObject& ButtonMarker() const { return Child("Root/Tutorial/ButtonMarker/TutorialMarker"); }
    // Measured on the screen, so objects under different parents can be compared.
    static engine::Vec2 Centre(const engine::SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // A distance below one unit allows for rounding in the layout but not for a marker left over a
    // neighbouring entry.
    static void ExpectOver(const engine::SceneObject& marker, const engine::SceneObject& target) {
        EXPECT_TRUE(marker.IsActiveInHierarchy());
        EXPECT_LT(glm::length(Centre(marker) - Centre(target)), 1.0f) << "the marker lies over " << target.Name();
    }

    app::LocalServices services{false};
    CountingHaptics haptics;
    CraftLabUI* lab = nullptr;
    CraftLabButton* labButton = nullptr;
    CraftLabIntroduction* intro = nullptr;
    engine::SceneObject* introMarker = nullptr;
    engine::SceneObject* blocker = nullptr;
    // Counts requests published on the hub, and keeps adding up over a test, so a later check
    // compares with the earlier total.
    int interstitials = 0;
    int levelStarts = 0;
    // Each value in the order it was published, which catches a repeated toggle as well as a wrong
    // one.
    std::vector<bool> bar;
};

TEST_F(CraftLabTest, TheFirstMergeIsFreeAndStartsTheLevelWithTheSuperHandOnBothSides) {
    // Without this the opening would start the tutorial, which holds input back until its marker
    // is in place.
    PlayerProfile::SetCraftLabTutorialPassed(true);
    Unlock({kWater, kKnife, kLight});
    Build();
    // A list rather than a flag, so that a second report of the same merge would fail the
    // comparison.
    std::vector<std::string> applied;
    lab->CombinationApplied.Subscribe(nullptr, [&](const std::string& id) { applied.push_back(id); });
    Open();
    EXPECT_TRUE(Shown("Root"));
    EXPECT_EQ(bar, std::vector<bool>{false}) << "the tab bar hides while the window is open";
    EXPECT_FALSE(Shown("Root/Frame/List/Viewport/Content/FireHand")) << "a hand not owned is not listed";
    EXPECT_TRUE(Shown("Root/Frame/Choose"));

    Pick(kWater);
    Pick(kKnife);
    EXPECT_EQ(lab->ResultHand()->Id(), kBlueShot);
    EXPECT_EQ(Child("Root/Frame/HandName").GetComponent<engine::Text>()->GetText(), "Blue Blaster");
    EXPECT_TRUE(Shown("Root/Frame/HandName"));
    EXPECT_FALSE(Shown("Root/Frame/Choose"));
    EXPECT_TRUE(Shown("Root/Frame/Buttons/Merge"));
    EXPECT_FALSE(Shown("Root/Frame/Buttons/Apply"));

    // No frame runs between this press and the checks below, so the merge, the selection of both
    // hands, the closing and the level start must all happen within the click.
    Button("Root/Frame/Buttons/Merge").Click();
    EXPECT_TRUE(HandsManager::IsMergedHand(kBlueShot));
    EXPECT_TRUE(PlayerProfile::FreeCombinationUsed());
    EXPECT_EQ(*PlayerProfile::SelectedLeftHandId(), kBlueShot);
    EXPECT_EQ(*PlayerProfile::SelectedRightHandId(), kBlueShot);
    EXPECT_EQ(applied, std::vector<std::string>{kBlueShot});
    EXPECT_FALSE(Shown("Root"));
    EXPECT_EQ(levelStarts, 1);
    EXPECT_EQ(interstitials, 0) << "putting a merge on asks for no interstitial";
    EXPECT_EQ(bar, (std::vector<bool>{false, true}));
}

TEST_F(CraftLabTest, AfterTheFirstMergeAPairShowsTheRewardButtonOrPlayWhenItsHandIsOwned) {
    PlayerProfile::SetCraftLabTutorialPassed(true);
    // With the free merge spent, an unowned result has to be paid for.
    PlayerProfile::SetFreeCombinationUsed(true);
    Unlock({kWater, kKnife, kFire, kEarth});
    Build();
    struct Case {
        const char* first;
        const char* second;
        bool resultOwned;
        const char* shown;
    };
    // The first two cases are one pair picked in both orders. The third has a result already
    // owned, so nothing is left to merge and the hand can simply be put on.
    for (const Case& c : {Case{kWater, kKnife, false, "Root/Frame/Buttons/MergeReward/Vovodo"},
                          Case{kKnife, kWater, false, "Root/Frame/Buttons/MergeReward/Vovodo"},
                          Case{kEarth, kFire, true, "Root/Frame/Buttons/Apply"}}) {
        SCOPED_TRACE(std::string(c.first) + " + " + c.second);
        PlayerProfile::SetZuvadar(1);
        // Unlocks last for the rest of the test, so the owned case comes last. The blue shot is
        // never unlocked in the loop, which leaves it to be merged in the paid part below.
        if (c.resultOwned)
            Unlock({"GlassHand"});
        Open();
        Pick(c.first);
        Pick(c.second);
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_FALSE(Shown("Root/Frame/Buttons/Merge"));
        EXPECT_EQ(lab->ResultHand()->Id(), c.resultOwned ? "GlassHand" : kBlueShot) << "either order, one result";
        // The next opening must start with empty slots; picks left over from this case would spoil
        // the following one.
        Hub::ToggleCraftLab.Publish(false);
    }
    // The paid merge: a Vovodo spent merges, puts the hand on and plays.
    Open();
    Pick(kWater);
    Pick(kKnife);
    Button("Root/Frame/Buttons/MergeReward/Vovodo").Click();
    // The paid merge is given 12 frames to finish, whereas the free one is checked straight after
    // its press.
    Seconds(0.2);
    EXPECT_TRUE(HandsManager::IsMergedHand(kBlueShot));
    EXPECT_EQ(*PlayerProfile::SelectedLeftHandId(), kBlueShot);
    EXPECT_EQ(levelStarts, 1);
    EXPECT_FALSE(Shown("Root"));
}

// Follows the slots through one pick, two picks, a pick taken back and the slot filled again,
// checking after each step which entries are listed and which are dimmed.
TEST_F(CraftLabTest, OnePickDimsTheHandsWithoutARecipeAndATakenBackPickLeavesTheOtherInItsSlot) {
    PlayerProfile::SetCraftLabTutorialPassed(true);
    Unlock({kWater, kKnife, kFire, kEarth, kLight});
    Build();
    Open();
    Pick(kWater);
    EXPECT_EQ(haptics.medium, 1) << "a pick taps once";
    EXPECT_FALSE(Item(kKnife).IsBlackedOut()) << "water and knife make a recipe";
    EXPECT_TRUE(Item(kLight).IsBlackedOut());
    EXPECT_FALSE(Shown("Root/Frame/List/Viewport/Content/WaterHand")) << "the pick sits in its slot";
    int clicks = 0;
    Item(kLight).Click.Subscribe(nullptr, [&](CraftLabUIItem*) { ++clicks; });
    // Goes through the whole wait of a normal pick, so a late reaction to the press would be
    // caught too.
    Pick(kLight);
    EXPECT_EQ(clicks, 0) << "a dimmed hand ignores a press";
    EXPECT_EQ(haptics.medium, 1) << "and plays no tap";
    EXPECT_EQ(lab->SelectedItemsCount(), 1);

    // Knife in the second slot, then the water in the first taken back: the knife stays, and the list dims what
    // makes nothing with it.
    Pick(kKnife);
    // The combination is in slot order. An assertion that stops the test, because the steps below
    // rely on water being in the first slot.
    ASSERT_EQ(lab->Combination(), (std::vector<std::string>{kWater, kKnife}));
    // Counted so that the loop cannot pass merely by finding nothing to check.
    int listed = 0;
    for (const engine::Ref<CraftLabUIItem>& item : lab->Items()) {
        // Entries not owned are hidden, and so are the two whose copies sit in the slots: five
        // owned less two picked leaves three.
        if (!item->Owner().IsActiveInHierarchy())
            continue;
        ++listed;
        EXPECT_TRUE(item->IsBlackedOut()) << item->HandId() << ": with two picks every hand is dimmed";
    }
    EXPECT_EQ(listed, 3) << "fire, earth and light stay listed";
    // The copy in the first slot, kept by reference because the end of the test expects this same
    // object to be shown again.
    CraftLabUIItem& waterCopy = *lab->CloneItems()[0];
    waterCopy.Owner().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(lab->Combination(), std::vector<std::string>{kKnife});
    EXPECT_FALSE(waterCopy.Owner().IsActiveSelf());
    EXPECT_TRUE(lab->CloneItems()[1]->Owner().IsActiveSelf());
    EXPECT_TRUE(Shown("Root/Frame/List/Viewport/Content/WaterHand"));
    // Dimming is now judged against the knife alone: water makes a recipe with it and fire does
    // not.
    EXPECT_FALSE(Item(kWater).IsBlackedOut());
    EXPECT_TRUE(Item(kFire).IsBlackedOut());
    EXPECT_FALSE(Shown("Root/Frame/Buttons/Merge"));
    // The next pick takes the free slot.
    Pick(kWater);
    // Water returns to the first slot although the knife was picked before it, and the pair still
    // gives its hand.
    EXPECT_TRUE(waterCopy.Owner().IsActiveSelf());
    EXPECT_EQ(lab->ResultHand()->Id(), kBlueShot);
}

TEST_F(CraftLabTest, ClosingAsksForAnInterstitialOnlyWhileTheRemoteFlagIsOn) {
    PlayerProfile::SetCraftLabTutorialPassed(true);
    Unlock({kWater, kKnife});
    Build();
    Open();
    // Nothing has been fetched yet, so this first closing runs on the value the reset left in
    // place.
    Button("Root/Frame/ClosePopup").Click();
    EXPECT_FALSE(Shown("Root"));
    EXPECT_EQ(interstitials, 1);

    TableSource source;
    source.values = {
        {"show_int_on_exit_merge_lab", "false"}, {"vip_trial_config", "{}"}, {"DailyLadder_RewardConfig", "{}"}};
    // The source is a local, so it is installed only for the fetch and taken out again before it
    // goes out of scope. The fetched values stay until the reset in TearDown.
    foundation::RemoteConfigSource::Install(&source);
    foundation::CustomRemoteConfigValues::FetchRemoteConfigValues();
    foundation::RemoteConfigSource::Install(nullptr);
    Open();
    Button("Root/Frame/ClosePopup").Click();
    // Still the one request from the first closing.
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(levelStarts, 0);
}

TEST_F(CraftLabTest, TheListSlidesToAHandWithTheScrollViewOffAndKeepsItsDragSwitch) {
    PlayerProfile::SetCraftLabTutorialPassed(true);
    // Nine hands make the row wider than its view, so that there is something to slide and the two
    // ends can be told from the middle.
    Unlock({kLight, kWater, kFire, kKnife, kEarth, "AirHand", "LightEnergyHand", "DarkEnergyHand", "MetalLiquidHand"});
    Build();
    Open();
    engine::ScrollRect& scroll = *Child("Root/Frame/List").GetComponent<engine::ScrollRect>();
    // Dragging is switched off first, so the check after the slide can tell the component being
    // enabled again from dragging being allowed again.
    lab->ToggleScrolling(false);
    int called = 0;
    lab->ScrollToItem("MetalLiquidHand", 0.35f, [&] { ++called; });
    EXPECT_FALSE(scroll.IsEnabled());
    // 30 frames, comfortably past the 0.35 s slide, which takes about 21.
    Seconds(0.5);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(scroll.IsEnabled());
    EXPECT_FALSE(scroll.Horizontal()) << "the slide gives the scroll view back, not its drag";
    // The last hand cannot come to the centre: the row stops with its end at the view's edge, as a drag leaves it.
    EXPECT_GT(Centre(Item("MetalLiquidHand").Owner()).x, Centre(Child("Root/Frame/List/Centre")).x);
    EXPECT_NEAR(scroll.ContentBounds().Max().x, scroll.ViewBounds().Max().x, 1.0f) << "no empty band after the row";
    // A second wait, to show that the callback is not called again once the slide is over.
    Seconds(0.5);
    EXPECT_EQ(called, 1);

    // A hand in the middle of the row comes to the centre.
    lab->ScrollToItem("EarthHand", 0.35f, [&] { ++called; });
    Seconds(0.5);
    EXPECT_EQ(called, 2);
    const float offset = Centre(Item("EarthHand").Owner()).x - Centre(Child("Root/Frame/List/Centre")).x;
    EXPECT_LT(std::abs(offset), 1.0f);

    // The first one stops with the row's start at the view's edge.
    lab->ScrollToItem(kLight, 0.35f, [&] { ++called; });
    Seconds(0.5);
    EXPECT_NEAR(scroll.ContentBounds().Min().x, scroll.ViewBounds().Min().x, 1.0f) << "no empty band before the row";
}

TEST_F(CraftLabTest, TheLobbyButtonStaysLockedBelowItsLevelAndLightsItsBadgeForANewHand) {
    // A recipe is already within reach, so the badge stays dark below only because of the lock.
    Unlock({kWater, kKnife});
    // Index 4 is level 5, one short of the level on the button's label. It is set before Build so
    // that the button comes up locked.
    PlayerProfile::SetVisualLevelIndex(4);
    Build();
    engine::Button& button = *labButton->Owner().GetComponent<engine::Button>();
    EXPECT_FALSE(button.Interactable());
    EXPECT_TRUE(labButton->Owner().Find("Off")->IsActiveSelf());
    EXPECT_EQ(labButton->Owner().Find("Off/Level")->GetComponent<engine::Text>()->GetText(), "lvl 6");
    EXPECT_FALSE(labButton->Owner().Find("Badge")->IsActiveSelf()) << "no badge while locked";

    PlayerProfile::SetVisualLevelIndex(5);
    labButton->ReviseState();
    EXPECT_TRUE(button.Interactable());
    EXPECT_FALSE(labButton->Owner().Find("Off")->IsActiveSelf());
    EXPECT_TRUE(labButton->Owner().Find("Badge")->IsActiveSelf());
    // The state is not revised by hand this time: the badge has to react to the merge itself.
    HandsManager::MergeHand(kBlueShot);
    EXPECT_FALSE(labButton->Owner().Find("Badge")->IsActiveSelf()) << "the only new hand was made";
}

// Walks the steps in order: marker on the first hand, marker on the second, marker on the merge
// button. In between, the window refuses input until the next marker is in place, and the checks
// before and after each wait pin that down.
TEST_F(CraftLabTest, TheTutorialLeadsThroughTheFirstRecipeAndEndsWithTheFreeMerge) {
    // Two recipes can be made: fire and earth come first in the table.
    Unlock({kWater, kKnife, kFire, kEarth});
    // Marked as spent on purpose, so the opening has to give the free merge back.
    PlayerProfile::SetFreeCombinationUsed(true);
    Build();
    Open();
    EXPECT_FALSE(PlayerProfile::FreeCombinationUsed()) << "the tutorial's merge is free";
    EXPECT_FALSE(lab->IsInteractable());
    engine::ScrollRect& scroll = *Child("Root/Frame/List").GetComponent<engine::ScrollRect>();
    EXPECT_FALSE(scroll.Horizontal());
    // The opening's frame was the first of five: the list starts to slide, its scroll view off, after the fifth.
    Frames(3);
    EXPECT_TRUE(scroll.IsEnabled()) << "no slide before the fifth frame";
    EXPECT_FALSE(lab->IsInteractable());
    Frames(1);
    EXPECT_FALSE(scroll.IsEnabled()) << "the slide begins";
    EXPECT_FALSE(lab->IsInteractable());
    Seconds(0.5);
    ExpectOver(ItemMarker(), Item(kFire).Owner());
    EXPECT_TRUE(lab->IsInteractable());

    Pick(kFire);
    EXPECT_FALSE(ItemMarker().IsActiveSelf());
    // The flight is over by now, yet input stays off until the list has brought the second hand to
    // its marker.
    EXPECT_FALSE(lab->IsInteractable());
    Seconds(1.0);
    ExpectOver(ItemMarker(), Item(kEarth).Owner());
    EXPECT_TRUE(lab->IsInteractable());

    Pick(kEarth);
    EXPECT_FALSE(lab->IsInteractable());
    Seconds(0.6);
    ExpectOver(ButtonMarker(), Child("Root/Frame/Buttons/Merge"));
    EXPECT_TRUE(lab->IsInteractable());

    // Passing the tutorial, hiding its markers and giving the drag back are all checked without
    // another frame.
    Button("Root/Frame/Buttons/Merge").Click();
    EXPECT_TRUE(PlayerProfile::CraftLabTutorialPassed());
    EXPECT_EQ(*PlayerProfile::SelectedLeftHandId(), "GlassHand");
    EXPECT_FALSE(Shown("Root/Tutorial")) << "the apply step never comes: the tutorial ends with the merge";
    EXPECT_FALSE(ItemMarker().IsActiveSelf());
    EXPECT_FALSE(ButtonMarker().IsActiveSelf());
    EXPECT_TRUE(scroll.Horizontal());
    EXPECT_EQ(levelStarts, 1);
    // Gives anything still running after the merge 60 frames to finish before the window is opened
    // again.
    Seconds(1.0);

    // Opened again, the lab plays no tutorial and takes touches at once.
    Open();
    EXPECT_FALSE(Shown("Root/Tutorial"));
    EXPECT_TRUE(lab->IsInteractable());
    EXPECT_TRUE(PlayerProfile::FreeCombinationUsed());
}

TEST_F(CraftLabTest, ATutorialLeftHalfWayStartsOverAtTheNextOpeningWithTheFreeMergeBack) {
    // Only one recipe can be made here, so the tutorial leads to water first and then to the
    // knife.
    Unlock({kWater, kKnife});
    Build();
    Open();
    Seconds(0.5);
    Pick(kWater);
    Seconds(1.0);
    ExpectOver(ItemMarker(), Item(kKnife).Owner());
    // Closed with water still in its slot and the marker over the knife, so both have to be
    // cleaned up.
    Button("Root/Frame/ClosePopup").Click();
    EXPECT_FALSE(PlayerProfile::CraftLabTutorialPassed());

    // Spent again between the visits; otherwise the check after the opening would pass without the
    // flag being restored.
    PlayerProfile::SetFreeCombinationUsed(true);
    Open();
    // Only the opening's frame has run, too early for a new marker, so one seen here would be left
    // from the first visit.
    EXPECT_FALSE(ItemMarker().IsActiveInHierarchy()) << "no marker of the last visit";
    EXPECT_EQ(lab->SelectedItemsCount(), 0);
    EXPECT_FALSE(PlayerProfile::FreeCombinationUsed());
    Seconds(0.5);
    ExpectOver(ItemMarker(), Item(kWater).Owner());
}

TEST_F(CraftLabTest, TheIntroductionBlocksForFiveFramesThenMarksTheButtonUntilTheLabOpens) {
    // Two owned hands that make nothing together, so having hands is not enough; the knife added
    // below completes a recipe.
    Unlock({kWater, kLight});
    Build();
    EXPECT_FALSE(intro->CanBeShown()) << "no recipe of owned hands";
    Unlock({kKnife});
    PlayerProfile::SetVisualLevelIndex(4);
    EXPECT_FALSE(intro->CanBeShown()) << "below the craft lab's level";
    PlayerProfile::SetVisualLevelIndex(5);
    ASSERT_TRUE(intro->CanBeShown());

    // The blocker must be up as soon as Play returns, before any frame has run.
    intro->Play();
    EXPECT_TRUE(blocker->IsActiveSelf());
    Frames(4);
    EXPECT_TRUE(blocker->IsActiveSelf());
    EXPECT_FALSE(introMarker->IsActiveSelf());
    Frames(1);
    EXPECT_FALSE(blocker->IsActiveSelf()) << "five frames, no more";
    ExpectOver(*introMarker, labButton->Owner());

    // Opens the window through the real lobby button, not the hub, so the path from press to open
    // window is covered as well.
    labButton->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(introMarker->IsActiveSelf());
    EXPECT_TRUE(Shown("Root"));

    intro->Play();
    intro->Hide();
    // One frame more than the wait of five, so a marker that Hide failed to call off would have
    // appeared.
    Frames(6);
    EXPECT_FALSE(blocker->IsActiveSelf());
    EXPECT_FALSE(introMarker->IsActiveSelf()) << "hidden before its marker came";
}

TEST_F(CraftLabTest, TheLobbyPlaysTheIntroductionOnlyOnceTheLabIsOpenARecipeOwnedAndTheTutorialNotPassed) {
    Unlock({kWater, kLight});
    Build();
    engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("Lobby");
    // Off until the root and the introduction are set, so the lobby does not come up without them.
    object.SetActive(false);
    engine::SceneObject& root = object.CreateChild("Root");
    screens::LobbyScreen& lobby = object.AddComponent<screens::LobbyScreen>();
    Set(lobby, "root", engine::Ref<engine::SceneObject>(&root));
    Set(lobby, "craftLabIntroduction", engine::Ref<screens::ICraftLabIntroduction>(intro));
    object.SetActive(true);
    // Hides before it shows, so each call is a fresh appearance of the lobby even when it was
    // already up.
    const auto show = [] {
        Hub::HideLobbyScreen.Publish();
        Hub::ShowLobbyScreen.Publish();
    };

    struct Case {
        const char* what;
        int levelIndex;
        bool ownKnife;
        bool passed;
    };
    // Each case fails one condition and meets the others. The order matters: the knife is not
    // taken away again, so the case without a recipe has to be the first.
    for (const Case& c : {Case{"no recipe of owned hands", 6, false, false}, Case{"level 5", 4, true, false},
                          Case{"the tutorial passed", 6, true, true}}) {
        SCOPED_TRACE(c.what);
        PlayerProfile::SetVisualLevelIndex(c.levelIndex);
        if (c.ownKnife)
            Unlock({kKnife});
        PlayerProfile::SetCraftLabTutorialPassed(c.passed);
        show();
        EXPECT_FALSE(blocker->IsActiveSelf()) << "no input is blocked";
        // Past the five frames after which a playing introduction would drop its blocker and show
        // its marker.
        Frames(6);
        EXPECT_FALSE(blocker->IsActiveSelf());
        EXPECT_FALSE(introMarker->IsActiveSelf()) << "no marker";
    }

    // Index 6 and the knife remain from the last case, so the passed flag is the only thing
    // changed, and clearing it is enough to make the introduction play.
    PlayerProfile::SetCraftLabTutorialPassed(false);
    show();
    EXPECT_TRUE(blocker->IsActiveSelf());
    Frames(5);
    EXPECT_FALSE(blocker->IsActiveSelf());
    ExpectOver(*introMarker, labButton->Owner());
}

}  // namespace
}  // namespace metagame
