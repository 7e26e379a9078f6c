/*
 * Samples the easing curves over their whole range and checks what they share: exact ends,
 * clamping outside 0 to 1 and no jumps between. Single values then pin down the shape of
 * individual curves, and the back curves are measured for how far they leave the range. Evaluate
 * needs no set-up, so the tests do not depend on each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"

namespace engine {
namespace {

// The sweep covers just the curves listed here; a new one has to be added by hand to have its ends
// and continuity tested.
constexpr Ease kEveryEase[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,     Ease::InFlash,    Ease::OutFlash,     Ease::InOutFlash,
};

TEST(EaseTest, EveryCurveStartsAndEndsExactlyAndIsContinuousInside) {
    for (Ease ease : kEveryEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(Easing::Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1), 1.0f);
        // Times outside the range give the end values, also for curves that overshoot inside it.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
        // No jump anywhere: neighbouring samples stay close (the steepest curves move ~0.05 per step here).
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            const float value = Easing::Evaluate(ease, static_cast<float>(i) / 1000);
            ASSERT_TRUE(std::isfinite(value));
            // A circular curve is vertical at one end: InCirc climbs from 1 - sqrt(1 - 0.999 *
            // 0.999) = 0.955 to 1 in its last step.
            ASSERT_LT(std::abs(value - previous), 0.08f) << "at " << i;
            previous = value;
        }
    }
}

TEST(EaseTest, CurvesHaveTheirKnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. OutBounce first touches 1 at 1 / 2.75, where
    // 7.5625 * t * t = 1, and InBounce mirrors it. Flash is at 1 after one third and back at 0
    // after two.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
        {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
        {Ease::Flash, 1.0f / 3, 1.0f},
        {Ease::Flash, 2.0f / 3, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsBothWaysAndFollowsItsParameter) {
    float outMax = 0, inMin = 0, inOutMin = 0, inOutMax = 0, gentleMax = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000;
        outMax = std::max(outMax, Easing::Evaluate(Ease::OutBack, t));
        inMin = std::min(inMin, Easing::Evaluate(Ease::InBack, t));
        inOutMin = std::min(inOutMin, Easing::Evaluate(Ease::InOutBack, t));
        inOutMax = std::max(inOutMax, Easing::Evaluate(Ease::InOutBack, t));
        // For the usual cubic back curve the peak is 1 + 4s^3 / (27(s + 1)^2), so an overshoot of
        // 0.5 passes the end by less than one percent.
        gentleMax = std::max(gentleMax, Easing::Evaluate(Ease::OutBack, t, {0.5f}));
    }
    // With the standard overshoot of 1.70158 the curve passes its end by about 10 percent.
    EXPECT_NEAR(outMax, 1.1f, 0.005f);
    EXPECT_NEAR(inMin, -0.1f, 0.005f);
    EXPECT_LT(inOutMin, -0.05f);
    EXPECT_GT(inOutMax, 1.05f);
    EXPECT_GT(gentleMax, 1.0f);
    EXPECT_LT(gentleMax, outMax);
}

}  // namespace
}  // namespace engine
