// The value operations every two-state tweener steps with: move towards, clamped lerp and the back ease.
#pragma once

#include <cstdint>

#include "engine/content/fields.h"
#include "engine/core/math.h"

namespace foundation {

/// The two ends of a two-state tweener.
enum class ABState : int32_t { AState = 0, BState = 1 };

/// How a tweener turns time into a value.
enum class TweenType : int32_t { MoveTowards = 0, Lerp = 1, InOutBack = 5, CustomCurve = 6 };

/// Static operations on floats, vectors and colours.
class TweenExt {
public:
    /// One step of `type` from `start` towards `end` with parameter `t` (a distance for MoveTowards, a fraction
    /// otherwise). Throws std::logic_error for a type the value does not support.
    static float DoOperation(TweenType type, float start, float end, float t);
    static engine::Vec2 DoOperation(TweenType type, const engine::Vec2& start, const engine::Vec2& end, float t);
    static engine::Vec3 DoOperation(TweenType type, const engine::Vec3& start, const engine::Vec3& end, float t);
    static engine::Color DoOperation(TweenType type, const engine::Color& start, const engine::Color& end, float t);

    /// Back ease in and out: overshoots both ends a little; t is clamped at 1 only.
    static float BackEaseInOut(float start, float end, float t);
    static engine::Vec2 EaseInOut(const engine::Vec2& start, const engine::Vec2& end, float t);
    static engine::Vec3 EaseInOut(const engine::Vec3& start, const engine::Vec3& end, float t);
    static float MoveTowards(float from, float to, float maxDelta);
    static engine::Color MoveTowards(const engine::Color& from, const engine::Color& to, float maxDelta);
    static engine::Vec3 ClampToPositive(const engine::Vec3& value);
    static bool IsTowardsType(TweenType type) { return type == TweenType::MoveTowards; }
    /// Elapsed over duration; a duration of 0 or less means the run is finished (1).
    static float Progress(double elapsed, float duration);

private:
    template <class V>
    static V VectorOperation(TweenType type, const V& start, const V& end, float t, const char* name);
};

}  // namespace foundation

SCRAPSTORM_ENUM_NAMES(foundation::ABState, {0, "AState"}, {1, "BState"});
SCRAPSTORM_ENUM_NAMES(foundation::TweenType, {0, "MoveTowards"}, {1, "Lerp"}, {5, "InOutBack"}, {6, "CustomCurve"});
