/*
 * Turns the JSON files under the content root into scene objects, templates and assets, and
 * reports content mistakes as ContentError messages that name the file and the place in it. A
 * scene or template is built in two stages: the Apply functions create the tree and collect
 * component values layer by layer, then Finish loads the values, resolves references, binds events
 * and checks rules, since a path may name an object created later. Assets have no tree, so their
 * fields load directly. Parsed files and loaded assets share one cache until Reset, and pending
 * values point into the parsed JSON, so a build must end before a Reset.
 */
#include "engine/content/content.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <map>

#include "engine/content/registry.h"
#include "engine/core/files.h"
#include "engine/scene/scene.h"

namespace engine {

using namespace content_detail;

namespace {

using Json = nlohmann::ordered_json;

/// One parsed file, kept for the messages that name it.
struct FileDoc {
    std::string display;  // "content/scenes/game.json"
    Json json;
};

/// What absolute paths start from: a template instance's root, or the roots of one scene file.
struct Scope {
    // Set for a template instance and null for a scene file, which uses "roots" instead;
    // FindObject tells the two kinds apart by this pointer.
    SceneObject* root = nullptr;
    // Not owned: the objects belong to the list that BuildScene returns. Absolute paths look up
    // their first part among these names.
    std::vector<SceneObject*> roots;
};

/// Where a value is written: the file, the path inside it for messages, and what its references start from.
struct Where {
    // Must be set before a Where reaches Fail, which reads the display name through it without a
    // test.
    const FileDoc* file = nullptr;
    std::string location;
    const Scope* scope = nullptr;  // null inside assets: they cannot refer to scene objects
    SceneObject* base = nullptr;   // relative paths start here
    // Filled in by Finish once the values are complete, and needed by Bind, which records a
    // binding under the component that holds the event.
    Component* component = nullptr;
    // The way from the component down to the field, by names and list positions, for example
    // "buttons", 1, "onClick". It goes into the record of a binding, while "location" is just for
    // messages.
    std::vector<FieldStep> steps;

    // Extends the message path but leaves "steps" alone, for JSON keys that are not described
    // fields. From "objects/Door", Key("active") gives "objects/Door.active"; from an empty
    // location it gives "active" without a leading dot.
    Where Key(std::string_view key) const {
        Where where = *this;
        where.location = location.empty() ? std::string(key) : fmt::format("{}.{}", location, key);
        return where;
    }
    // Extends both the message path and "steps", so use this rather than Key when going down into
    // a described field.
    Where Field(std::string_view name) const {
        Where where = Key(name);
        where.steps.push_back({std::string(name)});
        return where;
    }
    // The list counterpart of Field: "objects/Door:Mover.stops" becomes
    // "objects/Door:Mover.stops[2]", and the step it adds has an empty name and the index 2.
    Where Index(size_t index) const {
        Where where = *this;
        where.location += fmt::format("[{}]", index);
        where.steps.push_back({{}, static_cast<int64_t>(index)});
        return where;
    }
};

// Throws, so the code after a failed check can rely on that check having passed. With a location
// the text reads "content/scenes/game.json: objects/Door.active: message"; without one the middle
// part and its colon are left out.
[[noreturn]] void Fail(const Where& where, std::string_view message) {
    if (where.location.empty())
        throw ContentError(fmt::format("{}: {}", where.file->display, message));
    throw ContentError(fmt::format("{}: {}: {}", where.file->display, where.location, message));
}

/// One content value of a field and where it was written; a later layer replaces an earlier one.
struct FieldValue {
    std::string name;
    // Points into a cached FileDoc, so it holds until Content::Reset drops the documents.
    const Json* value = nullptr;
    // Kept for each value because one component can take values from a template and from the scene
    // that uses it, and the paths in those two files start from different scopes.
    Where where;
    // Set when a field takes this name; RejectUnknown reports the values where it is still false.
    bool used = false;
};

// A component whose values are gathered over all layers before any field is written. "fields" runs
// from the earliest layer to the latest, and FieldLoader reads it from the back. "declared" is the
// place that first attached the component, and is where missing fields and broken rules are
// reported.
struct PendingComponent {
    Component* component = nullptr;
    Where declared;
    std::vector<FieldValue> fields;
};

// A scene path that waits until the whole tree exists. "value" is the address of the field itself,
// so a list or struct that holds the field must not be resized or moved before Resolve writes
// through it.
struct PendingReference {
    void* value = nullptr;
    const FieldType* type = nullptr;
    std::string path;
    Where where;
};

// One entry of an event's list of bindings, waiting for its target object to exist. Several of
// them can share the same "event" address, one for each entry of the list.
struct PendingBinding {
    void* event = nullptr;
    const FieldType* type = nullptr;
    const Json* node = nullptr;
    Where where;
};

/// Everything one build collects before it resolves, binds, checks and hands over its objects.
struct Build {
    // Held by pointer because a Where keeps the address of its Scope, which must not change while
    // this vector grows.
    std::vector<std::unique_ptr<Scope>> scopes;
    std::vector<PendingComponent> components;
    // Gives positions in "components" rather than pointers, which would go stale when that vector
    // reallocates.
    std::unordered_map<const Component*, size_t> componentIndex;
    std::vector<PendingReference> references;
    std::vector<PendingBinding> bindings;
    std::vector<std::string> stack;  // files being applied, to catch a template or include within itself

