// Object pools: taking and giving back, destroyed elements, pre-warming, trimming and the automatic reclaim.
#include "foundation/pooling/pooling_ext.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/engine_fixture.h"
#include "foundation/field_setter.h"
#include "foundation/log_capture.h"
#include "foundation/pooling/pooling_pre_warmer.h"
#include "foundation/update/startup_hooks.h"

namespace foundation {
namespace {

/// A pooled test element: commission activates it, decommission deactivates it and gives it back.
class Element final : public PooledComponent {
public:
    // Tests set the flag to play an element that has finished its work, and the automatic pooler's
    // sweep asks this to decide what to reclaim.
    bool IsAvailable() const override { return finished; }
    void Commission() override {
        ++commissions;
        // Recorded as the element is commissioned, so a test can tell whether the position was set
        // before this call or only afterwards.
        positionAtCommission = Owner().Position();
        Owner().SetActive(true);
    }
    void Decommission() override {
        // Thrown before anything changes, so a failed decommission leaves the element commissioned
        // and active.
        if (failDecommission)
            throw std::runtime_error("stuck");
        // A repeated call on an element already given back does nothing and is not counted.
        if (!IsCommissioned())
            return;
        ++decommissions;
        // Cleared so that the element, once taken again, is not reclaimed at the next sweep for
        // having finished its previous use.
        finished = false;
        Owner().SetActive(false);
        // Giving back comes last, because from then on the pool may hand the element out again and
        // its state has to be settled.
        PoolingExt::ReturnToPool(*this);
    }

    bool finished = false;
    bool failDecommission = false;
    int commissions = 0;
    int decommissions = 0;
    engine::Vec3 positionAtCommission{0};
};

/// A template asset; the factory below copies it.
class TemplateAsset final : public engine::Object {
public:
    // In the initialiser the outer name is the member and the inner one the parameter. The name is
    // set because Factory names each copy after its template.
    explicit TemplateAsset(std::string name, bool pooled = true) : pooled(pooled) { SetName(std::move(name)); }
    bool pooled;
};

/// Copies templates by building an object with an Element, and counts the copies.
class Factory final : public TemplateInstantiator {
public:
    engine::SceneObject& Instantiate(const engine::Object& prefab, engine::SceneObject& parent) override {
        ++copies;
        engine::SceneObject& copy = parent.CreateChild(prefab.Name());
        // The cast is unchecked, so this factory may be used only with TemplateAsset prefabs. With
        // pooled false the copy gets no Element, which produces the case of a template that lacks
        // a pool element.
        if (static_cast<const TemplateAsset&>(prefab).pooled)
            copy.AddComponent<Element>();
        return copy;
    }
    // Counts every call, including copies that turn out to have no pool element. Tests compare it
    // to tell reuse from copying.
    int copies = 0;
};

// Pooling state is reached through static functions, so it is reset before and after each test.
// The fixture plugs in its own factory, which lets tests count copies without loading content.
class PoolingTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PoolingExt::Reset();
        PoolingExt::SetInstantiator(&factory);
    }
    void TearDown() override {
        // The scene goes first, while the pools and the factory still exist, so elements destroyed
        // with it can still leave their pools.
        TearDownScene();
        PoolingExt::Reset();
        // The static pooling state holds a pointer to a member of this fixture, which must be
        // dropped before the fixture is destroyed.
        PoolingExt::SetInstantiator(nullptr);
        EngineTest::TearDown();
    }
    // Creating the component is enough to make it the pooler that PoolingExt uses, since it
    // registers itself.
    GenericPooler& MakePooler() { return TestScene().CreateObject("Pooler").AddComponent<GenericPooler>(); }
    AutoPooler& MakeAutoPooler() { return TestScene().CreateObject("AutoPooler").AddComponent<AutoPooler>(); }

    Factory factory;
    TemplateAsset knife{"Knife"};
};

