// The two boss levels in the real game: a player who strikes the boss but lets its shots through falls, is revived,
// and then beats it by shooting the shots down and striking whenever the shield is down; the fight stays within the
// drawing budget with the shield up, shots in the air and the minions out; a thunder cloud over the overlord's stop
// leaves the waves still hidden alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "gameplay/hands/thunder_cloud.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/levels/final_animations.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/level_logic.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectiles_handler.h"

namespace play::testing {
namespace {

using engine::Ref;
using gameplay::PlayerController;

/// A drone of a level's finish scene is out before its scene plays.
bool AFinishDroneShows() {
    std::vector<gameplay::DroneFinalAnimation*> finishes;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots())
            root->GetComponentsInChildren(finishes, true);
    }
    return std::any_of(finishes.begin(), finishes.end(), [](const gameplay::DroneFinalAnimation* finish) {
        const engine::SceneObject* drone = finish->Owner().Find("Drone");
        return drone && drone->IsActiveInHierarchy();
    });
}

std::vector<Ref<world::Enemy>> StopEnemies() {
    std::vector<Ref<world::Enemy>> enemies;
    if (gameplay::LevelLogic* level = gameplay::CurrentLevel())
        level->GetActiveEnemies(enemies);
    return enemies;
}

class BossesPlayTest : public GameTest {
protected:
    /// Starts a new player's game and follows its boss and its wins (a start drops what was subscribed before).
    void StartWatching() {
        StartAfresh();
        boss.Reset();
        wins = 0;
        arrived =
            foundation::Hub::BossArrived.Subscribe(nullptr, [this](const Ref<world::Enemy>& enemy) { boss = enemy; });
        completed = foundation::Hub::LevelComplete.Subscribe(nullptr, [this] { ++wins; });
    }
    void TearDown() override {
        arrived.Dispose();
        completed.Dispose();
        GameTest::TearDown();
    }

    /// Breaks the robots of every stop before the boss's as they come.
    bool RideToTheBoss() {
        return RunUntil(
            [&] {
                for (const Ref<world::Enemy>& enemy : StopEnemies()) {
                    if (enemy && enemy->IsAlive() && !enemy->IsBoss() && !boss)
                        enemy->Kill();
                }
                return static_cast<bool>(boss);
            },
            90);
    }
    /// Strikes the boss whenever the shield is down and breaks every minion; with `shootDown`, also shoots down
    /// every shot, as the bot's hands would.
    void Fight(bool shootDown) {
        if (boss && boss->IsAlive() && !boss->IsInvulnerable().Value())
            boss->TakeDamage(kStrike);
        for (const Ref<world::Enemy>& enemy : StopEnemies()) {
            if (enemy && enemy->IsAlive() && !enemy->IsBoss() && enemy->Owner().IsActiveInHierarchy())
                enemy->Kill();
        }
        if (!shootDown)
            return;
        if (auto* shots = world::ProjectilesHandler::Instance())
            shots->KillAllProjectiles();
    }
    bool ShotsInTheAir() const {
        const auto* shots = world::ProjectilesHandler::Instance();
        return shots && shots->Count() > 0;
    }

    static constexpr float kStrike = 1;  // per frame: a beam's worth
    bool MinionsOut() const {
        for (const Ref<world::Enemy>& enemy : StopEnemies()) {
            if (enemy && enemy->IsAlive() && !enemy->IsBoss() && enemy->Owner().IsActiveInHierarchy())
                return true;
        }
        return false;
    }

    Ref<world::Enemy> boss;
    int wins = 0;
    engine::Subscription arrived, completed;
};

