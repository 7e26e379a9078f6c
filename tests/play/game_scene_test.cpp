// The real game scene under the playtest driver: it starts behind its cover, the lobby's PLAY button sinks and
// answers a tap, and a picture of the lobby stays within the drawing budget.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/ui/loading_screens.h"
#include "playtest/driver.h"

namespace {

using Json = nlohmann::json;

// The drawing budget of a fight, which the lobby must leave room under.
constexpr int kMaxTriangles = 30'000;
constexpr int kMaxDrawCalls = 150;
constexpr int kShotWidth = 540;
constexpr int kShotHeight = 960;
// Longer than the cover's minimum time plus its fade.
constexpr double kCoverSeconds = 3;

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("scrapstorm_game_scene_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        playtest::DriverSettings settings;
        settings.dataDir = (_folder / "data").string();
        settings.clock = "2026-03-02T12:00:00Z";
        _driver = std::make_unique<playtest::Driver>(settings);
    }

    void TearDown() override {
        _driver.reset();
        std::filesystem::remove_all(_folder);
    }

    Json Run(const std::string& command) {
        Json answer = Json::parse(_driver->Execute(command));
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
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

    static engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = engine::Scenes::Active()->Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }

    /// Pooled sounds playing the event at `path` now.
    static int PlayingSounds(const std::string& path) {
        engine::Ref<foundation::AudioEvent> event = engine::Content::Load<foundation::AudioEvent>(path);
        int playing = 0;
        for (engine::SceneObject* root : engine::Scenes::Active()->Roots()) {
            std::vector<foundation::AudioObject*> objects;
            root->GetComponentsInChildren(objects, false);
            for (foundation::AudioObject* object : objects)
                playing += object->Event() == event.TryGet() && object->MimicSource().IsPlaying() ? 1 : 0;
        }
        return playing;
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

    std::filesystem::path _folder;
    std::unique_ptr<playtest::Driver> _driver;
};

TEST_F(GameSceneTest, StartsBehindItsCoverWhichHidesOnceTheLaunchHasRun) {
    Run("wait 0.1");
    auto* cover = Find("StartCover").GetComponent<foundation::StartLoadingScreen>();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsWaiting());
    EXPECT_TRUE(TextVisible("Loading…"));
    EXPECT_FALSE(Pressable("Play")) << "the cover lets a finger through to the lobby";

    Run("wait " + std::to_string(kCoverSeconds));
    EXPECT_FALSE(cover->IsWaiting());
    EXPECT_FALSE(Find("StartCover/Panel").IsActiveSelf());
    EXPECT_FALSE(TextVisible("Loading…"));
    EXPECT_TRUE(TextVisible("SCRAPSTORM"));
    EXPECT_TRUE(Pressable("Play"));
    EXPECT_FALSE(Find("LevelCover/Panel").IsActiveSelf());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, PlayButtonSinksWhilePressedAndAnswersATapWithASoundAndGetReady) {
    Run("wait " + std::to_string(kCoverSeconds));
    const Json play = PressableButton("Play");
    ASSERT_FALSE(play.is_null()) << "PLAY is not pressable";
    EXPECT_EQ(play["text"], "PLAY");

    auto* face = Find("Canvas/Lobby/Play/Face").GetComponent<engine::RectTransform>();
    const float restY = face->AnchoredPosition().y;
    Run("down 0 " + play["x"].dump() + " " + play["y"].dump());
    EXPECT_LT(face->AnchoredPosition().y, restY) << "the face does not sink while pressed";
    EXPECT_EQ(PlayingSounds("audio/ui_click"), 0);

    Run("up 0");
    EXPECT_EQ(face->AnchoredPosition().y, restY);
    EXPECT_EQ(PlayingSounds("audio/ui_click"), 1);
    Run("wait 0.05");
    EXPECT_GT(Find("Canvas/Lobby/Play").LocalScale().x, 1.0f) << "no pulse on the tapped button";

    Run("wait 1");
    EXPECT_TRUE(TextVisible("Get ready!"));
    EXPECT_FALSE(TextVisible("PLAY"));
    EXPECT_FALSE(Pressable("Play"));
    EXPECT_EQ(Find("Canvas/Lobby/Play").LocalScale().x, 1.0f);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(GameSceneTest, LobbyPictureIsFullSizeWithinTheDrawingBudget) {
    Run("wait " + std::to_string(kCoverSeconds));
    const std::filesystem::path shot = _folder / "lobby.png";
    Json stats = Run("shot " + shot.string());
    EXPECT_EQ(PngSize(shot), std::make_pair(uint32_t(kShotWidth), uint32_t(kShotHeight)));
    EXPECT_GT(stats["triangles"].get<int>(), 0);
    EXPECT_LE(stats["triangles"].get<int>(), kMaxTriangles);
    EXPECT_GT(stats["drawCalls"].get<int>(), 0);
    EXPECT_LE(stats["drawCalls"].get<int>(), kMaxDrawCalls);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
