// Behaviour trees: the tree asset from content, the runner that ticks it, and the component that owns one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/shared_variables.h"
#include "engine/behaviour/task.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

/// Which running tasks a composite's conditionals may interrupt when their result changes.
enum class AbortType {
    None,
    Self,           ///< tasks inside this composite, after the conditional
    LowerPriority,  ///< tasks of the composites after this one under the same parent
    Both,
};

/// A value that content gives a task field: a shared variable to bind, or a literal written as text
/// ("true", "3", "0.5", "1, 2, 3", an enumerator's name).
struct TaskFieldSetting {
    std::string field;
    std::string variable;
    std::string value;

    void Describe(Fields& fields);
};

/// One node of a tree asset: a composite ("Sequence", "Selector"), a decorator ("Inverter", "Repeater") or a task
/// by its registered type name.
struct TreeNodeDef {
    std::string type;
    std::string name;
    AbortType abort = AbortType::None;
    int32_t count = 0;  ///< Repeater: passes before it succeeds; 0 repeats for ever
    std::vector<TaskFieldSetting> fields;
    std::vector<TreeNodeDef> children;

    void Describe(Fields& fields);
};

/// The kinds of shared variable a tree asset can declare.
enum class VariableKind { Bool, Int, Float, Vec3, String, Object };

/// A variable a tree declares with its initial value.
struct VariableDef {
    std::string name;
    VariableKind kind = VariableKind::Bool;
    bool boolValue = false;
    int32_t intValue = 0;
    float floatValue = 0;
    Vec3 vectorValue{0};
    std::string stringValue;

    void Describe(Fields& fields);
};

/// A tree from content.
class BehaviourTreeAsset final : public Asset {
public:
    void Describe(Fields& fields) override;

    TreeNodeDef root;
    std::vector<VariableDef> variables;
};

/// A built tree: runtime nodes with their tasks, ticked by a BehaviourTree component.
class BehaviourTreeRunner {
public:
    struct Node;

    BehaviourTreeRunner(BehaviourTree& tree, const TreeNodeDef& root, SharedVariables& variables);
    ~BehaviourTreeRunner();

    /// Runs one tick from the root; returns the root's status.
    TaskStatus Tick();
    /// Ends every running task (OnEnd once each); during a tick it takes effect when the tick unwinds.
    void Halt();
    bool IsTicking() const { return _ticking; }
    /// The task of the first node with this name (depth first), or nullptr.
    Task* FindTask(std::string_view nodeName) const;
    /// Whether any node failed to build (unknown task type, missing child).
    bool HasErrors() const { return _errors; }

private:
    std::unique_ptr<Node> Build(const TreeNodeDef& def, SharedVariables& variables);
    TaskStatus TickNode(Node& node);
    TaskStatus TickComposite(Node& node);
    TaskStatus TickTask(Node& node);
    TaskStatus Evaluate(Node& conditional);
    int CheckAborts(Node& composite);
    void Abort(Node& node);

    BehaviourTree& _tree;
    std::unique_ptr<Node> _root;
    bool _ticking = false;
    bool _haltRequested = false;
    bool _errors = false;
};

/// Ticks a behaviour tree once a frame while enabled. Disabling it (also from inside one of its tasks) ends the
/// running tasks; enabling it again starts from the root.
class BehaviourTree final : public Component {
public:
    BehaviourTree();
    ~BehaviourTree() override;

    void Describe(Fields& fields) override;

    /// Uses this tree; builds it at once when the component is created.
    void SetTree(Ref<BehaviourTreeAsset> tree);
    /// Uses a tree described in code.
    void SetTree(TreeNodeDef root);
    SharedVariables& Variables() { return _variables; }
    const SharedVariables& Variables() const { return _variables; }
    template <class T>
    bool SetVariable(std::string_view name, T value) {
        return _variables.Set<T>(name, std::move(value));
    }
    template <class T>
    std::shared_ptr<SharedVariable<T>> FindVariable(std::string_view name) const {
        return _variables.Find<T>(name);
    }

    void EnableBehaviour() { SetEnabled(true); }
    void DisableBehaviour() { SetEnabled(false); }
    /// The status of the last tick's root; the tree starts again after it finishes when `restartWhenComplete`.
    TaskStatus Status() const { return _status; }
    /// Runs one tick now (the frame's update does this).
    void Tick();

    template <class T>
    T* FindTask(std::string_view nodeName) const {
        return _runner ? dynamic_cast<T*>(_runner->FindTask(nodeName)) : nullptr;
    }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Build();

    Ref<BehaviourTreeAsset> _asset;
    std::unique_ptr<TreeNodeDef> _codeTree;
    bool _restartWhenComplete = true;
    SharedVariables _variables;
    std::unique_ptr<BehaviourTreeRunner> _runner;
    TaskStatus _status = TaskStatus::Inactive;
};

}  // namespace engine

SCRAPSTORM_ENUM_NAMES(engine::AbortType, {0, "None"}, {1, "Self"}, {2, "LowerPriority"}, {3, "Both"});
SCRAPSTORM_ENUM_NAMES(engine::VariableKind, {0, "Bool"}, {1, "Int"}, {2, "Float"}, {3, "Vec3"}, {4, "String"},
                      {5, "Object"});
SCRAPSTORM_ENUM_NAMES(engine::TaskStatus, {0, "Inactive"}, {1, "Failure"}, {2, "Success"}, {3, "Running"});
