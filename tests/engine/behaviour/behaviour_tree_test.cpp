/*
 * Runs small behaviour trees built in code and judges them by the log their probe tasks write.
 * Node, ProbeNode and CheckNode describe a tree, the fixture puts it on a new scene object, and
 * Tick or RunFrames drives it. Probes return a chosen status while checks read a shared variable,
 * so a test steers the flow by changing variables between ticks. Counting the start, update and
 * end entries then shows which tasks ran, waited or were interrupted.
 */
#include <string>
#include <vector>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/engine_fixture.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {
namespace {

// Shared by the probes of every tree, so a test that builds several trees has to clear it between
// them.
std::vector<std::string> gLog;

/// Returns the status in its `result` field (a literal or a shared variable) and logs its start, updates and end.
class Probe : public Task {
public:
    void Describe(Fields& fields) override { fields.Optional("result", result); }
    void OnStart() override { gLog.push_back(NodeName() + ".start"); }
    TaskStatus OnUpdate() override {
        gLog.push_back(NodeName() + ".update");
        return static_cast<TaskStatus>(result.Value());
    }
    void OnEnd() override { gLog.push_back(NodeName() + ".end"); }

    // 3 is the running status, so a probe that is given no result never finishes by itself.
    Shared<int32_t> result{3};
};

/// Succeeds while its shared flag is set.
class Check final : public Conditional {
public:
    void Describe(Fields& fields) override { fields.Optional("flag", flag); }
    TaskStatus OnUpdate() override { return flag.Value() ? TaskStatus::Success : TaskStatus::Failure; }

    Shared<bool> flag;
};

/// Switches its own tree off in the middle of its update, as a pet stunned by its own attack does.
class SwitchOff final : public Probe {
public:
    // Logs first, then disables the tree while that tree is still inside this call, and returns a
    // status all the same. The tree has to cope with being switched off before it gets the result.
    TaskStatus OnUpdate() override {
        Probe::OnUpdate();
        Tree().DisableBehaviour();
        return static_cast<TaskStatus>(result.Value());
    }
};

TreeNodeDef Node(std::string type, std::string name = "", std::vector<TreeNodeDef> children = {}) {
    TreeNodeDef def;
    def.type = std::move(type);
    def.name = std::move(name);
    def.children = std::move(children);
    return def;
}

TreeNodeDef ProbeNode(std::string name, std::string result) {
    TreeNodeDef def = Node("Probe", std::move(name));
    // A field is a name, a variable and a literal. This one leaves the variable empty and gives
    // the literal as text, to be parsed into the field's type.
    def.fields.push_back({"result", "", std::move(result)});
    return def;
}

TreeNodeDef CheckNode(std::string variable) {
    TreeNodeDef def = Node("Check", "check");
    // Here the variable is named and the literal left empty, which binds the flag to the tree's
    // shared variable.
    def.fields.push_back({"flag", std::move(variable), ""});
    return def;
}

int Count(const std::string& entry) {
    return static_cast<int>(std::count(gLog.begin(), gLog.end(), entry));
}

class BehaviourTreeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gLog.clear();
        TaskRegistry::Register<Probe>("Probe");
        TaskRegistry::Register<Check>("Check");
        TaskRegistry::Register<SwitchOff>("SwitchOff");
    }

    // Every call makes another object, and earlier trees stay in the scene. They go on running in
    // later frames unless they are disabled or destroyed.
    BehaviourTree& Tree(TreeNodeDef root) {
        BehaviourTree& tree = TestScene().CreateObject("Pet").AddComponent<BehaviourTree>();
        tree.SetTree(std::move(root));
        return tree;
    }
};