    Scope& NewScope(Scope scope) { return *scopes.emplace_back(std::make_unique<Scope>(scope)); }
};

/// Files and assets loaded from the content folder.
struct Loaded {
    // The unique_ptr keeps a FileDoc at one address, which the Where and FieldValue pointers into
    // it depend on.
    std::map<std::string, std::unique_ptr<FileDoc>, std::less<>> docs;
    // Keyed by path without extension. Templates share the map under a "templates/" prefix, so an
    // asset "crate" and a template "crate" do not collide.
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets;
    // The assets being loaded right now, outermost first. It lives here and not in Build because a
    // nested asset load has a Build of its own and could not see the outer one.
    std::vector<std::string> loadingAssets;
};

Loaded& Files() {
    static Loaded loaded;
    return loaded;
}

std::string Display(std::string_view relative) {
    std::string folder = std::filesystem::path(Registered().root).lexically_normal().filename().string();
    // A root written with a trailing slash has an empty last part after normalising:
    // "data/content/" needs the step up to its parent path to give "content".
    if (folder.empty())
        folder = std::filesystem::path(Registered().root).lexically_normal().parent_path().filename().string();
    return fmt::format("{}/{}", folder, relative);
}

std::string FullPath(std::string_view relative) {
    return files::Join(Registered().root, relative);
}

/// The parsed file, cached; a missing file fails at `from`, or names the file itself when there is none.
const FileDoc* Doc(const std::string& relative, const Where* from, std::string_view what, std::string_view name) {
    auto& docs = Files().docs;
    if (auto it = docs.find(relative); it != docs.end())
        return it->second.get();
    // A failed read or parse throws before anything is stored, so a later call tries the file
    // again.
    auto text = files::Read(FullPath(relative));
    if (!text) {
        if (from)
            Fail(*from, fmt::format("no {} '{}'", what, name));
        throw ContentError(fmt::format("{}: no such file", Display(relative)));
    }
    auto doc = std::make_unique<FileDoc>();
    doc->display = Display(relative);
    try {
        // The last two arguments make the parser throw on bad input and skip comments in the JSON.
        doc->json = Json::parse(*text, nullptr, true, true);
    } catch (const Json::parse_error& error) {
        throw ContentError(fmt::format("{}: not valid JSON: {}", doc->display, error.what()));
    }
    return docs.emplace(relative, std::move(doc)).first->second.get();
}

std::string_view Kind(const Json& value) {
    return value.type_name();
}

[[noreturn]] void Expected(const Json& value, const Where& where, std::string_view what) {
    Fail(where, fmt::format("expected {}, got {}", what, Kind(value)));
}

// Returns a reference into the JSON value, not a copy. Bind keeps a string_view of it, which holds
// as long as the cached document does.
const std::string& String(const Json& value, const Where& where) {
    if (!value.is_string())
        Expected(value, where, "a string");
    return value.get_ref<const std::string&>();
}

bool Bool(const Json& value, const Where& where) {
    if (!value.is_boolean())
        Expected(value, where, "true or false");
    return value.get<bool>();
}

// Accepts numbers the parser stored as integers, so 2.0 is refused even though its value is whole.
template <class T>
T Integer(const Json& value, const Where& where) {
    if (!value.is_number_integer())
        Expected(value, where, "an integer");
    // Non-negative integers are parsed as unsigned and are compared as uint64_t. 3000000000 fails
    // for int32_t, whose largest value is 2147483647, and a value above the int64_t range fails
    // here instead of turning negative in the cast below.
    if (value.is_number_unsigned() ? value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<T>::max())
                                   : (value.get<int64_t>() < std::numeric_limits<T>::min() ||
                                      value.get<int64_t>() > std::numeric_limits<T>::max()))
        Fail(where, "integer out of range");
    return static_cast<T>(value.get<int64_t>());
}

double Number(const Json& value, const Where& where) {
    if (!value.is_number())
        Expected(value, where, "a number");
    return value.get<double>();
}

// The length must match exactly; missing parts are not filled with zeros. An error in one part is
// reported at the location of the whole list.
template <int N>
glm::vec<N, float> Vector(const Json& value, const Where& where) {
    if (!value.is_array() || value.size() != N)
        Expected(value, where, fmt::format("a list of {} numbers", N));
    glm::vec<N, float> result;
    for (int i = 0; i < N; ++i)
        result[i] = static_cast<float>(Number(value[i], where));
    return result;
}

Color ReadColor(const Json& value, const Where& where) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Every character is checked before std::stoul, which stops quietly at the first one it
        // cannot read: "#12345g" has to fail and not be read as 0x12345. The cast to unsigned char
        // is needed because std::isxdigit is undefined for negative values.
        bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                   std::all_of(text.begin() + 1, text.end(),
                               [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
        if (!hex)
            Fail(where, fmt::format("'{}' is not a colour: write \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]", text));
        uint32_t rgba = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
        // Six digits get a full alpha byte appended: "#ff8000" is read as 0xff8000 and becomes
        // 0xff8000ff. Eight digits already end in their alpha and pass through as they are.
        return Color::FromHex(text.size() == 7 ? (rgba << 8) | 0xff : rgba);
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        Expected(value, where, "a colour");
    // Three numbers mean an opaque colour. The parts are taken as written, without a range check
    // or a division by 255.
    float alpha = value.size() == 4 ? static_cast<float>(Number(value[3], where)) : 1.0f;
    return {static_cast<float>(Number(value[0], where)), static_cast<float>(Number(value[1], where)),
            static_cast<float>(Number(value[2], where)), alpha};
}

// An enum with listed entries takes one of their names, spelled exactly; an enum without entries
// takes a plain integer. A wrong name fails with the full list of valid ones.
void ReadEnum(const Json& value, void* field, const FieldType& type, const Where& where) {
    auto entries = type.enumEntries();
    if (entries.empty()) {
        type.setEnum(field, Integer<int64_t>(value, where));
        return;
    }
    const std::string& name = String(value, where);
    for (const EnumEntry& entry : entries) {
        if (name == entry.name) {
            type.setEnum(field, entry.value);
            return;
        }
    }
    std::string names;
    for (const EnumEntry& entry : entries)
        names += fmt::format("{}{}", names.empty() ? "" : ", ", entry.name);
    Fail(where, fmt::format("no value '{}' (one of: {})", name, names));
}

// Declared ahead because loading is recursive: a field can name an asset or template, whose own
// fields go through ParseValue again.
Asset& LoadAssetAt(std::string_view path, const Where* from);
Template& LoadTemplateAt(std::string_view path, const Where* from);
void ParseValue(const Json& value, void* field, const FieldType& type, const Where& where, Build& build);

/// Loads the fields of one component, asset or struct from the values content gave for them.
class FieldLoader final : public Fields {
public:
    // Keeps references to all three arguments, so they must outlive the loader. It also changes
    // "values" by marking the entries that fields have taken.
    FieldLoader(std::vector<FieldValue>& values, const Where& declared, Build& build)
        : _values(values), _declared(declared), _build(build) {}
    bool IsWriting() const override { return true; }

    /// Fails on the first value that no field took, then on the first required field without a value: a misspelt
    /// name is reported as itself rather than as the field it was meant to set.
    void RejectUnknown() const {
        for (const FieldValue& value : _values) {
            if (!value.used)
                Fail(value.where.Key(value.name), "unknown field");
        }
        if (!_missing.empty())
            Fail(_declared.Field(_missing.front()), "missing required field");
    }

protected:
    void Visit(std::string_view name, void* field, const FieldType& type, bool required) override {
        // Searched from the back so that the latest layer wins: if a template gives speed 2 and
        // the scene gives speed 5, the scene's entry is met first.
        for (auto it = _values.rbegin(); it != _values.rend(); ++it) {
            if (it->name != name || it->used)
                continue;
            // Marks the overridden entries too, or RejectUnknown would report the template's speed
            // as an unknown field. An entry that is overridden is not parsed at all.
            for (FieldValue& same : _values)
                same.used = same.used || same.name == name;
            ParseValue(*it->value, field, type, it->where.Field(name), _build);
            return;
        }
        // A field without a value keeps what it already holds. A required one is noted and
        // reported later by RejectUnknown, so the caller must call that after Describe.
        if (required)
            _missing.emplace_back(name);
    }

private:
    std::vector<FieldValue>& _values;
    std::vector<std::string> _missing;
    const Where& _declared;
    Build& _build;
};

// Collects one layer without copying the JSON: the results point into "object", which must outlive
// them. "skip" leaves out a key that is not a field, such as the "type" of a component or asset.
std::vector<FieldValue> ValuesOf(const Json& object, const Where& where, std::string_view skip = {}) {
    std::vector<FieldValue> values;
    for (const auto& [key, value] : object.items()) {
        if (key != skip)
            values.push_back({key, &value, where});
    }
    return values;
}

// Loads a nested object with its own FieldLoader, so unknown and missing names are checked at this
// level as well. Since a single layer supplies the value, a scene that gives a struct replaces the
// template's whole struct and does not merge with it.
void LoadStruct(const Json& value, void* field, const FieldType& type, const Where& where, Build& build) {
    if (!value.is_object())
        Expected(value, where, "an object");
    Where inner = where;
    auto values = ValuesOf(value, inner);
    FieldLoader loader(values, inner, build);
    type.describe(field, loader);
    loader.RejectUnknown();
}

void LoadReference(const Json& value, void* field, const FieldType& type, const Where& where, Build& build) {
    // An explicit null clears the reference, which lets a scene remove one that its template sets.
    if (value.is_null()) {
        type.setReference(field, nullptr);
        return;
    }
    const std::string& path = String(value, where);
    if (type.assetReference) {
        // Assets load at once, unlike scene references, because they do not depend on the tree
        // being built. Templates have a loader of their own, so the target type decides which one
        // is called.
        Object* asset = *type.targetType == typeid(Template) ? static_cast<Object*>(&LoadTemplateAt(path, &where))
                                                             : static_cast<Object*>(&LoadAssetAt(path, &where));
        if (!type.accepts(asset))
            Fail(where, fmt::format("'{}' is a {}, not a {}", path, ReadableType(typeid(*asset)),
                                    ReadableType(*type.targetType)));
        type.setReference(field, asset);
        return;
    }
    // A null scope means the value stands in an asset, where there is no tree for a path to start
    // from.
    if (!where.scope)
        Fail(where, "an asset cannot refer to scene objects");
    // The target may not be created yet, so just the field's address and the path are noted;
    // Finish resolves them.
    build.references.push_back({field, &type, path, where});
}

// Writes one JSON value into the memory at "field", which must really hold the C++ type that
// type.kind names, since the casts are unchecked. Lists and structs recurse; scene references and
// events are queued in "build" for later.
void ParseValue(const Json& value, void* field, const FieldType& type, const Where& where, Build& build) {
    switch (type.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(field) = Bool(value, where);
            break;
        case FieldKind::Int32:
            *static_cast<int32_t*>(field) = Integer<int32_t>(value, where);
            break;
        case FieldKind::Int64:
            *static_cast<int64_t*>(field) = Integer<int64_t>(value, where);
            break;
        case FieldKind::Float:
            *static_cast<float*>(field) = static_cast<float>(Number(value, where));
            break;
        case FieldKind::Double:
            *static_cast<double*>(field) = Number(value, where);
            break;
        case FieldKind::String:
            *static_cast<std::string*>(field) = String(value, where);
            break;
        case FieldKind::Vec2:
            *static_cast<Vec2*>(field) = Vector<2>(value, where);
            break;
        case FieldKind::Vec3:
            *static_cast<Vec3*>(field) = Vector<3>(value, where);
            break;
        case FieldKind::Vec4:
            *static_cast<Vec4*>(field) = Vector<4>(value, where);
            break;
        case FieldKind::Color:
            *static_cast<Color*>(field) = ReadColor(value, where);
            break;
        // Written in JSON as three angles and stored as a quaternion.
        case FieldKind::Rotation:
            *static_cast<Quat*>(field) = math::Euler(Vector<3>(value, where));
            break;
        case FieldKind::Enum:
            ReadEnum(value, field, type, where);
            break;
        case FieldKind::Reference:
            LoadReference(value, field, type, where, build);
            break;
        case FieldKind::Struct:
            LoadStruct(value, field, type, where, build);
            break;
        case FieldKind::List:
            if (!value.is_array())
                Expected(value, where, "a list");
            // Sized once, before any element is parsed, because elements may queue their own
            // addresses in build.references or build.bindings and a later resize could move them.
            type.resize(field, value.size());
            for (size_t i = 0; i < value.size(); ++i)
                ParseValue(value[i], type.at(field, i), *type.element, where.Index(i), build);
            break;
        case FieldKind::Event:
            if (!where.scope)
                Fail(where, "events are bound only in scenes and templates");
            if (!value.is_array())
                Expected(value, where, "a list of bindings");
            for (size_t i = 0; i < value.size(); ++i) {
                Where at = where;
                // Extends the location but not "steps": the index picks a binding for the message,
                // while the steps must still lead to the event field itself.
                at.location += fmt::format("[{}]", i);
                build.bindings.push_back({field, &type, &value[i], at});
            }
            break;
    }
}

// Objects and templates ----------------------------------------------------------------------------------------

constexpr std::string_view kObjectKeys[] = {"name",  "active",     "layer",    "tag",      "position", "rotation",
                                            "scale", "components", "children", "template", "extends"};

// The part after the last slash: "props/crate" gives "crate", and "crate" stays as it is.
std::string Tail(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool ApplyObject(SceneObject& object, const Json& node, const Where& where, Build& build);

/// Builds the template's tree onto `object`; returns whether some file of it names the object (else the object
/// takes the last part of the template's path).
bool ApplyTemplate(SceneObject& object, const std::string& path, const Where* from, Build& build) {
    std::string relative = fmt::format("templates/{}.json", path);
    // The stack holds just the files now being applied, so using one template for two siblings is
    // fine, while a template that reaches itself through "extends", "template" or a child would
    // recurse without end and is refused.
    if (std::find(build.stack.begin(), build.stack.end(), relative) != build.stack.end()) {
        if (from)
            Fail(*from, fmt::format("template '{}' contains itself", path));
        throw ContentError(fmt::format("{}: the template contains itself", Display(relative)));
    }
    const FileDoc* doc = Doc(relative, from, "template", path);
    if (!doc->json.is_object())
        throw ContentError(fmt::format("{}: a template is one object", doc->display));
    build.stack.push_back(relative);
    const Json& node = doc->json;
    // This name is just for messages. A "name" that is not a string falls back to the path here
    // and is reported by ApplyObject.
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : Tail(path);
    // A new scope and base for the template's own values: "/" in its paths means this instance's
    // root, wherever the instance ends up in a scene.
    Where inner{doc, "objects/" + name, &build.NewScope({&object, {}}), &object};
    bool named = ApplyObject(object, node, inner, build);
    // With nested templates the outer call runs last, so an object that no file names ends up with
    // the last part of the outermost template's path.
    if (!named)
        object.SetName(Tail(path));
    // Not reached when something throws, which does no harm because the exception also abandons
    // the Build that owns the stack.
    build.stack.pop_back();
    return named;
}

void ApplyComponents(SceneObject& object, const Json& list, const Where& where, Build& build) {
    if (!list.is_array())
        Expected(list, where.Key("components"), "a list");
    // The components from earlier layers. Entries of this list are matched against these, not
    // against components the list itself adds.
    std::vector<Component*> before;
    for (const auto& component : object.Components())
        before.push_back(component.get());
    std::map<std::string, int, std::less<>> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        Where at = where;
        at.location += fmt::format(".components[{}]", i);
        const Json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type"))
            Fail(at, "a component needs a \"type\"");
        const std::string& typeName = String(entry["type"], at.Key("type"));
        const ComponentEntry* type = FindComponentType(typeName);
        if (!type)
            Fail(at, fmt::format("unknown component type '{}'", typeName));
        // Counts entries by type so that the nth entry of a type changes the nth existing
        // component of that type. If a template has two Light components, a scene list with three
        // Light entries changes both and attaches a third.
        int occurrence = seen[typeName]++;
        Component* target = nullptr;
        for (Component* existing : before) {
            // The order of the two tests matters: the count goes down only at components of the
            // same type, so others in between do not shift the match.
            if (typeid(*existing) == *type->type && occurrence-- == 0) {
                target = existing;
                break;
            }
        }
        Where fields = where;
        fields.location = fmt::format("{}:{}", where.location, typeName);
        if (!target) {
            target = &object.Attach(type->factory());
            build.componentIndex[target] = build.components.size();
            // "fields" is stored here before its component is set, so Finish sets it on "declared"
            // later.
            build.components.push_back({target, fields, {}});
        }
        fields.component = target;
        // Appends to the values of earlier layers, and FieldLoader depends on that order. at()
        // requires that a component found on the object was attached through this function in the
        // same build.
        auto& values = build.components[build.componentIndex.at(target)].fields;
        for (FieldValue& value : ValuesOf(entry, fields, "type"))
            values.push_back(std::move(value));
    }
}

void ApplyChildren(SceneObject& object, const Json& list, const Where& where, Build& build) {
    if (!list.is_array())
        Expected(list, where.Key("children"), "a list");
    // As with components, children are matched against those that earlier layers made: the nth
    // entry with a name changes the nth existing child of that name.
    std::vector<SceneObject*> before = object.Children();
    std::map<std::string, int, std::less<>> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& node = list[i];
        Where at = where;
        at.location += fmt::format(".children[{}]", i);
        if (!node.is_object())
            Expected(node, at, "an object");
        std::string name = node.contains("name") ? String(node["name"], at.Key("name")) : std::string();
        SceneObject* child = nullptr;
        if (!name.empty()) {
            int occurrence = seen[name]++;
            for (SceneObject* existing : before) {
                if (existing->Name() == name && occurrence-- == 0) {
                    child = existing;
                    break;
                }
            }
        }
        // An entry without a name cannot be matched and so adds a new child. "Object" is a first
        // name that a template may still replace in ApplyObject.
        if (!child)
            child = &object.CreateChild(name.empty() ? "Object" : name);
        Where inner = where;
        inner.location = fmt::format("{}/{}", where.location, name.empty() ? fmt::format("children[{}]", i) : name);
        // Relative paths in this entry start at the child, while "/" still uses the scope of the
        // file that is being read.
        inner.base = child;
        ApplyObject(*child, node, inner, build);
    }
}

/// Applies one layer of an object: its templates first, then its own keys. Returns whether a name was given.
bool ApplyObject(SceneObject& object, const Json& node, const Where& where, Build& build) {
    if (!node.is_object())
        Expected(node, where, "an object");
    // Checked before anything is applied, so a misspelt key is reported instead of being ignored.
    for (const auto& [key, value] : node.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
            Fail(where.Key(key), "unknown key");
    }
    bool named = false;
    // The order sets the priority: "extends" first, then "template" over it, then the object's own
    // keys over both. contains() must come before node[key], because a const JSON object may not
    // be indexed with a key it lacks.
    for (const char* key : {"extends", "template"}) {
        if (node.contains(key)) {
            Where at = where.Key(key);
            // The call stands to the left of ||, so it runs even when "named" is already true; the
            // other way round the second template would be skipped.
            named = ApplyTemplate(object, String(node[key], at), &at, build) || named;
        }
    }
    // Comes after the templates because ApplyTemplate may have renamed the object. The keys that
    // follow are likewise set only when present, so absent ones keep the template's values.
    if (node.contains("name")) {
        object.SetName(String(node["name"], where.Key("name")));
        named = true;
    }
    if (node.contains("active"))
        object.SetActive(Bool(node["active"], where.Key("active")));
    if (node.contains("layer"))
        object.SetLayer(Integer<int32_t>(node["layer"], where.Key("layer")));
    if (node.contains("tag"))
        object.SetTag(String(node["tag"], where.Key("tag")));
    if (node.contains("position"))
        object.SetLocalPosition(Vector<3>(node["position"], where.Key("position")));
    if (node.contains("rotation"))
        object.SetLocalRotation(math::Euler(Vector<3>(node["rotation"], where.Key("rotation"))));
    if (node.contains("scale"))
        object.SetLocalScale(Vector<3>(node["scale"], where.Key("scale")));
    if (node.contains("components"))
        ApplyComponents(object, node["components"], where, build);
    if (node.contains("children"))
        ApplyChildren(object, node["children"], where, build);
    return named;
}

// Resolving ------------------------------------------------------------------------------------------------------

SceneObject* FindObject(std::string_view path, const Where& where) {
    // Needs a non-null scope, which LoadReference and the event case of ParseValue check before
    // they queue anything. Returns null when nothing matches, and the caller words the error.
    const Scope& scope = *where.scope;
    SceneObject* found = nullptr;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        // In a template "/" alone is the instance's root and "/Arm/Hand" is looked up below it;
        // the root's own name is not part of the path.
        if (scope.root) {
            found = path.empty() ? scope.root : scope.root->Find(path);
        } else {
            size_t slash = path.find('/');
            std::string_view head = path.substr(0, slash);
            // In a scene file the first part names a root, as in "/Room/Door". Roots may share a
            // name, so the search goes on until one of them also contains the rest of the path.
            for (SceneObject* root : scope.roots) {
                if (root->Name() != head)
                    continue;
                found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
                if (found)
                    break;
            }
        }
    } else {
        found = where.base->Find(path);
    }
    // A template's references stay inside its instance.
    if (found && scope.root && found != scope.root && !found->IsChildOf(*scope.root))
        return nullptr;
    return found;
}

