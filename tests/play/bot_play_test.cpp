// The bot playing the real game through its fingers: the four rooftop levels won in a row and the game going on where
// it was after a restart, all ten won in order, the later rooftops won, both boss levels won with the boss's shots shot
// down and no beam spent on its shield, an idle player's lost level won on the retry, and the bot's own retries
// counted and bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "foundation/hub/hub.h"
#include "game_fixture.h"
#include "gameplay/hands/beam_modules.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/level_logic.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/final_boss.h"
#include "world/enemies/tutorial_boss.h"
#include "world/projectiles/projectile.h"
#include "world/projectiles/projectiles_handler.h"

namespace play::testing {
namespace {

using engine::Ref;
using gameplay::PlayerController;
using BotPlayTest = GameTest;

// A rooftop level is a few stops apart; none takes a minute of game time to win.
constexpr double kLevelSeconds = 60;

TEST_F(BotPlayTest, TheBotWinsTheFourRooftopsInARowAndAfterARestartGoesOnWhereItWas) {
    Run("journal");
    const Json play = Run("play 4");
    EXPECT_EQ(play["deaths"], 0);
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "LevelComplete"), 4);
    EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
    EXPECT_EQ(CountHub(journal, "EnemyAttack"), 0) << "a robot reached the player";
    // The play ends in the next level's lobby, past the win screen.
    EXPECT_TRUE(TextVisible("LEVEL 5"));
    Json state = Run("state");
    EXPECT_EQ(state["level"]["number"], 5);
    const int64_t coins = 50 + 60 + 70 + 80 + RewardedCoins(journal);
    EXPECT_EQ(state["record"]["SoftCurrency"], coins);
    EXPECT_EQ(state["errors"], Json::array());

    Start();
    Run("lobby");
    EXPECT_TRUE(TextVisible("LEVEL 5"));
    state = Run("state");
    EXPECT_EQ(state["level"]["number"], 5);
    EXPECT_EQ(state["record"]["SoftCurrency"], coins);
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
    EXPECT_EQ(Run("state")["level"]["number"], 6);
}

TEST_F(BotPlayTest, TheBotWinsAllTenRooftopLevelsInOrder) {
    Run("journal");
    const Json play = Run("play 10");
    EXPECT_EQ(play["deaths"], 0);
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "LevelComplete"), 10);
    EXPECT_EQ(CountHub(journal, "BossDefeated"), 4) << "two boss levels and two special boss fights";
    EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(BotPlayTest, TheBotWinsEachLaterRooftopFromItsLobbyWithinAMinute) {
    for (const char* level : {"config/levels/rooftops/level_07", "config/levels/rooftops/level_09"}) {
        SCOPED_TRACE(level);
        const int number = PlayNumberOf(level);
        Run("level " + std::to_string(number));
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_GT(fight["seconds"].get<double>(), 20) << "a level ridden and fought too quickly to be a level";
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        const Json state = Run("state");
        EXPECT_EQ(state["level"]["number"], number + 1);
        EXPECT_EQ(state["errors"], Json::array());
    }
}

/// What became of a boss's shots, the player's health through the fight, and the beams that landed on the boss's
/// shield when nothing else was there to aim at, followed from the boss's arrival at its stop.
class BossFightWatch {
public:
    /// A player's reaction and the lift of a finger: a beam may stay on the shield that long after its last target.
    static constexpr double kGraceSeconds = 0.5;

