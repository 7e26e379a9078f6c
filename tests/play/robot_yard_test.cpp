// Robots in the yard, on the real engine and content: walking round the crate, taking light and heavy hits,
// lying dead, twenty of them for five game minutes, and the same run from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/physics_geometry_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/render/render_system.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "test_paths.h"

namespace engine::testing {
namespace {

// Run turns seconds into a whole number of these steps, and YardRun counts them by hand, sixty to
// a second.
constexpr float kFrame = 1.0f / 60.0f;
// A contact this hard cracks a bone: walking must never reach it, a throw must.
constexpr float kCrackImpulse = 85;

/// Keeps the largest contact impulse that a bone met with anything but its own robot.
class ImpulseProbe final : public Component {
public:
    // Shared by all probes, so it holds one maximum over every probed bone and not one per robot.
    // Probe sets it back to zero, which is what starts a new measurement.
    static inline float largest = 0;

private:
    void OnContactEnter(const Contact& contact) override { Note(contact); }
    void OnContactStay(const Contact& contact) override { Note(contact); }
    // Enter and stay both come here, because an impulse can peak while a contact lasts and not at
    // its first touch. The robot a probe belongs to is found by climbing from its own collider to
    // the puppet above it.
    static void Note(const Contact& contact) {
        const auto* own = contact.thisCollider->Owner().GetComponentInParent<RagdollPuppet>();
        // A contact without a rigidbody has no owner to look up and always counts. One with a
        // rigidbody counts only if it belongs to another puppet or to none, so limbs of the same
        // robot knocking together leave the maximum alone.
        if (contact.rigidbody && contact.rigidbody->Owner().GetComponentInParent<RagdollPuppet>() == own)
            return;
        largest = std::max(largest, glm::length(contact.impulse));
    }
};

/// Counts the attack clip's strikes.
class StrikeCounter final : public Component {
public:
    // Publishes Hit under its name, which lets an event of the animation reach it. The test never
    // calls Hit itself, so the count comes from the clip alone.
    void Describe(Fields& fields) override { fields.Method("Hit", this, &StrikeCounter::Hit); }
    void Hit() { ++strikes; }
    int strikes = 0;
};

// Each test begins in a freshly loaded yard with seed 7. A test that needs another fresh yard
// calls Engine::Shutdown and then Start, and must fetch its robots again, since the earlier
// references belong to the old scene.
class RobotYardTest : public ::testing::Test {
protected:
    void SetUp() override { Start(7); }
    void TearDown() override { Engine::Shutdown(); }

    // The clock and the random stream are set before the engine is installed and the scene loaded,
    // so whatever draws numbers while loading already depends on the seed. The repeat test relies
    // on this order.
    static void Start(uint64_t seed) {
        Time::Reset();
        Random::Seed(seed);
        Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        Scenes::Load("robot_yard");
    }

    static void Run(float seconds, const std::function<void()>& eachFrame = {}) {
        // Rounding guards against a float quotient just below a whole number, which a plain cast
        // would cut by one frame: 0.5 seconds gives 30 frames and 14 seconds gives 840. The
        // callback runs after its frame, so it sees that frame's result.
        for (int frame = 0; frame < static_cast<int>(std::round(seconds / kFrame)); ++frame) {
            Frame::Run(kFrame);
            if (eachFrame)
                eachFrame();
        }
    }

