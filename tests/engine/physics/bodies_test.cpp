/*
 * Sets up small physics scenes, runs them for a fixed number of steps and checks where bodies end
 * up and which callbacks arrived. Ball, Floor and Steps come from the fixture. Changes to a body
 * are made between calls to Steps, and most are checked after the next one. ContactLog, attached
 * to an object, counts its contact and trigger events and can change the other object from inside
 * a handler, which is how the tests cover changes made while contacts are being delivered.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/joint.h"
#include "engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class BodiesTest : public PhysicsTest {};

TEST_F(BodiesTest, ForcesAccumulateUntilTheStep) {
    // Without gravity the two pushes are the only source of speed.
    Physics::SetGravity(Vec3(0));
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed;  // after one step of two pushes of 10 along x
    };
    const float dt = Time::kFixedDeltaTime;
    // The pushes add up to 20 on a mass of 2. Force and Impulse divide by the mass, the other two
    // ignore it, and only Force and Acceleration are scaled by the step time. Impulse therefore
    // gives 10 and VelocityChange 20.
    const Case cases[] = {
        {ForceMode::Force, 2, 20 / 2.0f * dt},
        {ForceMode::Acceleration, 2, 20 * dt},
        {ForceMode::Impulse, 2, 20 / 2.0f},
        {ForceMode::VelocityChange, 2, 20},
    };
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Each ball gets its own z, 10 to 40, so they stay apart as they move along x.
        Rigidbody& body = Ball({0, 0, z += 10}, 0.25f, c.mass);
        body.AddForce({10, 0, 0}, c.mode);
        body.AddForce({10, 0, 0}, c.mode);
        EXPECT_EQ(body.Velocity(), Vec3(0));  // nothing moves before the step
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f);  // and nothing is applied twice
    }
    Rigidbody& spun = Ball({0, 0, -10});
    // The offset along x crossed with a push along z turns the ball about y. The sign is negative,
    // hence the abs below, and the full impulse still goes into the linear speed.
    spun.AddForceAtPosition({0, 0, 5}, spun.Position() + Vec3(1, 0, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(std::abs(spun.AngularVelocity().y), 1.0f);
    EXPECT_NEAR(spun.Velocity().z, 5, 1e-4f);
}

TEST_F(BodiesTest, FastSphereDoesNotTunnelThroughAThinWall) {
    SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetPosition({0, 0, 10});
    wall.AddComponent<BoxCollider>().SetSize({4, 4, 0.05f});
    Physics::SetGravity(Vec3(0));
    // At these speeds a ball can be in front of the thin wall after one step and behind it after
    // the next, so a check of end positions alone would miss the hit.
    for (float speed : {50.0f, 150.0f, 400.0f}) {
        Rigidbody& ball = Ball({0, 0, 0}, 0.1f);
        ball.SetVelocity({0, 0, speed});
        Steps(30);
        EXPECT_LT(ball.Position().z, 10.0f) << speed;
        ball.Owner().Destroy();
        // Gives the destruction a step to take effect before the next ball starts from the same
        // place.
        Steps(1);
    }
}

TEST_F(BodiesTest, WritingTheTransformMovesADynamicBody) {
    Physics::SetGravity(Vec3(0));
    Rigidbody& ball = Ball({0, 0, 0});
    ball.SetVelocity({1, 0, 0});
    Steps(5);
    // Also sets x back to 0, which undoes the five steps so far. The x expected below is therefore
    // one step at speed 1.
    ball.Owner().SetPosition({0, 20, 0});
    Steps(1);
    EXPECT_NEAR(ball.Owner().Position().y, 20, 1e-4f);
    EXPECT_NEAR(ball.Owner().Position().x, Time::kFixedDeltaTime, 1e-4f);  // teleported, and still moving
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 30, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &ball);
    // Its children's colliders move with it as one compound.
    SceneObject& arm = ball.Owner().CreateChild("Arm");
    arm.SetLocalPosition({0, 0, 3});
    arm.AddComponent<BoxCollider>();
    // No step runs after the collider is added, so the query has to find it at once. The hit names
    // the arm's collider but the ball's body.
    ASSERT_TRUE(Physics::Raycast({0, 30, 3}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, &ball);
    EXPECT_EQ(hit.collider->ObjectName(), "Arm");
}

/// Counts the contacts and triggers its object receives; can destroy or reparent on the first contact.
class ContactLog : public Component {
public:
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    float largestImpulse = 0;
    Vec3 normal{0}, point{0};
    // This switch, newParent and destroyOnStay are off by default, and the component then only
    // records.
    bool destroyOther = false;
    SceneObject* newParent = nullptr;
    int destroyOnStay = 0;  // destroys the other object on this stay, counted from the first

protected:
    void OnContactEnter(const Contact& contact) override {
        ++enters;
        normal = contact.FirstPoint().normal;
        point = contact.FirstPoint().point;
        // The contact is recorded before the other object is destroyed or moved, so the numbers do
        // not depend on what happens to it.
        Note(contact);
        if (destroyOther)
            contact.Other().Destroy();
        if (newParent)
            contact.Other().SetParent(newParent);
    }
    void OnContactStay(const Contact& contact) override {
        ++stays;
        Note(contact);
        // Matches a single stay. The count is at least 1 here, so the default of 0 never matches.
        if (stays == destroyOnStay)
            contact.Other().Destroy();
    }
    void OnContactExit(const Contact&) override { ++exits; }
    void OnTriggerEnter(const TriggerContact&) override { ++triggerEnters; }
    void OnTriggerExit(const TriggerContact&) override { ++triggerExits; }

private:
    // Keeps the largest value over enter and stay together, landing included.
    void Note(const Contact& contact) { largestImpulse = std::max(largestImpulse, glm::length(contact.impulse)); }
};

TEST_F(BodiesTest, ContactsArriveAfterTheStepWithPointNormalAndImpulse) {
    auto& log = Floor(0).AddComponent<ContactLog>();
    Rigidbody& ball = Ball({0, 0.6f, 0}, 0.25f, 2);
    // Both sides carry a log, because each receives the same contact with the normal pointing
    // towards itself: up for the ball, down for the floor.
    auto& ballLog = ball.Owner().AddComponent<ContactLog>();
    Steps(40);
    EXPECT_EQ(log.enters, 1);
    EXPECT_EQ(ballLog.enters, 1);
    EXPECT_GT(log.stays, 20);
    EXPECT_NEAR(ballLog.normal.y, 1, 1e-3f);  // away from the floor, towards the ball
    EXPECT_NEAR(log.normal.y, -1, 1e-3f);
    EXPECT_NEAR(ballLog.point.y, 0, 0.05f);
    // Resting, the floor carries the ball's weight in each step.
    EXPECT_GT(ballLog.largestImpulse, 2 * 9.81f * Time::kFixedDeltaTime * 0.9f);
    // Throws the ball off the floor, which must end the contact once.
    ball.SetVelocity({0, 8, 0});
    Steps(10);
    EXPECT_EQ(log.exits, 1);
}

TEST_F(BodiesTest, ContactHandlersMayDestroyAndReparentBodies) {
    auto& floorLog = Floor(0).AddComponent<ContactLog>();
    floorLog.destroyOther = true;
    // Start heights of 0.5, 0.8 and 1.1 make the balls land at different times, and a spacing of 1
    // keeps them from touching each other. Each is destroyed on its first contact, so the floor
    // counts three.
    for (int i = 0; i < 3; ++i)
        Ball({i * 1.0f, 0.5f + i * 0.3f, 0});
    Steps(60);
    EXPECT_EQ(floorLog.enters, 3);
    // Has room for more than the three balls, so any that survived would be counted.
    std::array<Ref<Collider>, 4> found;
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 1, 0}, {5, 1, 5}, found), 0);

    floorLog.destroyOther = false;
    SceneObject& holder = TestScene().CreateObject("Holder");
    holder.SetPosition({0, 3, 0});
    floorLog.newParent = &holder;
    Rigidbody& ball = Ball({5, 0.4f, 0});
    Steps(30);
    // The ball has a parent at height 3 but still rests at its radius of 0.25, so the change of
    // parent keeps the world position.
    EXPECT_EQ(ball.Owner().Parent(), &holder);
    EXPECT_TRUE(std::isfinite(ball.Position().y));
    EXPECT_NEAR(ball.Position().y, 0.25f, 0.05f);

    // A stay handler may destroy too; the pair then ends without further calls.
    floorLog.newParent = nullptr;
    // The ball has been resting for a while, so the count starts again to make the fifth stay from
    // here the one that destroys it.
    floorLog.stays = 0;
    floorLog.destroyOnStay = 5;
    Steps(20);
    EXPECT_EQ(floorLog.stays, 5);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({5, 0.3f, 0}, {1, 0.2f, 1}, found), 0);  // above the floor
}

TEST_F(BodiesTest, TriggerEnterFiresOncePerEntry) {
    SceneObject& zone = TestScene().CreateObject("Zone");
    // With a size of 3 the zone reaches from z 3.5 to 6.5. The ball starts outside it and crosses
    // it once in each direction, giving two enters and two exits.
    zone.SetPosition({0, 0, 5});
    auto& box = zone.AddComponent<BoxCollider>();
    box.SetSize({3, 3, 3});
    box.SetTrigger(true);
    auto& log = zone.AddComponent<ContactLog>();
    Physics::SetGravity(Vec3(0));
    Rigidbody& ball = Ball({0, 0, 0});
    auto& ballLog = ball.Owner().AddComponent<ContactLog>();
    ball.SetVelocity({0, 0, 4});
    Steps(150);  // through the zone and out beyond it
    ball.SetVelocity({0, 0, -4});
    Steps(150);  // and back through it
    EXPECT_EQ(log.triggerEnters, 2);
    EXPECT_EQ(log.triggerExits, 2);
    EXPECT_EQ(ballLog.triggerEnters, 2);
    EXPECT_EQ(log.enters, 0);
    EXPECT_NEAR(ball.Velocity().z, -4, 1e-3f);  // a trigger does not push

    // A body that comes to rest inside, and falls asleep there, has entered once and not left.
    Physics::SetGravity({0, -9.81f, 0});
    Floor(-1);
    // Starts inside the zone, which counts as an entry, and comes to rest on a floor that also
    // lies within it. The zone's count goes from 2 to 3, so the floor adds no entry of its own.
    Rigidbody& resting = Ball({0.5f, 1, 5});
    Steps(400);
    EXPECT_TRUE(resting.IsSleeping());
    EXPECT_EQ(log.triggerEnters, 3);
    EXPECT_EQ(log.triggerExits, 2);
}

TEST_F(BodiesTest, LayerMatrixLetsChosenLayersPassThrough) {
    constexpr int kGhosts = 12;
    Physics::Layers::SetName(kGhosts, "Ghosts");
    Floor(0);
    Rigidbody& ghost = Ball({0, 1, 0});
    ghost.Owner().SetLayer(Physics::Layers::NameToLayer("Ghosts"));
    // Switches off this one pair of layers, so the ghost falls through the floor while the ball
    // left on its own layer lands.
    Physics::Layers::SetCollision(kGhosts, Physics::Layers::kDefault, false);
    Rigidbody& solid = Ball({2, 1, 0});
    Steps(50);
    EXPECT_LT(ghost.Position().y, -1);
    EXPECT_NEAR(solid.Position().y, 0.25f, 0.05f);
    // A mask has one bit per layer: 4096 for layer 12 plus 256 for layer 8, the expected place of
    // Boulders.
    EXPECT_EQ(Physics::Layers::GetMask({"Ghosts", "Boulders"}), (1u << kGhosts) | (1u << 8));
}

TEST_F(BodiesTest, SwitchesAtRunTimeTakeEffectAtTheNextStep) {
    Floor(0);
    Rigidbody& ball = Ball({0, 3, 0});
    // A kinematic body is not moved by gravity. The second wait reaches the same height in another
    // way, as a dynamic body with gravity switched off.
    ball.SetKinematic(true);
    Steps(20);
    EXPECT_NEAR(ball.Position().y, 3, 1e-5f);
    ball.SetKinematic(false);
    ball.SetUseGravity(false);
    Steps(20);
    EXPECT_NEAR(ball.Position().y, 3, 1e-5f);
    ball.SetMass(50);
    // 25 divided by the new mass of 50 gives the expected 0.5.
    ball.AddForce({0, 0, 25}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(ball.Velocity().z, 0.5f, 1e-3f);  // the new mass takes the impulse
    // Removes the sideways speed so that the ball drops straight down.
    ball.SetVelocity(Vec3(0));
    ball.SetUseGravity(true);
    Steps(80);
    EXPECT_NEAR(ball.Position().y, 0.25f, 0.05f);
    ball.Owner().GetComponent<Collider>()->SetTrigger(true);
    Steps(30);
    EXPECT_LT(ball.Position().y, 0);  // a trigger falls through the floor
}

TEST_F(BodiesTest, DragChangesReachALiveBodyWithoutWakingOrUnjoiningIt) {
    Rigidbody& hanging = Ball({0, 5, 0});
    hanging.Owner().AddComponent<FixedJoint>();
    Rigidbody& resting = Ball({3, 5, 0});
    resting.SetUseGravity(false);
    Steps(2);
    // Gravity is off for this ball, so it has no reason to move, and the drag changes that follow
    // must leave it asleep.
    resting.Sleep();
    resting.SetDrag(4);
    resting.SetAngularDrag(2);
    Steps(2);
    EXPECT_TRUE(resting.IsSleeping());

    hanging.SetDrag(10);
    hanging.SetAngularDrag(3);
    Steps(1);
    // Gravity still acts on this ball, so holding its height shows that the joint survived the
    // drag changes.
    EXPECT_NEAR(hanging.Position().y, 5, 1e-3f);
    // The joint and gravity are taken away so that drag alone acts on the speed set below.
    hanging.Owner().GetComponent<FixedJoint>()->Destroy();
    hanging.SetUseGravity(false);
    Steps(1);
    hanging.SetVelocity({10, 0, 0});
    Steps(1);
    // One step divides the speed by 1 plus drag times step time, which shows that the value set
    // while the joint was attached is in use.
    EXPECT_NEAR(hanging.Velocity().x, 10 / (1 + 10 * Time::kFixedDeltaTime), 0.05f);
}

TEST_F(BodiesTest, JointsHoldAndBreakByForce) {
    Rigidbody& hanging = Ball({0, 5, 0});
    auto& rope = hanging.Owner().AddComponent<FixedJoint>();  // to the world
    Rigidbody& second = Ball({0, 4, 0});
    auto& link = second.Owner().AddComponent<HingeJoint>();
    link.SetConnectedBody(&hanging);
    // In the second ball's own space, so the hinge sits at height 4.5, midway between the balls,
    // and keeps them 1 apart.
    link.SetAnchor({0, 0.5f, 0});
    Steps(50);
    EXPECT_NEAR(hanging.Position().y, 5, 0.02f);
    EXPECT_NEAR(glm::length(second.Position() - hanging.Position()), 1, 0.02f);
    EXPECT_TRUE(rope.IsActive());

    float brokenWith = 0;
    link.Broken.AddListener(nullptr, [&brokenWith](float force) { brokenWith = force; });
    // Far above the weight of one ball, so the following steps must not break the link.
    link.SetBreakForce(200);
    Steps(5);
    EXPECT_EQ(brokenWith, 0);
    // The hinge has to carry this pull, which exceeds the limit of 200. The listener then receives
    // the force it broke with, and the ball falls freely.
    second.AddForce({0, -5000, 0});
    Steps(2);
    EXPECT_GE(brokenWith, 200);
    Steps(50);
    EXPECT_LT(second.Position().y, 1);
}

}  // namespace
}  // namespace engine::testing