    BossFightWatch() {
        _arrived = foundation::Hub::BossArrived.Subscribe(nullptr, [this](const Ref<world::Enemy>& boss) {
            _boss = boss;
            playerHealthAtTheBoss = PlayerController::Instance()->CurrentHealth();
            // The beams of the hands the player rides with, as they are when the boss's stop begins.
            std::vector<gameplay::BeamModule*> beams;
            for (engine::Scene* scene : engine::Scenes::Loaded()) {
                for (engine::SceneObject* root : scene->Roots())
                    root->GetComponentsInChildren(beams, true);
            }
            for (gameplay::BeamModule* beam : beams)
                _beamHits.push_back(beam->HitEnemy.Subscribe(nullptr, [this](const Ref<world::Enemy>& hit) {
                    if (hit == _boss)
                        OnBossHit();
                }));
        });
        _spawned = foundation::Hub::ProjectileSpawned.Subscribe(
            nullptr, [this](const Ref<world::Projectile>&) { _busyAt = engine::Time::GameTime(); });
        _removed = foundation::Hub::ProjectileRemoved.Subscribe(nullptr, [this](const Ref<world::Projectile>& shot) {
            _busyAt = engine::Time::GameTime();
            if (!IsBossShot(*shot))
                return;
            ++bossShots;
            // A shot down has no health left; one that reached the player or ran out still has its own.
            if (shot->CurrentHealth() <= 0)
                ++shotDown;
        });
        _defeated = foundation::Hub::BossDefeated.Subscribe(nullptr, [this](const Ref<world::Enemy>&) {
            playerHealthAtTheWin = PlayerController::Instance()->CurrentHealth();
        });
    }

    int bossShots = 0;
    int shotDown = 0;
    int hitsOnTheShield = 0;
    float playerHealthAtTheBoss = 0;
    float playerHealthAtTheWin = 0;

private:
    void OnBossHit() {
        const double now = engine::Time::GameTime();
        // A shot or a minion in the air or on the roof is a fair target, with the shield behind it.
        if (!_boss->IsInvulnerable().Value() || OtherTargets()) {
            _busyAt = now;
            return;
        }
        if (now - _busyAt > kGraceSeconds)
            ++hitsOnTheShield;
    }
    static bool OtherTargets() {
        const auto* shots = world::ProjectilesHandler::Instance();
        if (shots && shots->Count() > 0)
            return true;
        std::vector<Ref<world::Enemy>> enemies;
        if (gameplay::LevelLogic* level = gameplay::CurrentLevel())
            level->GetActiveEnemies(enemies);
        return std::any_of(enemies.begin(), enemies.end(), [](const Ref<world::Enemy>& enemy) {
            return enemy && enemy->IsAlive() && !enemy->IsBoss() && enemy->Owner().IsActiveInHierarchy();
        });
    }
    bool IsBossShot(const world::Projectile& shot) const {
        const world::Enemy* boss = _boss.TryGet();
        if (!boss)
            return false;
        const std::vector<Ref<world::IEnemyProjectile>>* fired = nullptr;
        if (auto* overlord = boss->Owner().GetComponentInChildren<world::FinalBossController>())
            fired = &overlord->SpawnedBullets;
        else if (auto* foreman = boss->Owner().GetComponentInChildren<world::TutorialBossController>())
            fired = &foreman->SpawnedBullets;
        if (!fired)
            return false;
        const auto* projectile = static_cast<const world::IEnemyProjectile*>(&shot);
        return std::any_of(fired->begin(), fired->end(),
                           [&](const Ref<world::IEnemyProjectile>& one) { return one.TryGet() == projectile; });
    }

    Ref<world::Enemy> _boss;
    double _busyAt = 0;
    engine::Subscription _arrived, _spawned, _removed, _defeated;
    std::vector<engine::Subscription> _beamHits;
};

TEST_F(BotPlayTest, TheBotWinsBothBossLevelsByShootingTheShotsDownAndWaitingOutTheShield) {
    for (const char* config : {"config/levels/rooftops/level_05", "config/levels/rooftops/level_10"}) {
        SCOPED_TRACE(config);
        Run("level " + std::to_string(PlayNumberOf(config)));
        Run("journal");
        BossFightWatch watch;
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(CountHub(journal, "BossDefeated"), 1);
        EXPECT_EQ(CountHub(journal, "PlayerDied"), 0);
        EXPECT_EQ(Run("state")["errors"], Json::array());
        // The bot's quarter-second reaction lets a few through; a bot that shot none down would fall to the fifth.
        EXPECT_GT(watch.bossShots, 0);
        EXPECT_GE(watch.shotDown * 3, watch.bossShots * 2)
            << watch.shotDown << " of " << watch.bossShots << " shot down; the player's health went from "
            << watch.playerHealthAtTheBoss << " to " << watch.playerHealthAtTheWin;
        EXPECT_EQ(watch.hitsOnTheShield, 0) << "the bot beamed the shield with nothing else to aim at";
    }
}

