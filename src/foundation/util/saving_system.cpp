/*
 * Turns described records into JSON text and back. A record's describe function names its fields
 * to a visitor: JsonWriter collects them into an object, JsonReader sets them from one. Both pass
 * each value to ToJson or FromJson, which switch on the field's kind and recurse for lists and
 * structs, with a fresh visitor for each nested struct. The ordered JSON type keeps keys in the
 * order they were described.
 */
#include "foundation/util/saving_system.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace foundation::detail {
namespace {

using Json = nlohmann::ordered_json;

// Goes through the shortest text that reads back as the same float, so 0.1f is saved as 0.1;
// widening it directly would give 0.10000000149011612.
double ShortFloat(float value) {
    return std::stod(fmt::format("{}", value));
}

// Reads count floats in a row from values, so a caller passing the address of a first member
// relies on the others following it in memory.
Json VectorJson(const float* values, const char* const* names, int count) {
    Json json = Json::object();
    for (int i = 0; i < count; ++i)
        json[names[i]] = ShortFloat(values[i]);
    return json;
}

void ReadVector(const Json& json, float* values, const char* const* names, int count) {
    for (int i = 0; i < count; ++i) {
        // A component missing from the JSON keeps its present value.
        if (json.contains(names[i]))
            values[i] = json.at(names[i]).get<float>();
    }
}

constexpr const char* kXyzw[] = {"x", "y", "z", "w"};
constexpr const char* kRgba[] = {"r", "g", "b", "a"};

// Declared ahead because the visitors call these functions and these create visitors for nested
// structs.
Json ToJson(void* value, const engine::FieldType& type);
void FromJson(const Json& json, void* value, const engine::FieldType& type);

/// Writes each field of a record into a JSON object.
class JsonWriter final : public engine::Fields {
public:
    Json object = Json::object();
    // Writing is meant from the record's side: saving only reads the record, so this is false here
    // and true in JsonReader.
    bool IsWriting() const override { return false; }

protected:
    void Visit(std::string_view name, void* value, const engine::FieldType& type, bool) override {
        // Events leave no key at all, whereas a reference is saved as a key holding null.
        if (type.kind == engine::FieldKind::Event)
            return;
        object[std::string(name)] = ToJson(value, type);
    }
};

/// Sets each field of a record that the JSON object names; fields it does not name keep their values.
class JsonReader final : public engine::Fields {
public:
    explicit JsonReader(const Json& json) : _json(json) {}
    bool IsWriting() const override { return true; }

protected:
    void Visit(std::string_view name, void* value, const engine::FieldType& type, bool) override {
        auto found = _json.find(std::string(name));
        if (found == _json.end() || type.kind == engine::FieldKind::Event)
            return;
        FromJson(*found, value, type);
    }

private:
    // Held by reference, so the JSON value must outlive the reader.
    const Json& _json;
};

Json ToJson(void* value, const engine::FieldType& type) {
    using engine::FieldKind;
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<bool*>(value);
        case FieldKind::Int32:
            return *static_cast<int32_t*>(value);
        case FieldKind::Int64:
            return *static_cast<int64_t*>(value);
        case FieldKind::Float:
            return ShortFloat(*static_cast<float*>(value));
        case FieldKind::Double:
            return *static_cast<double*>(value);
        case FieldKind::String:
            return *static_cast<std::string*>(value);
        case FieldKind::Vec2:
            return VectorJson(&static_cast<engine::Vec2*>(value)->x, kXyzw, 2);
        case FieldKind::Vec3:
            return VectorJson(&static_cast<engine::Vec3*>(value)->x, kXyzw, 3);
        case FieldKind::Vec4:
            return VectorJson(&static_cast<engine::Vec4*>(value)->x, kXyzw, 4);
        case FieldKind::Color:
            return VectorJson(&static_cast<engine::Color*>(value)->r, kRgba, 4);
        case FieldKind::Rotation: {
            const engine::Quat& q = *static_cast<engine::Quat*>(value);
            // Copied by name into x, y, z, w order, so the saved form does not depend on how the
            // quaternion lays out its members.
            const float values[] = {q.x, q.y, q.z, q.w};
            return VectorJson(values, kXyzw, 4);
        }
        case FieldKind::Enum:
            return type.getEnum(value);
        case FieldKind::Reference:
        case FieldKind::Event:
            return nullptr;
        case FieldKind::List: {
            Json list = Json::array();
            for (size_t i = 0, n = type.size(value); i < n; ++i)
                list.push_back(ToJson(type.at(value, i), *type.element));
            return list;
        }
        case FieldKind::Struct: {
            JsonWriter writer;
            type.describe(value, writer);
            return writer.object;
        }
    }
    return nullptr;
}

