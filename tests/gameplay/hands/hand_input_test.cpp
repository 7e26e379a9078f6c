// The touch areas on the real pointer path: a tap against a hold, the drag measured in area widths and clamped per
// axis, one finger per area, presses lost to a pause, and the merged input that forwards the first hold only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/field_setter.h"
#include "gameplay/input/hand_input.h"

namespace gameplay::testing {
namespace {

using engine::Input;
using engine::Vec2;
using foundation::testing::SetField;

// The length of one test frame, used to turn seconds into frames and to bound how late a hold may
// begin.
constexpr float kFrame = 1.0f / 60.0f;
// Half the canvas: each area is 540 canvas units wide and 1920 tall.
constexpr float kAreaWidth = 540;

// The tests read one shared log of events from both areas and, where a test makes it, the merged
// input. An entry joins source, event and finger, as in Left.Down0, so a single comparison checks
// order, source and finger together.
class HandInputTest : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SceneObject& canvas = MakeCanvas();
        left = &MakeArea(canvas, "Left", {0, 0}, {0.5f, 1});
        right = &MakeArea(canvas, "Right", {0.5f, 0}, {1, 1});
    }

    HandInput& MakeArea(engine::SceneObject& canvas, const std::string& name, Vec2 min, Vec2 max) {
        engine::RectTransform& rect = MakeStretched(canvas, name);
        rect.SetAnchors(min, max);
        // Fully transparent, and the area still takes the touches the tests send it.
        rect.Owner().AddComponent<engine::Image>().SetColor({0, 0, 0, 0});
        auto& input = rect.Owner().AddComponent<HandInput>();
        SetField(input, "rectTransform", engine::Ref<engine::RectTransform>(&rect));
        Record(input, name);
        return input;
    }

    // Made only by the test that needs it, since its events go into the same log. The areas were
    // given their log listeners first, in SetUp, which is why Left.Down0 stands before Full.Down0.
    FullScreenInput& MakeFullScreen() {
        engine::SceneObject& object = TestScene().CreateObject("Full");
        object.SetActive(false);
        auto& full = object.AddComponent<FullScreenInput>();
        SetField(full, "inputs", std::vector<engine::Ref<HandInput>>{left, right});
        object.SetActive(true);
        Record(full, "Full");
        return full;
    }

    // A template, so that one function serves both HandInput and FullScreenInput, which offer the
    // same five events.
    template <class Source>
    void Record(Source& input, const std::string& name) {
        // Builds a listener for one kind of event. Name and kind are captured by value because the
        // listener is called long after this function has returned.
        auto note = [this, name](const char* what) {
            return [this, name, what](const PointerEvent& pointer) {
                events.push_back(name + what + std::to_string(pointer->fingerId));
            };
        };
        input.PointerDown.Subscribe(nullptr, note(".Down"));
        input.PointerUp.Subscribe(nullptr, note(".Up"));
        input.PointerHoldStart.Subscribe(nullptr, note(".HoldStart"));
        input.PointerHoldEnd.Subscribe(nullptr, note(".HoldEnd"));
        input.Click.Subscribe(nullptr, note(".Click"));
    }

