// The two special rooftop levels played by the bot, and the scenes that finish a won level: the dance, the drone
// ride and the world's cheer, each looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/content.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "foundation/data/level_tables.h"
#include "foundation/hub/hub.h"
#include "game_fixture.h"
#include "gameplay/input/hand_input.h"
#include "gameplay/levels/final_animations.h"
#include "gameplay/levels/special_level_logic.h"
#include "gameplay/levels/spline_level_logic.h"
#include "gameplay/levels/world_logic.h"
#include "world/enemies/enemy.h"
#include "world/environment/interactable_object.h"
#include "world/projectiles/projectiles_handler.h"

namespace play::testing {
namespace {

// The tests steer the game with text commands and then judge it in three ways: by the JSON the
// commands return, by the journal of hub events, and by reading the live world objects directly.
// Since game time passes through commands such as "wait" and "fight", two direct reads with no
// command between them see the same moment of the game.
class SpecialLevelsTest : public GameTest {
protected:
    /// Takes the offer that stands before a special level as a player would: the fight for a video, whose card is
    /// closed once its countdown allows.
    void TakeTheOffer() {
        Run("until FIGHT");
        Run("wait 0.3");  // the popup's grow-in
        Run("tap FIGHT");
        // The close button comes only after the countdown, so this polls for it, up to a limit of
        // 10, before tapping. A failed ASSERT returns from this helper alone; the calling test
        // carries on after it.
        ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 10));
        Run("tap CloseAdvertisement");
    }
};

constexpr double kLevelSeconds = 90;  // four stages and a towering boss take longer than a lane of stops
constexpr double kFinishSeconds = 3;  // the finish scenes' walk, turn and confetti

// Looks the scene up by the name WorldLogic gives at the time of the call, so the result belongs
// to the world now being played. A missing scene and a missing object both end in the throw, which
// gtest reports as a failure of the test; callers can therefore use the reference without a null
// check.
engine::SceneObject& FindInWorld(const std::string& path) {
    engine::Scene* world = engine::Scenes::Find(gameplay::WorldLogic::Instance()->SceneName());
    engine::SceneObject* object = world ? world->Find(path) : nullptr;
    if (!object)
        throw std::runtime_error("no " + path + " in the world");
    return *object;
}

// Throws with its own message when the object exists but lacks the component, so a failure tells a
// wrong path from a wrong type.
template <class T>
T& InWorld(const std::string& path) {
    T* component = FindInWorld(path).GetComponent<T>();
    if (!component)
        throw std::runtime_error("nothing of the kind on " + path);
    return *component;
}

TEST_F(SpecialLevelsTest, TheBotWinsBothSpecialLevelsWithTheSuperPowerChargingAndTheRewardPaidOnce) {
    for (const std::string level : {"config/levels/rooftops/level_06", "config/levels/rooftops/level_08"}) {
        SCOPED_TRACE(level);
        // Each pass begins afresh, so neither progress nor coins from the first special level can
        // count towards the second.
        StartAfresh();
        const int number = PlayNumberOf(level);
        Run("level " + std::to_string(number));
        Run("lobby");
        // This reading is dropped; the counts below use the one taken after the fight.
        Run("journal");
        Run("tap Play");
        TakeTheOffer();
        Run("wait 1");
        gameplay::ISuperPowerButton* button = gameplay::ControlHub::SuperPowerButton.TryGet();
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->ButtonObject().IsActiveInHierarchy())
            << "a special level the player took shows the super power";
        EXPECT_FALSE(Pressable("SuperPower")) << "no kill has charged it yet";
        // A press goes through only once the kills have filled the bar; the bot presses it as soon as it can.
        int presses = 0;
        // The listener writes to presses by reference, so presses is declared first and outlives
        // the subscription, which lasts to the end of the pass.
        const engine::Subscription pressed = button->OnClick().AddListener(nullptr, [&presses] { ++presses; });
        const Json fight = Run("fight");
        EXPECT_GE(presses, 1) << "the kills of the level fill the super power";
        EXPECT_EQ(fight["won"], true);
        EXPECT_LT(fight["seconds"].get<double>(), kLevelSeconds);
        const Json journal = Run("journal")["entries"];
        EXPECT_EQ(CountHub(journal, "LevelComplete"), 1);
        EXPECT_EQ(CountHub(journal, "SpecialLevelOfferDecided"), 1);
        // The name is tested first, so the number is read only from currency entries and not from
        // events whose data has another shape. Changes below 100 are ignored: credits of 20 and
        // 100 count as one reward, while two credits of 100 count as two and fail the check.
        const auto rewards = std::count_if(journal.begin(), journal.end(), [](const Json& entry) {
            return entry["name"] == "TrackSoftCurrencyDelta" && entry["data"].get<int>() >= 100;
        });
        EXPECT_EQ(rewards, 1) << "the level's reward is credited exactly once";
        const Json state = Run("state");
        EXPECT_EQ(state["level"]["number"], number + 1);
        EXPECT_EQ(state["errors"], Json::array());
    }
}