// Splits at the last colon: "/Room/Door:Mover" gives "/Room/Door" and "Mover". Without a colon the
// type part is empty, which Resolve takes as "no type given".
std::pair<std::string_view, std::string_view> SplitComponent(std::string_view path) {
    size_t colon = path.rfind(':');
    if (colon == std::string_view::npos)
        return {path, {}};
    return {path.substr(0, colon), path.substr(colon + 1)};
}

// Matches the exact type, so a component of a derived class is not found under its base's name. An
// unregistered name fails at once, while null means that the object has no such component.
Component* ComponentOfType(SceneObject& object, std::string_view typeName, const Where& where) {
    const ComponentEntry* type = FindComponentType(typeName);
    if (!type)
        Fail(where, fmt::format("unknown component type '{}'", typeName));
    for (const auto& component : object.Components()) {
        if (typeid(*component) == *type->type)
            return component.get();
    }
    return nullptr;
}

// Picks the target in one of three ways: the component named after the colon, else the object
// itself if the field accepts it, else the first component the field accepts. Give the type after
// a colon when an object has several that would fit.
void Resolve(const PendingReference& reference) {
    auto [path, typeName] = SplitComponent(reference.path);
    SceneObject* object = FindObject(path, reference.where);
    if (!object)
        Fail(reference.where, fmt::format("no object '{}'", path));
    const FieldType& type = *reference.type;
    Object* target = nullptr;
    if (!typeName.empty()) {
        target = ComponentOfType(*object, typeName, reference.where);
        if (!target)
            Fail(reference.where, fmt::format("no {} on '{}'", typeName, path));
        if (!type.accepts(target))
            Fail(reference.where, fmt::format("'{}' is not a {}", reference.path, ReadableType(*type.targetType)));
    } else if (type.accepts(object)) {
        target = object;
    } else {
        for (const auto& component : object->Components()) {
            if (type.accepts(component.get())) {
                target = component.get();
                break;
            }
        }
        if (!target)
            Fail(reference.where, fmt::format("'{}' has no {}", path, ReadableType(*type.targetType)));
    }
    type.setReference(reference.value, target);
}

