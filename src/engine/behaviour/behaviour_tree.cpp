/*
 * Turns a tree description into runtime nodes and ticks them, resuming where the previous tick
 * left a running task. BehaviourTree declares the asset's variables first and then makes a runner,
 * whose constructor builds the nodes, fills the task fields and binds them to variables. A tick
 * descends from the root through TickNode; composites remember their current child and, before
 * resuming it, ask CheckAborts whether an earlier condition has changed. A halt that arrives
 * inside a tick is only noted: the parent nodes return Running, and Tick then ends the running
 * tasks through Abort.
 */
#include "engine/behaviour/behaviour_tree.h"

#include "engine/behaviour/task_field_writer.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Content -------------------------------------------------------------------------------------------------------

void TaskFieldSetting::Describe(Fields& fields) {
    fields.Required("field", field);
    fields.Optional("variable", variable);
    fields.Optional("value", value);
}

void TreeNodeDef::Describe(Fields& fields) {
    fields.Required("type", type);
    fields.Optional("name", name);
    fields.Optional("abort", abort);
    fields.Optional("count", count);
    fields.Optional("fields", this->fields);
    fields.Optional("children", children);
}

// BehaviourTree::Build reads only the value field that matches `kind` and ignores the others. An
// Object has no field here because it is declared as an empty reference.
void VariableDef::Describe(Fields& fields) {
    fields.Required("name", name);
    fields.Required("kind", kind);
    fields.Optional("bool", boolValue);
    fields.Optional("int", intValue);
    fields.Optional("float", floatValue);
    fields.Optional("vector", vectorValue);
    fields.Optional("string", stringValue);
}

void BehaviourTreeAsset::Describe(Fields& fields) {
    fields.Required("root", root);
    fields.Optional("variables", variables);
}

// Runner --------------------------------------------------------------------------------------------------------

struct BehaviourTreeRunner::Node {
    enum class Kind { Sequence, Selector, Inverter, Repeater, Task };

    Kind kind = Kind::Task;
    AbortType abort = AbortType::None;
    int count = 0;
    std::string name;
    std::vector<std::unique_ptr<Node>> children;
    std::unique_ptr<engine::Task> task;

    // Set from the start of a run until the node finishes or is aborted. The ancestors of a
    // running node are running too, which lets Abort stop at the first node that is not.
    bool running = false;
    int current = 0;   // composites: the child being run
    int lastStop = 0;  // composites: the child at which the last run finished
    int passes = 0;    // repeaters
    TaskStatus last = TaskStatus::Inactive;

    bool IsComposite() const { return kind == Kind::Sequence || kind == Kind::Selector; }
    bool IsConditional() const { return task && task->IsConditional(); }
};

BehaviourTreeRunner::BehaviourTreeRunner(BehaviourTree& tree, const TreeNodeDef& root, SharedVariables& variables)
    : _tree(tree) {
    _root = Build(root, variables);
}

// Defined here because destroying the unique_ptr to the root needs the complete Node, which the
// header only declares.
BehaviourTreeRunner::~BehaviourTreeRunner() = default;

std::unique_ptr<BehaviourTreeRunner::Node> BehaviourTreeRunner::Build(const TreeNodeDef& def,
                                                                      SharedVariables& variables) {
    auto node = std::make_unique<Node>();
    node->name = def.name;
    node->abort = def.abort;
    node->count = def.count;
    if (def.type == "Sequence" || def.type == "Selector" || def.type == "Inverter" || def.type == "Repeater") {
        node->kind = def.type == "Sequence"   ? Node::Kind::Sequence
                     : def.type == "Selector" ? Node::Kind::Selector
                     : def.type == "Inverter" ? Node::Kind::Inverter
                                              : Node::Kind::Repeater;
        // A child that fails to build is left out and its siblings stay. A decorator that loses
        // its only child this way fails as well, so the gap can travel upwards.
        for (const TreeNodeDef& childDef : def.children) {
            if (auto child = Build(childDef, variables))
                node->children.push_back(std::move(child));
        }
        if (!node->IsComposite() && node->children.size() != 1) {
            Log::Error("{}{} '{}' needs exactly one child", _tree.LogPrefix(), def.type, def.name);
            _errors = true;
            return nullptr;
        }
        return node;
    }
    node->task = TaskRegistry::Create(def.type);
    if (!node->task) {
        Log::Error("{}unknown task type '{}'", _tree.LogPrefix(), def.type);
        _errors = true;
        return nullptr;
    }
    node->task->_tree = &_tree;
    node->task->_nodeName = def.name;
    // The writer must run before the binder: it stores the variable name that the binder looks up,
    // and the literal that becomes the initial value if the variable does not exist yet.
    TaskFieldWriter writer(def.type, def.fields);
    node->task->Describe(writer);
    if (!writer.Finish())
        _errors = true;
    SharedBinder binder(variables);
    node->task->Describe(binder);
    return node;
}

