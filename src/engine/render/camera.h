// Camera maths: view and projection from a pose, and the mappings between world, viewport, screen and rays.
// Pure maths with no drawing, so tests and the playtest driver can use it without a GL context.
#pragma once

#include "engine/core/math.h"

#include <array>

namespace engine {

/// A ray from an origin along a unit direction.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// A plane `dot(normal, p) + distance = 0`, with the normal pointing to the inside of a frustum.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    float SignedDistance(const Vec3& point) const { return glm::dot(normal, point) + distance; }
};

/// An axis-aligned box in some space.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(const Vec3& point);
    /// The axis-aligned box holding this box after `transform`.
    Bounds Transformed(const Mat4& transform) const;
};

/// The six planes of a view volume, taken from a view-projection matrix.
struct Frustum {
    std::array<Plane, 6> planes;

    static Frustum FromMatrix(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane (conservative: may keep some boxes just outside).
    bool Intersects(const Bounds& box) const;
};

/// Camera parameters and pose. Viewport coordinates run from (0, 0) bottom left to (1, 1) top right; screen
/// coordinates are pixels of `screenSize`, also with y up.
struct Camera {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool orthographic = false;
    float fieldOfViewDegrees = 60;  ///< Vertical.
    float orthographicSize = 5;     ///< Half the view height in metres.
    float nearClip = 0.1f;
    float farClip = 200;
    float aspect = 9.0f / 16.0f;  ///< Width over height.
    Vec2 screenSize{540, 960};    ///< Pixels, for the screen mappings.
    uint32_t cullingMask = 0xffffffffu;

    Vec3 Forward() const { return rotation * math::kForward; }
    Vec3 Up() const { return rotation * math::kUp; }
    Vec3 Right() const { return rotation * math::kRight; }

    Mat4 View() const;
    Mat4 Projection() const;
    Mat4 ViewProjection() const { return Projection() * View(); }

    /// x, y in viewport units and z the distance in front of the camera (negative behind it).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace engine
