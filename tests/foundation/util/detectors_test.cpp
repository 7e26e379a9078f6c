// The detectors: sweeps cut short at walls, a sweep distance that callers change, overlaps turned with their object
// and buffers that hold fewer colliders than overlap.
#include "foundation/util/detectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/physics_fixture.h"
#include "foundation/field_setter.h"

namespace foundation {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;
using testing::SetField;

// Detectors name their layers by text while objects carry a number, so each number is paired with
// its name in SetUp. Targets and walls sit on different layers so that a sweep can find the one
// and be cut short by the other.
constexpr int kTargetLayer = 9;
constexpr int kWallLayer = 10;
const std::vector<std::string> kTargets = {"Targets"};
const std::vector<std::string> kWalls = {"Walls"};

// Each test places its own targets, walls and detectors in the test scene. Distances are measured
// to a collider's surface, so expected values follow from a position less a radius or half a
// thickness.
class DetectorsTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Physics::Layers::SetName(kTargetLayer, "Targets");
        Physics::Layers::SetName(kWallLayer, "Walls");
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        // Layer names are static and outlive the scene, so they are reset here, or the names given
        // in SetUp would still stand in later tests.
        Physics::Layers::Reset();
    }

    // The default radius puts the near surface 0.3 before the given position: a target at z 2 is
    // first touched at 1.7 by a ray from the origin.
    SceneObject& Target(const std::string& name, const Vec3& position, float radius = 0.3f) {
        SceneObject& target = TestScene().CreateObject(name);
        target.SetPosition(position);
        target.SetLayer(kTargetLayer);
        target.AddComponent<engine::SphereCollider>().SetRadius(radius);
        return target;
    }

    // The box is centred on z and 0.2 thick, so Wall(3) has its near face at 2.9. It spans -3 to 3
    // in x and y, which leaves no way past it for a sweep along the z axis.
    void Wall(float z) {
        SceneObject& wall = TestScene().CreateObject("Wall");
        wall.SetPosition({0, 0, z});
        wall.SetLayer(kWallLayer);
        wall.AddComponent<engine::BoxCollider>().SetSize({6, 6, 0.2f});
    }

    /// A sphere sweep along +z from the origin, its fields set as content would before it is created.
    SphereCastDetector& Sweep(float maxDistance, bool limitByWall) {
        SceneObject& object = TestScene().CreateObject("Detector");
        // The object stays inactive while the fields are written, so the detector's create runs at
        // SetActive(true) and sees the final values. Created earlier, it would take its starting
        // distance from the default instead of `maxDistance`.
        object.SetActive(false);
        auto& detector = object.AddComponent<SphereCastDetector>();
        SetField(detector, "layers", kTargets);
        SetField(detector, "wallLayers", kWalls);
        SetField(detector, "maxDistance", maxDistance);
        SetField(detector, "limitDistanceByWall", limitByWall);
        SetField(detector, "radius", 0.2f);
        object.SetActive(true);
        return detector;
    }

    // Sorting makes the comparison independent of the order in which hits are reported. Duplicates
    // are kept, so an object reported twice would fail the test.
    static std::vector<std::string> Names(std::span<const RaycastHit> hits) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : hits)
            names.push_back(hit.Object().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// The sweep reaches 10 with a radius of 0.2. C-far at 9.5 begins at 9.2 and is within reach, while
// D at 14 begins at 13.7 and is not. With the limit on, the wall's face at 2.9 leaves just A-near.
TEST_F(DetectorsTest, SphereSweepStopsAtTheFirstWallOnlyWhenAsked) {
    Target("A-near", {0, 0, 2});
    Target("B-beyond-wall", {0, 0, 6});
    Target("C-far", {0, 0, 9.5f});
    Target("D-out-of-reach", {0, 0, 14});
    Wall(3);

    struct Case {
        bool limitByWall;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, {"A-near"}},
        {false, {"A-near", "B-beyond-wall", "C-far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limitByWall ? "limited by the wall" : "not limited");
        SphereCastDetector& detector = Sweep(10, c.limitByWall);
        std::array<RaycastHit, 8> buffer;
        int count = detector.Detect(buffer);
        // Detect fills the front of the buffer and returns how many entries it wrote, so the span
        // is cut to that count before the hits are read.
        EXPECT_EQ(Names(std::span(buffer.data(), static_cast<size_t>(count))), c.expected);
        // The wall shortens the single sweep and not the stored distance, which is still 10 after
        // a limited Detect.
        EXPECT_FLOAT_EQ(detector.CurrentMaxDistance(), 10);
        detector.Owner().Destroy();
    }
}

TEST_F(DetectorsTest, WallLimitIsTheWallsDistanceWithinTheAskedDistance) {
    SphereCastDetector& detector = Sweep(10, true);
    EXPECT_FLOAT_EQ(detector.LimitDistanceByWall(7), 7) << "no wall ahead";
    Wall(3);
    // The near face is at 3 - 0.1 = 2.9. The sphere's radius of 0.2 is not taken off, or the
    // result would be 2.7.
    EXPECT_NEAR(detector.LimitDistanceByWall(7), 2.9f, 1e-4f);
    EXPECT_FLOAT_EQ(detector.LimitDistanceByWall(2), 2) << "the wall lies beyond the asked distance";
    // Targets are not walls.
    Target("Near", {0, 0, 1});
    // The target's surface is at 0.7, so a limit that also looked at the target layer would give
    // 0.7 here.
    EXPECT_NEAR(detector.LimitDistanceByWall(7), 2.9f, 1e-4f);
}

TEST_F(DetectorsTest, CurrentDistanceStartsAtTheMaximumAndKeepsWhatCallersSet) {
    Target("Near", {0, 0, 2});
    Target("Far", {0, 0, 8});
    SphereCastDetector& detector = Sweep(10, false);
    EXPECT_FLOAT_EQ(detector.MaxDistance(), 10);
    EXPECT_FLOAT_EQ(detector.CurrentMaxDistance(), 10);
    // At 5 the sweep still reaches Near, whose surface is at 1.7, but not Far, whose surface is at
    // 7.7.
    detector.SetCurrentMaxDistance(5);
    std::array<RaycastHit, 4> buffer;
    // The second pass shows that Detect does not put the current distance back to the maximum:
    // with 10 restored, it would find two targets.
    for (int repeat = 0; repeat < 2; ++repeat) {
        ASSERT_EQ(detector.Detect(buffer), 1);
        EXPECT_EQ(buffer[0].Object().Name(), "Near");
    }
    EXPECT_FLOAT_EQ(detector.CurrentMaxDistance(), 5);
}

TEST_F(DetectorsTest, DirectMovesAndTurnsTheSweep) {
    Target("Ahead", {0, 0, 4});
    Target("Aside", {-4, 1, 0});
    SphereCastDetector& detector = Sweep(10, false);
    // The sweep now starts one unit up and runs along -x, straight through Aside at (-4, 1, 0).
    // Ahead, on the z axis, is no longer in its path.
    detector.Direct({0, 1, 0}, {-1, 0, 0});
    EXPECT_EQ(detector.StartPosition(), Vec3(0, 1, 0));
    EXPECT_NEAR(detector.Direction().x, -1, 1e-5f);
    std::array<RaycastHit, 4> buffer;
    ASSERT_EQ(detector.Detect(buffer), 1);
    EXPECT_EQ(buffer[0].Object().Name(), "Aside");
    // A zero direction keeps the orientation.
    detector.Direct({0, 1, 0}, Vec3(0));
    EXPECT_NEAR(detector.Direction().x, -1, 1e-5f);
}

TEST_F(DetectorsTest, OverlapsFillTheBufferAndFollowTheObjectsTurn) {
    for (int i = 0; i < 5; ++i)
        Target("Row" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.2f);
    Target("Column", {0, 0, 3}, 0.2f);
    SceneObject& unlisted = TestScene().CreateObject("OtherLayer");
    unlisted.AddComponent<engine::SphereCollider>().SetRadius(0.2f);

    auto& sphere = TestScene().CreateObject("Sphere").AddComponent<SphereOverlapDetector>();
    SetField(sphere, "layers", kTargets);
    SetField(sphere, "radius", 10.0f);
    std::array<Ref<engine::Collider>, 3> small;
    // Six listed colliders lie within the radius of 10, but the result is capped at the three
    // places of the buffer.
    EXPECT_EQ(sphere.Detect(small), 3);
    EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](const auto& found) { return bool(found); }));
    std::array<Ref<engine::Collider>, 16> large;
    EXPECT_EQ(sphere.Detect(large), 6) << "the collider on another layer is not found";

    // A thin box along x finds the row; turned a quarter about y it lies along z and finds the column.
    SceneObject& boxObject = TestScene().CreateObject("Box");
    auto& box = boxObject.AddComponent<BoxOverlapDetector>();
    SetField(box, "layers", kTargets);
    SetField(box, "halfExtends", Vec3(5, 0.5f, 0.5f));
    EXPECT_EQ(box.Detect(large), 5);
    // Before the turn the box covers x from -5 to 5 and holds the whole row. After it, x runs from
    // -0.5 to 0.5 and z from -5 to 5, so Row0 at the origin and Column at z 3 are found; Row1
    // begins at x 0.8 and is missed.
    boxObject.SetEulerAngles({0, 90, 0});
    ASSERT_EQ(box.Detect(large), 2);
}

}  // namespace
}  // namespace foundation
