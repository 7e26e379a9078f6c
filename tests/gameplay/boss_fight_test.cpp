// Boss fights on the test world: the arena's stages one after another, the boss stops of a route (looping or not),
// the offer of a special level taken or turned down, and a death in any stage.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "foundation/hub/hub.h"
#include "gameplay/levels/level_progress_handler.h"
#include "gameplay/levels/level_stages.h"
#include "gameplay/levels/special_level_logic.h"
#include "gameplay/levels/spline_level_logic.h"
#include "level_world_fixture.h"
#include "world/effects/world_effect_types.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_controller.h"

namespace gameplay::testing {
namespace {

using engine::Ref;
using foundation::Hub;
using foundation::PlayerProfile;
using world::Enemy;

/// A behaviour that only keeps count of what the level asked of its robot.
class ProbeController final : public world::EnemyController {
public:
    // The count rises even when the controller is already active. The tests use this to notice a
    // second wake that the flag alone would not show.
    void Activate() override {
        active = true;
        ++activations;
    }
    void Deactivate() override { active = false; }
    void Revive() override { ++revivals; }
    void OnImmobilizationStatusChanged(bool) override {}
    void OnSpeedModifierChanged(float) override {}
    void OnDeath() override {}

    bool active = false;
    int activations = 0;
    int revivals = 0;
};

// The cast is unchecked, so it holds just for robots whose controller is a ProbeController. The
// enemy must also still exist.
ProbeController& Probe(const Ref<Enemy>& enemy) {
    return static_cast<ProbeController&>(enemy->Controller());
}

// The usual path is to load a level, accept its offer, wait for BossArrived, win a wave and wait
// for the next stage. Beside the journal of published events, the fixture gathers the progress
// shares in order and keeps the latest total progress.
class BossFightTest : public LevelWorldTest {
protected:
    void SetUp() override {
        LevelWorldTest::SetUp();
        // The component is registered before a scene is loaded, so that the world's content can
        // create it by name.
        engine::Content::RegisterComponent<ProbeController>("ProbeController");
        world::RegisterWorldEffectTypes();
        PlayerProfile::SetSelectedLeftHandId("HandA");
        Hub::AddLevelProgress.Subscribe(nullptr, [this](const float& share) { shares.push_back(share); });
        Hub::LevelProgressChanged.Subscribe(nullptr, [this](const float& p) { progress = p; });
    }

    /// Loads the boss-fight world at the level of that number (from 1) and waits until it is announced.
    template <class L>
    L& Load(int number) {
        // Levels are numbered from 1 here but the profile counts from 0, so level 1 is index 0.
        // Both indices are set before the scene load that reads them. Number 1 is the arena, 2 a
        // route with an offered boss stop and 3 a route with a looping one.
        PlayerProfile::SetLocationLevelIndex(number - 1);
        PlayerProfile::SetVisualLevelIndex(number - 1);
        engine::Scenes::Load("arena_game");
        RunUntil([this] { return Published("LevelLoadingCompleted"); });
        auto level = engine::RefCast<L>(WorldLogic::Instance()->CurrentLevel());
        EXPECT_TRUE(level);
        return *level;
    }

    /// The level of that number built afresh: the first time loaded, then reloaded as a lost level is.
    template <class L>
    L& Fresh(int number) {
        if (!WorldLogic::Instance())
            return Load<L>(number);
        // Without this, the LevelLoadingCompleted of the previous load would still be in the
        // journal and the wait below would end before the level was rebuilt. Shares are cleared so
        // that counts start from zero; `progress` keeps its last value.
        journal.clear();
        shares.clear();
        PlayerProfile::SetLocationLevelIndex(number - 1);
        PlayerProfile::SetVisualLevelIndex(number - 1);
        Hub::ReloadLevel.Publish();
        RunUntil([this] { return Published("LevelLoadingCompleted"); });
        auto level = engine::RefCast<L>(WorldLogic::Instance()->CurrentLevel());
        EXPECT_TRUE(level);
        return *level;
    }

