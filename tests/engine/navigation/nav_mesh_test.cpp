/*
 * Builds navigation meshes from simple boxes and walks agents over them, checking paths, stopping,
 * links, warps and changes of world. The mesh is global state shared by the agents, so the fixture
 * clears it and its geometry source around each test. A test builds a mesh, places an agent, gives
 * it a destination, then runs frames and reads the object's position. Tolerances come from the
 * build settings where the surface may differ from the ideal floor: it keeps an agent radius from
 * edges and follows height only to within a cell.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFloorHalf = 10.0f;
// The mesh keeps this far from walls and edges (the default agent radius of the build).
const float kErosion = NavBuildSettings{}.agentRadius;
// The surface follows the floor to within one cell of height.
const float kHeightError = NavBuildSettings{}.cellHeight;

/// Distance across, ignoring height.
float Across(const Vec3& a, const Vec3& b) {
    // Height is y, so the flat distance uses x and z.
    return glm::distance(Vec2(a.x, a.z), Vec2(b.x, b.z));
}

/// A 20 m square floor with its top at y = 0, and a 2 m high wall across the middle from z = -4 to z = 4.
NavGeometry FloorWithWall() {
    NavGeometry geometry;
    // AddBox takes a centre and half sizes: a centre at y = -0.5 with half height 0.5 puts the top
    // at 0.
    geometry.AddBox({0, -0.5f, 0}, {kFloorHalf, 0.5f, kFloorHalf});
    // Spans x from -0.5 to 0.5, y from 0 to 2 and z from -4 to 4. The area keeps its top from
    // becoming walkable ground.
    geometry.AddBox({0, 1, 0}, {0.5f, 1, 4}, nav_area::kNotWalkable);
    return geometry;
}

/// Two floors with a 2 m gap between them at x = -1 to 1; only a link crosses it.
NavGeometry FloorsWithGap() {
    NavGeometry geometry;
    // Covers x from -10 to -1; its twin below covers 1 to 10.
    geometry.AddBox({-5.5f, -0.5f, 0}, {4.5f, 0.5f, 4});
    geometry.AddBox({5.5f, -0.5f, 0}, {4.5f, 0.5f, 4});
    return geometry;
}

class NavMeshTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NavMesh::Clear();
        NavMesh::SetGeometrySource(nullptr);
    }
    void TearDown() override {
        NavMesh::Clear();
        NavMesh::SetGeometrySource(nullptr);
        EngineTest::TearDown();
    }

    NavMeshAgent& MakeAgent(const Vec3& position, const std::string& name = "Agent") {
        SceneObject& object = TestScene().CreateObject(name);
        // The position is set before the agent is added, so the agent looks for the mesh where it
        // is meant to stand.
        object.SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    /// Runs frames until the agent is within `tolerance` of its stopping point or `limit` frames passed.
    static int WalkUntilArrived(NavMeshAgent& agent, int limit = 900) {
        for (int frame = 0; frame < limit; ++frame) {
            RunFrames(1, kFrame);
            // RemainingDistance() is 0 without a path, so HasPath() must hold as well or a lost
            // path would pass for an arrival. The speed check waits until the agent has come to
            // rest.
            if (agent.HasPath() && agent.RemainingDistance() <= agent.stoppingDistance + 1e-3f &&
                glm::length(agent.Velocity()) < 1e-3f)
                return frame;
        }
        // Reaching the limit means the agent did not arrive, so callers check that the result is
        // below 900.
        return limit;
    }
};

TEST_F(NavMeshTest, AgentWalksAroundAWallToItsDestination) {
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    NavMeshAgent& agent = MakeAgent({-4, 0, 0});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    const float straight = 8.0f;
    // Even a path touching the bare corners of the wall takes about 5.3 + 1 + 5.3 = 11.6 m, well
    // over the 9 m asked for here.
    EXPECT_GT(agent.RemainingDistance(), straight + 1.0f) << "the path must bend around the wall";

    float widest = 0;
    for (int frame = 0; frame < 900 && Across(agent.Owner().Position(), Vec3(4, 0, 0)) > 0.01f; ++frame) {
        RunFrames(1, kFrame);
        const Vec3 at = agent.Owner().Position();
        // Checked in every frame, as a path that cuts through the wall could still end at the
        // right place.
        EXPECT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 4.0f) << "inside the wall at frame " << frame;
        widest = std::max(widest, std::abs(at.z));
    }
    EXPECT_NEAR(Across(agent.Owner().Position(), Vec3(4, 0, 0)), 0.0f, 0.01f);
    // The agent must round the wall's end at z = 4 or -4 with its radius to spare; 0.1 m is
    // allowed for the mesh's coarseness.
    EXPECT_GE(widest, 4.0f + kErosion - 0.1f);
    EXPECT_NEAR(agent.RemainingDistance(), 0.0f, 0.01f);
}

TEST_F(NavMeshTest, AgentStopsAtItsStoppingDistanceAndReportsWhatRemains) {
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    // At z = 6 the way passes clear of the wall, which ends at z = 4, so the path is a straight 12
    // m.
    const Vec3 destination{6, 0, 6};
    for (float stopping : {0.0f, 1.5f, 4.0f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent& agent = MakeAgent({-6, 0, 6});
        agent.stoppingDistance = stopping;
        ASSERT_TRUE(agent.SetDestination(destination));
        EXPECT_NEAR(agent.RemainingDistance(), 12.0f, 0.05f);
        RunFrames(30, kFrame);
        // The agent starts at x = -6, so adding 6 gives the distance walked along the line.
        const float walked = agent.Owner().Position().x + 6;
        EXPECT_GT(walked, 0.5f);
        EXPECT_NEAR(agent.RemainingDistance(), 12.0f - walked, 0.05f);
        ASSERT_LT(WalkUntilArrived(agent), 900);
        EXPECT_NEAR(Across(agent.Owner().Position(), destination), stopping, 0.02f);
        EXPECT_NEAR(agent.Owner().Position().y, 0.0f, kHeightError);
        // What remains is measured to the destination, not to the stopping point: with a stopping
        // distance of 1.5 it ends at 1.5, not 0.
        EXPECT_NEAR(agent.RemainingDistance(), stopping, 0.02f);
        agent.ResetPath();
        EXPECT_FALSE(agent.HasPath());
        EXPECT_EQ(agent.RemainingDistance(), 0.0f);
        // Removes this agent before the next round puts another one on the same spot.
        agent.Owner().Destroy();
        RunFrames(1, kFrame);
    }
}

TEST_F(NavMeshTest, StoppedAgentBrakesAndKeepsItsPath) {
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    NavMeshAgent& agent = MakeAgent({-6, 0, 6});
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    RunFrames(30, kFrame);
    agent.SetStopped(true);
    // One second is given for braking. Only after it must the position hold exactly for another
    // half second.
    RunFrames(60, kFrame);
    const Vec3 halted = agent.Owner().Position();
    RunFrames(30, kFrame);
    EXPECT_EQ(agent.Owner().Position(), halted);
    EXPECT_TRUE(agent.HasPath());
    agent.SetStopped(false);
    // No new destination is set: the kept path is enough to finish the walk.
    EXPECT_LT(WalkUntilArrived(agent), 900);
    EXPECT_NEAR(agent.Owner().Position().x, 6.0f, 0.02f);
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointAtAnyDistance) {
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    NavHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({100, 5, 3}, NavMesh::kAnyDistance, hit));
    const float edge = kFloorHalf - kErosion;
    // The nearest point lies on the mesh's rim, which is the floor's edge at x = 10 drawn in by
    // the erosion.
    EXPECT_NEAR(hit.position.x, edge, 0.25f);
    EXPECT_NEAR(hit.position.z, 3.0f, 0.25f);
    EXPECT_NEAR(hit.position.y, 0.0f, kHeightError);
    EXPECT_NEAR(hit.distance, glm::distance(Vec3(100, 5, 3), hit.position), 1e-3f);
    EXPECT_EQ(hit.area, nav_area::kWalkable);

    // The mesh is about 90 m away, beyond the 50 m allowed. The reused hit must also lose the
    // success it held from the call above.
    EXPECT_FALSE(NavMesh::SamplePosition({100, 5, 3}, 50.0f, hit));
    EXPECT_FALSE(hit.hit);
    // The top of the wall is not walkable: a point on it lands beside the wall.
    ASSERT_TRUE(NavMesh::SamplePosition({0, 2, 0}, NavMesh::kAnyDistance, hit));
    EXPECT_GE(std::abs(hit.position.x), 0.5f + kErosion - 0.25f);
    EXPECT_NEAR(hit.position.y, 0.0f, kHeightError);

    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, NavMesh::kAnyDistance, hit));
}

TEST_F(NavMeshTest, OffMeshLinkIsCrossedByTheGameAndCompleted) {
    SceneObject& world = TestScene().CreateObject("World");
    SceneObject& start = world.CreateChild("LinkStart");
    SceneObject& end = world.CreateChild("LinkEnd");
    // The floors end at x = -1 and 1 and the mesh stops short of those edges, so both ends are set
    // 0.6 m further in.
    start.SetPosition({-1.6f, 0, 0});
    end.SetPosition({1.6f, 0, 0});
    auto& link = world.AddComponent<OffMeshLink>();
    link.Set(&start, &end, false);
    auto& surface = world.AddComponent<NavMeshSurface>();
    surface.ExtraGeometry() = FloorsWithGap();
    ASSERT_TRUE(surface.Build());
    ASSERT_EQ(NavMesh::Links().size(), 1u);

    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The call succeeds although the goal is out of reach. Only the status tells a partial path
    // from a complete one.
    ASSERT_TRUE(NavMesh::CalculatePath({5, 0, 0}, {-5, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial) << "the link goes one way only";

    NavMeshAgent& agent = MakeAgent({-5, 0, 0});
    // Without automatic crossing the agent waits at the link until CompleteOffMeshLink() is
    // called.
    agent.autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    int frames = 0;
    // The cap of 300 frames, five seconds, lets the test fail at the next check instead of looping
    // forever.
    while (!agent.IsOnOffMeshLink() && frames++ < 300)
        RunFrames(1, kFrame);
    ASSERT_TRUE(agent.IsOnOffMeshLink());
    const OffMeshLinkData data = agent.CurrentOffMeshLinkData();
    EXPECT_TRUE(data.valid);
    EXPECT_NEAR(glm::distance(data.startPosition, start.Position()), 0.0f, 0.2f);
    EXPECT_NEAR(glm::distance(data.endPosition, end.Position()), 0.0f, 0.2f);
    EXPECT_EQ(data.link, &link);

    // The game carries the agent; the agent leaves the object where the game puts it.
    agent.Owner().SetPosition({0, 1, 0});
    RunFrames(20, kFrame);
    EXPECT_TRUE(agent.IsOnOffMeshLink());
    EXPECT_EQ(agent.Owner().Position(), Vec3(0, 1, 0));

    agent.CompleteOffMeshLink();
    EXPECT_FALSE(agent.IsOnOffMeshLink());
    // Completing the link moves the object from the raised midpoint to the link's far end. The
    // agent then goes on to its destination without a new order.
    EXPECT_NEAR(glm::distance(agent.Owner().Position(), data.endPosition), 0.0f, 1e-3f);
    EXPECT_LT(WalkUntilArrived(agent), 900);
    EXPECT_NEAR(Across(agent.Owner().Position(), Vec3(5, 0, 0)), 0.0f, 0.02f);

    // Left to itself, an agent crosses the link on its own.
    NavMeshAgent& runner = MakeAgent({-5, 0, 0}, "Runner");
    ASSERT_TRUE(runner.SetDestination({5, 0, 0}));
    EXPECT_LT(WalkUntilArrived(runner), 900);
    EXPECT_NEAR(Across(runner.Owner().Position(), Vec3(5, 0, 0)), 0.0f, 0.02f);
}

/// Builds scenes of one object that marks them as worlds.
class WorldSource final : public SceneSource {
public:
    std::vector<std::string> SceneNames() const override { return {"WorldA", "WorldB"}; }
    std::vector<std::unique_ptr<SceneObject>> Build(const std::string& name, Scene&) override {
        std::vector<std::unique_ptr<SceneObject>> roots;
        roots.push_back(std::make_unique<SceneObject>(name));
        // The surface in the root object is what gives a loaded scene its mesh; the test never
        // calls Build itself.
        roots.back()->AddComponent<NavMeshSurface>();
        return roots;
    }
};

/// World A is a floor around the origin; world B a floor raised by 0.3 m and shifted along x.
class FloorsByWorld final : public NavGeometrySource {
public:
    // Floor A covers x from -6 to 6 with its top at 0. Floor B covers x from -2 to 10, with its
    // top at -0.2 + 0.5 = 0.3.
    void Collect(const Scene& world, NavGeometry& out) override {
        collected.push_back(world.Name());
        if (world.Name() == "WorldA")
            out.AddBox({0, -0.5f, 0}, {6, 0.5f, 6});
        else
            out.AddBox({4, -0.2f, 0}, {6, 0.5f, 6});
    }
    // Names in the order they were asked for, which shows that each world's geometry was gathered
    // once.
    std::vector<std::string> collected;
};

TEST_F(NavMeshTest, AgentOutlivesOneWorldsMeshAndJoinsTheNext) {
    WorldSource scenes;
    FloorsByWorld floors;
    Scenes::SetSource(&scenes);
    NavMesh::SetGeometrySource(&floors);

    Scene& first = Scenes::Load("WorldA");
    ASSERT_TRUE(NavMesh::IsBuilt());
    EXPECT_EQ(NavMesh::World(), &first);
    // Lives in the persistent scene, so unloading the first world takes away the mesh but not the
    // agent.
    SceneObject& pet = Scenes::Persistent().CreateObject("Pet");
    pet.SetPosition({1, 0, 1});
    auto& agent = pet.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 1}));
    RunFrames(20, kFrame);

    Scenes::Unload(first);
    RunFrames(1, kFrame);
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    // With no mesh below it the agent must leave the object where it is and refuse new
    // destinations.
    const Vec3 kept = pet.Position();
    RunFrames(10, kFrame);
    EXPECT_EQ(pet.Position(), kept);
    EXPECT_FALSE(agent.SetDestination({5, 0, 1}));

    Scenes::Load("WorldB", LoadMode::Additive);
    ASSERT_TRUE(NavMesh::IsBuilt());
    // The agent joins the new mesh in a frame after the load. It had been walking from x = 1
    // towards 5, a stretch both floors cover, so only its height changes.
    RunFrames(1, kFrame);
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(pet.Position().x, kept.x, 1e-3f);
    EXPECT_NEAR(pet.Position().z, kept.z, 1e-3f);
    EXPECT_NEAR(pet.Position().y, 0.3f, kHeightError) << "the agent stands on the new floor";
    ASSERT_TRUE(agent.SetDestination({8, 0.3f, 2}));
    EXPECT_LT(WalkUntilArrived(agent), 900);
    EXPECT_NEAR(pet.Position().x, 8.0f, 0.02f);
    EXPECT_EQ(floors.collected, (std::vector<std::string>{"WorldA", "WorldB"}));
    Scenes::SetSource(nullptr);
}

TEST_F(NavMeshTest, WarpPlacesOnlyOnTheMeshAndOnlyWhileEnabled) {
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    NavMeshAgent& agent = MakeAgent({-4, 0, 0});
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    const Vec3 before = agent.Owner().Position();
    // The floor ends 10 m from the origin, so this target is off the mesh. A refused warp leaves
    // both position and path alone.
    EXPECT_FALSE(agent.Warp({50, 0, 50}));
    EXPECT_EQ(agent.Owner().Position(), before);
    EXPECT_TRUE(agent.HasPath());
    // Half a metre above the floor is near enough: the agent lands on the surface, and its old
    // path is dropped.
    ASSERT_TRUE(agent.Warp({3, 0.5f, -7}));
    EXPECT_NEAR(Across(agent.Owner().Position(), Vec3(3, 0, -7)), 0.0f, 1e-3f);
    EXPECT_NEAR(agent.Owner().Position().y, 0.0f, kHeightError);
    EXPECT_FALSE(agent.HasPath());

    // A disabled agent leaves the mesh and takes no orders until enabled again.
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.Warp({-4, 0, 0}));
    EXPECT_FALSE(agent.SetDestination({4, 0, 0}));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({4, 0, 0}));
}

// Walks three agents around the wall on crossing routes and returns their position and angles for
// each frame. It needs a built mesh. The scene is local, so its agents are gone when the function
// returns.
std::vector<Vec3> RunCrossing() {
    std::vector<Vec3> trace;
    std::vector<NavMeshAgent*> agents;
    Scene scene("Crossing");
    scene.ActivateRoots();
    for (int i = 0; i < 3; ++i) {
        SceneObject& object = scene.CreateObject("Agent" + std::to_string(i));
        // Agent 0 goes from (-6, -2) to (6, 2) in x and z, agent 1 from (-5, 0) to (5, 0), and
        // agent 2 from (-4, 2) to (4, -2), at speeds of 2.5, 3.5 and 4.5.
        object.SetPosition({-6.0f + i, 0, -2.0f + 2.0f * i});
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.speed = 2.5f + i;
        agent.SetDestination({6.0f - i, 0, 2.0f - 2.0f * i});
        agents.push_back(&agent);
    }
    for (int frame = 0; frame < 240; ++frame) {
        Frame::Run(kFrame);
        for (NavMeshAgent* agent : agents) {
            trace.push_back(agent->Owner().Position());
            trace.push_back(agent->Owner().EulerAngles());
        }
    }
    return trace;
}

TEST_F(NavMeshTest, SameRunTwiceGivesTheSameMotion) {
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    const std::vector<Vec3> first = RunCrossing();
    // Both runs must start from the same state, so the engine is reset and the mesh is built anew.
    ResetEngine();
    ASSERT_TRUE(NavMesh::Build(FloorWithWall(), {}));
    const std::vector<Vec3> second = RunCrossing();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first.front(), first[first.size() - 2]) << "the agents moved";
    // Compares for exact equality, with no tolerance: the slightest difference in any frame fails
    // the test.
    EXPECT_TRUE(first == second);
}

}  // namespace
}  // namespace engine::testing