// Follows the refusal through to its end: the offer is announced, the late reject button is
// tapped, the level switches to its other route, and the finish belonging to that route takes the
// camera.
TEST_F(SpecialLevelsTest, LevelSixTurnedDownIsWonOnItsDetourAndDancesThere) {
    const int number = PlayNumberOf("config/levels/rooftops/level_06");
    Run("level " + std::to_string(number));
    Run("lobby");
    bool offered = false;
    // Subscribed before Play is tapped, so an offer announced straight away is not missed.
    engine::Subscription offer = foundation::Hub::OfferSpecialLevelPlay.Subscribe(
        nullptr, [&offered](const engine::Ref<foundation::LevelData>&) { offered = true; });
    Run("tap Play");
    // The result is kept and asserted only after Dispose, because a failing ASSERT leaves the test
    // at once and the listener refers to a local variable.
    const bool seen = RunUntil([&offered] { return offered; }, 10);
    offer.Dispose();
    ASSERT_TRUE(seen);
    // This player says no, with the button that comes a few seconds after the popup.
    EXPECT_FALSE(Pressable("RejectSpecialLevel"));
    Run("wait 3.6");
    Run("tap RejectSpecialLevel");
    Run("wait 0.1");
    // The cast is unchecked, so it holds only as long as level_06 runs on SplineLevelLogic; the
    // same goes for SpecialLevelLogic and level_08 in the tests below.
    auto& level = static_cast<gameplay::SplineLevelLogic&>(*gameplay::WorldLogic::Instance()->CurrentLevel());
    ASSERT_TRUE(level.IsAltRouteChoosed());
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    Run("wait " + std::to_string(kFinishSeconds));
    Shot("finish_detour");
    EXPECT_TRUE(FindInWorld("Finish6Detour/Camera").IsActiveSelf()) << "the dance past the detour took the view";
    EXPECT_FALSE(FindInWorld("Finish6/Camera").IsActiveSelf()) << "not the one beside the primary fight";
    const Json state = Run("state");
    EXPECT_EQ(state["level"]["number"], number + 1);
    EXPECT_EQ(state["errors"], Json::array());
}

