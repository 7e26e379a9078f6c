// Damaged save files: every truncation and many seeded mutations of a full record must load or fail cleanly.
#include "foundation/profile/player_data_codec.h"
#include "foundation/profile/test_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace foundation {
namespace {

namespace nrbf = engine::nrbf;

/// Loads a damaged file: either a FormatError, or a record that then saves and loads back unchanged.
/// Any other exception, a crash or a hang fails the test.
bool LoadsCleanly(std::span<const std::byte> stream) {
    PlayerData data;
    try {
        data = DecodePlayerData(stream);
    } catch (const nrbf::FormatError&) {
        return false;
    }
    EXPECT_EQ(DecodePlayerData(EncodePlayerData(data)), data);
    return true;
}

TEST(SaveFileDamage, EveryTruncationFails) {
    auto stream = ReadTestFile("every-member.dat");
    ASSERT_GT(stream.size(), 1000u);
    for (std::size_t length = 0; length < stream.size(); ++length) {
        EXPECT_THROW(DecodePlayerData(std::span(stream).first(length)), nrbf::FormatError) << length;
    }
}

TEST(SaveFileDamage, SeededMutationsLoadOrFailCleanly) {
    const auto original = ReadTestFile("every-member.dat");
    constexpr int kMutants = 2000;
    constexpr std::int32_t kLengths[] = {0, 1, -1, 2, 255, 256, 65535, 1 << 20, 0x7FFFFFFF, INT32_MIN};
    std::mt19937 random(20240611);
    int loaded = 0;
    for (int i = 0; i < kMutants; ++i) {
        auto stream = original;
        std::uniform_int_distribution<std::size_t> at(0, stream.size() - 1);
        int edits = 1 + static_cast<int>(random() % 3);
        for (int e = 0; e < edits; ++e) {
            std::size_t position = at(random);
            switch (random() % 5) {
                case 0:
                    stream[position] ^= static_cast<std::byte>(1u << (random() % 8));
                    break;
                case 1:
                    stream[position] = static_cast<std::byte>(random() & 0xFF);
                    break;
                case 2: {  // a length or id field: an int32 of a telling value
                    std::int32_t value = kLengths[random() % std::size(kLengths)];
                    std::size_t start = std::min(position, stream.size() - sizeof(value));
                    std::memcpy(stream.data() + start, &value, sizeof(value));
                    break;
                }
                case 3:
                    stream.erase(stream.begin() + static_cast<std::ptrdiff_t>(position));
                    break;
                default:
                    stream.insert(stream.begin() + static_cast<std::ptrdiff_t>(position),
                                  static_cast<std::byte>(random() & 0xFF));
                    break;
            }
        }
        if (LoadsCleanly(stream))
            ++loaded;
    }
    // Flips inside numbers and strings keep the file readable; most structural damage does not.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, kMutants);
}

}  // namespace
}  // namespace foundation
