/*
 * Holds typed settings in one in-memory store that the getters, setters, Load and Save share.
 * Setters store the value, mark the store dirty and then tell the subscribers. Load replaces the
 * contents and remembers the path, which Save needs before it can write anything. The disk is
 * touched only by Load and Save, so a change lasts beyond the process only once Save has
 * succeeded.
 */
#include "engine/core/preferences.h"

#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Store {
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    bool dirty = false;
    Subject<std::string> changed;
};

Store& State() {
    static Store store;
    return store;
}

// The stored type must match exactly, with no conversion: a key set as the int 3 and read as a
// float gives the fallback.
template <class T>
T Get(std::string_view key, T fallback) {
    auto& values = State().values;
    auto it = values.find(key);
    if (it == values.end())
        return fallback;
    if (const T* value = std::get_if<T>(&it->second))
        return *value;
    return fallback;
}

void Set(std::string_view key, Value value) {
    Store& store = State();
    // Replaces any earlier value, even one of another type.
    store.values[std::string(key)] = std::move(value);
    store.dirty = true;
    // Published last, so a subscriber that reads the key back gets the new value.
    store.changed.Publish(std::string(key));
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback);
}
float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}
std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback));
}
void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
bool Preferences::HasKey(std::string_view key) {
    return State().values.contains(key);
}

void Preferences::DeleteKey(std::string_view key) {
    auto& values = State().values;
    auto it = values.find(key);
    // An absent key leaves the dirty flag as it was, so it causes no write.
    if (it == values.end())
        return;
    values.erase(it);
    State().dirty = true;
}

void Preferences::DeleteAll() {
    State().values.clear();
    State().dirty = true;
}

Subject<std::string>& Preferences::Changed() {
    return State().changed;
}

void Preferences::Load(const std::string& path) {
    Store& store = State();
    store.values.clear();
    // Remembered before the read, so that a later Save can create a file that is missing now.
    store.path = path;
    store.dirty = false;
    auto text = files::Read(path);
    if (!text)
        return;
    try {
        // Each value keeps its type: {"key": {"int": 3}}, {"float": 0.5} or {"string": "x"}.
        // The parsed document must outlive the loop: items() only refers to it.
        const nlohmann::json document = nlohmann::json::parse(*text);
        for (const auto& [key, entry] : document.items()) {
            if (entry.contains("int")) {
                store.values[key] = entry.at("int").get<int>();
            } else if (entry.contains("float")) {
                store.values[key] = entry.at("float").get<float>();
            } else if (entry.contains("string")) {
                store.values[key] = entry.at("string").get<std::string>();
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("Preferences:: The file '{}' is unreadable and is ignored: {}", path, error.what());
        // Drops the entries stored before the error, so a broken file never leaves half its
        // settings behind.
        store.values.clear();
    }
}

bool Preferences::Save() {
    Store& store = State();
    // Having nothing to write, or no path yet, counts as success.
    if (!store.dirty || store.path.empty())
        return true;
    nlohmann::json document = nlohmann::json::object();
    for (auto& [key, value] : store.values) {
        if (auto* i = std::get_if<int>(&value)) {
            document[key] = {{"int", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            document[key] = {{"float", *f}};
        } else {
            document[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    try {
        files::WriteDurably(store.path, document.dump(1));
        // Cleared only after the write returns, so a failed save is tried again by the next call.
        store.dirty = false;
        return true;
    } catch (const FileError& error) {
        Log::Warning("Preferences:: Failed to save: {}", error.what());
        return false;
    }
}

}  // namespace engine