// Compares descriptor addresses, not contents, so it depends on a type having a single FieldType.
// Lists of different length are unequal.
bool SameTypes(const std::vector<const FieldType*>& parameters, std::span<const FieldType* const> arguments) {
    return std::equal(parameters.begin(), parameters.end(), arguments.begin(), arguments.end());
}

std::shared_ptr<const BoundArguments> ConstantArguments(const Json& list, const Operation& operation,
                                                        const Where& where) {
    if (!list.is_array())
        Expected(list, where, "a list");
    if (list.size() != operation.parameters.size())
        Fail(where,
             fmt::format("'{}' takes {} arguments, not {}", operation.name, operation.parameters.size(), list.size()));
    auto arguments = std::make_shared<BoundArguments>();
    // A Build of its own, because Finish has already gone through the outer references and is
    // looping over the outer bindings when this runs.
    Build constants;
    for (size_t i = 0; i < list.size(); ++i) {
        const FieldType& type = *operation.parameters[i];
        arguments->values.push_back(type.make());
        ParseValue(list[i], arguments->values.back().get(), type, where.Index(i), constants);
        // Entry i of "pointers" is the address held by entry i of "values", so the two lists must
        // be filled together.
        arguments->pointers.push_back(arguments->values.back().get());
    }
    // All objects exist by now, so references in arguments can be resolved at once.
    for (const PendingReference& reference : constants.references)
        Resolve(reference);
    if (!constants.bindings.empty())
        Fail(where, "an argument cannot be an event");
    return arguments;
}