TEST_F(BehaviourTreeTest, CompositesAndDecoratorsCombineTheirChildren) {
    struct Case {
        const char* what;
        TreeNodeDef root;
        TaskStatus expected;
        int thirdStarts;
    };
    // The numbers Probe casts to TaskStatus: 2 for success, 1 for failure, 3 for running.
    const std::string s = "2", f = "1", r = "3";
    std::vector<Case> cases = {
        {"sequence stops at a failure", Node("Sequence", "", {ProbeNode("a", s), ProbeNode("b", f), ProbeNode("c", s)}),
         TaskStatus::Failure, 0},
        {"sequence of successes", Node("Sequence", "", {ProbeNode("a", s), ProbeNode("b", s), ProbeNode("c", s)}),
         TaskStatus::Success, 1},
        {"selector stops at a success", Node("Selector", "", {ProbeNode("a", f), ProbeNode("b", s), ProbeNode("c", s)}),
         TaskStatus::Success, 0},
        {"selector of failures", Node("Selector", "", {ProbeNode("a", f), ProbeNode("b", f), ProbeNode("c", f)}),
         TaskStatus::Failure, 1},
        {"sequence waits on a running task",
         Node("Sequence", "", {ProbeNode("a", s), ProbeNode("b", r), ProbeNode("c", s)}), TaskStatus::Running, 0},
        {"inverter", Node("Sequence", "", {Node("Inverter", "", {ProbeNode("a", f)}), ProbeNode("c", s)}),
         TaskStatus::Success, 1},
    };
    for (Case& c : cases) {
        gLog.clear();
        BehaviourTree& tree = Tree(std::move(c.root));
        // One tick has to carry a composite through all children that finish at once; a success
        // does not cost a frame.
        tree.Tick();
        EXPECT_EQ(tree.Status(), c.expected) << c.what;
        EXPECT_EQ(Count("c.start"), c.thirdStarts) << c.what;
        // Holds for the waiting sequence too: its first task has finished and ended, and only the
        // second is still open.
        EXPECT_EQ(Count("a.start"), Count("a.end")) << c.what << ": finished tasks end";
    }
}

TEST_F(BehaviourTreeTest, RepeaterRunsItsChildOncePerTickUntilItsCount) {
    TreeNodeDef repeater = Node("Repeater", "", {ProbeNode("a", "2")});
    // Each tick runs the child once from start to end, so two ticks leave the repeater running and
    // the third completes it.
    repeater.count = 3;
    BehaviourTree& tree = Tree(repeater);
    tree.Tick();
    tree.Tick();
    EXPECT_EQ(tree.Status(), TaskStatus::Running);
    tree.Tick();
    EXPECT_EQ(tree.Status(), TaskStatus::Success);
    EXPECT_EQ(Count("a.end"), 3);
}

TEST_F(BehaviourTreeTest, LowerPriorityAbortInterruptsTheRunningBranch) {
    TreeNodeDef attack = Node("Sequence", "attackBranch", {CheckNode("HasTarget"), ProbeNode("attack", "3")});
    attack.abort = AbortType::LowerPriority;
    BehaviourTree& tree = Tree(Node("Selector", "", {attack, ProbeNode("move", "3")}));
    // The variable has not been set, so the check fails and the selector falls through to the
    // second branch, which starts once and then only updates.
    RunFrames(2);
    EXPECT_EQ(Count("move.start"), 1);
    EXPECT_EQ(Count("move.update"), 2);

    // The running task sits in a later branch, so its interruption needs the abort type: the first
    // branch's check is tested again although the selector has already passed it.
    tree.SetVariable("HasTarget", true);
    RunFrames(1);
    EXPECT_EQ(Count("move.end"), 1);
    EXPECT_EQ(Count("attack.start"), 1);
    // One update from the frame of the switch plus two more makes three, with no restart of either
    // task.
    RunFrames(2);
    EXPECT_EQ(Count("move.end"), 1);
    EXPECT_EQ(Count("attack.update"), 3);
}

TEST_F(BehaviourTreeTest, SelfAbortEndsTheTaskAfterAChangedConditional) {
    TreeNodeDef sequence = Node("Sequence", "", {CheckNode("HasTarget"), ProbeNode("chase", "3")});
    sequence.abort = AbortType::Self;
    BehaviourTree& tree = Tree(sequence);
    tree.SetVariable("HasTarget", true);
    tree.Tick();
    tree.Tick();
    EXPECT_EQ(Count("chase.update"), 2);
    tree.SetVariable("HasTarget", false);
    // The check is evaluated again before the running task, so the task is ended without a third
    // update and the sequence takes the check's failure.
    tree.Tick();
    EXPECT_EQ(Count("chase.end"), 1);
    EXPECT_EQ(Count("chase.update"), 2);
    EXPECT_EQ(tree.Status(), TaskStatus::Failure);
}

TEST_F(BehaviourTreeTest, DisablingFromInsideItsOwnTickEndsTheRunningTaskOnce) {
    // Covers a task that still reports running and one that reports success after disabling its
    // tree. Both must end exactly once, not once for the disable and again for the result.
    for (const char* result : {"3", "2"}) {
        gLog.clear();
        TreeNodeDef stun = Node("SwitchOff", "attack");
        stun.fields.push_back({"result", "", result});
        BehaviourTree& tree = Tree(Node("Sequence", "", {stun, ProbeNode("after", "3")}));
        RunFrames(3);
        EXPECT_FALSE(tree.IsEnabled());
        EXPECT_EQ(Count("attack.update"), 1) << result;
        EXPECT_EQ(Count("attack.end"), 1) << result;
        EXPECT_EQ(Count("after.start"), 0) << result << ": a disabled tree goes no further";

        tree.EnableBehaviour();
        // The task disables the tree again in this frame, so the tree left over from the first
        // round adds nothing to the second round's log.
        RunFrames(1);
        EXPECT_EQ(Count("attack.start"), 2) << result << ": enabled again, it starts from the root";
        EXPECT_EQ(Count("attack.end"), 2) << result;
    }
}

