// A path level ridden end to end on the test world, and the rules its content must keep.
#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "foundation/hub/hub.h"
#include "gameplay/levels/base_control_point.h"
#include "gameplay/levels/level_progress_handler.h"
#include "gameplay/levels/level_spawner.h"
#include "gameplay/levels/spline_level_logic.h"
#include "level_world_fixture.h"
#include "world/enemies/enemy.h"

namespace gameplay::testing {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// A fresh vector is filled on each call, so the enemies of two stops never mix, and the caller's
// list stays as it is when the stop's own bookkeeping changes after a death.
std::vector<engine::Ref<world::Enemy>> EnemiesAt(const engine::Ref<ControlPoint>& point) {
    std::vector<engine::Ref<world::Enemy>> enemies;
    point->GetEnemies(enemies);
    return enemies;
}

// Both indices count from zero and are passed on unchecked, so a caller has to name a location and
// a level that the order holds.
engine::Ref<foundation::LevelData> GetLevel(int32_t location, int32_t level) {
    auto order = engine::Content::Load<foundation::LocationOrderConfig>("config/order");
    return order->GetLocation(location)->GetLevel(level);
}

// Kills outright, with no weapon or damage involved. The list is the caller's own copy, so a stop
// that reacts to each death does not disturb the loop.
void KillAll(const std::vector<engine::Ref<world::Enemy>>& enemies) {
    for (const auto& enemy : enemies)
        enemy->Kill();
}

TEST_F(LevelWorldTest, ARouteOfTwoStopsIsRiddenAndWonWithSharesThatMakeOne) {
    StartGame();
    auto world = WorldLogic::Instance();
    ASSERT_TRUE(world);
    auto level = engine::RefCast<SplineLevelLogic>(world->CurrentLevel());
    ASSERT_TRUE(level);
    ASSERT_EQ(level->RoutePoints().size(), 2u);
    // The shares are read before the ride, as the later checks compare the announced progress with
    // them exactly. That is also why the sum must equal 1.0f to the bit rather than nearly.
    const float first = level->RoutePoints()[0]->Progress();
    const float second = level->RoutePoints()[1]->Progress();
    EXPECT_EQ(first + second, 1.0f);
    EXPECT_EQ(Sequence({"ShowLobbyScreen", "LevelLoadingCompleted"}),
              (std::vector<std::string>{"ShowLobbyScreen", "LevelLoadingCompleted"}));

    // No share can be -1, so any other value shows that a progress event arrived. The subscriber
    // refers to this local and is valid only while the test body runs.
    float progress = -1;
    Hub::LevelProgressChanged.Subscribe(nullptr, [&progress](const float& p) { progress = p; });
    Hub::RequestLevelStart.Publish();
    ASSERT_TRUE(Published("LevelStarted"));

    // A world load puts the player on the first stop, past the route's start, which is played without a ride.
    auto stopA = level->RoutePoints()[0];
    auto player = PlayerController::Instance();
    EXPECT_NEAR(player->Position().z, 0, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return stopA->IsActivated(); }));
    // Standing still at z = 0 once the stop is active, just as before it, shows that the first
    // stop was played where the player was put down.
    EXPECT_FALSE(player->IsMoving());
    EXPECT_NEAR(player->Position().z, 0, 0.01f);
    // The enemy needs some frames of its own before the check, since a kill for being out of range
    // could only show after it has been updated.
    RunFor(0.5f);
    auto enemiesA = EnemiesAt(stopA);
    ASSERT_EQ(enemiesA.size(), 1u);
    EXPECT_TRUE(enemiesA[0]->IsAlive()) << "a dummy placed in view and near the floor is not killed as out of range";
    KillAll(enemiesA);
    ASSERT_TRUE(RunUntil([&] { return stopA->IsPassed(); }));
    // Only the first stop's share has been paid by now, so the total is that share exactly.
    EXPECT_EQ(progress, first);

    auto stopB = level->RoutePoints()[1];
    ASSERT_TRUE(RunUntil([&] { return stopB->IsActivated(); }));
    const engine::Vec3 at = PlayerController::Instance()->Position();
    EXPECT_NEAR(at.z, 20, 0.01f) << "the player halts on the second stop";
    // Standing on the last stop is not yet the finish. The stop lies at z = 20 while the level
    // ends at z = 30, and the finish follows only once these enemies are dead.
    EXPECT_FALSE(Published("PlayerFinished"));
    KillAll(EnemiesAt(stopB));
    ASSERT_TRUE(RunUntil([&] { return Published("LevelComplete"); }));
    // The handler reports a running total, not the share just paid: first plus second, which was
    // checked above to make exactly one.
    EXPECT_EQ(progress, 1.0f);
    // Each stop contributes a start, a share and an end in that order, so the share is announced
    // while its stage still runs. Two stops give six events, then come the finish and the win, and
    // the closing LevelStageEnded has no start of its own.
    EXPECT_EQ(Sequence({"LevelStageStarted", "AddLevelProgress", "LevelStageEnded", "PlayerFinished", "LevelComplete"}),
              (std::vector<std::string>{"LevelStageStarted", "AddLevelProgress", "LevelStageEnded", "LevelStageStarted",
                                        "AddLevelProgress", "LevelStageEnded", "PlayerFinished", "LevelComplete",
                                        "LevelStageEnded"}))
        << "the level's stop on the win ends the stage once more";
    // One payment of the level's reward, which is 40 in its metadata as well; a win handled twice
    // would leave 80 here.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 40);
    EXPECT_EQ(PlayerProfile::LocationLevelIndex(), 1);
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 1);
}

