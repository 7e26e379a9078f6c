// The real engine on the level test world: the game scene with the level flow and the player, and a world of two
// levels along one line. A journal lists every hub subject published.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "foundation/data/data_types.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/presentation_types.h"
#include "foundation/profile/player_profile.h"
#include "foundation/update/update_system.h"
#include "gameplay/levels/register_level_types.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/player_controller.h"
#include "test_paths.h"
#include "world/enemies/register_enemy_types.h"

namespace gameplay::testing {

class LevelWorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPatienceFrames = 60 * 20;

    void SetUp() override {
        char pattern[] = "/tmp/level-test-XXXXXX";
        _folder = ::mkdtemp(pattern);
        _previousFolder = engine::files::DataFolder();
        engine::files::SetDataFolder(_folder);
        foundation::PlayerProfile::Reset();
        foundation::Hub::ClearSubscribers();
        engine::Engine::Install({.contentRoot = SCRAPSTORM_TEST_DATA_DIR "/content/levels", .window = false});
        foundation::RegisterDataTypes();
        foundation::RegisterPresentationTypes();
        world::RegisterEnemyTypes();
        RegisterLevelTypes();
        foundation::UpdateSystem::Init();
        _observer = foundation::Hub::ObservePublishes(
            nullptr, [this](const foundation::HubSubjectInfo& subject, std::string_view) {
                journal.emplace_back(subject.Name());
            });
    }
    void TearDown() override {
        _observer.Dispose();
        engine::Engine::Shutdown();
        foundation::UpdateSystem::Reset();
        WorldLogic::Reset();
        foundation::Hub::ClearSubscribers();
        foundation::PlayerProfile::Reset();
        engine::files::SetDataFolder(_previousFolder);
        std::filesystem::remove_all(_folder);
    }

    /// Runs frames until the condition holds; fails the test when it never does.
    bool RunUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < kPatienceFrames; ++i) {
            if (condition())
                return true;
            engine::Frame::Run(kFrame);
        }
        ADD_FAILURE() << "gave up waiting";
        return false;
    }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            engine::Frame::Run(kFrame);
    }
    bool Published(std::string_view name) const {
        return std::find(journal.begin(), journal.end(), name) != journal.end();
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), name));
    }
    /// The journal from the first `from` on, only the subjects named.
    std::vector<std::string> Sequence(const std::vector<std::string>& names) const {
        std::vector<std::string> picked;
        for (const std::string& entry : journal) {
            if (std::find(names.begin(), names.end(), entry) != names.end())
                picked.push_back(entry);
        }
        return picked;
    }
    /// Loads the game scene and waits until the world's level is chosen and announced.
    void StartGame() {
        engine::Scenes::Load("game");
        RunUntil([this] { return Published("LevelLoadingCompleted"); });
    }

    std::vector<std::string> journal;

private:
    std::string _folder;
    std::string _previousFolder;
    engine::Subscription _observer;
};

}  // namespace gameplay::testing
