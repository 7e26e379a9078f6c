// The rooftops played in the real game: a level ridden from the lobby to its first stop where the robots come for
// an idle player, the bot's fight that breaks every robot before one arrives, the super-power button pressed through
// the in-level display, the record's level kept across a restart, and every stop of the location walked, its robots
// in view at their size and the picture within the drawing budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/render_system.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "gameplay/input/hand_input.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/player/super_power.h"
#include "playtest/game_view.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"

namespace play::testing {
namespace {

using engine::Ref;
using gameplay::ControlPoint;
using gameplay::PlayerController;

// A robot's head shell reaches this far above its head bone.
constexpr float kHeadTop = 0.45f;
// Far enough for a robot's walk and the death that follows its arrival.
constexpr double kRobotArrivalSeconds = 20;
constexpr double kStopSeconds = 10;
constexpr int kLevels = 4;

using RooftopsTest = GameTest;

gameplay::LevelLogic& CurrentLevel() {
    return *gameplay::WorldLogic::Instance()->CurrentLevel();
}

std::vector<Ref<world::Enemy>> StopEnemies(ControlPoint& stop) {
    std::vector<Ref<world::Enemy>> enemies;
    stop.GetEnemies(enemies);
    return enemies;
}

TEST_F(RooftopsTest, APlayedLevelRidesToItsFirstStopWhereTheRobotsComeForAnIdlePlayer) {
    // A new player's first level starts by itself.
    Run("lobby");
    EXPECT_EQ(Run("state")["level"]["number"], 1);
    EXPECT_FALSE(TextVisible("TAP TO PLAY"));
    // Level 4 shares its world with level 3 and rides on from it, as it does after a win; level 3 is built afresh
    // by a restart, as the level in play is not left by a jump.
    Run("level 3");
    Run("pause");
    Start();
    Run("level 4");
    Run("lobby");
    EXPECT_TRUE(TextVisible("LEVEL 4"));
    Run("journal");

    Ref<PlayerController> player = PlayerController::Instance();
    const engine::Vec3 from = player->Position();
    Run("tap Play");
    ASSERT_TRUE(RunUntil([&] { return player->IsMoving(); }, 1));
    Ref<ControlPoint> stop = CurrentLevel().GetFirstControlPoint();
    ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }, kStopSeconds));
    EXPECT_FALSE(player->IsMoving());
    EXPECT_GT(glm::length(player->Position() - from), 15.0f) << "the player did not ride round the turn";

    const std::vector<Ref<world::Enemy>> enemies = StopEnemies(*stop);
    ASSERT_FALSE(enemies.empty());
    std::vector<float> before;
    for (const auto& enemy : enemies)
        before.push_back(glm::length(enemy->Body().ModelRoot().Position() - player->Position()));
    Run("wait 2");
    for (size_t i = 0; i < enemies.size(); ++i) {
        ASSERT_TRUE(enemies[i]->IsAlive()) << "a robot left the fight as it came";
        EXPECT_LT(glm::length(enemies[i]->Body().ModelRoot().Position() - player->Position()), before[i] - 1)
            << "robot " << i << " does not come";
    }

    ASSERT_TRUE(RunUntil([&] { return !player->IsAlive(); }, kRobotArrivalSeconds)) << "the robots never reached";
    const Json journal = Run("journal")["entries"];
    EXPECT_GT(CountHub(journal, "EnemyAttack"), 0);
    EXPECT_GT(CountHub(journal, "PlayerDied"), 0);
    EXPECT_EQ(CountHub(journal, "LevelComplete"), 0);
    EXPECT_EQ(Run("state")["level"]["progress"], 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RooftopsTest, TheBotsFightBreaksEveryRobotOfTheLevelBeforeOneReachesThePlayer) {
    Run("level 3");
    Run("journal");
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    EXPECT_GT(fight["seconds"].get<double>(), kStopSeconds) << "three stops cannot be ridden and fought so soon";
    EXPECT_LT(fight["seconds"].get<double>(), 60);
    std::vector<Ref<ControlPoint>> stops;
    CurrentLevel().GetControlPoints(stops);
    size_t robots = 0;
    for (const auto& stop : stops) {
        for (const auto& enemy : StopEnemies(*stop)) {
            EXPECT_FALSE(enemy->IsAlive());
            ++robots;
        }
    }
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const Json& entry) { return entry["kind"] == "hub" && entry["name"] == "EnemyDied"; }),
              static_cast<std::ptrdiff_t>(robots));
    EXPECT_GT(CountHub(journal, "LevelComplete"), 0);
    EXPECT_EQ(CountHub(journal, "EnemyAttack"), 0);
    EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
    EXPECT_EQ(PlayerController::Instance()->CurrentHealth(), PlayerController::Instance()->MaxHealth());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(RooftopsTest, TheSuperPowerButtonOfALevelCanBePressed) {
    StartOnTheSecondLevel();
    Run("lobby");
    Run("tap Play");
    ASSERT_TRUE(RunUntil([] { return playtest::GameView::LevelShown(); }, 2));
    // What a bonus level shows once its robots have filled the bar.
    auto* controller = PlayerController::Instance()->Owner().GetComponent<gameplay::SuperPowerController>();
    ASSERT_NE(controller, nullptr);
    controller->ToggleButton(true);
    gameplay::ISuperPowerButton* button = gameplay::ControlHub::SuperPowerButton.TryGet();
    ASSERT_NE(button, nullptr) << "the control hub names no super-power button";
    button->SetProgress(1, true);
    Run("wait 0.5");
    ASSERT_TRUE(Pressable("SuperPower")) << "the in-level display lets no touch through to its button";
    Run("tap SuperPower");
    EXPECT_TRUE(PlayerController::Instance()
                    ->Owner()
                    .Find("Body/SuperPower")
                    ->GetComponent<gameplay::SuperPower>()
                    ->IsWorking());
}

