// The two bosses against the player's stand-in: the overlord's stages wake their minions, shield it after their share
// of damage and end when its shots are gone, its death takes the stop's enemies first, and a revival at any point of
// a stage resumes it; the foreman loops shield, shots and standing target, and its stages can be looked up and chosen.
#include <string>
#include <vector>

#include "foundation/field_setter.h"
#include "world/effects/particle_fx.h"
#include "world/enemies/enemy_yard_fixture.h"
#include "world/enemies/final_boss.h"
#include "world/enemies/tutorial_boss.h"
#include "world/environment/world_links.h"
#include "world/projectiles/projectile.h"

namespace world::testing {
namespace {

/// A stop whose enemies a test lists.
class BossStop final : public ILevelLinks {
public:
    // Every enemy counts as active here, so no boss is held back by the state of a level.
    bool EnemyIsActive(const Enemy&) const override { return true; }
    // Replaces the caller's buffer with a copy, so the caller may go on killing enemies while it
    // walks through its own list.
    void GetActiveEnemies(std::vector<engine::Ref<Enemy>>& buffer) override { buffer = enemies; }
    void AddSoftCurrencyCollectedInLevel(int) override {}
    std::vector<engine::Ref<Enemy>> enemies;
};

class BossTest : public EnemyYardTest {
protected:
    void SetUp() override {
        EnemyYardTest::SetUp();
        // Some tests call TearDown and SetUp again in the middle of their body. The fixture object
        // is the same one then, so its records have to be emptied by hand.
        stop.enemies.clear();
        shots.clear();
        died.clear();
        bossDefeatedAt = 0;
        // The links get a plain pointer to a member of this fixture, which is why TearDown takes
        // it out before the yard goes.
        LevelLinks::Install(&stop);
        foundation::Hub::ProjectileSpawned.Subscribe(
            nullptr, [this](const engine::Ref<Projectile>& shot) { shots.push_back(shot); });
        foundation::Hub::EnemyDied.Subscribe(nullptr,
                                             [this](const engine::Ref<Enemy>& enemy) { died.push_back(enemy); });
        // Stores how many deaths had been heard when the defeat was announced. If this equals
        // died.size() at the end, the defeat came after all of them; 0 means that it has not been
        // heard.
        foundation::Hub::BossDefeated.Subscribe(nullptr,
                                                [this](const engine::Ref<Enemy>&) { bossDefeatedAt = died.size(); });
    }
    void TearDown() override {
        LevelLinks::Install(nullptr);
        EnemyYardTest::TearDown();
    }

    int ShotsInFlight() const {
        int alive = 0;
        for (const engine::Ref<Projectile>& shot : shots)
            alive += shot && shot->IsAlive() ? 1 : 0;
        return alive;
    }
    /// What the player's hands do to shots: every one in flight goes.
    void ShootDownShots() {
        // Shots that are gone stay in the list, so its size is the number fired so far. Their Refs
        // may be empty by now, hence the test before the call.
        for (const engine::Ref<Projectile>& shot : shots) {
            if (shot && shot->IsAlive())
                shot->Kill();
        }
    }
    /// A player's death and revival at the stop, in the order the level calls the boss.
    static void DieAndRevive(Enemy& boss) {
        boss.Controller().Deactivate();
        // Time passes while the boss is switched off, so its stage and its shots are caught
        // halfway when it revives.
        Run(0.5f);
        boss.Controller().Revive();
        boss.Controller().Activate();
    }