TEST_F(LevelWorldTest, TheNextLevelOfTheSameWorldIsChosenWithoutLoadingAnything) {
    StartGame();
    auto world = WorldLogic::Instance();
    // Both indices are moved on by hand, as a win would leave them, so the test needs no ride
    // through the first level.
    PlayerProfile::SetLocationLevelIndex(1);
    PlayerProfile::SetVisualLevelIndex(1);
    journal.clear();
    Hub::LoadLevel.Publish();
    // The whole journal is compared, not a selection from it, so one more event published during
    // the call would fail here. The lobby is not announced yet; it comes with the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"LoadLevel", "Cleanup", "LevelLoadingStarted"}));
    engine::Frame::Run(kFrame);
    EXPECT_EQ(Sequence({"ShowLobbyScreen", "LevelLoadingCompleted"}),
              (std::vector<std::string>{"ShowLobbyScreen", "LevelLoadingCompleted"}));
    EXPECT_FALSE(Published("WorldGenerationStarted"));
    // The same instance, now at index 1, shows that the level was switched inside the standing
    // world.
    EXPECT_EQ(WorldLogic::Instance(), world);
    EXPECT_EQ(world->CurrentLevelIndex(), 1);
}

TEST_F(LevelWorldTest, APlayOrderThatWrapsBackIntoTheLoadedWorldBuildsItAfreshAndItsLevelCanBeWon) {
    StartGame();
    auto level = engine::RefCast<SplineLevelLogic>(WorldLogic::Instance()->CurrentLevel());
    Hub::RequestLevelStart.Publish();
    for (const auto& stop : level->RoutePoints()) {
        ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
        KillAll(EnemiesAt(stop));
        ASSERT_TRUE(RunUntil([&] { return stop->IsPassed(); }));
    }
    // The win itself moves the saved level index on to 1, so the test has to wait for it before
    // setting the index back; set earlier, the 0 would be overwritten.
    ASSERT_TRUE(RunUntil([this] { return Published("LevelComplete"); }));
    // The order comes round to the world's first level again, as it does past the last location.
    PlayerProfile::SetLocationLevelIndex(0);
    // The first load left its own LevelLoadingCompleted in the journal, which would end the wait
    // below at once.
    journal.clear();
    Hub::LoadLevel.Publish();
    ASSERT_TRUE(RunUntil([this] { return Published("LevelLoadingCompleted"); }));
    EXPECT_EQ(Sequence({"LevelLoadingStarted", "WorldGenerationStarted", "WorldGenerationCompleted",
                        "LevelLoadingCompleted"}),
              (std::vector<std::string>{"LevelLoadingStarted", "WorldGenerationStarted", "WorldGenerationCompleted",
                                        "LevelLoadingCompleted"}));
    // The level is fetched again through the new world. The one held from the first ride has its
    // stops passed already and belongs to the world that was replaced.
    auto fresh = engine::RefCast<SplineLevelLogic>(WorldLogic::Instance()->CurrentLevel());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(WorldLogic::Instance()->CurrentLevelIndex(), 0);
    for (const auto& stop : fresh->RoutePoints())
        EXPECT_FALSE(stop->IsPassed());

    journal.clear();
    Hub::RequestLevelStart.Publish();
    for (const auto& stop : fresh->RoutePoints()) {
        ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
        auto enemies = EnemiesAt(stop);
        // This has to stop the test when it fails, because the next line reads the first enemy.
        ASSERT_FALSE(enemies.empty());
        EXPECT_TRUE(enemies[0]->IsAlive()) << "the robots of the world built afresh wait again";
        KillAll(enemies);
    }
    ASSERT_TRUE(RunUntil([this] { return Published("LevelComplete"); }));
}

