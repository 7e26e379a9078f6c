/*
 * Draws every random number from one shared four-word state. Seed fills the state, NextBits
 * advances it, and the floats, integers, vectors and rotations are built on top. Each draw moves
 * the sequence on, so adding or removing one changes all later results for the same seed.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {
namespace {

uint64_t gState[4];

// Advances the caller's variable, so repeated calls give Seed four different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Seeds during static initialisation, because a state of four zeros would yield zeros forever.
struct DefaultSeed {
    DefaultSeed() { Random::Seed(1); }
} gDefaultSeed;

}  // namespace

void Random::Seed(uint64_t seed) {
    for (uint64_t& word : gState)
        word = SplitMix(seed);
}

uint64_t Random::NextBits() {
    const uint64_t result = Rotl(gState[1] * 5, 7) * 9;
    const uint64_t t = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened first, since the difference of two ints can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales 32 random bits to the span: with a span of 6, the draw 0x80000000 gives 3 and the
    // highest gives 5.
    return static_cast<int>(min + static_cast<int64_t>(((NextBits() >> 32) * span) >> 32));
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vec3 Random::InsideUnitSphere() {
    while (true) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Vec3 Random::OnUnitSphere() {
    while (true) {
        Vec3 p = InsideUnitSphere();
        float length = glm::length(p);
        // Draws again near the centre, where dividing by a tiny length would be inaccurate or
        // divide by zero.
        if (length > 1e-3f)
            return p / length;
    }
}

Vec2 Random::InsideUnitCircle() {
    while (true) {
        Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

Quat Random::Rotation() {
    return math::Euler({Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f)});
}

}  // namespace engine
