// Clips, controllers, particle systems and trees written as content load through the content module and play.
#include "engine/animation/animator.h"
#include "engine/behaviour/behaviour_tree.h"
#include "engine/content/content.h"
#include "engine/engine_fixture.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "test_paths.h"

namespace engine::testing {
namespace {

// Counts the Shoot events that reach the animated object from a clip loaded as content.
class Shots final : public Component {
public:
    int count = 0;
    void Describe(Fields& fields) override { fields.Method("Shoot", this, &Shots::Shoot); }

private:
    void Shoot() { ++count; }
};

/// Reports whether it ran, and keeps running.
class Probe final : public Task {
public:
    // Optional lets content leave the field out, in which case the default below stands.
    void Describe(Fields& fields) override { fields.Optional("result", result); }
    TaskStatus OnUpdate() override {
        ++updates;
        return static_cast<TaskStatus>(result.Value());
    }
    // Kept as a plain integer so content can set it; OnUpdate casts it to TaskStatus unchecked, so
    // it must be the number of a real status.
    Shared<int32_t> result{3};
    int updates = 0;
};

// A condition whose outcome follows a shared flag, so a change of a tree variable bound to it can
// change the branch taken between ticks.
class Check final : public Conditional {
public:
    void Describe(Fields& fields) override { fields.Optional("flag", flag); }
    TaskStatus OnUpdate() override { return flag.Value() ? TaskStatus::Success : TaskStatus::Failure; }
    Shared<bool> flag;
};

class MotionContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Type names in content files are resolved through these registrations, so they must be in
        // place before a test loads anything.
        Content::RegisterAsset<AnimationClip>("AnimationClip");
        Content::RegisterAsset<AnimatorController>("AnimatorController");
        Content::RegisterAsset<BehaviourTreeAsset>("BehaviourTreeAsset");
        Content::RegisterComponent<ParticleSystem>("ParticleSystem");
        TaskRegistry::Register<Probe>("Probe");
        TaskRegistry::Register<Check>("Check");
        Content::SetRoot(SCRAPSTORM_TEST_DATA_DIR "/content/motion");
    }
    void TearDown() override {
        // The base teardown runs first, so content and its registrations are dropped only after
        // the test's engine state is gone.
        EngineTest::TearDown();
        Content::Reset();
    }
};

TEST_F(MotionContentTest, ControllerFromContentSwingsOnItsTriggerAndShootsAtTheEvent) {
    SceneObject& hand = TestScene().CreateObject("Hand");
    SceneObject& arm = hand.CreateChild("Arm");
    Shots& shots = hand.AddComponent<Shots>();
    Animator& animator = hand.AddComponent<Animator>();
    animator.SetController(Content::Load<AnimatorController>("animations/hand"));
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.CurrentStateInfo(0).IsName("Idle"));

    animator.SetTrigger("Attack");
    animator.Advance(0.1f);
    // The step that took the trigger started the swing at time 0, so this one stands at 0.25 s and
    // x is 2.5. The following steps reach 0.75, 0.95 and 1.15 s.
    animator.Advance(0.25f);
    EXPECT_NEAR(arm.LocalPosition().x, 2.5f, 1e-4f) << "keys listed out of order are sorted";
    animator.Advance(0.5f);
    EXPECT_EQ(shots.count, 1);
    animator.Advance(0.2f);
    animator.Advance(0.2f);
    EXPECT_TRUE(animator.NextStateInfo(0).IsName("Idle")) << "the swing fades back at its end";
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.CurrentStateInfo(0).IsName("Idle"));
    // Checked again after the fade, since the outgoing swing must not fire its event a second
    // time.
    EXPECT_EQ(shots.count, 1);
}

TEST_F(MotionContentTest, ParticleTemplateBurstsAndFades) {
    Ref<Template> spark = Content::LoadTemplate("spark");
    SceneObject& root = TestScene().CreateObject("Effects");
    ParticleSystem* system = Content::Instantiate(*spark, &root).GetComponent<ParticleSystem>();
    // Stops the test here if the template has no particle system, before the pointer is used.
    ASSERT_NE(system, nullptr);
    system->Advance(0.5f);
    // Batch is read only after UpdateBatch, which brings the sprites up to date with the step just
    // made.
    system->UpdateBatch();
    ASSERT_EQ(system->Batch().instances.size(), 12u);
    EXPECT_EQ(system->Batch().material, "spark");
    for (const ParticleInstance& sprite : system->Batch().instances) {
        EXPECT_LT(sprite.color.a, 1.0f);
        // The bound comes to 3 units from the origin after half a second, plus a little room for
        // rounding.
        EXPECT_LE(glm::length(sprite.position), 0.5f + 5 * 0.5f + 1e-4f);
    }
}

TEST_F(MotionContentTest, TreeAssetBindsVariablesAndAbortsLowerPriority) {
    BehaviourTree& tree = TestScene().CreateObject("Pet").AddComponent<BehaviourTree>();
    // Set before the tree on purpose: loading the asset's variables must not overwrite a value
    // that code has already given.
    tree.SetVariable("Ready", false);
    tree.SetTree(Content::Load<BehaviourTreeAsset>("behaviours/pet"));
    EXPECT_EQ(tree.Variables().Get<float>("Range"), 3.0f);
    tree.Tick();
    EXPECT_EQ(tree.FindTask<Probe>("wander")->updates, 1) << "a variable set by code before the tree is kept";
    tree.SetVariable("Ready", true);
    tree.Tick();
    EXPECT_EQ(tree.FindTask<Probe>("attack")->updates, 1);
    // Wander reports that it is still running, so it would have been updated again this tick had
    // the higher branch not aborted it first. A count still at 1 proves the abort.
    EXPECT_EQ(tree.FindTask<Probe>("wander")->updates, 1);
}

}  // namespace
}  // namespace engine::testing
