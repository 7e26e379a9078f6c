// The static beam against a wall and in the open, its objects' lifetime, and the flickering light.
#include "foundation/presentation/effect_scripts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_fixture.h"
#include "foundation/log_capture.h"

namespace foundation {
namespace {

// Builds beams from small templates in a temporary content folder, steps or toggles them, and
// reads back the line's points, the end objects and the texture figures. The fixture's Beam()
// assembles a configured beam and Wall() puts an obstacle in its path; a test calls the wall first
// when it wants a hit. The folder is named after the test and removed once the scene and Content
// have let go of it. The flickering light shares the fixture but needs just a scene and frames.
class BeamStaticTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        _root = std::filesystem::temp_directory_path() /
                ("beam_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::files::WriteDurably((_root / "templates" / "beam_line.json").string(),
                                    R"({"components": [{"type": "LineRenderer"}]})");
        engine::files::WriteDurably((_root / "templates" / "beam_spark.json").string(), R"({"components": []})");
        engine::RegisterRenderComponents();
        engine::Content::SetRoot(_root.string());
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        engine::Content::Reset();
        std::filesystem::remove_all(_root);
    }

    // A beam at the origin looking along +z, configured before it is enabled.
    BeamStatic& Beam(bool withLine = true) {
        engine::SceneObject& object = TestScene().CreateObject("Laser");
        object.SetActive(false);
        auto& beam = object.AddComponent<BeamStatic>();
        // Without a line the start and end templates are still set, so a test can show that the
        // missing line alone stops them from being made.
        if (withLine)
            beam.beamLineRendererPrefab = engine::Content::LoadTemplate("beam_line");
        beam.beamStartPrefab = engine::Content::LoadTemplate("beam_spark");
        beam.beamEndPrefab = engine::Content::LoadTemplate("beam_spark");
        beam.beamEndOffset = 0.5f;
        beam.textureLengthScale = 2;
        beam.textureScrollSpeed = 1;
        // Enabling is what makes the line, start and end objects, so the templates must be in
        // place by now; they exist as soon as this returns, before any frame.
        object.SetActive(true);
        return beam;
    }
    // A wall whose near face lies 10 m ahead.
    void Wall() {
        engine::SceneObject& wall = TestScene().CreateObject("Wall");
        // The box is 1 deep and centred at 10.5, which puts its near face at 10.5 - 0.5 = 10.
        wall.SetPosition({0, 0, 10.5f});
        wall.AddComponent<engine::BoxCollider>().SetSize({10, 10, 1});
    }

private:
    std::filesystem::path _root;
};

TEST_F(BeamStaticTest, ABeamEndsBeforeTheWallItHitsAndRepeatsItsTextureAlongItsLength) {
    Wall();
    BeamStatic& beam = Beam();
    Steps(1);
    ASSERT_TRUE(beam.line);
    EXPECT_TRUE(beam.line->worldSpace);
    ASSERT_EQ(beam.line->points.size(), 2u);
    // The hit at 10 less the end offset of 0.5 gives 9.5; the texture then repeats 9.5 / 2 = 4.75
    // times along that length.
    EXPECT_NEAR(beam.line->points[1].z, 9.5f, 1e-3f);
    EXPECT_NEAR(beam.TextureScale(), 9.5f / 2, 1e-3f);
    EXPECT_NEAR(beam.beamEnd->Position().z, 9.5f, 1e-3f);
    EXPECT_NEAR(beam.beamEnd->Forward().z, -1, 1e-3f) << "the end faces the start";
    EXPECT_NEAR(beam.beamStart->Forward().z, 1, 1e-3f) << "the start faces the end";
    EXPECT_LT(beam.TextureOffset(), 0) << "the texture scrolls back";

    // Switched on a live beam with the wall still in place: the next step ignores the wall, and no
    // end offset is taken from the 100.
    beam.beamCollides = false;
    Steps(1);
    EXPECT_NEAR(beam.line->points[1].z, 100, 1e-3f) << "a beam that does not collide reaches its full length";
}

TEST_F(BeamStaticTest, DisablingDestroysTheBeamObjectsAndEnablingMakesThemAgain) {
    BeamStatic& beam = Beam();
    engine::SceneObject* firstLine = beam.beam.TryGet();
    ASSERT_NE(firstLine, nullptr);
    ASSERT_TRUE(beam.beamStart);
    EXPECT_EQ(firstLine->Parent(), &beam.Owner());

    beam.Owner().SetActive(false);
    // The references read empty at once, before a frame has run. The first line's raw pointer is
    // not used again after the disabling.
    EXPECT_FALSE(beam.beam);
    EXPECT_FALSE(beam.beamStart);
    EXPECT_FALSE(beam.beamEnd);
    RunFrames(1);
    beam.Owner().SetActive(true);
    EXPECT_TRUE(beam.beam);
    EXPECT_TRUE(beam.beamEnd);
}

TEST_F(BeamStaticTest, ABeamWithoutALineTemplateWarnsAndMakesNothing) {
    // The capture has to exist before Beam() runs, since the warning is logged while the beam is
    // being enabled.
    testing::LogCapture log;
    BeamStatic& beam = Beam(false);
    EXPECT_EQ(log.Count("Add a prefab with a line renderer to the BeamStatic script on Laser!"), 1);
    EXPECT_FALSE(beam.beam);
    EXPECT_FALSE(beam.beamStart) << "nothing is made without the line";
}

TEST_F(BeamStaticTest, TheLightFlickersBetweenFourAndFiveEveryFrame) {
    engine::SceneObject& lamp = TestScene().CreateObject("Lamp");
    auto& light = lamp.AddComponent<engine::DirectionalLight>();
    auto& control = lamp.AddComponent<LightControl>();
    // -1 lies outside the light's range, so the first frame counts as a change. Of 20 frames at
    // least 16 must differ from the one before, which leaves room for a few chance repeats.
    float previous = -1;
    int changes = 0;
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        EXPECT_GE(light.intensity, LightControl::kMinIntensity);
        EXPECT_LE(light.intensity, LightControl::kMaxIntensity);
        EXPECT_EQ(light.intensity, control.nRand);
        changes += light.intensity != previous;
        previous = light.intensity;
    }
    EXPECT_GT(changes, 15);
}

}  // namespace
}  // namespace foundation
