// What beams do to the world each frame, and the ground patches they leave: damage by kind of target, pets healed
// and left without conditions, one hit per target and frame for an area, and patches laid sparingly on flat ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "foundation/data/symbol.h"
#include "gameplay/hands/beam_hand.h"
#include "gameplay/hands/beam_modules.h"
#include "gameplay/hands/hand_bases.h"
#include "gameplay/hands/hazards.h"
#include "world/effects/beam_fx.h"
#include "world/test_targets.h"
#include "world/world_fixture.h"

namespace gameplay::testing {
namespace {

using engine::Vec3;
using world::testing::SetField;
using world::testing::TestTarget;

// One frame at 60 a second. Damage and healing are given per second and scaled by this, so 60
// damage a second takes 1 health per Process call.
constexpr float kDelta = 1.0f / 60.0f;

foundation::Condition Condition(foundation::Symbol& element, float duration, float damagePerSecond) {
    return {engine::Ref<foundation::Symbol>(&element), duration, damagePerSecond, false};
}

// Supplies targets, configured ray beams and a hit counter for the beam tests, and is the base of
// the patch tests further down. Beams act only when a test calls Process, so a ray left over from
// an earlier step does nothing by itself.
class BeamsTest : public world::testing::WorldTest {
protected:
    void SetUp() override { WorldTest::SetUp(); }
    void TearDown() override {
        // The tracker is reached through static calls and outlives a test, so its registers are
        // emptied here, or patches of one test would count in the next.
        HazardTracker::Reset();
        WorldTest::TearDown();
    }

    /// A target of one health pool whose colliders are boxes along x at z = 5.
    TestTarget& MakeTarget(foundation::TargetType type, int colliders = 1, bool bodies = false) {
        engine::SceneObject& object = TestScene().CreateObject("Target");
        auto& target = object.AddComponent<TestTarget>();
        target.type = type;
        // Parts stand 0.6 apart and are 0.5 wide, which leaves a gap of 0.1 between neighbours.
        // Their front faces lie at z = 4.75, which is where a ray along z ends.
        for (int i = 0; i < colliders; ++i) {
            engine::SceneObject& part = object.CreateChild("Part");
            part.SetPosition({0.6f * static_cast<float>(i), 1, 5});
            // Each part gets a body of its own, so a push can be measured per collider. Without
            // gravity only the push sets it moving.
            if (bodies)
                part.AddComponent<engine::Rigidbody>().SetUseGravity(false);
            part.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        }
        return target;
    }

    // Gives every kind of target a different rate, so damage taken from the wrong field shows up
    // as a wrong number. The second and the sync condition are filled in as well, but a beam
    // applies them only when its flags say so.
    void Configure(BeamModule& module) {
        module.Element = engine::Ref<foundation::Symbol>(&fire);
        module.CreatureDamage = 60;
        module.BossDamage = 30;
        module.ObstacleDamage = 20;
        module.ProtectionDamage = 10;
        module.PetHealPower = 12;
        module.Condition = Condition(fire, 2, 5);
        module.SecondCondition = Condition(ice, 1, 0);
        module.SyncCondition = Condition(ice, 3, 0);
    }

    RayBeamModule& MakeRay() {
        engine::SceneObject& object = TestScene().CreateObject("Ray");
        auto& ray = object.AddComponent<RayBeamModule>();
        ray.SetLayers(engine::kAllLayers);
        Configure(ray);
        // The counter is shared by all rays of a test and is never reset within it.
        ray.Hit.Subscribe(nullptr, [this](const engine::RaycastHit&) { ++hits; });
        return ray;
    }

