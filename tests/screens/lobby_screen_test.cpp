// The lobby and its tab bar: shows that publish once, the laboratory opened from a hand to try, tab clicks, the
// bar's laboratory tab whenever the laboratory opens, its height over a banner, and the new-hands badge.
#include "screens/lobby_screen.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/log_capture.h"
#include "screens_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Stands in for the advertising service. The counts live here and not in the timer, because the
// timer belongs to whoever asked for it and a test could not reach them there.
class FakeAds final : public IScreenAdvertising {
public:
    class Timer final : public IIdleInterstitialTimer {
    public:
        // Keeps only a reference, so the FakeAds must outlive each timer it hands out.
        explicit Timer(FakeAds& ads) : _ads(ads) {}
        void EnableTimer() override { ++_ads.enables; }
        void DisableTimer() override { ++_ads.disables; }
        void Dispose() override {}

    private:
        FakeAds& _ads;
    };
    // Returns the property itself, so a test that sets banner is heard by the screens that
    // subscribed to it.
    engine::ReactiveProperty<bool>& IsBannerActive() override { return banner; }
    std::unique_ptr<IIdleInterstitialTimer> CreateIdleTimer() override { return std::make_unique<Timer>(*this); }

    engine::ReactiveProperty<bool> banner{false};
    int enables = 0;
    int disables = 0;
};

// Builds the lobby and the bar separately, so a test can have either alone or let them talk to
// each other through the Hub's subjects.
class LobbyTest : public testing::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Done before a test builds a screen, so that the lobby gets its idle timer from this
        // fake.
        ScreenAdvertising::Install(&ads);
    }
    LobbyScreen& MakeLobby() {
        engine::SceneObject& object = Inactive("Lobby");
        engine::SceneObject& root = object.CreateChild("Root");
        // The caption sits on the root object itself, the one the lobby shows and hides.
        caption = &root.AddComponent<engine::Text>();
        LobbyScreen& lobby = object.AddComponent<LobbyScreen>();
        SetField(lobby, "root", engine::Ref<engine::SceneObject>(&root));
        SetField(lobby, "levelText", engine::Ref<engine::Text>(caption));
        object.SetActive(true);
        return lobby;
    }
    // Wires a tab whose button and animated object are the same scene object, which is enough for
    // selecting it from code.
    TabButtonBehaviour& MakeTab(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = parent.CreateChild(name);
        engine::Button& button = object.AddComponent<engine::Button>();
        TabButtonBehaviour& tab = object.AddComponent<TabButtonBehaviour>();
        SetField(tab, "button", engine::Ref<engine::Button>(&button));
        SetField(tab, "animationRoot", engine::Ref<engine::SceneObject>(&object));
        return tab;
    }
    // Without a banner argument the bannerBackground field stays empty, so the bar has to work
    // without one.
    BottomBarScreen& MakeBar(foundation::BannerBackground* banner = nullptr) {
        engine::SceneObject& object = Inactive("Bar");
        engine::SceneObject& root = object.CreateChild("Root");
        rootRect = &root.AddComponent<engine::RectTransform>();
        // The root starts off, so a bar that becomes visible must have been shown by a subject.
        root.SetActive(false);
        // The positions 0, 1 and 2 are what the tab clicks in the tests refer to, so this order
        // must be kept.
        tabs[0] = &MakeTab(object, "Shop");
        tabs[1] = &MakeTab(object, "Play");
        tabs[2] = &MakeTab(object, "Gloves");
        BottomBarScreen& bar = object.AddComponent<BottomBarScreen>();
        SetField(bar, "root", engine::Ref<engine::RectTransform>(rootRect));
        SetField(bar, "heightWithoutBanner", 200.0f);
        SetField(bar, "vipShopButton", engine::Ref<TabButtonBehaviour>(tabs[0]));
        SetField(bar, "playButton", engine::Ref<TabButtonBehaviour>(tabs[1]));
        SetField(bar, "glovesButton", engine::Ref<TabButtonBehaviour>(tabs[2]));
        if (banner)
            SetField(bar, "bannerBackground", engine::Ref<foundation::BannerBackground>(banner));
        object.SetActive(true);
        return bar;
    }
    // Call it after building the screens: subscribers run in the order they subscribed, and the
    // expected journals count on the screens' own publishes coming before the entry for the
    // subject that caused them.
    void RecordFlow() {
        Record(Hub::RequestLevelStart, "RequestLevelStart");
        Record(Hub::ShowLobbyScreen, "ShowLobbyScreen");
        Record(Hub::HideLobbyScreen, "HideLobbyScreen");
        Record(Hub::LobbyScreenShown, "LobbyScreenShown");
        Record(Hub::ForceRefreshSoftCurrency, "RefreshCoins");
        // The laboratory and shop subjects carry a flag, so each is recorded under two names to
        // tell opening from closing.
        Hub::ToggleLab.Subscribe(nullptr, [this](bool open) { journal.push_back(open ? "LabOpen" : "LabClose"); });
        Hub::ToggleOffersShop.Subscribe(nullptr,
                                        [this](bool open) { journal.push_back(open ? "ShopOpen" : "ShopClose"); });
    }

    FakeAds ads;
    engine::Text* caption = nullptr;
    engine::RectTransform* rootRect = nullptr;
    TabButtonBehaviour* tabs[3] = {};
};

