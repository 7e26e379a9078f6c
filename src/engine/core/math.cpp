/*
 * Builds and takes apart rotations, and blends or steps numbers, angles, colours and vectors. It
 * keeps no state; SmoothDamp leaves its velocity with the caller. Rotation builders normalize
 * directions first and return identity for near-zero ones, which avoids dividing by zero. Clamps
 * before acos and asin absorb rounding that would otherwise give NaN.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Red is the highest byte and alpha the lowest: 0xff8000ff gives about (1, 0.502, 0, 1).
Color Color::FromHex(uint32_t rgba) {
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace math {

Quat AngleAxis(float angleDegrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    // Quat takes w first, so this is the identity.
    if (n == Vec3(0))
        return Quat(1, 0, 0, 0);
    return glm::angleAxis(angleDegrees * kDegToRad, n);
}

Quat Euler(const Vec3& degrees) {
    // Applied about z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

static float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to
    // stay below the limit.
    if (wrapped >= 360.0f)
        wrapped -= 360.0f;
    return wrapped;
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of R = Ry * Rx * Rz. Matrix element m[col][row] in glm.
    Mat3 m = glm::mat3_cast(glm::normalize(q));
    // The forward column's y is -sin(x), which yields the pitch directly.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart. Setting
        // z to 0 puts the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3(0))
        return Quat(1, 0, 0, 0);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) <= kEpsilon) {
        // Looking straight along `up`: pick any perpendicular right axis.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    Mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0))
        return Quat(1, 0, 0, 0);
    float cosine = glm::dot(a, b);
    if (cosine > 1.0f - 1e-6f)
        return Quat(1, 0, 0, 0);
    // Opposite vectors have no unique axis and would make `s` below nearly zero. Any perpendicular
    // axis serves for the half turn, with kUp used when `a` lies along kRight.
    if (cosine < -1.0f + 1e-6f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 1e-3f)
            axis = glm::cross(kUp, a);
        return glm::angleAxis(3.14159265358979f, glm::normalize(axis));
    }
    Vec3 axis = glm::cross(a, b);
    // Here s is twice the cosine of the half angle, which avoids trigonometric calls. At 90
    // degrees, cosine is 0, s about 1.414 and w about 0.707.
    float s = std::sqrt((1 + cosine) * 2);
    return glm::normalize(Quat(s * 0.5f, axis.x / s, axis.y / s, axis.z / s));
}

Vec3 Normalized(const Vec3& v) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec3(0);
}

Vec2 Normalized(const Vec2& v) {
    float length = glm::length(v);
    return length > kEpsilon ? v / length : Vec2(0);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 delta = target - current;
    float distance = glm::length(delta);
    // The zero test matters for a negative maxDelta, where equal points would otherwise divide by
    // zero.
    if (distance <= maxDelta || distance == 0)
        return target;
    return current + delta / distance * maxDelta;
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the absolute dot picks the shorter angle.
    float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * kRadToDeg;
}

Quat RotateTowards(const Quat& current, const Quat& target, float maxDegrees) {
    float angle = Angle(current, target);
    // Angle reports 0 below roughly 0.16 degrees, so the last small step lands exactly on the
    // target and the division stays valid.
    if (angle == 0)
        return target;
    return glm::slerp(current, target, std::min(1.0f, maxDegrees / angle));
}

float Angle(const Vec3& a, const Vec3& b) {
    float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denominator < 1e-15f)
        return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

// Positive when the turn from `from` to `to` follows `axis`: kForward to kRight about kUp is +90.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float angle = Angle(from, to);
    float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return angle * sign;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Floor keeps negative input in range: -30 with length 360 gives 330. Length must not be zero.
float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 5, t = 7 has passed the peak by 2 and returns 3.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // The result lies in (-180, 180]: from 350 to 10 is +20, and from 10 to 350 is -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// Follows the target like a critically damped spring. The caller must keep `velocity` between
// calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial approximation of e^-x that keeps the decay stable for large time steps.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // On reaching or passing the target, snaps to it and clears the velocity, so there is no
    // overshoot.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

float Round(float value) {
    return std::nearbyint(value);
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float squared = glm::dot(normal, normal);
    if (squared < 1e-12f)
        return v;
    // Dividing by the squared length means the normal need not be a unit vector.
    return v - normal * (glm::dot(v, normal) / squared);
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right: points are
    // scaled, rotated, then moved.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1);
    return m;
}

}  // namespace math
}  // namespace engine