    foundation::Symbol fire, ice;
    int hits = 0;
};

TEST_F(BeamsTest, ARayThatMissesDrawsItsFullLengthAndAnnouncesNothing) {
    RayBeamModule& ray = MakeRay();
    // The second point only gives the direction: it is 4 away while the reach is 10, so the beam
    // ends at z = 10.
    ray.Process({0, 1, 0}, {0, 1, 4}, 10, kDelta);
    EXPECT_FALSE(ray.HasHit());
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(ray.EndPosition(), Vec3(0, 1, 10)) << "as long as its distance, not its end point";
    // Start and aim point coincide, so there is no direction to normalize. The beam must collapse
    // to its start and not yield invalid numbers.
    ray.Process({0, 1, 0}, {0, 1, 0}, 10, kDelta);
    EXPECT_EQ(ray.EndPosition(), Vec3(0, 1, 0)) << "nowhere to point: no length";
    EXPECT_EQ(ray.Direction(), Vec3(0));
}

TEST_F(BeamsTest, ARayDealsTheDamageOfItsTargetsKindAndHealsPetsWithoutConditions) {
    struct Case {
        foundation::TargetType type;
        float damage;  // per second
    };
    // For one frame the expected losses are 1 for the creature, 0.5 for the boss, about 0.33 for
    // the obstacle and about 0.17 for the protection, each from a health of 100.
    for (const Case& c : {Case{foundation::TargetType::Creature, 60}, Case{foundation::TargetType::Boss, 30},
                          Case{foundation::TargetType::Obstacle, 20}, Case{foundation::TargetType::Protection, 10}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TestTarget& target = MakeTarget(c.type);
        RayBeamModule& ray = MakeRay();
        ray.Process({0, 1, 0}, {0, 1, 5}, 25, kDelta);
        ASSERT_TRUE(ray.HasHit());
        EXPECT_NEAR(target.health, 100 - c.damage * kDelta, 1e-4f);
        EXPECT_NEAR(ray.EndPosition().z, 4.75f, 1e-3f) << "the beam ends on the hit";
        // Just the first condition arrives, although three are configured, because neither flag
        // for the others is set.
        EXPECT_EQ(target.conditions.size(), 1u);
        // The next target is made at the same place, so this one has to be gone first. Destroy
        // only marks the objects, and ProcessDestroys removes them before the next pass.
        target.Owner().Destroy();
        ray.Owner().Destroy();
        engine::Frame::ProcessDestroys();
    }
    TestTarget& pet = MakeTarget(foundation::TargetType::Pet);
    RayBeamModule& ray = MakeRay();
    ray.Process({0, 1, 0}, {0, 1, 5}, 25, kDelta);
    // A heal of 12 a second gives 0.2 in one frame, and health may rise above the starting 100.
    EXPECT_NEAR(pet.health, 100 + 12 * kDelta, 1e-4f);
    EXPECT_EQ(pet.hits, 0);
    EXPECT_TRUE(pet.conditions.empty());
}

TEST_F(BeamsTest, TheMergedBeamAddsItsOwnConditionToTheSecondOne) {
    TestTarget& target = MakeTarget(foundation::TargetType::Creature);
    // The plain pass expects the first and second conditions, the sync pass those two and the sync
    // condition. The list is cleared at the start of each pass because both hit the same target.
    for (bool sync : {false, true}) {
        target.conditions.clear();
        RayBeamModule& ray = MakeRay();
        ray.ApplySecondCondition = true;
        ray.IsSynchronizationBeam = sync;
        ray.Process({0, 1, 0}, {0, 1, 5}, 25, kDelta);
        EXPECT_EQ(target.conditions.size(), sync ? 3u : 2u);
    }
    // A configuration without a condition applies none at all.
    target.conditions.clear();
    RayBeamModule& plain = MakeRay();
    // Only the first condition is emptied. The second one stays configured, but its flag is not
    // set on this ray, so the list has to remain empty.
    plain.Condition = {};
    plain.Process({0, 1, 0}, {0, 1, 5}, 25, kDelta);
    EXPECT_TRUE(target.conditions.empty());
}

TEST_F(BeamsTest, AnAreaBeamHitsEachTargetOnceAFrameButPushesEveryColliderAndHealsAPetPerCollider) {
    TestTarget& target = MakeTarget(foundation::TargetType::Creature, 3, true);
    engine::SceneObject& object = TestScene().CreateObject("Area");
    // Kept inactive until the detector has its reach and the module has its detector, as the
    // module is switched on together with the object.
    object.SetActive(false);
    auto& detector = object.AddComponent<foundation::SphereCastDetector>();
    SetField(detector, "maxDistance", 10.0f);
    detector.SetRadius(1);
    detector.SetLayers(engine::kAllLayers);
    auto& area = object.AddComponent<AreaBeamModule>();
    SetField(area, "detector", engine::Ref<foundation::CastDetector>(&detector));
    object.SetActive(true);
    Configure(area);
    area.PushForce = 50;
    area.Hit.Subscribe(nullptr, [this](const engine::RaycastHit&) { ++hits; });
    // Aimed at the middle one of three parts. With a radius of 1 the sweep covers x from -0.4 to
    // 1.6, and the boxes span -0.25 to 1.45, so all three are caught.
    area.Direct({0.6f, 1, 0}, {0, 0, 1});
    area.Process(kDelta);
    EXPECT_EQ(area.HitCount(), 3);
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(target.hits, 1) << "one pool, one hit";
    EXPECT_EQ(target.conditions.size(), 1u);
    // Gives the physics time to turn the push into a velocity, which is read from each body below.
    RunSeconds(0.1f);
    std::vector<engine::Rigidbody*> bodies;
    target.Owner().GetComponentsInChildren(bodies, false);
    for (engine::Rigidbody* body : bodies)
        EXPECT_GT(body->Velocity().z, 0) << "every collider is pushed along the beam";

    // Turns the same target into a pet. The detector keeps its aim, and the three colliders now
    // count three times, where damage counted them once.
    target.type = foundation::TargetType::Pet;
    area.Process(kDelta);
    EXPECT_EQ(target.heals, 3) << "a pet is healed once per collider";
}

TEST_F(BeamsTest, AMergingHandCutsItsRayAtTheCrossingAndTheMergedRayTakesTheRestOfItsReach) {
    foundation::BeamHandConfig config;
    SetField(config, "creatureDamage", 40.0f);
    // Runs the same setup with a hand that can merge and one that cannot. Everything but the flag
    // is equal, so each difference in the results comes from it.
    for (bool compatible : {true, false}) {
        SCOPED_TRACE(compatible);
        engine::SceneObject& object = TestScene().CreateObject("Hand");
        object.SetActive(false);
        engine::SceneObject& origin = object.CreateChild("RayOrigin");
        origin.SetPosition({0, 1, 0});
        engine::SceneObject& target = object.CreateChild("Target");
        target.SetPosition({0, 1, 10});
        auto& aim = object.AddComponent<Aim>();
        SetField(aim, "target", engine::Ref<engine::SceneObject>(&target));
        SetField(aim, "radius", Vec3(1, 1, 0));
        auto& main = object.CreateChild("Main").AddComponent<RayBeamModule>();
        auto& sync = object.CreateChild("Sync").AddComponent<RayBeamModule>();
        // Each ray with a drawn effect, so that what the player would see can be read.
        auto effect = [](RayBeamModule& module) -> engine::SceneObject& {
            engine::SceneObject& fx = module.Owner().CreateChild("Effect");
            auto& beamFx = fx.AddComponent<world::BeamFX>();
            SetField(beamFx, "start", engine::Ref<engine::SceneObject>(&fx.CreateChild("Start")));
            SetField(beamFx, "end", engine::Ref<engine::SceneObject>(&fx.CreateChild("End")));
            SetField(module, "beamFX", engine::Ref<world::BeamFX>(&beamFx));
            return fx;
        };
        engine::SceneObject& mainFx = effect(main);
        engine::SceneObject& syncFx = effect(sync);
        // Hidden at first, so that seeing it active later proves that the synchronization switched
        // it on.
        syncFx.SetActive(false);
        auto& hand = object.AddComponent<BeamHand>();
        SetField(hand, "config", engine::Ref<foundation::BeamHandConfig>(&config));
        SetField(hand, "mainBeamModule", engine::Ref<RayBeamModule>(&main));
        SetField(hand, "rayOrigin", engine::Ref<engine::SceneObject>(&origin));
        SetField(hand, "isSyncCompatible", compatible);
        SetField(hand, "syncBeamModule", engine::Ref<RayBeamModule>(&sync));
        // Waking the hand is what copies the config into its modules: the damage of 40 is checked
        // directly afterwards, before any beam is cast.
        object.SetActive(true);
        EXPECT_EQ(hand.IsSyncCompatible(), compatible);
        EXPECT_EQ(sync.CreatureDamage, compatible ? 40 : 0) << "only a merging hand configures its merged ray";
        EXPECT_EQ(sync.IsSynchronizationBeam, compatible);

        // Aim 10 ahead, the rays crossing 6 ahead.
        hand.SyncPoint = {0, 1, 6};
        hand.SyncDirection = {0, 0, 1};
        // Switches the effects at once, but the cut in length shows only after the next TakeAim,
        // which casts the rays.
        hand.StartSynchronization();
        EXPECT_EQ(syncFx.IsActiveSelf(), compatible) << "only a merging hand shows a merged ray";
        EXPECT_EQ(mainFx.Find("End")->IsActiveSelf(), !compatible) << "a whole beam keeps its end";
        hand.TakeAim(aim, kDelta);
        // The hand's beam reaches 25. A merging hand stops at the crossing 6 ahead and leaves 25 -
        // 6 = 19 to the merged ray, while the other hand keeps the full 25 and ignores the
        // crossing.
        EXPECT_NEAR(glm::distance(main.StartPosition(), main.EndPosition()), compatible ? 6 : 25, 1e-4f);
        if (compatible) {
            EXPECT_EQ(sync.StartPosition(), Vec3(0, 1, 6));
            EXPECT_NEAR(glm::distance(sync.StartPosition(), sync.EndPosition()), 19, 1e-4f)
                << "the merged ray reaches what is left of the beam";
        } else {
            EXPECT_EQ(sync.EndPosition(), Vec3(0)) << "a hand that cannot merge never casts its merged ray";
        }
        // Has to put both effects back as they were: the merged ray hidden and the main beam's end
        // visible again, whichever kind of hand it is.
        hand.EndSynchronization();
        EXPECT_FALSE(syncFx.IsActiveSelf());
        EXPECT_TRUE(mainFx.Find("End")->IsActiveSelf());
        object.Destroy();
        engine::Frame::ProcessDestroys();
    }
}

// Ground patches -----------------------------------------------------------------------------------------------

class HazardsTest : public BeamsTest {
protected:
    void SetUp() override {
        // The base comes first, since the patch is added to the templates it provides.
        BeamsTest::SetUp();
        patch = &templates.Add("Patch", [this](engine::SceneObject& object) {
            auto& hazard = object.AddComponent<Hazard>();
            // The same number is given to the spawner and used to look up the register. If one of
            // them changes alone, the counts below no longer refer to these patches.
            SetField(hazard, "typeId", int32_t{7});
            SetField(hazard, "lifetime", 3.0f);
            // Makes the condition last as long as the patch has left, in place of the 2 seconds
            // set in the condition itself.
            SetField(hazard, "lifetimeCondition", true);
            SetField(hazard, "condition", Condition(fire, 2, 5));
            object.SetLayer(Hazard::kLayer);
            // As the content's patches: a volume that reaches the shins of whatever stands in it.
            auto& volume = object.AddComponent<engine::SphereCollider>();
            // With its centre 0.3 up, the sphere reaches 1.0 above the patch and is about 0.63
            // wide in radius at ground level. Tests that place a target or an aim point inside the
            // patch rely on this.
            volume.SetRadius(0.7f);
            volume.SetCenter({0, 0.3f, 0});
            volume.SetTrigger(true);
        });
    }

    /// A static box whose top is at `top`, spanning x in [minX, maxX].
    engine::Collider& Ground(float top, float minX, float maxX) {
        engine::SceneObject& object = TestScene().CreateObject("Ground");
        // The box is 1 high, so its centre lies half a unit below the wanted top. Ground(1, -5, 0)
        // gives a box 5 wide, centred at x = -2.5 and y = 0.5.
        object.SetPosition({(minX + maxX) / 2, top - 0.5f, 0});
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize({maxX - minX, 1, 40});
        return box;
    }

    HazardSpawnModule& MakeSpawner(int32_t rays) {
        engine::SceneObject& object = TestScene().CreateObject("Spawner");
        object.SetActive(false);
        auto& spawner = object.AddComponent<HazardSpawnModule>();
        // The template is held as const, but the field takes a reference to a non-const one, hence
        // the cast.
        SetField(spawner, "hazardPrefab", engine::Ref<engine::Template>(const_cast<engine::Template*>(patch)));
        SetField(spawner, "groundLayers", std::vector<std::string>{"Default"});
        SetField(spawner, "hazardTypeId", int32_t{7});
        SetField(spawner, "addRaysCount", rays);
        object.SetActive(true);
        return spawner;
    }

    // Makes up a hit without casting a ray, so a test chooses point and slope freely. It stores
    // the address of the collider, which must therefore still exist when the spawner uses the hit.
    static engine::RaycastHit HitAt(engine::Collider& ground, Vec3 point, Vec3 normal = {0, 1, 0}) {
        engine::RaycastHit hit;
        hit.point = point;
        hit.normal = normal;
        hit.collider = &ground;
        return hit;
    }

    const engine::Template* patch = nullptr;
};

TEST_F(HazardsTest, ABeamSweptOverFlatGroundLaysAtMostFivePatchesASecondNeverTooClose) {
    for (int32_t rays : {0, 3}) {
        SCOPED_TRACE(rays);
        // Each pass counts from zero, whatever the one before left behind.
        HazardTracker::Reset();
        engine::Collider& ground = Ground(0, -20, 20);
        HazardSpawnModule& spawner = MakeSpawner(rays);
        RunSeconds(0.3f);
        std::vector<Vec3> laid;
        Hazard* first = nullptr;
        // Sixty frames make one second, in which the hit moves from x = -3 to 0.54. At five
        // patches a second there are 12 frames between two, or 0.72 along the ground.
        for (int frame = 0; frame < 60; ++frame) {
            // Slow enough that the rate, not the spacing, is what holds the sweep back.
            const float x = -3 + 0.06f * static_cast<float>(frame);
            if (Hazard* hazard = spawner.TrySpawnHazard(HitAt(ground, {x, 0, 0}))) {
                laid.push_back(hazard->Position());
                first = first ? first : hazard;
            }
            RunFrames(1, kDelta);
        }
        // The lower bound matters as much as the upper: without it a spawner that lays next to
        // nothing would pass.
        EXPECT_GE(laid.size(), 4u);
        EXPECT_LE(laid.size(), 5u);
        for (size_t i = 0; i < laid.size(); ++i) {
            for (size_t j = i + 1; j < laid.size(); ++j)
                EXPECT_GE(glm::distance(laid[i], laid[j]), HazardSpawnModule::kDefaultSpawnDistance);
        }
        EXPECT_EQ(HazardTracker::GetRegister(7).Count(), laid.size());
        ASSERT_NE(first, nullptr);
        first->Owner().Destroy();  // as a scene unload would, without giving it back to its pool
        engine::Frame::ProcessDestroys();
        EXPECT_EQ(HazardTracker::GetRegister(7).Count(), laid.size() - 1) << "a destroyed patch leaves the register";
        // The normal leans by just under 3 degrees, which is already too much. The point is more
        // than 7 away from the last one of the sweep, so the spacing cannot be what refuses it.
        EXPECT_FALSE(spawner.TrySpawnHazard(HitAt(ground, {8, 0, 0}, glm::normalize(Vec3(0.05f, 1, 0)))))
            << "a slope takes no patch";
        ground.Owner().Destroy();
        spawner.Owner().Destroy();
        // Longer than the lifetime of 3 seconds, so even the newest patch runs out. The spawner is
        // already destroyed, which shows that patches expire without it.
        RunSeconds(3.5f);
        EXPECT_EQ(HazardTracker::GetRegister(7).Count(), 0u) << "expired patches leave the register";
    }
}

TEST_F(HazardsTest, ABeamPassesThroughAPatchToWhatStandsInIt) {
    engine::Collider& ground = Ground(0, -20, 20);
    HazardSpawnModule& spawner = MakeSpawner(0);
    RunSeconds(0.3f);
    ASSERT_NE(spawner.TrySpawnHazard(HitAt(ground, {0, 0, 5})), nullptr);
    // A shin standing in the patch, from 0.1 to 0.6 high.
    TestTarget& target = MakeTarget(foundation::TargetType::Creature);
    engine::SceneObject& shin = *target.Owner().Find("Part");
    // The box now has its front face at z = 4.9, well inside the patch, whose volume the ray
    // enters at about z = 4.33. The limit of 4.85 below lies between the two and tells them apart.
    shin.SetPosition({0, 0.35f, 5});
    shin.GetComponent<engine::BoxCollider>()->SetSize({0.2f, 0.5f, 0.2f});
    RunFrames(2);
    RayBeamModule& ray = MakeRay();
    // Narrows the ray from all layers to the default one, on which the target and the ground are
    // hit.
    ray.SetLayers(engine::Physics::Layers::GetMask({"Default"}));
    ray.Process({0, 1.6f, 0}, {0, 0.35f, 5}, 25, kDelta);
    ASSERT_TRUE(ray.HasHit());
    EXPECT_LT(target.health, 100) << "the patch took the beam";
    EXPECT_GT(ray.EndPosition().z, 4.85f) << "the beam ends on the shin, not on the patch's volume";
    // This point is about 0.45 from the patch's centre, so still inside its volume, and the ray
    // passes the shin at x = 0.38, clear of its half width of 0.1.
    ray.Process({0, 1.6f, 0}, {0.4f, 0, 5.2f}, 25, kDelta);
    EXPECT_NEAR(glm::distance(ray.EndPosition(), Vec3(0.4f, 0, 5.2f)), 0, 1e-3f)
        << "a beam aimed at the ground inside a patch reaches the ground";
}

TEST_F(HazardsTest, AtAPlatformsEdgeOnlyTheRaysThatFindGroundCloseBelowPlaceThePatch) {
    engine::Collider& platform = Ground(1, -5, 0);
    Ground(0, 0, 10);  // lower ground beyond the edge, out of the rays' reach
    HazardSpawnModule& spawner = MakeSpawner(3);
    RunSeconds(0.3f);
    Hazard* hazard = spawner.TrySpawnHazard(HitAt(platform, {-0.1f, 1, 0}));
    ASSERT_NE(hazard, nullptr);
    // The three rays go down 1.5 around the hit, a third of a turn apart. The one at x = 1.199 is
    // past the edge and drops out. The other two average to x = -0.75 and z = 0.375, and the patch
    // is lifted by 0.01 above the platform. The hit point itself does not enter the average.
    const Vec3 expected = (Vec3(-0.1f, 1, 1.5f) + Vec3(-0.1f - 1.299f, 1, -0.75f)) / 2.0f + Vec3(0, 0.01f, 0);
    EXPECT_NEAR(glm::distance(hazard->Position(), expected), 0, 2e-3f);
}

TEST_F(HazardsTest, APatchThatLastsGivesAConditionForAsLongAsItHasLeft) {
    engine::Collider& ground = Ground(0, -20, 20);
    HazardSpawnModule& spawner = MakeSpawner(0);
    RunSeconds(0.3f);
    Hazard* hazard = spawner.TrySpawnHazard(HitAt(ground, {0, 0, 0}));
    ASSERT_NE(hazard, nullptr);
    // Uses up 2 of the patch's 3 seconds, so at most 1 second is left for whoever enters.
    RunSeconds(2);
    // A body that walks in through the patch's volume takes the condition once, however long it stays.
    engine::SceneObject& walkerObject = TestScene().CreateObject("Walker");
    auto& walker = walkerObject.AddComponent<TestTarget>();
    walkerObject.SetPosition({-3, 0.3f, 0});
    auto& body = walkerObject.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    walkerObject.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
    // The walker's sphere touches the volume at about x = -0.95, so it travels 2.05 in roughly 0.2
    // seconds. That leaves 0.8 of the patch's life at the entry, and after 0.3 seconds the walker
    // stands in the middle.
    body.SetVelocity({10, 0, 0});
    RunSeconds(0.3f);
    body.SetVelocity({0, 0, 0});
    RunSeconds(0.2f);
    ASSERT_EQ(walker.conditions.size(), 1u);
    EXPECT_NEAR(walker.conditions[0].Duration, 0.8f, 0.1f) << "as long as the patch had left at the entry";
    walker.conditions.clear();
    // Called directly, so it applies again although the walker never left the volume. By now 2.5
    // seconds have gone by, which leaves 0.5.
    hazard->ApplyTo(&walkerObject);
    ASSERT_EQ(walker.conditions.size(), 1u);
    EXPECT_NEAR(walker.conditions[0].Duration, 0.5f, 0.1f);
    // Takes the patch's age to about 3.1 seconds, just past its lifetime.
    RunSeconds(0.6f);
    hazard->ApplyTo(&walkerObject);
    EXPECT_EQ(walker.conditions.size(), 1u) << "an expired patch gives nothing";
}

}  // namespace
}  // namespace gameplay::testing