// A value of the wrong JSON type makes get throw an nlohmann exception, which ReadRecordJson
// translates. Null is accepted for strings, lists and structs.
void FromJson(const Json& json, void* value, const engine::FieldType& type) {
    using engine::FieldKind;
    switch (type.kind) {
        case FieldKind::Bool:
            *static_cast<bool*>(value) = json.get<bool>();
            return;
        case FieldKind::Int32:
            *static_cast<int32_t*>(value) = json.get<int32_t>();
            return;
        case FieldKind::Int64:
            *static_cast<int64_t*>(value) = json.get<int64_t>();
            return;
        case FieldKind::Float:
            *static_cast<float*>(value) = json.get<float>();
            return;
        case FieldKind::Double:
            *static_cast<double*>(value) = json.get<double>();
            return;
        case FieldKind::String:
            *static_cast<std::string*>(value) = json.is_null() ? std::string() : json.get<std::string>();
            return;
        case FieldKind::Vec2:
            ReadVector(json, &static_cast<engine::Vec2*>(value)->x, kXyzw, 2);
            return;
        case FieldKind::Vec3:
            ReadVector(json, &static_cast<engine::Vec3*>(value)->x, kXyzw, 3);
            return;
        case FieldKind::Vec4:
            ReadVector(json, &static_cast<engine::Vec4*>(value)->x, kXyzw, 4);
            return;
        case FieldKind::Color:
            ReadVector(json, &static_cast<engine::Color*>(value)->r, kRgba, 4);
            return;
        case FieldKind::Rotation: {
            engine::Quat& q = *static_cast<engine::Quat*>(value);
            // Starts from the current rotation so that components the JSON omits survive the
            // rebuild below.
            float values[] = {q.x, q.y, q.z, q.w};
            ReadVector(json, values, kXyzw, 4);
            // The constructor takes w first, hence index 3 before 0, 1 and 2.
            q = engine::Quat(values[3], values[0], values[1], values[2]);
            return;
        }
        case FieldKind::Enum:
            type.setEnum(value, json.get<int64_t>());
            return;
        // The saved null carries nothing to restore, so the field is left as it is.
        case FieldKind::Reference:
        case FieldKind::Event:
            return;
        case FieldKind::List: {
            // A null list empties the field, while a null struct below leaves its fields
            // unchanged.
            if (json.is_null()) {
                type.resize(value, 0);
                return;
            }
            // Sized before the loop so that every at(value, i) has an element to fill.
            type.resize(value, json.size());
            for (size_t i = 0; i < json.size(); ++i)
                FromJson(json.at(i), type.at(value, i), *type.element);
            return;
        }
        case FieldKind::Struct: {
            if (json.is_null())
                return;
            JsonReader reader(json);
            type.describe(value, reader);
            return;
        }
    }
}

}  // namespace

// Demangles the compiler's type name and joins its parts with dots: foundation::RangedInt becomes
// "foundation.RangedInt". If demangling fails, the raw name is used.
std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the buffer is released with free, after its text
    // was copied; free accepts null.
    std::free(demangled);
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            result += '.';
            // Steps over the second colon of the pair.
            ++i;
        } else {
            result += name[i];
        }
    }
    return result;
}

std::string WriteRecordJson(void* record, void (*describe)(void*, engine::Fields&)) {
    JsonWriter writer;
    describe(record, writer);
    return writer.object.dump();
}

// Returns false with the record untouched for blank text or a JSON null, and true once the fields
// were read. Anything else that does not fit throws std::runtime_error; fields set before the
// failing one keep their new values.
bool ReadRecordJson(std::string_view text, void* record, void (*describe)(void*, engine::Fields&)) {
    Json json;
    try {
        // Blank text is caught here because parse would throw on it.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
            return false;
        json = Json::parse(text);
        if (json.is_null())
            return false;
        // A std::runtime_error is not an nlohmann exception, so it passes the handler below with
        // its message unchanged.
        if (!json.is_object())
            throw std::runtime_error("the text is not a JSON object");
        JsonReader reader(json);
        describe(record, reader);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(std::string("Record JSON does not fit: ") + error.what());
    }
    return true;
}

}  // namespace foundation::detail
