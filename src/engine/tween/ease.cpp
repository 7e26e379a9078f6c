/*
 * Maps progress from 0 to 1 onto an eased value through a choice of curves. Easing::Evaluate
 * settles the two ends itself, fills in unset shape values and then picks the formula. Most
 * families are built from one basic curve: the out form is the in form turned about the centre,
 * and the in-out form joins two half-size copies at 0.5. Back, elastic and flash curves can leave
 * the straight path from 0 to 1 by overshooting or swinging back.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
// Back in-out scales the overshoot so that each half overshoots by about as much as the one-sided curves.
constexpr float kBackInOutScale = 1.525f;

float Power(float t, int exponent) {
    float result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

float InPower(float t, int exponent) {
    return Power(t, exponent);
}

float OutPower(float t, int exponent) {
    return 1 - Power(1 - t, exponent);
}

// Both halves meet at 0.5. With exponent 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
float InOutPower(float t, int exponent) {
    if (t < 0.5f)
        return Power(2 * t, exponent) / 2;
    return 1 - Power(2 - 2 * t, exponent) / 2;
}

// Four pieces of the same parabola, each shifted to its own centre and raised. The scale is the
// span squared, so the first piece reaches exactly 1 at t 1/2.75. The later ones dip to 0.75,
// 0.9375 and 0.984375 and return to 1, which keeps the curve unbroken; changing one constant alone
// would make it jump.
float OutBounce(float t) {
    constexpr float kScale = 7.5625f, kSpan = 2.75f;
    if (t < 1 / kSpan)
        return kScale * t * t;
    if (t < 2 / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

float InElastic(float t, float amplitude, float period) {
    // asin below is only defined for 1 / amplitude up to 1, so a smaller amplitude counts as 1.
    amplitude = std::max(amplitude, 1.0f);
    // Shifts the wave so that the curve ends on 1 whatever the amplitude. For amplitude 1 the
    // shift is a quarter of the period. The period is also a divisor, so it must not be 0.
    const float phase = period / (2 * kPi) * std::asin(1 / amplitude);
    const float u = t - 1;
    return -(amplitude * std::pow(2.0f, 10 * u) * std::sin((u - phase) * (2 * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
    return 1 - InElastic(1 - t, amplitude, period);
}

/// A triangle wave over `count` (odd) half periods: 0 at the start, 1 at the end, flashing in between.
float FlashWave(float t, float flashes) {
    // An even count would end the wave on 0, so 4 becomes 5; 0 and negative counts become 1, a
    // plain ramp. With 5, the value peaks at t 0.2 and is back at 0 at t 0.4.
    int count = std::max(1, static_cast<int>(std::lround(flashes)));
    if (count % 2 == 0)
        ++count;
    const float phase = t * static_cast<float>(count);
    // For t just below 1 the product can round up to the count itself; this keeps it on the last,
    // rising piece.
    const int step = std::min(static_cast<int>(phase), count - 1);
    const float local = phase - static_cast<float>(step);
    return step % 2 == 0 ? local : 1 - local;
}

// NaN marks a value as not set, which leaves 0 usable as a real setting: an overshoot of 0 turns
// InBack into a plain cubic.
float Shaped(float value, float fallback) {
    return std::isnan(value) ? fallback : value;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, EaseShape shape) {
    // Written as a negation so that NaN also gives 0. Fixing both ends here matters for curves
    // that only come near them: the InExpo formula would give about 0.001 at t 0.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    // One field serves three families: the overshoot of the back curves, the amplitude of the
    // elastic ones and the number of flashes.
    const float back = Shaped(shape.overshoot, kBackOvershoot);
    const float amplitude = Shaped(shape.overshoot, 1);
    const float flashes = Shaped(shape.overshoot, kFlashCount);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return (1 - std::cos(kPi * t)) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack:
            // Negative while t is below back / (back + 1), which is the pull backwards. With back
            // 1, t 0.25 gives -0.03125.
            return t * t * ((back + 1) * t - back);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((back + 1) * u + back) + 1;
        }
        case Ease::InOutBack: {
            const float s = back * kBackInOutScale;
            const float u = 2 * t;
            if (u < 1)
                return u * u * ((s + 1) * u - s) / 2;
            // Runs from -1 to 0 over the second half; both formulas give 0.5 where they meet.
            const float v = u - 2;
            return (v * v * ((s + 1) * v + s) + 2) / 2;
        }
        case Ease::InElastic:
            return InElastic(t, amplitude, Shaped(shape.period, kElasticPeriod));
        case Ease::OutElastic:
            return OutElastic(t, amplitude, Shaped(shape.period, kElasticPeriod));
        case Ease::InOutElastic: {
            // The in-out form has its own default period, since each half is squeezed into half
            // the time.
            const float period = Shaped(shape.period, kElasticInOutPeriod);
            return t < 0.5f ? InElastic(2 * t, amplitude, period) / 2
                            : (OutElastic(2 * t - 1, amplitude, period) + 1) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash:
            return FlashWave(t, flashes);
        // In: the flashes grow towards the end. Out: they die down as the value settles on the end.
        case Ease::InFlash:
            return FlashWave(t, flashes) * t;
        case Ease::OutFlash:
            return FlashWave(t, flashes) * (1 - t) + t;
        case Ease::InOutFlash: {
            // Blends from the straight line at both ends to the full wave in the middle, where the
            // strength is 1.
            const float strength = std::sin(kPi * t);
            return FlashWave(t, flashes) * strength + t * (1 - strength);
        }
    }
    // Reached only for a value that matches no case above, which then eases linearly.
    return t;
}

}  // namespace engine
