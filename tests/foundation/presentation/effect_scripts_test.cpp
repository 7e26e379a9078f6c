// Effect scripts and markers: the beam's end against a wall, its objects made and destroyed with the component,
// the flickering light, the sprite fader's curve and the tutorial marker's placement.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_fixture.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "foundation/field_setter.h"
#include "foundation/log_capture.h"
#include "foundation/presentation/ab_tweeners.h"
#include "foundation/presentation/effect_scripts.h"
#include "foundation/ui/widgets.h"
#include "foundation/update/update_system.h"

namespace foundation {
namespace {

class EffectScriptsTest : public engine::testing::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        UpdateSystem::Reset();
        UpdateSystem::Init();
        _root = std::filesystem::temp_directory_path() /
                ("effects_content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::files::WriteDurably((_root / "templates" / "beam_line.json").string(),
                                    R"({"components": [{"type": "LineRenderer"}]})");
        engine::files::WriteDurably((_root / "templates" / "beam_spark.json").string(), R"({"components": []})");
        engine::Content::RegisterComponent<engine::LineRenderer>("LineRenderer");
        engine::Content::SetRoot(_root.string());
        engine::Scenes::SetActive(TestScene());  // the start and end effects are roots of the active scene
    }
    void TearDown() override {
        UpdateSystem::Reset();
        PhysicsTest::TearDown();
        engine::Content::Reset();
        std::filesystem::remove_all(_root);
    }

    BeamStatic& MakeBeam(bool withLine = true) {
        engine::SceneObject& object = TestScene().CreateObject("Emitter");
        object.SetActive(false);
        BeamStatic& beam = object.AddComponent<BeamStatic>();
        if (withLine)
            testing::SetField(beam, "beamLineRendererPrefab", engine::Content::LoadTemplate("beam_line"));
        testing::SetField(beam, "beamStartPrefab", engine::Content::LoadTemplate("beam_spark"));
        testing::SetField(beam, "beamEndPrefab", engine::Content::LoadTemplate("beam_spark"));
        testing::SetField(beam, "beamEndOffset", 0.5f);
        testing::SetField(beam, "textureLengthScale", 2.0f);
        return beam;
    }

private:
    std::filesystem::path _root;
};

TEST_F(EffectScriptsTest, ABeamStopsShortOfTheWallItHitsAndReachesFullLengthWithout) {
    engine::SceneObject& wall = TestScene().CreateObject("Wall");
    wall.SetPosition({0, 0, 10.5f});  // its near face lies 10 m ahead
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    BeamStatic& beam = MakeBeam();
    beam.Owner().SetActive(true);
    Steps(2);
    ASSERT_NE(beam.Line(), nullptr);
    ASSERT_EQ(beam.Line()->points.size(), 2u);
    EXPECT_TRUE(beam.Line()->worldSpace);
    EXPECT_NEAR(beam.Line()->points[1].z, 9.5f, 1e-3f);
    EXPECT_NEAR(beam.BeamEnd()->Position().z, 9.5f, 1e-3f);
    EXPECT_NEAR(beam.BeamStart()->Forward().z, 1, 1e-3f);  // the start faces the end
    EXPECT_NEAR(beam.BeamEnd()->Forward().z, -1, 1e-3f);   // and the end faces back
    EXPECT_FLOAT_EQ(beam.Line()->textureRepeat, 2);        // 9.5 / 2 repeats along the beam

    wall.Destroy();
    Steps(2);
    EXPECT_NEAR(beam.Line()->points[1].z, 100, 1e-3f);
}

TEST_F(EffectScriptsTest, DisablingABeamDestroysItsObjectsAndEnablingMakesThemAgain) {
    BeamStatic& beam = MakeBeam();
    beam.Owner().SetActive(true);
    engine::SceneObject* firstEnd = beam.BeamEnd();
    ASSERT_NE(firstEnd, nullptr);
    beam.Owner().SetActive(false);
    EXPECT_EQ(beam.Line(), nullptr);
    EXPECT_EQ(beam.BeamEnd(), nullptr);
    Steps(1);
    beam.Owner().SetActive(true);
    EXPECT_NE(beam.Line(), nullptr);
    EXPECT_NE(beam.BeamEnd(), nullptr);

    testing::LogCapture log;
    BeamStatic& bare = MakeBeam(false);
    bare.Owner().SetActive(true);
    EXPECT_EQ(bare.Line(), nullptr);
    EXPECT_EQ(bare.BeamStart(), nullptr);
    EXPECT_EQ(log.Count("Add a prefab with a line renderer to the BeamStatic script on Emitter!"), 1);
}