// Measures two stages of one run against the drawing limits, clearing the wave by hand instead of
// letting the bot fight, so that the second picture is taken at a known point of the bombardment.
TEST_F(SpecialLevelsTest, AWaveAndABombardmentOfTheArenaAreInViewWithinTheDrawingBudget) {
    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_08")));
    Run("lobby");
    Run("tap Play");
    TakeTheOffer();
    Run("wait 1.5");
    Json shot = Shot("arena_wave");
    EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles);
    EXPECT_LE(shot["drawCalls"].get<int>(), kMaxDrawCalls);
    auto& arena = static_cast<gameplay::SpecialLevelLogic&>(*gameplay::WorldLogic::Instance()->CurrentLevel());
    std::vector<engine::Ref<world::Enemy>> wave;
    arena.GetActiveEnemies(wave);
    // The first stage gives way without the boss dying: it loses 30% of its full health, for
    // example 300 of 1000, while the other robots are killed outright.
    for (const auto& enemy : wave) {
        if (enemy->IsBoss())
            enemy->TakeDamage(enemy->MaxHealth() * 0.3f);
        else
            enemy->Kill();
    }
    // Both conditions are needed, so that the wait below is counted from a finished switch and not
    // from the middle of one.
    ASSERT_TRUE(RunUntil([&] { return arena.CurrentStageIndex() == 1 && !arena.IsSwitchingStage(); }, 5));
    Run("wait 1.6");
    shot = Shot("arena_bombardment");
    EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles);
    // A death halts the salvo at once: no rocket of it comes down on the revived player.
    auto& bomber = InWorld<world::Bomber>("Level8/Stages/Bombardment/Bombers/Left");
    // Without this check a salvo that had already run out would pass for one halted by the death.
    ASSERT_TRUE(bomber.IsSpawning()) << "the salvo is still coming";
    // No command runs between the event and the next check, so the bomber has to stop within the
    // publish itself, not a frame later.
    foundation::Hub::PlayerDied.Publish();
    EXPECT_FALSE(bomber.IsSpawning());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(SpecialLevelsTest, PropsSetOutAmongTheRobotsOfAWaveGoOffOnNothing) {
    // A wave is no stop: a prop among its robots works on no robots at all, and goes off without fault.
    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_08")));
    Run("lobby");
    // The props are put under the wave's own content before Play is tapped, so they should come
    // out together with its robots, which is checked further down.
    engine::SceneObject& content = FindInWorld("Level8/Stages/Wave1/Content");
    const std::vector<std::pair<const char*, engine::Vec3>> props = {{"explosive_barrel", {-1.2f, 0, 0.6f}},
                                                                     {"electricity_tower", {1.2f, 0, 1.8f}},
                                                                     {"fan", {-1.4f, 0, 2.2f}},
                                                                     {"black_hole", {0.8f, 0, 3.4f}}};
    std::vector<world::InteractableObject*> placed;
    for (const auto& [name, at] : props) {
        // The offset is added along the world's axes and is not turned with the content; only the
        // prop's rotation is taken from it. With content at (0, 0, 10), the barrel would stand at
        // (-1.2, 0, 10.6).
        engine::SceneObject& prop = engine::Content::LoadTemplate(std::string("props/") + name)
                                        ->Instantiate(&content, content.Position() + at, content.Rotation());
        placed.push_back(prop.GetComponent<world::InteractableObject>());
    }
    Run("tap Play");
    TakeTheOffer();
    Run("wait 1.0");
    auto& arena = static_cast<gameplay::SpecialLevelLogic&>(*gameplay::WorldLogic::Instance()->CurrentLevel());
    ASSERT_EQ(arena.CurrentStageIndex(), 0);
    std::vector<engine::Ref<world::Enemy>> wave;
    arena.GetActiveEnemies(wave);
    // An empty wave would let the loop over the robots at the end pass without checking one.
    ASSERT_FALSE(wave.empty());
    for (world::InteractableObject* prop : placed) {
        SCOPED_TRACE(prop->Owner().Name());
        EXPECT_TRUE(prop->Owner().IsActiveInHierarchy()) << "the prop is not out with its wave";
        EXPECT_FALSE(prop->TargetPoint()) << "a wave's prop took a stop";
        prop->Kill();
        EXPECT_TRUE(prop->IsActivated());
    }
    // Gives the effects time to reach the robots, since harm that came late would escape a check
    // made right after the kills.
    Run("wait 2.0");
    for (const auto& robot : wave) {
        if (robot->IsBoss())
            continue;
        EXPECT_TRUE(robot->Owner().IsActiveInHierarchy()) << "a prop put a robot of the wave away";
        EXPECT_EQ(robot->CurrentHealth(), robot->MaxHealth()) << "a prop hurt a robot of the wave";
        EXPECT_FALSE(robot->IsImmobilized());
        EXPECT_FALSE(robot->IsInBlackHole());
    }
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Plays two levels in a row to reach both finishes, then replays each scene directly through Play.
// The two treat the pet differently: the drone replaces its preview at each Play, while the dance
// keeps the one it has.
TEST_F(SpecialLevelsTest, EachFinishPlaysItsSceneWithThePetAndTheDanceOneToSix) {
    // The player's own pet comes along: it rides the drone home after level 2 and dances at the end of level 3.
    Run("pet Pet_4");
    Run("play 1");
    Run("fight");
    Run("wait " + std::to_string(kFinishSeconds));
    Shot("finish_drone");
    auto& drone = InWorld<gameplay::DroneFinalAnimation>("Finish2");
    EXPECT_TRUE(FindInWorld("Finish2/Drone").IsActiveInHierarchy()) << "the drone comes out with its scene";
    ASSERT_TRUE(drone.Pet()) << "the pet found in the level boards the drone";
    const auto firstRide = drone.Pet();
    drone.Play();
    EXPECT_NE(drone.Pet(), firstRide) << "the drone makes a new preview each time";

    // Moves the game on from the won level to the next, whose finish is the dance.
    foundation::Hub::LoadLevel.Publish();
    Run("lobby");
    Run("fight");
    Run("wait " + std::to_string(kFinishSeconds));
    Shot("finish_dance");
    auto& dance = InWorld<gameplay::DancingFinalAnimation>("Finish3");
    const auto pet = dance.Pet();
    ASSERT_TRUE(pet);
    std::set<int> dances;
    // Sixty plays make a missing dance very unlikely: if the six were drawn evenly and
    // independently, one or more would be absent in about 1 run of 9,400. Comparing whole sets
    // also fails on a number outside 1 to 6.
    for (int i = 0; i < 60; ++i) {
        dance.Play();
        dances.insert(dance.DanceNumber());
    }
    EXPECT_EQ(dances, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dance.Pet(), pet) << "the dance keeps its pet's preview";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// Stop is called on a dance that has no pet, and the error list is read right after it, before the
// jump to the arena, so a fault there is not mixed up with one from the later level.
TEST_F(SpecialLevelsTest, ADanceWithoutAPetStopsCleanlyAndTheArenaClosesTheWorldWithItsCheerOnce) {
    Run("fight");
    auto& dance = InWorld<gameplay::DancingFinalAnimation>("Finish1");
    EXPECT_FALSE(dance.Pet()) << "no pet came along to the first level";
    dance.Stop();
    EXPECT_EQ(Errors(), std::vector<std::string>{});

    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_08")));
    Run("fight");
    Run("wait " + std::to_string(kFinishSeconds));
    Shot("finish_cheer");
    EXPECT_TRUE(FindInWorld("Finish/Camera").IsActiveSelf()) << "the world's cheer took the view";
    // The cheer plays once, however often the finish is announced: its confetti, long settled, stays settled.
    auto& confetti = InWorld<engine::ParticleSystem>("Finish/Confetti");
    // The confetti must have died out before the second announcement; otherwise particles left
    // from the first cheer would look like a replay.
    Run("wait 1");
    ASSERT_FALSE(confetti.IsAlive());
    foundation::Hub::PlayFinishAnimation.Publish();
    // Leaves a replay time to show itself, as confetti started again would be alive by the check
    // below.
    Run("wait 0.5");
    EXPECT_FALSE(confetti.IsAlive());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
