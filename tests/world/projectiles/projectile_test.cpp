// Projectiles: lifetime, explosions that hit each target once and heal pets, conditions, shooting them down, the
// enemies' registry and its nested walks, and the bomber's salvo.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "world/effects/particle_fx.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectiles_handler.h"
#include "world/test_targets.h"
#include "world/world_fixture.h"

namespace world::testing {
namespace {

// Shots and hit effects are pooled, so a test takes a shot from a template, lets it end, and then
// reads the outcome from three places: the removal count kept here, the hit effects still in use,
// and the handler's registry of enemy shots.
class ProjectileTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        hitFX = &templates.Add("Hit", [](engine::SceneObject& object) { object.AddComponent<ParticleFX>(); });
        foundation::Hub::ProjectileRemoved.Subscribe(nullptr, [this](const auto&) { ++removed; });
    }
    const engine::Template& Shot(bool explosive, bool players = false) {
        // Capturing by value matters because the setup function may run after this call has
        // returned, when its parameters are gone.
        return templates.Add(explosive ? "Rocket" : "Bullet", [=, this](engine::SceneObject& object) {
            auto& projectile = object.AddComponent<Projectile>();
            SetField(projectile, "hitFX", engine::Ref<engine::Template>(const_cast<engine::Template*>(hitFX)));
            SetField(projectile, "explosionOnHit", explosive);
            SetField(projectile, "explosionRadius", 3.0f);
            SetField(projectile, "isPlayersProjectile", players);
        });
    }
    // The spheres are children of one root that carries the target, so a blast can meet the same
    // target through several colliders. That separates counting per target from counting per
    // collider.
    TestTarget& TargetWithColliders(const engine::Vec3& at, int colliders, foundation::TargetType type) {
        engine::SceneObject& root = TestScene().CreateObject("Target");
        root.SetPosition(at);
        auto& target = root.AddComponent<TestTarget>();
        target.type = type;
        for (int i = 0; i < colliders; ++i) {
            engine::SceneObject& part = root.CreateChild("Part");
            part.SetLocalPosition({0, 0.3f * static_cast<float>(i), 0});
            part.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        }
        return target;
    }
    size_t HitEffects() const {
        foundation::GenericPool* pool = pooler->FindPool(*hitFX);
        // The effect's pool may not exist if no effect has been taken yet, which counts as none in
        // use.
        return pool ? pool->InUseElementsCount() : 0;
    }
    const engine::Template* hitFX = nullptr;
    int removed = 0;
};

TEST_F(ProjectileTest, ALifetimeThatRunsOutRemovesTheShotWithoutAnEffect) {
    Projectile& shot = Take<Projectile>(Shot(false));
    shot.Lifetime = 0.5f;
    shot.Speed = 1;
    shot.SetDirection({0, 0, 1});
    // 0.6 s passes the 0.5 s lifetime, so the shot expires in flight; expiry takes it out of the
    // registry too, but shows no hit effect.
    RunSeconds(0.6f);
    EXPECT_FALSE(shot.IsCommissioned());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(HitEffects(), 0u);
    EXPECT_EQ(projectiles->Count(), 0u);
}

// The enemy's three colliders cost it one hit, 100 - 7 = 93, while the pet's two colliders give
// two heals and no damage.
TEST_F(ProjectileTest, AnExplosionDamagesEachTargetOnceAndHealsAPetForEachOfItsColliders) {
    TestTarget& enemy = TargetWithColliders({1, 0, 0}, 3, foundation::TargetType::Creature);
    TestTarget& pet = TargetWithColliders({-1, 0, 0}, 2, foundation::TargetType::Pet);
    Projectile& rocket = Take<Projectile>(Shot(true));
    rocket.Damage = 7;
    rocket.PetHealPower = 2;
    rocket.Condition = {{}, 0, 5, false};
    rocket.ApplySecondCondition = true;
    // This one has zero duration as well, yet it is applied, because the flag above decides and
    // not the duration. Its 1 damage per second, against 5 in the first, tells which of the two
    // arrived.
    rocket.SecondCondition = {{}, 0, 1, false};
    rocket.Kill();  // shot down: it explodes where it is
    EXPECT_EQ(enemy.hits, 1);
    EXPECT_FLOAT_EQ(enemy.health, 93);
    ASSERT_EQ(enemy.conditions.size(), 1u) << "a condition of no duration is not applied, the second one is";
    EXPECT_FLOAT_EQ(enemy.conditions[0].DamagePerSecond, 1);
    EXPECT_EQ(pet.hits, 0);
    EXPECT_EQ(pet.heals, 2);
    EXPECT_EQ(HitEffects(), 1u);
    EXPECT_FALSE(rocket.IsCommissioned());
}

