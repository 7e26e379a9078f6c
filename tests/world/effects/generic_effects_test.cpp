// Generic effects: a particle effect's own lifetime, spirals, distance setups, beams, text frames, and the guards
// against steps and speeds of zero.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/ui/text.h"
#include "world/effects/beam_fx.h"
#include "world/effects/line_effects.h"
#include "world/effects/particle_fx.h"
#include "world/effects/particle_setups.h"
#include "world/effects/small_effects.h"
#include "world/world_fixture.h"

namespace world::testing {
namespace {

// Sets up effects with fields written by SetField, lets simulated frames pass, and compares the
// points, texture offsets, lifetimes or frame numbers they produce. Tests that need only a world
// use this empty fixture, while the distance and beam tests add a builder for their component.
// Pooled effects come from a template through Take, the others are added straight to scene
// objects. Several components are left at their default settings, so some expected numbers below
// rest on those defaults.
class GenericEffectsTest : public WorldTest {};

TEST_F(GenericEffectsTest, AParticleEffectGoesBackAfterItsLifetimeWithItsScaleRestored) {
    const engine::Template& spark = templates.Add("Spark", [](engine::SceneObject& object) {
        object.AddComponent<ParticleFX>();
        object.SetLocalScale(engine::Vec3(1));
    });
    ParticleFX& effect = Take<ParticleFX>(spark);
    EXPECT_TRUE(registry->Contains(effect));
    // A scale other than the template's 1, since otherwise the restored scale could not be told
    // from one that was left alone.
    effect.SetLocalScale(engine::Vec3(3));
    // 1.9 s is just short of the default lifetime and 2.1 s just past it, so the two runs enclose
    // an end at about 2 s.
    RunSeconds(1.9f);
    EXPECT_TRUE(effect.IsCommissioned());
    RunSeconds(0.2f);
    EXPECT_FALSE(effect.IsCommissioned());
    EXPECT_FALSE(effect.Owner().IsActiveSelf());
    EXPECT_EQ(effect.LocalScale(), engine::Vec3(1));
    EXPECT_FALSE(registry->Contains(effect));
}

TEST_F(GenericEffectsTest, ASpiralHasOnePointPerStepRoundedHalfToEvenAndAZeroStepLeavesTheLine) {
    struct Case {
        float length, step;
        size_t points;
    };
    // The number of points is the length divided by the step, without its sign. 0.1 / 0.2 is 0.5
    // and rounds to the even 0, 0.3 / 0.2 is 1.5 and rounds to the even 2, and -1 / 0.25 gives 4.
    // The row with 0.5 is the one that tells this rounding from rounding halves up.
    const Case cases[] = {{5, 0.2f, 25}, {0.1f, 0.2f, 0}, {0.3f, 0.2f, 2}, {-1, 0.25f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " / " << c.step);
        engine::SceneObject& object = TestScene().CreateObject("Spiral");
        auto& line = object.AddComponent<engine::LineRenderer>();
        // The line starts with one stray point, so the row that expects 0 proves that drawing
        // clears the old points.
        line.points = {engine::Vec3(9)};
        auto& spiral = object.AddComponent<SpiralLineDrawer>();
        SetField(spiral, "line", engine::Ref<engine::LineRenderer>(&line));
        SetField(spiral, "step", c.step);
        spiral.SetLength(c.length);
        spiral.Draw();
        EXPECT_EQ(line.points.size(), c.points);
    }
    engine::SceneObject& object = TestScene().CreateObject("Flat");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.points = {engine::Vec3(9)};
    auto& spiral = object.AddComponent<SpiralLineDrawer>();
    SetField(spiral, "line", engine::Ref<engine::LineRenderer>(&line));
    // Dividing by this step has no usable result, so Draw must leave before it touches the line.
    // That differs from the 0-point row above, where the line is emptied.
    SetField(spiral, "step", 0.0f);
    spiral.Draw();
    EXPECT_EQ(line.points, std::vector<engine::Vec3>{engine::Vec3(9)}) << "a step of 0 has no number of points";
}

TEST_F(GenericEffectsTest, ASpiralTurnsEachPointByTheAngleStepAroundItsAxis) {
    engine::SceneObject& object = TestScene().CreateObject("Spiral");
    auto& line = object.AddComponent<engine::LineRenderer>();
    auto& spiral = object.AddComponent<SpiralLineDrawer>();
    SetField(spiral, "line", engine::Ref<engine::LineRenderer>(&line));
    SetField(spiral, "angleStep", 90.0f);
    SetField(spiral, "direction", Direction::Y);
    // The step is not set here, so three points from a length of 0.6 rely on the default step of
    // 0.2.
    spiral.SetLength(0.6f);
    spiral.Draw();
    ASSERT_EQ(line.points.size(), 3u);
    // Point 1 lies one step, 0.2, up the Y axis with its radius of 0.5 pointing along z. Another
    // 90 degrees bring point 2 to -0.5 in x.
    EXPECT_NEAR(line.points[1].x, 0, 1e-5f);
    EXPECT_NEAR(line.points[1].y, 0.2f, 1e-5f);
    EXPECT_NEAR(line.points[1].z, 0.5f, 1e-5f);
    EXPECT_NEAR(line.points[2].x, -0.5f, 1e-5f);
}

class DistanceSetupTest : public WorldTest {
protected:
    // Gives a system of constant speed and turns on the three switches. The ranges they work with
    // stay at the component's defaults, which the expected values depend on.
    ParticleDistanceSetup& Make(float startSpeed) {
        engine::SceneObject& object = TestScene().CreateObject("Beam particles");
        system = &object.AddComponent<engine::ParticleSystem>();
        system->Main().startSpeed = engine::FloatRange::Constant(startSpeed);
        auto& setup = object.AddComponent<ParticleDistanceSetup>();
        SetField(setup, "system", engine::Ref<engine::ParticleSystem>(system));
        for (const char* flag : {"changeSpeed", "changeNoise", "changeTrailWidth"})
            SetField(setup, flag, true);
        return setup;
    }
    engine::ParticleSystem* system = nullptr;
};

TEST_F(DistanceSetupTest, LengthsPastTheMaximumUseTheTopValuesAndLifetimeFollowsTheSpeed) {
    ParticleDistanceSetup& setup = Make(10);
    setup.SetDistance(40);
    EXPECT_FLOAT_EQ(system->Main().startSpeed.max, 30);
    EXPECT_FLOAT_EQ(system->Noise().strength, 0.5f);
    EXPECT_FLOAT_EQ(system->Trails().widthMultiplier, 2);
    EXPECT_FLOAT_EQ(system->Main().startLifetime.max, 4) << "40 m at the old speed of 10, under the 5 s cap";
    // The lifetime is worked out before the speed changes: 15 m at the 30 left by the previous
    // call make 0.5 s. The new speed of 20 first counts in the next call.
    setup.SetDistance(15);
    EXPECT_FLOAT_EQ(system->Main().startSpeed.max, 20);
    EXPECT_FLOAT_EQ(system->Main().startLifetime.max, 0.5f);
}

TEST_F(DistanceSetupTest, ParticlesThatDoNotMoveKeepTheirLifetime) {
    // At speed 0 the distance divided by the speed has no answer, so the lifetime set below must
    // survive.
    ParticleDistanceSetup& setup = Make(0);
    system->Main().startLifetime = engine::FloatRange::Constant(2);
    setup.SetDistance(12);
    EXPECT_FLOAT_EQ(system->Main().startLifetime.max, 2);

    engine::SceneObject& object = TestScene().CreateObject("Group");
    auto& still = object.AddComponent<engine::ParticleSystem>();
    still.Main().startSpeed = engine::FloatRange::Constant(0);
    still.Main().startLifetime = engine::FloatRange::Constant(3);
    ParticleGroupSetup::FitLifetime(still, 8);
    EXPECT_FLOAT_EQ(still.Main().startLifetime.max, 3);
    // Once the particles move, the same call does fit them: 8 m at a speed of 4 take 2 s.
    still.Main().startSpeed = engine::FloatRange::Constant(4);
    ParticleGroupSetup::FitLifetime(still, 8);
    EXPECT_FLOAT_EQ(still.Main().startLifetime.max, 2);
}

TEST_F(DistanceSetupTest, AJumpOfMoreThanFiveMetresFastForwardsTheSystem) {
    ParticleDistanceSetup& setup = Make(10);
    // A long lifetime and duration leave the system room to run past 5 s without ending.
    system->Main().startLifetime = engine::FloatRange::Constant(10);
    system->Main().duration = 20;
    setup.SetDistance(4);
    EXPECT_LT(system->Time(), 1.0f) << "a move of 4 is no jump";
    // From 4 to 10 is a move of 6, past the limit of five. No frame runs in between, so the time
    // gained comes from SetDistance itself.
    setup.SetDistance(10);
    EXPECT_GE(system->Time(), 5.0f);
    EXPECT_TRUE(system->IsPlaying());
}

class BeamTest : public WorldTest {
protected:
    StraightBeamFX& MakeBeam() {
        const engine::Template& source = templates.Add("Beam", [](engine::SceneObject& object) {
            engine::SceneObject& start = object.CreateChild("Start");
            engine::SceneObject& end = object.CreateChild("End");
            auto& line = object.AddComponent<engine::LineRenderer>();
            auto& beam = object.AddComponent<StraightBeamFX>();
            SetField(beam, "start", engine::Ref<engine::SceneObject>(&start));
            SetField(beam, "end", engine::Ref<engine::SceneObject>(&end));
            SetField(beam, "line", engine::Ref<engine::LineRenderer>(&line));
            SetField(beam, "updateScale", true);
            SetField(beam, "textureLengthScale", 2.0f);
        });
        return Take<StraightBeamFX>(source);
    }
};

TEST_F(BeamTest, TheEndIsPulledBackAlongTheStartsPreviousFacing) {
    StraightBeamFX& beam = MakeBeam();
    // The start is placed first because the end's position is worked out against the way the start
    // faces.
    beam.SetStart({0, 0, 0});
    beam.SetEnd({0, 0, -10});  // the start still faces +z
    // The end is moved half a metre against the start's facing. With the start facing +z, -10
    // becomes -10.5; once it has turned to -z, the same call gives -9.5.
    EXPECT_NEAR(beam.EndPosition().z, -10.5f, 1e-4f);
    beam.SetEnd({0, 0, -10});  // now it faces the end
    EXPECT_NEAR(beam.EndPosition().z, -9.5f, 1e-4f);
    RunFrames(1);
    // The length runs from the start to the end as pulled back, so it is 9.5 and not 10, which
    // makes 4.75 repeats.
    EXPECT_NEAR(beam.ScaleOffset().x, 9.5f / 2, 1e-4f) << "one texture repeat per two metres";
    const auto& line = *beam.Owner().GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(line.TextureScaleOffset().has_value());
    EXPECT_NEAR(line.TextureScaleOffset()->x, 9.5f / 2, 1e-4f) << "the line draws with that scale";
}

TEST_F(BeamTest, ScrollingLinesKeepTheirMaterialsTilingAlongTheStrip) {
    // The test owns the material and both lines only refer to it, so it has to live until the
    // checks are done.
    auto material = std::make_unique<engine::MaterialAsset>();
    SetField(*material, "textureScale", engine::Vec2(3, 2));
    SetField(*material, "textureOffset", engine::Vec2(0.25f, 0.5f));
    const engine::Ref<engine::MaterialAsset> tiled(material.get());
    const engine::Template& beamSource = templates.Add("TiledBeam", [&](engine::SceneObject& object) {
        auto& line = object.AddComponent<engine::LineRenderer>();
        SetField(line, "material", tiled);
        auto& beam = object.AddComponent<StraightBeamFX>();
        SetField(beam, "start", engine::Ref<engine::SceneObject>(&object.CreateChild("Start")));
        SetField(beam, "end", engine::Ref<engine::SceneObject>(&object.CreateChild("End")));
        SetField(beam, "line", engine::Ref<engine::LineRenderer>(&line));
        SetField(beam, "updateOffset", true);
        SetField(beam, "textureScrollSpeed", 1.0f);
    });
    // Made switched off, so the scroll finds its line when it comes to.
    engine::SceneObject& scrolling = TestScene().CreateObject("TiledLine");
    scrolling.SetActive(false);
    auto& scrolledLine = scrolling.AddComponent<engine::LineRenderer>();
    SetField(scrolledLine, "material", tiled);
    auto& scroll = scrolling.AddComponent<LineFX>();
    SetField(scroll, "line", engine::Ref<engine::LineRenderer>(&scrolledLine));
    SetField(scroll, "updateOffset", true);
    SetField(scroll, "textureScrollSpeed", 1.0f);
    scrolling.SetActive(true);
    StraightBeamFX& beam = Take<StraightBeamFX>(beamSource);
    beam.SetStart({0, 0, 0});
    beam.SetEnd({0, 0, 4});
    // One frame is enough to see the offset move and too short for it to scroll through the whole
    // 0.25.
    RunFrames(1);
    for (const engine::LineRenderer* line :
         {beam.Owner().GetComponent<engine::LineRenderer>(), scrolling.GetComponent<engine::LineRenderer>()}) {
        ASSERT_TRUE(line->TextureScaleOffset().has_value());
        const engine::Vec4 drawn = *line->TextureScaleOffset();
        EXPECT_FLOAT_EQ(drawn.x, 3) << "the material's repeat along the strip stays";
        // Only the values along the strip come from the material. Across it the drawn scale is 1
        // and the offset 0, although the material has 2 and 0.5.
        EXPECT_FLOAT_EQ(drawn.y, 1);
        EXPECT_LT(drawn.z, 0.25f) << "the scroll starts from the material's offset";
        EXPECT_GT(drawn.z, 0.0f);
        EXPECT_FLOAT_EQ(drawn.w, 0);
    }
}

TEST_F(GenericEffectsTest, ATextCycleShowsEachFrameForItsShareAndNoFramesShowNothing) {
    engine::SceneObject& object = TestScene().CreateObject("Dots");
    // Switched off while its fields are filled, so the animation finds its text and frames when it
    // comes on and shows the first one without waiting for an update.
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    auto& animation = object.AddComponent<TextAnimation>();
    SetField(animation, "text", engine::Ref<engine::Text>(&text));
    SetField(animation, "frames", std::vector<std::string>{".", "..", "...", ""});
    object.SetActive(true);
    EXPECT_EQ(text.GetText(), ".");
    std::vector<int> frames;
    for (int i = 0; i < 40; ++i) {
        // Each step is 0.02 s, so a frame of 0.125 s needs seven steps to count down and an eighth
        // to advance. That puts the changes at indices 7 and 15; if the advancing step counted as
        // well, the second would come sooner.
        RunFrames(1, 0.02f);
        frames.push_back(animation.FrameIndex());
    }
    EXPECT_EQ(frames[4], 0);
    EXPECT_EQ(frames[7], 1) << "the frame changes about every 0.125 s";
    EXPECT_EQ(frames[14], 1);
    EXPECT_EQ(frames[15], 2) << "the frame that advances does not count down";

    engine::SceneObject& empty = TestScene().CreateObject("Empty");
    // With neither text nor frames there is nothing to pick from, and the update must pass without
    // indexing the empty list.
    auto& idle = empty.AddComponent<TextAnimation>();
    RunFrames(3);
    EXPECT_EQ(idle.FrameIndex(), 0);
}

}  // namespace
}  // namespace world::testing
