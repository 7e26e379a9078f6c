/*
 * Runs a physical robot whose muscles tie each bone to a target pose, and checks that it stays
 * finite, balanced and repeatable while it stands, walks, is hit, scaled, teleported and frozen. A
 * test lays a floor, builds the robot, steps the simulation and then compares bones with their
 * targets or reads the height and travel of muscle 0. Contact impulses gather in one static
 * maximum, which has to be cleared before each stretch that is measured.
 */
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_fixture.h"
#include "engine/ragdoll/procedural_walk.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/ragdoll/robot_rig.h"

namespace engine::testing {
namespace {

/// Keeps the largest contact impulse that any bone of a robot met.
class ImpulseProbe : public Component {
public:
    // Shared by the probes on all bones, so it holds one maximum for the whole body and keeps its
    // value from test to test until it is set back to 0.
    static inline float largest = 0;

protected:
    void OnContactEnter(const Contact& contact) override { Note(contact); }
    // Ongoing contacts count as well as new ones, because the largest impulse may come after the
    // step in which two bodies first touch.
    void OnContactStay(const Contact& contact) override { Note(contact); }

private:
    static void Note(const Contact& contact) { largest = std::max(largest, glm::length(contact.impulse)); }
};

class RagdollTest : public PhysicsTest {
protected:
    RagdollPuppet& Robot(const Vec3& position = Vec3(0), float yawDegrees = 0) {
        return BuildPuppet(TestScene(), RobotRig(), position, math::AngleAxis(yawDegrees, math::kUp));
    }

    // One NaN or infinity makes the whole sum non-finite, so a single check per bone covers all
    // seven numbers.
    static bool AllFinite(const RagdollPuppet& puppet) {
        for (const Muscle& muscle : puppet.Muscles()) {
            Vec3 p = muscle.bone->Position();
            Quat q = muscle.bone->Rotation();
            if (!std::isfinite(p.x + p.y + p.z + q.w + q.x + q.y + q.z))
                return false;
        }
        return true;
    }

    // The worst distance between a bone and its target position, in world units. Rotation is not
    // compared.
    static float LargestStray(const RagdollPuppet& puppet) {
        float stray = 0;
        for (const Muscle& muscle : puppet.Muscles())
            stray = std::max(stray, glm::length(muscle.bone->Position() - muscle.TargetPosition()));
        return stray;
    }

    static void Probe(RagdollPuppet& puppet) {
        for (const Muscle& muscle : puppet.Muscles())
            muscle.bone->AddComponent<ImpulseProbe>();
    }