TEST_F(ProjectileTest, ARocketThatCanBeShotDownLeavesItselfOutOfItsOwnBlast) {
    TestTarget& target = TargetWithColliders({0, 0, 1}, 1, foundation::TargetType::Creature);
    Projectile& rocket = Take<Projectile>(Shot(true));
    // Its hull stands off the line it sweeps, so the sweep finds the target and only the blast finds the hull.
    engine::SceneObject& hull = rocket.Owner().CreateChild("Hull");
    // 1.5 m to the side is off the sweep but well inside the blast radius of 3, so the explosion
    // meets the rocket's own collider and must pass it over.
    hull.SetLocalPosition({1.5f, 0, 0});
    hull.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    rocket.Damage = 50;
    // The target's sphere starts at z = 0.8, just 0.2 ahead of the rocket.
    rocket.SetPosition({0, 0, 0.6f});
    rocket.SetDirection({0, 0, 1});
    // Called directly, so the outcome belongs to one collision check and not to a run of frames.
    rocket.CheckCollision(0);
    EXPECT_FALSE(rocket.IsCommissioned());
    EXPECT_EQ(target.hits, 1) << "one blast hits each target once";
    EXPECT_EQ(HitEffects(), 1u) << "the rocket does not go off a second time inside its own blast";
    EXPECT_EQ(removed, 1);
}

TEST_F(ProjectileTest, AShotDownBulletOnlyShowsItsEffectAndDiesOnce) {
    TestTarget& bystander = TargetWithColliders({0.5f, 0, 0}, 1, foundation::TargetType::Creature);
    Projectile& bullet = Take<Projectile>(Shot(false));
    // The expected 25 means the bullet starts with 20 health; the next hit of 26 is just enough to
    // bring it below zero.
    bullet.Heal(5);
    EXPECT_FLOAT_EQ(bullet.CurrentHealth(), 25) << "healing has no ceiling";
    bullet.TakeDamage(26);
    EXPECT_FALSE(bullet.IsCommissioned());
    // Damage to a shot that is already gone must do nothing, or the removal would be counted
    // twice.
    bullet.TakeDamage(10);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(bystander.hits, 0);
    EXPECT_EQ(HitEffects(), 1u);
}

// Shots marked as the player's are not entered in the registry. Clearing on revival goes through
// that registry, which is why the player's shot stays in flight.
TEST_F(ProjectileTest, OnlyEnemyShotsAreKeptAndARevivedPlayerClearsThem) {
    Projectile& enemyShot = Take<Projectile>(Shot(false));
    Projectile& playerShot = Take<Projectile>(Shot(false, true));
    EXPECT_TRUE(projectiles->Contains(enemyShot));
    EXPECT_FALSE(projectiles->Contains(playerShot));
    foundation::Hub::RevivePlayer.Publish();
    EXPECT_FALSE(enemyShot.IsCommissioned());
    EXPECT_TRUE(playerShot.IsCommissioned());
}

TEST_F(ProjectileTest, ANestedWalkOverTheEnemyShotsLeavesTheOuterWalkWhole) {
    const engine::Template& bullet = Shot(false);
    std::vector<Projectile*> shots = {&Take<Projectile>(bullet), &Take<Projectile>(bullet), &Take<Projectile>(bullet)};
    int visited = 0;
    // The walk covers the shots present when it began, even those removed on the way: the first
    // visit kills three, and the other two are still visited. A callback may therefore receive a
    // shot that is already gone, and killing it again must be harmless.
    projectiles->ForEachEnemy([&](Projectile& shot) {
        ++visited;
        if (visited == 1)
            projectiles->KillAllProjectiles();  // removes every shot, the one being visited too
        shot.Kill();
    });
    EXPECT_EQ(visited, 3);
    for (Projectile* shot : shots)
        EXPECT_FALSE(shot->IsCommissioned());
    EXPECT_EQ(projectiles->Count(), 0u);
}

TEST_F(ProjectileTest, ABomberFiresItsSalvoOnTimeAndCompletesWhenTheLastShotIsGone) {
    const engine::Template& bomb = Shot(false);
    engine::SceneObject& plane = TestScene().CreateObject("Bomber");
    plane.SetPosition({0, 20, 0});
    auto& bomber = plane.AddComponent<Bomber>();
    SetField(bomber, "projectile", engine::Ref<engine::Template>(const_cast<engine::Template*>(&bomb)));
    // Far longer than the 2.2 s the test runs, so the bomber does not expire before its salvo is
    // out.
    SetField(bomber, "lifetime", 10.0f);
    SetField(bomber, "speed", 0.0f);
    std::vector<float> fired;
    // Subscribed before the bombing starts, so the first shot is caught as well.
    foundation::Hub::ProjectileSpawned.Subscribe(
        nullptr, [&](const auto&) { fired.push_back(foundation::UpdateSystem::TimeTotal); });
    bomber.Bomb({0, 0, 10});
    RunSeconds(2.2f);
    ASSERT_EQ(fired.size(), 3u);
    constexpr float kFrame = 1.0f / 50.0f;  // each shot waits for the frame after its timer ran out
    // The first shot is due after 1 s and the others 0.5 s apart, with one frame of delay added
    // per shot: 1.02, 1.54 and 2.06 s. The delays add up because each timer starts after the
    // previous shot.
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(fired[k], 1.0f + 0.5f * k + kFrame * (k + 1), kFrame) << "shot " << k;
    // Spawning ends with the third shot, but completion also waits until the bomber's own shots
    // are gone, which killing them brings about.
    EXPECT_FALSE(bomber.IsSpawning());
    EXPECT_FALSE(bomber.BombingComplete()) << "its shots are still out";
    projectiles->KillAllProjectiles();
    EXPECT_TRUE(bomber.BombingComplete());
}

}  // namespace
}  // namespace world::testing
