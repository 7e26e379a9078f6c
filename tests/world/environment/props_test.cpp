// Props: the health that sets a prop off once, the model that breaks into shrinking pieces, the heavy obstacle's
// blows, the barrel's blast and its flying pieces, and the crate that bursts only when struck, drives its obstacles
// at where the player stood, and is whole again after a reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_components.h"
#include "engine/scene/scene.h"
#include "world/enemies/player_stand_in.h"
#include "world/environment/hazard_props.h"
#include "world/environment/interactable_object.h"
#include "world/environment/interactable_props.h"
#include "world/test_targets.h"
#include "world/world_fixture.h"

namespace world::testing {
namespace {

using engine::Ref;
using engine::Vec3;

/// A prop whose effect only counts how often it ran.
class CountingProp final : public InteractableObject {
public:
    int activations = 0;

protected:
    void Activate() override { ++activations; }
};

/// A stop holding the targets a test gives it.
class FakeStop final : public engine::Component, public IInteractableTargetPoint {
public:
    bool HasEnemies() const override { return false; }
    bool IsActivated() const override { return false; }
    // Hands the whole list over as it stands, duplicates included, so a test can offer the same
    // target twice and see whether the caller filters it.
    void GetDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) override { buffer = targets; }
    void GetEnemies(std::vector<Ref<Enemy>>& buffer) override { buffer.clear(); }
    std::vector<Ref<foundation::IDamagable>> targets;
};

class PropTest : public WorldTest {
protected:
    TestTarget& MakeTarget(const Vec3& at, foundation::TargetType type = foundation::TargetType::Creature) {
        engine::SceneObject& object = TestScene().CreateObject("Target");
        object.SetPosition(at);
        auto& target = object.AddComponent<TestTarget>();
        target.type = type;
        return target;
    }
    /// A loose piece with a body, under `parent` at `at`, hidden while its model is whole.
    static engine::SceneObject& MakePiece(engine::SceneObject& parent, const Vec3& at) {
        engine::SceneObject& piece = parent.CreateChild("Piece");
        piece.SetLocalPosition(at);
        // The collider and body make the piece something physics can push once it is loose; it is
        // switched off last, so it starts hidden like the piece of a whole model.
        piece.AddComponent<engine::BoxCollider>();
        piece.AddComponent<engine::Rigidbody>();
        piece.SetActive(false);
        return piece;
    }
};

TEST_F(PropTest, AHitThatEmptiesTheHealthSetsThePropOffOnceAndAResetArmsItAgain) {
    auto fire = foundation::Symbol::Make("fire");
    engine::SceneObject& object = TestScene().CreateObject("Prop");
    // The fields are written while the object is off, and it is switched on only afterwards, so
    // the prop starts with maxHealth 50 and the fire multiplier in place. The other fixtures in
    // these tests follow the same order.
    object.SetActive(false);
    auto& prop = object.AddComponent<CountingProp>();
    foundation::DamageSettings settings;
    settings.DamageMultipliers = {{Ref<foundation::Symbol>(fire.get()), 2.0f}};
    SetField(prop, "maxHealth", 50.0f);
    SetField(prop, "damageSettings", settings);
    object.SetActive(true);
    int published = 0;
    // The handler compares the two counters before raising its own: at the first signal
    // activations must already be 1 while published is still 0, and at the second 2 against 1. A
    // signal sent ahead of the effect would fail here.
    prop.Activated.Subscribe(nullptr, [&] {
        EXPECT_EQ(prop.activations, published + 1) << "the effect starts before the signal";
        ++published;
    });
    ASSERT_FLOAT_EQ(prop.CurrentHealth(), 50);

    // 20 fire damage times the multiplier 2.0 takes 40 from 50 and leaves 10, which is above zero,
    // so the prop must still be waiting.
    prop.TakeDamage(20, Ref<foundation::Symbol>(fire.get()));
    EXPECT_FLOAT_EQ(prop.CurrentHealth(), 10) << "fire counts twice";
    EXPECT_FALSE(prop.IsActivated());
    // This hit names no damage type, so no multiplier applies: 10 - 50 = -40. The overshoot stays
    // readable in CurrentHealth.
    prop.TakeDamage(50);
    EXPECT_FLOAT_EQ(prop.CurrentHealth(), -40) << "not clamped";
    EXPECT_TRUE(prop.IsActivated());

    // Were these calls let through, the hit would give -45, the heal would lift the health above
    // zero and the kill would raise the counters to 2. All three must leave both the health and
    // the counters alone.
    prop.TakeDamage(5);
    prop.Kill();
    prop.Heal(100);
    EXPECT_FLOAT_EQ(prop.CurrentHealth(), -40) << "a spent prop takes neither hits nor heals";
    EXPECT_EQ(prop.activations, 1);
    EXPECT_EQ(published, 1);

    // The reset has to restore the health and clear the activated flag together; the kill that
    // follows proves that the prop can go off again and that the subscription outlived the reset.
    prop.ResetToInitialState();
    EXPECT_FALSE(prop.IsActivated());
    EXPECT_FLOAT_EQ(prop.CurrentHealth(), 50);
    prop.Kill();
    EXPECT_EQ(prop.activations, 2) << "a kill sets off a waiting prop";
    EXPECT_EQ(published, 2);
}

TEST_F(PropTest, ABrokenModelsPiecesHoldThenShrinkAwayAndAResetMakesItWholeWithWhatItHid) {
    engine::SceneObject& object = TestScene().CreateObject("Model");
    object.SetActive(false);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    auto& collider = object.AddComponent<engine::BoxCollider>();
    engine::SceneObject& decal = object.CreateChild("Decal");
    engine::SceneObject& piece = object.CreateChild("Piece");
    // An off-centre local position makes the check after the reset meaningful: a piece put back at
    // the parent's origin would not match it.
    piece.SetLocalPosition(Vec3(0, 0.5f, 0.3f));
    piece.SetActive(false);
    auto& model = object.AddComponent<BreakableModel>();
    ShardData shard;
    shard.PieceObject = Ref<engine::SceneObject>(&piece);
    SetField(model, "shards", std::vector<ShardData>{shard});
    SetField(model, "mainRenderer", Ref<engine::MeshRenderer>(&renderer));
    SetField(model, "mainCollider", Ref<engine::Collider>(&collider));
    // The decal stands for extra objects that belong to the whole model only. The break switches
    // them off, so the reset must remember to switch them on again.
    SetField(model, "objectsToDisable", std::vector<Ref<engine::SceneObject>>{&decal});
    object.SetActive(true);

    model.Break();
    EXPECT_FALSE(renderer.IsEnabled());
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_FALSE(decal.IsActiveSelf());
    EXPECT_TRUE(piece.IsActiveSelf());
    EXPECT_EQ(piece.Parent(), nullptr) << "a loose piece leaves the model";
    // The three runs add up to 0.78 s, 1.04 s and 1.34 s after the break, placing one sample just
    // before the shrinking starts, one about midway through it and one just past its end.
    RunSeconds(0.78f);
    EXPECT_EQ(piece.LocalScale(), Vec3(1)) << "full size for 0.8 s";
    RunSeconds(0.26f);
    // A straight shrink from 1 at 0.8 s to 0 at 1.3 s gives 0.52 at 1.04 s; the tolerance of 0.06
    // covers that and the step of a frame or two.
    EXPECT_NEAR(piece.LocalScale().x, 0.5f, 0.06f) << "half size 1.05 s after the break";
    RunSeconds(0.3f);
    EXPECT_FALSE(piece.IsActiveSelf()) << "gone 1.3 s after the break";

    // The piece is loose, shrunk and switched off by now, so the reset must undo each of these:
    // parent, local position and scale are all checked, and the piece ends hidden because the
    // whole model shows instead.
    model.ResetToInitialState();
    EXPECT_TRUE(renderer.IsEnabled());
    EXPECT_TRUE(collider.IsEnabled());
    EXPECT_TRUE(decal.IsActiveSelf()) << "a model taken again shows what its break hid";
    EXPECT_EQ(piece.Parent(), &object);
    EXPECT_EQ(piece.LocalPosition(), Vec3(0, 0.5f, 0.3f));
    EXPECT_EQ(piece.LocalScale(), Vec3(1));
    EXPECT_FALSE(piece.IsActiveSelf());
}

TEST_F(PropTest, AnObstaclesBlowHurtsInProportionToItsImpulseAndSparesPets) {
    engine::SceneObject& object = TestScene().CreateObject("Ball");
    auto& body = object.AddComponent<engine::Rigidbody>();
    auto& obstacle = object.AddComponent<DeadlyObstacle>();
    SetField(obstacle, "maxDamage", 40.0f);
    SetField(obstacle, "maxImpulse", 60.0f);
    SetField(obstacle, "rigidbody", Ref<engine::Rigidbody>(&body));
    struct Case {
        const char* what;
        foundation::TargetType type;
        float strength, damage;
    };
    // The strength is a share of maxDamage 40: 1 gives 40 and 0.5 gives 20. The pet gets the full
    // strength too, so its 0 can only come from its type.
    for (const Case& c : {Case{"a full blow", foundation::TargetType::Creature, 1, 40},
                          Case{"half a blow", foundation::TargetType::Creature, 0.5f, 20},
                          Case{"a pet", foundation::TargetType::Pet, 1, 0}}) {
        SCOPED_TRACE(c.what);
        // A fresh target for each case keeps the damage from adding up across the loop, since the
        // check below measures the loss from a starting health of 100.
        TestTarget& target = MakeTarget(Vec3(0));
        // The collider sits on a child, as on a limb, so the obstacle has to find the damageable
        // object above the collider it struck.
        engine::SceneObject& bone = target.Owner().CreateChild("Bone");
        auto& boneCollider = bone.AddComponent<engine::SphereCollider>();
        target.type = c.type;
        // The blow is passed in directly instead of through a simulated collision, which keeps the
        // strength exact.
        obstacle.DamageStep(boneCollider, c.strength);
        EXPECT_FLOAT_EQ(100 - target.health, c.damage);
    }
}

TEST_F(PropTest, ABarrelHurtsEachPoolOnceWithinReachAndThrowsItsPiecesOutAndUp) {
    engine::SceneObject& object = TestScene().CreateObject("Barrel");
    object.SetActive(false);
    object.SetPosition(Vec3(0, 0, 10));
    // The piece sits 0.3 to the +x side of the barrel's centre, so a push away from the centre
    // must raise its x.
    engine::SceneObject& piece = MakePiece(object, Vec3(0.3f, 0.5f, 0));
    auto& model = object.AddComponent<BreakableModel>();
    ShardData shard;
    shard.PieceObject = Ref<engine::SceneObject>(&piece);
    // The shard carries its body as well as its object here, because this test checks the motion
    // that the blast gives the piece.
    shard.PieceBody = Ref<engine::Rigidbody>(piece.GetComponent<engine::Rigidbody>());
    SetField(model, "shards", std::vector<ShardData>{shard});
    auto& barrel = object.AddComponent<ExplosiveBarrel>();
    SetField(barrel, "maxHealth", 10.0f);
    SetField(barrel, "damage", 30.0f);
    SetField(barrel, "maxDistance", 7.0f);
    SetField(barrel, "model", Ref<BreakableModel>(&model));
    SetField(barrel, "piecesBlastImpulse", 6.0f);
    auto& stop = TestScene().CreateObject("Stop").AddComponent<FakeStop>();
    TestTarget& near = MakeTarget(Vec3(2, 0, 10));
    TestTarget& far = MakeTarget(Vec3(0, 0, 18));
    // The barrel stands at z 10: near is 2 units away and far is 8. Listing near twice imitates a
    // stop that reports one target more than once.
    stop.targets = {&near, &far, &near};
    object.SetActive(true);
    // The barrel takes its victims from this stop, so the stop must be set before the kill.
    barrel.SetTargetPoint(Ref<IInteractableTargetPoint>(&stop));

    barrel.Kill();
    EXPECT_EQ(near.hits, 1) << "listed twice, hurt once";
    // 100 - 30 = 70: a target 2 units off takes the full damage, and a second blow from the
    // duplicate entry would have left 40.
    EXPECT_FLOAT_EQ(near.health, 70);
    EXPECT_EQ(far.hits, 0) << "8 units off, past the reach of 7";
    ASSERT_EQ(near.conditions.size(), 1u);

    // Read after the kill but before any time runs, so the later comparison measures only the
    // flight. Under gravity alone the piece would be lower after 0.2 s, and its x would not grow.
    const Vec3 start = piece.Position();
    RunSeconds(0.2f);
    EXPECT_GT(piece.Position().y, start.y) << "the piece is thrown up, not dropped";
    EXPECT_GT(piece.Position().x, start.x) << "and out of the blast";
}

TEST_F(PropTest, ABarrelKeepsItsPiecesInPlaceWhicheverOfItAndItsModelIsMadeFirst) {
    // Both components are added to one object, and the pieces must stay attached whichever comes
    // first. The loop builds a new barrel for each order.
    for (const bool modelFirst : {true, false}) {
        SCOPED_TRACE(modelFirst ? "model first" : "barrel first");
        engine::SceneObject& object = TestScene().CreateObject("Barrel");
        object.SetActive(false);
        object.SetPosition(Vec3(0, 0, 10));
        engine::SceneObject& piece = MakePiece(object, Vec3(0.3f, 0.5f, 0));
        const auto addModel = [&] {
            auto& model = object.AddComponent<BreakableModel>();
            ShardData shard;
            shard.PieceObject = Ref<engine::SceneObject>(&piece);
            SetField(model, "shards", std::vector<ShardData>{shard});
            return &model;
        };
        // In the second round the model is left null here and added only after the barrel, which
        // gives the opposite order on the object.
        BreakableModel* model = modelFirst ? addModel() : nullptr;
        auto& barrel = object.AddComponent<ExplosiveBarrel>();
        if (!model)
            model = addModel();
        SetField(barrel, "maxHealth", 10.0f);
        SetField(barrel, "model", Ref<BreakableModel>(model));
        object.SetActive(true);
        // Waking the barrel must not detach the piece: it has to remain a child at its authored
        // place until the break, or the reset would have a wrong place to return it to.
        EXPECT_EQ(piece.Parent(), &object) << "the piece left the barrel as it was made";
        EXPECT_EQ(piece.LocalPosition(), Vec3(0.3f, 0.5f, 0));

        barrel.Kill();
        // The break must free the piece first, otherwise the parent check after the reset would
        // pass without anything having been put back.
        EXPECT_EQ(piece.Parent(), nullptr);
        barrel.ResetToInitialState();
        EXPECT_EQ(piece.Parent(), &object) << "a reset puts the piece elsewhere";
        EXPECT_EQ(piece.LocalPosition(), Vec3(0.3f, 0.5f, 0));
        EXPECT_FALSE(piece.IsActiveSelf());
    }
}

TEST_F(PropTest, ACrateHoldsItsObstaclesUntilStruckDrivesThemAtWhereThePlayerStoodAndAResetMakesItWhole) {
    // Where props look for the player: among the loaded scenes.
    engine::SceneObject& player = engine::Scenes::Persistent().CreateObject("Player");
    player.SetPosition(Vec3(0, 0, -10));
    player.AddComponent<PlayerStandIn>();

    engine::SceneObject& object = TestScene().CreateObject("Crate");
    object.SetActive(false);
    engine::SceneObject& shell = object.CreateChild("Shell");
    shell.AddComponent<engine::BoxCollider>();
    engine::SceneObject& ball = object.CreateChild("Ball");
    // The crate stands at the origin, so the ball starts at z 0 and the sign of its z later tells
    // which way it was driven.
    ball.SetLocalPosition(Vec3(0, 0.5f, 0));
    ball.AddComponent<engine::SphereCollider>();
    auto& ballBody = ball.AddComponent<engine::Rigidbody>();
    auto& obstacle = ball.AddComponent<DeadlyObstacle>();
    SetField(obstacle, "maxDamage", 40.0f);
    SetField(obstacle, "maxImpulse", 60.0f);
    SetField(obstacle, "rigidbody", Ref<engine::Rigidbody>(&ballBody));
    auto& crate = object.AddComponent<DeadlyObstaclesBox>();
    SetField(crate, "maxHealth", 10.0f);
    SetField(crate, "mainColliderGO", Ref<engine::SceneObject>(&shell));
    // The ball's body is listed among the crate's shard bodies, and its obstacle component is
    // listed separately below. Both entries refer to the same object.
    SetField(crate, "shardsRigidbodies", std::vector<Ref<engine::Rigidbody>>{&ballBody});
    SetField(crate, "obstacles", std::vector<Ref<DeadlyObstacle>>{&obstacle});
    object.SetActive(true);

    // A full second without a hit shows that time alone neither bursts the crate nor lets gravity
    // move the ball.
    RunSeconds(1.0f);
    EXPECT_TRUE(ballBody.IsKinematic()) << "held still while the crate is whole";
    EXPECT_TRUE(shell.IsActiveSelf());
    EXPECT_EQ(ball.LocalPosition(), Vec3(0, 0.5f, 0));

    crate.Kill();
    EXPECT_FALSE(shell.IsActiveSelf());
    EXPECT_FALSE(ballBody.IsKinematic());
    // The order matters: the player is moved at 1.2 s, after the aim is taken at 1.1 s. Moved
    // earlier, it would be aimed at in its new place, and z would grow instead of falling below
    // -1.
    RunSeconds(1.2f);
    player.SetPosition(Vec3(0, 0, 10));
    RunSeconds(0.8f);
    EXPECT_LT(ball.Position().z, -1.0f) << "driven at where the player stood 1.1 s after the burst, not where it went";

    // The ball is loose and under way at this point, so the reset must hold its body still again
    // as well as return it to its parent and place.
    crate.ResetToInitialState();
    EXPECT_FALSE(crate.IsActivated());
    EXPECT_TRUE(shell.IsActiveSelf());
    EXPECT_TRUE(ballBody.IsKinematic());
    EXPECT_EQ(ball.Parent(), &object);
    EXPECT_EQ(ball.LocalPosition(), Vec3(0, 0.5f, 0));
    // Checking the place once is not enough: a drive still running would carry the ball off again
    // within this half second.
    RunSeconds(0.5f);
    EXPECT_EQ(ball.LocalPosition(), Vec3(0, 0.5f, 0)) << "no longer driven after the reset";
    // The player lives in the persistent scene rather than the test scene, so the test removes it
    // itself.
    player.Destroy();
}

}  // namespace
}  // namespace world::testing
