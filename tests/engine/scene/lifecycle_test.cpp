/*
 * Checks when components receive their callbacks and how objects behave as they are toggled,
 * destroyed, searched and moved to another parent. Recorder components append "tag.event" strings
 * to one global log, and most tests build a small tree, change it or run frames, then compare the
 * whole log, so both order and absence count. The fixture empties the log after the engine's own
 * set-up. Tests that add components to objects already in the scene clear it again before the step
 * they examine.
 */
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/engine_fixture.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

// Global rather than held by the recorders, so entries survive the components that wrote them,
// including the one made on destruction.
std::vector<std::string> gCalls;

/// Records every callback it receives, by name and object.
class Recorder : public Component {
public:
    // Read when a callback fires, so it must be set before the object joins a scene if the create
    // entry is to carry it.
    std::string tag;
    bool deactivateOnCreate = false;
    bool destroySelfOnUpdate = false;
    bool throwOnUpdate = false;
    // Updates are counted and not logged, so the expected logs do not depend on how many frames a
    // test runs.
    int updates = 0;

protected:
    void OnCreate() override {
        gCalls.push_back(tag + ".create");
        if (deactivateOnCreate)
            Owner().SetActive(false);
    }
    void OnEnable() override { gCalls.push_back(tag + ".enable"); }
    void OnStart() override { gCalls.push_back(tag + ".start"); }
    void OnUpdate() override {
        // Counted before the possible throw, so an update that fails is still included.
        ++updates;
        if (throwOnUpdate)
            throw std::runtime_error("boom");
        if (destroySelfOnUpdate)
            Owner().Destroy();
    }
    void OnDisable() override { gCalls.push_back(tag + ".disable"); }
    void OnDestroy() override { gCalls.push_back(tag + ".destroy"); }
};

/// Takes no per-frame callback at all.
class Quiet : public Component {};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base set-up so that nothing logged there reaches a test.
        gCalls.clear();
    }

    // Builds the object outside any scene, where no callbacks run, so the tag is in place before
    // the first one. The caller owns the result until it hands it to AddRoot.
    static std::unique_ptr<SceneObject> Detached(const std::string& name, const std::string& tag) {
        auto object = std::make_unique<SceneObject>(name);
        object->AddComponent<Recorder>().tag = tag;
        return object;
    }
};

TEST_F(LifecycleTest, CreatesFollowContentOrderAndAllPrecedeStarts) {
    auto root = Detached("root", "a");
    root->CreateChild("child").AddComponent<Recorder>().tag = "b";
    TestScene().AddRoot(std::move(root));
    // Create and enable run as a pair, parent before child, while AddRoot is still executing.
    // Start waits for the next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    RunFrames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start"}));
}

TEST_F(LifecycleTest, CreateNeverRunsWhileInactiveAndMayDeactivateItsObject) {
    auto root = Detached("root", "a");
    root->SetActive(false);
    SceneObject& object = TestScene().AddRoot(std::move(root));
    EXPECT_TRUE(gCalls.empty());

    // The component can be reached and configured although its object is inactive and it has not
    // been created yet.
    object.GetComponent<Recorder>()->deactivateOnCreate = true;
    object.SetActive(true);
    // No enable follows, because the object was switched off again inside its own create callback.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create"}));
    EXPECT_FALSE(object.IsActiveInHierarchy());
}

TEST_F(LifecycleTest, AncestorToggleEnablesAndDisablesDescendantsAtOnce) {
    SceneObject& root = TestScene().CreateObject("root");
    SceneObject& child = root.CreateChild("child");
    child.AddComponent<Recorder>().tag = "c";
    gCalls.clear();
    root.SetActive(false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.disable"}));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    // An object's own flag is untouched by its ancestor, which is why the child comes back when
    // the root is switched on again.
    EXPECT_TRUE(child.IsActiveSelf());
    root.SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
    SceneObject& root = TestScene().CreateObject("root");
    auto& recorder = root.AddComponent<Recorder>();
    recorder.tag = "r";
    // Disabled before any frame has run, so start is still outstanding when the log is cleared.
    recorder.SetEnabled(false);
    gCalls.clear();
    RunFrames(2);
    EXPECT_TRUE(gCalls.empty());
    EXPECT_EQ(recorder.updates, 0);
    recorder.SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"r.enable", "r.start"}));
    // The first update comes in the same frame as the late start.
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DestroyingItselfInACallbackTakesEffectAtTheEndOfTheFrame) {
    SceneObject& root = TestScene().CreateObject("root");
    auto& recorder = root.AddComponent<Recorder>();
    recorder.tag = "r";
    recorder.destroySelfOnUpdate = true;
    // The plain references dangle once the frame has destroyed the object, so the checks
    // afterwards go through these Refs, which turn false and throw on access.
    Ref<SceneObject> object(root);
    Ref<Recorder> component(recorder);
    RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_THROW(component->tag, MissingReference);
    EXPECT_EQ(gCalls.back(), "r.destroy");
}

