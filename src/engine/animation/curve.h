// Keyframed float curves and colour gradients, shared by clips and particle systems.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/core/math.h"

namespace engine {

/// How a key's value leads to the next key's value.
enum class Tangent {
    Linear,  ///< a straight line to the next key
    Step,    ///< holds until the next key
    Smooth,  ///< a cubic through the neighbours, flat at the first and last key
};

/// One key of a curve.
struct Keyframe {
    float time = 0;
    float value = 0;
    Tangent tangent = Tangent::Linear;

    void Describe(Fields& fields);
};

/// A float over time; before the first key and after the last it holds the end values.
struct Curve {
    std::vector<Keyframe> keys;  ///< sorted by time

    /// The value at `time`; zero for a curve without keys.
    float Evaluate(float time) const;
    float StartTime() const { return keys.empty() ? 0 : keys.front().time; }
    float EndTime() const { return keys.empty() ? 0 : keys.back().time; }
    bool IsEmpty() const { return keys.empty(); }
    /// Sorts the keys by time (content may list them in any order).
    void Sort();
    /// A curve that is `value` everywhere.
    static Curve Constant(float value);
    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Line(float t0, float v0, float t1, float v1);

    void Describe(Fields& fields);
};

/// One colour of a gradient.
struct GradientKey {
    float time = 0;
    Color color;

    void Describe(Fields& fields);
};

/// Colours over [0, 1], blended linearly between keys; white when empty.
struct Gradient {
    std::vector<GradientKey> keys;  ///< sorted by time

    Color Evaluate(float time) const;
    void Describe(Fields& fields);
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::Tangent, {0, "Linear"}, {1, "Step"}, {2, "Smooth"});
