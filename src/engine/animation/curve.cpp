/*
 * Evaluates keyframed floats and colours at a given time. Describe sorts the keys by time when
 * values are written, and both Evaluate methods depend on that order without checking it. Code
 * that fills the keys by hand must therefore keep them ordered or, for a Curve, call Sort. Times
 * outside the key range take the nearest end value.
 */
#include "engine/animation/curve.h"

#include <algorithm>

namespace engine {

void Keyframe::Describe(Fields& fields) {
    fields.Required("time", time);
    fields.Required("value", value);
    fields.Optional("tangent", tangent);
}

void Curve::Describe(Fields& fields) {
    fields.Required("keys", keys);
    if (fields.IsWriting())
        Sort();
}

void Curve::Sort() {
    // Stable, so two keys at the same time keep their listed order, which decides the value on
    // each side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Constant(float value) {
    Curve curve;
    curve.keys.push_back({0, value});
    return curve;
}

// The keys are stored as given, not sorted, so t0 must not be greater than t1.
Curve Curve::Line(float t0, float v0, float t1, float v1) {
    Curve curve;
    curve.keys.push_back({t0, v0});
    curve.keys.push_back({t1, v1});
    return curve;
}

namespace {

// Slope at a key for smooth segments: the centred difference of its neighbours, flat at either end.
float SmoothSlope(const std::vector<Keyframe>& keys, size_t index) {
    if (index == 0 || index + 1 >= keys.size())
        return 0;
    // With keys (0, 0), (1, 2) and (3, 6), the slope at the middle key is (6 - 0) / (3 - 0) = 2.
    // Neighbours that almost coincide give a flat slope instead of a division by nearly zero.
    float span = keys[index + 1].time - keys[index - 1].time;
    return span > math::kEpsilon ? (keys[index + 1].value - keys[index - 1].value) / span : 0;
}

}  // namespace

float Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key strictly later than the time. The end checks above have dealt with times
    // at or beyond either end, so this key has a predecessor and both i and i + 1 are valid. Of
    // several keys sharing the exact time, the last one starts the segment.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& key) { return t < key.time; });
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    float span = b.time - a.time;
    // A segment too short to divide by jumps straight to its later key, whatever its tangent.
    if (span <= math::kEpsilon || a.tangent == Tangent::Step)
        return span <= math::kEpsilon ? b.value : a.value;
    float t = (time - a.time) / span;
    if (a.tangent == Tangent::Linear)
        return a.value + (b.value - a.value) * t;
    // Cubic Hermite between the two keys.
    float m0 = SmoothSlope(keys, i) * span;
    // Slopes are per unit of time while t runs from 0 to 1, hence the scaling by span. For the
    // keys (0, 0), (1, 2), (3, 6) at time 0.5, m0 is 0 and m1 is 2, so the result is 0.5 * 2 -
    // 0.125 * 2 = 0.75.
    float m1 = SmoothSlope(keys, i + 1) * span;
    float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * m1;
}

void GradientKey::Describe(Fields& fields) {
    fields.Required("time", time);
    fields.Required("color", color);
}

void Gradient::Describe(Fields& fields) {
    fields.Required("keys", keys);
    if (fields.IsWriting()) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
    }
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty())
        return Color::White();
    if (time <= keys.front().time)
        return keys.front().color;
    if (time >= keys.back().time)
        return keys.back().color;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const GradientKey& a = keys[i];
        const GradientKey& b = keys[i + 1];
        // Earlier segments were passed over, so the time is at or after a.time here. Between keys
        // at 0.2 and 0.6, time 0.3 blends a quarter of the way; a span too small to divide by
        // takes the later colour.
        if (time < b.time) {
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > math::kEpsilon ? (time - a.time) / span : 1);
        }
    }
    return keys.back().color;
}

}  // namespace engine