TEST_F(BossesPlayTest, APlayerWhoLetsTheShotsThroughFallsAndRevivedBeatsTheBoss) {
    for (const char* config : {"config/levels/rooftops/level_05", "config/levels/rooftops/level_10"}) {
        SCOPED_TRACE(config);
        StartWatching();
        Run("level " + std::to_string(PlayNumberOf(config)));
        Run("lobby");
        // No merged hand is offered at this level's start: the fight is the test's, with the hands chosen.
        foundation::PlayerProfile::SetLevelsToOfferSuperpower(3);
        Run("tap Play");
        ASSERT_TRUE(RideToTheBoss()) << "the boss's stop never came";
        EXPECT_FALSE(AFinishDroneShows()) << "the finish's drone hangs over the fight";
        Run("journal");
        // The first blow wakes the overlord's first wave: a picture of the fight with its minions out. The foreman
        // fights alone.
        boss->TakeDamage(kStrike);
        if (std::string(config).ends_with("level_10")) {
            ASSERT_TRUE(RunUntil([&] { return MinionsOut(); }, 1)) << "the first wave never woke";
            Run("wait 0.5");
            const Json shot = Shot("minions");
            EXPECT_LE(shot["triangles"], kMaxTriangles);
            EXPECT_LE(shot["drawCalls"], kMaxDrawCalls);
        } else {
            EXPECT_FALSE(RunUntil([&] { return MinionsOut(); }, 1));
        }

        // Strikes without ever shooting a shot down: the shield comes, and its shots find the player.
        bool shieldSeen = false;
        int framesShielded = 0;
        bool shotSeen = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                Fight(false);
                // The picture waits a moment, so that the shots are on their way.
                constexpr int kShotFlightFrames = 30;
                if (boss->Body().ShieldRaised() && ShotsInTheAir() && ++framesShielded == kShotFlightFrames) {
                    shieldSeen = true;
                    const Json shot = Shot("shield_and_shots");
                    EXPECT_LE(shot["triangles"], kMaxTriangles);
                    EXPECT_LE(shot["drawCalls"], kMaxDrawCalls);
                }
                shotSeen = shotSeen || ShotsInTheAir();
                return !PlayerController::Instance()->IsAlive();
            },
            90))
            << "the boss never got the better of the player";
        EXPECT_TRUE(shieldSeen);
        EXPECT_TRUE(shotSeen);
        EXPECT_TRUE(boss->IsAlive());

        // Revived as the revive stage revives a player who took the offer: the fight goes on from the stage it was in.
        foundation::Hub::RevivePlayer.Publish();
        ASSERT_TRUE(RunUntil([&] { return PlayerController::Instance()->IsAlive(); }, 5));
        ASSERT_TRUE(RunUntil(
            [&] {
                Fight(true);
                return !boss->IsAlive();
            },
            120))
            << "the boss was not beaten after the revival";
        EXPECT_TRUE(RunUntil([&] { return wins == 1; }, 10)) << "the level is won";
        const Json journal = Run("journal")["entries"];
        EXPECT_GT(CountHub(journal, "PlayerDied"), 0);
        EXPECT_GT(CountHub(journal, "BossDefeated"), 0);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(BossesPlayTest, ACloudOverTheOverlordsStopStrikesTheAwakeWaveAndSparesTheWavesStillHidden) {
    StartWatching();
    Run("equip ThunderCloudsHand ThunderCloudsHand");
    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_10")));
    Run("lobby");
    Run("tap Play");
    ASSERT_TRUE(RideToTheBoss());
    boss->TakeDamage(kStrike);
    ASSERT_TRUE(RunUntil([&] { return MinionsOut(); }, 1));
    std::vector<Ref<world::Enemy>> awake, hidden;
    for (const Ref<world::Enemy>& enemy : StopEnemies()) {
        if (enemy && !enemy->IsBoss())
            (enemy->Owner().IsActiveInHierarchy() ? awake : hidden).push_back(enemy);
    }
    ASSERT_FALSE(hidden.empty()) << "the later waves wait hidden at the stop";
    const auto healthOf = [](const std::vector<Ref<world::Enemy>>& minions) {
        std::vector<float> health;
        for (const Ref<world::Enemy>& minion : minions)
            health.push_back(minion->CurrentHealth());
        return health;
    };
    const std::vector<float> awakeHealth = healthOf(awake), hiddenHealth = healthOf(hidden);
    auto& keeper = *PlayerController::Instance()
                        ->Owner()
                        .Find("Body/HandPowers/ThunderCloud")
                        ->GetComponent<gameplay::ThunderCloudController>();
    Run("down 1 0.25 0.35");
    Run("move 1 0.255 0.35");
    ASSERT_TRUE(RunUntil([&] { return keeper.Cloud() && keeper.Cloud()->IsActivated(); }, 5));
    Run("wait 2");
    Run("up 1");
    EXPECT_NE(healthOf(awake), awakeHealth) << "the cloud struck no minion of the wave in the fight";
    EXPECT_EQ(healthOf(hidden), hiddenHealth) << "the cloud struck minions still hidden";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