    BossStop stop;
    std::vector<engine::Ref<Projectile>> shots;
    std::vector<engine::Ref<Enemy>> died;
    size_t bossDefeatedAt = 0;
};

// The overlord -------------------------------------------------------------------------------------------------

class OverlordTest : public BossTest {
protected:
    /// The overlord with two stages, each waking two walkers of its own; the stop lists the boss and all four.
    void SetUp() override {
        BossTest::SetUp();
        waves.clear();
        engine::SceneObject& holder = engine::Scenes::Active()->CreateObject("Holder");
        // Under an inactive holder the boss is built without waking. Its stages are written in
        // that pause, and switching the holder on starts it with them in place.
        holder.SetActive(false);
        std::vector<FinalBossStage> stages(2);
        for (int i = 0; i < 2; ++i) {
            engine::SceneObject& wave = engine::Scenes::Active()->CreateObject("Wave" + std::to_string(i));
            waves.push_back(&wave);
            for (float x : {-2.5f, 2.5f}) {
                Enemy& minion = Spawn("walker", {x, 0, 4});
                // The minions hang under their wave's root, so switching that one object hides or
                // wakes the pair.
                minion.Owner().SetParent(&wave);
                // The minions enter the list here and the boss only after the loop, so the stop
                // knows five enemies in all.
                stop.enemies.emplace_back(minion);
            }
            foundation::testing::SetField(stages[i], "minionsRoot", engine::Ref<engine::SceneObject>(wave));
            // Two shots in the first stage make the interval between shots visible; one in the
            // second keeps that stage short.
            foundation::testing::SetField(stages[i], "shootCount", i == 0 ? 2 : 1);
        }
        engine::Ref<engine::Template> source = engine::Content::LoadTemplate("robots/boss_overlord");
        boss = source->Instantiate(&holder, {0, 0, 8}, engine::math::AngleAxis(180, engine::math::kUp))
                   .GetComponent<Enemy>();
        // The controller is looked up on the object named Boss inside the instance, not on the
        // instance's root.
        controller = Find("Boss", *boss).GetComponent<FinalBossController>();
        foundation::testing::SetField(*controller, "stages", stages);
        holder.SetActive(true);
        stop.enemies.emplace_back(*boss);
        Run(0.2f);
    }

    bool WaveAwake(int i) const { return waves[static_cast<size_t>(i)]->IsActiveSelf(); }
    // Both signs are needed: the dome is what is seen, and the invulnerability is what turns blows
    // away.
    bool Shielded() const { return boss->Body().ShieldRaised() && boss->IsInvulnerable().Value(); }
    void HitFirst() {
        boss->TakeDamage(10);
        Run(0.1f);
    }
    /// Hits to start the cycle and bring the current stage to its shots, and waits for the first to leave.
    void HitToShooting() {
        // The blow of 10 only opens the cycle and does not count towards the stage's 300. The 500
        // then passes that mark in one go.
        boss->TakeDamage(10);
        Run(0.1f);
        boss->TakeDamage(500);
        Run(1);
    }