// Checks one binding and connects it: finds the target object, then the component and operation,
// then settles the arguments. It needs where.component to be set, which Finish does before the
// fields are loaded.
void Bind(const PendingBinding& binding) {
    const Json& node = *binding.node;
    const Where& where = binding.where;
    if (!node.is_object() || !node.contains("target") || !node.contains("operation"))
        Fail(where, "a binding reads {\"target\": path, \"operation\": name, \"component\"?, \"arguments\"?}");
    for (const auto& [key, value] : node.items()) {
        if (key != "target" && key != "operation" && key != "component" && key != "arguments")
            Fail(where.Key(key), "unknown key");
    }
    std::string_view path = String(node["target"], where.Key("target"));
    SceneObject* object = FindObject(path, where);
    if (!object)
        Fail(where.Key("target"), fmt::format("no object '{}'", path));
    const std::string& name = String(node["operation"], where.Key("operation"));
    Component* target = nullptr;
    Operation operation;
    if (node.contains("component")) {
        Where at = where.Key("component");
        const std::string& typeName = String(node["component"], at);
        // A named component type is looked up first, so the error can tell a missing component
        // from a missing operation.
        target = ComponentOfType(*object, typeName, at);
        if (!target)
            Fail(at, fmt::format("no {} on '{}'", typeName, path));
        if (!FindOperation(*target, name, operation))
            Fail(where.Key("operation"), fmt::format("{} has no operation '{}'", typeName, name));
    } else {
        // Without a "component" the first one that has the operation is taken, in the order the
        // object lists them.
        for (const auto& component : object->Components()) {
            if (FindOperation(*component, name, operation)) {
                target = component.get();
                break;
            }
        }
        if (!target)
            Fail(where.Key("operation"), fmt::format("no component of '{}' has an operation '{}'", path, name));
    }
    // Stays null when the binding gives no arguments. The operation must then take none, or take
    // exactly the types the event passes.
    std::shared_ptr<const BoundArguments> arguments;
    if (node.contains("arguments")) {
        arguments = ConstantArguments(node["arguments"], operation, where.Key("arguments"));
    } else if (!operation.parameters.empty() && !SameTypes(operation.parameters, binding.type->eventArguments)) {
        Fail(where,
             fmt::format("'{}' takes {} arguments: give them in \"arguments\"", name, operation.parameters.size()));
    }
    BindOperation(binding.event, *binding.type, *target, operation, arguments);
    // Stores the steps and the target's handle next to the live binding, so that the binding can
    // be traced back to the field that declared it.
    RecordBinding(*where.component, {where.steps, target->Handle(), name, arguments});
}

