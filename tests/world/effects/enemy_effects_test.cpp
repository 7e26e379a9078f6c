// Enemy effects over the power range: the ice shell and rock, the melt puddle, the pump, the wet puddles, and holders
// that forget what a cleanup took back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/render_components.h"
#include "world/effects/enemy_fx.h"
#include "world/effects/small_effects.h"
#include "world/world_fixture.h"

namespace world::testing {
namespace {

// Builds small enemies by hand, fills the effects' fields through SetField, drives them with
// SetPower, Play or Stop, and reads the result from renderers, pool elements and pool counts.
// ShaderValue reads a float from a renderer's property block and gives -1 when the block or the
// property is absent, a value outside the expected dissolve range of 0 to 1. The cleanup tests
// share one pattern: an effect takes an element, Cleanup sends it back, the test takes the same
// element for itself, and the former holder must then neither move nor return it.
float ShaderValue(const engine::MeshRenderer& renderer, const char* name) {
    const foundation::MaterialPropertyBlock* block = foundation::MaterialBlockLookup::Find(renderer);
    const float* value = block ? block->GetFloat(foundation::ShaderProperty::PropertyToID(name)) : nullptr;
    return value ? *value : -1;
}

class IceTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The template is registered before the effect exists, because the effect's iceRock field
        // and the later pool lookup both refer to it.
        rock = &templates.Add("IceRock", [](engine::SceneObject& object) { object.AddComponent<BaseDynamicObject>(); });
        engine::SceneObject& root = TestScene().CreateObject("Ice");
        shell = &root.CreateChild("Shell").AddComponent<engine::MeshRenderer>();
        ice = &root.AddComponent<IceEnemyFX>();
        // The fixture keeps the template as a const pointer while the field holds a Ref to a
        // non-const one, hence the cast.
        SetField(*ice, "iceRock", engine::Ref<engine::Template>(const_cast<engine::Template*>(rock)));
        SetField(*ice, "renderers", std::vector<engine::Ref<engine::MeshRenderer>>{shell});
        // This is the scale a fully grown rock reaches, so the table below expects 2 at the top
        // and 1 halfway.
        ice->SetFXScale({2, 2, 2});
    }
    const engine::Template* rock = nullptr;
    engine::MeshRenderer* shell = nullptr;
    IceEnemyFX* ice = nullptr;
};

TEST_F(IceTest, TheRockGrowsOverTheTopOfThePowerRangeAndGoesBackBelowIt) {
    struct Case {
        float power;
        bool shellShown;
        float shader;
        float rockScale;  // -1: no rock
    };
    // The dissolve value is 1 minus the power, held at 0 from below: 0.875 gives 0.125 and 1.2
    // gives 0. The rock is half its full size at 0.875 and full from 0.95 on. The order of the
    // rows matters, because the last one hides the shell and keeps the 0.3 written by the row for
    // 0.7.
    const Case cases[] = {
        {0.5f, true, 0.5f, -1}, {0.875f, true, 0.125f, 1}, {0.95f, true, 0.05f, 2},
        {1.2f, true, 0, 2},     {0.7f, true, 0.3f, -1},    {0, false, 0.3f, -1},
    };
    // One effect goes through all rows, so going back down from 1.2 to 0.7 also tests that the
    // rock is given up.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << c.power);
        ice->SetPower(c.power);
        EXPECT_EQ(shell->Owner().IsActiveSelf(), c.shellShown);
        EXPECT_NEAR(ShaderValue(*shell, "dissolve"), c.shader, 1e-5f);
        if (c.rockScale < 0) {
            EXPECT_EQ(ice->IceRock(), nullptr);
        } else {
            ASSERT_NE(ice->IceRock(), nullptr);
            EXPECT_NEAR(ice->IceRock()->LocalScale().x, c.rockScale, 1e-5f);
        }
    }
    // The rock came at 0.875 and went back at 0.7, so by now nothing of this pool may be in use.
    foundation::GenericPool* pool = pooler->FindPool(*rock);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->InUseElementsCount(), 0u);
    EXPECT_EQ(templates.copies, 1) << "the rock taken again is the one returned";
}

TEST_F(IceTest, AHolderForgetsARockThatACleanupGaveToSomeoneElse) {
    ice->SetPower(0.9f);
    BaseDynamicObject* held = ice->IceRock();
    ASSERT_NE(held, nullptr);
    // Cleanup takes the rock back behind the effect's back; SetPower plays no part in it.
    foundation::Hub::Cleanup.Publish();
    EXPECT_EQ(ice->IceRock(), nullptr);
    BaseDynamicObject& other = Take<BaseDynamicObject>(*rock);
    ASSERT_EQ(&other, held) << "the pool hands the same rock to the next user";
    other.Owner().SetPosition({5, 5, 5});
    // Two frames give the effect's own update the chance to drag the rock along if it still
    // followed it. SetPower(0) then tries the other path, the return to the pool.
    RunFrames(2);
    ice->SetPower(0);
    EXPECT_TRUE(other.IsCommissioned()) << "the ice effect does not return a rock it no longer holds";
    EXPECT_EQ(other.Owner().Position(), engine::Vec3(5, 5, 5)) << "nor move it";
}

class MeltTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        puddle = &templates.Add("Puddle", [](engine::SceneObject& object) { object.AddComponent<MeltPool>(); });
        engine::SceneObject& root = TestScene().CreateObject("Melt");
        body = &root.CreateChild("Body").AddComponent<engine::MeshRenderer>();
        // The effect gets an object of its own beside the body, since at power 0 it switches its
        // owner off and the body has to stay.
        engine::SceneObject& fx = root.CreateChild("MeltFX");
        melt = &fx.AddComponent<MeltEnemyFX>();
        SetField(*melt, "pool", engine::Ref<engine::Template>(const_cast<engine::Template*>(puddle)));
        SetField(*melt, "mainRenderer", engine::Ref<engine::MeshRenderer>(body));
    }
    const engine::Template* puddle = nullptr;
    engine::MeshRenderer* body = nullptr;
    MeltEnemyFX* melt = nullptr;
};

TEST_F(MeltTest, ThePuddleWidensAndFlattensWithThePowerAndTheShadowGoesNearTheEnd) {
    struct Case {
        float power;
        engine::Vec3 scale;
        bool shadow;
    };
    // The width equals the power and the height is 1 minus the power, but no less than 0.05: at
    // 0.97 the remainder would be 0.03, so 0.05 is used. The last row goes back down to 0.6 to
    // show that the shadow returns.
    const Case cases[] = {{0.5f, {0.5f, 0.5f, 0.5f}, true},
                          {0.9f, {0.9f, 0.1f, 0.9f}, false},
                          {0.97f, {0.97f, 0.05f, 0.97f}, false},
                          {0.6f, {0.6f, 0.4f, 0.6f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << c.power);
        melt->SetPower(c.power);
        ASSERT_NE(melt->Puddle(), nullptr);
        const engine::Vec3 scale = melt->Puddle()->LocalScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f);
        EXPECT_EQ(body->CastShadows(), c.shadow);
        EXPECT_TRUE(melt->Owner().IsActiveSelf());
    }
    // Puddle() is null once the power is 0, so the pointer is kept beforehand to read the scale of
    // the returned element.
    MeltPool* taken = melt->Puddle();
    melt->SetPower(0);
    EXPECT_EQ(melt->Puddle(), nullptr);
    EXPECT_FALSE(melt->Owner().IsActiveSelf());
    EXPECT_EQ(taken->LocalScale(), engine::Vec3(1)) << "the puddle goes back with its template scale";
    EXPECT_FALSE(melt->MeltingCompleted()) << "without a melted enemy nothing is dragged";
}

TEST_F(WorldTest, APumpIsHiddenAtZeroAndHasNoParticlesAtFullPower) {
    const engine::Template& steam =
        templates.Add("Steam", [](engine::SceneObject& object) { object.AddComponent<ParticleFX>(); });
    engine::SceneObject& root = TestScene().CreateObject("Enemy");
    auto& skin = root.CreateChild("Skin").AddComponent<engine::MeshRenderer>();
    engine::MeshData data;
    data.vertices.resize(3);
    data.indices = {0, 1, 2};
    // The pump works on the shape at index 1, so the mesh needs at least two. Every shape has one
    // delta for each of the three vertices.
    data.blendShapes.resize(2);
    for (auto& shape : data.blendShapes)
        shape.positionDeltas.assign(3, engine::Vec3(0, 1, 0));
    auto shared = std::make_shared<engine::Mesh>(data);
    skin.SetMesh(shared);
    auto& other = root.CreateChild("Other").AddComponent<engine::MeshRenderer>();
    // Both renderers share one mesh on purpose: a weight stored in the mesh instead of the
    // renderer would show up here as well.
    other.SetMesh(shared);
    auto& pump = root.CreateChild("PumpFX").AddComponent<PumpEnemyFX>();
    SetField(pump, "renderers", std::vector<engine::Ref<engine::MeshRenderer>>{&skin});
    SetField(pump, "particles", engine::Ref<engine::Template>(const_cast<engine::Template*>(&steam)));

    // Shape weights run to 100, so a power of 0.5 means 50. Steam is out at this power and must be
    // gone at 1.
    pump.SetPower(0.5f);
    EXPECT_NE(pump.Particles(), nullptr);
    EXPECT_NEAR(BlendShapes::Weight(skin, 1), 50, 1e-4f);
    pump.SetPower(1);
    EXPECT_EQ(pump.Particles(), nullptr);
    EXPECT_NEAR(BlendShapes::Weight(skin, 1), 100, 1e-4f);
    EXPECT_NEAR(BlendShapes::Weight(other, 1), 0, 1e-4f) << "another renderer of the mesh keeps its shape";
    pump.SetPower(0);
    EXPECT_FALSE(pump.Owner().IsActiveSelf());
}