    std::vector<engine::SceneObject*> waves;
    Enemy* boss = nullptr;
    FinalBossController* controller = nullptr;
};

TEST_F(OverlordTest, AStageWakesItsMinionsShieldsAfterItsDamageAndEndsOnceEveryShotIsGone) {
    EXPECT_FALSE(WaveAwake(0)) << "the minions wait hidden";
    // Activation alone wakes nothing: the boss waits for a blow, and the full second here would
    // show a wave that came by itself.
    controller->Activate();
    Run(1);
    EXPECT_FALSE(WaveAwake(0)) << "until the first hit";
    boss->TakeDamage(10);
    Run(0.1f);
    EXPECT_TRUE(WaveAwake(0));
    EXPECT_FALSE(WaveAwake(1));
    boss->TakeDamage(250);
    Run(0.5f);
    EXPECT_FALSE(Shielded()) << "300 damage ends the stage's first part, not 250";
    // One blow far past the threshold starts one shooting.
    boss->TakeDamage(400);
    Run(0.1f);
    EXPECT_TRUE(Shielded());
    // Read only after the dome is up, so that the next blow is the only thing that could change
    // it.
    const float shieldedHealth = boss->CurrentHealth();
    boss->TakeDamage(100);
    EXPECT_EQ(boss->CurrentHealth(), shieldedHealth) << "the dome holds off every blow";
    ASSERT_TRUE(RunUntil([&] { return shots.size() == 1; }, 1.5f)) << "the first shot leaves at once";
    ShootDownShots();
    // Counted from the first shot, this ends 1.5 s before the second is due. The wait of up to 2 s
    // after it reaches half a second past the interval.
    Run(controller->ShootInterval() - 1.5f);
    EXPECT_EQ(shots.size(), 1u) << "the second waits for the interval";
    ASSERT_TRUE(RunUntil([&] { return shots.size() == 2; }, 2));
    Run(0.5f);
    // Both shots of the stage have been fired by now, so the only thing left to hold it is the
    // second one in flight.
    EXPECT_TRUE(Shielded()) << "a shot still in flight holds the stage";
    EXPECT_EQ(controller->StageIndex(), 0);
    // Dead minions of the stage are put away when the next one begins.
    waves[0]->GetComponentInChildren<Enemy>()->Kill();
    ShootDownShots();
    Run(0.1f);
    EXPECT_FALSE(Shielded());
    EXPECT_EQ(controller->StageIndex(), 1);
    EXPECT_TRUE(WaveAwake(1));
    std::vector<Enemy*> first;
    // The flag takes in inactive objects. Without it the wreck that was put away would be missing,
    // and the living minion would move up to index 0.
    waves[0]->GetComponentsInChildren(first, true);
    EXPECT_FALSE(first[0]->Owner().IsActiveSelf()) << "the wreck is put away";
    EXPECT_TRUE(first[1]->Owner().IsActiveSelf()) << "the living minion fights on";
}

TEST_F(OverlordTest, ItsDeathKillsEveryEnemyOfTheStopBeforeItsOwnMessages) {
    controller->Activate();
    boss->TakeDamage(10);
    Run(0.1f);
    boss->Kill();
    // Two waves of two minions and the boss. The second wave was still asleep and counts all the
    // same.
    ASSERT_EQ(died.size(), 5u);
    EXPECT_EQ(died.back().Get(), boss) << "the minions' messages come first, even those of a wave still hidden";
    EXPECT_EQ(bossDefeatedAt, 5u) << "then the boss's own, and its defeat";
}

TEST_F(OverlordTest, ABossKilledWhileItsShootingClipPlaysFiresNothing) {
    // Without a dome that holds off blows the boss can fall between the trigger and the clip's shot.
    foundation::testing::SetField(boss->Body(), "invulnerableWithShield", false);
    controller->Activate();
    HitFirst();
    // After the opening hit a blow of exactly 300 is enough to end the first part.
    boss->TakeDamage(300);
    // The stage reports shooting as soon as the clip is triggered, while the shot itself waits for
    // an event in the clip. The short limit stops the test inside that gap.
    ASSERT_TRUE(RunUntil([&] { return controller->CurrentStage().IsShooting(); }, 0.2f));
    ASSERT_TRUE(shots.empty()) << "the shot leaves later in the clip";
    boss->Kill();
    // Longer than the first shot takes elsewhere, so a shot still pending in the clip would have
    // come out by now.
    Run(2);
    EXPECT_TRUE(shots.empty()) << "a wreck does not shoot";
}

TEST_F(OverlordTest, WithoutTheClipsShotEventAStageNeverEnds) {
    // The clip still plays, but nobody hears its event. No shot is counted, so the stage cannot
    // reach its number and keeps both its place and its dome.
    Find("Target", *boss).GetComponent<foundation::ShootAnimationEvents>()->ShootEvent.Clear();
    controller->Activate();
    HitToShooting();
    Run(10);
    EXPECT_TRUE(shots.empty());
    EXPECT_FALSE(controller->CurrentStage().IsCompleted());
    EXPECT_EQ(controller->StageIndex(), 0);
    EXPECT_TRUE(Shielded());
}

TEST_F(OverlordTest, AWavesSparksComeAtEachLivingMinionAndNotAtAWreck) {
    std::vector<Enemy*> minions;
    waves[0]->GetComponentsInChildren(minions, true);
    ASSERT_EQ(minions.size(), 2u);
    // Killed while its wave still sleeps, so one living and one dead minion are there when the
    // wave wakes.
    minions[1]->Kill();
    Run(1);  // the wreck's own sparks are gone
    // Counts the effects in use within 0.1 of a minion. The two stand 5 apart, so the sparks of
    // one cannot be counted for the other.
    const auto sparksAt = [](const Enemy& minion) {
        int count = 0;
        for (engine::SceneObject* root : engine::Scenes::Active()->Roots()) {
            std::vector<ParticleFX*> effects;
            root->GetComponentsInChildren(effects, false);
            for (const ParticleFX* effect : effects) {
                const engine::Vec3 offset = effect->Owner().Position() - minion.Position();
                count += effect->IsCommissioned() && glm::length(offset) < 0.1f ? 1 : 0;
            }
        }
        return count;
    };
    controller->Activate();
    boss->TakeDamage(10);
    // Looked at as the wave wakes, before its minions walk off.
    ASSERT_TRUE(RunUntil([&] { return WaveAwake(0); }, 0.2f));
    EXPECT_EQ(sparksAt(*minions[0]), 1);
    EXPECT_EQ(sparksAt(*minions[1]), 0);
}

TEST_F(OverlordTest, ARevivalAtAnyPointOfAStageResumesItAndTheBossCanStillBeBeaten) {
    enum class Before { Nothing, Damage, Shooting };
    struct Case {
        const char* when;
        Before before;
    };
    const Case cases[] = {
        {"before the first hit", Before::Nothing},
        {"while taking damage", Before::Damage},
        {"while shooting", Before::Shooting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Every case needs an untouched yard and boss, so the fixture is restarted by hand. The
        // test framework supplies the first SetUp and the last TearDown.
        TearDown();
        SetUp();
        controller->Activate();
        Run(0.2f);
        if (c.before == Before::Damage) {
            HitFirst();
            // 250 leaves the stage 50 short of its mark, so the revival falls in the middle of
            // taking damage.
            boss->TakeDamage(250);
            Run(0.1f);
        }
        if (c.before == Before::Shooting)
            HitToShooting();
        // Taken before the revival, so that shots fired after it can be told from earlier ones.
        const size_t fired = shots.size();
        DieAndRevive(*boss);
        switch (c.before) {
            case Before::Nothing:
                Run(1);
                EXPECT_FALSE(WaveAwake(0)) << "the boss still waits for its first hit";
                EXPECT_FALSE(controller->CurrentStage().IsShooting());
                HitFirst();
                EXPECT_TRUE(WaveAwake(0)) << "the first hit starts the stage";
                break;
            case Before::Damage:
                // The stage kept the health it began with: 60 more make 310, where a fresh start would need 300.
                boss->TakeDamage(60);
                Run(0.1f);
                EXPECT_TRUE(Shielded());
                break;
            case Before::Shooting:
                Run(1);
                // The list here remembers all shots, while the controller's own begins again at
                // the revival. One new shot therefore adds one to the first and leaves exactly one
                // in the second.
                EXPECT_EQ(shots.size(), fired + 1) << "it fires again at once";
                EXPECT_EQ(controller->SpawnedBullets.size(), 1u) << "the shots before the revival count no more";
                break;
        }
        // Needed by the case that was revived before its first hit and has yet to earn its dome.
        // Where damage was resumed, the dome is already up and the blow does nothing.
        boss->TakeDamage(500);
        ASSERT_TRUE(RunUntil(
            [&] {
                // Shots are removed at every check, so what the wait measures is the stage's own
                // pace and not the flight of its shots.
                ShootDownShots();
                return controller->StageIndex() == 1;
            },
            15))
            << "the stage ends";
        boss->Kill();
        // Equal numbers mean that the defeat was announced after the last death.
        EXPECT_EQ(bossDefeatedAt, died.size());
        EXPECT_FALSE(boss->IsAlive());
    }
}

TEST_F(OverlordTest, ARevivalInALaterStageResumesItAndTheLastStageLeadsBackToTheFirst) {
    for (const bool shooting : {false, true}) {
        SCOPED_TRACE(shooting ? "while shooting" : "while taking damage");
        TearDown();
        SetUp();
        controller->Activate();
        HitToShooting();
        ASSERT_TRUE(RunUntil(
            [&] {
                ShootDownShots();
                return controller->StageIndex() == 1;
            },
            10));
        EXPECT_TRUE(WaveAwake(1));
        // The first wave's survivor stands still until its stage comes round again.
        std::vector<Enemy*> first;
        waves[0]->GetComponentsInChildren(first, true);
        Enemy& survivor = *first[0];
        // With its controller off the minion cannot walk by itself, so a move later on proves that
        // the returning stage switched it on again.
        survivor.Controller().Deactivate();
        const size_t before = shots.size();
        // No opening hit is needed in the second stage. 250 stays below the mark of 300 and the
        // later 60 brings it to 310, while 500 goes straight to the shots.
        boss->TakeDamage(shooting ? 500 : 250);
        if (shooting)
            ASSERT_TRUE(RunUntil([&] { return shots.size() > before; }, 2)) << "the stage's first shot leaves";
        else
            Run(1);
        const size_t fired = shots.size();
        DieAndRevive(*boss);
        if (shooting) {
            Run(1);
            EXPECT_EQ(shots.size(), fired + 1) << "it fires again at once";
        } else {
            boss->TakeDamage(60);
            Run(0.1f);
            EXPECT_TRUE(Shielded()) << "the stage kept the health it began with";
        }
        // Noted before the first stage returns, as the minion may start walking at that moment.
        const engine::Vec3 stood = survivor.Position();
        ASSERT_TRUE(RunUntil(
            [&] {
                ShootDownShots();
                return controller->StageIndex() == 0;
            },
            10))
            << "after the last stage comes the first";
        EXPECT_FALSE(Shielded());
        EXPECT_TRUE(WaveAwake(0));
        Run(1);
        EXPECT_GT(glm::distance(survivor.Position(), stood), 0.2f) << "the wave's survivor fights again";
        // Exactly 300 and no opening hit: the cycle is already running, so the full blow counts
        // towards the stage.
        boss->TakeDamage(300);
        Run(0.1f);
        EXPECT_TRUE(Shielded()) << "the first stage runs again";
    }
}

// The foreman --------------------------------------------------------------------------------------------------

class ForemanTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        boss = &Spawn("boss_foreman", {0, 0, 8});
        controller = Find("Boss", *boss).GetComponent<TutorialBossController>();
        stop.enemies.emplace_back(*boss);
        Run(0.2f);
    }
    template <class T>
    bool Current() const {
        // Tells the stage by its type. A null current stage gives false and not an error.
        return dynamic_cast<T*>(controller->CurrentStage()) != nullptr;
    }