Task* BehaviourTreeRunner::FindTask(std::string_view nodeName) const {
    std::vector<const Node*> stack;
    if (_root)
        stack.push_back(_root.get());
    while (!stack.empty()) {
        const Node* node = stack.back();
        stack.pop_back();
        if (node->task && node->name == nodeName)
            return node->task.get();
        // Pushed in reverse so that the first child is popped first, which visits the tree from
        // left to right.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
            stack.push_back(child->get());
    }
    return nullptr;
}

TaskStatus BehaviourTreeRunner::Tick() {
    if (!_root)
        return TaskStatus::Failure;
    _ticking = true;
    TaskStatus status = TickNode(*_root);
    _ticking = false;
    if (_haltRequested) {
        _haltRequested = false;
        Abort(*_root);
        return TaskStatus::Inactive;
    }
    return status;
}

void BehaviourTreeRunner::Halt() {
    if (_ticking) {
        _haltRequested = true;
    } else if (_root) {
        Abort(*_root);
    }
}

TaskStatus BehaviourTreeRunner::TickNode(Node& node) {
    switch (node.kind) {
        case Node::Kind::Task:
            return TickTask(node);
        case Node::Kind::Sequence:
        case Node::Kind::Selector:
            return TickComposite(node);
        case Node::Kind::Inverter: {
            node.running = true;
            TaskStatus status = TickNode(*node.children[0]);
            // During a halt the node stays marked as running, whatever the child returned, so that
            // Abort can reach down through it.
            if (_haltRequested || status == TaskStatus::Running)
                return TaskStatus::Running;
            node.running = false;
            return status == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
        }
        case Node::Kind::Repeater: {
            node.running = true;
            TaskStatus status = TickNode(*node.children[0]);
            if (_haltRequested || status == TaskStatus::Running)
                return TaskStatus::Running;
            // One pass per tick, so a child that finishes at once cannot hold the frame.
            if (node.count > 0 && ++node.passes >= node.count) {
                // With a count of 3, the first two finished child runs return Running and the
                // third gets here. Failed runs count as well.
                node.passes = 0;
                node.running = false;
                return TaskStatus::Success;
            }
            return TaskStatus::Running;
        }
    }
    return TaskStatus::Failure;
}

TaskStatus BehaviourTreeRunner::TickTask(Node& node) {
    Task& task = *node.task;
    if (!node.running) {
        node.running = true;
        task.OnStart();
        // OnStart may have halted the tree. OnUpdate is then skipped, and the node stays running
        // so that Abort still calls OnEnd.
        if (_haltRequested)
            return TaskStatus::Running;
    }
    TaskStatus status = task.OnUpdate();
    if (status != TaskStatus::Running && status != TaskStatus::Success)
        status = TaskStatus::Failure;
    node.last = status;
    if (status != TaskStatus::Running && node.running) {
        // Cleared before OnEnd, so that a halt requested there does not end the task a second
        // time.
        node.running = false;
        task.OnEnd();
    }
    return status;
}

// Runs a conditional's whole cycle out of turn. It leaves `running` and `last` alone, so the
// recorded result stays comparable until the node is ticked again.
TaskStatus BehaviourTreeRunner::Evaluate(Node& conditional) {
    Task& task = *conditional.task;
    task.OnStart();
    TaskStatus status = task.OnUpdate();
    task.OnEnd();
    if (status != TaskStatus::Running && status != TaskStatus::Success)
        status = TaskStatus::Failure;
    return status;
}

// Returns the first child before the current one whose condition now gives another result, or -1.
// In a Self sequence of a conditional and a task, the conditional succeeded and the task is
// running, so `current` is 1. If the conditional now fails, 0 is returned; TickComposite aborts
// the task and ticks the conditional again in the same tick, and the sequence fails. With
// LowerPriority the conditionals inside an earlier composite are tested instead, while a later
// sibling runs.
int BehaviourTreeRunner::CheckAborts(Node& composite) {
    bool abortsSelf = composite.abort == AbortType::Self || composite.abort == AbortType::Both;
    for (int i = 0; i < composite.current; ++i) {
        Node& child = *composite.children[i];
        if (child.IsConditional()) {
            if (abortsSelf && Evaluate(child) != child.last)
                return i;
            continue;
        }
        bool abortsLower = child.abort == AbortType::LowerPriority || child.abort == AbortType::Both;
        if (!child.IsComposite() || !abortsLower)
            continue;
        // A composite that got through all of its 3 children has a `lastStop` of 3, clamped here
        // to 2. One that stopped at child 1 has children 0 and 1 checked.
        int reached = std::min(child.lastStop, static_cast<int>(child.children.size()) - 1);
        for (int j = 0; j <= reached; ++j) {
            Node& grandchild = *child.children[j];
            // A conditional that has not been ticked yet has no earlier result to compare with.
            if (grandchild.IsConditional() && grandchild.last != TaskStatus::Inactive &&
                Evaluate(grandchild) != grandchild.last)
                return i;
        }
    }
    return -1;
}

