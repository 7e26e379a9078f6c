// The dynamic-object registry at cleanup, objects taken while it runs, destroyed objects, the kill volume and the
// loot pop-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "world/effects/particle_fx.h"
#include "world/environment/world_triggers.h"
#include "world/test_targets.h"
#include "world/world_fixture.h"

namespace world::testing {
namespace {

/// A pooled object that takes another from its pool while it is being given back.
class Chain final : public PooledWorldObject {
public:
    // The object is switched on only when BeginCommission allows it, so a refused commission
    // leaves it inactive.
    void Commission() override {
        if (BeginCommission())
            Owner().SetActive(true);
    }
    void Decommission() override {
        if (!BeginDecommission())
            return;
        // The other object is taken between BeginDecommission and FinishDecommission, so the take
        // falls in the middle of this object's own return. With next left null nothing is taken,
        // and taken stays null.
        if (next)
            taken = &foundation::PoolingExt::Pool<BaseDynamicObject>(*next);
        Owner().SetActive(false);
        FinishDecommission();
    }
    const engine::Template* next = nullptr;
    BaseDynamicObject* taken = nullptr;
};

class RegistryTest : public WorldTest {
protected:
    const engine::Template& Rock() {
        return templates.Add("Rock", [](engine::SceneObject& object) { object.AddComponent<BaseDynamicObject>(); });
    }
};

TEST_F(RegistryTest, ACleanupReturnsEveryPooledObjectAndEmptiesTheRegistry) {
    const engine::Template& rock = Rock();
    const engine::Template& smoke = templates.Add("Smoke", [](engine::SceneObject& object) {
        auto& effect = object.AddComponent<ParticleFX>();
        // With disappear off, the effect is not left to end by itself, so its return can be put
        // down to the cleanup.
        SetField(effect, "disappear", false);
    });
    // Three elements from two pools and of two component types, held by their common interface,
    // show that the cleanup does not depend on the kind of object.
    std::vector<foundation::IGenericPoolElement*> taken = {&Take<BaseDynamicObject>(rock),
                                                           &Take<BaseDynamicObject>(rock), &Take<ParticleFX>(smoke)};
    EXPECT_EQ(registry->Count(), 3u);
    foundation::Hub::Cleanup.Publish();
    EXPECT_EQ(registry->Count(), 0u);
    // The pointers remain usable after the cleanup because pooled objects are switched off and
    // kept, not destroyed.
    for (foundation::IGenericPoolElement* element : taken) {
        EXPECT_FALSE(element->IsCommissioned());
        EXPECT_FALSE(element->GameObject().IsActiveSelf());
    }
    // Only the two rocks count here; the smoke belongs to the pool of its own template.
    EXPECT_EQ(pooler->FindPool(rock)->AvailableElementsCount(), 2u);
}

TEST_F(RegistryTest, AnObjectTakenDuringTheCleanupGoesBackAtOnceAndIsNeverActivated) {
    const engine::Template& rock = Rock();
    const engine::Template& chain =
        templates.Add("Chain", [](engine::SceneObject& object) { object.AddComponent<Chain>(); });
    Chain& first = Take<Chain>(chain);
    // Set after the take and before the cleanup, so the rock is requested only while the chain is
    // being given back.
    first.next = &rock;
    foundation::Hub::Cleanup.Publish();
    // Shows that the chain really did take a rock; without it the checks below would have nothing
    // to look at.
    ASSERT_NE(first.taken, nullptr);
    EXPECT_FALSE(first.taken->IsCommissioned());
    EXPECT_FALSE(first.taken->Owner().IsActiveSelf());
    EXPECT_EQ(registry->Count(), 0u);
    // In use 0 and available 1 together mean that the late rock went back to its pool and was
    // neither leaked nor destroyed.
    EXPECT_EQ(pooler->FindPool(rock)->InUseElementsCount(), 0u);
    EXPECT_EQ(pooler->FindPool(rock)->AvailableElementsCount(), 1u);
}

TEST_F(RegistryTest, ADestroyedObjectLeavesTheRegistryAndTheCleanupSkipsIt) {
    const engine::Template& rock = Rock();
    BaseDynamicObject& doomed = Take<BaseDynamicObject>(rock);
    BaseDynamicObject& kept = Take<BaseDynamicObject>(rock);
    doomed.Owner().Destroy();
    // Destroy only marks the object; the removal happens here, so the count must drop from 2 to 1
    // before the cleanup is published.
    engine::Frame::ProcessDestroys();
    EXPECT_EQ(registry->Count(), 1u);
    foundation::Hub::Cleanup.Publish();
    EXPECT_FALSE(kept.IsCommissioned());
    EXPECT_EQ(pooler->FindPool(rock)->GetTotalObjectCount(), 1u);
}

TEST_F(RegistryTest, AKillVolumeDeactivatesOnlyWhatDied) {
    struct Case {
        bool invulnerable;
        bool onChild;  // the collider sits below the damageable object
        bool deactivated;
        int hits;
    };
    // The plain target takes one hit and is switched off; the invulnerable one is hit once too but
    // stays on, since it did not die; the one with its collider on a child is not hit at all,
    // because the damageable object is not on the collider's own object.
    for (Case c : {Case{false, false, true, 1}, Case{true, false, false, 1}, Case{false, true, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << "invulnerable " << c.invulnerable << " child " << c.onChild);
        engine::SceneObject& volume = TestScene().CreateObject("Pit");
        auto& trigger = volume.AddComponent<DeathTrigger>();
        engine::SceneObject& enemy = TestScene().CreateObject("Enemy");
        auto& target = enemy.AddComponent<TestTarget>();
        target.invulnerable = c.invulnerable;
        engine::SceneObject& holder = c.onChild ? enemy.CreateChild("Bone") : enemy;
        auto& collider = holder.AddComponent<engine::SphereCollider>();
        engine::TriggerContact contact{&volume.AddComponent<engine::BoxCollider>(), &collider, nullptr};
        // The contact is built by hand and delivered directly, so no physics step is needed and
        // each case sees exactly one entry.
        engine::ComponentCalls::TriggerEnter(trigger, contact);
        EXPECT_EQ(holder.IsActiveSelf(), !c.deactivated);
        EXPECT_EQ(target.hits, c.hits);
    }
}

TEST_F(RegistryTest, LootRisesGrowsAndCollapsesThenGoesBackAfterItsLifetime) {
    const engine::Template& coins = templates.Add("Coins", [](engine::SceneObject& object) {
        engine::SceneObject& model = object.CreateChild("Model");
        auto& loot = object.AddComponent<LootObject>();
        SetField(loot, "model", engine::Ref<engine::SceneObject>(&model));
        SetField(loot, "rotate", false);
        SetField(loot, "upPos", engine::Vec3(0, 1, 0));
    });
    LootObject& loot = Take<LootObject>(coins);
    engine::SceneObject& model = loot.Owner().Child(0);
    // The model starts at zero size, so the loot does not flash up at full size before its first
    // frame.
    EXPECT_EQ(model.LocalScale(), engine::Vec3(0));
    float largest = 0, highest = 0;
    // The peaks are gathered frame by frame, because by the end of the loop the model has
    // collapsed and its final scale no longer shows how large it grew.
    for (int frame = 0; frame < 42; ++frame) {  // 0.84 s
        RunFrames(1, 0.02f);
        largest = std::max(largest, model.LocalScale().x);
        highest = std::max(highest, model.LocalPosition().y);
    }
    EXPECT_NEAR(largest, 0.7f, 0.01f);
    EXPECT_NEAR(highest, 1, 0.01f);
    EXPECT_NEAR(model.LocalScale().x, 0, 1e-3f) << "collapsed by 0.8 s";
    EXPECT_TRUE(loot.IsCommissioned());
    // 0.84 + 1.24 = 2.08 s in total, just past the 2 s lifetime.
    RunSeconds(1.24f);  // 2 s and the frames that notice it
    EXPECT_FALSE(loot.IsCommissioned());
    EXPECT_EQ(registry->Count(), 0u);
}

}  // namespace
}  // namespace world::testing
