// File access: every file the game writes goes through WriteDurably.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Raised when a file cannot be written; the message names the path and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace files {

/// Writes `data` to `path` so that the old or the new content survives a crash at any moment: a temporary file
/// beside it, flushed to disk, then renamed over the old one. Creates missing folders. Throws FileError.
void WriteDurably(const std::string& path, std::string_view data);
/// The whole file, or nothing when it does not exist or cannot be read.
std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
/// Creates the folder and its parents; throws FileError.
void CreateFolders(const std::string& path);
/// Renames without replacing: fails (returns false) when `to` exists.
bool MoveAside(const std::string& from, const std::string& to);
std::string Join(std::string_view folder, std::string_view name);

/// The persistent data folder of the game, set once at start-up.
const std::string& DataFolder();
void SetDataFolder(std::string folder);

}  // namespace files
}  // namespace engine