    /// Starts the loaded special level as its accepted offer does.
    void Accept() {
        // The offer must come before the start, and the start only after the answer. A failed
        // assertion in this helper ends the helper and not the test that called it.
        Hub::RequestLevelStart.Publish();
        ASSERT_TRUE(Published("OfferSpecialLevelPlay"));
        ASSERT_FALSE(Published("LevelStarted")) << "a special level waits for the player's answer";
        Hub::SpecialLevelOfferDecided.Publish(true);
        ASSERT_TRUE(Published("LevelStarted"));
    }

    static std::vector<Ref<Enemy>> Wave(LevelLogic& level) {
        std::vector<Ref<Enemy>> enemies;
        level.GetActiveEnemies(enemies);
        return enemies;
    }
    static std::vector<Ref<Enemy>> Wave(ControlPoint& point) {
        std::vector<Ref<Enemy>> enemies;
        point.GetEnemies(enemies);
        return enemies;
    }
    /// Brings down every robot of the list but the boss, and takes the boss to `bossHealth`.
    static void WinWave(const std::vector<Ref<Enemy>>& enemies, float bossHealth) {
        // The boss takes the difference between its health and the target: from 100 to 75 is 25
        // damage, and a target of 0 brings it down. The target must lie below its present health.
        // Robots that are already dead are passed over.
        for (const Ref<Enemy>& enemy : enemies) {
            if (enemy->IsBoss())
                enemy->TakeDamage(enemy->CurrentHealth() - bossHealth);
            else if (enemy->IsAlive())
                enemy->Kill();
        }
    }
    template <class Stop>
    bool WaitForStage(Stop& stop, int index) {
        // The index moves on while the change is still running, so the index alone would report a
        // stage before it plays.
        return RunUntil([&] { return stop.CurrentStageIndex() == index && !stop.IsSwitchingStage(); });
    }

