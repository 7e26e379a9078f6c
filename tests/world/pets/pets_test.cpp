// The level pet and its tree's tasks: the kill budget from the health stat, stun and recharge, the mover's guards,
// the attack pace and its kill cost, and the searches for the nearest living target.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/scene/frame.h"
#include "foundation/log_capture.h"
#include "foundation/profile/pets_manager.h"
#include "world/pets/pet_fixture.h"

namespace world::testing {
namespace {

using engine::TaskStatus;
using foundation::PetsManager;
using foundation::TargetableReference;

// The cost is full health divided by the kills, rounded up: 100 / 3 gives 34 and 100 / 6 gives 17.
// Rounding up makes the last permitted kill reach zero, since 3 x 34 = 102, where 3 x 33 would
// leave 1 health and no stun. A level above 1 reads its own step and does not fall back to the
// base: level 2 without a step costs 100, although the base is 3.
TEST_F(PetTest, TheKillCostSpendsFullHealthOverTheHealthStat) {
    struct Case {
        const char* what;
        int32_t baseKills;
        float levelTwoKills;  // 0: no step for level 2
        int32_t healthLevel;
        float cost;
    };
    const std::vector<Case> cases = {
        {"three kills, the third stuns", 3, 0, 1, 34},
        {"four kills", 4, 0, 1, 25},
        {"six kills, the sixth leaves less than nothing", 6, 0, 1, 17},
        {"the step of level 2", 3, 5, 2, 20},
        {"a level without a step counts as one kill, not a division by zero", 3, 0, 2, 100},
    };
    for (const Case& c : cases) {
        // The case text makes the id unique, so the levels applied for one case are not found by
        // the next.
        const std::string id = std::string("Pet_") + c.what;
        engine::Ref<foundation::PetConfig> config = tables.Pet(id);
        SetField(*config, "upgradesConfig", Upgrades(c.baseKills, c.levelTwoKills));
        // Levels go in before the pet is made, so they are in place whenever it works out its
        // cost. The third value is the health level.
        PetsManager::ApplyPetUpgradesData({id, 1, c.healthLevel});
        Pet& pet = MakePet(config);
        EXPECT_EQ(pet.EnemyKillHealthCost(), c.cost) << c.what;
        EXPECT_EQ(pet.AttackDamage(), 30) << c.what;
        EXPECT_EQ(pet.MaxHealth(), 100) << c.what << ": upgrades leave full health alone";
    }
}

// Health runs 100, 60, then 0, as the second hit of 70 is cut off at zero and stuns. Healing by 60
// is not enough to wake the pet; the next 40 reaches 100 and does. The stun and the wake are
// published once per change, not once per hit or heal.
TEST_F(PetTest, AStunnedPetWakesOnlyWhenHealedToFull) {
    Pet& pet = MakePet("Pet_1");
    std::vector<bool> published;
    pet.StunnedStateChanged.Subscribe(nullptr, [&](bool stunned) { published.push_back(stunned); });
    // The tree has to be running first, or the check that a stun switches it off would prove
    // nothing.
    pet.EnableAI();
    pet.TakeDamage(40);
    EXPECT_FALSE(pet.IsStunned());
    pet.TakeDamage(70);
    EXPECT_TRUE(pet.IsStunned());
    EXPECT_EQ(pet.CurrentHealth(), 0);
    EXPECT_FALSE(pet.AI().Behaviour().IsEnabled()) << "a stun switches the tree off";
    pet.TakeDamage(10);
    EXPECT_EQ(published, std::vector<bool>{true}) << "damage at zero health stuns nobody again";

    pet.Heal(60);
    EXPECT_TRUE(pet.IsStunned()) << "less than full health keeps the stun";
    pet.Heal(40);
    EXPECT_FALSE(pet.IsStunned());
    // Waking through Heal switches the tree back on by itself, unlike the reset at the end of this
    // test.
    EXPECT_TRUE(pet.AI().Behaviour().IsEnabled());
    EXPECT_EQ(published, (std::vector<bool>{true, false}));
    pet.TakeDamage(10);
    pet.Heal(500);
    EXPECT_EQ(pet.CurrentHealth(), 100) << "healing stops at full health";

    // Damage exactly equal to the remaining health is enough to stun, so the reset starts from a
    // stunned pet.
    pet.TakeDamage(100);
    pet.ResetToInitialState();
    EXPECT_FALSE(pet.IsStunned());
    EXPECT_EQ(pet.CurrentHealth(), 100);
    EXPECT_FALSE(pet.AI().Behaviour().IsEnabled()) << "a reset leaves the tree for the spawner to switch on";
}

// While watching a target the mover turns the pet itself and takes rotation away from the agent.
// StartMoving ends the watch and gives rotation back, so the two do not turn the pet at once.
TEST_F(PetTest, TheMoverActsOnlyOnTheMeshAndMovingEndsTheWatch) {
    Pet& pet = MakePet("Pet_1", {0, 0, 0});
    RunFrames(1);
    PetMover& mover = pet.Mover();
    TestTarget& target = AddTarget({3, 0, 0});
    // AddTarget appends to the level's list, so the last entry is the reference to the target just
    // made.
    mover.StartWatchingTarget(level.targets.back());
    RunFrames(30);
    EXPECT_GT(pet.Owner().Forward().x, 0.99f) << "a watching pet turns to its target";
    EXPECT_FALSE(mover.Agent().updateRotation);
    mover.SetDestination({0, 0, 6});
    mover.StartMoving();
    EXPECT_FALSE(mover.IsWatchingTarget());
    EXPECT_TRUE(mover.Agent().updateRotation);
    RunFrames(120);
    EXPECT_GT(pet.Position().z, 4.0f);
    (void)target;

    // Off the mesh the mover does nothing, and a switched-off agent cannot be placed.
    engine::NavMesh::Clear();
    // Noted after the mesh is gone, so any later movement shows up as a difference.
    const engine::Vec3 before = pet.Position();
    mover.SetDestination({5, 0, 0});
    mover.StartMoving();
    RunFrames(30);
    EXPECT_EQ(pet.Position(), before);
    engine::NavGeometry floor;
    // The box is centred half a metre below zero with a half height of 0.5, so its top lies at y =
    // 0. That is the height the placement below must end at.
    floor.AddBox({0, -0.5f, 0}, {kFloorHalf, 0.5f, kFloorHalf});
    ASSERT_TRUE(engine::NavMesh::Build(floor, {}));
    // The mesh exists again here, so the refusal can come from the switched-off agent alone; the
    // pet must also stay where it was.
    mover.Agent().SetEnabled(false);
    EXPECT_FALSE(mover.PlaceOnNavMesh({8, 0, 8}));
    EXPECT_EQ(pet.Position(), before);
    mover.Agent().SetEnabled(true);
    // The point lies 3 m above the floor: placing snaps to the mesh and lands near y = 0 instead
    // of keeping the given height.
    EXPECT_TRUE(mover.PlaceOnNavMesh({8, 3, 8}));
    EXPECT_NEAR(pet.Position().x, 8, 0.2f);
    EXPECT_NEAR(pet.Position().y, 0, 0.2f);
}

// A sequence runs its children in order and stops at the first failure, so AttackTarget is reached
// once TargetFound holds a living target. The pairs bind a task's field to a tree variable; both
// tasks bind Target, which is how the chosen target passes from the search to the attack.
engine::TreeNodeDef FightTree() {
    engine::TreeNodeDef fight{"Sequence"};
    fight.children.push_back(PetTest::Task("TargetFound", {{"selfTrm", "SelfTrm"}, {"target", "Target"}}));
    fight.children.push_back(PetTest::Task(
        "AttackTarget", {{"self", "Self"}, {"mover", "Mover"}, {"target", "Target"}, {"animator", "Animator"}}));
    return fight;
}

TEST_F(PetTest, TheAttackKeepsItsPaceAndEveryCreatureKilledCostsHealth) {
    // One attack of 30 takes 30: each of the three creatures falls to one bite, a second apart.
    Pet& pet = MakePet("Pet_1", {0, 0, 0}, FightTree());
    TestTarget& first = AddTarget({1, 0, 0}, 30);
    TestTarget& second = AddTarget({2, 0, 0}, 30);
    // At 2.5 m the boss stands between the second and third creatures, so the nearest-first search
    // reaches it before the kill that stuns. Placed farthest away, it would not be bitten.
    TestTarget& boss = AddTarget({0, 0, 2.5f}, 30, foundation::TargetType::Boss);
    TestTarget& third = AddTarget({3, 0, 0}, 30);
    pet.EnableAI();
    std::vector<float> healthAfterKills;
    float lastHealth = pet.CurrentHealth();
    // The frame limit keeps the loop finite should the stun not come.
    for (int frame = 0; frame < 60 * 4 && !pet.IsStunned(); ++frame) {
        RunFrames(1);
        // Health is noted when it changes, so the free boss kill adds no entry. The rest follows
        // from a cost of 34: 100, 66, 32, then 0, because 32 - 34 is cut off at zero.
        if (pet.CurrentHealth() != lastHealth)
            healthAfterKills.push_back(lastHealth = pet.CurrentHealth());
    }
    EXPECT_EQ(first.hits + second.hits + third.hits + boss.hits, 4);
    EXPECT_EQ(healthAfterKills, (std::vector<float>{66, 32, 0})) << "the boss cost nothing";
    EXPECT_TRUE(pet.IsStunned()) << "the third kill from full health stuns";
    EXPECT_EQ(first.conditions.size(), 1u) << "every bite carries the pet's condition";
}

// The attack is the whole tree here, with no search before it, so the test sets Target by hand and
// the task keeps running on a target that survives.
TEST_F(PetTest, AnAttackThatStaysActiveStrikesAtEachIntervalAndFacesItsTarget) {
    constexpr float kStep = 1.0f / 50.0f;
    Pet& pet =
        MakePet("Pet_1", {0, 0, 0}, Task("AttackTarget", {{"self", "Self"}, {"mover", "Mover"}, {"target", "Target"}}));
    // With 1000 health the target outlives three strikes of 30. It stands on the negative z side,
    // so the pet must face that way for the check on its forward direction.
    TestTarget& target = AddTarget({0, 0, -2}, 1000);
    pet.AI().Behaviour().SetVariable("Target", TargetableReference(level.targets.back()));
    pet.EnableAI();
    std::vector<double> hitTimes;
    int hits = 0;
    // 126 frames of 0.02 s make 2.52 s, room for strikes near 0, 1 and 2 s but not for a fourth.
    for (int frame = 0; frame <= 125; ++frame) {
        RunFrames(1, kStep);
        // Hits are compared after each frame, so the recorded time is that of the frame in which
        // the strike landed.
        if (target.hits != hits) {
            hits = target.hits;
            hitTimes.push_back(engine::Time::GameTime());
        }
    }
    // At once, then at the first tick at or after each second.
    ASSERT_EQ(hitTimes.size(), 3u);
    EXPECT_LE(hitTimes[0], kStep + 1e-6);
    // The interval is tested on ticks, so a strike may come up to one step late but not early. The
    // 1e-6 absorbs rounding in the summed times.
    for (size_t i = 1; i < hitTimes.size(); ++i) {
        EXPECT_GE(hitTimes[i] - hitTimes[i - 1], 1.0 - 1e-6);
        EXPECT_LT(hitTimes[i] - hitTimes[i - 1], 1.0 + kStep + 1e-6);
    }
    EXPECT_TRUE(pet.Mover().IsWatchingTarget());
    EXPECT_LT(pet.Owner().Forward().z, -0.99f);

    // A target destroyed under the attack ends it, and the pet stops watching.
    target.Owner().Destroy();
    // The task notices the loss during a tick, so frames must pass before the watch is checked.
    RunFrames(2);
    EXPECT_FALSE(pet.Mover().IsWatchingTarget());
}

// FindTarget searches on each run and may switch: holding the target at 4 m, it moves to the one
// at 2 m. TargetFound keeps what it holds while that lives, and searches once it is dead or
// destroyed. Before the level is ready both fail and leave the held target alone, whereas a search
// that finds nobody alive empties it.
TEST_F(PetTest, SearchesTakeTheNearestLivingTargetAndPassOverTheGoneAndTheDead) {
    struct Case {
        const char* what;
        const char* task;
        bool levelReady;
        int current;  // index of the target held before the tick, -1: none
        int dead;     // index of a target that died, -1: none
        int gone;     // index of a target that was destroyed, -1: none
        TaskStatus status;
        int chosen;  // index of the target held after the tick, -1: none
    };
    // Targets at 4, 2 and 6 m from the pet.
    const std::vector<Case> cases = {
        {"find takes the nearest", "FindTarget", true, -1, -1, -1, TaskStatus::Success, 1},
        {"find switches to a nearer one", "FindTarget", true, 0, -1, -1, TaskStatus::Success, 1},
        {"found keeps a living target without a search", "TargetFound", true, 0, -1, -1, TaskStatus::Success, 0},
        {"found searches once its target died", "TargetFound", true, 1, 1, -1, TaskStatus::Success, 0},
        {"a destroyed target is passed over", "FindTarget", true, -1, -1, 1, TaskStatus::Success, 0},
        {"found passes over its destroyed target", "TargetFound", true, 1, -1, 1, TaskStatus::Success, 0},
        {"before the level both fail and keep the target", "FindTarget", false, 2, -1, -1, TaskStatus::Failure, 2},
        {"before the level found fails too", "TargetFound", false, -1, -1, -1, TaskStatus::Failure, -1},
    };
    for (const Case& c : cases) {
        level.targets.clear();
        level.ready = c.levelReady;
        // Braced lists are evaluated from left to right, so the indices in the table match the
        // order in level.targets as well as this vector.
        std::vector<TestTarget*> targets = {&AddTarget({0, 0, 4}), &AddTarget({2, 0, 0}), &AddTarget({-6, 0, 0})};
        // A copy, so an index still means the same target whatever later happens to the level's
        // own list.
        const std::vector<engine::Ref<foundation::ITargetable>> refs = level.targets;
        Pet& pet = MakePet(std::string("Pet_") + c.what, {0, 0, 0},
                           Task(c.task, {{"selfTrm", "SelfTrm"}, {"target", "Target"}}));
        if (c.current >= 0)
            pet.AI().Behaviour().SetVariable("Target", TargetableReference(refs[c.current]));
        if (c.dead >= 0)
            targets[c.dead]->health = 0;
        if (c.gone >= 0) {
            // Destruction is carried through before the tree starts, so the search meets a target
            // that is really gone and not one merely marked.
            targets[c.gone]->Owner().Destroy();
            engine::Frame::ProcessDestroys();
        }
        pet.EnableAI();
        // One tick by hand instead of whole frames, so status and target are the result of a
        // single evaluation.
        pet.AI().Behaviour().Tick();
        EXPECT_EQ(pet.AI().Behaviour().Status(), c.status) << c.what;
        const foundation::ITargetable* expected = c.chosen >= 0 ? refs[c.chosen].TryGet() : nullptr;
        EXPECT_EQ(TargetOf(pet), expected) << c.what;
    }

    // Every target dead: the search empties the target and fails.
    level.targets.clear();
    level.ready = true;
    TestTarget& dead = AddTarget({1, 0, 0}, 0);
    Pet& pet = MakePet("Pet_dead", {0, 0, 0}, Task("FindTarget", {{"selfTrm", "SelfTrm"}, {"target", "Target"}}));
    // The dead target is held beforehand; otherwise an empty variable afterwards would not show
    // that the search cleared it.
    pet.AI().Behaviour().SetVariable("Target", TargetableReference(level.targets.back()));
    pet.EnableAI();
    pet.AI().Behaviour().Tick();
    EXPECT_EQ(pet.AI().Behaviour().Status(), TaskStatus::Failure);
    EXPECT_EQ(TargetOf(pet), nullptr);
    (void)dead;
}

TEST_F(PetTest, TheChaseAndTheTargetChecksFailOnADestroyedOrAbsentTarget) {
    // Destroyed leaves the variable set to an object that no longer exists; None leaves it unset.
    // Tasks must treat both as failure.
    enum class Held { Living, Destroyed, None };
    struct Case {
        const char* task;
        Held held;
        TaskStatus status;
    };
    const std::vector<Case> cases = {
        {"ChaseTarget", Held::Living, TaskStatus::Running},   {"ChaseTarget", Held::Destroyed, TaskStatus::Failure},
        {"ChaseTarget", Held::None, TaskStatus::Failure},     {"HasTarget", Held::Living, TaskStatus::Success},
        {"HasTarget", Held::Destroyed, TaskStatus::Failure},  {"HasTarget", Held::None, TaskStatus::Failure},
        {"TargetInRange", Held::Living, TaskStatus::Success}, {"TargetInRange", Held::Destroyed, TaskStatus::Failure},
        {"TargetInRange", Held::None, TaskStatus::Failure},
    };
    int made = 0;
    for (const Case& c : cases) {
        const std::string what = std::string(c.task) + " with a target " +
                                 (c.held == Held::Living      ? "alive"
                                  : c.held == Held::Destroyed ? "destroyed"
                                                              : "absent");
        SCOPED_TRACE(what);
        const bool chase = std::string(c.task) == "ChaseTarget";
        // Made anew for each case and before its objects, so it gathers that case's log lines and
        // no earlier ones.
        foundation::testing::LogCapture log;
        level.targets.clear();
        TestTarget& target = AddTarget({0, 0, 3});
        const engine::Ref<foundation::ITargetable> held = level.targets.back();
        std::vector<std::pair<std::string, std::string>> bindings = {{"target", "Target"}};
        // The chase drives the mover, while the two checks measure or look from the pet's own
        // transform, so the second binding differs by task.
        bindings.emplace_back(chase ? "mover" : "selfTrm", chase ? "Mover" : "SelfTrm");
        std::vector<std::pair<std::string, std::string>> values;
        // A range of 10 covers the target at 3 m, so a failure of this task comes from a missing
        // target, not from distance.
        if (std::string(c.task) == "TargetInRange")
            values.emplace_back("range", "10");
        Pet& pet = MakePet("Pet_" + std::to_string(++made), {0, 0, 0}, Task(c.task, bindings, values));
        if (c.held != Held::None)
            pet.AI().Behaviour().SetVariable("Target", TargetableReference(held));
        if (c.held == Held::Destroyed) {
            target.Owner().Destroy();
            engine::Frame::ProcessDestroys();
        }
        pet.EnableAI();
        pet.AI().Behaviour().Tick();
        EXPECT_EQ(pet.AI().Behaviour().Status(), c.status);
        if (chase) {
            // Only a living target sets the pet running, towards it.
            EXPECT_EQ(pet.Mover().Agent().IsStopped(), c.held != Held::Living);
            if (c.held == Held::Living) {
                EXPECT_NEAR(pet.Mover().Agent().Destination().z, 3, 0.1f);
            }
        }
        // Losing a target is ordinary play: the tasks must fail without logging a warning or
        // anything worse.
        for (size_t i = 0; i < log.lines.size(); ++i)
            EXPECT_LT(log.levels[i], engine::LogLevel::Warning) << log.lines[i];
    }
}

// An order given to the AI reaches the tree through the MoveToDestination variable. The selector
// tries the run first and falls back to Stay when the comparison fails, so setting and clearing
// that variable switches between the two.
TEST_F(PetTest, TheRunToTheNextStopUsesItsOwnPaceAndGivesTheOldOneBack) {
    engine::TreeNodeDef follow{"Sequence"};
    // Lets the comparison be checked again while a task is running: it can interrupt Stay when the
    // order comes, and cut the run short when the order is withdrawn.
    follow.abort = engine::AbortType::Both;
    follow.children.push_back(Task("CompareSharedBool", {{"variable", "MoveToDestination"}}, {{"value", "true"}}));
    follow.children.push_back(
        Task("MoveToDestination", {{"mover", "Mover"}, {"destination", "Destination"}}, {{"speedModifier", "2"}}));
    engine::TreeNodeDef root{"Selector"};
    root.children.push_back(std::move(follow));
    root.children.push_back(Task("Stay", {{"mover", "Mover"}}));
    Pet& pet = MakePet("Pet_1", {0, 0, 0}, std::move(root));
    pet.EnableAI();
    // The tree settles in Stay first, so the run that follows has to interrupt a running branch.
    RunFrames(2);
    pet.AI().MoveToDestination({0, 0, 15});
    RunFrames(2);
    // The normal speed of 6 times the task's modifier of 2.
    EXPECT_EQ(pet.Mover().Agent().speed, 12);
    RunFrames(60);
    const float reached = pet.Position().z;
    EXPECT_GT(reached, 4.0f);
    pet.AI().StopMovingToDestination();
    RunFrames(2);
    // The modifier must return to 1 although the run ended by a withdrawn order, or the pet would
    // keep its doubled speed in whatever it does next.
    EXPECT_EQ(pet.Mover().SpeedModifier(), 1);
    EXPECT_EQ(pet.Mover().Agent().speed, 6);
    EXPECT_TRUE(pet.Mover().Agent().IsStopped()) << "the tree fell back to staying";

    // Switching the tree off forgets the target.
    AddTarget({1, 0, 1});
    pet.AI().Behaviour().SetVariable("Target", TargetableReference(level.targets.back()));
    pet.DisableAI();
    EXPECT_EQ(TargetOf(pet), nullptr);
}

}  // namespace
}  // namespace world::testing
