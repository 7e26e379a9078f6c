// Vector maths of the engine: left-handed, y up, z forward, metres, Euler angles in degrees (z, then x, then y).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

/// A linear RGBA colour with channels in [0, 1] (content writes sRGB-ish hex or arrays; see content docs).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
    static Color FromHex(uint32_t rgba);
    static Color Lerp(const Color& from, const Color& to, float t);
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kEpsilon = 1e-5f;
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

/// Rotation from Euler angles in degrees, applied about z, then x, then y.
Quat Euler(const Vec3& degrees);
/// Euler angles in degrees (each in [0, 360)) of a rotation, the inverse of Euler().
Vec3 ToEuler(const Quat& rotation);
/// Rotation whose forward (+z) looks along `forward`, with `up` as close to its up as possible. Zero gives identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Rotation of `angleDegrees` about `axis`.
Quat AngleAxis(float angleDegrees, const Vec3& axis);
/// The rotation taking `from` onto `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
/// Unit vector along `v`; a vector of length 1e-5 or less becomes zero.
Vec3 Normalized(const Vec3& v);
Vec2 Normalized(const Vec2& v);
/// Moves `current` towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Rotates `current` towards `target` by at most `maxDegrees`.
Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
float Angle(const Vec3& a, const Vec3& b);
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Clamp01(float value);
float InverseLerp(float a, float b, float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float LerpAngle(float a, float b, float t);
float DeltaAngle(float current, float target);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
float Repeat(float t, float length);
float PingPong(float t, float length);
/// Rounds half to even, as all rounding in the game does.
int RoundToInt(float value);
float Round(float value);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace math
}  // namespace engine