/// Reports a broken rule of a component or asset at the place that declared it.
class RuleChecker final : public Fields {
public:
    explicit RuleChecker(const Where& where) : _where(where) {}
    // Describe runs a second time with this visitor to state rules, not to take values, so it must
    // not change fields here.
    bool IsWriting() const override { return false; }

protected:
    // Records and lists of records state rules of their own: check those too.
    void Visit(std::string_view, void* value, const FieldType& type, bool) override { Descend(value, type); }
    // Throws through Fail, so the first broken rule ends the check.
    void ReportError(std::string_view message) override { Fail(_where, message); }

private:
    void Descend(void* value, const FieldType& type) {
        if (type.kind == FieldKind::Struct) {
            type.describe(value, *this);
        } else if (type.kind == FieldKind::List) {
            for (size_t i = 0; i < type.size(value); ++i)
                Descend(type.at(value, i), *type.element);
        }
    }

    const Where& _where;
};

// Runs once the whole tree exists. The order matters: loading the fields is what fills
// "references" and "bindings", and the rules come last so that they see resolved references and
// bound events.
void Finish(Build& build) {
    for (PendingComponent& pending : build.components) {
        Where declared = pending.declared;
        declared.component = pending.component;
        // Must happen before the loader runs, because queued bindings copy this Where and Bind
        // reads the component from the copy.
        for (FieldValue& value : pending.fields)
            value.where.component = pending.component;
        FieldLoader loader(pending.fields, declared, build);
        pending.component->Describe(loader);
        loader.RejectUnknown();
    }
    for (const PendingReference& reference : build.references)
        Resolve(reference);
    for (const PendingBinding& binding : build.bindings)
        Bind(binding);
    for (const PendingComponent& pending : build.components) {
        RuleChecker checker(pending.declared);
        pending.component->Describe(checker);
    }
}

// Builds a complete tree that is not yet in any scene. If a step throws, the unique_ptr destroys
// what was made so far.
std::unique_ptr<SceneObject> BuildTemplate(const std::string& path) {
    Build build;
    auto root = std::make_unique<SceneObject>(Tail(path));
    ApplyTemplate(*root, path, nullptr, build);
    Finish(build);
    return root;
}

SceneObject& Place(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    if (parent) {
        // The unique_ptr must let go first, or it would delete an object that is now part of the
        // parent's tree.
        SceneObject* raw = root.release();
        raw->SetParent(parent, false);
        return *raw;
    }
    // Without a parent the object becomes a root of the active scene, so calling this with neither
    // is an error of the caller and not of the content.
    Scene* scene = Scenes::Active();
    if (!scene)
        throw std::logic_error("Instantiate needs a parent or a loaded scene");
    return scene->AddRoot(std::move(root));
}

// Scenes -------------------------------------------------------------------------------------------------------

