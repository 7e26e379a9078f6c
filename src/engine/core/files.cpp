/*
 * Reads, replaces and moves files through POSIX calls and std::filesystem. Writing goes through a
 * temporary file, a flush, a rename and a folder sync, in that order. Failed writes throw
 * FileError, while reads, queries and moves report failure in their return value.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace engine::files {
namespace {

std::string gDataFolder = ".";

// Reads errno, so callers that clean up first must save it and put it back.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw FileError(fmt::format("{} '{}': {}", what, path, std::strerror(errno)));
}

// Flushes the folder entry itself, making a rename or link durable. Best effort: failures are
// ignored, and an empty name means the current folder.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void CreateFolders(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error || !std::filesystem::is_directory(path)) {
        throw FileError(fmt::format("Cannot create folder '{}': {}", path, error ? error.message() : "not a folder"));
    }
}

void WriteDurably(const std::string& path, std::string_view data) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty())
        CreateFolders(folder);
    // The temporary sits in the same folder because rename is atomic only within one filesystem.
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        Fail("Cannot create", temporary);
    size_t written = 0;
    // A write may accept fewer bytes than asked: if 4 of 10 go through, the next call sends 6 from
    // offset 4. Empty data skips the loop and leaves an empty file.
    while (written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            Fail("Cannot write", temporary);
        }
        written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        Fail("Cannot flush", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        Fail("Cannot replace", path);
    }
    SyncFolder(folder);
}

std::optional<std::string> Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit on the buffer, not on the input, so it comes back as an
    // empty string.
    if (in.bad())
        return std::nullopt;
    return std::move(buffer).str();
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// Also returns false when the source is missing or the paths lie on different filesystems, since
// hard links cannot cross them.
bool MoveAside(const std::string& from, const std::string& to) {
    // link + unlink never replaces an existing file, unlike rename.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    SyncFolder(std::filesystem::path(to).parent_path().string());
    return true;
}

// An absolute name replaces the folder: "data" and "/a" give "/a".
std::string Join(std::string_view folder, std::string_view name) {
    return (std::filesystem::path(folder) / std::filesystem::path(name)).string();
}

const std::string& DataFolder() {
    return gDataFolder;
}

void SetDataFolder(std::string folder) {
    gDataFolder = std::move(folder);
}

}  // namespace engine::files