TEST_F(BehaviourTreeTest, DestroyingTheTreeEndsItsRunningTask) {
    BehaviourTree& tree = Tree(ProbeNode("idle", "3"));
    RunFrames(1);
    // The tree goes with its owner during the next frame, so the reference must not be used after
    // that.
    tree.Owner().Destroy();
    RunFrames(1);
    EXPECT_EQ(Count("idle.start"), 1);
    EXPECT_EQ(Count("idle.end"), 1);
}

TEST_F(BehaviourTreeTest, SharedVariablesAreTypedByName) {
    BehaviourTree& tree = Tree(Node("Sequence", "", {CheckNode("Ready"), ProbeNode("act", "2")}));
    SceneObject& target = TestScene().CreateObject("Target");

    // The first SetVariable creates the variable and fixes its type. A later value of another type
    // is refused with false and leaves the old value in place.
    EXPECT_TRUE(tree.SetVariable("Destination", Vec3(1, 2, 3)));
    EXPECT_TRUE(tree.SetVariable("Target", Ref<SceneObject>(target)));
    EXPECT_TRUE(tree.SetVariable("Self", Ref<BehaviourTree>(tree)));
    EXPECT_FALSE(tree.SetVariable("Destination", 4.0f)) << "a variable keeps its type";
    // A lookup with the wrong type gives null, just as a missing name does, so callers can't tell
    // the two apart by the result.
    EXPECT_EQ(tree.FindVariable<float>("Destination"), nullptr);
    EXPECT_EQ(tree.FindVariable<Vec3>("Destination")->value, Vec3(1, 2, 3));
    EXPECT_EQ(tree.FindVariable<Ref<BehaviourTree>>("Self")->value.Get(), &tree);
    EXPECT_EQ(tree.FindVariable<int32_t>("Missing"), nullptr);

    // The task's field and code share one variable.
    auto ready = tree.FindVariable<bool>("Ready");
    ASSERT_NE(ready, nullptr);
    ready->value = true;
    tree.Tick();
    EXPECT_EQ(Count("act.end"), 1);
    tree.FindTask<Check>("check")->flag.SetValue(false);
    // The fallback is true, so reading false proves that the task's write reached the variable.
    EXPECT_FALSE(tree.Variables().Get<bool>("Ready", true));

    auto targetVariable = tree.FindVariable<Ref<SceneObject>>("Target");
    target.Destroy();
    // Carries out the pending destruction at once, without running a frame that would also tick
    // the tree.
    Frame::ProcessDestroys();
    EXPECT_FALSE(targetVariable->value) << "a shared ref tests false once its object is gone";
}

TEST_F(BehaviourTreeTest, AssetDeclaresVariablesAndRejectsUnknownTasks) {
    BehaviourTreeAsset asset;
    asset.variables.push_back({.name = "Range", .kind = VariableKind::Float, .floatValue = 2.5f});
    asset.variables.push_back({.name = "Ready", .kind = VariableKind::Bool, .boolValue = true});
    asset.root = Node("Sequence", "", {CheckNode("Ready"), ProbeNode("act", "2")});
    BehaviourTree& tree = TestScene().CreateObject("Pet").AddComponent<BehaviourTree>();
    tree.SetTree(Ref<BehaviourTreeAsset>(asset));
    // Declared variables have their values as soon as the asset is set, before any tick.
    EXPECT_EQ(tree.Variables().Get<float>("Range"), 2.5f);
    tree.Tick();
    EXPECT_EQ(tree.Status(), TaskStatus::Success);

    // A runner built directly reports its problems through HasErrors and does not throw, for an
    // unknown task type as for a literal that does not parse as the field's type.
    BehaviourTreeRunner broken(tree, Node("Sequence", "", {Node("NoSuchTask")}), tree.Variables());
    EXPECT_TRUE(broken.HasErrors());
    TreeNodeDef badField = ProbeNode("act", "three");
    BehaviourTreeRunner badValue(tree, badField, tree.Variables());
    EXPECT_TRUE(badValue.HasErrors());
}

}  // namespace
}  // namespace engine::testing
