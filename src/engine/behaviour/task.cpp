/*
 * Keeps one map from type names to task factories, from which the runner makes its leaf tasks, and
 * supplies the shared parts of Task and a conditional that compares two bools.
 */
#include "engine/behaviour/task.h"

#include <map>

#include "engine/behaviour/behaviour_tree.h"

namespace engine {

namespace {
std::map<std::string, TaskRegistry::Factory, std::less<>>& Factories() {
    // Built on first use, so registration during static initialisation finds a ready map.
    static std::map<std::string, TaskRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void Task::Describe(Fields&) {}

SceneObject& Task::Owner() const {
    return _tree->Owner();
}

void CompareSharedBool::Describe(Fields& fields) {
    fields.Required("variable", _variable);
    fields.Optional("value", _value);
}

TaskStatus CompareSharedBool::OnUpdate() {
    return _variable.Value() == _value.Value() ? TaskStatus::Success : TaskStatus::Failure;
}

void TaskRegistry::Register(std::string typeName, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Factories()[std::move(typeName)] = std::move(factory);
}

std::unique_ptr<Task> TaskRegistry::Create(std::string_view typeName) {
    auto& factories = Factories();
    auto found = factories.find(typeName);
    return found == factories.end() ? nullptr : found->second();
}

bool TaskRegistry::Has(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

}  // namespace engine