    // Fingers at canvas points; each takes a frame.
    void Down(int finger, Vec2 at) {
        Input::InjectFingerDown(finger, Viewport(at));
        RunFrames(1);
    }
    void Move(int finger, Vec2 at) {
        Input::InjectFingerMove(finger, Viewport(at));
        RunFrames(1);
    }
    void Up(int finger) {
        Input::InjectFingerUp(finger);
        RunFrames(1);
    }
    // Rounds to the nearest frame: 0.2 s is 12 frames. Plain truncation could lose one when the
    // division comes out just under a whole number.
    static void Wait(float seconds) { RunFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    HandInput* left = nullptr;
    HandInput* right = nullptr;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(HandInputTest, AShortPressIsATapAndALongOneAHoldThatBeginsJustAfterTheClickTime) {
    Down(0, {200, 600});
    Wait(0.1f);
    Up(0);
    // A short press also reports the end of a hold that never started, and the click comes last.
    // Listeners of the hold end must cope with that.
    EXPECT_EQ(events, (Events{"Left.Down0", "Left.Up0", "Left.HoldEnd0", "Left.Click0"}));
    EXPECT_EQ(left->Delta(), Vec2(0));

    events.clear();
    Down(0, {200, 600});
    const double pressed = engine::Time::GameTime();
    double heldAt = -1;
    // Steps one frame at a time and stops at the first held one, so heldAt is exact to a frame.
    // The limit of 15 keeps a hold that fails to start from looping forever.
    for (int frame = 0; frame < 15 && heldAt < 0; ++frame) {
        RunFrames(1);
        if (left->IsPointerHeld())
            heldAt = engine::Time::GameTime();
        EXPECT_EQ(events.size(), heldAt < 0 ? 1u : 2u) << "the hold starts in the frame it is first held";
    }
    EXPECT_GT(heldAt - pressed, HandInput::kDefaultMaxClickDuration);
    // The hold may begin at most one frame after the limit; the extra hundredth of a frame absorbs
    // rounding.
    EXPECT_LE(heldAt - pressed, HandInput::kDefaultMaxClickDuration + kFrame * 1.01);
    Wait(0.1f);
    EXPECT_EQ(events, (Events{"Left.Down0", "Left.HoldStart0"}));
    EXPECT_EQ(left->Delta(), Vec2(0)) << "a still hold drags nowhere";
    Up(0);
    EXPECT_EQ(events, (Events{"Left.Down0", "Left.HoldStart0", "Left.Up0", "Left.HoldEnd0"})) << "too late to click";
}

// The y axis is measured in widths too: 270 units upwards give 0.5, although they are only 0.14 of
// the area's height. A drag of 1.5 along x is cut to 1 while its y of 0.3 stays, so a long drag
// can change direction.
TEST_F(HandInputTest, TheDragCountsInAreaWidthsOnBothAxesAndClampsEachAxisOnItsOwn) {
    struct Case {
        Vec2 drag;  // in area widths
        Vec2 delta;
    };
    for (const Case& c :
         {Case{{1.5f, 0.3f}, {1, 0.3f}}, Case{{0, 0.5f}, {0, 0.5f}}, Case{{-0.25f, -1.2f}, {-0.25f, -1}}}) {
        SCOPED_TRACE(::testing::Message() << c.drag.x << ", " << c.drag.y);
        const Vec2 press{200, 1000};
        Down(0, press);
        EXPECT_FALSE(left->IsPointerHeld());
        Move(0, press + c.drag * kAreaWidth);
        EXPECT_TRUE(left->IsPointerDragged());
        EXPECT_TRUE(left->IsPointerHeld()) << "a moved press is held before the click time";
        RunFrames(1);
        EXPECT_NEAR(left->Delta().x, c.delta.x, 1e-3f);
        EXPECT_NEAR(left->Delta().y, c.delta.y, 1e-3f);
        Up(0);
        EXPECT_NEAR(left->Delta().x, c.delta.x, 1e-3f) << "the release keeps the last drag";
    }
}

TEST_F(HandInputTest, ASecondFingerOnTheSameAreaChangesNothing) {
    Down(0, {200, 600});
    // Drops the first finger's own press from the log, so that whatever appears next must come
    // from the second finger.
    events.clear();
    // Within the first finger's click time, so that a tap of the second would still count as one.
    Down(1, {400, 900});
    Move(1, {450, 950});
    Up(1);
    EXPECT_EQ(events, Events{}) << "neither press, drag, release nor tap of the second finger";
    EXPECT_FALSE(left->IsPointerDragged());
    // Lets the first press outlast the click time. It must become a hold with no drag, which shows
    // that the second finger's movement was not added to it.
    Wait(0.2f);
    EXPECT_EQ(left->Delta(), Vec2(0));
    EXPECT_TRUE(left->IsPointerHeld());
    events.clear();
    Up(0);
    EXPECT_EQ(events, (Events{"Left.Up0", "Left.HoldEnd0"}));
}

TEST_F(HandInputTest, APauseOrALossOfFocusLetsGoOfTheHeldPressOnce) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "pause" : "focus");
        events.clear();
        Down(0, {200, 600});
        // The press has to be a hold by now; the expected log counts on a HoldStart before the
        // release.
        Wait(0.2f);
        // What the engine's broadcast calls on every live component (the test scene is not among the loaded ones).
        if (pause)
            engine::ComponentCalls::Pause(*left, true);
        else
            engine::ComponentCalls::Focus(*left, false);
        EXPECT_EQ(events, (Events{"Left.Down0", "Left.HoldStart0", "Left.Up0", "Left.HoldEnd0"}));
        EXPECT_FALSE(left->IsPointerDown());
        // Resumes before the finger lifts, so the late release reaches a live area and the next
        // round starts from normal conditions.
        if (pause)
            engine::ComponentCalls::Pause(*left, false);
        else
            engine::ComponentCalls::Focus(*left, true);
        Up(0);
        EXPECT_EQ(events.size(), 4u) << "the finger's own release finds nothing to release";
    }
}