    std::vector<float> shares;
    float progress = 0;
};

TEST_F(BossFightTest, TheArenaPlaysItsStagesInTurnAndIsWonByItsLastOnTheFrameItEnds) {
    // The arena has four stages worth a quarter of the progress each: a wave at index 0, a
    // bombardment at 1 and two more waves at 2 and 3.
    auto& arena = Load<SpecialLevelLogic>(1);
    const Ref<Enemy> boss = arena.Boss();
    EXPECT_NEAR(PlayerController::Instance()->Position().z, -8, 0.01f) << "the player stands at the arena's point";
    Accept();
    ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
    const auto first = Wave(arena);
    ASSERT_EQ(first.size(), 3u) << "two probes and the boss";
    EXPECT_TRUE(Probe(first[0]).active && Probe(boss).active);

    // The first wave's robots pay their coins, the boss's share leaves it at 75.
    WinWave(first, 75);
    // Two probes at 5 coins each. The boss is still alive and has paid nothing.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);
    // Noted before the change of stage, so that the comparison below sees the extra wake the boss
    // gets from the handover. The fallen probe stays at its single activation.
    const int bossWakes = Probe(boss).activations;
    ASSERT_TRUE(RunUntil([&] { return arena.IsSwitchingStage(); }));
    EXPECT_EQ(shares, std::vector<float>{0.25f});
    EXPECT_TRUE(Probe(boss).active) << "the boss fights on through a change of stage";
    EXPECT_GT(Probe(boss).activations, bossWakes);
    EXPECT_EQ(Probe(first[0]).activations, 1) << "a handover wakes only the living";
    // The wave's content stays until the bombardment's own delay is over.
    engine::SceneObject& firstContent = *engine::Scenes::Find("arena_world")->Find("Arena/Wave1/Content");
    // The content is still on 0.4 seconds into the change and off by 0.6, so the delay has to end
    // between the two.
    RunFor(0.4f);
    EXPECT_TRUE(firstContent.IsActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(firstContent.IsActiveSelf());
    // The bombardment follows after its own delay and, without bombers, is over at once.
    ASSERT_TRUE(WaitForStage(arena, 2));
    EXPECT_EQ(shares, (std::vector<float>{0.25f, 0.25f}));

    WinWave(Wave(arena), 50);
    ASSERT_TRUE(WaitForStage(arena, 3));
    // Cleared so that the sequence below holds just what the final blow and the single frame after
    // it publish.
    journal.clear();
    WinWave(Wave(arena), 0);
    engine::Frame::Run(kFrame);
    // The order is part of the check: the share comes before the finish and the finish before the
    // completion. LevelStageEnded appears twice, once on each side of the completion.
    EXPECT_EQ(Sequence({"AddLevelProgress", "LevelStageEnded", "PlayerFinished", "LevelComplete"}),
              (std::vector<std::string>{"AddLevelProgress", "LevelStageEnded", "PlayerFinished", "LevelComplete",
                                        "LevelStageEnded"}));
    EXPECT_EQ(progress, 1.0f);
    // 10 from the first wave and 100 for the level. The robots of the later waves add nothing to
    // the sum.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10 + 100);
}

TEST_F(BossFightTest, ABossDownEarlyFillsTheArenaOneShareAFrameAndPaysTheRewardOnce) {
    auto& arena = Load<SpecialLevelLogic>(1);
    Accept();
    ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
    // All three robots fall in the first wave, boss included, while three stages are still to
    // come. The missing shares are then given without playing those stages.
    WinWave(Wave(arena), 0);
    journal.clear();
    RunFor(0.5f);
    EXPECT_EQ(Count("LevelComplete"), 1);
    // Four shares of 0.25 fill the progress, each with its own finish, yet the level completes and
    // pays its 100 once.
    EXPECT_EQ(Count("PlayerFinished"), 4) << "one finish with each share until the progress is full";
    EXPECT_EQ(shares.size(), 4u);
    EXPECT_EQ(arena.CurrentStageIndex(), 0) << "no later stage is played for a fallen boss";
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 3 * 5 + 100) << "the boss fell in the wave, and paid its coins too";
}

TEST_F(BossFightTest, AWaveTakesItsShareOfTheBossFromWhereItStoodAndKeepsItThroughARevival) {
    auto& arena = Load<SpecialLevelLogic>(1);
    const Ref<Enemy> boss = arena.Boss();
    // The boss enters the wave at 90 and not 100. The wave's share is 25, so its target is 65.
    boss->TakeDamage(10);
    Accept();
    ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
    auto& wave = *engine::Scenes::Find("arena_world")->Find("Arena/Wave1")->GetComponent<WaveStage>();
    EXPECT_FLOAT_EQ(wave.TargetBossHealth(), 65);
    // The boss now stands at 85. A target worked out again at the revival would be 60, so the 65
    // expected below shows that the first one is kept.
    boss->TakeDamage(5);
    Hub::PlayerDied.Publish();
    Hub::RevivePlayer.Publish();
    ASSERT_TRUE(RunUntil([&] { return Count("BossArrived") == 2; }));
    EXPECT_FLOAT_EQ(wave.TargetBossHealth(), 65) << "a revival does not give the boss a fresh share";
}

TEST_F(BossFightTest, AStopPutsItsRobotsToRestAndAChangeOfStageWaitsForTheRevival) {
    auto& arena = Load<SpecialLevelLogic>(1);
    Accept();
    ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
    const auto first = Wave(arena);
    // An enemy's attack stops the stage just as a death does, and the later revival starts it
    // again.
    Hub::EnemyAttack.Publish();
    for (const Ref<Enemy>& enemy : first)
        EXPECT_FALSE(Probe(enemy).active) << "nothing of the stopped stage attacks again";

    // The player dies just as the wave is won: the next stage must not start under a dead player.
    Hub::RevivePlayer.Publish();
    ASSERT_TRUE(RunUntil([&] { return Count("BossArrived") == 2; }));
    WinWave(first, 75);
    ASSERT_TRUE(RunUntil([&] { return arena.IsSwitchingStage(); }));
    Hub::PlayerDied.Publish();
    // Two seconds are well past the delay of the change, so a change that ignored the death would
    // have finished by now.
    RunFor(2);
    EXPECT_TRUE(arena.IsSwitchingStage()) << "the change is held";
    EXPECT_EQ(shares.size(), 1u);
    Hub::RevivePlayer.Publish();
    // The wait is for index 2 because the bombardment at 1 is over at once. It adds the second
    // share on its way.
    ASSERT_TRUE(WaitForStage(arena, 2));
    EXPECT_EQ(shares.size(), 2u) << "the held bombardment played once the player was back";
}

TEST_F(BossFightTest, ADeathBeforeTheNextStagePlaysLeavesThatStageAFreshShareOfTheBoss) {
    {
        SCOPED_TRACE("the arena, dying in the pause before its second wave");
        auto& arena = Load<SpecialLevelLogic>(1);
        const Ref<Enemy> boss = arena.Boss();
        Accept();
        ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
        WinWave(Wave(arena), 75);
        // Index 2 while still switching is the pause before the second wave plays. A death here
        // must not leave the wave with a target taken from an earlier stage.
        ASSERT_TRUE(RunUntil([&] { return arena.CurrentStageIndex() == 2 && arena.IsSwitchingStage(); }));
        Hub::PlayerDied.Publish();
        Hub::RevivePlayer.Publish();
        ASSERT_TRUE(WaitForStage(arena, 2));
        auto& wave = *engine::Scenes::Find("arena_world")->Find("Arena/Wave2")->GetComponent<WaveStage>();
        // The boss came out of the first wave at 75, less this wave's 25.
        EXPECT_FLOAT_EQ(wave.TargetBossHealth(), 50);
        // The other robots are dead but the boss has 60 left, above the target of 50, so the wave
        // goes on. The 10 damage below then ends it.
        WinWave(Wave(arena), 60);
        RunFor(0.5f);
        EXPECT_EQ(arena.CurrentStageIndex(), 2) << "the wave holds until the boss is down to its share";
        boss->TakeDamage(10);
        ASSERT_TRUE(WaitForStage(arena, 3)) << "and the third wave comes";
    }
    {
        SCOPED_TRACE("a looping stop, dying in the pause before its wave comes round again");
        auto& level = Fresh<SplineLevelLogic>(3);
        // This level makes no offer, so it is started without Accept.
        Hub::RequestLevelStart.Publish();
        auto stop = engine::RefCast<SpecialControlPoint>(level.RoutePoints()[0]);
        const Ref<Enemy> boss = stop->Boss();
        ASSERT_TRUE(WaitForStage(*stop, 1));
        WinWave(Wave(*stop), 75);
        // The wave had index 1 in the first round too. Waiting for index 0 first makes sure that
        // the next wait catches the second round.
        ASSERT_TRUE(RunUntil([&] { return stop->CurrentStageIndex() == 0; }));
        ASSERT_TRUE(RunUntil([&] { return stop->CurrentStageIndex() == 1 && stop->IsSwitchingStage(); }));
        Hub::PlayerDied.Publish();
        Hub::RevivePlayer.Publish();
        ASSERT_TRUE(WaitForStage(*stop, 1));
        auto& wave = *engine::Scenes::Find("arena_world")->Find("LoopRoute/Wave")->GetComponent<WaveStage>();
        // Each round takes 25 more: the first ends at 75, the second at 50 and the third at 25.
        // Had the 75 been kept, a boss already at 75 would let the second round pass without a
        // hit.
        EXPECT_FLOAT_EQ(wave.TargetBossHealth(), 50) << "not the last round's 75, which the boss already passed";
        WinWave(Wave(*stop), 60);
        RunFor(0.5f);
        EXPECT_EQ(stop->CurrentStageIndex(), 1) << "the round takes its share off the boss";
        boss->TakeDamage(10);
        ASSERT_TRUE(WaitForStage(*stop, 0));
        ASSERT_TRUE(WaitForStage(*stop, 1)) << "the next round comes";
        EXPECT_FLOAT_EQ(wave.TargetBossHealth(), 25);
    }
}

TEST_F(BossFightTest, AStartOrARevivalCutShortByAnotherStopStartsNothing) {
    struct Case {
        const char* name;
        int level;
        bool revival;  // else the level's first start
    };
    for (const Case& c : {Case{"the arena's start", 1, false}, Case{"the arena's revival", 1, true},
                          Case{"a boss stop's revival", 2, true}}) {
        SCOPED_TRACE(c.name);
        // The base type is asked for because the cases cover both the arena and a route.
        LevelLogic& level = Fresh<LevelLogic>(c.level);
        Accept();
        std::vector<Ref<Enemy>> robots;
        if (c.revival) {
            ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
            level.GetActiveEnemies(robots);
            Hub::PlayerDied.Publish();
            Hub::RevivePlayer.Publish();
            // Part of the way into the revival, before the boss is announced again. The second
            // death below has to cancel what is still pending.
            RunFor(0.2f);
        } else {
            level.GetActiveEnemies(robots);
        }
        // Cleared after the start or revival has begun, so the counts below hold just what is
        // published after the second stop.
        journal.clear();
        Hub::PlayerDied.Publish();
        RunFor(1);
        EXPECT_EQ(Count("LevelStageStarted"), 0);
        EXPECT_EQ(Count("BossArrived"), 0);
        // With an empty list the loop below would check nothing and still pass.
        ASSERT_FALSE(robots.empty());
        for (const Ref<Enemy>& robot : robots)
            EXPECT_FALSE(Probe(robot).active);
    }
}

TEST_F(BossFightTest, ABossStopPutsItsRobotsToRestAndHoldsItsChangeForTheRevival) {
    // The same rules as in the arena, here on a boss stop along a route, whose stages are run by
    // the control point and not by the level.
    auto& level = Load<SplineLevelLogic>(2);
    Accept();
    auto stop = engine::RefCast<SpecialControlPoint>(level.RoutePoints()[0]);
    ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
    const auto first = Wave(*stop);
    Hub::EnemyAttack.Publish();
    for (const Ref<Enemy>& enemy : first)
        EXPECT_FALSE(Probe(enemy).active) << "nothing of the stopped stage attacks again";
    Hub::RevivePlayer.Publish();
    ASSERT_TRUE(RunUntil([&] { return Count("BossArrived") == 2; }));
    // 63 is low enough for the first stage's share, so the stop goes on to change its stage.
    WinWave(first, 63);
    ASSERT_TRUE(RunUntil([&] { return stop->IsSwitchingStage(); }));
    Hub::PlayerDied.Publish();
    RunFor(1);
    EXPECT_TRUE(stop->IsSwitchingStage()) << "the change is held while the player is down";
    // The index already names the next stage although that stage has not played. Its share is
    // missing too, so one share is counted until the revival.
    EXPECT_EQ(stop->CurrentStageIndex(), 1);
    EXPECT_EQ(shares.size(), 1u);
    Hub::RevivePlayer.Publish();
    ASSERT_TRUE(WaitForStage(*stop, 2));
    EXPECT_EQ(shares.size(), 2u);
}

TEST_F(BossFightTest, ABossStopLeavesTheNextStagesRobotsAloneUntilTheyAppear) {
    auto& level = Load<SplineLevelLogic>(2);
    Accept();
    auto stop = engine::RefCast<SpecialControlPoint>(level.RoutePoints()[0]);
    ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
    WinWave(Wave(*stop), 63);
    // The stop has moved on to its last wave but its robots have not appeared, which is the moment
    // the test needs.
    ASSERT_TRUE(RunUntil([&] { return stop->CurrentStageIndex() == 2 && stop->IsSwitchingStage(); }));
    // A robot of the next wave that walks in from out of sight, still switched off.
    engine::SceneObject& content = *engine::Scenes::Find("arena_world")->Find("BossRoute/Wave2/Content");
    Enemy& walker = *content.Child(0).GetComponent<Enemy>();
    const engine::Vec3 home = walker.Owner().Position();
    // A hundred units away is far outside the stop. Robots not yet on stage are not counted among
    // its enemies, so this distance must not get the walker killed.
    walker.Owner().SetPosition(home + engine::Vec3(0, 0, 100));
    EXPECT_FALSE(stop->ContainsEnemy(walker));
    RunFor(0.1f);
    EXPECT_TRUE(walker.IsAlive()) << "no robot is judged out of range before it appears";
    // Put back before the wave appears, since from then on the stop does count the walker as its
    // own.
    walker.Owner().SetPosition(home);
    ASSERT_TRUE(WaitForStage(*stop, 2));
    EXPECT_TRUE(walker.IsAlive());
    EXPECT_TRUE(walker.Owner().IsActiveSelf());
    EXPECT_TRUE(stop->ContainsEnemy(walker));
}

TEST_F(BossFightTest, ARevivalInAnyStageRevivesItsRobotsAndPlaysItAgain) {
    struct Case {
        int stage;
        const char* name;
    };
    // Index 1 is left out because the bombardment is over at once here and gives no time to die in
    // it.
    for (const Case& c : {Case{0, "wave"}, Case{2, "wave after a bombardment"}}) {
        SCOPED_TRACE(c.name);
        auto& arena = Fresh<SpecialLevelLogic>(1);
        Accept();
        ASSERT_TRUE(RunUntil([&] { return Published("BossArrived"); }));
        if (c.stage > 0) {
            WinWave(Wave(arena), 75);
            ASSERT_TRUE(WaitForStage(arena, c.stage));
        }
        // Taken before the death, so the checks below look at the very robots that were fighting
        // and not at a new set.
        const auto robots = Wave(arena);
        Hub::PlayerDied.Publish();
        EXPECT_EQ(Count("BossGone"), 1);
        Hub::RevivePlayer.Publish();
        // One start comes from the accepted offer and one from the revival. By then each robot,
        // boss included, has been revived once and is active again.
        ASSERT_TRUE(RunUntil([&] { return Count("LevelStageStarted") == 2; }));
        EXPECT_EQ(Count("BossArrived"), 2);
        for (const Ref<Enemy>& robot : robots) {
            EXPECT_EQ(Probe(robot).revivals, 1);
            EXPECT_TRUE(Probe(robot).active);
        }
    }
}

TEST_F(BossFightTest, ADeclinedArenaIsSkippedAndItsIndexKept) {
    Load<SpecialLevelLogic>(1);
    Hub::RequestLevelStart.Publish();
    Hub::SpecialLevelOfferDecided.Publish(false);
    // The arena's index 0 is noted as skipped while the visible level number moves on from 0 to 1.
    // The level itself does not start; another is asked for instead.
    EXPECT_TRUE(PlayerProfile::SkippedLevelIndices().contains(0));
    EXPECT_TRUE(Published("LoadLevel"));
    EXPECT_FALSE(Published("LevelStarted"));
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 1);
}

TEST_F(BossFightTest, ABossStopPassesAfterItsStagesOrWhenItsBossFallsWithTheSharesLeft) {
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "boss down in the first stage" : "every stage played");
        auto& level = Fresh<SplineLevelLogic>(2);
        Accept();
        EXPECT_FALSE(level.IsAltRouteChoosed());
        auto stop = engine::RefCast<SpecialControlPoint>(level.RoutePoints()[0]);
        ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
        EXPECT_EQ(Count("BossArrived"), 1);
        // A target of 0 brings the boss down in the first stage, while 63 lets the stop go on to
        // its later stages.
        WinWave(Wave(*stop), early ? 0 : 63);
        if (!early) {
            ASSERT_TRUE(WaitForStage(*stop, 2));
            WinWave(Wave(*stop), 0);
        }
        ASSERT_TRUE(RunUntil([&] { return Published("LevelComplete"); }));
        const float third = 1.0f / 3;
        // Three stages give three shares on both paths; for an early fall the unplayed ones are
        // added at once. The comparison is exact, so a share must equal 1.0f / 3 to the last bit.
        EXPECT_EQ(shares, (std::vector<float>{third, third, third}));
        EXPECT_EQ(stop->CurrentStageIndex(), early ? 0 : 2);
        EXPECT_TRUE(stop->IsPassed());
    }
}

