// Boxes: collision damage, what a break pays, the fading shards, the revive that hides key boxes, and the beams of a
// chain as its links come and go.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "foundation/profile/player_profile.h"
#include "world/environment/beams_chain.h"
#include "world/environment/obstacles.h"
#include "world/environment/world_links.h"
#include "world/world_fixture.h"

namespace world::testing {
namespace {

/// The running level as far as boxes see it.
class FakeLevel final : public ILevelLinks {
public:
    bool EnemyIsActive(const Enemy&) const override { return true; }
    void GetActiveEnemies(std::vector<engine::Ref<Enemy>>& buffer) override { buffer.clear(); }
    // Adds up what is paid, so a second payment for the same box would show in the total.
    void AddSoftCurrencyCollectedInLevel(int amount) override { collected += amount; }
    int collected = 0;
};

class BoxTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        foundation::PlayerProfile::Reset();
        // Boxes reach the level through this link, so it is in place before a test makes its first
        // box.
        LevelLinks::Install(&level);
        TestScene().CreateObject("Boxes").AddComponent<BoxesHandler>();
    }
    void TearDown() override {
        // Cut before the base tears the scene down and while `level` still exists.
        LevelLinks::Install(nullptr);
        WorldTest::TearDown();
    }
    Box& MakeBox(bool dropKey, float fadeoutDuration = 0.5f) {
        engine::SceneObject& object = TestScene().CreateObject("Crate");
        // Switched off until its fields are set, so the box first wakes with its renderer,
        // collider and shards known.
        object.SetActive(false);
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        auto& collider = object.AddComponent<engine::BoxCollider>();
        engine::SceneObject& shard = object.CreateChild("Shard");
        // The shard starts hidden and is the crate's only child, which is why the tests find it as
        // Child(0).
        shard.SetActive(false);
        auto& box = object.AddComponent<Box>();
        SetField(box, "dropKey", dropKey);
        SetField(box, "mainRenderer", engine::Ref<engine::MeshRenderer>(&renderer));
        SetField(box, "mainCollider", engine::Ref<engine::Collider>(&collider));
        SetField(box, "shards", std::vector<engine::Ref<engine::SceneObject>>{&shard});
        SetField(box, "fadeoutDuration", fadeoutDuration);
        object.SetActive(true);
        return box;
    }
    FakeLevel level;
};

TEST_F(BoxTest, KnocksCountOnlyAfterTheWakeUpDelayAndScaleWithTheImpulse) {
    Box& box = MakeBox(false);
    EXPECT_FLOAT_EQ(box.CollisionDamage(20), 0) << "the first 3 s ignore knocks";
    RunSeconds(3.1f);
    struct Case {
        float impulse, damage;
    };
    // Damage rises in a straight line from 0 at an impulse of 2.5 to 10 at 15 and stays there.
    // Halfway, 8.75 gives (8.75 - 2.5) / 12.5 * 10 = 5, and 20 gives no more than 15 does.
    for (Case c : {Case{2.4f, 0}, Case{2.5f, 0}, Case{8.75f, 5}, Case{15, 10}, Case{20, 10}}) {
        SCOPED_TRACE(::testing::Message() << "impulse " << c.impulse);
        EXPECT_NEAR(box.CollisionDamage(c.impulse), c.damage, 1e-4f);
    }
}

TEST_F(BoxTest, AKeyBoxPaysOnceAndItsShardsShrinkAwayAfterTheDelay) {
    Box& box = MakeBox(true);
    // The profile is compared with what it held before, so the test does not depend on the amounts
    // a fresh profile starts with.
    const int64_t coins = foundation::PlayerProfile::SoftCurrency();
    const int32_t keys = foundation::PlayerProfile::Keys();
    int refreshes = 0;
    foundation::Hub::ForceRefreshKeys.Subscribe(nullptr, [&] { ++refreshes; });
    box.TakeDamage(4);
    EXPECT_FALSE(box.IsBroken());
    // Damage adds up: 4 leaves the box whole and 6 more breaks it. The hit of 50 lands on a broken
    // box and must not pay again.
    box.TakeDamage(6);
    box.TakeDamage(50);
    EXPECT_TRUE(box.IsBroken());
    EXPECT_EQ(foundation::PlayerProfile::SoftCurrency(), coins + 10);
    EXPECT_EQ(foundation::PlayerProfile::Keys(), keys + 1);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(level.collected, 10);

    engine::SceneObject& shard = box.Owner().Child(0);
    EXPECT_TRUE(shard.IsActiveSelf());
    RunSeconds(0.78f);
    EXPECT_EQ(shard.LocalScale(), engine::Vec3(1)) << "full size for 0.8 s";
    // About 1.08 s after the break, 0.28 s into a shrink of 0.5 s, the scale should be near 1 -
    // 0.56 = 0.44. The bounds of 0.3 and 0.7 leave room for the length of a frame.
    RunSeconds(0.3f);
    EXPECT_LT(shard.LocalScale().x, 0.7f);
    EXPECT_GT(shard.LocalScale().x, 0.3f);
    // Now about 1.38 s have passed, beyond the 0.8 s delay and 0.5 s shrink together.
    RunSeconds(0.3f);
    EXPECT_FALSE(shard.IsActiveSelf());
    EXPECT_TRUE(box.Owner().IsActiveSelf()) << "the box itself stays in place";
}

