// Camera maths without GL: projections round trip, rays point where the pixels are, and culling keeps what is seen.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A default camera, a moved and turned one, and an orthographic one. The last is copied after the
// pose is set, so the two tilted cameras differ only in projection.
std::vector<Camera> Cameras() {
    Camera tilted;
    tilted.position = {2, 1.7f, -5};
    tilted.rotation = math::Euler({15, 30, 5});
    Camera ortho = tilted;
    ortho.orthographic = true;
    ortho.orthographicSize = 4;
    return {Camera{}, tilted, ortho};
}

TEST(Camera, WorldViewportAndScreenRoundTrip) {
    const std::vector<Vec3> points = {{0, 0, 5}, {1.5f, -2, 12}, {-3, 4, 40}, {2, 1.7f, 1}};
    for (const Camera& camera : Cameras()) {
        for (const Vec3& point : points) {
            // The viewport's z carries the depth along the view, without which the way back could
            // give only a ray and not a point.
            const Vec3 viewport = camera.WorldToViewportPoint(point);
            ExpectNear(camera.ViewportToWorldPoint(viewport), point);
            const Vec3 screen = camera.WorldToScreenPoint(point);
            ExpectNear(camera.ScreenToWorldPoint(screen), point);
            EXPECT_NEAR(screen.x, viewport.x * camera.screenSize.x, 1e-2f);
        }
    }
}

TEST(Camera, AxesFollowTheLeftHandedConvention) {
    Camera camera;  // at the origin looking along +z
    // Viewport coordinates have their centre at 0.5, so a larger value lies to the right or above.
    const Vec3 right = camera.WorldToViewportPoint({1, 0, 5});
    const Vec3 up = camera.WorldToViewportPoint({0, 1, 5});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.z, 5, 1e-5f);
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, -5}).z, 0) << "points behind have negative depth";
    // A yaw of 90 degrees turns +z into +x, so a point at x = 7 lies dead ahead at depth 7.
    camera.rotation = math::Euler({0, 90, 0});
    ExpectNear(camera.Forward(), {1, 0, 0});
    ExpectNear(camera.WorldToViewportPoint({7, 0, 0}), {0.5f, 0.5f, 7});
}

TEST(Camera, RaysPassThroughTheirPixels) {
    for (const Camera& camera : Cameras()) {
        const Ray center = camera.ViewportPointToRay({0.5f, 0.5f});
        ExpectNear(center.direction, camera.Forward());
        for (const Vec2 screen : {Vec2(0, 0), Vec2(540, 960), Vec2(100, 700)}) {
            const Ray ray = camera.ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
            // A point on the ray must land on the same pixel. For the orthographic camera all rays
            // are parallel, so there it is the ray's origin that has to shift with the pixel.
            const Vec3 back = camera.WorldToScreenPoint(ray.GetPoint(10));
            EXPECT_NEAR(back.x, screen.x, 0.05f);
            EXPECT_NEAR(back.y, screen.y, 0.05f);
        }
    }
    Camera camera;
    // The middle of the top edge lies half the vertical field of view from the axis: 30 degrees if
    // the field is 60.
    const Ray edge = camera.ViewportPointToRay({0.5f, 1});
    EXPECT_NEAR(math::Angle(edge.direction, camera.Forward()), camera.fieldOfViewDegrees / 2, 1e-2f);
}

TEST(Frustum, KeepsVisibleBoxesAndDropsOthers) {
    Camera camera;
    camera.rotation = math::Euler({0, 90, 0});  // looking along +x
    const Frustum frustum = Frustum::FromMatrix(camera.ViewProjection());
    struct Case {
        const char* name;
        Bounds box;
        bool visible;
    };
    // The view runs along +x, so z is sideways. The box at z = 40 is at most 11 ahead, more than
    // 70 degrees off the axis. A box that is only partly inside, or that encloses the camera,
    // counts as visible.
    const std::vector<Case> cases = {
        {"ahead", {{9, -1, -1}, {11, 1, 1}}, true},
        {"behind", {{-11, -1, -1}, {-9, 1, 1}}, false},
        {"past the far plane", {{250, -1, -1}, {260, 1, 1}}, false},
        {"far to the side", {{9, -1, 40}, {11, 1, 42}}, false},
        {"around the camera", {{-5, -5, -5}, {5, 5, 5}}, true},
        {"straddling the edge", {{9, -1, 3}, {11, 1, 8}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frustum.Intersects(c.box), c.visible) << c.name;
}

TEST(Bounds, TransformedHoldsTheRotatedBox) {
    const Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    const Bounds turned = unit.Transformed(math::TRS({10, 0, 0}, math::Euler({0, 45, 0}), {2, 1, 1}));
    // Scaling comes before turning, so the half sizes are 1 and 0.5. At 45 degrees both add up on
    // x and on z: 1.5 * 0.7071 = 1.06, so x runs from about 8.94 to 11.06.
    const float halfDiagonal = (1 + 0.5f) * std::sqrt(0.5f);
    ExpectNear(turned.min, {10 - halfDiagonal, -0.5f, -halfDiagonal});
    ExpectNear(turned.max, {10 + halfDiagonal, 0.5f, halfDiagonal});
}

}  // namespace
}  // namespace engine
