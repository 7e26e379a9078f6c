/*
 * Keeps service settings as JSON in two layers, defaults and loaded, and answers reads from a
 * third value, the two merged. A load, merge or change of defaults parses its text first, then
 * updates one layer and recomputes the merged value, so broken text throws before anything has
 * changed. Reads walk a dotted path through the merged value and convert what they find. All of it
 * lives in one process-wide state without locking.
 */
#include "platform/service_settings.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace platform {
namespace {

using Json = nlohmann::json;

struct State {
    Json defaults = Json::object();
    Json loaded = Json::object();
    Json effective = Json::object();
    std::set<std::string, std::less<>> warned;
    engine::Subject<> changed;
};

State& Settings() {
    static State state;
    return state;
}

Json ParseObject(std::string_view text, std::string_view what) {
    // With exceptions turned off, the parser returns a discarded value for bad text, which is then
    // reported as ServiceSettingsError.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        throw ServiceSettingsError(fmt::format("{} is not valid JSON", what));
    if (!value.is_object())
        throw ServiceSettingsError(fmt::format("{} is not a JSON object", what));
    return value;
}

void Recompute() {
    State& state = Settings();
    Json effective = state.defaults;
    // Loaded wins over defaults: {"a":{"x":1,"y":2}} patched with {"a":{"y":3}} gives x 1 and y 3.
    // A null in the loaded layer removes the default of that name.
    effective.merge_patch(state.loaded);
    state.effective = std::move(effective);
    state.warned.clear();
    // Published last, so a listener that reads settings sees the new values.
    state.changed.Publish();
}

/// The value at a dotted path, or nullptr.
const Json* Find(std::string_view path) {
    // The returned pointer leads into the merged value, so it must not be kept past the next
    // Recompute or Reset. An empty path gives the whole object.
    const Json* node = &Settings().effective;
    while (!path.empty()) {
        size_t dot = path.find('.');
        // For "ads.fill" the first pass takes "ads" and leaves "fill"; the second finds no dot and
        // takes the rest. A key that itself contains a dot cannot be reached.
        std::string_view key = path.substr(0, dot);
        if (!node->is_object())
            return nullptr;
        auto it = node->find(key);
        if (it == node->end())
            return nullptr;
        node = &*it;
        path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return node;
}

template <class T>
bool Convert(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            return false;
        out = value.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (value.is_number_integer()) {
            int64_t number = value.get<int64_t>();
            if (number < INT32_MIN || number > INT32_MAX)
                return false;
            out = static_cast<int>(number);
        } else if (value.is_number_float()) {
            double number = value.get<double>();
            // 3.0 is accepted as 3 and 3.5 refused; the range check comes before the cast, which
            // is undefined for values that do not fit.
            if (number != std::floor(number) || number < INT32_MIN || number > INT32_MAX)
                return false;
            out = static_cast<int>(number);
        } else {
            return false;
        }
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number())
            return false;
        out = value.get<double>();
    } else {
        if (!value.is_string())
            return false;
        out = value.get<std::string>();
    }
    return true;
}

// Chosen by pointer type alone; the argument is not read, so Get can pass null.
constexpr const char* TypeName(bool*) {
    return "true or false";
}
constexpr const char* TypeName(int*) {
    return "a whole number";
}
constexpr const char* TypeName(double*) {
    return "a number";
}
constexpr const char* TypeName(std::string*) {
    return "a text";
}

}  // namespace

void ServiceSettings::Load(const std::string& path) {
    if (path.empty()) {
        LoadText("{}");
        return;
    }
    std::optional<std::string> text = engine::files::Read(path);
    if (!text)
        throw ServiceSettingsError(fmt::format("the services file '{}' cannot be read", path));
    Settings().loaded = ParseObject(*text, fmt::format("the services file '{}'", path));
    Recompute();
}

void ServiceSettings::LoadText(std::string_view json) {
    Settings().loaded = ParseObject(json, "the settings text");
    Recompute();
}

void ServiceSettings::Merge(std::string_view json) {
    Json patch = ParseObject(json, "the settings text");
    // A null here deletes the key from the loaded layer, so a default for it shows again.
    Settings().loaded.merge_patch(patch);
    Recompute();
}

void ServiceSettings::SetDefaults(std::string_view json) {
    Settings().defaults = ParseObject(json, "the default service settings");
    Recompute();
}

template <ServiceSettingType T>
T ServiceSettings::Get(std::string_view path, T fallback) {
    const Json* value = Find(path);
    if (!value)
        return fallback;
    T out{};
    if (Convert(*value, out))
        return out;
    State& state = Settings();
    // The insert succeeds only the first time, so a setting read every frame warns once until
    // Recompute clears the set.
    if (state.warned.insert(std::string(path)).second) {
        engine::Log::Warning("Service setting '{}' should be {}, not {}; using the default", path,
                             TypeName(static_cast<T*>(nullptr)), value->dump());
    }
    return fallback;
}

// The template's body is not in the header, so each type callers use needs an instantiation here,
// besides its Convert branch and TypeName.
template bool ServiceSettings::Get<bool>(std::string_view, bool);
template int ServiceSettings::Get<int>(std::string_view, int);
template double ServiceSettings::Get<double>(std::string_view, double);
template std::string ServiceSettings::Get<std::string>(std::string_view, std::string);

bool ServiceSettings::Has(std::string_view path) {
    return Find(path) != nullptr;
}

std::string ServiceSettings::JsonAt(std::string_view path) {
    const Json* value = Find(path);
    return value ? value->dump() : "null";
}

std::vector<std::string> ServiceSettings::Keys(std::string_view path) {
    std::vector<std::string> keys;
    const Json* value = Find(path);
    if (value && value->is_object()) {
        // The library's default JSON object is an ordered map, which is what makes the keys come
        // out sorted.
        for (const auto& [key, unused] : value->items())
            keys.push_back(key);
    }
    return keys;
}

std::string ServiceSettings::Dump() {
    return Settings().effective.dump();
}

engine::Subject<>& ServiceSettings::Changed() {
    return Settings().changed;
}

// Does not go through Recompute, so nothing is published to Changed.
void ServiceSettings::Reset() {
    State& state = Settings();
    state.defaults = Json::object();
    state.loaded = Json::object();
    state.effective = Json::object();
    state.warned.clear();
}

}  // namespace platform
