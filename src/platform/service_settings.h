// The settings of the local service stand-ins: the --services file, merged at run time, read by path.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/signal.h"

namespace platform {

/// A settings text that cannot be read or is not a JSON object; the message says why.
class ServiceSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The value types a setting can be read as.
template <class T>
concept ServiceSettingType =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

/// Process-wide service settings: a defaults layer under the loaded and merged one. Every key is optional. Paths are
/// object keys joined by dots ("ads.fill"). Merging follows JSON merge patches: objects merge key by key, any other
/// value replaces, and null removes the key. Read on the game's thread only.
class ServiceSettings {
public:
    /// Replaces the loaded settings with the JSON object in `path`; an empty path means no settings. Throws
    /// ServiceSettingsError for a missing or broken file.
    static void Load(const std::string& path);
    /// Replaces the loaded settings with a JSON object text. Throws ServiceSettingsError.
    static void LoadText(std::string_view json);
    /// Merges a JSON object text into the loaded settings. Throws ServiceSettingsError and then changes nothing.
    static void Merge(std::string_view json);
    /// Replaces the defaults layer, which the loaded settings override key by key (the playtest's fixed region).
    static void SetDefaults(std::string_view json);

    /// The setting at `path` as T, or `fallback` when it is absent; a value of another type logs a warning once
    /// and gives `fallback`. Integral doubles read as int; any number reads as double.
    template <ServiceSettingType T>
    static T Get(std::string_view path, T fallback);
    static std::string Get(std::string_view path, const char* fallback) {
        return Get<std::string>(path, std::string(fallback));
    }
    static bool Has(std::string_view path);
    /// The value at `path` as a JSON text ("null" when absent), for sections a stand-in reads whole.
    static std::string JsonAt(std::string_view path);
    /// The keys of the object at `path`, sorted; empty when it is absent or not an object.
    static std::vector<std::string> Keys(std::string_view path);
    /// The whole effective settings as a JSON text.
    static std::string Dump();

    /// Published after every load, merge or change of defaults.
    static engine::Subject<>& Changed();
    /// Forgets the settings and the defaults (a fresh game in the same process); subscribers stay.
    static void Reset();
};

}  // namespace platform
