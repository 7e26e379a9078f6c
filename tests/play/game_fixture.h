// The real game under the playtest driver, on a data folder of its own: commands with their answers, the visible
// texts and buttons, objects of the active scene, and restarts on the same folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/data/level_tables.h"
#include "foundation/profile/player_profile.h"
#include "playtest/driver.h"

namespace play::testing {

using Json = nlohmann::json;

// The drawing budget of a fight.
constexpr int kMaxTriangles = 30'000;
constexpr int kMaxDrawCalls = 150;

class GameTest : public ::testing::Test {
protected:
    /// Where the wall clock of every run starts unless a test says otherwise.
    static constexpr const char* kStartClock = "2026-03-02T12:00:00Z";

    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("scrapstorm_play_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        Start();
    }

    void TearDown() override {
        _driver.reset();
        std::filesystem::remove_all(_folder);
    }

    /// Starts the game, or starts it again on the same data folder (the first is closed as its window would be),
    /// with the wall clock at `clock`.
    void Start(const std::string& clock = kStartClock) { StartIn(_folder / "data", {}, {}, clock); }
    /// Starts the game again on a data folder of its own, as a new player would.
    void StartAfresh() { StartIn(_folder / ("data" + std::to_string(++_freshStarts))); }
    /// Starts the game again on a record at the second level, whose lobby waits for a tap on play: the first level
    /// starts by itself as soon as it has loaded. The data folder and the service settings stay those of the run.
    void StartOnTheSecondLevel() {
        Run("level 2");
        Run("pause");
        StartIn(_dataDir, _servicesFile, _contentDir);
    }
    /// Starts the game with these service settings from its first frame, and on another content folder when given,
    /// with the wall clock at `clock`.
    void StartWithServices(const Json& services, const std::filesystem::path& contentDir = {},
                           const std::string& clock = kStartClock) {
        const std::filesystem::path file = _folder / "services.json";
        std::ofstream(file) << services.dump();
        StartIn(_folder / "data", file.string(), contentDir.string(), clock);
    }

    /// Runs a command and parses its answer, which must be one line of JSON.
    Json Answer(const std::string& command) {
        const std::string line = _driver->Execute(command);
        EXPECT_EQ(line.find('\n'), std::string::npos) << command << " answered more than one line";
        return Json::parse(line);
    }

    Json Run(const std::string& command) {
        Json answer = Answer(command);
        EXPECT_EQ(answer["ok"], true) << command << ": " << answer.dump();
        return answer;
    }

    /// The error lines logged since the game started.
    std::vector<std::string> Errors() { return Run("state")["errors"].get<std::vector<std::string>>(); }

    bool TextVisible(const std::string& text) {
        const Json screen = Run("screen");
        for (const Json& visible : screen["texts"]) {
            if (visible.get<std::string>() == text)
                return true;
        }
        return false;
    }

    /// The pressable button of that name as the screen lists it, or null.
    Json PressableButton(const std::string& name) {
        const Json screen = Run("screen");
        for (const Json& button : screen["buttons"]) {
            if (button["name"] == name)
                return button;
        }
        return nullptr;
    }

    bool Pressable(const std::string& name) { return !PressableButton(name).is_null(); }

    /// Passes the win screen as a player would, declining the multiplier and closing the interstitial, until the
    /// text shows; false when it never did within a minute.
    bool PassTheWinScreenUntil(const std::string& text) {
        constexpr int kLooks = 120;  // half a second each
        for (int look = 0; look < kLooks && !TextVisible(text); ++look) {
            for (const char* passing : {"NoThanks", "CloseAdvertisement"}) {
                if (Pressable(passing))
                    Run(std::string("tap ") + passing);
            }
            Run("wait 0.5");
        }
        return TextVisible(text);
    }

    static engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = engine::Scenes::Active()->Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }

    /// How many times the journal's entries show that hub subject published.
    static std::ptrdiff_t CountHub(const Json& journal, const std::string& subject) {
        return std::count_if(journal.begin(), journal.end(),
                             [&](const Json& entry) { return entry["kind"] == "hub" && entry["name"] == subject; });
    }

    /// The coins of the reward popups in the journal's entries, as the bot takes them (without a multiplier): the
    /// daily bonus and the journey pay their first rewards while the bot follows their tutorials.
    static int64_t RewardedCoins(const Json& journal) {
        int64_t coins = 0;
        for (const Json& entry : journal) {
            if (entry["kind"] == "hub" && entry["name"] == "RewardRecieved" && entry["data"]["Type"] == 1)
                coins += entry["data"]["Amount"].get<int64_t>();
        }
        return coins;
    }

    /// Where the level of that asset stands in the play order, counted from 1 as `level N` counts.
    static int PlayNumberOf(const std::string& asset) {
        const auto order = engine::Content::Load<foundation::LocationOrderConfig>("config/levels/location_order");
        const auto wanted = engine::Content::Load<foundation::LevelData>(asset);
        int number = 0;
        for (int32_t location = 0; location < order->LocationsCount(); ++location) {
            const foundation::LocationConfig& levels = *order->GetLocation(location);
            for (int32_t index = 0; index < levels.LevelsCount(); ++index) {
                ++number;
                if (levels.GetLevel(index).Get() == wanted.Get())
                    return number;
            }
        }
        throw std::runtime_error(asset + " is not in the play order");
    }

    /// Width and height from a PNG file's header.
    static std::pair<uint32_t, uint32_t> PngSize(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> header(24);
        in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()));
        auto word = [&](size_t at) {
            return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   uint32_t(header[at + 3]);
        };
        return {word(16), word(20)};
    }

    /// Runs frames until the condition holds, for at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        for (double waited = 0; waited < seconds; waited += playtest::Driver::kFrameSeconds) {
            if (condition())
                return true;
            _driver->Step();
        }
        return condition();
    }

    /// Draws the frame; the answer carries its triangles and draw calls.
    Json Shot(const std::string& name) { return Run("shot " + (_folder / (name + ".png")).string()); }

    std::filesystem::path _folder;
    std::unique_ptr<playtest::Driver> _driver;

private:
    void StartIn(const std::filesystem::path& dataDir, const std::string& servicesFile = {},
                 const std::string& contentDir = {}, const std::string& clock = kStartClock) {
        StartInFirstScene(dataDir, servicesFile, contentDir, clock);
        // The game opens in the kit's first scene; the tests of the game start where the game scene comes in.
        constexpr double kGameSceneLimitSeconds = 30;
        if (!RunUntil([] { return engine::Scenes::Find("game") != nullptr; }, kGameSceneLimitSeconds))
            throw std::runtime_error("the game scene did not come in");
    }

protected:
    /// Starts the game and stays in its first scene; `servicesFile` is a service settings file, or empty.
    void StartInFirstScene(const std::filesystem::path& dataDir, const std::string& servicesFile = {},
                           const std::string& contentDir = {}, const std::string& clock = kStartClock) {
        _driver.reset();
        _dataDir = dataDir;
        _servicesFile = servicesFile;
        _contentDir = contentDir;
        playtest::DriverSettings settings;
        settings.dataDir = dataDir.string();
        settings.servicesFile = servicesFile;
        settings.contentDir = contentDir;
        settings.clock = clock;
        _driver = std::make_unique<playtest::Driver>(settings);
        if (_craftLabTutorialPassed)
            foundation::PlayerProfile::SetCraftLabTutorialPassed(true);
    }

    /// The player has passed the craft-lab tutorial's merge, so that a lobby past the level that opens the lab is the
    /// plain lobby the play tests of other screens expect; the craft lab's own play tests clear it to meet its
    /// introduction.
    bool _craftLabTutorialPassed = true;

private:
    int _freshStarts = 0;
    std::filesystem::path _dataDir;
    std::string _servicesFile;
    std::string _contentDir;
};

}  // namespace play::testing
