// What a tween animates: a plugin that reads the start, writes the value for an eased share, and measures the way.
#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/math.h"

namespace engine {

/// The animated property of one tween. The tween engine calls it only while the tween's target is alive.
class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    /// Reads the start value when the tween starts; `relative` makes the end an offset from it.
    virtual void Capture(bool relative) = 0;
    /// Turns the tween around: the current value becomes the end and the given end (an offset from the current
    /// value when `relative`) the start, which is written at once.
    virtual void MakeFrom(bool relative) = 0;
    /// Writes the value for the eased share `t` (which may leave [0, 1] for overshooting curves) in loop `loop` of an
    /// incremental tween (0 otherwise).
    virtual void Apply(float t, int loop) = 0;
    /// Length of the way from start to end, for speed-based durations (after Capture).
    virtual float Distance() const = 0;
};

/// Arithmetic that value tweens need of a type: unclamped interpolation, offsetting and distance.
template <class T>
struct TweenValue {
    static T Lerp(const T& from, const T& to, float t) { return from + (to - from) * t; }
    static T Add(const T& value, const T& offset) { return value + offset; }
    static float Distance(const T& from, const T& to) { return glm::length(to - from); }
};

template <>
struct TweenValue<float> {
    static float Lerp(float from, float to, float t) { return from + (to - from) * t; }
    static float Add(float value, float offset) { return value + offset; }
    static float Distance(float from, float to) { return std::abs(to - from); }
};

template <>
struct TweenValue<int> {
    static int Lerp(int from, int to, float t) {
        return math::RoundToInt(static_cast<float>(from) + static_cast<float>(to - from) * t);
    }
    static int Add(int value, int offset) { return value + offset; }
    static float Distance(int from, int to) { return std::abs(static_cast<float>(to - from)); }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    static Color Add(const Color& value, const Color& offset) {
        return {value.r + offset.r, value.g + offset.g, value.b + offset.b, value.a + offset.a};
    }
    static float Distance(const Color& from, const Color& to) { return glm::length(to.ToVec4() - from.ToVec4()); }
};

/// Rotations take the shortest way; a relative end is a turn applied after the start rotation.
template <>
struct TweenValue<Quat> {
    static Quat Lerp(const Quat& from, const Quat& to, float t) { return glm::normalize(glm::slerp(from, to, t)); }
    static Quat Add(const Quat& value, const Quat& offset) { return value * offset; }
    static float Distance(const Quat& from, const Quat& to) { return math::Angle(from, to); }
};

/// A tween of any value reached through a getter and a setter.
template <class T>
class ValuePlugin final : public TweenPlugin {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValuePlugin(Getter getter, Setter setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _start(end) {}

    void Capture(bool relative) override {
        _start = _getter();
        if (relative)
            _end = TweenValue<T>::Add(_start, _end);
    }
    void MakeFrom(bool relative) override {
        const T current = _getter();
        _start = relative ? TweenValue<T>::Add(current, _end) : _end;
        _end = current;
        _setter(_start);
    }
    void Apply(float t, int loop) override {
        if (loop == 0) {
            _setter(TweenValue<T>::Lerp(_start, _end, t));
            return;
        }
        const float base = static_cast<float>(loop);
        const T from = TweenValue<T>::Lerp(_start, _end, base);
        const T to = TweenValue<T>::Lerp(_start, _end, base + 1);
        _setter(TweenValue<T>::Lerp(from, to, t));
    }
    float Distance() const override { return TweenValue<T>::Distance(_start, _end); }

private:
    Getter _getter;
    Setter _setter;
    T _end;
    T _start;
};

}  // namespace engine