/// Adds the roots of one scene file (after those of the files it includes). Its references stay inside it.
void ApplySceneFile(std::string_view name, std::vector<std::unique_ptr<SceneObject>>& roots, Build& build,
                    const Where* from) {
    std::string relative = fmt::format("scenes/{}.json", name);
    // "from" is null just for the outermost call, where the stack is still empty, so this Fail has
    // a place to report whenever it is reached.
    if (std::find(build.stack.begin(), build.stack.end(), relative) != build.stack.end())
        Fail(*from, fmt::format("scene '{}' includes itself", name));
    const FileDoc* doc = Doc(relative, from, "scene", name);
    const Json& json = doc->json;
    // A scope for each file, so "/Door" in an included scene finds that file's roots and not those
    // of the scene that includes it.
    Scope& scope = build.NewScope({});
    Where top{doc, "", &scope, nullptr};
    if (!json.is_object())
        Expected(json, top, "an object with \"include\" and \"objects\"");
    for (const auto& [key, value] : json.items()) {
        if (key != "include" && key != "objects")
            Fail(top.Key(key), "unknown key");
    }
    build.stack.emplace_back(relative);
    // Includes come before the file's own objects, which puts their roots earlier in the list. A
    // file that is included twice side by side adds its roots twice.
    if (json.contains("include")) {
        const Json& includes = json["include"];
        if (!includes.is_array())
            Expected(includes, top.Key("include"), "a list");
        for (size_t i = 0; i < includes.size(); ++i) {
            Where at = top.Key("include");
            at.location += fmt::format("[{}]", i);
            ApplySceneFile(String(includes[i], at), roots, build, &at);
        }
    }
    if (json.contains("objects")) {
        const Json& objects = json["objects"];
        if (!objects.is_array())
            Expected(objects, top.Key("objects"), "a list");
        for (size_t i = 0; i < objects.size(); ++i) {
            const Json& node = objects[i];
            // Only picks a first name and the text for messages, so odd input is let through here
            // and reported by ApplyObject. The third object without a name is called "[2]" unless
            // a template names it.
            std::string objectName = node.is_object() && node.contains("name") && node["name"].is_string()
                                         ? node["name"].get<std::string>()
                                         : fmt::format("[{}]", i);
            auto& root = roots.emplace_back(std::make_unique<SceneObject>(objectName));
            // Registered before the object's keys are applied; the scope must know all roots of
            // the file by the time Finish resolves paths.
            scope.roots.push_back(root.get());
            ApplyObject(*root, node, Where{doc, "objects/" + objectName, &scope, root.get()}, build);
        }
    }
    build.stack.pop_back();
}

/// Content as the source of Scenes.
class ContentScenes final : public SceneSource {
public:
    std::vector<std::string> SceneNames() const override { return Content::SceneNames(); }
    // The Scene argument is not used: the roots are handed back to the caller and not added here.
    std::vector<std::unique_ptr<SceneObject>> Build(const std::string& name, Scene&) override {
        return Content::BuildScene(name);
    }
};

// Assets ---------------------------------------------------------------------------------------------------------

std::unique_ptr<Asset> ReadJsonAsset(const std::string& relative) {
    const FileDoc* doc = Doc(relative, nullptr, "asset", relative);
    Where top{doc, "", nullptr, nullptr};
    if (!doc->json.is_object() || !doc->json.contains("type"))
        Fail(top, "an asset is an object with a \"type\"");
    const std::string& typeName = String(doc->json["type"], top.Key("type"));
    auto& types = Registered().assetTypes;
    auto entry = types.find(typeName);
    if (entry == types.end())
        Fail(top.Key("type"), fmt::format("unknown asset type '{}'", typeName));
    std::unique_ptr<Asset> asset = entry->second.factory();
    // Needed by FieldLoader but stays empty: without a scope, scene references and non-null events
    // fail in ParseValue. That is why no Resolve or Bind step follows.
    Build build;
    auto values = ValuesOf(doc->json, top, "type");
    FieldLoader loader(values, top, build);
    asset->Describe(loader);
    loader.RejectUnknown();
    // Rules are checked after RejectUnknown, so a missing field is reported as such and not as a
    // broken rule.
    RuleChecker checker(top);
    asset->Describe(checker);
    return asset;
}

std::unique_ptr<Asset> ReadOtherAsset(std::string_view path, const Where* from) {
    // Loaders are tried in their registered order, and the first extension with a readable file
    // wins.
    for (const auto& [extension, loader] : Registered().loaders) {
        std::string relative = fmt::format("{}{}", path, extension);
        auto bytes = files::Read(FullPath(relative));
        if (!bytes)
            continue;
        try {
            // A ContentError passes on unchanged; other exceptions do not name the file, so they
            // are wrapped with its display path.
            return loader(FullPath(relative), *bytes);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& error) {
            throw ContentError(fmt::format("{}: {}", Display(relative), error.what()));
        }
    }
    if (from)
        Fail(*from, fmt::format("no asset '{}'", path));
    throw ContentError(fmt::format("{}: no such asset", Display(fmt::format("{}.json", path))));
}

// Returns the cached asset or loads it once. An asset enters the cache only after OnLoaded, so a
// failed load leaves nothing behind and the next request tries again.
Asset& LoadAssetAt(std::string_view path, const Where* from) {
    Loaded& loaded = Files();
    if (auto it = loaded.assets.find(path); it != loaded.assets.end())
        return *it->second;
    std::string key(path);
    auto& loading = loaded.loadingAssets;
    if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
        if (from)
            Fail(*from, fmt::format("asset '{}' refers to itself", path));
        throw ContentError(fmt::format("{}: the asset refers to itself", Display(key + ".json")));
    }
    loading.push_back(key);
    // Removes the entry on every way out, exceptions included. The list outlives a single load, so
    // a leftover entry would make the next attempt fail as "refers to itself".
    struct Pop {
        std::vector<std::string>& loading;
        ~Pop() { loading.pop_back(); }
    } pop{loading};
    std::string relative = key + ".json";
    // A .json file takes precedence over files for the registered loaders: with both "hit.json"
    // and "hit.wav" present, "hit" means the JSON.
    std::unique_ptr<Asset> asset =
        files::Exists(FullPath(relative)) ? ReadJsonAsset(relative) : ReadOtherAsset(path, from);
    asset->SetName(key);
    asset->OnLoaded();
    return *loaded.assets.emplace(key, std::move(asset)).first->second;
}

Template& LoadTemplateAt(std::string_view path, const Where* from) {
    Loaded& loaded = Files();
    std::string key = fmt::format("templates/{}", path);
    if (auto it = loaded.assets.find(key); it != loaded.assets.end())
        return static_cast<Template&>(*it->second);
    // Makes sure the file exists and parses before anything is cached, and reports a missing one
    // at the place that named it.
    Doc(key + ".json", from, "template", path);
    auto made = std::make_unique<Template>();
    made->SetName(std::string(path));
    Template& result = *made;
    // Cached before the trial build so that a template may refer to itself, such as a spawner that
    // holds its own template: the inner lookup finds this entry instead of starting over. Assets,
    // in contrast, refuse such a loop.
    loaded.assets.emplace(key, std::move(made));
    try {
        BuildTemplate(std::string(path));  // a broken template fails where it is first named, not when used
    } catch (...) {
        // Takes the early entry out again, so a broken template is not returned as loaded next
        // time.
        loaded.assets.erase(key);
        throw;
    }
    return result;
}

}  // namespace