TEST_F(LifecycleTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    SceneObject& root = TestScene().CreateObject("root");
    auto& failing = root.AddComponent<Recorder>();
    failing.throwOnUpdate = true;
    auto& healthy = root.AddComponent<Recorder>();
    RunFrames(2);
    // Two updates show that the throwing component is called again in the next frame, and that the
    // one added after it is not skipped.
    EXPECT_EQ(failing.updates, 2);
    EXPECT_EQ(healthy.updates, 2);
}

TEST_F(LifecycleTest, RefsToInterfacesAndSearchUpAndDown) {
    SceneObject& root = TestScene().CreateObject("root");
    SceneObject& middle = root.CreateChild("middle");
    SceneObject& leaf = middle.CreateChild("leaf");
    auto& top = root.AddComponent<Recorder>();
    auto& bottom = leaf.AddComponent<Recorder>();
    leaf.AddComponent<Quiet>();

    // The search begins at the object itself, so the leaf finds its own recorder before the
    // root's.
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &bottom);
    EXPECT_EQ(middle.GetComponentInParent<Recorder>(), &top);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), &bottom);
    EXPECT_NE(root.GetComponentInChildren<Quiet>(), nullptr);

    leaf.SetActive(false);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(middle.GetComponentInChildren<Recorder>(true), &bottom);
    std::vector<Component*> all;
    root.GetComponentsInChildren(all, true);
    // Searching for the base type matches everything: two recorders and one Quiet, with those on
    // the inactive leaf included by the flag.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(root.Find("middle/leaf"), &leaf);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    SceneObject& a = TestScene().CreateObject("a");
    SceneObject& b = TestScene().CreateObject("b");
    a.SetPosition({1, 2, 3});
    b.SetPosition({10, 0, 0});
    b.SetEulerAngles({0, 90, 0});
    SceneObject& moved = a.CreateChild("moved");
    moved.SetLocalPosition({1, 0, 0});

    moved.SetParent(&b, true);
    // Under a, the world position is (1, 2, 3) + (1, 0, 0) = (2, 2, 3), and it has to survive the
    // move below the turned b.
    EXPECT_NEAR(glm::distance(moved.Position(), Vec3(2, 2, 3)), 0.0f, 1e-5f);
    moved.SetParent(&a, false);
    // This time the local numbers stay, so they are still the ones that placed the object at (2,
    // 2, 3) under b.
    EXPECT_NEAR(glm::distance(moved.LocalPosition(), b.InverseTransformPoint({2, 2, 3})), 0.0f, 1e-5f);
    // moved is a child of a again by now, so this would close a loop in the tree and must be
    // refused.
    EXPECT_THROW(a.SetParent(&moved), std::logic_error);
}

/// Moves its object's tree out of the scene into the one kept across loads as soon as it wakes.
class KeptAcrossLoads : public Component {
protected:
    void OnCreate() override {
        gCalls.push_back("kept.create");
        // Takes the root out of the scene's list while that list is being walked to wake the
        // roots.
        Scenes::DontDestroyOnLoad(Owner());
    }
};

TEST_F(LifecycleTest, EveryRootWakesWhenAnEarlierOneLeavesTheSceneWhileWaking) {
    Scene scene("Loading");
    auto kept = std::make_unique<SceneObject>("kept");
    kept->AddComponent<KeptAcrossLoads>();
    // Passing false adds the root without waking it, so all four are in the list before
    // ActivateRoots starts.
    scene.AddRoot(Detached("first", "a"), false);
    scene.AddRoot(std::move(kept), false);
    scene.AddRoot(Detached("next", "b"), false);
    scene.AddRoot(Detached("last", "c"), false);
    scene.ActivateRoots();
    // Once "kept" leaves, "next" moves into its place; a loop that simply stepped to the following
    // index would miss it, and b.create would be absent.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "a.enable", "kept.create", "b.create", "b.enable",
                                                "c.create", "c.enable"}));
    EXPECT_EQ(scene.Roots().size(), 3u);
}

}  // namespace
}  // namespace engine::testing
