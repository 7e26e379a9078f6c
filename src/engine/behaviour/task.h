// Behaviour-tree tasks: the leaves that game code writes, and the registry that content names them through.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour/shared_variables.h"
#include "engine/content/fields.h"

namespace engine {

class BehaviourTree;
class SceneObject;

/// The result of a tick. The numbers are part of the contract with game code.
enum class TaskStatus : int {
    Inactive = 0,  ///< not run yet
    Failure = 1,
    Success = 2,
    Running = 3,
};

/// A leaf of a tree. OnStart runs when it becomes active, OnUpdate on every tick while it is, and OnEnd exactly once
/// when it stops: by finishing, or when the tree aborts or disables it (even from inside its own update).
class Task {
public:
    virtual ~Task() = default;

    /// Declares the fields content may set (Shared<T> fields bind to the tree's variables by name).
    virtual void Describe(Fields& fields);
    /// Conditionals are the tasks that conditional aborts re-evaluate.
    virtual bool IsConditional() const { return false; }

    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() = 0;
    virtual void OnEnd() {}

    /// The tree that runs this task and its scene object.
    BehaviourTree& Tree() const { return *_tree; }
    SceneObject& Owner() const;
    const std::string& NodeName() const { return _nodeName; }

private:
    friend class BehaviourTreeRunner;
    BehaviourTree* _tree = nullptr;
    std::string _nodeName;
};

/// A task that tests something and usually finishes in the tick it starts.
class Conditional : public Task {
public:
    bool IsConditional() const override { return true; }
};

/// Succeeds while a shared bool holds the value it is compared with: the gate a tree puts before a branch that
/// game code switches on and off ("CompareSharedBool", fields `variable` and `value`).
class CompareSharedBool final : public Conditional {
public:
    void Describe(Fields& fields) override;
    TaskStatus OnUpdate() override;

private:
    Shared<bool> _variable;
    Shared<bool> _value{true};
};

/// Makes tasks by the type name that content uses.
class TaskRegistry {
public:
    using Factory = std::function<std::unique_ptr<Task>()>;
    static void Register(std::string typeName, Factory factory);
    template <class T>
    static void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    /// A new task of that type, or nullptr when none is registered.
    static std::unique_ptr<Task> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
};

}  // namespace engine