TEST_F(PoolingTest, ATakeReusesAReturnedElementAndCopiesOnlyWhenNoneIsAvailable) {
    GenericPooler& pooler = MakePooler();
    Element& first = PoolingExt::Pool<Element>(knife);
    EXPECT_EQ(factory.copies, 1);
    EXPECT_TRUE(first.IsCommissioned());
    EXPECT_EQ(first.commissions, 1);
    GenericPool* pool = pooler.FindPool(knife);
    // ASSERT is needed because the pointer is dereferenced from here on.
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(first.PoolRef(), pool->Key());
    EXPECT_EQ(first.Owner().Parent(), pool->Parent()) << "copies live under the pool's container";

    // The element gives itself back through ReturnToPool, so the next take finds it available and
    // the copy count stays at 1.
    first.Decommission();
    EXPECT_FALSE(first.IsCommissioned());
    EXPECT_EQ(pool->AvailableElementsCount(), 1u);
    Element& again = PoolingExt::Pool<Element>(knife);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(factory.copies, 1);

    Element& second = PoolingExt::Pool<Element>(knife);
    EXPECT_NE(&second, &first);
    // The first element is in use again, so the second take has nothing to reuse and has to copy.
    EXPECT_EQ(factory.copies, 2);
    EXPECT_EQ(pool->GetTotalObjectCount(), 2u);
}

TEST_F(PoolingTest, ATakeWithAPositionPlacesTheElementBeforeCommissioning) {
    MakePooler();
    Element& element = PoolingExt::Pool<Element>(knife, engine::Vec3(1, 2, 3));
    EXPECT_EQ(element.positionAtCommission, engine::Vec3(1, 2, 3));
}

TEST_F(PoolingTest, AnElementReturnedTwiceIsHeldOnce) {
    GenericPooler& pooler = MakePooler();
    Element& element = PoolingExt::Pool<Element>(knife);
    // ReturnToPool is called directly, since Element's own guard in Decommission would swallow the
    // second call. A pool that simply appended would report two available and could give one
    // element to two users.
    PoolingExt::ReturnToPool(element);
    PoolingExt::ReturnToPool(element);
    EXPECT_EQ(pooler.FindPool(knife)->AvailableElementsCount(), 1u);
    EXPECT_EQ(pooler.FindPool(knife)->InUseElementsCount(), 0u);
}

TEST_F(PoolingTest, AnElementDestroyedInUseLeavesItsPool) {
    GenericPooler& pooler = MakePooler();
    Element& element = PoolingExt::Pool<Element>(knife);
    element.Owner().Destroy();
    RunFrames(1);
    EXPECT_EQ(pooler.FindPool(knife)->GetTotalObjectCount(), 0u);
    // The pool is empty after the destruction, so the take must make a second copy and not hand
    // out the destroyed element.
    PoolingExt::Pool<Element>(knife);
    EXPECT_EQ(factory.copies, 2);
}

TEST_F(PoolingTest, PoolKeysAreUniqueAcrossPoolers) {
    GenericPooler& a = MakePooler();
    // The take goes straight through pooler a, whose element has to hold a key from a's pool when
    // b takes over the registration.
    Element& element = a.InstantiateFromPool<Element>(knife);
    GenericPooler& b = MakePooler();  // registers itself: the last one created wins
    b.InstantiateFromPool<Element>(knife);
    // If each pooler numbered its pools from the same start, both keys would be equal and an
    // element of a could slip into a pool of b unnoticed. Unique keys make the return below fail
    // instead.
    EXPECT_NE(a.FindPool(knife)->Key(), b.FindPool(knife)->Key());
    EXPECT_EQ(PoolingExt::GetGenericPooler(), &b);
    EXPECT_THROW(PoolingExt::ReturnToPool(element), engine::MissingReference) << "b holds no pool with a's key";
}

TEST_F(PoolingTest, MissingPoolersAndElementsFailAsMissingObjects) {
    // A pointer, because the element is taken inside the block and used after it. The element
    // lives in the scene, so it outlasts the block.
    Element* orphan = nullptr;
    {
        GenericPooler& pooler = MakePooler();
        orphan = &PoolingExt::Pool<Element>(knife);
        TemplateAsset bare("Bare", false);
        EXPECT_THROW(PoolingExt::Pool<Element>(bare), engine::MissingReference);
        EXPECT_EQ(factory.copies, 2) << "the copy without a pool element stays in the scene";
        pooler.Owner().SetActive(true);
    }
    // The pooler still exists in the scene but is no longer registered. Pool and ReturnToPool then
    // throw, while TryReturnToPool and RemoveFromPool accept that there is no pooler.
    PoolingExt::Reset();
    EXPECT_THROW(PoolingExt::Pool<Element>(knife), engine::MissingReference);
    EXPECT_THROW(PoolingExt::ReturnToPool(*orphan), engine::MissingReference);
    EXPECT_NO_THROW(PoolingExt::TryReturnToPool(*orphan));
    EXPECT_NO_THROW(PoolingExt::RemoveFromPool(*orphan));
}

