// Reads a file of tests/data whole.
#pragma once

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>
#include "test_paths.h"

namespace foundation {

// Opens the named file under the test data directory in binary mode, drains its stream into
// characters and copies those into bytes; a file that cannot be opened comes back as an empty
// vector.
inline std::vector<std::byte> ReadTestFile(std::string_view name) {
    std::ifstream file(std::filesystem::path(SCRAPSTORM_TEST_DATA_DIR) / name, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    if (!chars.empty())
        std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

}  // namespace foundation