TEST_F(BotPlayTest, AnIdlePlayerLosesALevelThatTheBotThenWinsOnTheRetry) {
    Run("level 3");
    Run("lobby");
    Run("tap Play");
    Run("until TRY AGAIN");
    EXPECT_FALSE(PlayerController::Instance()->IsAlive());
    EXPECT_EQ(Run("state")["level"]["number"], 3) << "a lost level is played again";
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
    EXPECT_EQ(Run("state")["level"]["number"], 4);
}

TEST_F(BotPlayTest, LobbyStartsNoLevelWhenTheInterstitialAfterTheDailyBonusCloses) {
    // A record whose daily bonus popup opens by itself at the next start-up; closing it brings an interstitial, and
    // the close of that must not reach the lobby's tap-to-play area under it.
    Run("play 4");
    Run("lobby");
    Run("wait 5");
    Run("clock 86400");
    Run("wait 3");
    Start();
    Run("wait 9");
    Run("journal");
    Run("tap CloseDailyBonus");
    Run("lobby");
    const Json journal = Run("journal")["entries"];
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const Json& entry) {
        return entry["kind"] == "ads" && entry["name"] == "ShowInterstitial";
    })) << "no interstitial came over the lobby";
    EXPECT_EQ(CountHub(journal, "RequestLevelStart"), 0) << "the lobby command started a level";
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
    EXPECT_TRUE(Pressable("Play"));
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(BotPlayTest, PlayTriesALostLevelAgainUpToThreeTimesAndCountsTheDeaths) {
    // A player who falls at the first stop of every attempt, for as many attempts as a case asks.
    struct Case {
        int falls;
        bool won;
    };
    for (const Case& c : {Case{1, true}, Case{4, false}}) {
        SCOPED_TRACE(c.falls);
        Start();
        Run("level 3");
        int fallen = 0;
        engine::Subscription fall = foundation::Hub::LevelStageStarted.Subscribe(nullptr, [&] {
            if (fallen < c.falls && PlayerController::Instance()->IsAlive()) {
                ++fallen;
                PlayerController::Instance()->Kill();
            }
        });
        const Json play = Json::parse(_driver->Execute("play 1"));
        fall.Dispose();
        EXPECT_EQ(fallen, c.falls);
        EXPECT_EQ(play["ok"], c.won) << play.dump();
        if (c.won) {
            EXPECT_EQ(play["deaths"], 1);
            EXPECT_EQ(Run("state")["level"]["number"], 4);
        } else {
            EXPECT_EQ(play["error"], "lost level 1 of 1 4 times");
            EXPECT_EQ(Run("state")["level"]["number"], 3);
        }
    }
}

TEST_F(BotPlayTest, TheBotWinsAStopLevelWithEachBlastTheWhipChainAndTheAirHandsInBothSlots) {
    // Blasts are aimed as beams are; the chain's finger lifts off a wreck it still holds, to catch the next robot.
    for (const char* hand : {"AirHand", "PumpHand", "WhipchainHand", "WhirlpoolHand", "SonicHand", "DarkBlastHand",
                             "RedBlastHand", "IsokineticHand"}) {
        SCOPED_TRACE(hand);
        Run(std::string("equip ") + hand + " " + hand);
        Run("level 1");
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        EXPECT_EQ(Run("state")["errors"], Json::array());
    }
}

}  // namespace
}  // namespace play::testing