    Enemy* boss = nullptr;
    TutorialBossController* controller = nullptr;
};

TEST_F(ForemanTest, ItLoopsShieldShotsThatMustBeShotDownAndAStandingTargetUntilItDies) {
    bool shieldUpAtProtection = true;
    // Subscribed before the activation, which announces the stage at once. The flag starts as
    // true, so the check below also fails if the announcement never comes.
    controller->GetStage<ProtectionStage>()->Activated.Subscribe(
        nullptr, [&](TutorialBossStage*) { shieldUpAtProtection = boss->Body().ShieldRaised(); });
    // Far enough that a shot is still on its way when the stage's least time is up.
    Player().Owner().SetPosition({0, 0, -20});
    controller->Activate();
    EXPECT_FALSE(shieldUpAtProtection) << "the stage is announced before the shield rises";
    EXPECT_TRUE(boss->Body().ShieldRaised());
    EXPECT_TRUE(boss->IsInvulnerable().Value());
    // The start delay runs at twice the pace, then the shield holds for its own while.
    Run(0.7f);
    EXPECT_TRUE(Current<ProtectionStage>());
    // The shield's time is up somewhere between 0.7 and 1.0 s after the activation.
    ASSERT_TRUE(RunUntil([&] { return Current<ShootingStage>(); }, 0.3f));
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 1)) << "the shot leaves on the clip's event";
    // The stage's least time is about 3 s and had begun before the shot left, so only the shot can
    // still hold the stage here.
    Run(3);
    EXPECT_TRUE(Current<ShootingStage>()) << "the shot is still in flight";
    ShootDownShots();
    Run(0.1f);
    ASSERT_TRUE(Current<DummyStage>());
    EXPECT_FALSE(boss->Body().ShieldRaised());
    // The stage ends at a quarter of the full health: 0.2 is too little, and the 0.05 that follows
    // completes it.
    boss->TakeDamage(boss->MaxHealth() * 0.2f);
    Run(0.1f);
    EXPECT_TRUE(Current<DummyStage>()) << "a fifth is not a quarter";
    boss->TakeDamage(boss->MaxHealth() * 0.05f);
    Run(0.1f);
    EXPECT_TRUE(Current<ProtectionStage>()) << "the loop begins again";
    EXPECT_TRUE(boss->Body().ShieldRaised());
    // Shots that hit the player are gone as well.
    ASSERT_TRUE(RunUntil([&] { return Current<DummyStage>(); }, 12));
    // This time nothing is shot down, so the shots reach the player and clear the way to the
    // standing target by themselves.
    EXPECT_GT(Player().Hits(), 0);
    boss->Kill();
    EXPECT_EQ(bossDefeatedAt, died.size());
    EXPECT_FALSE(controller->IsActivated());
}

