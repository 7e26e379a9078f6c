/*
 * Drives the event system with injected fingers and checks which object receives the press, the
 * click or the drag. Tap covers simple cases; where the steps between press and release matter, a
 * test injects down, move and up itself and runs a frame after each stage so that it is processed.
 * Clicks of the fixture's buttons are collected by name in the shared list clicks, which tests
 * clear or compare as it grows. The Scrolling fixture adds a list of buttons inside a scroll view,
 * where a tap and a drag compete for the same finger.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

/// Notes the pointer events that reach its object, in order.
class EventLog : public Component, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Has to be set before a pointer event reaches the object, because both handlers write through
    // it unchecked. The vector belongs to the test.
    std::vector<std::string>* log = nullptr;
    void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
};

class Pointer : public UiTest {};

/// Lays text out nowhere; reports a link over the right half of the label.
class LinkOnRightHalf final : public TextRenderer {
public:
    void Build(std::string_view, const TextStyle&, const Rect&, const UiQuad&, UiDrawList&) override {}
    Vec2 PreferredSize(std::string_view, const TextStyle&, float) override { return Vec2(0); }
    std::string LinkAt(std::string_view, const TextStyle&, const Rect& rect, const Vec2& point) override {
        // The comparison is strict, so a point exactly on the centre line counts as no link; the
        // empty string is how a miss is reported.
        return point.x > rect.Center().x ? "terms" : "";
    }
};

TEST_F(Pointer, ALabelPassesTapsToItsButtonUnlessItHasLinksToReport) {
    SceneObject& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "Play", {540, 960});
    auto& label = MakeStretched(button.Owner(), "Label").Owner().AddComponent<Text>();
    label.SetText("PLAY");
    // No renderer is set yet, so the label has no links to report and the tap goes through to the
    // button beneath it.
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    ASSERT_EQ(EventSystem::PressableButtons().size(), 1u);
    EXPECT_EQ(EventSystem::PressableButtons()[0].text, "PLAY");

    LinkOnRightHalf renderer;
    // The renderer is a shared static setting that points at a local object, hence the reset to
    // nullptr before the test ends.
    Text::SetRenderer(&renderer);
    std::vector<std::string> links;
    label.OnLinkClicked().AddListener(nullptr, [&](const std::string& id) { links.push_back(id); });
    Tap({600, 960});
    // This tap lands on the left half, where there is no link. It still must not reach the button,
    // which is why clicks stays at one entry.
    Tap({480, 960});
    Text::SetRenderer(nullptr);
    EXPECT_EQ(links, (std::vector<std::string>{"terms"}));
    EXPECT_EQ(clicks.size(), 1u);  // the label with links takes the taps itself
}

TEST_F(Pointer, TheFrontMostTargetTakesTheTapAndABackdropBlocksEverythingBehind) {
    SceneObject& canvas = MakeCanvas();
    MakeButton(canvas, "Back", {540, 960});
    Button& front = MakeButton(canvas, "Front", {600, 960});  // later sibling: drawn and hit above
    Tap({600, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));
    // Moving Front to the first place among its siblings puts Back on top, so the same point now
    // hits the other button.
    front.Owner().SetAsFirstSibling();
    Tap({600, 960});
    EXPECT_EQ(clicks.back(), "Back");

    // A popup canvas sorted above, with a full-screen dim backdrop under its own button.
    SceneObject& popup = MakeCanvas("Popup", 10);
    MakeStretched(popup, "Backdrop").Owner().AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
    MakeButton(popup, "Close", {540, 400});
    clicks.clear();
    // The backdrop has no click handler, yet it is the first thing hit here, so the tap ends there
    // and neither button of the lower canvas is clicked.
    Tap({600, 960});
    Tap({540, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(EventSystem::Raycast(ScreenPoint({600, 960}))->object->Name(), "Backdrop");
    // Raycast reports what is hit, while TapTarget reports what would be clicked; over the
    // backdrop the first finds an object and the second finds none.
    EXPECT_EQ(EventSystem::TapTarget(ScreenPoint({600, 960})), nullptr);

    std::vector<std::string> pressable;
    for (const PressableButton& button : EventSystem::PressableButtons())
        pressable.push_back(button.name);
    // A button is listed only if a tap on its centre would reach it, so the two covered by the
    // backdrop are left out.
    EXPECT_EQ(pressable, (std::vector<std::string>{"Close"}));
    popup.SetActive(false);
    pressable.clear();
    for (const PressableButton& button : EventSystem::PressableButtons())
        pressable.push_back(button.name);
    EXPECT_EQ(pressable, (std::vector<std::string>{"Back"}));  // Front's centre lies under Back now
}

TEST_F(Pointer, CanvasGroupFlagsActIndependentlyAndIgnoreParentGroupsResetsThem) {
    // One row per flag: the group on Front gets the three settings, and the last two fields say
    // which of the two stacked buttons should then be clicked.
    struct Case {
        const char* what;
        float alpha;
        bool interactable, blocksRaycasts;
        bool frontClicks, backClicks;
    };
    const Case cases[] = {
        {"transparent still catches and clicks", 0, true, true, true, false},
        {"not blocking lets the tap through", 1, true, false, false, true},
        {"not interactable catches but does not click", 1, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        SceneObject& canvas = MakeCanvas(c.what);
        // Both buttons share one position, so a tap can reach Back only if Front lets it through.
        MakeButton(canvas, "Back", {540, 960});
        Button& front = MakeButton(canvas, "Front", {540, 960});
        auto& group = front.Owner().AddComponent<CanvasGroup>();
        group.SetAlpha(c.alpha);
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocksRaycasts);
        Tap({540, 960});
        EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "Front"), c.frontClicks ? 1 : 0);
        EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "Back"), c.backClicks ? 1 : 0);
        // Takes this case's buttons out of the way, so that they cannot catch the tap of the next
        // case.
        canvas.SetActive(false);
    }

    SceneObject& canvas = MakeCanvas("Nested");
    auto& outer = canvas.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    outer.SetInteractable(false);
    Button& inner = MakeButton(canvas, "Inner", {540, 960});
    EXPECT_FLOAT_EQ(CanvasGroup::Of(inner.Owner()).alpha, 0.5f);
    EXPECT_FALSE(inner.IsInteractable());
    inner.Owner().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    // The group on the button keeps its default alpha of 1 and no longer multiplies in the
    // canvas's 0.5; the outer interactable flag is dropped in the same way.
    EXPECT_FLOAT_EQ(CanvasGroup::Of(inner.Owner()).alpha, 1.0f);
    EXPECT_TRUE(inner.IsInteractable());
}

TEST_F(Pointer, AButtonClicksOnlyWhenReleasedOverItAfterItsUpAndSinksWhilePressed) {
    SceneObject& canvas = MakeCanvas();
    Button& a = MakeButton(canvas, "A", {300, 960});
    MakeButton(canvas, "B", {800, 960});
    RectTransform& face = MakeRect(a.Owner(), "Face", {150, 75}, {300, 150});
    std::vector<std::string> log;
    // The log is shared by the pointer handlers and the onClick listener, which makes their
    // relative order visible in one list.
    a.Owner().AddComponent<EventLog>().log = &log;
    a.OnClick().AddListener(nullptr, [&] { log.push_back("onClick"); });
    a.SetFace(&face);

    // Injected input is acted on when a frame runs, so press, slide and release each get a frame
    // of their own.
    Input::InjectFingerDown(0, Viewport({300, 960}));
    RunFrames(1);
    EXPECT_TRUE(a.IsPressed());
    EXPECT_FLOAT_EQ(face.AnchoredPosition().y, 75 - Selectable::kDefaultSinkOffset);
    Input::InjectFingerMove(0, Viewport({800, 960}));  // slides onto B and lifts there
    RunFrames(1);
    EXPECT_FALSE(a.IsPressed());
    EXPECT_FLOAT_EQ(face.AnchoredPosition().y, 75);
    Input::InjectFingerUp(0);
    RunFrames(1);
    EXPECT_TRUE(clicks.empty());
    // The release is reported to the object that was pressed, though the finger is over B by then;
    // neither A nor B gets a click.
    EXPECT_EQ(log, (std::vector<std::string>{"up"}));

    log.clear();
    Tap({300, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"up", "onClick", "click"}));
    a.SetInteractable(false);
    Tap({300, 960});
    // The single entry comes from the tap before the button was disabled; the second tap adds
    // nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
}

TEST_F(Pointer, TwoFingersPressTwoButtonsAtOnce) {
    SceneObject& canvas = MakeCanvas();
    Button& left = MakeButton(canvas, "Left", {270, 500});
    Button& right = MakeButton(canvas, "Right", {810, 500});
    Input::InjectFingerDown(1, Viewport({270, 500}));
    Input::InjectFingerDown(2, Viewport({810, 500}));
    RunFrames(1);
    EXPECT_TRUE(left.IsPressed());
    EXPECT_TRUE(right.IsPressed());
    // Each finger has its own record, looked up by the id used when injecting. It is held on to
    // here and read again after later frames without another lookup.
    auto record = EventSystem::Pointer(2);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->pressed.TryGet(), &right.Owner());
    Input::InjectFingerMove(2, Viewport({820, 510}));
    // One finger lifts in the same frame in which the other moves, and the release must not end
    // the press on Right.
    Input::InjectFingerUp(1);
    RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left"}));
    EXPECT_TRUE(right.IsPressed());
    EXPECT_EQ(record->position, ScreenPoint({820, 510}));  // the record a holder keeps stays live
    Input::InjectFingerUp(2);
    RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));
    EXPECT_TRUE(record->released);
}

class Scrolling : public UiTest {
protected:
    /// A 600 x 1000 viewport over a 600 x 3000 column of ten 300-high rows, each a button.
    void SetUp() override {
        UiTest::SetUp();
        SceneObject& canvas = MakeCanvas();
        RectTransform& view = MakeRect(canvas, "Scroll", {540, 960}, {600, 1000});
        view.Owner().AddComponent<Image>();
        scroll = &view.Owner().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = &view.Owner().CreateChild("Content").AddComponent<RectTransform>();
        // Anchored to the viewport's top edge with the pivot at its own top, the content has y = 0
        // at the start of the list and y = 3000 - 1000 = 2000 at its end. A width delta of 0 keeps
        // it as wide as the viewport.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 3000});
        content->Owner().AddComponent<VerticalLayoutGroup>();
        scroll->SetContent(content);
        for (int i = 0; i < 10; ++i) {
            Button& row = MakeButton(content->Owner(), "Row" + std::to_string(i), {0, 0});
            row.Owner().AddComponent<LayoutElement>().SetPreferredSize({600, 300});
        }
        // The rows are all created at the same spot; this frame lets the layout group place them
        // before a test touches one.
        RunFrames(1);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, ATapOnARowClicksButADragPastTheThresholdScrollsInstead) {
    // The viewport's top edge is at 1460 and a row is 300 high, so this is the centre of the first
    // row.
    const Vec2 rowZero(540, 1460 - 150);
    Input::InjectFingerDown(0, Viewport(rowZero));
    RunFrames(1);
    Input::InjectFingerMove(0, Viewport(rowZero + Vec2(0, EventSystem::kDragThreshold * 0.5f)));
    RunFrames(1);
    Input::InjectFingerUp(0);
    RunFrames(1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row0"}));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);

    Input::InjectFingerDown(0, Viewport(rowZero));
    RunFrames(1);
    // The finger leaves the viewport on the second step, at 1310 + 200 = 1510, and the drag goes
    // on following it.
    for (int step = 1; step <= 4; ++step) {
        Input::InjectFingerMove(0, Viewport(rowZero + Vec2(0, 100.0f * step)));
        RunFrames(1);
    }
    // The first step of 100 only starts the drag, so the content moves by 400 - 100 = 300.
    EXPECT_NEAR(content->AnchoredPosition().y, 300, 1e-3f);  // follows the finger from where the drag began
    float released = content->AnchoredPosition().y;
    Input::InjectFingerUp(0);
    RunFrames(1);
    EXPECT_EQ(clicks.size(), 1u);  // no second click after the drag
    RunFrames(30);
    EXPECT_GT(content->AnchoredPosition().y, released + 10);  // glides on after release
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(Scrolling, NormalizedPositionRoundTripsAndScrollToChildCentresAChild) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // at the top
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    // The normalized value runs from 1 at the top to 0 at the bottom, so the offset is (1 - 0.25)
    // * 2000 = 1500.
    EXPECT_NEAR(content->AnchoredPosition().y, 0.75f * 2000, 1e-2f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 2000, 1e-2f);

    RectTransform& row4 = *content->Owner().Find("Row4")->GetComponent<RectTransform>();
    scroll->ScrollToChild(row4);
    // Row 4 has its centre 4 * 300 + 150 = 1350 below the content's top; bringing it to the
    // viewport's middle, 500 down, takes an offset of 850, within 0 to 2000.
    EXPECT_NEAR(row4.CanvasRect().Center().y, 960, 1e-2f);
    scroll->ScrollToChild(*content->Owner().Find("Row9")->GetComponent<RectTransform>());
    // Centring the last row would take 2850 - 500 = 2350, which is past the limit of 2000.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);  // the end cannot be centred: clamped

    // Dragged past the end, the content springs back.
    scroll->SetVerticalNormalizedPosition(1);
    Vec2 start(540, 1000);
    Input::InjectFingerDown(3, Viewport(start));
    RunFrames(1);
    // A short first move starts the drag, so that the next one, 400 further down, is measured from
    // there.
    Input::InjectFingerMove(3, Viewport(start - Vec2(0, 50)));
    RunFrames(1);
    Input::InjectFingerMove(3, Viewport(start - Vec2(0, 450)));
    RunFrames(1);
    EXPECT_LT(content->AnchoredPosition().y, 0);
    // Following the finger one to one would give -400; the content has to stop short of that by
    // more than the drag threshold.
    EXPECT_GT(content->AnchoredPosition().y, -400 + EventSystem::kDragThreshold);  // rubber band gives less
    Input::InjectFingerUp(3);
    RunFrames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 1);
}

}  // namespace
}  // namespace engine::testing
