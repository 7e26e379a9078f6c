/*
 * Keeps one shared registry of component types, asset types, file loaders and event bindings, and
 * uses it to look up names, bind events and copy live object trees. Fields and operations are
 * found by running a component's Describe with a small visitor that catches the wanted name. Clone
 * works in three passes over the same tree: it builds objects and components, copies field values,
 * then binds events again from the recorded bindings. The map from originals to copies made in the
 * first pass lets the later two redirect references, so the order of the passes matters. Component
 * types must be registered before a tree that uses them is cloned.
 */
#include "engine/content/registry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/scene/scene.h"

namespace engine {

using namespace content_detail;

namespace {

// Three messages that start with "a" give "a (and 2 more)"; an empty list still gives a usable
// text.
std::string JoinMessages(const std::vector<std::string>& messages) {
    if (messages.empty())
        return "broken content";
    if (messages.size() == 1)
        return messages.front();
    return fmt::format("{} (and {} more)", messages.front(), messages.size() - 1);
}

}  // namespace

ContentError::ContentError(std::string message) : ContentError(std::vector<std::string>{std::move(message)}) {}

// The base class is initialised before the member, so JoinMessages reads the list before it is
// moved from.
ContentError::ContentError(std::vector<std::string> messages)
    : std::runtime_error(JoinMessages(messages)), _messages(std::move(messages)) {}

namespace content_detail {

// Built on the first call, so registration may run at any point of start-up, static initialisation
// included.
Registry& Registered() {
    static Registry registry;
    return registry;
}

// Returns a pointer into the registry's own table, or null for an unregistered name.
const ComponentEntry* FindComponentType(std::string_view name) {
    auto& types = Registered().componentTypes;
    auto it = types.find(name);
    return it == types.end() ? nullptr : &it->second;
}

// Cuts everything up to the last "::", so "engine::Button" reads "Button". If demangling fails,
// the raw type name is used.
std::string ReadableType(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the text was
    // copied; freeing null does nothing.
    std::free(demangled);
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {

/// Collects the operation of one name.
class OperationFinder final : public Fields {
public:
    explicit OperationFinder(std::string_view name) : _name(name) {}
    bool IsWriting() const override { return false; }
    bool found = false;
    Operation operation;

protected:
    void Visit(std::string_view, void*, const FieldType&, bool) override {}
    void VisitOperation(const Operation& candidate) override {
        if (!found && candidate.name == _name) {
            // A copy is needed because Fields::Method passes a local Operation that is gone once
            // VisitOperation returns. When a name is declared twice, the first one wins.
            operation = candidate;
            found = true;
        }
    }

private:
    std::string_view _name;
};

/// Finds the storage of the field of one name.
class FieldFinder final : public Fields {
public:
    explicit FieldFinder(std::string_view name) : _name(name) {}
    bool IsWriting() const override { return false; }
    void* value = nullptr;
    const FieldType* type = nullptr;

protected:
    void Visit(std::string_view name, void* field, const FieldType& fieldType, bool) override {
        if (!value && name == _name) {
            value = field;
            type = &fieldType;
        }
    }

private:
    std::string_view _name;
};

}  // namespace

// The operation found belongs to this one instance, since its invoke holds the target pointer that
// Describe passed. When nothing matches, the output argument is left untouched.
bool FindOperation(Component& component, std::string_view name, Operation& operation) {
    OperationFinder finder(name);
    component.Describe(finder);
    if (finder.found)
        operation = std::move(finder.operation);
    return finder.found;
}

// The type must be an Event field, as other kinds have no bindEvent. The listener is added with
// the target component as its owner, not the component that holds the event.
void BindOperation(void* event, const FieldType& type, Component& owner, const Operation& operation,
                   std::shared_ptr<const BoundArguments> arguments) {
    auto invoke = operation.invoke;
    std::function<void(std::span<const void* const>)> listener;
    if (arguments) {
        // Constant arguments replace whatever the event sends. The captured shared pointer keeps
        // their storage alive as long as the listener.
        listener = [invoke, arguments](std::span<const void* const>) { invoke(arguments->pointers); };
    } else if (operation.parameters.empty()) {
        // An operation without parameters can follow an event of any signature; the event's values
        // are dropped.
        listener = [invoke](std::span<const void* const>) { invoke({}); };
    } else {
        // The event's arguments pass straight through by position. InvokeWith casts each pointer
        // without a check, so the caller must already have matched their number and types.
        listener = invoke;
    }
    type.bindEvent(event, &owner, std::move(listener));
}

// Records are filed under the component that holds the event, which is where BindAgain looks them
// up.
void RecordBinding(const Component& component, BindingRecord record) {
    Registry& registry = Registered();
    // Records of destroyed components are dropped whenever the table has doubled since the last sweep.
    if (registry.bindings.size() > 2 * registry.bindingsAtLastPrune + 64) {
        // The table counts components, not records. The first sweep comes when it holds more than
        // 64; if 50 survive, the next waits until it holds more than 164.
        std::erase_if(registry.bindings, [](const auto& entry) { return !Object::IsAlive(entry.first); });
        registry.bindingsAtLastPrune = registry.bindings.size();
    }
    registry.bindings[component.Handle()].push_back(std::move(record));
}

// Follows a path from the component down to one field's storage. The steps "rows", index 2,
// "onPress" find the list, take its third element, then search that struct. A path that doesn't
// fit, or an empty one, gives null pointers. The result points into the component, so resizing a
// list on the path can invalidate it.
std::pair<void*, const FieldType*> FindField(Component& component, const std::vector<FieldStep>& steps) {
    void* value = nullptr;
    const FieldType* type = nullptr;
    for (const FieldStep& step : steps) {
        // An index of zero or more selects a list element and the step's name is ignored; a
        // negative index marks a named field.
        if (step.index >= 0) {
            if (!type || type->kind != FieldKind::List || static_cast<size_t>(step.index) >= type->size(value))
                return {};
            value = type->at(value, static_cast<size_t>(step.index));
            type = type->element;
            continue;
        }
        FieldFinder finder(step.name);
        if (!type) {
            component.Describe(finder);
        } else if (type->kind == FieldKind::Struct) {
            type->describe(value, finder);
        } else {
            return {};
        }
        if (!finder.value)
            return {};
        value = finder.value;
        type = finder.type;
    }
    return {value, type};
}

}  // namespace content_detail

// Registration ---------------------------------------------------------------------------------------------------

void Content::RegisterComponentType(std::string name, const std::type_info& type, ComponentFactory factory) {
    Registry& registry = Registered();
    auto it = registry.componentTypes.find(name);
    if (it != registry.componentTypes.end() && *it->second.type != type)
        throw std::logic_error(fmt::format("Two component types are registered as '{}'", name));
    // The name is copied here before the next line moves it. A type registered under two names can
    // be created by both, but ComponentTypeName reports the later one.
    registry.componentNames[std::type_index(type)] = name;
    registry.componentTypes[std::move(name)] = {&type, factory};
}

void Content::RegisterAssetType(std::string name, const std::type_info& type, AssetFactory factory) {
    Registry& registry = Registered();
    auto it = registry.assetTypes.find(name);
    if (it != registry.assetTypes.end() && *it->second.type != type)
        throw std::logic_error(fmt::format("Two asset types are registered as '{}'", name));
    registry.assetTypes[std::move(name)] = {&type, factory};
}

void Content::RegisterLoader(std::string extension, AssetLoader loader) {
    auto& loaders = Registered().loaders;
    // Registering an extension again replaces its loader, so each extension has at most one entry.
    std::erase_if(loaders, [&](const auto& entry) { return entry.first == extension; });
    loaders.emplace_back(std::move(extension), std::move(loader));
}

std::string_view Content::ComponentTypeName(const Component& component) {
    auto& names = Registered().componentNames;
    // Looks up the dynamic type exactly: a class derived from a registered one is not found unless
    // it is registered itself.
    auto it = names.find(std::type_index(typeid(component)));
    return it == names.end() ? std::string_view() : std::string_view(it->second);
}

void Content::ThrowWrongType(std::string_view path, const Asset& asset, const std::type_info& wanted) {
    throw ContentError(
        fmt::format("asset '{}' is a {}, not a {}", path, ReadableType(typeid(asset)), ReadableType(wanted)));
}

// Copying --------------------------------------------------------------------------------------------------------

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

/// Lists a component's (or a struct's) fields in Describe order.
class FieldList final : public Fields {
public:
    struct Item {
        std::string_view name;
        void* value;
        const FieldType* type;
    };
    std::vector<Item> items;
    bool IsWriting() const override { return false; }

protected:
    void Visit(std::string_view name, void* value, const FieldType& type, bool) override {
        items.push_back({name, value, &type});
    }
};

void CopyValue(void* to, const void* from, const FieldType& type, const CopyMap& map);

/// Writes each field of the copy from the original's field of the same name.
class FieldCopier final : public Fields {
public:
    FieldCopier(const FieldList& from, const CopyMap& map) : _from(from), _map(map) {}
    bool IsWriting() const override { return true; }

protected:
    void Visit(std::string_view name, void* value, const FieldType& type, bool) override {
        for (const auto& item : _from.items) {
            // Each C++ type has a single static FieldType, so comparing addresses proves that both
            // fields store the same type. A field without a match keeps the value the copy was
            // built with.
            if (item.name == name && item.type == &type) {
                CopyValue(value, item.value, type, _map);
                return;
            }
        }
    }

private:
    const FieldList& _from;
    const CopyMap& _map;
};

void CopyValue(void* to, const void* from, const FieldType& type, const CopyMap& map) {
    switch (type.kind) {
        case FieldKind::Reference: {
            Object* target = type.getReference(from);
            // A target inside the copied tree is swapped for its copy; one outside it stays shared
            // with the original.
            if (auto it = map.find(target); target && it != map.end())
                target = it->second;
            type.setReference(to, target);
            break;
        }
        case FieldKind::List: {
            void* source = const_cast<void*>(from);
            size_t count = type.size(from);
            // Resizing comes first because at() needs existing elements and their addresses may
            // move when the list grows.
            type.resize(to, count);
            for (size_t i = 0; i < count; ++i)
                CopyValue(type.at(to, i), type.at(source, i), *type.element, map);
            break;
        }
        case FieldKind::Struct: {
            FieldList fields;
            type.describe(const_cast<void*>(from), fields);
            FieldCopier copier(fields, map);
            type.describe(to, copier);
            break;
        }
        case FieldKind::Event:
            break;  // content-bound listeners are bound again from their records
        default:
            type.copy(to, from);
    }
}

using ComponentPairs = std::vector<std::pair<Component*, Component*>>;

void CopyStructure(const SceneObject& from, SceneObject& to, CopyMap& map, ComponentPairs& pairs) {
    // Every object and component enters the map before any field is copied, so a reference may
    // point forwards, backwards or up the tree.
    map[&from] = &to;
    to.SetActive(from.IsActiveSelf());
    to.SetLayer(from.Layer());
    to.SetTag(from.Tag());
    to.SetLocalPose(from.LocalPosition(), from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    for (const auto& component : from.Components()) {
        if (component->IsDestroying())
            continue;
        std::string_view name = Content::ComponentTypeName(*component);
        if (name.empty()) {
            throw ContentError(fmt::format("cannot copy '{}': its {} is not a registered component", from.Path(),
                                           ReadableType(typeid(*component))));
        }
        auto copy = FindComponentType(name)->factory();
        copy->SetEnabled(component->IsEnabled());
        Component& attached = to.Attach(std::move(copy));
        map[component.get()] = &attached;
        pairs.emplace_back(component.get(), &attached);
    }
    for (SceneObject* child : from.Children()) {
        if (!child->IsDestroying())
            CopyStructure(*child, to.CreateChild(child->Name()), map, pairs);
    }
}

void BindAgain(Component& original, Component& copy, const CopyMap& map) {
    auto& bindings = Registered().bindings;
    auto it = bindings.find(original.Handle());
    if (it == bindings.end())
        return;
    // Copied because RecordBinding below inserts into this same table and may sweep it, which
    // could invalidate the iterator.
    std::vector<BindingRecord> records = it->second;
    for (const BindingRecord& record : records) {
        Object* target = Object::Find(record.target);
        if (auto mapped = map.find(target); target && mapped != map.end())
            target = mapped->second;
        auto* component = dynamic_cast<Component*>(target);
        auto [event, type] = FindField(copy, record.steps);
        Operation operation;
        // A binding is skipped without an error when its target is gone or its event or operation
        // can't be found. The event path is resolved on the copy, so list elements must have been
        // copied by then.
        if (!component || !event || !FindOperation(*component, record.operation, operation))
            continue;
        BindOperation(event, *type, *component, operation, record.arguments);
        BindingRecord again = record;
        // Recording the new target lets the copy be cloned in turn with its bindings intact.
        again.target = component->Handle();
        RecordBinding(copy, std::move(again));
    }
}

}  // namespace

SceneObject& Content::Clone(const SceneObject& original, SceneObject* parent) {
    auto root = std::make_unique<SceneObject>(original.Name());
    CopyMap map;
    ComponentPairs pairs;
    CopyStructure(original, *root, map, pairs);
    for (auto& [from, to] : pairs) {
        FieldList fields;
        from->Describe(fields);
        FieldCopier copier(fields, map);
        to->Describe(copier);
    }
    for (auto& [from, to] : pairs)
        BindAgain(*from, *to, map);
    if (parent) {
        // Until this point the unique pointer owns the whole copy, so an exception in any earlier
        // pass destroys it before it joins a scene.
        SceneObject* raw = root.release();
        raw->SetParent(parent, false);
        return *raw;
    }
    // Without a parent the original's scene is preferred, then the active one.
    Scene* scene = original.GetScene() ? original.GetScene() : Scenes::Active();
    if (!scene)
        throw std::logic_error("Clone needs a parent or a loaded scene");
    return scene->AddRoot(std::move(root));
}

}  // namespace engine
