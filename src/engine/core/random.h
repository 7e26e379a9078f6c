// The process's one seeded random source, so that the same seed gives the same run.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

/// Deterministic pseudo-random numbers (xoshiro256**), seeded once per run.
class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t NextBits();
    /// A float in [0, 1], both ends included.
    static float Value();
    /// An integer in [min, max): the maximum is excluded; min when the range is empty.
    static int Range(int min, int max);
    /// A float in [min, max]: both ends included.
    static float Range(float min, float max);
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static Vec2 InsideUnitCircle();
    static Quat Rotation();
};

}  // namespace engine