    /// Three robots pushed at random for a while; returns every bone's pose.
    std::vector<float> PushedRobotsRun() {
        // Seeding comes before the first draw, so that robot, bone, direction and strength repeat
        // in the next run.
        Random::Seed(1234);
        Floor(0);
        std::vector<RagdollPuppet*> robots;
        for (int i = 0; i < 3; ++i)
            robots.push_back(&Robot({i * 1.5f, 0, 0}, i * 40.0f));
        std::vector<float> poses;
        for (int frame = 0; frame < 150; ++frame) {
            // Frames 0, 20, 40 and so on up to 140 give eight hits, and the last nine frames run
            // undisturbed.
            if (frame % 20 == 0) {
                RagdollPuppet& robot = *robots[Random::Range(0, 3)];
                int bone = Random::Range(0, static_cast<int>(robot.Muscles().size()));
                Vec3 force = Random::OnUnitSphere() * Random::Range(1500.0f, 30000.0f);
                robot.Hit(bone, 5, force, robot.Muscles()[bone].bone->Position());
            }
            Frame::Run(1.0f / 60.0f);
        }
        for (RagdollPuppet* robot : robots) {
            for (const Muscle& muscle : robot->Muscles()) {
                Vec3 p = muscle.bone->Position();
                Quat q = muscle.bone->Rotation();
                // Seven floats per bone, robot after robot. Value 17 in a failure message is
                // therefore 2 * 7 + 3, the w of the third bone's rotation.
                poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
            }
        }
        return poses;
    }
};

TEST_F(RagdollTest, StandsFiveGameMinutesWithoutDrift) {
    Floor(0);
    RagdollPuppet& puppet = Robot({1, 0, 2}, 30);
    // At 50 steps a second this is 15000 steps, checked in 30 batches of 500 so that a slow drift
    // is caught near where it begins.
    const int steps = 5 * 60 * 50;
    for (int i = 0; i < steps; i += 500) {
        Steps(500);
        ASSERT_TRUE(AllFinite(puppet)) << "after " << i << " steps";
        ASSERT_LT(LargestStray(puppet), 0.05f) << "after " << i << " steps";
    }
    EXPECT_TRUE(puppet.IsBalanced());
    EXPECT_NEAR(puppet.Muscles()[0].bone->Position().y, 0.95f, 0.03f);
    EXPECT_TRUE(puppet.Muscles()[0].body->IsSleeping());  // undisturbed, it costs the step nothing
}

TEST_F(RagdollTest, ScalingALiveRagdollToNothingStaysFinite) {
    Floor(0);
    RagdollPuppet& puppet = Robot();
    Steps(20);
    // The push sets the body moving, so the scale changes below meet live velocities and not a
    // body at rest.
    puppet.Muscles()[1].body->AddForce({0, 0, 20000});
    Steps(5);
    SceneObject& root = puppet.Owner();
    // The scales shrink to exactly 0, where any division by scale would give infinities or NaN.
    for (float scale : {0.5f, 0.1f, 1e-3f, 1e-6f, 0.0f}) {
        root.SetLocalScale(Vec3(scale));
        Steps(25);
        ASSERT_TRUE(AllFinite(puppet)) << scale;
        for (const Muscle& muscle : puppet.Muscles())
            ASSERT_LT(glm::length(muscle.bone->Position() - root.Position()), 3.0f) << scale;
    }
    // Growing back from 0 shows that no broken value was left behind in the simulation's state.
    root.SetLocalScale(Vec3(1));
    Steps(100);
    EXPECT_TRUE(AllFinite(puppet));
}

TEST_F(RagdollTest, SameSeedGivesTheSameRunTwice) {
    std::vector<float> first = PushedRobotsRun();
    // The scene goes before the physics world it lives in, as in the fixture's TearDown, and the
    // world is then installed anew. Anything carried over from the first run could change the
    // second.
    TearDownScene();
    ResetEngine();
    Physics::Reset();
    Physics::Install();
    std::vector<float> second = PushedRobotsRun();
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance: even a rounding difference from another solving order counts
    // as a different run.
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "value " << i;
}

TEST_F(RagdollTest, WalkingStaysUnderTheCrackImpulseAndAHardThrowPassesIt) {
    constexpr float kCrackImpulse = 85;
    Floor(0);
    RagdollPuppet& puppet = Robot();
    Probe(puppet);
    puppet.Owner().AddComponent<ProceduralWalk>();
    ImpulseProbe::largest = 0;
    RunFrames(600);
    EXPECT_TRUE(puppet.IsBalanced());
    EXPECT_GT(puppet.Muscles()[0].bone->Position().z, 5.0f);  // it got somewhere
    // Shows that the probes do hear footsteps. Without it, the upper limit below would also pass
    // if no contact were ever reported.
    EXPECT_GT(ImpulseProbe::largest, 1.0f);
    EXPECT_LT(ImpulseProbe::largest, kCrackImpulse);

    puppet.SetState(PuppetState::Dead);
    for (const Muscle& muscle : puppet.Muscles())
        muscle.body->SetVelocity({0, -14, 6});
    // Cleared again so that the impulses of the walk cannot count towards the throw.
    ImpulseProbe::largest = 0;
    RunFrames(30);
    EXPECT_GT(ImpulseProbe::largest, kCrackImpulse);
}

TEST_F(RagdollTest, HitsUnpinAndHardOnesKnockOverUntilBalanceReturns) {
    Floor(0);
    RagdollPuppet& puppet = Robot();
    int lost = 0, regained = 0;
    puppet.BalanceLost.AddListener(nullptr, [&lost] { ++lost; });
    puppet.BalanceRegained.AddListener(nullptr, [&regained] { ++regained; });
    Steps(25);
    const int chest = 1;
    puppet.Hit(chest, 5, {0, 0, 1500}, puppet.Muscles()[chest].bone->Position());
    // The pin weakens within the call to Hit itself, before any step has run.
    EXPECT_LT(puppet.Muscles()[chest].pin, 1.0f);
    Steps(100);
    EXPECT_EQ(lost, 0);
    EXPECT_FLOAT_EQ(puppet.Muscles()[chest].pin, 1.0f);

    // Only the force differs from the first hit, 30000 against 1500, so force alone decides
    // between a stagger and a fall.
    puppet.Hit(chest, 5, {0, 0, 30000}, puppet.Muscles()[chest].bone->Position());
    Steps(50);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(puppet.IsBalanced());
    EXPECT_GT(puppet.Muscles()[0].bone->Position().z, 1.0f);  // the push carried it away
    Steps(400);
    EXPECT_EQ(regained, 1);
    EXPECT_TRUE(puppet.IsBalanced());
    EXPECT_LT(LargestStray(puppet), 0.1f);

    // Going limp and coming to again is a fall and a get-up: every get-up follows a fall that was heard.
    puppet.SetState(PuppetState::Dead);
    // No step lies between the change of state and this check, so the event must be raised inside
    // SetState.
    EXPECT_EQ(lost, 2);
    puppet.SetState(PuppetState::Dead);
    EXPECT_EQ(lost, 2) << "a limp body does not fall twice";
    puppet.SetState(PuppetState::Alive);
    Steps(400);
    EXPECT_EQ(regained, 2);
    EXPECT_EQ(lost, 2);
    EXPECT_TRUE(puppet.IsBalanced());
}

TEST_F(RagdollTest, AJointMadeAtRunTimeHoldsABodyToABone) {
    Floor(0);
    RagdollPuppet& puppet = Robot();
    Steps(10);
    // FindMuscle looks a muscle up by its target, so the path is followed through the target
    // skeleton and not through the simulated bones.
    const Muscle& forearm =
        puppet.Muscles()[puppet.FindMuscle(*puppet.TargetRoot()->Find("Pelvis/Chest/UpperArmL/LowerArmL"))];
    SceneObject& bone = *forearm.bone;
    Rigidbody& weight = Ball(bone.Position() + Vec3(-0.15f, -0.35f, 0), 0.1f, 1);
    // The offset is taken in the bone's own frame. A rigid hold keeps it constant however the arm
    // tumbles, while the world offset turns with the arm.
    Vec3 offset = glm::inverse(bone.Rotation()) * (weight.Position() - bone.Position());
    weight.Owner().AddComponent<FixedJoint>().SetConnectedBody(forearm.body.Get());
    puppet.Hit(1, 5, {0, 0, 30000}, puppet.Muscles()[1].bone->Position());
    Steps(60);
    EXPECT_GT(bone.Position().z, 1.0f);
    EXPECT_FALSE(puppet.IsBalanced());
    Steps(190);  // lying still, or standing up again
    Vec3 now = glm::inverse(bone.Rotation()) * (weight.Position() - bone.Position());
    EXPECT_LT(glm::length(now - offset), 0.05f);
}

TEST_F(RagdollTest, ModesTeleportAndFreeze) {
    Floor(0);
    RagdollPuppet& puppet = Robot();
    puppet.SetMode(PuppetMode::Kinematic);
    SceneObject& target = *puppet.TargetRoot();
    target.SetLocalRotation(math::AngleAxis(90, math::kUp));
    Steps(2);
    // Two steps are enough for a kinematic puppet to match a target that was turned by a quarter
    // circle at once.
    EXPECT_LT(LargestStray(puppet), 1e-4f);
    puppet.SetMode(PuppetMode::Active);
    Steps(10);
    puppet.Teleport({20, 0, 5}, Quat(1, 0, 0, 0));
    Steps(10);
    EXPECT_NEAR(puppet.Muscles()[0].bone->Position().x, 20, 0.05f);
    EXPECT_LT(LargestStray(puppet), 0.05f);

    puppet.SetState(PuppetState::Frozen);
    puppet.Muscles()[2].body->AddForce({0, 0, 30000});
    Vec3 head = puppet.Muscles()[2].bone->Position();
    Steps(20);
    // Exact equality: a frozen bone must not move at all, even with a large force already applied
    // to it.
    EXPECT_EQ(puppet.Muscles()[2].bone->Position(), head);
    puppet.SetMode(PuppetMode::Disabled);
    EXPECT_FALSE(puppet.Muscles()[0].bone->IsActiveInHierarchy());
    EXPECT_EQ(puppet.FindMuscle(*puppet.Muscles()[3].target), 3);
}

}  // namespace
}  // namespace engine::testing