TEST_F(HandInputTest, AReleaseIsAnnouncedWhileThePressIsStillTrackedAndOnlyOnce) {
    // A listener of the release sees the finger that lifts; one that lets go of the area on its own meanwhile
    // (a tutorial hiding it) does not make a second release.
    for (bool disableOnUp : {false, true}) {
        SCOPED_TRACE(disableOnUp ? "disabled by a listener" : "plain release");
        events.clear();
        std::vector<bool> downDuring;
        // The listener runs in the middle of the release. Disabling the area there lets go of the
        // press a second way, from inside the first, and the log must still hold one Up and one
        // HoldEnd.
        engine::Subscription up = left->PointerUp.Subscribe(nullptr, [&](const PointerEvent&) {
            downDuring.push_back(left->IsPointerDown());
            if (disableOnUp)
                left->SetEnabled(false);
        });
        engine::Subscription end = left->PointerHoldEnd.Subscribe(
            nullptr, [&](const PointerEvent&) { downDuring.push_back(left->IsPointerDown()); });
        Down(0, {200, 600});
        Wait(0.2f);
        Up(0);
        EXPECT_EQ(downDuring, (std::vector<bool>{true, true}));
        EXPECT_EQ(events, (Events{"Left.Down0", "Left.HoldStart0", "Left.Up0", "Left.HoldEnd0"}));
        EXPECT_FALSE(left->IsPointerDown());
        // Both listeners refer to variables of this round, so they have to be gone before the
        // round ends.
        up.Dispose();
        end.Dispose();
        left->SetEnabled(true);
    }
}

TEST_F(HandInputTest, TheMergedInputPassesTapsAndForwardsOnlyTheFirstOfTwoHolds) {
    FullScreenInput& full = MakeFullScreen();
    Down(0, {200, 600});
    Up(0);
    EXPECT_EQ(events, (Events{"Left.Down0", "Full.Down0", "Left.Up0", "Full.Up0", "Left.HoldEnd0", "Left.Click0",
                              "Full.Click0"}))
        << "a hold end that was never forwarded is not passed on";

    events.clear();
    Down(0, {200, 600});
    Wait(0.2f);
    Down(1, {800, 600});
    Wait(0.2f);
    const engine::Vec2 first = full.GetNormalizedPointerPosition();
    // The position runs from -1 at the canvas's left edge to 1 at its right: 200 / 540 - 1 is
    // -0.63. It is still the first finger's, although the second is holding at x 800.
    EXPECT_NEAR(first.x, 200.0f / 540 - 1, 1e-3f);
    // The later finger lifts first, so a HoldEnd wrongly forwarded for it would show up as
    // Full.HoldEnd1.
    Up(1);
    Up(0);
    std::vector<std::string> merged;
    for (const std::string& event : events) {
        if (event.starts_with("Full.Hold"))
            merged.push_back(event);
    }
    EXPECT_EQ(merged, (Events{"Full.HoldStart0", "Full.HoldEnd0"}));
    EXPECT_EQ(full.GetNormalizedPointerPosition(), Vec2(0));
}

TEST_F(HandInputTest, AnAreaOfNoWidthMeasuresNoDrag) {
    // Both anchors at x 0 leave no width, and a drag measured in widths would then divide by zero.
    // The delta has to stay at zero instead.
    left->Owner().GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {0, 1});
    // Nothing can touch an area of no width, so the press is handed to it directly.
    auto pointer = std::make_shared<engine::PointerEventData>();
    pointer->position = pointer->pressPosition = {10, 10};
    left->OnPointerDown(*pointer);
    // Changes the same event object the area was given. Two frames are less than the click time,
    // so the hold can only come from the area seeing this movement.
    pointer->position = {200, 200};
    RunFrames(2);
    EXPECT_TRUE(left->IsPointerHeld());
    EXPECT_EQ(left->Delta(), Vec2(0));
    left->OnPointerUp(*pointer);
}

}  // namespace
}  // namespace gameplay::testing
