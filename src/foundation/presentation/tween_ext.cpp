/*
 * Computes the in-between values of tweens without keeping any state. DoOperation picks the
 * formula by TweenType: floats and colours support MoveTowards and Lerp, vectors also InOutBack,
 * and other types throw. The caller supplies `t`, for instance from Progress when it is a
 * fraction.
 */
#include "foundation/presentation/tween_ext.h"

#include <algorithm>
#include <stdexcept>

namespace foundation {

namespace {

// The back ease's overshoot, 1.70158, widened by 1.525 for the in-and-out form.
constexpr float kBackOvershoot = 2.5949095f;

// Being marked noreturn lets the default branches end without a return value. The text passed in
// names the value type in the error.
[[noreturn]] void NotImplemented(const char* value) {
    throw std::logic_error(std::string("TweenExt::DoOperation: has no operation for ") + value);
}

template <class V>
V MoveVector(const V& from, const V& to, float maxDelta) {
    V delta = to - from;
    float distance = glm::length(delta);
    // The zero test protects the division below when `maxDelta` is negative, a case the first test
    // does not catch. From (0, 0) to (3, 4) with a step of 2, the distance is 5 and the result
    // (1.2, 1.6).
    if (distance <= maxDelta || distance == 0)
        return to;
    return from + delta / distance * maxDelta;
}

}  // namespace

float TweenExt::DoOperation(TweenType type, float start, float end, float t) {
    switch (type) {
        case TweenType::MoveTowards:
            return MoveTowards(start, end, t);
        case TweenType::Lerp:
            return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        default:
            NotImplemented("float");
    }
}

/// The two- and three-vector operations are the same but for the vector's size.
template <class V>
V TweenExt::VectorOperation(TweenType type, const V& start, const V& end, float t, const char* name) {
    switch (type) {
        case TweenType::MoveTowards:
            return MoveVector(start, end, t);
        case TweenType::Lerp:
            return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        case TweenType::InOutBack:
            return EaseInOut(start, end, t);
        default:
            NotImplemented(name);
    }
}

engine::Vec2 TweenExt::DoOperation(TweenType type, const engine::Vec2& start, const engine::Vec2& end, float t) {
    return VectorOperation(type, start, end, t, "Vector2");
}

engine::Vec3 TweenExt::DoOperation(TweenType type, const engine::Vec3& start, const engine::Vec3& end, float t) {
    return VectorOperation(type, start, end, t, "Vector3");
}

engine::Color TweenExt::DoOperation(TweenType type, const engine::Color& start, const engine::Color& end, float t) {
    switch (type) {
        case TweenType::MoveTowards:
            return MoveTowards(start, end, t);
        case TweenType::Lerp: {
            float k = std::clamp(t, 0.0f, 1.0f);
            return {start.r + (end.r - start.r) * k, start.g + (end.g - start.g) * k, start.b + (end.b - start.b) * k,
                    start.a + (end.a - start.a) * k};
        }
        default:
            NotImplemented("Color");
    }
}

// Each half of the run has its own cubic, and they meet at the midpoint when t is 0.5. From 0 to
// 10, t of 0.25 gives about -1 and 0.75 about 11, so callers must accept values outside the two
// ends. At t of 1 the result is the end value.
float TweenExt::BackEaseInOut(float start, float end, float t) {
    float u = std::min(t, 1.0f) * 2;
    float d = end - start;
    if (u < 1)
        return start + d / 2 * u * u * ((kBackOvershoot + 1) * u - kBackOvershoot);
    u -= 2;
    return start + d / 2 * (u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 2);
}

engine::Vec2 TweenExt::EaseInOut(const engine::Vec2& start, const engine::Vec2& end, float t) {
    return {BackEaseInOut(start.x, end.x, t), BackEaseInOut(start.y, end.y, t)};
}

engine::Vec3 TweenExt::EaseInOut(const engine::Vec3& start, const engine::Vec3& end, float t) {
    return {BackEaseInOut(start.x, end.x, t), BackEaseInOut(start.y, end.y, t), BackEaseInOut(start.z, end.z, t)};
}

float TweenExt::MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta)
        return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

// Each channel steps by itself, so with a step of 0.1 a red gap of 0.1 closes in one call while a
// green gap of 0.5 needs about five. Vectors instead move along a straight line.
engine::Color TweenExt::MoveTowards(const engine::Color& from, const engine::Color& to, float maxDelta) {
    return {MoveTowards(from.r, to.r, maxDelta), MoveTowards(from.g, to.g, maxDelta),
            MoveTowards(from.b, to.b, maxDelta), MoveTowards(from.a, to.a, maxDelta)};
}

engine::Vec3 TweenExt::ClampToPositive(const engine::Vec3& value) {
    return {std::max(value.x, 0.0f), std::max(value.y, 0.0f), std::max(value.z, 0.0f)};
}

// The ratio is not capped: 3 s of a 2 s run gives 1.5. Lerp and the back ease limit it to 1
// themselves.
float TweenExt::Progress(double elapsed, float duration) {
    if (duration <= 0)
        return 1;
    return static_cast<float>(elapsed / duration);
}

}  // namespace foundation
