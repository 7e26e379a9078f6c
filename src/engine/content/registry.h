// Internal to the content module: the type registries, the records of content-bound events, and the Describe
// helpers that loading and copying share.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/content.h"

namespace engine::content_detail {

/// One step of a field's path inside its component: a field name or a list index.
struct FieldStep {
    std::string name;
    int64_t index = -1;
};

/// Constant arguments of one binding, shared by its listener and by the listeners of copies.
struct BoundArguments {
    std::vector<std::shared_ptr<void>> values;
    std::vector<const void*> pointers;
};

/// A content-bound listener, kept so that Clone can bind the copy's event again.
struct BindingRecord {
    std::vector<FieldStep> steps;
    ObjectHandle target;
    std::string operation;
    std::shared_ptr<const BoundArguments> arguments;  // null: the event's own arguments (or none) are passed
};

struct ComponentEntry {
    const std::type_info* type = nullptr;
    std::unique_ptr<Component> (*factory)() = nullptr;
};

struct AssetEntry {
    const std::type_info* type = nullptr;
    std::unique_ptr<Asset> (*factory)() = nullptr;
};

/// The registries and the binding records of the process.
struct Registry {
    std::string root = "content";
    std::map<std::string, ComponentEntry, std::less<>> componentTypes;
    std::unordered_map<std::type_index, std::string> componentNames;
    std::map<std::string, AssetEntry, std::less<>> assetTypes;
    std::vector<std::pair<std::string, AssetLoader>> loaders;
    std::unordered_map<ObjectHandle, std::vector<BindingRecord>> bindings;
    size_t bindingsAtLastPrune = 0;
};

Registry& Registered();
const ComponentEntry* FindComponentType(std::string_view name);
/// A C++ type as a person reads it: the class name without namespaces.
std::string ReadableType(const std::type_info& type);

/// Finds the operation `name` on a component through its Describe.
bool FindOperation(Component& component, std::string_view name, Operation& operation);
/// Binds an event to an operation of `owner`, called with constant arguments (null: the event's own, or none).
void BindOperation(void* event, const FieldType& type, Component& owner, const Operation& operation,
                   std::shared_ptr<const BoundArguments> arguments);
void RecordBinding(const Component& component, BindingRecord record);
/// The storage of a field inside a component, found by its steps; {nullptr, nullptr} when there is none.
std::pair<void*, const FieldType*> FindField(Component& component, const std::vector<FieldStep>& steps);

}  // namespace engine::content_detail