TEST_F(LevelWorldTest, APlayerWhoDiesInThePauseAfterAStopStaysThereAndRidesOnOnceRevived) {
    StartGame();
    auto level = engine::RefCast<SplineLevelLogic>(WorldLogic::Instance()->CurrentLevel());
    auto player = PlayerController::Instance();
    auto stopA = level->RoutePoints()[0];
    auto stopB = level->RoutePoints()[1];
    Hub::RequestLevelStart.Publish();
    ASSERT_TRUE(RunUntil([&] { return stopA->IsActivated(); }));
    KillAll(EnemiesAt(stopA));
    ASSERT_TRUE(RunUntil([&] { return stopA->IsPassed(); }));
    // The moment matters: the stop is already passed, so its share is paid, but the ride to the
    // next stop has not begun.
    player->Kill();  // a blow that was already on its way
    // The wait must outlast the pause after a stop. A shorter one would pass merely because the
    // ride was not due yet.
    RunFor(1.5f);
    EXPECT_FALSE(player->IsMoving());
    EXPECT_NEAR(player->Position().z, 0, 0.01f) << "the dead player does not ride on";
    EXPECT_FALSE(stopB->IsActivated()) << "nor wake the next stop while the revival is offered";

    // Reviving is enough to resume the ride; no second start request is published.
    Hub::RevivePlayer.Publish();
    ASSERT_TRUE(RunUntil([&] { return stopB->IsActivated(); }));
    EXPECT_NEAR(player->Position().z, 20, 0.01f);
    EXPECT_EQ(Count("AddLevelProgress"), 1) << "the stop won before the death pays its share once";
    KillAll(EnemiesAt(stopB));
    ASSERT_TRUE(RunUntil([this] { return Published("LevelComplete"); }));
    // One share for each of the two stops, so neither the death nor the revival paid one again.
    EXPECT_EQ(Count("AddLevelProgress"), 2);
}

TEST_F(LevelWorldTest, AReloadBuildsTheSameWorldAgain) {
    StartGame();
    // Starting the game published the same loading events, so without this the wait would succeed
    // before the reload had done anything.
    journal.clear();
    Hub::ReloadLevel.Publish();
    ASSERT_TRUE(RunUntil([this] { return Published("LevelLoadingCompleted"); }));
    EXPECT_EQ(Sequence({"Cleanup", "LevelLoadingStarted", "WorldGenerationStarted", "WorldGenerationCompleted",
                        "ShowLobbyScreen", "LevelLoadingCompleted"}),
              (std::vector<std::string>{"Cleanup", "LevelLoadingStarted", "WorldGenerationStarted",
                                        "WorldGenerationCompleted", "ShowLobbyScreen", "LevelLoadingCompleted"}));
    ASSERT_TRUE(WorldLogic::Instance());
    EXPECT_TRUE(WorldLogic::IsLevelChoosed());
}