TEST_F(PoolingTest, SustainBringsTheAvailableCountToExactlyTheRequest) {
    struct Case {
        int existing;
        int requested;
        size_t available;
        int made;
    };
    // An existing count of -1 means that no pool was made beforehand. Going from 15 to 20 copies
    // just the 5 missing, and going from 15 to 10 leaves 10 available without copying, so the
    // request also trims.
    const Case cases[] = {{-1, 3, 3, 3}, {15, 20, 20, 5}, {15, 15, 15, 0}, {15, 10, 10, 0}, {15, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.existing << " -> " << c.requested);
        TemplateAsset prefab("Coin");
        GenericPooler& pooler = MakePooler();
        if (c.existing >= 0)
            PoolingExt::SustainPool(prefab, c.existing, engine::Vec3(5, 0, 0));
        // Reset after the first call, so that only copies made by the second one are compared with
        // the expected number.
        factory.copies = 0;
        PoolingExt::SustainPool(prefab, c.requested, engine::Vec3(5, 0, 0));
        GenericPool& pool = *pooler.FindPool(prefab);
        EXPECT_EQ(pool.AvailableElementsCount(), c.available);
        EXPECT_EQ(pool.InUseElementsCount(), 0u);
        EXPECT_EQ(factory.copies, c.made);
        // The pooler is destroyed within the round, while the prefab its pool belongs to still
        // exists. The next round then starts with a new pooler and a new prefab.
        pooler.Owner().Destroy();
        RunFrames(1);
    }
}

TEST_F(PoolingTest, PreWarmedElementsAreInactiveAvailableAndPlaced) {
    AutoPooler& pooler = MakeAutoPooler();
    PoolingExt::SustainAutoPool(knife, 2, engine::Vec3(2000, 2000, 2000));
    GenericPool& pool = *pooler.FindPool(knife);
    ASSERT_EQ(pool.AvailableElementsCount(), 2u);
    Element& element = PoolingExt::AutoPool<Element>(knife);
    EXPECT_EQ(factory.copies, 2) << "taken from the pre-warmed ones";
    EXPECT_TRUE(element.UsesAutoPool());
    EXPECT_EQ(element.Owner().Position(), engine::Vec3(2000, 2000, 2000));
    // One of the two copies is in use and one is available, so a request for 1 is already met. The
    // request concerns available elements, not the total.
    PoolingExt::SustainAutoPool(knife, 1, engine::Vec3(0));
    EXPECT_EQ(pool.AvailableElementsCount(), 1u);
    EXPECT_FALSE(pool.Parent()->Child(1).IsActiveSelf()) << "the other pre-warmed copy is inactive";
}

TEST_F(PoolingTest, TheAutomaticPoolerReclaimsFinishedElementsEvery250Steps) {
    AutoPooler& pooler = MakeAutoPooler();
    Element& playing = PoolingExt::AutoPool<Element>(knife);
    Element& finished = PoolingExt::AutoPool<Element>(knife);
    finished.finished = true;
    auto stepsUntilReclaimed = [&](Element& element) {
        int steps = 0;
        // The limit of 1000 steps turns a reclaim that never comes into a failed check instead of
        // an endless loop.
        while (element.IsCommissioned() && steps < 1000) {
            RunFrames(1, engine::Time::kFixedDeltaTime);
            ++steps;
        }
        return steps;
    };
    // The result is ignored: the pooler's period began before the counting did. This call only
    // brings the test to the moment just after a sweep, so that the next count covers one full
    // period of 250 steps.
    stepsUntilReclaimed(finished);  // the first period starts with the pooler
    EXPECT_TRUE(playing.IsCommissioned()) << "only elements that report themselves available";
    Element& again = PoolingExt::AutoPool<Element>(knife);
    ASSERT_EQ(&again, &finished);
    again.finished = true;
    EXPECT_EQ(stepsUntilReclaimed(again), 250);
    // The element still in use is the one that never reported itself finished.
    EXPECT_EQ(pooler.FindPool(knife)->InUseElementsCount(), 1u);
}

