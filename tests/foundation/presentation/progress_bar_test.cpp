// Filled bars: movement at the fill speed in both directions, the arrival callback and its dropping.
#include "foundation/presentation/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "foundation/field_setter.h"
#include "foundation/update/update_system.h"

namespace foundation {
namespace {

class ProgressBarTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UpdateSystem::Reset();
        UpdateSystem::Init();
        engine::SceneObject& object = TestScene().CreateObject("Bar");
        object.SetActive(false);
        image = &object.AddComponent<engine::Image>();
        bar = &object.AddComponent<ProgressBarUI>();
        testing::SetField(*bar, "progressBar", engine::Ref<engine::Image>(image));
        testing::SetField(*bar, "fillSpeed", 0.5f);
        object.SetActive(true);
    }
    void TearDown() override {
        TearDownScene();
        UpdateSystem::Reset();
        EngineTest::TearDown();
    }
    engine::Image* image = nullptr;
    ProgressBarUI* bar = nullptr;
};

TEST_F(ProgressBarTest, ALowerTargetEmptiesTheBarAtTheFillSpeedAndArrivalRunsTheCallbackOnce) {
    bar->ProgressChanged(1, true);
    int arrivals = 0;
    bar->ProgressChanged(0.25f, [&] { ++arrivals; });
    RunFrames(60);  // one second at half a bar per second
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(arrivals, 0);
    RunFrames(40);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);  // never past the target
    EXPECT_EQ(arrivals, 1);
    RunFrames(10);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(ProgressBarTest, AnInstantChangeBeforeArrivalDropsTheCallback) {
    bar->ProgressChanged(0, true);
    int arrivals = 0;
    bar->ProgressChanged(1, [&] { ++arrivals; });
    RunFrames(30);
    bar->ProgressChanged(0.8f, true);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    RunFrames(120);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
}

}  // namespace
}  // namespace foundation
