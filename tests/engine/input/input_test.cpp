/*
 * Feeds injected keys, fingers, text, focus and quit requests into Input and checks what a frame
 * makes of them. Injected input is read back after a frame has run, and the event list then covers
 * that frame alone. Held keys act as two virtual fingers, one for each half of the view, that drag
 * while the key stays down.
 */
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

namespace engine::testing {
namespace {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        Input::Reset();
        // Comes after the engine and input resets, so that each test installs input on a clean
        // state.
        Input::Install();
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
    // Dereferences the finger without a check, so the finger must be down; the test asserts that
    // first.
    static Vec2 ViewportOf(int finger) { return Screen::ScreenToViewport(Input::FindFinger(finger)->position); }
};

TEST_F(InputTest, KeysHoldAndDragOneFingerOnEachHalfAtOnce) {
    Input::InjectKeyDown(Key::W);
    Input::InjectKeyDown(Key::Left);
    RunFrames(1);
    ASSERT_TRUE(Input::FindFinger(Input::kLeftKeysFinger));
    ASSERT_TRUE(Input::FindFinger(Input::kRightKeysFinger));
    EXPECT_EQ(ViewportOf(Input::kLeftKeysFinger), Vec2(0.25f, 0.5f));
    EXPECT_EQ(ViewportOf(Input::kRightKeysFinger), Vec2(0.75f, 0.5f));

    const float second = 1.0f;
    // The first frame only put the fingers down at the centres of their halves. These ten frames
    // of 0.1 s add exactly one second of drag.
    RunFrames(10, second / 10);
    Vec2 left = ViewportOf(Input::kLeftKeysFinger), right = ViewportOf(Input::kRightKeysFinger);
    EXPECT_NEAR(left.y, 0.5f + Input::kKeyFingerSpeed * Screen::kAspect, 1e-4f);  // W drags up
    EXPECT_FLOAT_EQ(left.x, 0.25f);
    EXPECT_NEAR(right.x, 0.75f - Input::kKeyFingerSpeed, 1e-4f);  // the left arrow drags left, past the middle
    EXPECT_FLOAT_EQ(right.y, 0.5f);
    RunFrames(10, second / 10);
    EXPECT_FLOAT_EQ(ViewportOf(Input::kRightKeysFinger).x, 0.0f);  // but not out of the view

    Input::InjectKeyUp(Key::W);
    RunFrames(1);
    EXPECT_FALSE(Input::FindFinger(Input::kLeftKeysFinger));
    ASSERT_EQ(Input::FingerEvents().size(), 1u);  // the right finger rests at the edge; the left one lifted
    EXPECT_EQ(Input::FingerEvents()[0].action, FingerAction::Up);
    EXPECT_EQ(Input::FingerEvents()[0].id, Input::kLeftKeysFinger);
    EXPECT_TRUE(Input::FindFinger(Input::kRightKeysFinger));

    Input::StartTextInput();  // typing: the keys stop driving fingers
    Input::InjectText("a");
    RunFrames(1);
    // The left arrow was never released; starting text input alone lifts its finger.
    EXPECT_FALSE(Input::FindFinger(Input::kRightKeysFinger));
    EXPECT_EQ(Input::TypedText(), "a");
}

TEST_F(InputTest, InjectedFingersKeepTheirOrderWithinAFrameAndFocusLossLiftsThem) {
    Input::InjectFingerDown(0, {0.5f, 0.5f});
    Input::InjectFingerMove(0, {0.6f, 0.5f});
    Input::InjectFingerUp(0);
    Input::InjectFingerDown(4, {0.1f, 0.1f});
    RunFrames(1);
    const auto& events = Input::FingerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].action, FingerAction::Down);
    // Fingers are injected in viewport coordinates from 0 to 1, while events carry screen
    // positions.
    EXPECT_EQ(events[1].position, Screen::ViewportToScreen({0.6f, 0.5f}));
    EXPECT_EQ(events[2].action, FingerAction::Up);
    // Finger 0 went down and up within the frame, so only finger 4 is still held.
    EXPECT_EQ(Input::Fingers().size(), 1u);

    Input::InjectFocus(false);
    RunFrames(1);
    // The optional holds false here, which differs from being empty. It is empty again a frame
    // later, as the last check shows.
    EXPECT_EQ(Input::FocusChange(), false);
    EXPECT_TRUE(Input::Fingers().empty());
    ASSERT_EQ(Input::FingerEvents().size(), 1u);
    EXPECT_EQ(Input::FingerEvents()[0].action, FingerAction::Cancel);
    Input::InjectQuit();
    RunFrames(1);
    EXPECT_TRUE(Input::QuitRequested());
    EXPECT_FALSE(Input::FocusChange().has_value());
}

}  // namespace
}  // namespace engine::testing