TaskStatus BehaviourTreeRunner::TickComposite(Node& node) {
    bool sequence = node.kind == Node::Kind::Sequence;
    int count = static_cast<int>(node.children.size());
    if (!node.running) {
        node.running = true;
        node.current = 0;
    } else {
        int restart = CheckAborts(node);
        if (restart >= 0) {
            Abort(*node.children[node.current]);
            node.current = restart;
        }
    }
    // The result when the loop runs out of children, so an empty sequence succeeds and an empty
    // selector fails.
    TaskStatus result = sequence ? TaskStatus::Success : TaskStatus::Failure;
    while (node.current < count) {
        TaskStatus status = TickNode(*node.children[node.current]);
        if (_haltRequested || status == TaskStatus::Running)
            return TaskStatus::Running;
        if (sequence ? status == TaskStatus::Failure : status == TaskStatus::Success) {
            result = status;
            break;
        }
        ++node.current;
    }
    node.running = false;
    node.lastStop = node.current;
    node.last = result;
    return result;
}

void BehaviourTreeRunner::Abort(Node& node) {
    if (!node.running)
        return;
    node.running = false;
    node.passes = 0;
    if (node.task) {
        node.task->OnEnd();
        return;
    }
    for (auto& child : node.children)
        Abort(*child);
}

// Component -----------------------------------------------------------------------------------------------------

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::Describe(Fields& fields) {
    fields.Optional("tree", _asset);
    fields.Optional("restartWhenComplete", _restartWhenComplete);
}

void BehaviourTree::SetTree(Ref<BehaviourTreeAsset> tree) {
    _asset = tree;
    _codeTree.reset();
    if (IsCreated())
        Build();
}

void BehaviourTree::SetTree(TreeNodeDef root) {
    _codeTree = std::make_unique<TreeNodeDef>(std::move(root));
    if (IsCreated())
        Build();
}

void BehaviourTree::Build() {
    if (_runner)
        _runner->Halt();
    _runner.reset();
    _status = TaskStatus::Inactive;
    const BehaviourTreeAsset* asset = _asset.TryGet();
    if (asset) {
        // Declare keeps the value of a variable that already exists, so a rebuild does not reset
        // what tasks or game code have set.
        for (const VariableDef& variable : asset->variables) {
            switch (variable.kind) {
                case VariableKind::Bool:
                    _variables.Declare(variable.name, variable.boolValue);
                    break;
                case VariableKind::Int:
                    _variables.Declare(variable.name, variable.intValue);
                    break;
                case VariableKind::Float:
                    _variables.Declare(variable.name, variable.floatValue);
                    break;
                case VariableKind::Vec3:
                    _variables.Declare(variable.name, variable.vectorValue);
                    break;
                case VariableKind::String:
                    _variables.Declare(variable.name, variable.stringValue);
                    break;
                case VariableKind::Object:
                    _variables.Declare(variable.name, Ref<Object>());
                    break;
            }
        }
    }
    // A tree set in code is preferred to the asset's root, but the asset's variables have been
    // declared all the same.
    const TreeNodeDef* root = _codeTree ? _codeTree.get() : asset ? &asset->root : nullptr;
    if (root)
        _runner = std::make_unique<BehaviourTreeRunner>(*this, *root, _variables);
}

void BehaviourTree::OnCreate() {
    Build();
}

void BehaviourTree::OnUpdate() {
    Tick();
}

void BehaviourTree::Tick() {
    // A task may call Tick on its own tree; IsTicking makes that do nothing instead of entering
    // nodes that are in the middle of a run.
    if (!_runner || !IsActiveAndEnabled() || _runner->IsTicking())
        return;
    bool finished = _status == TaskStatus::Success || _status == TaskStatus::Failure;
    // The finished status stays, and further ticks do nothing until OnDisable or Build sets it
    // back to Inactive.
    if (finished && !_restartWhenComplete)
        return;
    _status = _runner->Tick();
}

void BehaviourTree::OnDisable() {
    // When a task disables its own tree, Halt just notes the request, and the surrounding Tick
    // stores Inactive once the runner has unwound.
    if (_runner)
        _runner->Halt();
    _status = TaskStatus::Inactive;
}

void BehaviourTree::OnDestroy() {
    _runner.reset();
}

}  // namespace engine
