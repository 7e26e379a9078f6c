// Value ranges that roll a random value (audio volume and pitch), and ids for configuration assets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/fields.h"

namespace foundation {

/// A float range with the limits an editor slider offers; `Roll` draws a value in it, both ends included.
class RangedFloat {
public:
    RangedFloat() = default;
    RangedFloat(float minValue, float maxValue, float rangeMin, float rangeMax)
        : MinValue(minValue), MaxValue(maxValue), _rangeMin(rangeMin), _rangeMax(rangeMax) {}

    float Roll() const;
    float Min() const { return MinValue; }
    void SetMin(float value) { MinValue = value; }
    float Max() const { return MaxValue; }
    void SetMax(float value) { MaxValue = value; }
    float RangeMin() const { return _rangeMin; }
    float RangeMax() const { return _rangeMax; }

    void Describe(engine::Fields& fields);

    float MinValue = 0;
    float MaxValue = 0;

private:
    float _rangeMin = 0;
    float _rangeMax = 0;
};

/// An integer range; the constructor keeps only the range itself, not the slider limits.
class RangedInt {
public:
    RangedInt() = default;
    RangedInt(int32_t minValue, int32_t maxValue, int32_t /*rangeMin*/, int32_t /*rangeMax*/)
        : MinValue(minValue), MaxValue(maxValue) {}

    void Describe(engine::Fields& fields);

    int32_t MinValue = 0;
    int32_t MaxValue = 0;

private:
    int32_t _rangeMin = 0;
    int32_t _rangeMax = 0;
};

/// Random ids of upper-case letters and digits (pet ids are eight of them).
class RandomIdGenerator {
public:
    static constexpr std::string_view symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    /// `length` symbols, each drawn uniformly from the engine's random source; empty for 0 or less.
    static std::string Generate(int length);
};

}  // namespace foundation
