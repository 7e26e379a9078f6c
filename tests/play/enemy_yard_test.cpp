// The enemy yard as it stands: every kind of robot, sent at the post that stands in for the player, moves, attacks
// and dies, each by another element. With SCRAPSTORM_ENEMY_PICTURES naming a folder, pictures of the fight are
// written there (yard_*.png).
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/render/render_system.h"
#include "world/enemies/enemy_yard_fixture.h"

namespace world::testing {
namespace {

class EnemyYardPlayTest : public EnemyYardTest {
protected:
    // Takes the place of the base SetUp, which is not called from here.
    void SetUp() override { Start(false); }

    // The keys are the names of the objects directly under "Enemies". Two of the same name would
    // share one entry, so the count checked by the test also shows that the names differ.
    static std::map<std::string, Enemy*> Kinds() {
        std::map<std::string, Enemy*> kinds;
        for (engine::SceneObject* child : Find("Enemies").Children())
            kinds[child->Name()] = child->GetComponent<Enemy>();
        return kinds;
    }
    // Drops the height, so distances are measured along the ground.
    static engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

    void Picture(const std::string& name, const engine::Vec3& eye, const engine::Vec3& at) {
        const char* folder = std::getenv("SCRAPSTORM_ENEMY_PICTURES");
        engine::SceneObject& camera = Find("Camera");
        camera.SetPosition(eye);
        camera.LookAt(at);
        // The frame is drawn even when no folder is named, because the budget checks need its
        // figures. Exactly 30,000 triangles or 150 draw calls still pass.
        engine::ShotStats stats;
        const engine::PixelImage image = engine::RenderSystem::Capture(&stats);
        EXPECT_LE(stats.triangles, 30000) << name;
        EXPECT_LE(stats.drawCalls, 150) << name;
        if (folder)
            image.SavePng(std::string(folder) + "/yard_" + name + ".png");
    }
};

TEST_F(EnemyYardPlayTest, EveryKindMovesAttacksAndDies) {
    std::map<std::string, Enemy*> kinds = Kinds();
    // The test has to stop here on a wrong count: looking up a missing name in the map would
    // insert a null pointer, which the lines below would follow.
    ASSERT_EQ(kinds.size(), 10u);
    int attacks = 0, deaths = 0;
    foundation::Hub::EnemyAttack.Subscribe(nullptr, [&] { ++attacks; });
    foundation::Hub::EnemyDied.Subscribe(nullptr, [&](const engine::Ref<Enemy>&) { ++deaths; });
    Run(0.5f);
    // The seven kinds that walk up and strike. The dummy, the gunner and the spider are left out
    // and checked on their own further down.
    const std::vector<std::string> chasers = {"Walker",   "Runner",    "Plated", "Helmeted",
                                              "Shielded", "Firebrand", "Frost"};
    // Measured before anyone is activated, so the approach can be told from having stood near the
    // player all along.
    std::map<std::string, float> startDistance;
    for (const auto& [name, enemy] : kinds)
        startDistance[name] = glm::distance(Flat(enemy->Position()), Flat(Player().PlayerPosition()));
    const float spiderHeight = kinds["Spider"]->Owner().Position().y;
    EXPECT_FALSE(kinds["Spider"]->Owner().IsActiveSelf()) << "the spider waits hidden above";
    Picture("start", {2.2f, 3.2f, -11}, {0, 1, 4});

    for (const auto& [name, enemy] : kinds)
        enemy->Controller().Activate();
    Run(2);
    Picture("advance", {2.2f, 3.2f, -11}, {0, 1, 2});
    // Counts strikes published on the hub by all robots together and waits up to 25 s for the
    // seventh.
    ASSERT_TRUE(RunUntil([&] { return attacks == static_cast<int>(chasers.size()); }, 25))
        << attacks << " of " << chasers.size() << " chasers struck";
    Picture("attack", {3.5f, 2.6f, -10}, {0, 1, -5});
    for (const std::string& name : chasers) {
        SCOPED_TRACE(name);
        const float now = glm::distance(Flat(kinds[name]->Position()), Flat(Player().PlayerPosition()));
        // Both bounds are needed: a robot that began 5 away and now stands at 2 has reached the
        // player but covered just 3, and fails the second one.
        EXPECT_LT(now, 2.2f) << "it reached the player";
        EXPECT_GT(startDistance[name] - now, 4.0f);
    }
    EXPECT_NEAR(spiderHeight - kinds["Spider"]->Owner().Position().y, 3, 1e-3f) << "the spider came down";
    EXPECT_EQ(kinds["Dummy"]->Body().Puppet().Mode(), engine::PuppetMode::Active) << "the dummy wakes";
    // Shots are seen through Hits(), while the strikes of the chasers are compared with Attacks()
    // below, which must still be seven after this wait.
    ASSERT_TRUE(RunUntil([&] { return Player().Hits() >= 4; }, 10)) << "the gunner and the spider shoot at it";
    EXPECT_EQ(Player().Attacks(), static_cast<int>(chasers.size()));

    // Each goes down its own way.
    const std::map<std::string, std::function<void(Enemy&)>> deathsBy = {
        {"Walker", [](Enemy& e) { Bone(e, "Pelvis/Chest").TakeDamage(200, Element("metal")); }},
        {"Runner", [](Enemy& e) { e.ApplyCondition(Burning(4, 200)); }},
        {"Plated", [](Enemy& e) { e.SetMeltPower(1); }},
        {"Helmeted", [](Enemy& e) { e.SetIcePower(1), e.SetIcePower(1); }},
        {"Shielded", [](Enemy& e) { e.Dissolve(); }},
        {"Firebrand", [](Enemy& e) { Bone(e, "Pelvis").TakeDamage(60, Element("water")); }},
        {"Frost", [](Enemy& e) { Bone(e, "Pelvis").TakeDamage(60, Element("fire")); }},
        {"Dummy", [](Enemy& e) { e.Crumble(); }},
        {"Gunner", [](Enemy& e) { e.SetMetallicPower(1), e.SetMetallicPower(1); }},
        {"Spider", [](Enemy& e) { e.SetGlassPower(1), e.SetGlassPower(1); }},
    };
    // All ten are struck with no frame run in between; the 1.5 s that follow give the slower ends
    // time to finish.
    for (const auto& [name, kill] : deathsBy)
        kill(*kinds[name]);
    Run(1.5f);
    Picture("wrecks", {3.5f, 2.6f, -10}, {0, 1, -3});
    // Together with the loop below this shows that each death was announced once: ten
    // announcements, ten robots no longer alive.
    EXPECT_EQ(deaths, 10);
    for (const auto& [name, enemy] : kinds)
        EXPECT_FALSE(enemy->IsAlive()) << name;
    // Taken 1.5 s after the deaths, so hits that landed until then do not count against the
    // wrecks.
    const int hits = Player().Hits();
    Run(5);
    EXPECT_EQ(Player().Hits(), hits) << "no wreck fights on";
}

}  // namespace
}  // namespace world::testing