// Public API -----------------------------------------------------------------------------------------------------

SceneObject& Template::Instantiate(SceneObject* parent) const {
    // Builds a fresh tree on each call. The parsed files come from the cache, so after the first
    // load this reads no files for them.
    return Place(BuildTemplate(Path()), parent);
}

// Position and rotation are in world space and replace those of the template's root.
SceneObject& Template::Instantiate(SceneObject* parent, const Vec3& position, const Quat& rotation) const {
    auto root = BuildTemplate(Path());
    if (parent) {
        // Turns the world pose into one relative to the parent. If the parent is turned by 90
        // degrees and the wanted rotation is the same 90 degrees, the local rotation is none.
        root->SetLocalPose(parent->InverseTransformPoint(position), glm::inverse(parent->Rotation()) * rotation);
    } else {
        root->SetLocalPose(position, rotation);
    }
    return Place(std::move(root), parent);
}

// The reset comes first because cached files and assets belong to the old folder. "source" is
// static because Scenes keeps its address after this call returns.
void Content::SetRoot(std::string folder) {
    static ContentScenes source;
    Reset();
    Registered().root = std::move(folder);
    Scenes::SetSource(&source);
}

const std::string& Content::Root() {
    return Registered().root;
}

// The path is relative to the root and has no extension, as in "audio/hit". The cache owns the
// asset, so the reference ends at the next Reset or SetRoot.
Asset& Content::LoadAsset(std::string_view path) {
    return LoadAssetAt(path, nullptr);
}

Ref<Template> Content::LoadTemplate(std::string_view path) {
    return Ref<Template>(&LoadTemplateAt(path, nullptr));
}

// Returns the names in the order of the file. A missing index gives an empty list, but one that
// exists and is malformed fails. Whether the named scenes exist is tested in ValidateAll, not
// here.
std::vector<std::string> Content::SceneNames() {
    const std::string relative = "scenes/index.json";
    if (!files::Exists(FullPath(relative)))
        return {};
    const FileDoc* doc = Doc(relative, nullptr, "scene list", relative);
    Where top{doc, "", nullptr, nullptr};
    if (!doc->json.is_object() || !doc->json.contains("scenes"))
        Fail(top, "the scene list reads {\"scenes\": [names in build order]}");
    const Json& list = doc->json["scenes"];
    if (!list.is_array())
        Expected(list, top.Key("scenes"), "a list");
    std::vector<std::string> names;
    for (size_t i = 0; i < list.size(); ++i)
        names.push_back(String(list[i], top.Key("scenes").Index(i)));
    return names;
}

// The caller owns the returned roots, which are finished but not yet in a scene. On an error
// nothing is returned and the partly built objects are destroyed.
std::vector<std::unique_ptr<SceneObject>> Content::BuildScene(std::string_view name) {
    Build build;
    std::vector<std::unique_ptr<SceneObject>> roots;
    ApplySceneFile(name, roots, build, nullptr);
    Finish(build);
    return roots;
}

// Loads everything below the root and throws one error with all the messages. A file stops at its
// first mistake, so more can appear once that is corrected, and a broken asset is reported again
// by each file that uses it.
void Content::ValidateAll() {
    namespace fs = std::filesystem;
    std::vector<std::string> messages;
    // Collects content errors and lets the loop go on; other exceptions end the validation.
    auto check = [&](auto&& load) {
        try {
            load();
        } catch (const ContentError& error) {
            messages.insert(messages.end(), error.Messages().begin(), error.Messages().end());
        }
    };
    const fs::path root(Registered().root);
    std::vector<fs::path> paths;
    if (fs::is_directory(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file())
                paths.push_back(entry.path().lexically_relative(root));
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the messages in the same order on
    // every run.
    std::sort(paths.begin(), paths.end());
    auto& loaders = Registered().loaders;
    for (const fs::path& path : paths) {
        std::string extension = path.extension().string();
        // Root-relative with forward slashes and no extension, the form the load functions expect:
        // "audio/hit.wav" becomes "audio/hit".
        std::string name = (path.parent_path() / path.stem()).generic_string();
        // Must be tested before the "scenes/" case below, which would otherwise try to build the
        // index as a scene.
        if (name == "scenes/index") {
            check([&] {
                for (const std::string& scene : SceneNames()) {
                    if (!files::Exists(FullPath(fmt::format("scenes/{}.json", scene))))
                        throw ContentError(fmt::format("{}: no scene '{}'", Display("scenes/index.json"), scene));
                }
            });
        } else if (extension == ".json" && name.starts_with("scenes/")) {
            // Drops the 7 characters of "scenes/", as the next case drops the 10 of "templates/",
            // because the called functions add the folder themselves.
            check([&] { BuildScene(name.substr(7)); });
        } else if (extension == ".json" && name.starts_with("templates/")) {
            check([&] { LoadTemplate(name.substr(10)); });
        } else if (extension == ".json" || std::any_of(loaders.begin(), loaders.end(),
                                                       [&](const auto& loader) { return loader.first == extension; })) {
            check([&] { LoadAsset(name); });
        }
    }
    if (!messages.empty())
        throw ContentError(std::move(messages));
}

// Destroys the cached assets and documents, so references from LoadAsset and pointers into parsed
// JSON end here. Registered types and loaders stay, which lets SetRoot go on with another folder.
void Content::Reset() {
    Loaded& loaded = Files();
    loaded.assets.clear();
    loaded.docs.clear();
    loaded.loadingAssets.clear();
    // The records of bindings go as well, and the prune counter must return to zero with them so
    // that it matches the empty list.
    Registered().bindings.clear();
    Registered().bindingsAtLastPrune = 0;
}

}  // namespace engine