TEST_F(BossFightTest, ADeclinedBossRouteRidesItsDetourAndKeepsTheLevelsIndex) {
    auto& level = Load<SplineLevelLogic>(2);
    Hub::RequestLevelStart.Publish();
    Hub::SpecialLevelOfferDecided.Publish(false);
    EXPECT_TRUE(PlayerProfile::SkippedLevelIndices().contains(1));
    // Unlike the declined arena, the route has a detour, so the same level starts and no other is
    // loaded.
    EXPECT_TRUE(level.IsAltRouteChoosed());
    EXPECT_TRUE(Published("LevelStarted"));
    EXPECT_FALSE(Published("LoadLevel"));
    // Read after the answer, because the choice of the detour changes which points the route
    // returns.
    auto detourStop = level.RoutePoints()[0];
    ASSERT_TRUE(RunUntil([&] { return detourStop->IsActivated(); }));
    for (const Ref<Enemy>& enemy : Wave(*detourStop))
        enemy->Kill();
    ASSERT_TRUE(RunUntil([&] { return Published("LevelComplete"); }));
    EXPECT_FALSE(Published("BossArrived"));
}

TEST_F(BossFightTest, ALoopingStopPlaysItsStagesOverUntilItsBossFalls) {
    auto& level = Load<SplineLevelLogic>(3);
    Hub::RequestLevelStart.Publish();
    auto stop = engine::RefCast<SpecialControlPoint>(level.RoutePoints()[0]);
    ASSERT_TRUE(stop->IsLooping());
    ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
    engine::SceneObject& waveContent = *engine::Scenes::Find("arena_world")->Find("LoopRoute/Wave/Content");
    std::vector<int> played;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(WaitForStage(*stop, 1));
        played.push_back(stop->CurrentStageIndex());
        const float boss = stop->Boss()->CurrentHealth();
        // Each round takes 25 off whatever health the boss has left, so two rounds bring it from
        // 100 to 50 and it is still standing.
        WinWave(Wave(*stop), boss - 25);
        ASSERT_TRUE(WaitForStage(*stop, 0));
        EXPECT_TRUE(waveContent.IsActiveSelf()) << "starting over leaves the wave's content on";
    }
    // Two stages in each of two rounds give four shares. Their sum runs past the full progress, so
    // completion has to hang on the stop being passed and not on the progress.
    EXPECT_EQ(shares.size(), 4u) << "each stage completed adds its share, past the stop's own";
    EXPECT_FALSE(Published("LevelComplete")) << "progress is cut at 1 but the stop has not passed";
    ASSERT_TRUE(WaitForStage(*stop, 1));
    // The boss falls in the third round, which ends the loop and lets the level complete.
    WinWave(Wave(*stop), 0);
    ASSERT_TRUE(RunUntil([&] { return Published("LevelComplete"); }));
    EXPECT_EQ(progress, 1.0f);
}