TEST_F(PoolingTest, AFailedSweepIsLoggedAndLeavesNothingForTheNext) {
    AutoPooler& pooler = MakeAutoPooler();
    // Taken first so that the sweep reaches it before the other element, which the check below
    // relies on.
    Element& stuck = PoolingExt::AutoPool<Element>(knife);
    Element& other = PoolingExt::AutoPool<Element>(knife);
    stuck.finished = other.finished = true;
    stuck.failDecommission = true;
    testing::LogCapture log;
    // The sweep is called directly to avoid waiting for its period. It must catch the exception
    // itself, since one escaping here would fail the test.
    pooler.CheckAndReturn();
    EXPECT_EQ(log.Count("AutoPooler:: (AutoPooler)  Internal object error thrown: stuck"), 1);
    EXPECT_TRUE(other.IsCommissioned()) << "the sweep ends at the error";

    stuck.failDecommission = false;
    // Nothing is finished now, so a correct sweep finds no work. If the failed sweep had kept its
    // list of elements to return, this one would decommission them although they are in use.
    stuck.finished = other.finished = false;
    pooler.CheckAndReturn();
    EXPECT_TRUE(stuck.IsCommissioned()) << "no stale entries from the failed sweep";
    EXPECT_TRUE(other.IsCommissioned());
}

TEST_F(PoolingTest, ForceDecommissionGivesBackEveryElementInUse) {
    GenericPooler& pooler = MakePooler();
    PoolingExt::Pool<Element>(knife);
    PoolingExt::Pool<Element>(knife);
    // Neither element has reported itself finished, so they come back only because this call does
    // not ask.
    PoolingExt::ForceDecommissionAll();
    EXPECT_EQ(pooler.FindPool(knife)->AvailableElementsCount(), 2u);
    EXPECT_FALSE(pooler.FindPool(knife)->HasInUseElements());
}

/// Pre-warmers list content templates; these tests copy real ones from a small content folder.
class PreWarmTest : public PoolingTest {
protected:
    void SetUp() override {
        PoolingTest::SetUp();
        // The counting factory casts prefabs to TemplateAsset, which content templates are not, so
        // it is taken out and copying goes the default way.
        PoolingExt::SetInstantiator(nullptr);
        // A folder of its own, so that runs of the suite side by side never share one.
        std::string pattern = (std::filesystem::temp_directory_path() / "pool_content_XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place and creates the folder, so the
        // string must be writable and holds the real path afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder for the pool content");
        _root = pattern;
        std::filesystem::create_directories(_root / "templates");
        engine::files::WriteDurably((_root / "templates" / "knife.json").string(),
                                    R"({"components": [{"type": "PoolTestElement"}]})");
        engine::files::WriteDurably((_root / "scenes" / "index.json").string(), R"({"scenes": ["pools"]})");
        engine::files::WriteDurably((_root / "scenes" / "pools.json").string(), R"({"objects": [
            {"name": "Pools", "components": [
                {"type": "GenericPooler"},
                {"type": "PoolingPreWarmer", "initializeAtPos": [0, -50, 0],
                 "cookObjects": [{"prefab": "knife", "numberOfObjects": 6, "poolType": "GenericPooler"}]}]}]})");
        // The component types are registered before the template is loaded, because knife.json
        // names PoolTestElement and the scene names the pooler types.
        engine::Content::RegisterComponent<Element>("PoolTestElement");
        RegisterContentTypes();
        engine::Content::SetRoot(_root.string());
        knifeTemplate = engine::Content::LoadTemplate("knife");
        pooler = &MakePooler();
    }
    void TearDown() override {
        // The scene with its copies of content templates is taken down before the content is reset
        // and the folder removed.
        PoolingTest::TearDown();
        engine::Content::Reset();
        std::filesystem::remove_all(_root);
    }
    // Counts elements in use together with the available ones.
    size_t Total() const { return pooler->GetTotalObjectCount(*knifeTemplate); }

    engine::Ref<engine::Template> knifeTemplate;
    GenericPooler* pooler = nullptr;

private:
    std::filesystem::path _root;
};

