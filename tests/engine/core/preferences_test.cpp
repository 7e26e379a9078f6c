// The engine's own preferences: typed values survive a save and a load of the same file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/preferences.h"

namespace engine {
namespace {

TEST(PreferencesTest, ValuesKeepTheirTypesThroughASaveAndALoad) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "scrapstorm_preferences_test.json";
    std::filesystem::remove(path);
    Preferences::Load(path.string());
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("sessionNumber", 2.0f);
    Preferences::SetString("version", "1.4.4");
    ASSERT_TRUE(Preferences::Save());

    Preferences::Load(path.string());
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetFloat("sessionNumber"), 2.0f);
    EXPECT_EQ(Preferences::GetString("version"), "1.4.4");
    EXPECT_FALSE(Preferences::HasKey("missing"));
    Preferences::DeleteAll();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