// The first show yields three entries: the coins and the shown notice from inside the lobby's
// handler, then the request itself. The second adds only the request, as the lobby is already
// shown.
TEST_F(LobbyTest, ASecondShowPublishesNothingAndTheCaptionCountsFromOne) {
    LobbyScreen& lobby = MakeLobby();
    RecordFlow();
    Hub::ShowLobbyScreen.Publish();
    Hub::ShowLobbyScreen.Publish();
    EXPECT_TRUE(lobby.IsShown());
    EXPECT_EQ(caption->GetText(), "LEVEL 1");
    // The lobby subscribed before the journal, so its own publishes come first.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"RefreshCoins", "LobbyScreenShown", "ShowLobbyScreen", "ShowLobbyScreen"}));
    EXPECT_EQ(ads.enables, 1) << "the idle timer is not restarted";
    // Starting a level both hides the lobby and stops its idle timer, within the same publish.
    Hub::RequestLevelStart.Publish();
    EXPECT_FALSE(lobby.IsShown());
    EXPECT_EQ(ads.disables, 1);
}

// A request to try a hand that arrives while the lobby is hidden is remembered until the next show
// and then used up.
TEST_F(LobbyTest, AHandToTryOpensTheLaboratoryNowOrAtTheNextShowOnce) {
    LobbyScreen& lobby = MakeLobby();
    RecordFlow();
    Hub::TryHand.Publish();
    EXPECT_TRUE(journal.empty()) << "hidden: kept for the next show";
    Hub::ShowLobbyScreen.Publish();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LabOpen"), 1);
    // The lobby must be hidden first, because a show while it is already shown does nothing and
    // would prove nothing about the request being used up.
    lobby.Hide();
    journal.clear();
    Hub::ShowLobbyScreen.Publish();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "LabOpen"), 0) << "consumed once";
    Hub::TryHand.Publish();
    EXPECT_EQ(journal.back(), "LabOpen") << "shown: at once";
}

// The cases are one sequence, not separate ones: each starts on the tab the one before left
// selected, so they cannot be reordered. Play thus appears twice, first as the current tab, where
// it starts the level, and last from the gloves, where it only returns to the lobby.
TEST_F(LobbyTest, TabClicksSwitchScreensAndASelectedPlayTabStartsTheLevel) {
    struct Case {
        int tab;  // 0 shop, 1 play, 2 gloves
        std::vector<std::string> published;
        BottomTabTypeId current;
    };
    const Case cases[] = {
        {1, {"RequestLevelStart"}, BottomTabTypeId::Play},
        {0, {"LabClose", "ShopOpen", "HideLobbyScreen"}, BottomTabTypeId::VipShop},
        {0, {}, BottomTabTypeId::VipShop},
        {2, {"LabOpen", "ShopClose", "HideLobbyScreen"}, BottomTabTypeId::Gloves},
        {2, {}, BottomTabTypeId::Gloves},
        {1, {"LabClose", "ShopClose", "ShowLobbyScreen"}, BottomTabTypeId::Play},
    };
    BottomBarScreen& bar = MakeBar();
    RecordFlow();
    for (const Case& c : cases) {
        // Emptied before each click, so the journal holds just what that click caused.
        journal.clear();
        tabs[c.tab]->Select();
        EXPECT_EQ(journal, c.published) << "tab " << c.tab;
        EXPECT_EQ(bar.CurrentTab(), c.current);
    }
}

// The bar has to follow the laboratory even when no tab was clicked. If it stayed on Play, the
// next click on Play would count as a second one and start a level with the laboratory still open.
TEST_F(LobbyTest, TheLaboratoryOpenedFromTheLobbyLeavesNoLevelStartUnderIt) {
    MakeLobby();
    BottomBarScreen& bar = MakeBar();
    Hub::ShowLobbyScreen.Publish();
    RecordFlow();
    // The shown lobby answers this by opening the laboratory, and the bar hears that and moves to
    // the gloves tab.
    Hub::TryHand.Publish();
    EXPECT_EQ(bar.CurrentTab(), BottomTabTypeId::Gloves);
    journal.clear();
    tabs[1]->Select();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "RequestLevelStart"), 0);
    EXPECT_EQ(journal.back(), "ShowLobbyScreen") << "play closes the laboratory and returns to the lobby";
}

