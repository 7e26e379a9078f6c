// Armour on real enemies: plates that fly off in a death, a helmet that takes the head's hits and sheds its pieces,
// and a shield that holds the shield stance until it breaks.
#include <string>

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "world/enemies/enemy_yard_fixture.h"
#include "world/enemies/protective_element.h"

namespace world::testing {
namespace {

using EnemyArmourTest = EnemyYardTest;

TEST_F(EnemyArmourTest, PlatesStayOnThroughHitsAndFlyOffInDeath) {
    Enemy& enemy = Spawn("plated", {0, 0, 0});
    Run(0.3f);
    const EnemyBone& chest = Bone(enemy, "Pelvis/Chest");
    ASSERT_EQ(chest.Shards().size(), 2u);
    ASSERT_TRUE(enemy.Body().HasUnbrokenShards()) << enemy.HasBalance() << " " << enemy.ImmobilizeCount();
    // The 100 expected next is what remains after this hit, not the health the enemy starts with.
    Bone(enemy, "Pelvis/Chest").TakeDamage(30, Element("metal"));
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100) << "plates are no health pool: the hit reaches the robot";
    EXPECT_TRUE(enemy.Body().HasUnbrokenShards());
    // The position is copied before the kill because the shard itself moves afterwards, and the
    // throw is measured from here.
    const engine::Vec3 before = chest.Shards()[0]->Owner().Position();
    enemy.Kill();
    Run(0.5f);
    EXPECT_FALSE(enemy.Body().HasUnbrokenShards());
    for (const auto& shard : chest.Shards()) {
        EXPECT_EQ(shard->Owner().Parent(), nullptr) << "loose";
        // A kinematic body ignores forces, so the plate has to stop being one before physics can
        // carry it away.
        EXPECT_FALSE(shard->Owner().GetComponent<engine::Rigidbody>()->IsKinematic());
    }
    EXPECT_GT(glm::distance(chest.Shards()[0]->Owner().Position(), before), 0.2f) << "thrown off";
}

TEST_F(EnemyArmourTest, AHelmetTakesTheHeadsHitsAndConditionsUntilItBreaks) {
    Enemy& enemy = Spawn("helmet", {0, 0, 0});
    Run(0.3f);
    EnemyBone& head = Bone(enemy, "Pelvis/Chest/Head");
    ProtectiveElement* helmet = head.Protection();
    ASSERT_NE(helmet, nullptr);
    // The count guards the puppet's setup: if the helmet's pieces were taken for bones, there
    // would be more than 11 muscles.
    EXPECT_EQ(enemy.Body().Puppet().Muscles().size(), 11u) << "the helmet's pieces ride on the head, not as bones";
    EXPECT_EQ(head.Type(), foundation::TargetType::Protection);
    head.TakeDamage(15, Element("metal"));
    // The head scales 15 by 1.5 to 22.5, and the helmet drops from 60 to 37.5. A quarter of 60 is
    // 15, so one threshold is passed and the second, at 30, is not.
    EXPECT_FLOAT_EQ(helmet->CurrentHealth(), 37.5f) << "the head's own half again reaches the helmet too";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100);
    EXPECT_EQ(helmet->NextShard(), 1) << "a quarter of its health is a piece";
    head.ApplyCondition(Burning(3, 0));
    EXPECT_FALSE(enemy.HasCondition(Element("fire"))) << "the helmet keeps conditions off the head";
    // Scaled to 150, this hit far exceeds the 37.5 left. The surplus is dropped, not passed on to
    // the robot.
    head.TakeDamage(100, Element("metal"));
    EXPECT_FALSE(helmet->IsAlive());
    // A broken helmet is deactivated, not destroyed, which is why the pointer taken at the start
    // can still be read below.
    EXPECT_FALSE(helmet->Owner().IsActiveSelf());
    EXPECT_EQ(helmet->NextShard(), 4);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100) << "the breaking hit stays with the helmet";
    head.TakeDamage(10, Element("metal"));
    // 10 times 1.5 is 15, taken from the robot's untouched 100.
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 85) << "then the head takes hits, half again";
    head.ApplyCondition(Burning(3, 0));
    EXPECT_TRUE(enemy.HasCondition(Element("fire")));
    // The pieces outlive the break for a while, so time has to pass before they can be expected to
    // be inactive.
    Run(1.5f);
    for (const auto& shard : helmet->Shards())
        EXPECT_FALSE(shard->Owner().IsActiveSelf()) << "broken pieces shrink away";
}

TEST_F(EnemyArmourTest, AShieldHoldsTheStanceUntilItBreaks) {
    Enemy& enemy = Spawn("shielded", {0, 0, 0});
    Run(0.3f);
    EnemyBody& body = enemy.Body();
    engine::Animator& animator = *Find("Target", enemy).GetComponent<engine::Animator>();
    const std::string shieldStance = "animations/robots/enemy_shield";
    ASSERT_TRUE(body.ShieldRaised());
    // The stance is recognised by the name of the animator's controller, so raising and lowering
    // the shield has to swap the controller as well as change the body's state.
    EXPECT_EQ(animator.Controller()->Name(), shieldStance);
    EnemyBone& arm = Bone(enemy, "Pelvis/Chest/UpperArmL/LowerArmL");
    arm.TakeDamage(30, Element("metal"));
    // The arm does not scale damage as the head does: 30 leaves 50 of 80.
    EXPECT_FLOAT_EQ(body.Shield()->CurrentHealth(), 50);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 110);
    Bone(enemy, "Pelvis/Chest").TakeDamage(10, Element("metal"));
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 100) << "only the shield arm is covered";
    // 60 against the remaining 50 breaks the shield with 10 to spare. The final check of 90 also
    // shows that this surplus never reached the robot, which would otherwise end at 80.
    arm.TakeDamage(60, Element("metal"));
    Run(0.1f);
    EXPECT_FALSE(body.ShieldRaised()) << "a broken shield comes down";
    EXPECT_EQ(animator.Controller()->Name(), "animations/robots/enemy");
    // Raising a broken shield must do nothing, or the arm would be covered again and the next hit
    // would not reach the robot.
    body.RaiseShield();
    EXPECT_FALSE(body.ShieldRaised()) << "and stays down";
    arm.TakeDamage(10, Element("metal"));
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 90);
}

}  // namespace
}  // namespace world::testing
