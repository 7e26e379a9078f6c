// The covers' show, hide and touch release, the popup registry's guards, links that only open web addresses, and the
// second countdown's display.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/log_capture.h"
#include "foundation/presentation/ab_canvas_fader.h"
#include "foundation/ui/banner_size_calculator.h"
#include "foundation/ui/loading_screens.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/update_system.h"
#include "platform/local/local_link_opener.h"

namespace foundation {
namespace {

// Drives the popup manager, links, text widgets, loading covers and banner sizing, and judges them
// by what they leave behind: sibling order, callback counts, log lines, displayed text and the
// addresses an opener recorded. UiTest takes down the scene and the link opener after each test;
// CoverTest adds a running update dispatcher and a builder for wired covers. Components that need
// references are added to an inactive object, given their fields, and only then activated.
class TestPopup final : public UIPopup {
public:
    std::string Name() const override { return name; }
    std::string name = "A";
};

class UiTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        TearDownScene();
        // Tests install the address of an opener on their own stack, which is gone by now;
        // clearing it keeps a later test from calling through a dead pointer.
        Links::SetOpener(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(UiTest, PopupsSortByOrderAndUnknownNamesAreLoggedNotDereferenced) {
    UIManager& manager = TestScene().CreateObject("UI").AddComponent<UIManager>();
    engine::SceneObject& root = TestScene().CreateObject("Popups");
    std::vector<TestPopup*> popups;
    // Created in the order 3, 1, 2, so creation order and wanted order differ: after sorting, P3
    // moves from index 0 to 2, P1 from 1 to 0 and P2 from 2 to 1.
    for (int order : {3, 1, 2}) {
        auto& popup = root.CreateChild("P" + std::to_string(order)).AddComponent<TestPopup>();
        popup.name = "P" + std::to_string(order);
        testing::SetField(popup, "orderInHierarchy", int32_t{order});
        manager.FilePopup(popup);
        popups.push_back(&popup);
    }
    manager.SortPopups();
    EXPECT_EQ(popups[0]->Owner().SiblingIndex(), 2);
    EXPECT_EQ(popups[1]->Owner().SiblingIndex(), 0);
    EXPECT_EQ(popups[2]->Owner().SiblingIndex(), 1);

    int closes = 0;
    manager.ShowPopup("P1", [&] { ++closes; });
    manager.HidePopup("P1");
    manager.HidePopup("P1");  // not active: no second close
    EXPECT_EQ(closes, 1);
    manager.ShowPopup("P1", nullptr);  // an empty callback clears the old one
    manager.HidePopup("P1");
    EXPECT_EQ(closes, 1);

    // Showing and hiding an unknown name must each log one line with that name, hence a count of
    // two.
    testing::LogCapture log;
    manager.ShowPopup("Missing", nullptr);
    manager.HidePopup("Missing");
    EXPECT_EQ(log.Count("Missing"), 2);
}

TEST_F(UiTest, OnlyWebAddressesReachTheOpener) {
    platform::LocalLinkOpener opener(false);
    Links::SetOpener(&opener);
    struct Case {
        const char* url;
        bool opened;
    };
    // The last two rows defeat simple checks: one starts with a web scheme but carries a shell
    // command after it, the other contains a web address without starting with it.
    const Case cases[] = {{"https://example.org/terms", true}, {"http://example.org", true},
                          {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
                          {"https://a.org; rm -rf ~", false},  {"xdg-open https://a.org", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Links::Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opener.Opened.size(), 2u);
}

TEST_F(UiTest, AStorePageGoesToTheOpenerWhichRefusesItWithoutAStoreAndOnlyPlainIdentifiersMakeOne) {
    platform::LocalLinkOpener opener(false);
    Links::SetOpener(&opener);
    testing::LogCapture log;
    EXPECT_FALSE(Links::OpenStorePage("games.scrapstorm")) << "a desktop has no store";
    EXPECT_EQ(log.Count("LocalLinkOpener:: refused to open 'market://details?id=games.scrapstorm'"), 1);
    // These are refused before an address is built, so the opener's log count stays at the one
    // line left by the valid identifier above.
    for (const char* id : {"", "games.a b", "games.a&x=1", "games/../x", "games.a\nb"})
        EXPECT_FALSE(Links::OpenStorePage(id)) << id;
    EXPECT_EQ(log.Count("is not an application identifier"), 5);
    EXPECT_EQ(log.Count("LocalLinkOpener::"), 1) << "none of those reached the opener";
    EXPECT_TRUE(opener.Opened.empty());
}

TEST_F(UiTest, MissingRectangleIsLoggedAndTimerShowsWholeSecondsRoundedUp) {
    engine::SceneObject& object = TestScene().CreateObject("Label");
    auto& text = object.AddComponent<engine::Text>();
    // Inactive while the component is added, so its text reference is set before it first becomes
    // active.
    object.SetActive(false);
    auto& resizable = object.AddComponent<ResizableText>();
    testing::SetField(resizable, "text", engine::Ref<engine::Text>(&text));
    object.SetActive(true);
    testing::LogCapture log;
    resizable.SetText("abc");
    EXPECT_EQ(log.Count("no rectangle"), 1);

    object.SetActive(false);
    auto& timer = object.AddComponent<TimerUI>();
    testing::SetField(timer, "timerText", engine::Ref<engine::Text>(&text));
    object.SetActive(true);
    int expired = 0;
    timer.TimerExpired.Subscribe(nullptr, [&] { ++expired; });
    // Rounding up gives 2.4 as 3, then 1.4 as 2 and 0.4 as 1; the third frame passes zero and
    // shows 0. The fourth frame checks that the text stays at 0 and that expiry is not raised
    // again.
    timer.StartCountdown(2.4f);
    // Taken before any frame runs, so StartCountdown itself has to write the first text.
    std::vector<std::string> shown{text.GetText()};
    for (int i = 0; i < 4; ++i) {
        RunFrames(1, 1.0f);
        shown.push_back(text.GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0", "0"}));
    EXPECT_EQ(expired, 1);
}

TEST_F(UiTest, ABannerLoadedBeforeItsStripWasEverShownSizesTheStripWithoutAnError) {
    // A player free of advertisements never sees the strip, yet the mediation may still load a banner.
    engine::SceneObject& object = TestScene().CreateObject("BannerBackground");
    // Unlike in the other tests the object is never activated again, so UpdateHeight has to find
    // the rectangle without any earlier activation.
    object.SetActive(false);
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto& strip = object.AddComponent<BannerBackground>();
    testing::LogCapture log;
    strip.UpdateHeight();
    EXPECT_EQ(log.Count("no rectangle"), 0);
    EXPECT_FLOAT_EQ(rect.SizeDelta().y, strip.Height.Value());
}

/// A cover over a canvas fader: A shown (alpha 1), B hidden (alpha 0), half a second each way.
class CoverTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        UpdateSystem::Reset();
        UpdateSystem::Init();
    }
    void TearDown() override {
        // The scene goes first, while the dispatcher its covers may be registered with still
        // stands.
        UiTest::TearDown();
        UpdateSystem::Reset();
    }
    // Works for a cover type that has the fields screenTweener and canvasGroup. Each call points
    // group at the newest cover's canvas group, so read it only while that cover lives.
    template <class Cover>
    Cover& MakeCover() {
        engine::SceneObject& object = TestScene().CreateObject("Cover");
        object.SetActive(false);
        group = &object.AddComponent<engine::CanvasGroup>();
        auto& fader = object.AddComponent<ABCanvasFader>();
        testing::SetField(fader, "cg", engine::Ref<engine::CanvasGroup>(group));
        testing::SetField(fader, "aState", 1.0f);
        testing::SetField(fader, "bState", 0.0f);
        testing::SetField(fader, "blockStateA", true);  // a shown cover keeps touches off the game
        testing::SetField(fader, "durationSpeedToA", 0.5f);
        testing::SetField(fader, "durationSpeedToB", 0.5f);
        Cover& cover = object.AddComponent<Cover>();
        testing::SetField(cover, "screenTweener", engine::Ref<ABTweener>(&fader));
        testing::SetField(cover, "canvasGroup", engine::Ref<engine::CanvasGroup>(group));
        object.SetActive(true);
        return cover;
    }
    engine::CanvasGroup* group = nullptr;
};

TEST_F(CoverTest, ShowDuringHidingBringsTheCoverBackAndKeepsTouchesBlocked) {
    LevelLoadingScreen& cover = MakeCover<LevelLoadingScreen>();
    int shown = 0, hidden = 0;
    cover.ShowTweeningEnd.Subscribe(nullptr, [&] { ++shown; });
    cover.HideTweeningEnd.Subscribe(nullptr, [&] { ++hidden; });
    cover.ForceShow();
    cover.Hide();
    EXPECT_TRUE(cover.BlocksTouches());
    RunFrames(12);  // 0.2 s into hiding
    cover.Show();
    // One second is twice the fade time, so both the return to full alpha and a leftover release
    // from the interrupted hide would have happened by now.
    RunFrames(60);  // well past the release that the hide had planned
    EXPECT_TRUE(cover.BlocksTouches()) << "the earlier hide must not release touches";
    EXPECT_NEAR(group->Alpha(), 1, 0.001f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);

    // The counterpart without interruption: a hide left to finish does release touches and reports
    // its end once.
    cover.Hide();
    RunFrames(60);
    EXPECT_FALSE(cover.BlocksTouches());
    EXPECT_EQ(hidden, 1);
}

TEST_F(CoverTest, TheStartCoverWaitsForItsMinimumAndForTheWorld) {
    struct Case {
        float generatedAt;
        float hidingBeginsAt;
    };
    // Hiding begins at the later of two seconds and the world's completion: a world ready at 0.5
    // still waits until 2, one ready at 3 holds the cover until 3.
    for (Case c : {Case{0.5f, 2}, Case{3, 3}}) {
        StartLoadingScreen& cover = MakeCover<StartLoadingScreen>();
        EXPECT_FLOAT_EQ(group->Alpha(), 1);  // shown from the first frame
        float elapsed = 0;
        bool generated = false;
        // The five second cap ends the loop if the cover never stops waiting; the elapsed time is
        // then far from either expected value and the check below fails.
        while (cover.IsWaiting() && elapsed < 5) {
            if (!generated && elapsed >= c.generatedAt) {
                Hub::WorldGenerationCompleted.Publish();
                generated = true;
            }
            RunFrames(1);
            elapsed += 1.0f / 60;
        }
        EXPECT_NEAR(elapsed, c.hidingBeginsAt, 0.05f) << c.generatedAt;
        cover.Owner().Destroy();
        RunFrames(1);
    }
}

struct BannerSizeCase {
    float heightInDp, dpi;
    int windowWidth;
    float pixels, canvasUnits;
};

TEST(BannerSizeCalculatorTest, TheBannerHeightIsScaledByTheScreenDensityAndTheCanvasScale) {
    const BannerSizeCase cases[] = {
        {50, 480, 2160, 150, 75},  // three pixels a point, two screen pixels a canvas unit
        {50, 160, 1080, 50, 50},
        {90, 240, 540, 135, 270},
    };
    // Pixels are dp * dpi / 160 and canvas units are pixels * 1080 / window width. The last row
    // gives 90 * 240 / 160 = 135 pixels, then 135 * 1080 / 540 = 270 units.
    for (const BannerSizeCase& c : cases) {
        BannerSizeCalculator::SetHeightSource([&c] { return c.heightInDp; });
        BannerSizeCalculator::SetDpiSource([&c] { return c.dpi; });
        engine::Screen::SetWindowSize(c.windowWidth, c.windowWidth * 16 / 9);
        const BannerSizeCalculator calculator;
        EXPECT_FLOAT_EQ(calculator.GetBannerHeightInPixels(), c.pixels) << c.dpi;
        EXPECT_FLOAT_EQ(calculator.GetBannerHeightInCanvasUnits(nullptr), c.canvasUnits) << c.windowWidth;
    }
    // The sources outlive this test and capture entries of a local array by reference, so they
    // must be cleared before it returns.
    BannerSizeCalculator::SetHeightSource(nullptr);
    BannerSizeCalculator::SetDpiSource(nullptr);
    engine::Screen::SetWindowSize(engine::Screen::kDefaultWindowWidth, engine::Screen::kDefaultWindowHeight);
    EXPECT_EQ(BannerSizeCalculator().GetBannerHeightInPixels(), 0) << "no banner reported, no strip";
}

}  // namespace
}  // namespace foundation