TEST_F(EffectScriptsTest, TheLightFlickersBetweenFourAndFive) {
    engine::SceneObject& object = TestScene().CreateObject("Lamp");
    auto& light = object.AddComponent<engine::DirectionalLight>();
    auto& control = object.AddComponent<LightControl>();
    float lowest = 10, highest = 0;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        ASSERT_FLOAT_EQ(light.intensity, control.NRand());
        lowest = std::min(lowest, light.intensity);
        highest = std::max(highest, light.intensity);
    }
    EXPECT_GE(lowest, 4);
    EXPECT_LE(highest, 5);
    EXPECT_LT(lowest, highest);
}

TEST_F(EffectScriptsTest, TheSpriteFaderRunsItsCurveBothWaysAndAnnouncesOnlyRuns) {
    engine::SceneObject& object = TestScene().CreateObject("Glow");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    object.SetActive(false);
    auto& fader = object.AddComponent<ABAlphaSpriteTweener>();
    testing::SetField(fader, "sprites",
                      std::vector<engine::Ref<engine::SpriteRenderer>>{engine::Ref<engine::SpriteRenderer>(&sprite)});
    testing::SetField(fader, "durationToB", 0.5f);
    testing::SetField(fader, "durationToA", 0.25f);
    object.SetActive(true);
    int reached = 0;
    fader.AReached.Subscribe(nullptr, [&] { ++reached; });
    fader.BReached.Subscribe(nullptr, [&] { ++reached; });

    fader.ForceA();
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    fader.DoB();
    RunFrames(15);
    EXPECT_NEAR(sprite.color.a, 0.5f, 0.05f);
    EXPECT_EQ(fader.CurrentState(), ABState::AState) << "the state left holds while running";
    RunFrames(20);
    EXPECT_FLOAT_EQ(sprite.color.a, 1);
    EXPECT_EQ(fader.CurrentState(), ABState::BState);
    fader.DoA();
    RunFrames(20);
    EXPECT_FLOAT_EQ(sprite.color.a, 0);
    EXPECT_EQ(reached, 2);
    fader.ForceB();
    EXPECT_FLOAT_EQ(sprite.color.a, 1);
    EXPECT_EQ(reached, 2);
}

TEST_F(EffectScriptsTest, TheMarkerLandsWhereTheCameraSeesThePoint) {
    engine::SceneObject& cameraObject = TestScene().CreateObject("Camera");
    cameraObject.AddComponent<engine::SceneCamera>();
    engine::SceneObject& canvas = TestScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& parent = canvas.AddComponent<engine::RectTransform>();
    engine::SceneObject& markerObject = canvas.CreateChild("Marker");
    auto& marker = markerObject.AddComponent<engine::RectTransform>();
    marker.SetAnchors({0, 0}, {0, 0});  // anchored at a corner, so the anchors' offset matters
    engine::SceneObject& trackerObject = TestScene().CreateObject("Tracker");
    trackerObject.SetActive(false);
    auto& tracker = trackerObject.AddComponent<TrackTargetUI>();
    testing::SetField(tracker, "markerParent", engine::Ref<engine::RectTransform>(&parent));
    testing::SetField(tracker, "targetMarker", engine::Ref<engine::RectTransform>(&marker));
    trackerObject.SetActive(true);

    for (engine::Vec3 point : {engine::Vec3(0, 0, 10), engine::Vec3(2, -1, 8)}) {
        tracker.TrackPosition(point);
        engine::Vec3 screen = engine::RenderSystem::WorldToScreenPoint(point);
        engine::Rect placed = marker.ScreenRect();
        EXPECT_NEAR(placed.Center().x, screen.x, 0.5f);
        EXPECT_NEAR(placed.Center().y, screen.y, 0.5f);
    }
    tracker.Toggle(false);
    EXPECT_FALSE(trackerObject.IsActiveSelf());
}

}  // namespace
}  // namespace foundation
