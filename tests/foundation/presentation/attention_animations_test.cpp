// The offers' attention loops: the moves of one cycle and its rest, pausing and resuming with the object, nothing
// built before the first frame, and the upgrade button's double pulse starting afresh from scale one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_fixture.h"
#include "engine/ui/rect_transform.h"
#include "foundation/field_setter.h"
#include "foundation/presentation/attention_animations.h"

namespace foundation {
namespace {

constexpr float kStep = 0.025f;

class AttentionAnimationTest : public engine::testing::TweenTest {
protected:
    void TearDown() override {
        TearDownScene();
        TweenTest::TearDown();
    }
    template <class T>
    T& Make(bool active = true) {
        engine::SceneObject& object = TestScene().CreateObject("Offer");
        object.SetActive(false);
        rect = &object.AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({0, 100});
        T& animation = object.AddComponent<T>();
        object.SetActive(active);
        return animation;
    }
    /// The turn about z between -180 and 180 degrees.
    static float ZDegrees(const engine::SceneObject& object) {
        return std::remainder(object.LocalEulerAngles().z, 360.0f);
    }
    static void Seconds(float seconds) { RunFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }

    engine::RectTransform* rect = nullptr;
};

TEST_F(AttentionAnimationTest, AHopMovesUpDownAndSettlesThenRests) {
    auto& hop = Make<ShakePositionAnimation>();
    testing::SetField(hop, "ease", engine::Ease::Linear);
    RunFrames(1, 0);  // the first frame builds the loop from where the object stands
    // With the defaults: 8 up, 8 down, 4 up, 3.2 down and back, 0.3 s each, then a second at rest.
    const std::vector<float> heights = {108, 92, 104, 96.8f, 100, 100, 100, 108};
    for (size_t i = 0; i < heights.size(); ++i) {
        Seconds(i < 5 ? 0.3f : i < 7 ? 0.5f : 0.3f);
        EXPECT_NEAR(rect->AnchoredPosition().y, heights[i], 0.05f) << "after step " << i;
    }
}

TEST_F(AttentionAnimationTest, TheEaseSpansTheWholeCycleWithItsRest) {
    Make<ShakePositionAnimation>();  // out-quad by default
    RunFrames(1, 0);
    Seconds(0.65f);
    // 0.65 s of the 2.5 s cycle, eased as a whole, is 1.131 s into it: late in the fourth move, from 104 to 96.8,
    // which eases out on its own as every move does.
    const auto outQuad = [](float t) { return 1 - (1 - t) * (1 - t); };
    const float cycleTime = 2.5f * outQuad(0.65f / 2.5f);
    const float expected = 104 + (96.8f - 104) * outQuad((cycleTime - 0.9f) / 0.3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, expected, 0.05f);
}

TEST_F(AttentionAnimationTest, DisablingPausesTheLoopAndEnablingResumesIt) {
    auto& hop = Make<ShakePositionAnimation>();
    testing::SetField(hop, "ease", engine::Ease::Linear);
    RunFrames(1, 0);
    Seconds(0.15f);
    const float halfway = rect->AnchoredPosition().y;
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 108);
    hop.Owner().SetActive(false);
    Seconds(1);
    hop.Owner().SetActive(true);
    RunFrames(1, 0);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, halfway);
    Seconds(0.15f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 108, 0.05f) << "the first hop ends where it would have";
}

TEST_F(AttentionAnimationTest, NothingIsBuiltBeforeTheFirstFrame) {
    auto& hop = Make<ShakePositionAnimation>(false);
    RunFrames(5, kStep);
    EXPECT_FALSE(hop.IsBuilt());
    rect->SetAnchoredPosition({0, 40});  // the rest is taken when the first frame comes
    hop.Owner().SetActive(true);
    EXPECT_FALSE(hop.IsBuilt()) << "enabling alone builds nothing";
    testing::SetField(hop, "ease", engine::Ease::Linear);
    RunFrames(1, 0);
    EXPECT_TRUE(hop.IsBuilt());
    Seconds(0.3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 48, 0.05f);
}

TEST_F(AttentionAnimationTest, TheOtherLoopsMoveTheirOwnProperty) {
    auto& wiggle = Make<ShakeRotationAnimation>();
    testing::SetField(wiggle, "angle", 10.0f);
    testing::SetField(wiggle, "ease", engine::Ease::Linear);
    engine::SceneObject& wiggled = wiggle.Owner();
    auto& bounce = Make<ShakeScaleAnimation>();
    testing::SetField(bounce, "ease", engine::Ease::Linear);
    engine::SceneObject& bounced = bounce.Owner();
    auto& pulse = Make<ScaleAnimation>();
    engine::SceneObject& pulsed = pulse.Owner();
    RunFrames(1, 0);
    // Each of their four moves lasts 1.5 s / 4; the pulse scales for 1 s / 2 and comes back as a yoyo.
    Seconds(0.375f);
    EXPECT_NEAR(ZDegrees(wiggled), 10, 0.1f);
    EXPECT_NEAR(bounced.LocalScale().x, 1.2f, 0.001f);
    Seconds(0.125f);
    EXPECT_NEAR(pulsed.LocalScale().x, 1.2f, 0.001f) << "out in 0.5 s";
    Seconds(0.25f);
    EXPECT_NEAR(ZDegrees(wiggled), -10, 0.1f);
    EXPECT_NEAR(bounced.LocalScale().x, 1, 0.001f);
    Seconds(0.25f);
    EXPECT_NEAR(pulsed.LocalScale().x, 1, 0.001f) << "and back in 0.5 s";
    Seconds(0.125f);
    EXPECT_NEAR(bounced.LocalScale().x, 1.1f, 0.001f);
    Seconds(0.375f);
    EXPECT_NEAR(ZDegrees(wiggled), 0, 0.1f);
    EXPECT_NEAR(bounced.LocalScale().x, 1, 0.001f);
}

TEST_F(AttentionAnimationTest, TheUpgradeButtonPulsesTwiceThenRestsAndStartsAgainFromScaleOne) {
    auto& upgrade = Make<VipImproveButtonAnimation>();
    engine::SceneObject& button = upgrade.Owner();
    testing::SetField(upgrade, "ease", engine::Ease::Linear);
    button.SetActive(false);
    button.SetActive(true);  // the loop is built at every enable, with the ease it has then
    Seconds(0.5f);
    EXPECT_NEAR(button.LocalScale().x, 1.1f, 0.001f) << "out";
    Seconds(0.5f);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.001f) << "and back";
    Seconds(0.25f);
    EXPECT_NEAR(button.LocalScale().x, 1, 0.001f) << "at rest";
    Seconds(0.5f);
    EXPECT_NEAR(button.LocalScale().x, 1.05f, 0.001f) << "the next cycle";
    button.SetActive(false);
    EXPECT_FALSE(upgrade.Loop().IsActive()) << "a disabled button's loop is dropped";
    button.SetActive(true);
    EXPECT_FLOAT_EQ(button.LocalScale().x, 1);
    Seconds(0.25f);
    EXPECT_NEAR(button.LocalScale().x, 1.05f, 0.001f);
}

}  // namespace
}  // namespace foundation