TEST_F(BossFightTest, AHandChangeReplacesAWavesSpawnedRobotAndTheStopFightsTheNewOne) {
    auto& level = Load<SplineLevelLogic>(3);
    Hub::RequestLevelStart.Publish();
    auto stop = engine::RefCast<SpecialControlPoint>(level.RoutePoints()[0]);
    ASSERT_TRUE(WaitForStage(*stop, 1));
    const auto before = Wave(*stop);
    ASSERT_EQ(before.size(), 4u) << "the placed probe, the boss and a probe at the spawner and at the point";
    // The profile is changed before the event is published, so whoever answers the event already
    // finds the new hand selected.
    PlayerProfile::SetSelectedLeftHandId("HandB");
    Hub::LeftHandChanged.Publish("HandB");
    engine::Frame::Run(kFrame);
    const auto after = Wave(*stop);
    ASSERT_EQ(after.size(), 4u);
    // Entries 0 and 1 are the placed probe and the boss, which do not depend on the hand. The two
    // spawned robots follow them.
    for (size_t i = 2; i < after.size(); ++i) {
        SCOPED_TRACE(i == 2 ? "at the spawner" : "at the point");
        const Ref<Enemy> spawned = after[i];
        EXPECT_EQ(spawned->Owner().Name(), "ProbeB");
        EXPECT_TRUE(stop->ContainsEnemy(*spawned)) << "the stop knows the robot that came with the new hand";
        // A Ref turns false once its object is destroyed, so this shows that the old robot was
        // removed and not just taken off the list.
        EXPECT_FALSE(before[i]) << "the robot for the old hand is gone";
    }
    const engine::SceneObject& point = *engine::Scenes::Find("arena_world")->Find("LoopRoute/Wave/Content/Point");
    EXPECT_NEAR(after[3]->Owner().Position().x, point.Position().x, 0.01f);
}

}  // namespace
}  // namespace gameplay::testing