    // Looks the robot up in the active scene on every call, so the same name works again after a
    // reload. The name must be that of an object directly under Robots.
    static RagdollPuppet& Robot(const std::string& name) {
        SceneObject* object = Scenes::Active()->Find("Robots/" + name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<RagdollPuppet>();
    }

    // The agent sits on the target root, as the animator does, and not on the physical bones
    // listed by Muscles().
    static NavMeshAgent& Agent(RagdollPuppet& robot) { return *robot.TargetRoot()->GetComponent<NavMeshAgent>(); }
    // The tests count on a fixed muscle order: 0 is the pelvis, 1 the chest and 2 the head.
    // Reordering the muscles of the robot would change what they measure and where their blows
    // land.
    static Vec3 Pelvis(const RagdollPuppet& robot) { return robot.Muscles()[0].bone->Position(); }
    // Drops the height, so that bobbing or falling does not count as distance covered on the
    // ground.
    static Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

    // Takes the maximum and not an average, so a single trembling limb is enough to break a limit
    // on stillness.
    static float FastestBone(const RagdollPuppet& robot) {
        float fastest = 0;
        for (const Muscle& muscle : robot.Muscles())
            fastest = std::max(fastest, glm::length(muscle.body->Velocity()));
        return fastest;
    }

    // Call it once the robot stands: contacts from before the call are not in the maximum, which
    // starts from zero here.
    static void Probe(RagdollPuppet& robot) {
        for (const Muscle& muscle : robot.Muscles())
            muscle.bone->AddComponent<ImpulseProbe>();
        ImpulseProbe::largest = 0;
    }

    /// Robots walking and being hit for ten seconds from the seed; every bone's pose at the end.
    static std::vector<float> YardRun();

    // The force points against the robot's forward direction and so pushes it backwards. It acts
    // at the chest bone itself.
    static void HitChest(RagdollPuppet& robot, float force) {
        const int chest = 1;
        const Vec3 at = robot.Muscles()[chest].bone->Position();
        robot.Hit(chest, 5, robot.TargetRoot()->Forward() * -force, at);
    }
};

TEST_F(RobotYardTest, WalksRoundTheCrateToItsDestinationAndStrikes) {
    RagdollPuppet& walker = Robot("Walker");
    ASSERT_EQ(walker.Muscles().size(), 11u);
    ASSERT_TRUE(NavMesh::IsBuilt());
    Run(0.5f);
    Probe(walker);
    const Vec3 destination{0, 0, 9};
    ASSERT_TRUE(Agent(walker).SetDestination(destination));
    float widest = 0;
    // Both flags latch: one bad frame out of the 840 is enough to fail the test, even if the robot
    // recovers later.
    bool inside = false, fell = false;
    Run(14, [&] {
        const Vec3 pelvis = Pelvis(walker);
        widest = std::max(widest, std::abs(pelvis.x));
        // The forbidden box is centred on x 0, z 5. A pelvis at x 1.5, z 5.3 is inside it, while
        // one at x 2.1, z 5 is passing by the side.
        inside = inside || (std::abs(pelvis.x) < 2 && std::abs(pelvis.z - 5) < 0.6f);
        fell = fell || !walker.IsBalanced();
    });
    EXPECT_LT(glm::distance(Flat(Pelvis(walker)), destination), 0.6f);
    EXPECT_GT(widest, 2.0f) << "it went round the crate";
    EXPECT_FALSE(inside);
    EXPECT_FALSE(fell);
    // The lower bound proves that the probes heard contacts at all. Without it, a maximum still at
    // zero would satisfy the upper bound too.
    EXPECT_GT(ImpulseProbe::largest, 1.0f);
    EXPECT_LT(ImpulseProbe::largest, kCrackImpulse);

    // Added before the trigger is set, so that no strike of the clip can come before its counter.
    auto& counter = walker.TargetRoot()->AddComponent<StrikeCounter>();
    Animator& animator = *walker.TargetRoot()->GetComponent<Animator>();
    animator.SetTrigger("Attack");
    // The path names a bone under the target root; FindMuscle maps it to the muscle that drives
    // it. The reach is therefore measured on the physical arm, not on the animated pose it
    // follows.
    const Muscle& fist =
        walker.MuscleAt(walker.FindMuscle(*walker.TargetRoot()->Find("Pelvis/Chest/UpperArmR/LowerArmR")));
    float reach = 0;
    Run(1.5f, [&] {
        // The dot product keeps only the part of the offset that lies along the forward direction.
        // With forward along z, a fist offset of (0.2, 0.3, 0.5) counts as 0.5, so an arm raised
        // or swung sideways gains nothing.
        reach = std::max(reach, glm::dot(fist.bone->TransformPoint({0, -0.28f, 0}) - Pelvis(walker),
                                         walker.TargetRoot()->Forward()));
    });
    EXPECT_EQ(counter.strikes, 1);
    EXPECT_GT(reach, 0.35f) << "the fist swings out in front";
    // The attack must have played out and handed back to walking within the 1.5 seconds, not
    // looped or stuck.
    EXPECT_TRUE(animator.CurrentStateInfo(0).IsName("Locomotion"));
    EXPECT_TRUE(walker.IsBalanced());
}

TEST_F(RobotYardTest, LightHitsStaggerWithoutAFall) {
    for (float force : {1500.0f, 4000.0f}) {
        SCOPED_TRACE(force);
        // Even the first round reloads the yard, so both forces meet a robot in the same starting
        // state and no stagger carries over.
        Engine::Shutdown();
        Start(7);
        RagdollPuppet& robot = Robot("Sparring");
        int lost = 0;
        robot.BalanceLost.AddListener(nullptr, [&lost] { ++lost; });
        Run(0.5f);
        const Vec3 start = Pelvis(robot);
        HitChest(robot, force);
        // The chest's pin is 1 at rest. The hit must pull it below 0.9 for a moment, and by the
        // end of the round it must be back at exactly its full value.
        float reeled = 0, lowestPin = 1;
        Run(1, [&] {
            reeled = std::max(reeled, glm::length(Flat(Pelvis(robot) - start)));
            lowestPin = std::min(lowestPin, robot.Muscles()[1].pin);
        });
        // One band serves both forces: 1500 must already move the robot visibly, and 4000 must not
        // yet carry it off its feet.
        EXPECT_GT(reeled, 0.1f) << "a visible stagger";
        EXPECT_LT(reeled, 0.8f);
        EXPECT_LT(lowestPin, 0.9f);
        Run(2.5f);
        EXPECT_EQ(lost, 0);
        EXPECT_TRUE(robot.IsBalanced());
        EXPECT_FLOAT_EQ(robot.Muscles()[1].pin, 1.0f);
        EXPECT_LT(FastestBone(robot), 0.1f);
    }
}

TEST_F(RobotYardTest, HeavyHitsThrowTheRobotAndItGetsUp) {
    RagdollPuppet& robot = Robot("Sparring");
    int lost = 0, regained = 0;
    robot.BalanceLost.AddListener(nullptr, [&lost] { ++lost; });
    robot.BalanceRegained.AddListener(nullptr, [&regained] { ++regained; });
    Run(0.5f);
    const Vec3 start = Pelvis(robot);
    // Backwards and upwards in equal parts. For a robot facing along z this is about (0, 0.707,
    // -0.707), so the blow of 30000 splits into some 21200 up and as much back.
    const Vec3 away = math::Normalized(-robot.TargetRoot()->Forward() + math::kUp);
    robot.Hit(1, 5, away * 30000.0f, robot.Muscles()[1].bone->Position());
    float flown = 0, lowest = 1;
    Run(1.5f, [&] {
        flown = std::max(flown, glm::length(Flat(Pelvis(robot) - start)));
        lowest = std::min(lowest, Pelvis(robot).y);
    });
    // Exactly one loss: bouncing and sliding after the throw must not raise the event again.
    EXPECT_EQ(lost, 1);
    EXPECT_GT(flown, 2.0f);
    EXPECT_LT(lowest, 0.4f) << "it lies on the ground";
    Run(6);
    EXPECT_EQ(regained, 1);
    EXPECT_TRUE(robot.IsBalanced());
    EXPECT_NEAR(Pelvis(robot).y, 0.95f, 0.05f);
    EXPECT_LT(glm::distance(Flat(robot.TargetRoot()->Position()), Flat(Pelvis(robot))), 0.1f) << "up where it lay";

    // Up again, it walks on; thrown into the crate, it lands hard enough to crack.
    RagdollPuppet& walker = Robot("Walker");
    // Resets the maximum. Only the walker carries probes in this test, so the earlier fall of the
    // sparring robot plays no part in the crack check.
    Probe(walker);
    walker.Hit(1, 5, walker.TargetRoot()->Forward() * 30000.0f, walker.Muscles()[1].bone->Position());
    Run(1.5f);
    EXPECT_GT(ImpulseProbe::largest, kCrackImpulse);
    const Vec3 before = Pelvis(robot);
    ASSERT_TRUE(Agent(robot).SetDestination(before + Vec3(3, 0, 0)));
    Run(4);
    // The difference is signed, so walking the wrong way fails as surely as standing still. Two of
    // the three metres asked for are enough, which leaves room for starting and stopping.
    EXPECT_GT(Pelvis(robot).x - before.x, 2.0f);
    EXPECT_TRUE(robot.IsBalanced());
}

TEST_F(RobotYardTest, DeadRobotsFlopAndLieStillAsleep) {
    // One killed by a blow, one killed where it stands.
    RagdollPuppet& knocked = Robot("Dummy");
    RagdollPuppet& slumped = Robot("Sparring");
    int regained = 0;
    for (RagdollPuppet* robot : {&knocked, &slumped})
        robot->BalanceRegained.AddListener(nullptr, [&regained] { ++regained; });
    Run(0.5f);
    // The state changes before the blow, so the force meets a body that is already limp and no
    // balance is fought for.
    knocked.SetState(PuppetState::Dead);
    knocked.Hit(1, 5, {-8000, 0, 0}, knocked.Muscles()[1].bone->Position());  // away from the others
    slumped.SetState(PuppetState::Dead);
    Run(5);
    for (RagdollPuppet* robot : {&knocked, &slumped}) {
        SCOPED_TRACE(robot->ObjectName());
        EXPECT_LT(FastestBone(*robot), 0.02f);
        for (const Muscle& muscle : robot->Muscles())
            EXPECT_TRUE(muscle.body->IsSleeping()) << muscle.bone->Name();
        EXPECT_LT(Pelvis(*robot).y, 0.4f) << "it lies on the ground";
    }
    const Vec3 lying = Pelvis(knocked);
    Run(4);
    // Exact equality is meant here. Sleeping bodies are not moved by the simulation, so even a
    // tiny creep over four seconds would be an error.
    EXPECT_EQ(Pelvis(knocked), lying);
    EXPECT_EQ(regained, 0);
}

/// Twenty robots in two rows: ten stand, ten pace their lanes between two ends of the yard.
struct Crowd {
    static constexpr int kEach = 10;
    // The lanes run along z and are 9 long. Their middle, -7.5, decides in Pace which end a walker
    // is sent to.
    static constexpr float kLaneStart = -12, kLaneEnd = -3;
    std::vector<RagdollPuppet*> standing, walking;

