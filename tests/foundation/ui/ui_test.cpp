// The popup registry's guards, links that only open web addresses, and the second countdown's display.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "foundation/field_setter.h"
#include "foundation/log_capture.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/widgets.h"
#include "platform/local/local_link_opener.h"

namespace foundation {
namespace {

class TestPopup final : public UIPopup {
public:
    std::string Name() const override { return name; }
    std::string name = "A";
};

class UiTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        TearDownScene();
        Links::SetOpener(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(UiTest, PopupsSortByOrderAndUnknownNamesAreLoggedNotDereferenced) {
    UIManager& manager = TestScene().CreateObject("UI").AddComponent<UIManager>();
    engine::SceneObject& root = TestScene().CreateObject("Popups");
    std::vector<TestPopup*> popups;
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
    const Case cases[] = {{"https://example.org/terms", true}, {"http://example.org", true},
                          {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
                          {"https://a.org; rm -rf ~", false},  {"xdg-open https://a.org", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Links::Open(c.url), c.opened) << c.url;
    EXPECT_EQ(opener.Opened.size(), 2u);
}

TEST_F(UiTest, MissingRectangleIsLoggedAndTimerShowsWholeSecondsRoundedUp) {
    engine::SceneObject& object = TestScene().CreateObject("Label");
    auto& text = object.AddComponent<engine::Text>();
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
    timer.StartCountdown(2.4f);
    std::vector<std::string> shown{text.GetText()};
    for (int i = 0; i < 4; ++i) {
        RunFrames(1, 1.0f);
        shown.push_back(text.GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0", "0"}));
    EXPECT_EQ(expired, 1);
}

}  // namespace
}  // namespace foundation
