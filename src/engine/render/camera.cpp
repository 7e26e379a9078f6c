/*
 * Maps points between world, viewport and screen space and tests boxes against the view volume.
 * The matrices are left-handed with clip depth from -1 to 1, and the frustum planes rely on that
 * range. World to viewport goes through the matrices, while the way back is worked out from the
 * pose and the field of view; both use distance along the view direction as z, so they undo each
 * other. The screen versions merely scale by `screenSize`, which must not be zero for the mappings
 * that divide by it.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// A default box already contains the origin, so seed `min` and `max` with a first point before
// growing it.
void Bounds::Encapsulate(const Vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

Bounds Bounds::Transformed(const Mat4& transform) const {
    const Vec3 center = Vec3(transform * Vec4(Center(), 1));
    const Vec3 extents = Extents();
    Vec3 radius{0, 0, 0};
    // Absolute axis columns weighted by the extents give the new half size without visiting eight
    // corners: a quarter turn about z takes extents (2, 1, 0) to (1, 2, 0). Holds for affine
    // transforms, as w is dropped.
    for (int column = 0; column < 3; ++column) {
        radius += glm::abs(Vec3(transform[column])) * extents[column];
    }
    return {center - radius, center + radius};
}

Frustum Frustum::FromMatrix(const Mat4& m) {
    // glm stores columns first, so a row is gathered across the four columns.
    auto row = [&m](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const std::array<Vec4, 6> raw = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                     row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    Frustum frustum;
    for (size_t i = 0; i < raw.size(); ++i) {
        const float length = glm::length(Vec3(raw[i]));
        // A degenerate plane becomes all zeros; its signed distance is then 0, and it rejects no
        // box.
        const float scale = length > 0 ? 1.0f / length : 0.0f;
        frustum.planes[i] = {Vec3(raw[i]) * scale, raw[i].w * scale};
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& plane : planes) {
        // The corner furthest along the inward normal: if even that one is behind the plane, the
        // whole box is.
        const Vec3 farthest{plane.normal.x >= 0 ? box.max.x : box.min.x, plane.normal.y >= 0 ? box.max.y : box.min.y,
                            plane.normal.z >= 0 ? box.max.z : box.min.z};
        if (plane.SignedDistance(farthest) < 0)
            return false;
    }
    return true;
}

Mat4 Camera::View() const {
    return glm::lookAtLH(position, position + Forward(), Up());
}

Mat4 Camera::Projection() const {
    if (orthographic) {
        const float halfWidth = orthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(fieldOfViewDegrees * math::kDegToRad, aspect, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 clip = ViewProjection() * Vec4(world, 1);
    const float depth = glm::dot(world - position, Forward());
    // In perspective w is zero for points level with the camera, so the centre is returned instead
    // of dividing.
    if (std::abs(clip.w) < math::kEpsilon)
        return {0.5f, 0.5f, depth};
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, depth};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
    Vec2 halfSize{orthographicSize * aspect, orthographicSize};
    if (!orthographic) {
        // Half the view height at the given depth: 60 degrees gives tan 30 = 0.577, so 5.77 at
        // depth 10. An orthographic view keeps its size at any depth.
        const float tanHalf = std::tan(fieldOfViewDegrees * 0.5f * math::kDegToRad);
        halfSize = Vec2(tanHalf * aspect, tanHalf) * viewport.z;
    }
    const Vec3 local{ndc.x * halfSize.x, ndc.y * halfSize.y, viewport.z};
    return position + rotation * local;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 viewport = WorldToViewportPoint(world);
    return {viewport.x * screenSize.x, viewport.y * screenSize.y, viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint({screen.x / screenSize.x, screen.y / screenSize.y, screen.z});
}

// Rays start on the near plane. In perspective `nearClip` must be above zero, or origin and camera
// position coincide and leave no direction.
Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Vec3 origin = ViewportToWorldPoint({viewport, nearClip});
    if (orthographic)
        return {origin, Forward()};
    return {origin, math::Normalized(origin - position)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ViewportPointToRay({screen.x / screenSize.x, screen.y / screenSize.y});
}

}  // namespace engine