    Crowd() {
        Ref<Template> robot = Content::LoadTemplate("robots/robot");
        for (int i = 0; i < kEach; ++i) {
            // Spreads the ten columns from -11.25 to 11.25, 2.5 apart, inside the 15 that the
            // crowd test allows on either side.
            const float x = -11.25f + 2.5f * static_cast<float>(i);
            SceneObject& stander = robot->Instantiate(nullptr, {x, 0, 12}, math::AngleAxis(180, math::kUp));
            standing.push_back(stander.GetComponent<RagdollPuppet>());
            SceneObject& walker = robot->Instantiate(nullptr, {x, 0, kLaneStart}, Quat(1, 0, 0, 0));
            walking.push_back(walker.GetComponent<RagdollPuppet>());
        }
    }
    /// Sends every walker that has arrived back to the other end of its lane.
    void Pace() const {
        for (RagdollPuppet* robot : walking) {
            NavMeshAgent& agent = *robot->TargetRoot()->GetComponent<NavMeshAgent>();
            const Vec3 at = agent.MeshPosition();
            // A walker without a path, as at the very start, is sent off as well. One at z -12
            // lies below the middle of -7.5 and gets -3 as its goal; once at -3.4 it has 0.4 left
            // and is sent back to -12. Its current x is kept, so it stays in its lane.
            if (!agent.HasPath() || agent.RemainingDistance() < 0.5f)
                agent.SetDestination({at.x, 0, at.z < (kLaneStart + kLaneEnd) / 2 ? kLaneEnd : kLaneStart});
        }
    }
    std::vector<RagdollPuppet*> All() const {
        // Copies pointers only: the robots belong to the scene, and the crowd must not be used
        // after that scene is gone.
        std::vector<RagdollPuppet*> all = standing;
        all.insert(all.end(), walking.begin(), walking.end());
        return all;
    }
};

TEST_F(RobotYardTest, TwentyRobotsStandAndWalkFiveGameMinutes) {
    constexpr float kYardHalf = 15;
    Run(0.5f);
    const Crowd crowd;
    int falls = 0;
    for (RagdollPuppet* robot : crowd.All())
        robot->BalanceLost.AddListener(nullptr, [&falls] { ++falls; });
    // Gives the new robots a second to settle before their places are recorded. The listeners are
    // already attached, so a fall while settling counts too.
    Run(1);
    std::vector<Vec3> homes;
    for (RagdollPuppet* robot : crowd.standing)
        homes.push_back(Pelvis(*robot));
    int laps = 0;
    Vec3 lastEnd = Pelvis(*crowd.walking[0]);
    // Runs 300 rounds of 60 frames. Poses are checked once per round, while falls are caught in
    // any frame through the listener. The checks inside use ASSERT, so the first breach ends the
    // long run.
    for (int second = 0; second < 5 * 60; ++second) {
        Run(1, [&crowd] { crowd.Pace(); });
        for (size_t i = 0; i < crowd.standing.size(); ++i) {
            const RagdollPuppet& robot = *crowd.standing[i];
            ASSERT_LT(FastestBone(robot), 0.05f) << "standing robot " << i << " jitters at " << second << " s";
            ASSERT_LT(glm::distance(Pelvis(robot), homes[i]), 0.05f) << "standing robot " << i << " drifts";
        }
        for (RagdollPuppet* robot : crowd.All()) {
            for (const Muscle& muscle : robot->Muscles()) {
                const Vec3 p = muscle.bone->Position();
                // The sum is finite only if no coordinate is infinite or NaN. This has to come
                // first, since std::max returns its first argument when the second is NaN, and a
                // broken z would slip past the next limit.
                ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << muscle.bone->Path();
                ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), kYardHalf) << muscle.bone->Path();
                ASSERT_GT(p.y, -0.05f) << muscle.bone->Path();
            }
            for (const char* shin : {"Pelvis/UpperLegL/LowerLegL", "Pelvis/UpperLegR/LowerLegR"}) {
                const Muscle& leg = robot->Muscles()[robot->FindMuscle(*robot->TargetRoot()->Find(shin))];
                // The point 0.47 below the lower leg's bone stands for the foot. The limit leaves
                // room for a normal step.
                ASSERT_LT(leg.bone->TransformPoint({0, -0.47f, 0}).y, 0.25f) << "a foot leaves the ground";
            }
        }
        const Vec3 now = Pelvis(*crowd.walking[0]);
        // A lap is a move of more than 6 along z since the last mark: from -12, the first one
        // counts when the pelvis is found beyond -6. Swaying on the spot never adds up, because
        // the mark moves only when a lap is counted.
        if (std::abs(now.z - lastEnd.z) > 6) {
            ++laps;
            lastEnd = now;
        }
    }
    EXPECT_EQ(falls, 0);
    EXPECT_GE(laps, 20) << "the walkers kept walking";
}

// Expects a yard just started. The choice of robot, the bone, the direction and the strength all
// come from the engine's random stream, so any extra draw before or between the hits changes the
// whole run.
std::vector<float> RobotYardTest::YardRun() {
    Robot("Walker").TargetRoot()->GetComponent<NavMeshAgent>()->SetDestination({0, 0, 9});
    for (int hit = 0; hit < 10; ++hit) {
        for (int frame = 0; frame < 60; ++frame)
            Frame::Run(kFrame);
        RagdollPuppet& robot = Robot(Random::Range(0, 2) == 0 ? "Sparring" : "Dummy");
        // The index must stay below the muscle count, so the range is taken to leave out its upper
        // end: 11 muscles give 0 to 10.
        const int bone = Random::Range(0, static_cast<int>(robot.Muscles().size()));
        robot.Hit(bone, 5, Random::OnUnitSphere() * Random::Range(1500.0f, 30000.0f),
                  robot.Muscles()[bone].bone->Position());
    }
    std::vector<float> poses;
    for (const char* name : {"Walker", "Sparring", "Dummy"}) {
        for (const Muscle& muscle : Robot(name).Muscles()) {
            const Vec3 p = muscle.bone->Position();
            const Quat q = muscle.bone->Rotation();
            // Seven numbers for each bone, so a robot of 11 muscles adds 77. The fixed order of
            // names and muscles is what makes two runs comparable value by value.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
    }
    return poses;
}

TEST_F(RobotYardTest, TheSameSeedGivesTheSamePosesTwice) {
    // The first run uses the yard that SetUp started with seed 7; the second needs a full restart
    // to begin from the same state.
    const std::vector<float> first = YardRun();
    Engine::Shutdown();
    Start(7);
    const std::vector<float> second = YardRun();
    // Checked first, because the loop reads both lists by the length of the first one.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "value " << i;
    Engine::Shutdown();
    Start(8);
    // Shows that the seed really steers the run. If the hits ignored it, the comparison above
    // would pass without proving anything.
    EXPECT_NE(YardRun(), first) << "another seed, other hits";
}

TEST_F(RobotYardTest, TheNavMeshFollowsTheStaticColliders) {
    Scene& yard = *Scenes::Active();
    NavGeometry geometry;
    PhysicsGeometrySource::Instance().Collect(yard, geometry);
    const size_t scenery = geometry.TriangleCount();
    // The robots' bones ride on dynamic bodies and stay out, until a kinematic puppet turns them into scenery.
    Robot("Dummy").SetMode(PuppetMode::Kinematic);
    // Emptied so that the second count stands on its own and can be compared with the first.
    geometry = {};
    PhysicsGeometrySource::Instance().Collect(yard, geometry);
    EXPECT_GT(geometry.TriangleCount(), scenery);
    // Back to active before the build below, so that the dummy's bones stay out of the mesh under
    // test.
    Robot("Dummy").SetMode(PuppetMode::Active);

    auto place = [&yard](const char* name, const Vec3& position) -> SceneObject& {
        SceneObject& object = yard.CreateObject(name);
        object.SetPosition(position);
        return object;
    };
    // Centred at 0.4 with a height of 0.8, the box stands on the ground and its top lies at 0.8,
    // the floor height expected below.
    place("Platform", {-6, 0.4f, 6}).AddComponent<BoxCollider>().SetSize({3, 0.8f, 3});
    place("Pillar", {6, 1.5f, -6}).AddComponent<CapsuleCollider>().SetRadius(0.5f);
    place("Boulder", {-6, 0.3f, -6}).AddComponent<SphereCollider>().SetRadius(1);
    SceneObject& barrel = place("Barrel", {6, 0.5f, 6});
    barrel.AddComponent<Rigidbody>();
    barrel.AddComponent<BoxCollider>();
    // A step made as a mesh wound facing down: a flat sheet counts as facing up.
    auto sheet = std::make_shared<CollisionMesh>();
    sheet->vertices = {{-11, 0.3f, -11}, {-7, 0.3f, -11}, {-7, 0.3f, -7}, {-11, 0.3f, -7}};
    // For the first triangle the edges (4, 0, 0) and (4, 0, 4) have the cross product (0, -16, 0),
    // which points straight down.
    sheet->indices = {0, 1, 2, 0, 2, 3};
    place("Step", {0, 0, 0}).AddComponent<MeshCollider>().SetMesh(sheet);
    ASSERT_TRUE(yard.Find("Yard")->GetComponent<NavMeshSurface>()->Build());

    NavHit hit;
    // Searching 0.3 around a height of 0.9 reaches no lower than 0.6, so the ground cannot answer
    // in place of the platform.
    ASSERT_TRUE(NavMesh::SamplePosition({-6, 0.9f, 6}, 0.3f, hit)) << "a platform's top is a floor";
    EXPECT_NEAR(hit.position.y, 0.8f, 0.1f);
    EXPECT_FALSE(NavMesh::SamplePosition({6, 0, -6}, 0.5f, hit)) << "no floor inside the pillar";
    // A sphere of radius 1 centred at 0.3 covers the ground out to about 0.95, so a search of 0.5
    // stays beneath it.
    EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, -6}, 0.5f, hit)) << "nor under the boulder";
    EXPECT_TRUE(NavMesh::SamplePosition({6, 0, 6}, 0.2f, hit)) << "a barrel that rolls away leaves the floor";
    ASSERT_TRUE(NavMesh::SamplePosition({-9, 0.5f, -9}, 0.5f, hit));
    // This search could just touch the ground at 0, so the height is what tells the step from the
    // floor under it.
    EXPECT_NEAR(hit.position.y, 0.3f, 0.1f);
    NavPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({6, 0, -8}, {6, 0, -4}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The straight line is 4 long and runs through the pillar's axis halfway. Bending round a
    // point 0.8 to the side makes it about 4.31, so 4.3 rules out a path that cuts through.
    EXPECT_GT(path.Length(), 4.3f) << "the way goes round the pillar";
}

