// The world's robot, effect, projectile, box and prop templates and their sounds load with the game's own types.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "foundation/data/level_tables.h"
#include "foundation/presentation/audio_event.h"
#include "test_paths.h"

namespace world::testing {
namespace {

/// Content paths (without ".json") of every file under one folder of the content root.
std::vector<std::string> PathsUnder(const std::string& folder) {
    const std::string root = SCRAPSTORM_CONTENT_DIR;
    std::vector<std::string> paths;
    // The iterator throws if the folder does not exist, which fails the test; an existing folder
    // without .json files gives an empty list instead.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "/" + folder)) {
        const std::string file = entry.path().generic_string();
        // The 6 cut from the length is the slash after the root plus the five characters of
        // ".json". With root "/c", the file "/c/templates/boxes/a.json" (25 characters) gives 17
        // characters from index 3: "templates/boxes/a".
        if (file.ends_with(".json"))
            paths.push_back(file.substr(root.size() + 1, file.size() - root.size() - 6));
    }
    return paths;
}

using WorldContentTest = testing_support::GameContentTest;

TEST_F(WorldContentTest, EveryRobotEffectProjectileBoxAndPropTemplateBuilds) {
    for (const char* folder :
         {"templates/robots", "templates/effects", "templates/projectiles", "templates/boxes", "templates/props"}) {
        const std::vector<std::string> paths = PathsUnder(folder);
        // Without this check an empty folder would pass, as the loop below would have nothing to
        // load.
        EXPECT_FALSE(paths.empty()) << folder;
        for (const std::string& path : paths) {
            // LoadTemplate is given the name without the leading folder: "templates/boxes/a"
            // becomes "boxes/a".
            const std::string name = path.substr(std::string("templates/").size());
            EXPECT_NO_THROW(engine::Content::LoadTemplate(name)) << name;
        }
    }
    // Unlike the templates, sounds are listed by hand, so a new one is covered only once it is
    // added here.
    for (const char* sound :
         {"audio/hit", "audio/robot_voice", "audio/robot_crack", "audio/robot_death", "audio/explosion",
          "audio/box_break", "audio/loot", "audio/shot_hit", "audio/prop_whir", "audio/prop_wind", "audio/prop_saw",
          "audio/prop_spring", "audio/prop_void_open", "audio/prop_void_hum", "audio/prop_thud"})
        EXPECT_NO_THROW(engine::Content::Load<foundation::AudioEvent>(sound)) << sound;
    EXPECT_NO_THROW(engine::Content::Load<foundation::InteractablesConfig>("props/interactables"));
}

}  // namespace
}  // namespace world::testing