TEST_F(LevelWorldTest, SavedIndicesBeyondTheContentArePulledBackAndSaved) {
    // The scene is loaded directly so that the spawner can be called by itself, with new saved
    // indices for each case and no ride in between.
    engine::Scene& game = engine::Scenes::Load("game");
    auto* spawner = game.Find("Spawner")->GetComponent<LevelSpawner>();
    struct Case {
        int32_t location, level, expectedLocation, expectedLevel;
    };
    // Location 9 is pulled back to 1, the last one. A level too high goes to the location's first
    // level, not its last: 0/7 becomes 0/0 and 1/3 becomes 1/0. The pair 0/1 exists and is left
    // alone.
    for (Case c : {Case{9, 0, 1, 0}, Case{0, 7, 0, 0}, Case{1, 3, 1, 0}, Case{0, 1, 0, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.location << "/" << c.level);
        PlayerProfile::SetActualLocationIndex(c.location);
        PlayerProfile::SetLocationLevelIndex(c.level);
        spawner->FetchLevelData();
        // The corrected values are read from the profile, not from the spawner, which shows that
        // they were written back.
        EXPECT_EQ(PlayerProfile::ActualLocationIndex(), c.expectedLocation);
        EXPECT_EQ(PlayerProfile::LocationLevelIndex(), c.expectedLevel);
        EXPECT_EQ(spawner->CurrentLevelData(), GetLevel(c.expectedLocation, c.expectedLevel));
    }
    PlayerProfile::Reset();
    // The comma makes the fetch finish before the metadata is gathered. Without a new fetch the
    // spawner would still hold the level of the last case, 0/1, instead of the one the reset
    // profile points to.
    const foundation::LevelMetaData meta = (spawner->FetchLevelData(), spawner->GatherLevelMetaData());
    EXPECT_EQ(meta.LocationName, "Location_1");
    EXPECT_EQ(meta.Name, "Level_1");
    EXPECT_EQ(meta.Reward, 40);
}

TEST_F(LevelWorldTest, AReloadOfALevelThatCanForkWaitsWhereBothRoutesBeginAndRidesToItsFirstStop) {
    // The indices are set before the game starts, so the world is loaded straight into its second
    // level and the player does not come from the first.
    PlayerProfile::SetLocationLevelIndex(1);
    PlayerProfile::SetVisualLevelIndex(1);
    StartGame();
    auto level = engine::RefCast<SplineLevelLogic>(WorldLogic::Instance()->CurrentLevel());
    ASSERT_TRUE(level && level->HasAltRoute());
    auto player = PlayerController::Instance();
    EXPECT_NEAR(player->Position().z, 40, 0.01f) << "at the fork, not on the first stop";
    Hub::RequestLevelStart.Publish();
    auto stop = level->RoutePoints()[0];
    // Waiting for movement first makes the next check meaningful: it looks during the 5 m ride
    // from the fork at 40 to the stop at 45.
    ASSERT_TRUE(RunUntil([&] { return player->IsMoving(); }));
    EXPECT_FALSE(stop->IsActivated()) << "a stop is not played before the player stands on it";
    ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
    EXPECT_NEAR(player->Position().z, 45, 0.01f);
}

TEST_F(LevelWorldTest, TheNextLevelOfTheWorldRidesItsEntranceThenOnToItsFirstStop) {
    StartGame();
    auto player = PlayerController::Instance();
    PlayerProfile::SetLocationLevelIndex(1);
    PlayerProfile::SetVisualLevelIndex(1);
    Hub::LoadLevel.Publish();
    // The journal still holds the completion from starting the game, so the second one marks this
    // load.
    ASSERT_TRUE(RunUntil([this] { return Count("LevelLoadingCompleted") == 2; }));
    EXPECT_NEAR(player->Position().z, 30, 0.01f) << "the entrance starts where the first level ended";
    // The ride runs from z = 30 to 45, so -1 can only mean that the event has not come.
    float startReachedAt = -1;
    Hub::LevelStartReached.Subscribe(nullptr, [&] { startReachedAt = player->Position().z; });
    Hub::RequestLevelStart.Publish();
    EXPECT_EQ(startReachedAt, -1) << "the start is reached only at the entrance's end";
    auto level = engine::RefCast<SplineLevelLogic>(WorldLogic::Instance()->CurrentLevel());
    auto stop = level->GetFirstControlPoint();
    ASSERT_TRUE(stop);
    ASSERT_TRUE(RunUntil([&] { return stop->IsActivated(); }));
    // The position was noted inside the event. It reads 40, the entrance's end, although the
    // player has since ridden on to 45.
    EXPECT_NEAR(startReachedAt, 40, 0.01f);
    EXPECT_NEAR(player->Position().z, 45, 0.01f);
    // Entrance and route are two rides but one start of the level.
    EXPECT_EQ(Count("LevelStarted"), 1);
}

TEST_F(LevelWorldTest, DecliningASpecialLevelWithADetourRidesTheDetourWithAllItsContentOn) {
    PlayerProfile::SetLocationLevelIndex(1);
    PlayerProfile::SetVisualLevelIndex(1);
    StartGame();
    auto level = engine::RefCast<SplineLevelLogic>(WorldLogic::Instance()->CurrentLevel());
    // The route is chosen before the level starts, and the detour's content must be on from that
    // moment, not only when the player arrives.
    level->ChooseAltRoute();
    EXPECT_TRUE(level->IsAltRouteChoosed());
    auto detourStop = engine::RefCast<BaseControlPoint>(level->AltControlPoints()[0]);
    ASSERT_EQ(EnemiesAt(detourStop).size(), 1u);
    EXPECT_TRUE(EnemiesAt(detourStop)[0]->Owner().IsActiveInHierarchy());
    Hub::LevelStarted.Publish();
    ASSERT_TRUE(RunUntil([&] { return detourStop->IsActivated(); }));
    // The detour is told by its offset to the side, so x is checked here where the other rides
    // check z.
    EXPECT_NEAR(PlayerController::Instance()->Position().x, 5, 0.01f);
}

// The first enemy stands for all the content of its stop. A stop without enemies would throw at
// at(0). Being active in the hierarchy also covers a parent that was switched off.
bool ContentOn(const engine::Ref<ControlPoint>& point) {
    return EnemiesAt(point).at(0)->Owner().IsActiveInHierarchy();
}

TEST_F(LevelWorldTest, OnlyTheCurrentAndNextLevelAndThreeEnemyStopsFromThePlayerOnKeepTheirContent) {
    StartGame();
    auto world = WorldLogic::Instance();
    std::vector<engine::Ref<ControlPoint>> first, second, third;
    // Stops are asked of the current level, so each level is chosen in turn to collect its own.
    // The first is chosen last and the real checks start from there.
    world->ChooseLevel(1, false);
    world->CurrentLevel()->GetControlPoints(second);
    world->ChooseLevel(2, false);
    world->CurrentLevel()->GetControlPoints(third);
    world->ChooseLevel(0, false);
    world->CurrentLevel()->GetControlPoints(first);
    ASSERT_EQ(third.size(), 5u);

    world->ChooseLevel(1, false);  // the second of three: the first goes off, the window starts at its first stop
    EXPECT_FALSE(ContentOn(first[0]));
    EXPECT_FALSE(ContentOn(first[1]));
    // The window counts three enemy stops across the level border: the second level's stop, then
    // the first two of the third level. The next one, third[2], is already outside.
    EXPECT_EQ((std::vector<bool>{ContentOn(second[0]), ContentOn(third[0]), ContentOn(third[1]), ContentOn(third[2])}),
              (std::vector<bool>{true, true, true, false}));

    world->ChooseLevel(2, false);
    // From third[1] the window covers indices 1, 2 and 3, so index 0 behind the player and index 4
    // beyond the window go off.
    world->DisableExcessPoints(third[1]);
    std::vector<bool> window;
    for (const auto& point : third)
        window.push_back(ContentOn(point));
    EXPECT_EQ(window, (std::vector<bool>{false, true, true, true, false}));
    EXPECT_FALSE(ContentOn(second[0])) << "stops behind the player are off";
}

}  // namespace
}  // namespace gameplay::testing
