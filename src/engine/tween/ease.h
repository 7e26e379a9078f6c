// Easing curves: how a tween's progress through one loop maps to the share of the way it has moved.
#pragma once

#include <cmath>

namespace engine {

/// The shape of a tween's motion over one loop. Every curve starts exactly at 0 and ends exactly at 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// Tuning of the curves that take a parameter; NaN means "the curve's own default".
struct EaseShape {
    /// Back: how far it overshoots (1.70158 by default). Elastic: the amplitude (at least 1). Flash: the number of
    /// flashes (rounded to an odd count, so that the last one lands on the end value; 3 by default).
    float overshoot = NAN;
    /// Elastic: the period of the oscillation as a share of the duration (0.3, or 0.45 for in-out).
    float period = NAN;
};

/// Evaluation of easing curves.
class Easing {
public:
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticPeriod = 0.3f;
    static constexpr float kElasticInOutPeriod = 0.45f;
    static constexpr int kFlashCount = 3;

    /// The eased share for a progress `t`; t is clamped to [0, 1] and the end points are exact.
    static float Evaluate(Ease ease, float t, EaseShape shape = {});
};

}  // namespace engine
