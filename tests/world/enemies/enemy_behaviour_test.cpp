// Real enemies at work against the player's stand-in: chasers on the navigation mesh and on physics run to it and
// strike once, an immobilised chaser waits, the spider drops on its rope and shoots, the gunner fires on its timer once
// woken and holds it when the fight stops, and both fall silent when they die.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "foundation/field_setter.h"
#include "world/enemies/enemy_controllers.h"
#include "world/enemies/enemy_gun.h"
#include "world/enemies/enemy_yard_fixture.h"
#include "world/projectiles/projectile.h"

namespace world::testing {
namespace {

// Listens on the shared hub, so the attack count and the shot list cover every enemy a test
// spawns, not one in particular. Shots are never removed from the list, so its size is the total
// fired so far.
class EnemyBehaviourTest : public EnemyYardTest {
protected:
    void SetUp() override {
        EnemyYardTest::SetUp();
        foundation::Hub::EnemyAttack.Subscribe(nullptr, [this] { ++attacks; });
        foundation::Hub::ProjectileSpawned.Subscribe(
            nullptr, [this](const engine::Ref<Projectile>& shot) { shots.push_back(shot); });
    }
    // Dropping the height keeps distances and directions on the ground, so a difference in height
    // between enemy and player does not count.
    static engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }
    static float DistanceToPlayer(const Enemy& enemy) {
        return glm::distance(Flat(enemy.Position()), Flat(Player().PlayerPosition()));
    }
    int attacks = 0;
    std::vector<engine::Ref<Projectile>> shots;
};

TEST_F(EnemyBehaviourTest, ChasersRunToWhereThePlayerStoodAndStrikeOnce) {
    for (const char* kind : {"walker", "runner"}) {
        SCOPED_TRACE(kind);
        // Both kinds run within one test, so the count restarts for each, and the player's own
        // tally is compared with its value before the chase.
        attacks = 0;
        const int hitsBefore = Player().Attacks();
        Enemy& enemy = Spawn(kind, {1.5f, 0, 0});
        Run(0.5f);
        const float start = DistanceToPlayer(enemy);
        enemy.Controller().Activate();
        ASSERT_TRUE(RunUntil([&] { return attacks > 0; }, 15)) << "it never arrived";
        EXPECT_LT(DistanceToPlayer(enemy), 2.0f);
        EXPECT_GT(start - DistanceToPlayer(enemy), 3.0f);
        // The extra time after the first blow is there to catch a second one, which would raise
        // the count to 2.
        Run(1.5f);
        EXPECT_EQ(attacks, 1) << "one blow per chase";
        EXPECT_EQ(Player().Attacks(), hitsBefore + 1);
        EXPECT_FLOAT_EQ(Find("Target", enemy).GetComponent<engine::Animator>()->LayerWeight(1), 1) << "it leans in";
        // The first chaser has to be gone before the next is spawned, or a late blow from it would
        // be counted for the wrong kind.
        enemy.Owner().Destroy();
        Run(0.1f);
    }
}

TEST_F(EnemyBehaviourTest, AnImmobilisedChaserWaitsAndGoesOnWhenReleased) {
    Enemy& enemy = Spawn("walker", {1.5f, 0, 0});
    Run(0.5f);
    enemy.Controller().Activate();
    Run(0.5f);
    enemy.ApplyCondition({Element("ice"), 2, 0, true});
    // The chaser gets half a second to come to rest before its place is noted. With the 1.2 s
    // below that makes 1.7 s, still inside the 2 s hold.
    Run(0.5f);
    const engine::Vec3 held = enemy.Position();
    Run(1.2f);
    EXPECT_LT(glm::distance(Flat(enemy.Position()), Flat(held)), 0.1f) << "it stands while held";
    EXPECT_EQ(attacks, 0);
    ASSERT_TRUE(RunUntil([&] { return attacks > 0; }, 15)) << "released, it moves on";
    EXPECT_GT(glm::distance(Flat(enemy.Position()), Flat(held)), 1.0f);
    EXPECT_EQ(attacks, 1);
}

TEST_F(EnemyBehaviourTest, AStunBrokenWhileHeldLeavesTheHoldInPlaceAfterTheRobotStandsAgain) {
    Enemy& enemy = Spawn("walker", {1.5f, 0, 0});
    Run(0.5f);
    enemy.Controller().Activate();
    // The hold of 30 s outlasts everything below, at most 10 s to stand up and 2 s of watching, so
    // it cannot end by itself and hide a mistake in the count.
    enemy.ApplyCondition({Element("ice"), 30, 0, true});
    ASSERT_EQ(enemy.ImmobilizeCount(), 1);
    enemy.Stun();
    enemy.BreakStun();
    EXPECT_FALSE(enemy.HasBalance()) << "going limp was a fall";
    ASSERT_TRUE(RunUntil([&] { return enemy.HasBalance(); }, 10)) << "it stands up again";
    Run(0.5f);
    // Holds are counted, and the fall adds one of its own to the ice. A get-up that cleared the
    // count instead of taking one off would leave 0 and let the robot run.
    EXPECT_EQ(enemy.ImmobilizeCount(), 1) << "the get-up gives back only the fall it took";
    const engine::Vec3 held = enemy.Position();
    Run(1.5f);
    EXPECT_LT(glm::distance(Flat(enemy.Position()), Flat(held)), 0.1f) << "still held, it does not run off";
    EXPECT_EQ(attacks, 0);
}

TEST_F(EnemyBehaviourTest, TheSpiderDropsOnItsRopeTurnsAndShootsAtThePlayer) {
    Enemy& enemy = Spawn("spider", {0, 4, 0});
    Run(0.2f);
    EXPECT_FALSE(enemy.Owner().IsActiveSelf()) << "it waits hidden above";
    enemy.Controller().Activate();
    // No time passes between the call and this check, so Activate itself has to show the spider.
    EXPECT_TRUE(enemy.Owner().IsActiveSelf());
    Run(1.4f);
    EXPECT_NEAR(enemy.Owner().Position().y, 1, 1e-3f) << "lowered three metres";
    EXPECT_TRUE(Find("BodyAnchors", enemy).IsActiveInHierarchy()) << "hanging on the rope";
    ASSERT_TRUE(RunUntil([&] { return Player().Hits() > 0; }, 6)) << "its shots reach the player";
    ASSERT_FALSE(shots.empty());
    const engine::Vec3 facing = Find("Target", enemy).Forward();
    // A dot product above 0.95 means within about 18 degrees. The flattened facing is not
    // normalised, so any tilt shortens it and only makes the check stricter.
    EXPECT_GT(glm::dot(Flat(facing), glm::normalize(Flat(Player().PlayerPosition() - enemy.Position()))), 0.95f);

    // With no turn left to make, the body keeps its rotation, roll and all.
    foundation::testing::SetField(*Find("Web", enemy).GetComponent<SpiderController>(), "rotationSpeed", 0.0f);
    engine::SceneObject& body = Find("Target", enemy);
    // Multiplying on the right turns the body about its own forward axis, which adds roll without
    // changing where it faces.
    body.SetRotation(body.Rotation() * engine::math::AngleAxis(12, engine::math::kForward));
    const engine::Quat rolled = body.Rotation();
    Run(0.3f);
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // The dot product is the cosine of half the angle, so losing the 12 degree roll would give
    // about 0.9945 and fail.
    EXPECT_GT(std::abs(glm::dot(body.Rotation(), rolled)), 0.9999f) << "the roll stays";
}

TEST_F(EnemyBehaviourTest, ASpiderSentBeforeItStartedStaysInSight) {
    Enemy& enemy = Spawn("spider", {0, 4, 0});
    // Activate comes before any time has run, so the spider's start happens afterwards and must
    // leave alone what has already been shown.
    enemy.Controller().Activate();
    Run(0.2f);
    EXPECT_TRUE(enemy.Owner().IsActiveSelf()) << "its start must not hide it again";
    EXPECT_FALSE(Find("RopeBallast", enemy).IsActiveSelf());
    Run(1.2f);
    EXPECT_NEAR(enemy.Owner().Position().y, 1, 1e-3f);
    // A dead spider is not shown at all.
    Enemy& dead = Spawn("spider", {4, 4, 0});
    // This spider starts first and hides itself, so the activation after its death is what would
    // wrongly bring it back.
    Run(0.2f);
    dead.Kill();
    dead.Controller().Activate();
    Run(0.2f);
    EXPECT_FALSE(dead.Owner().IsActiveSelf());
}

TEST_F(EnemyBehaviourTest, AKilledSpiderFallsOffItsRopeUnlessItFroze) {
    struct Case {
        const char* death;
        bool ropeKept;
    };
    float x = -5;
    for (Case c : {Case{"hit", false}, Case{"melted", false}, Case{"frozen", true}}) {
        SCOPED_TRACE(c.death);
        // x steps through -2, 1 and 4, which keeps each spider clear of the earlier ones, since
        // none is destroyed between cases.
        Enemy& enemy = Spawn("spider", {x += 3, 4, 0});
        engine::SceneObject& ballast = Find("RopeBallast", enemy);
        enemy.Controller().Activate();
        // The spider has to be down and hanging before it dies, or there would be no rope to fall
        // from.
        Run(1.5f);
        // The copy into a string makes the comparisons below compare text; on the bare pointers
        // they would compare addresses.
        const std::string death = c.death;
        if (death == "hit")
            enemy.Kill();
        else if (death == "melted")
            enemy.SetMeltPower(1);
        else
            enemy.SetIcePower(1);
        Run(0.3f);
        EXPECT_FALSE(enemy.IsAlive());
        EXPECT_EQ(ballast.IsActiveSelf(), !c.ropeKept) << "the rope ends in its weight once the spider is off";
        if (death == "melted") {
            EXPECT_EQ(ballast.Parent(), nullptr) << "the weight stays where the rope gave way";
        }
        EXPECT_EQ(Find("BodyAnchors", enemy).IsActiveSelf(), c.ropeKept);
    }
}

TEST_F(EnemyBehaviourTest, TheGunnerFiresOnItsTimerAtThePlayerUntilItDies) {
    Enemy& enemy = Spawn("gunner", {2, 0, 0});
    // Four seconds is as long as the limit for the first shot further down, so the silence comes
    // from not being activated and not from a slow timer.
    Run(4);
    EXPECT_TRUE(shots.empty()) << "it holds its fire until its stop is reached";
    enemy.Controller().Activate();
    Run(1.5f);
    EXPECT_TRUE(shots.empty()) << "the player has a moment at its stop before its first shot";
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 4));
    Projectile& shot = *shots[0];
    const engine::Vec3 aim = Player().PlayerPosition() + engine::Vec3(0, 2, 0);
    // The line to the aim point is taken from where the shot is now, so the check holds however
    // far it has flown. 0.99 allows about 8 degrees.
    EXPECT_GT(glm::dot(shot.Direction(), glm::normalize(aim - shot.Position())), 0.99f) << "at the player's chest";
    ASSERT_TRUE(RunUntil([&] { return Player().Hits() > 0; }, 4));
    Run(3);
    EXPECT_GE(shots.size(), 2u) << "and again on its timer";
    enemy.Controller().Deactivate();
    const size_t beforeTheStop = shots.size();
    // Six seconds exceeds the four allowed for a shot after reactivation, so a turret still
    // running would show itself here.
    Run(6);
    EXPECT_EQ(shots.size(), beforeTheStop) << "a stopped fight stops the turret";
    enemy.Controller().Activate();
    ASSERT_TRUE(RunUntil([&] { return shots.size() > beforeTheStop; }, 4)) << "a revived fight starts it again";
    enemy.Kill();
    // The count is read after Kill with no time run in between, so whatever is added later was
    // fired by a dead gunner.
    const size_t fired = shots.size();
    Run(6);
    EXPECT_EQ(shots.size(), fired) << "a wreck does not shoot";
    EXPECT_FALSE(Find("Target", enemy).GetComponent<EnemyAutoGun>()->IsShooting());
}

}  // namespace
}  // namespace world::testing
