// The engine's key-value preferences, kept in one file in the data folder.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace engine {

/// Small persistent settings by key: whole numbers, floats and texts. Written by Save (at pause and on quit).
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Loads from `path` (missing or broken: starts empty, with a warning for a broken file).
    static void Load(const std::string& path);
    /// Writes the file durably if anything changed; logs and returns false on failure.
    static bool Save();
    /// Every change, with the key (the playtest journal listens).
    static Subject<std::string>& Changed();
};

}  // namespace engine