TEST_F(WorldTest, AWetEnemyLeavesPuddlesOnlyOnFlatGround) {
    const engine::Template& drops =
        templates.Add("Drops", [](engine::SceneObject& object) { object.AddComponent<ParticleFX>(); });
    engine::SceneObject& flat = TestScene().CreateObject("Flat");
    // The box is 1 high and centred at -0.5, so its top lies at height 0, just under the wet
    // object at 0.02.
    flat.SetPosition({0, -0.5f, 0});
    flat.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
    engine::SceneObject& slope = TestScene().CreateObject("Slope");
    slope.SetPosition({30, -0.5f, 0});
    // Tilted by 20 degrees, the top above the centre lies at -0.5 + 0.5 / cos 20, about 0.03. The
    // object at 0.05 is as close to the ground as the one on the flat, so the refusal comes from
    // the tilt and not from a missing floor.
    slope.SetLocalEulerAngles({0, 0, 20});
    slope.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});

    auto wetAt = [&](const engine::Vec3& position) -> WaterEnemyFX& {
        engine::SceneObject& object = TestScene().CreateObject("Wet");
        object.SetPosition(position);
        auto& water = object.AddComponent<WaterEnemyFX>();
        SetField(water, "waterPoolFX", engine::Ref<engine::Template>(const_cast<engine::Template*>(&drops)));
        return water;
    };
    WaterEnemyFX& onFlat = wetAt({0, 0.02f, 0});
    onFlat.Play();
    // Puddles come at 0, 0.8 and 1.6 s and the next would come at 2.4 s. The count covers only
    // elements in use, so it also needs the first puddle to be still out after 1.7 s.
    RunSeconds(1.7f);
    foundation::GenericPool* pool = pooler->FindPool(drops);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->InUseElementsCount(), 3u) << "one at once, then one every 0.8 s";
    onFlat.Stop();

    WaterEnemyFX& onSlope = wetAt({30, 0.05f, 0});
    EXPECT_FALSE(onSlope.TryPuddle());
}

TEST_F(WorldTest, PuddlesAndParticlesACleanupGaveToSomeoneElseAreLeftAlone) {
    const engine::Template& puddle =
        templates.Add("Puddle", [](engine::SceneObject& object) { object.AddComponent<MeltPool>(); });
    const engine::Template& sparks =
        templates.Add("Sparks", [](engine::SceneObject& object) { object.AddComponent<ParticleFX>(); });
    auto source = [](const engine::Template& t) {
        return engine::Ref<engine::Template>(const_cast<engine::Template*>(&t));
    };
    engine::SceneObject& root = TestScene().CreateObject("Enemy");
    engine::SceneObject& pivot = root.CreateChild("Pivot");
    auto& melt = root.CreateChild("Melt").AddComponent<MeltEnemyFX>();
    SetField(melt, "pool", source(puddle));
    SetField(melt, "poolPivot", engine::Ref<engine::SceneObject>(&pivot));
    auto& fire = root.CreateChild("Fire").AddComponent<FireEnemyFX>();
    SetField(fire, "particles", source(sparks));
    SetField(fire, "pivot", engine::Ref<engine::SceneObject>(&pivot));
    auto& pump = root.CreateChild("Pump").AddComponent<PumpEnemyFX>();
    SetField(pump, "particles", source(sparks));
    SetField(pump, "pivot", engine::Ref<engine::SceneObject>(&pivot));
    // Puts the three effects behind one interface: take makes the effect fetch its element, drop
    // makes it let go, and held tells what it believes it has.
    struct Holder {
        const char* name;
        const engine::Template& pool;
        std::function<void()> take, drop;
        std::function<foundation::IGenericPoolElement*()> held;
    };
    const Holder holders[] = {
        {"melt puddle", puddle, [&] { melt.SetPower(0.5f); }, [&] { melt.SetPower(0); }, [&] { return melt.Puddle(); }},
        {"flames", sparks, [&] { fire.Play(); }, [&] { fire.Stop(); }, [&] { return fire.Particles(); }},
        {"steam", sparks, [&] { pump.SetPower(0.5f); }, [&] { pump.SetPower(0); }, [&] { return pump.Particles(); }},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        holder.take();
        foundation::IGenericPoolElement* held = holder.held();
        ASSERT_NE(held, nullptr);
        foundation::Hub::Cleanup.Publish();
        EXPECT_EQ(holder.held(), nullptr) << "the holder forgets what went back";
        auto& stranger = Take<foundation::IGenericPoolElement>(holder.pool);
        ASSERT_EQ(&stranger, held) << "the pool hands it to someone else";
        stranger.GameObject().SetPosition({7, 7, 7});
        // All three effects hang on this pivot, so moving it would pull along an element that is
        // still followed.
        pivot.SetPosition({1, 0, 0});
        RunFrames(2);
        holder.drop();
        EXPECT_TRUE(stranger.IsCommissioned()) << "not returned by its former holder";
        EXPECT_EQ(stranger.GameObject().Position(), engine::Vec3(7, 7, 7)) << "nor moved";
        // Flames and steam draw from the same pool, so the element goes back before the next row.
        // The pivot returns to the origin as well, so that its next move is a real one.
        stranger.Decommission();
        pivot.SetPosition({0, 0, 0});
    }
}

}  // namespace
}  // namespace world::testing