TEST_F(ForemanTest, WithoutTheClipsShotEventTheShootingEndsAfterItsLeastTime) {
    Find("Target", *boss).GetComponent<foundation::ShootAnimationEvents>()->ShootEvent.Clear();
    // Choosing the stage before the activation starts the loop there and skips the shield.
    controller->SetStage<ShootingStage>();
    controller->Activate();
    // 2.9 s and the 0.2 s allowed after it enclose the least time of about 3 s. Unlike the
    // overlord's stage, this one ends even if no shot was fired.
    Run(2.9f);
    EXPECT_TRUE(Current<ShootingStage>());
    ASSERT_TRUE(RunUntil([&] { return Current<DummyStage>(); }, 0.2f)) << "no shot in flight holds it";
    EXPECT_TRUE(shots.empty());
}

TEST_F(ForemanTest, TheTutorialPicksItsFirstStageAndAStageTheBossLacksChangesNothing) {
    // A type made only for this test, so the controller cannot have such a stage: looking it up
    // gives null, and choosing it leaves the standing target in place.
    class OtherStage final : public TutorialBossStage {
    public:
        using TutorialBossStage::TutorialBossStage;
        bool IsCompleted() const override { return false; }
    };
    EXPECT_EQ(controller->GetStage<OtherStage>(), nullptr);
    controller->SetStage<DummyStage>();
    controller->SetStage<OtherStage>();
    EXPECT_TRUE(Current<DummyStage>());
    controller->Activate();
    EXPECT_FALSE(boss->Body().ShieldRaised()) << "the first activation starts as a standing target";
    // A share past the boss's whole health waits for its death.
    controller->GetStage<DummyStage>()->DamagePercentage = 1.5f;
    controller->SetStage<DummyStage>();
    // One point of health is left. The stage asks for one and a half times the full health, which
    // no living boss can have lost, so it has to hold.
    boss->TakeDamage(boss->MaxHealth() - 1);
    Run(2);
    EXPECT_TRUE(Current<DummyStage>());
}

TEST_F(ForemanTest, ARevivalInAnyStageResumesTheLoopAndTheBossCanStillBeBeaten) {
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        TearDown();
        SetUp();
        // The first round chooses nothing and so starts with the shield, the default. The other
        // two start with the shots and with the standing target.
        if (stage == 1)
            controller->SetStage<ShootingStage>();
        if (stage == 2)
            controller->SetStage<DummyStage>();
        controller->Activate();
        // Half a second is shorter than the stages take by themselves, so the revival strikes
        // inside the chosen one.
        Run(0.5f);
        DieAndRevive(*boss);
        // Shoot down whatever flies and strike whenever the shield is down, as a player does.
        ASSERT_TRUE(RunUntil(
            [&] {
                ShootDownShots();
                // Blows are saved for the times without a shield. The boss therefore falls only if
                // the loop goes on after the revival and keeps coming back to the standing target.
                if (!boss->IsInvulnerable().Value())
                    boss->TakeDamage(40);
                return !boss->IsAlive();
            },
            60));
        EXPECT_EQ(bossDefeatedAt, died.size());
    }
}

}  // namespace
}  // namespace world::testing