TEST_F(RooftopsTest, TheRecordKeepsTheLevelAcrossARestart) {
    Run("level 3");
    EXPECT_EQ(Run("state")["level"]["number"], 3);
    Start();
    Run("lobby");
    const Json state = Run("state");
    EXPECT_EQ(state["level"]["number"], 3);
    EXPECT_EQ(state["record"]["LocationLevelIndex"], 2);
    EXPECT_TRUE(TextVisible("LEVEL 3"));
    EXPECT_EQ(gameplay::WorldLogic::Instance()->SceneName(), "rooftops_3");
}

TEST_F(RooftopsTest, EveryStopHoldsItsRobotsInViewAtTheirSizeWithinTheDrawingBudget) {
    Run("lobby");
    // The first rooftops in a row, as they are won, then the later ones, each jumped to.
    std::vector<int> numbers;
    for (int number = 1; number <= kLevels; ++number)
        numbers.push_back(number);
    for (const char* later : {"config/levels/rooftops/level_07", "config/levels/rooftops/level_09"})
        numbers.push_back(PlayNumberOf(later));
    // The daily bonus and the journey pay their first rewards while the bot follows their tutorials.
    int64_t rewardedCoins = 0;
    for (const int number : numbers) {
        SCOPED_TRACE("level " + std::to_string(number));
        if (Run("state")["level"]["number"] != number) {
            Run("level " + std::to_string(number));
            Run("lobby");
        }
        ASSERT_EQ(Run("state")["level"]["number"], number);
        // No merged hand is offered at the level's start: the ride is the test's. The first level starts by itself.
        foundation::PlayerProfile::SetLevelsToOfferSuperpower(3);
        if (number != 1)
            Run("tap Play");
        std::vector<Ref<ControlPoint>> stops;
        CurrentLevel().GetControlPoints(stops);
        ASSERT_GE(stops.size(), 3u);
        ASSERT_LE(stops.size(), 6u);
        for (size_t index = 0; index < stops.size(); ++index) {
            SCOPED_TRACE("stop " + std::to_string(index + 1));
            ControlPoint& stop = *stops[index];
            Ref<PlayerController> player = PlayerController::Instance();
            ASSERT_TRUE(RunUntil([&] { return stop.IsActivated() && !player->IsMoving(); }, kStopSeconds));
            if (!stop.HasEnemies()) {
                // A pet's egg waits here: it breaks, and the ride goes on.
                std::vector<Ref<foundation::IDamagable>> eggs;
                stop.GetDamagables(eggs);
                ASSERT_FALSE(eggs.empty());
                for (const auto& egg : eggs)
                    egg->Kill();
                continue;
            }
            const engine::Camera camera = engine::RenderSystem::MainCamera();
            const std::vector<Ref<world::Enemy>> enemies = StopEnemies(stop);
            ASSERT_FALSE(enemies.empty());
            for (const auto& enemy : enemies) {
                ASSERT_TRUE(enemy->IsAlive()) << "a robot was killed out of range as its stop began";
                const engine::Vec3 feet = camera.WorldToViewportPoint(enemy->Body().ModelRoot().Position());
                const engine::Vec3 head =
                    camera.WorldToViewportPoint(enemy->Body().Head().Position() + engine::math::kUp * kHeadTop);
                EXPECT_GT(feet.z, 0);
                EXPECT_GT(std::min(feet.x, head.x), 0.05f) << "a robot stands at the edge of the view";
                EXPECT_LT(std::max(feet.x, head.x), 0.95f) << "a robot stands at the edge of the view";
                const float height = head.y - feet.y;
                EXPECT_GE(height, 1.0f / 6) << "a robot looks too small at its stop";
                EXPECT_LE(height, 1.0f / 3) << "a robot looks too large at its stop";
            }
            const Json shot = Shot("level" + std::to_string(number) + "_stop" + std::to_string(index + 1));
            EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles);
            EXPECT_LE(shot["drawCalls"].get<int>(), kMaxDrawCalls);
            for (const auto& enemy : enemies)
                enemy->Kill();
        }
        ASSERT_TRUE(RunUntil([&] { return CountHub(Run("journal")["entries"], "LevelComplete") > 0; }, kStopSeconds));
        // What the win screens end with.
        foundation::Hub::LoadLevel.Publish();
        Run("lobby");
        rewardedCoins += RewardedCoins(Run("journal")["entries"]);
    }
    EXPECT_EQ(Run("state")["record"]["SoftCurrency"], 50 + 60 + 70 + 80 + 100 + 120 + rewardedCoins);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