/// Pictures of the yard: written as robot_*.png into SCRAPSTORM_ROBOT_SHOTS when that names a folder.
class YardPictures {
public:
    // A std::string cannot be built from a null pointer, so an unset variable has to be replaced
    // before the folder is constructed.
    YardPictures() : _folder(std::getenv("SCRAPSTORM_ROBOT_SHOTS") ? std::getenv("SCRAPSTORM_ROBOT_SHOTS") : "") {}

    /// Looks from `eye` at `at` and draws; returns what was drawn.
    ShotStats Take(const std::string& name, const Vec3& eye, const Vec3& at) {
        // Moves the scene's own camera and leaves it there, so projections made after a call refer
        // to the picture just taken.
        SceneObject& camera = *Scenes::Active()->Find("Camera");
        camera.SetPosition(eye);
        camera.LookAt(at);
        ShotStats stats;
        const PixelImage image = RenderSystem::Capture(&stats);
        // Kept whether or not a file is written, so pixel checks work without a picture folder.
        _last = image;
        if (!_folder.empty())
            image.SavePng(_folder + "/robot_" + name + ".png");
        return stats;
    }
    const PixelImage& Last() const { return _last; }

private:
    std::string _folder;
    PixelImage _last;
};

TEST_F(RobotYardTest, PicturesShowChunkyRobotsWithinTheBudget) {
    YardPictures pictures;
    RagdollPuppet& walker = Robot("Walker");
    RagdollPuppet& dummy = Robot("Dummy");
    Run(0.5f);
    const ShotStats stand = pictures.Take("stand", {0, 1.6f, -6.5f}, {0, 0.9f, 0});
    EXPECT_LE(stand.triangles, 30000);
    EXPECT_LE(stand.drawCalls, 150);
    // At a stop a robot fills a sixth to a third of the view's height.
    const float feet = RenderSystem::WorldToScreenPoint(Pelvis(dummy) - Vec3(0, 0.95f, 0)).y;
    // The projections here rely on the camera still standing where the first picture left it. A
    // robot spanning a quarter of the shot's height gives 0.25, between the limits of about 0.167
    // and 0.333.
    const float head = RenderSystem::WorldToScreenPoint(dummy.Muscles()[2].bone->Position() + Vec3(0, 0.3f, 0)).y;
    EXPECT_GT((head - feet) / RenderSystem::kShotHeight, 1.0f / 6);
    EXPECT_LT((head - feet) / RenderSystem::kShotHeight, 1.0f / 3);
    // The visor glows: a bright, blue-white band on the face.
    const Vec3 visor = RenderSystem::WorldToScreenPoint(dummy.Muscles()[2].bone->TransformPoint({0, 0.17f, 0.18f}));
    // Screen points count y from the bottom while image rows count from the top, hence the flip: y
    // 0 becomes the last row.
    const auto pixel =
        pictures.Last().At(static_cast<int>(visor.x), RenderSystem::kShotHeight - 1 - static_cast<int>(visor.y));
    EXPECT_GT(pixel[2], 200);
    EXPECT_GT(pixel[1], 180);

    // The brute swings at the camera.
    RagdollPuppet& brute = Robot("Brute");
    brute.TargetRoot()->GetComponent<Animator>()->SetTrigger("Attack");
    Run(0.3f);
    pictures.Take("attack1", {-1.2f, 1.5f, -5.5f}, {0, 1, -2});
    Run(0.2f);
    pictures.Take("attack2", {-1.2f, 1.5f, -5.5f}, {0, 1, -2});
    Agent(walker).SetDestination({0, 0, 9});
    for (int shot = 1; shot <= 3; ++shot) {
        Run(2.5f);
        // Aims 40 percent of the way from the walker to the crate, to keep both in view. A pelvis
        // at (0, 0.95, 0) gives (0, 0.81, 2).
        const Vec3 at = glm::mix(Pelvis(walker), Vec3(0, 0.6f, 5), 0.4f);
        pictures.Take("walk" + std::to_string(shot), at + Vec3(5, 2.5f, -5), at);
    }
    RagdollPuppet& sparring = Robot("Sparring");
    HitChest(sparring, 4000);
    Run(0.25f);
    pictures.Take("stagger", {4.5f, 1.6f, -4.5f}, {1.4f, 0.9f, -0.5f});
    Run(2);
    sparring.Hit(1, 5, math::Normalized(-sparring.TargetRoot()->Forward() + math::kUp) * 30000.0f,
                 sparring.Muscles()[1].bone->Position());
    Run(0.3f);
    // The eye stays put for the whole fall while the aim follows the pelvis. The five pictures
    // come 0.3, 1.3, 2.1, 2.4 and 4.4 seconds after the throw.
    const Vec3 eye{5.5f, 2.2f, -1.5f};
    pictures.Take("thrown", eye, Pelvis(sparring));
    Run(1);
    pictures.Take("down", eye, Pelvis(sparring));
    Run(0.8f);
    pictures.Take("getup1", eye, Pelvis(sparring));
    Run(0.3f);
    pictures.Take("getup2", eye, Pelvis(sparring));
    Run(2);
    pictures.Take("up", eye, Pelvis(sparring));
    dummy.SetState(PuppetState::Dead);
    dummy.Hit(1, 5, {-8000, 0, 0}, dummy.Muscles()[1].bone->Position());
    Run(5);
    pictures.Take("dead", Pelvis(dummy) + Vec3(2.5f, 2.2f, -3), Pelvis(dummy));
    EXPECT_TRUE(dummy.Muscles()[0].body->IsSleeping());
}

}  // namespace
}  // namespace engine::testing
