// Filled bars: movement at the fill speed in both directions, the arrival callback and its dropping, and the
// segments of a multi-segment bar taken from and given back to their pool.
#include "foundation/presentation/progress_bar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "foundation/field_setter.h"
#include "foundation/pooling/generic_pooler.h"
#include "foundation/pooling/pooling_ext.h"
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
        // The object stays inactive while its fields are set, so activation finds the image and
        // the speed in place.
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
    // The remaining 0.25 takes half a second, or 30 frames, so 40 frames include the arrival with
    // some to spare.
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
    // Thirty frames bring the fill to about 0.25, far short of 1, so the callback is still pending
    // when the instant change comes.
    RunFrames(30);
    bar->ProgressChanged(0.8f, true);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
    // Two seconds are enough to fill a whole bar, so a run that survived the jump would show as a
    // changed fill or an arrival.
    RunFrames(120);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
}

TEST_F(ProgressBarTest, FewerSegmentsGiveTheRestBackToThePoolAndLeaveTheKeptOnesEmpty) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "progress_segments_content";
    engine::files::WriteDurably((root / "templates" / "segment.json").string(), R"({"components": [
        {"type": "Image"}, {"type": "ProgressBarUI", "progressBar": ".", "fillSpeed": 100},
        {"type": "ProgressBarSegment", "progressBar": "."}]})");
    engine::Content::RegisterComponent<engine::Image>("Image");
    engine::Content::RegisterComponent<ProgressBarUI>("ProgressBarUI");
    engine::Content::RegisterComponent<ProgressBarSegment>("ProgressBarSegment");
    engine::Content::SetRoot(root.string());
    PoolingExt::Reset();
    PoolingExt::SetInstantiator(nullptr);
    GenericPooler& pooler = TestScene().CreateObject("Pooler").AddComponent<GenericPooler>();
    // The bar gets this template as its segment prefab and FindPool is asked with it again below,
    // which is how the test reaches the pool that the segments came from.
    engine::Ref<engine::Template> prefab = engine::Content::LoadTemplate("segment");
    engine::SceneObject& content = TestScene().CreateObject("Segments");
    engine::SceneObject& holder = TestScene().CreateObject("Multi");
    holder.SetActive(false);
    auto& multi = holder.AddComponent<ProgressBarMultiSegmentUI>();
    testing::SetField(multi, "content", engine::Ref<engine::SceneObject>(&content));
    testing::SetField(multi, "segmentPrefab", prefab);
    holder.SetActive(true);

    multi.SetSegmentCount(5);
    // All five are filled first so that the zero checks below mean something: the kept segments
    // must be emptied by the change of count.
    multi.FillFirst(5, true, true);
    ASSERT_EQ(content.ChildCount(), 5u);
    multi.SetSegmentCount(3);
    EXPECT_EQ(multi.SegmentCount(), 3u);
    // Of five segments three stay, so 5 - 3 = 2 wait in the pool for reuse instead of being
    // destroyed.
    EXPECT_EQ(pooler.FindPool(*prefab)->AvailableElementsCount(), 2u);
    for (size_t i = 0; i < 3; ++i) {
        const auto* image = content.Child(i).GetComponent<engine::Image>();
        EXPECT_FLOAT_EQ(image->FillAmount(), 0) << i;
    }
    // Pooling and content are static state that this fixture does not reset itself, so the test
    // clears them before it removes the content directory.
    PoolingExt::Reset();
    engine::Content::Reset();
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace foundation
