/*
 * Checks that distances along a route map to the right points, tangents and segments, and that a
 * rider on it stops, reports, turns and changes routes as expected. The fixture builds a route
 * from child objects and puts a rider on its first point. The tests then advance the engine in
 * fixed frames and compare the rider's place with the control points it has reported. The rider's
 * step per frame does not divide the 10 m legs evenly, so a rider standing exactly on a point
 * shows that the follower put it there.
 */
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_connection.h"
#include "engine/spline/spline_follower.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SplineTest : public EngineTest {
protected:
    // The children become the control points in list order, so ControlPoint(i) sits at points[i].
    // They are all in place before the Spline component is added.
    Spline& MakeSpline(const char* name, const std::vector<Vec3>& points, SplineShape shape = SplineShape::Linear) {
        SceneObject& object = TestScene().CreateObject(name);
        for (const Vec3& point : points)
            object.CreateChild("Point").SetPosition(point);
        Spline& spline = object.AddComponent<Spline>();
        spline.SetShape(shape);
        return spline;
    }

    SplineFollower& MakeRider(Spline& spline, float speed) {
        SceneObject& object = TestScene().CreateObject("Rider");
        auto& rider = object.AddComponent<SplineFollower>();
        // The rotation is snapped after the spline is set, since the route gives the direction to
        // face. The turning test counts on the rider facing the first leg when it sets off.
        rider.SetSpline(&spline, 0);
        rider.SnapRotation();
        rider.SetSpeed(speed);
        return rider;
    }
};

// An L-shaped route: 10 m along +x, then 10 m along +z.
const std::vector<Vec3> kCorner{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
// Each leg is 10 m long, so with the linear shape control point i lies at distance 10 * i and the
// route ends at 30 m.
const std::vector<Vec3> kFourPoints{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {20, 0, 10}};

TEST_F(SplineTest, PointsAndTangentsByDistance) {
    Spline& spline = MakeSpline("Route", kFourPoints);
    EXPECT_EQ(spline.ControlPointCount(), 4);
    EXPECT_NEAR(spline.Length(), 30.0f, 1e-4f);
    struct Case {
        float distance;
        Vec3 point;
        Vec3 tangent;
        int segment;
    };
    // Distances outside the route clamp to its ends: -3 gives the first point, 40 the last one
    // with the last leg's tangent. A distance right on a control point belongs to the segment that
    // starts there, so 10 reports segment 1 and the +z tangent.
    const Case cases[] = {
        {5, {5, 0, 0}, {1, 0, 0}, 0},  {15, {10, 0, 5}, {0, 0, 1}, 1},  {25, {15, 0, 10}, {1, 0, 0}, 2},
        {-3, {0, 0, 0}, {1, 0, 0}, 0}, {40, {20, 0, 10}, {1, 0, 0}, 2}, {10, {10, 0, 0}, {0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(glm::distance(spline.PointAtDistance(c.distance), c.point), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(spline.TangentAtDistance(c.distance), c.tangent), 0.0f, 1e-3f);
        EXPECT_EQ(spline.SegmentIndexAtDistance(c.distance), c.segment);
    }

    // The segment on a control point's object knows its spline, index and place.
    SplineSegment* segment = spline.ControlPoint(2).GetComponent<SplineSegment>();
    // ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->GetSpline(), &spline);
    EXPECT_EQ(segment->Index(), 2);
    EXPECT_NEAR(segment->StartDistance(), 20.0f, 1e-4f);
    EXPECT_EQ(spline.FirstSegment()->Index(), 0);

    // The curve follows a control point that moves.
    spline.ControlPoint(1).SetPosition({10, 0, -10});
    // The first leg is now a diagonal of about 14.14 m, so the distance of point 1 is asked again
    // instead of taken as 10. Five metres on from z = -10 is z = -5.
    EXPECT_NEAR(glm::distance(spline.PointAtDistance(spline.DistanceOfControlPoint(1) + 5), Vec3(10, 0, -5)), 0.0f,
                1e-3f);

    Spline& smooth = MakeSpline("Smooth", kFourPoints, SplineShape::CatmullRom);
    // A curve through the same points cannot be shorter than the straight legs between them; the
    // upper bound limits how far it may bulge.
    EXPECT_GT(smooth.Length(), 30.0f);
    EXPECT_LT(smooth.Length(), 33.0f);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(glm::distance(smooth.PointAtDistance(smooth.DistanceOfControlPoint(i)), kFourPoints[i]), 0, 1e-3f);
    // Halfway along a distance-parameterised curve lies about halfway between the arc's ends.
    const float quarter = smooth.Length() / 4;
    EXPECT_NEAR(glm::distance(smooth.PointAtDistance(quarter), smooth.PointAtDistance(2 * quarter)),
                glm::distance(smooth.PointAtDistance(2 * quarter), smooth.PointAtDistance(3 * quarter)), 0.5f);
}

TEST_F(SplineTest, SpeedZeroInTheEventStopsTheRiderExactlyOnThePoint) {
    Spline& spline = MakeSpline("Route", kFourPoints);
    // 7 m/s at 60 frames a second never lands on a control point by itself.
    SplineFollower& rider = MakeRider(spline, 7.0f);
    std::vector<int> reached;
    // A frame moves the rider 7 / 60 = 0.1167 m: frame 85 ends at 9.92 m and frame 86 would end at
    // 10.03 m. The rider must therefore be set to exactly 10 m before the listener runs, and a
    // zero speed set in the listener must drop the rest of that step.
    rider.controlPointReached.AddListener(nullptr, [&](int32_t index, Ref<SceneObject> point) {
        reached.push_back(index);
        EXPECT_EQ(point, &spline.ControlPoint(index));
        EXPECT_EQ(rider.Owner().Position(), point->Position()) << "the rider stands on the point it reports";
        if (index == 1)
            rider.SetSpeed(0);
    });
    RunFrames(120, kFrame);
    EXPECT_EQ(reached, std::vector<int>{1});
    EXPECT_EQ(rider.Position(), 10.0f);
    EXPECT_EQ(rider.Owner().Position(), Vec3(10, 0, 0));

    // Leaving the point does not raise it again; the next one is raised once.
    rider.SetSpeed(7.0f);
    // Another 14 m from 10 m ends near 24 m, past point 2 at 20 m and short of point 3 at 30 m.
    RunFrames(120, kFrame);
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));

    // Placing the rider on a point raises nothing, neither then nor when it rides off.
    rider.SetSpeed(0);
    // The speed is zero here, so a report during the next five frames could come only from the
    // placement itself.
    rider.PlaceOnControlPoint(1);
    RunFrames(5, kFrame);
    EXPECT_EQ(reached, (std::vector<int>{1, 2}));
    rider.SetSpeed(7.0f);
    RunFrames(100, kFrame);
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 2}));
    // The rider is near 21.67 m and would go on to 35.67 m, but it is held at the route's end, and
    // point 3 is raised once.
    RunFrames(120, kFrame);
    EXPECT_EQ(reached, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_EQ(rider.Position(), spline.Length()) << "the rider waits at the end";
}