TEST_F(BoxTest, ShardsWithNoShrinkTimeGoAtOnceAfterTheDelay) {
    // With a shrink time of 0, the share of it that has passed would be a division by zero at the
    // moment the delay ends.
    Box& box = MakeBox(false, 0);
    box.Kill();
    engine::SceneObject& shard = box.Owner().Child(0);
    RunSeconds(0.78f);
    EXPECT_EQ(shard.LocalScale(), engine::Vec3(1));
    RunSeconds(0.1f);
    EXPECT_FALSE(shard.IsActiveSelf());
    const engine::Vec3 scale = shard.LocalScale();
    EXPECT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y) && std::isfinite(scale.z)) << "no 0/0 scale";
}

TEST_F(BoxTest, ARevivalHidesKeyBoxesBrokenOrNot) {
    Box& plain = MakeBox(false);
    Box& whole = MakeBox(true);
    Box& broken = MakeBox(true);
    // Breaking leaves the box's own object active, as the payment test shows, so it is the revival
    // that hides this one.
    broken.Kill();
    foundation::Hub::RevivePlayer.Publish();
    EXPECT_TRUE(plain.Owner().IsActiveSelf());
    EXPECT_FALSE(whole.Owner().IsActiveSelf());
    EXPECT_FALSE(broken.Owner().IsActiveSelf());
}

class ChainTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A beam with only the parts the chain needs: two end points and an offset of 0, so that
        // its end lies exactly on the link and positions can be compared for equality.
        beam = &templates.Add("Spark", [](engine::SceneObject& object) {
            engine::SceneObject& start = object.CreateChild("Start");
            engine::SceneObject& end = object.CreateChild("End");
            auto& fx = object.AddComponent<BeamFX>();
            SetField(fx, "start", engine::Ref<engine::SceneObject>(&start));
            SetField(fx, "end", engine::Ref<engine::SceneObject>(&end));
            SetField(fx, "endOffset", 0.0f);
        });
        chain = BeamsChain(engine::Ref<engine::Template>(const_cast<engine::Template*>(beam)));
        // The links stand at x = 0, 2 and 4, so a beam's end tells which link it reaches.
        for (int i = 0; i < 3; ++i) {
            links.push_back(&TestScene().CreateObject("Spine"));
            links.back()->SetPosition({static_cast<float>(i) * 2, 0, 0});
        }
    }
    const engine::Template* beam = nullptr;
    BeamsChain chain;
    // Plain pointers to objects the scene owns; one that a test destroys must not be used again
    // through this list.
    std::vector<engine::SceneObject*> links;
};

TEST_F(ChainTest, OneBeamJoinsEachTwoConsecutiveLinksInTheOrderAdded) {
    for (engine::SceneObject* link : links)
        chain.AddLink(*link);
    // The first link is added a second time. It must not count twice, or there would be a third
    // beam leading back to the start.
    chain.AddLink(*links[0]);
    chain.UpdateBeams();
    ASSERT_EQ(chain.BeamCount(), 2u);
    EXPECT_EQ(chain.Beam(0)->StartPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(chain.Beam(1)->EndPosition(), engine::Vec3(4, 0, 0));
    // With the middle link gone its neighbours become consecutive: one beam is left, now ending at
    // x = 4, and the pool's count shows that the other was given back.
    chain.RemoveLink(*links[1]);
    chain.UpdateBeams();
    ASSERT_EQ(chain.BeamCount(), 1u);
    EXPECT_EQ(chain.Beam(0)->EndPosition(), engine::Vec3(4, 0, 0));
    EXPECT_EQ(pooler->FindPool(*beam)->InUseElementsCount(), 1u);
}

TEST_F(ChainTest, ALinkThatIsDestroyedDropsOutAndBeamsACleanupTookAreReplaced) {
    for (engine::SceneObject* link : links)
        chain.AddLink(*link);
    chain.UpdateBeams();
    links[2]->Destroy();
    // Destroy() only marks the object; this carries it out, so the chain meets a link that is
    // really gone.
    engine::Frame::ProcessDestroys();
    chain.UpdateBeams();
    EXPECT_EQ(chain.LinkCount(), 2u);
    ASSERT_EQ(chain.BeamCount(), 1u);

    foundation::Hub::Cleanup.Publish();
    // Taken from the same pool right after the cleanup, this may be the very beam the chain was
    // drawing with.
    BeamFX& stranger = Take<BeamFX>(*beam);
    chain.UpdateBeams();
    ASSERT_EQ(chain.BeamCount(), 1u);
    EXPECT_NE(chain.Beam(0), &stranger) << "the chain does not draw with a beam the pool gave to someone else";
    // Giving up its links makes the chain return its own beam. The stranger must stay in use, even
    // if the chain once held it.
    chain.RemoveAllLinks();
    chain.UpdateBeams();
    EXPECT_TRUE(stranger.IsCommissioned());
}

}  // namespace
}  // namespace world::testing
