// The screen values read at start-up and the per-frame batching of renderer overrides.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/input/screen.h"
#include "foundation/util/material_block_lookup.h"
#include "foundation/util/resolution_detector.h"

namespace foundation {
namespace {

// Exact comparison is enough here because the tests use whole numbers that are stored and read
// back without arithmetic.
bool SameRect(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The lookup is static, so its blocks and queue would pass from one test to the next. It is reset
// on both sides of a test, and the frames that flush it are run by hand with RunFrames.
class MaterialBlockLookupTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MaterialBlockLookup::Reset();
        MaterialBlockLookup::Init();
    }
    void TearDown() override {
        // The lookup is emptied before the base fixture takes down the scene, so no queued block
        // is left for a renderer that goes with it.
        MaterialBlockLookup::Reset();
        EngineTest::TearDown();
    }
    engine::MeshRenderer& Renderer(const char* name) {
        return TestScene().CreateObject(name).AddComponent<engine::MeshRenderer>();
    }
};

TEST_F(MaterialBlockLookupTest, SetsOfOneFrameReachTheRendererTogetherAtTheFrameEnd) {
    engine::MeshRenderer& renderer = Renderer("Robot");
    // The three sets meet in one block for the renderer, so the queue counts 1 and not 3, and a
    // single flush applies them together.
    MaterialBlockLookup::SetFloat(renderer, ShaderProperty::Dissolve(), 0.4f);
    MaterialBlockLookup::SetFloat(renderer, ShaderProperty::Alpha(), 0.5f);
    MaterialBlockLookup::SetColor(renderer, ShaderProperty::Color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 1u) << "one block per renderer, however many values";
    EXPECT_FALSE(renderer.Overrides().dissolve.has_value()) << "nothing reaches the renderer before the flush";

    RunFrames(1);
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);
    // An override is an optional value, so this fails both when the number is wrong and when
    // nothing was set.
    EXPECT_EQ(renderer.Overrides().dissolve, 0.4f);
    EXPECT_EQ(renderer.Overrides().alpha, 0.5f);
    EXPECT_EQ(renderer.Overrides().color, engine::Color(1, 0, 0, 1));
}

TEST_F(MaterialBlockLookupTest, ListFormsSetEachRendererAndAResetBlockComesBackWithTheNextSet) {
    engine::MeshRenderer& first = Renderer("First");
    engine::MeshRenderer& second = Renderer("Second");
    MaterialBlockLookup::SetVector4({&first, &second}, ShaderProperty::TextureScaleOffset(),
                                    engine::Vec4(2, 2, 0.5f, 0));
    RunFrames(1);
    EXPECT_EQ(second.Overrides().textureScaleOffset, engine::Vec4(2, 2, 0.5f, 0));

    // The reset clears what the renderer shows but keeps the values stored in its block. The next
    // set on `first` queues that whole block, so the old scale and offset return along with the
    // glow. `second` gets no further set and stays without overrides.
    MaterialBlockLookup::ResetBlock({&first, &second});
    EXPECT_EQ(first.Overrides(), engine::PropertyOverrides{}) << "a reset takes effect at once";
    MaterialBlockLookup::SetFloat(first, ShaderProperty::GlowStrength(), 3);
    RunFrames(1);
    EXPECT_EQ(first.Overrides().glowStrength, 3.0f);
    EXPECT_EQ(first.Overrides().textureScaleOffset, engine::Vec4(2, 2, 0.5f, 0)) << "the kept block applies again";
    EXPECT_EQ(second.Overrides(), engine::PropertyOverrides{});
}

TEST_F(MaterialBlockLookupTest, ARendererDestroyedBeforeTheFlushHasItsBlockCleared) {
    engine::MeshRenderer& renderer = Renderer("Shard");
    // The same name must give the same id on each call, and a name of the caller's own must not
    // share an id with a built-in property, or the two would overwrite each other in a block.
    const int customId = ShaderProperty::PropertyToID("crackDepth");
    EXPECT_EQ(customId, ShaderProperty::PropertyToID("crackDepth"));
    EXPECT_NE(customId, ShaderProperty::Dissolve());
    MaterialBlockLookup::SetFloat(renderer, customId, 1);
    // The pointer is taken while the renderer exists, since the lookup is asked by renderer. It
    // can be read after the destruction because the entry is emptied and not erased.
    const MaterialPropertyBlock* block = MaterialBlockLookup::Find(renderer);
    ASSERT_NE(block, nullptr);
    // The block is still queued at this point, so the flush of the next frame meets a renderer
    // that is gone and has to clear the block instead of applying it.
    renderer.Owner().Destroy();
    RunFrames(1);
    EXPECT_TRUE(block->IsEmpty()) << "the entry stays in the lookup, emptied";
    EXPECT_EQ(MaterialBlockLookup::QueuedCount(), 0u);
}

TEST_F(MaterialBlockLookupTest, ResolutionDetectorReadsTheScreenOnceAtStartUp) {
    engine::Screen::SetWindowSize(540, 960);
    const engine::Rect safeArea{0, 40, 540, 880};
    // Both screen values are set before Init, which copies them into static fields. A change made
    // later does not reach those fields, as the second half of the test shows.
    engine::Screen::SetSafeArea(safeArea);
    ResolutionDetector::Init();
    EXPECT_EQ(ResolutionDetector::ScreenWidth, 540);
    EXPECT_EQ(ResolutionDetector::ScreenHeight, 960);
    EXPECT_TRUE(SameRect(ResolutionDetector::SafeArea, safeArea));

    engine::Screen::SetSafeArea({0, 0, 540, 960});
    RunFrames(1);
    EXPECT_TRUE(SameRect(ResolutionDetector::SafeArea, safeArea)) << "not read again when the screen changes";
    engine::Screen::SetSafeArea({0, 0, 540, 960});
}

}  // namespace
}  // namespace foundation