TEST_F(SplineTest, StoppedRiderGoesOnTurningTowardsTheRoute) {
    Spline& spline = MakeSpline("Route", kCorner);
    SplineFollower& rider = MakeRider(spline, 7.0f);
    // The rider turns 1.5 degrees a frame and reaches the corner in frame 86, so by frame 90
    // nearly all of the 90 degrees is still to be turned.
    rider.SetTurnSpeed(90.0f);
    rider.controlPointReached.AddListener(nullptr, [&](int32_t, Ref<SceneObject>) { rider.SetSpeed(0); });
    RunFrames(90, kFrame);
    // The angles below are measured against the direction at the corner, so they mean nothing
    // unless the rider has stopped there.
    ASSERT_EQ(rider.Position(), 10.0f);
    const Quat alongZ = spline.RotationAtDistance(10);
    const float before = math::Angle(rider.Owner().Rotation(), alongZ);
    EXPECT_GT(before, 45.0f) << "still facing mostly along the first leg";
    RunFrames(30, kFrame);
    EXPECT_NEAR(math::Angle(rider.Owner().Rotation(), alongZ), before - 45.0f, 1.0f);
    RunFrames(60, kFrame);
    EXPECT_LT(math::Angle(rider.Owner().Rotation(), alongZ), 0.5f);
    EXPECT_EQ(rider.Owner().Position(), Vec3(10, 0, 0));
}

TEST_F(SplineTest, ConnectionsSwitchSplinesOnlyWhileActive) {
    struct Case {
        bool activate;
        bool deactivateAll;
        bool endsOnBranch;
    };
    // Staying on main and switching to the branch both take 20 m of travel, and 300 frames are
    // enough for 35 m. The rider is at an end in each case, and which end shows whether it
    // switched.
    for (const Case c : {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(::testing::Message() << c.activate << c.deactivateAll);
        Spline& main = MakeSpline("Main", {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        Spline& branch = MakeSpline("Branch", {{0, 0, 30}, {10, 0, 30}, {10, 0, 40}});
        SceneObject& switchObject = TestScene().CreateObject("Switch");
        auto& connection = switchObject.AddComponent<SplineConnection>();
        connection.Set(&main.ControlPoint(1), &branch, 1);
        // Each case starts from an inactive connection, whatever state Set leaves it in.
        connection.Deactivate();
        if (c.activate)
            connection.Activate();
        if (c.deactivateAll)
            SplineConnections::DeactivateAll();
        EXPECT_EQ(connection.IsActive(), c.activate && !c.deactivateAll);
        std::vector<SplineConnection*> all;
        // Inactive connections are listed too: the same single entry is expected in all three
        // cases.
        SplineConnections::All(all);
        EXPECT_EQ(all, std::vector<SplineConnection*>{&connection});

        SplineFollower& rider = MakeRider(main, 7.0f);
        RunFrames(300, kFrame);
        EXPECT_EQ(rider.GetSpline(), c.endsOnBranch ? &branch : &main);
        EXPECT_EQ(rider.Owner().Position(), c.endsOnBranch ? Vec3(10, 0, 40) : Vec3(20, 0, 0));
        // Destroyed objects go at the end of a frame. Without the extra frame the next case would
        // find this case's connection in the list beside its own.
        for (SceneObject* object : {&main.Owner(), &branch.Owner(), &switchObject, &rider.Owner()})
            object->Destroy();
        RunFrames(1, kFrame);
    }
}

}  // namespace
}  // namespace engine::testing
