/*
 * Casts rays, spheres and overlap shapes through small hand-placed scenes and checks which
 * collider answers, how far away and with what normal. The scenes hold colliders without rigid
 * bodies and no simulation step is run, so a query has to see a collider as soon as it is added.
 * Hits and buffers are reused within a test, so results must be checked before the next query
 * overwrites them.
 */
#include <array>

#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class QueriesTest : public PhysicsTest {};

void ExpectUp(const RaycastHit& hit) {
    EXPECT_NEAR(hit.normal.x, 0, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-5f);
    EXPECT_NEAR(hit.normal.z, 0, 1e-5f);
}

TEST_F(QueriesTest, FlatFloorNormalIsExactlyUpForRaysAndSphereCasts) {
    Floor(0);
    // A mesh floor further along, raised, made of two large triangles.
    auto mesh = std::make_shared<CollisionMesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Wound so that the cross product of each triangle's edges points up: for 0, 2, 1 it is (10,
    // 0, 10) x (10, 0, 0) = (0, 100, 0).
    mesh->indices = {0, 2, 1, 0, 3, 2};
    SceneObject& meshFloor = TestScene().CreateObject("MeshFloor");
    // The box floor ends at x = 50 and the mesh covers x = 195 to 205, so a hit at height 1 can
    // only come from the mesh.
    meshFloor.SetPosition({200, 1, 0});
    meshFloor.AddComponent<MeshCollider>().SetMesh(mesh);

    struct Case {
        Vec3 origin;
        Vec3 direction;
        float radius;
        float floorY;
    };
    // Radius 0 turns the sphere cast into a ray. In the last case the sphere's underside starts
    // 0.4 above the floor and sinks 0.05 per unit of x, so it lands 8 units on, at x = 38.5,
    // before the floor ends.
    const Case cases[] = {
        {{0, 5, 0}, {0, -1, 0}, 0, 0},
        {{3.3f, 2, -7.1f}, {0.3f, -1, 0.2f}, 0, 0},
        {{0, 5, 0}, {0, -1, 0}, 0.4f, 0},
        {{-12, 3, 9}, {0.7f, -0.4f, -0.1f}, 0.3f, 0},
        {{201, 4, 1}, {0, -1, 0}, 0, 1},
        {{199, 4, -2}, {0.2f, -1, 0.3f}, 0.25f, 1},
        {{30.5f, 0.9f, 1}, {1, -0.05f, 0}, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "origin " << c.origin.x << "," << c.origin.y << " r " << c.radius);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.origin, c.radius, c.direction, hit, 100));
        ExpectUp(hit);
        EXPECT_NEAR(hit.point.y, c.floorY, 1e-4f);
        // The distance is measured along the unit direction to the sphere's centre, so slanted
        // directions must be normalized first.
        Vec3 center = c.origin + math::Normalized(c.direction) * hit.distance;
        EXPECT_NEAR(center.y, c.floorY + c.radius, 1e-4f);
    }
}

TEST_F(QueriesTest, CastIgnoresWhatItStartsInside) {
    SceneObject& box = TestScene().CreateObject("Box");
    box.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.2f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_EQ(&hit.Object(), &wall);
    // The wall is 0.2 thick around z = 5, which puts its near face at 4.9.
    EXPECT_NEAR(hit.distance, 4.9f, 1e-4f);
    // A sphere that grazes the box's face at its start is inside it too.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 1.2f}, 0.5f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(&hit.Object(), &wall);
    EXPECT_NEAR(hit.distance, 4.9f - 1.2f - 0.5f, 1e-4f);
    // From outside the box is the first thing met.
    ASSERT_TRUE(Physics::SphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, hit, 20));
    EXPECT_EQ(&hit.Object(), &box);
    // The box's face at z = -1 is 4 units from the start, and the sphere's surface arrives one
    // radius earlier.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
}

TEST_F(QueriesTest, MasksAndTriggersChooseWhatQueriesSee) {
    constexpr int kEnemyLayer = 9;
    SceneObject& near = TestScene().CreateObject("Near");
    near.SetPosition({0, 0, 2});
    near.SetLayer(kEnemyLayer);
    near.AddComponent<SphereCollider>();
    SceneObject& trigger = TestScene().CreateObject("Trigger");
    trigger.SetPosition({0, 0, 4});
    auto& zone = trigger.AddComponent<BoxCollider>();
    zone.SetTrigger(true);
    SceneObject& far = TestScene().CreateObject("Far");
    far.SetPosition({0, 0, 6});
    far.AddComponent<SphereCollider>();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(&hit.Object(), &near);
    uint32_t notEnemies = kAllLayers & ~(1u << kEnemyLayer);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, notEnemies));
    EXPECT_EQ(&hit.Object(), &trigger);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, notEnemies, QueryTriggers::Ignore));
    EXPECT_EQ(&hit.Object(), &far);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 3));
    // A range of 1 ends short of the sphere centred at z = 2.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.0f));

    // Many hits go nearest first into a fixed buffer, which keeps the nearest when it is too small.
    std::array<RaycastHit, 2> buffer;
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 2);
    EXPECT_EQ(&buffer[0].Object(), &near);
    EXPECT_EQ(&buffer[1].Object(), &trigger);
    EXPECT_EQ(Physics::SphereCastAll({0, 0, -3}, 0.2f, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Ignore).size(), 2u);

    std::array<Ref<Collider>, 4> found;
    // The sphere spans z = 1.8 to 4.2, which takes in the centres at 2 and 4 but stays clear of
    // the one at 6.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 3}, 1.2f, found), 2);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 3}, 1.2f, found, notEnemies), 1);
    EXPECT_EQ(found[0]->ObjectName(), "Trigger");
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 6}, Vec3(0.2f), found, Quat(1, 0, 0, 0)), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0, 2}, {0, 0, 6}, 0.1f, found, kAllLayers, QueryTriggers::Ignore), 2);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 0}, 1, found), 0);
}

}  // namespace
}  // namespace engine::testing