// No frames run here, so each subject must take effect within its own publish. Opening the pet
// shop hides the bar, and closing the skin shop is enough to bring it back.
TEST_F(LobbyTest, TheBarShowsAndHidesOnItsSubjects) {
    BottomBarScreen& bar = MakeBar();
    Hub::ToggleBottomBar.Publish(true);
    EXPECT_TRUE(bar.IsShown());
    EXPECT_TRUE(rootRect->Owner().IsActiveSelf());
    Hub::TogglePetShop.Publish(true);
    EXPECT_FALSE(bar.IsShown());
    Hub::SkinShopClosed.Publish();
    EXPECT_TRUE(bar.IsShown());
    Hub::LevelLoadingStarted.Publish({});
    EXPECT_FALSE(bar.IsShown());
}

// Without a banner the height is 200 plus the safe area's offset. With one it is 200, a fixed 20
// and the strip's height: 370 for 150 and 340 for 120.
TEST_F(LobbyTest, OverABannerTheBarFollowsTheBannerHeightNotTheSafeArea) {
    engine::SceneObject& stripObject = Inactive("Banner");
    foundation::BannerBackground& strip = stripObject.AddComponent<foundation::BannerBackground>();
    MakeBar(&strip);
    EXPECT_FLOAT_EQ(rootRect->Size().y, 200 + engine::Canvas::SafeArea().y);
    ads.banner.SetValue(true);
    strip.Height.SetValue(150);
    EXPECT_FLOAT_EQ(rootRect->Size().y, 200 + 20 + 150);
    const engine::Rect area = engine::Screen::SafeArea();
    // Moves the area's y by 30 and takes the same 30 off its height, so the opposite edge stays in
    // place.
    engine::Screen::SetSafeArea({area.x, area.y + 30, area.width, area.height - 30});
    // The frames give the bar the chance to notice the new area, without which the unchanged
    // height would show nothing.
    RunFrames(2);
    EXPECT_FLOAT_EQ(rootRect->Size().y, 370) << "a safe-area change does not move the bar over a banner";
    strip.Height.SetValue(120);
    EXPECT_FLOAT_EQ(rootRect->Size().y, 340);
    // The safe area is shared by the whole program, so it is put back for later tests. Failed
    // expectations do not stop the test, so this line is reached even then.
    engine::Screen::SetSafeArea(area);
}

TEST_F(LobbyTest, AStripNeverShownIsSizedWhenABannerLoads) {
    // A player free of advertisements from the first lobby on: the banner still loads, the strip never shows.
    engine::SceneObject& stripObject = Inactive("Banner");
    auto& rect = stripObject.AddComponent<engine::RectTransform>();
    foundation::BannerBackground& strip = stripObject.AddComponent<foundation::BannerBackground>();
    // Starts after the strip is built, so it collects only what UpdateHeight logs.
    foundation::testing::LogCapture log;
    // Called on a strip whose object was never switched on, so it must not count on anything
    // prepared at activation. It has to size its rectangle to Height and log nothing.
    strip.UpdateHeight();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FLOAT_EQ(rect.Size().y, strip.Height.Value());
}

// The set of new hands reports no change by itself; the badge reads it again when a hand subject
// is published. The set must therefore be changed before the publish, both to light the badge and
// to put it out.
TEST_F(LobbyTest, TheBadgeLightsWhileNewHandsWait) {
    engine::SceneObject& object = Inactive("Tab");
    engine::SceneObject& badge = object.CreateChild("Badge");
    NewHandsNotificationBehaviour& notification = object.AddComponent<NewHandsNotificationBehaviour>();
    SetField(notification, "notification", engine::Ref<engine::SceneObject>(&badge));
    object.SetActive(true);
    EXPECT_FALSE(badge.IsActiveSelf());
    PlayerProfile::NewHandsIds().insert("fire_hand");
    Hub::HandUnlocked.Publish("fire_hand");
    EXPECT_TRUE(badge.IsActiveSelf());
    PlayerProfile::NewHandsIds().clear();
    // Any hand change makes the badge look again: the identifier sent is the same as before, and
    // it is the emptied set that turns it off.
    Hub::LeftHandChanged.Publish("fire_hand");
    EXPECT_FALSE(badge.IsActiveSelf());
}

}  // namespace
}  // namespace screens