TEST_F(PreWarmTest, TheStartUpPreWarmerUsesOnlyTheFirstEntryOfATemplate) {
    testing::LogCapture log;
    engine::SceneObject& object = TestScene().CreateObject("PreWarmer");
    // The object is switched off while the component is added and its fields are set. Otherwise
    // the pre-warmer could start before it has its list.
    object.SetActive(false);
    auto& preWarmer = object.AddComponent<PoolingPreWarmer>();
    testing::SetField(preWarmer, "cookObjects",
                      std::vector<PoolData>{{knifeTemplate, 3, PoolType::GenericPooler},
                                            {knifeTemplate, 5, PoolType::GenericPooler}});
    object.SetActive(true);
    RunFrames(1);
    EXPECT_EQ(log.Count("PoolerPreWarmer:: Duplicate of prefab knife (Template). Only first one will be used"), 1);
    GenericPool& pool = *pooler->FindPool(*knifeTemplate);
    // The first entry asks for 3 and the duplicate for 5. A result of 5 or 8 would mean that the
    // second replaced the first or was added to it.
    EXPECT_EQ(pool.AvailableElementsCount(), 3u);
    EXPECT_FALSE(pool.Parent()->Child(0).IsActiveSelf());
    // The test sets no position, so this is the pre-warmer's default one.
    EXPECT_EQ(pool.Parent()->Child(0).Position(), engine::Vec3(2000, 2000, 2000));

    PoolingExt::AddEntryGeneric(*knifeTemplate, 4);
    // The number is a target, not an addition: 3 were available, so one more copy is made to reach
    // 4 and not 7.
    EXPECT_EQ(pool.AvailableElementsCount(), 4u);
    EXPECT_EQ(preWarmer.CookObjects()[0].NumberOfObjects, 4) << "the first listed entry is replaced";
    Element& element = PoolingExt::Pool<Element>(*knifeTemplate);
    EXPECT_TRUE(element.IsCommissioned());
}

TEST_F(PreWarmTest, AScenePlacesAPoolerAndPreWarmsItsTemplates) {
    engine::Scenes::Load("pools");
    RunFrames(1);
    GenericPooler* scenePooler = PoolingExt::GetGenericPooler();
    ASSERT_NE(scenePooler, nullptr);
    ASSERT_NE(scenePooler, pooler) << "the scene's pooler was created last";
    GenericPool& pool = *scenePooler->FindPool(*knifeTemplate);
    EXPECT_EQ(pool.AvailableElementsCount(), 6u);
    // Child 5 is the last of the six copies, so the position from the scene file was applied right
    // to the end of the batch.
    EXPECT_EQ(pool.Parent()->Child(5).Position(), engine::Vec3(0, -50, 0));
    EXPECT_TRUE(PoolingPreWarmer::Instance()) << "the pre-warmer is the scene's singleton";
}

TEST_F(PreWarmTest, ThePerFramePreWarmerSpreadsCopiesOverPasses) {
    PoolingExt::ShouldPreloadOverTime = true;
    engine::SceneObject& object = TestScene().CreateObject("PerFrame");
    object.SetActive(false);
    auto& preWarmer = object.AddComponent<PoolingPreWarmPerFrame>();
    testing::SetField(preWarmer, "cookObjects", std::vector<PoolData>{{knifeTemplate, 25, PoolType::GenericPooler}});
    // The cast matters because SetField compares types exactly. Skipping no frames lets the first
    // frame already do a pass.
    testing::SetField(preWarmer, "skipFirstFrames", int32_t(0));
    object.SetActive(true);
    std::vector<size_t> totals;
    for (int frame = 0; frame < 10; ++frame) {
        RunFrames(1);
        totals.push_back(Total());
    }
    // One entry per frame, then one frame more before the next pass over the list.
    EXPECT_EQ(totals, (std::vector<size_t>{10, 10, 20, 20, 25, 25, 25, 25, 25, 25}));

    // One element is destroyed after the target was reached. An entry still on the list would be
    // topped up to 25 again within the four frames, which cover two passes.
    pooler->FindPool(*knifeTemplate)->PoolFirst()->GameObject().Destroy();
    RunFrames(4);
    EXPECT_EQ(Total(), 24u) << "the entry left the list once its pool had reached the target";

    // PoolType::None names no pooler to fill, so the entry is refused with an exception instead of
    // being skipped silently.
    EXPECT_THROW(preWarmer.TryToPreload({knifeTemplate, 1, PoolType::None}), std::out_of_range);
}

}  // namespace
}  // namespace foundation
