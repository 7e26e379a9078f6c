// The tips over the fights of a new player: the first level starts by itself, once the start cover fades, also after
// a restart in the middle of its hands tip, which follows the taps of each hand and ends at the stop after the
// combining tip; the barrel tip shows alone at the barrel's stop until it goes off; the first-wear tips of the knife
// thrower and the scrap cutter show only while worn and end at the first tap for good; and the foreman's first
// encounter on level 5, also after a death at an earlier stop, starts standing still with a long shield that shortens
// at the first shots, hints each stage of its first loop, marks its shots, and gives no hint from the third loop on.
// With SCRAPSTORM_TIP_SHOTS naming a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/loading_screens.h"
#include "game_fixture.h"
#include "gameplay/levels/level_links.h"
#include "gameplay/levels/level_logic.h"
#include "gameplay/player/player_controller.h"
#include "metagame/tutorials/boss_tutorial.h"
#include "metagame/tutorials/hand_marker_tutorial.h"
#include "world/enemies/enemy.h"
#include "world/enemies/tutorial_boss.h"
#include "world/environment/interactable_object.h"
#include "world/projectiles/projectiles_handler.h"

namespace play::testing {
namespace {

using engine::Ref;
using foundation::PlayerProfile;

constexpr const char* kTips = "ScreensCanvas/LevelTips/";

class LevelTipsPlayTest : public GameTest {
protected:
    static bool Shown(const std::string& path) { return Find(kTips + path).IsActiveInHierarchy(); }
    static bool LobbyShown() { return Find("ScreensCanvas/Lobby/Root").IsActiveInHierarchy(); }
    static engine::SceneObject* BarrelTip() {
        engine::Scene* world = engine::Scenes::Find("rooftops_1");
        return world ? world->Find("TipCanvas/BarrelTip") : nullptr;
    }
    static std::vector<Ref<world::Enemy>> StopEnemies() {
        std::vector<Ref<world::Enemy>> enemies;
        if (gameplay::LevelLogic* level = gameplay::CurrentLevel())
            level->GetActiveEnemies(enemies);
        return enemies;
    }
    /// Breaks every robot of the stop but the boss.
    static void BreakMinions() {
        for (const Ref<world::Enemy>& enemy : StopEnemies()) {
            if (enemy && enemy->IsAlive() && !enemy->IsBoss())
                enemy->Kill();
        }
    }
    /// The first level starts under the start cover, which takes the first touches while it fades.
    void WaitForTheCover() {
        ASSERT_TRUE(RunUntil([this] { return !TextVisible("Loading…"); }, 10));
        Run("wait 0.5");
    }
    /// Draws the frame, into SCRAPSTORM_TIP_SHOTS when it names a folder.
    Json Shot(const std::string& name) {
        const char* folder = std::getenv("SCRAPSTORM_TIP_SHOTS");
        return Run("shot " + ((folder ? std::filesystem::path(folder) : _folder) / (name + ".png")).string());
    }
    void Press(int finger, float x) {
        Run("down " + std::to_string(finger) + " " + std::to_string(x) + " 0.4");
        Run("up " + std::to_string(finger));
    }
};

TEST_F(LevelTipsPlayTest, ANewPlayersFirstLevelWaitsForTheStartCoverToFadeAndStartsOnce) {
    const auto* cover = Find("StartCover").GetComponent<foundation::StartLoadingScreen>();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->IsWaiting());
    int starts = 0;
    bool underTheCover = false;
    engine::Subscription started = foundation::Hub::LevelStarted.Subscribe(nullptr, [&] {
        ++starts;
        underTheCover = underTheCover || cover->IsWaiting();
    });
    Run("lobby");
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(underTheCover) << "the first robots came while the player saw only the cover";
    Run("wait 2");
    EXPECT_EQ(starts, 1);
    started.Dispose();
}

TEST_F(LevelTipsPlayTest, TheFirstLevelStartsByItselfAndItsHandsTipFollowsEachHandThenTheBarrelTipComesAlone) {
    int stops = 0;
    engine::Subscription stopStarts = foundation::Hub::LevelStageStarted.Subscribe(nullptr, [&] { ++stops; });
    Run("lobby");
    ASSERT_TRUE(RunUntil([] { return Shown("HandsTips/LeftTip"); }, 15)) << "the left hand's tip never came";
    EXPECT_FALSE(LobbyShown()) << "the level started without a tap on play";
    EXPECT_FALSE(Shown("HandsTips/RightTip"));
    WaitForTheCover();
    Shot("left_hand_tip");
    ASSERT_NE(BarrelTip(), nullptr);
    EXPECT_FALSE(BarrelTip()->IsActiveSelf()) << "one instruction at a time: the barrel waits for the last stop";

    Press(1, 0.75f);
    EXPECT_TRUE(Shown("HandsTips/LeftTip")) << "a right tap first leaves the left tip up";
    Press(1, 0.25f);
    EXPECT_FALSE(Shown("HandsTips/LeftTip"));
    Run("wait 2");
    EXPECT_FALSE(Shown("HandsTips/RightTip")) << "the right hand was used already";
    EXPECT_FALSE(Shown("HandsTips/CombineTip")) << "not before the next stop";

    // The first stop is cleared: the combining tip comes at the next, with a ring on the nearest robot.
    ASSERT_TRUE(RunUntil(
        [] {
            if (Shown("HandsTips/CombineTip"))
                return true;
            BreakMinions();
            return false;
        },
        30))
        << "the combining tip never came";
    EXPECT_TRUE(RunUntil([] { return Shown("HandsTips/CombineTip/Target/TargetMarker"); }, 10));
    Shot("combine_tip");

    // The stop after it ends the hands tips for good, and the barrel's tip points at it alone.
    const int combineStop = stops;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (stops > combineStop)
                return true;
            BreakMinions();
            return false;
        },
        30));
    ASSERT_TRUE(RunUntil([] { return BarrelTip()->IsActiveSelf(); }, 10)) << "the barrel tip never showed";
    Run("wait 0.5");
    EXPECT_FALSE(Shown("HandsTips/LeftTip") || Shown("HandsTips/RightTip") || Shown("HandsTips/CombineTip"))
        << "the hands tips are over";
    const Json shot = Shot("barrel_tip");
    EXPECT_LE(shot["triangles"], kMaxTriangles);

    // The barrel set off while the player stands at its stop: its tip goes for the rest of the run.
    engine::Scene* scene = engine::Scenes::Find("rooftops_1");
    auto* barrel = scene->Find("Level1/Stop3Content/Barrel")->GetComponent<world::InteractableObject>();
    ASSERT_NE(barrel, nullptr);
    barrel->Kill();
    ASSERT_TRUE(barrel->IsActivated());
    Run("wait 1");
    EXPECT_FALSE(BarrelTip()->IsActiveSelf()) << "the barrel went off";

    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    Run("lobby");
    EXPECT_TRUE(LobbyShown()) << "the second level waits for its tap on play";
    stopStarts.Dispose();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(LevelTipsPlayTest, ARestartInTheMiddleOfTheHandsTipStartsTheFirstLevelByItselfAgain) {
    Run("lobby");
    ASSERT_TRUE(RunUntil([] { return Shown("HandsTips/LeftTip"); }, 15));
    WaitForTheCover();
    Press(1, 0.25f);
    Run("wait 2");
    ASSERT_TRUE(Shown("HandsTips/RightTip"));
    Run("pause");
    Start();
    Run("lobby");
    ASSERT_TRUE(RunUntil([] { return Shown("HandsTips/LeftTip"); }, 15)) << "the tip begins again from the left";
    EXPECT_FALSE(LobbyShown());
    const Json fight = Run("fight");
    EXPECT_EQ(fight["won"], true);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(LevelTipsPlayTest, AKnifeOrCutterTipShowsAtTheStopsStartUntilTheFirstTapAndThenNeverAgain) {
    struct Case {
        const char* hand;
        const char* tip;
        bool (*passed)();
    };
    const std::vector<Case> cases = {
        {"KnifeHand", "KnifeTip/Target/TargetMarker", &PlayerProfile::KnifeTurorialPassed},
        {"LimbsRemovingHand", "LimbsTip/Target/TargetMarker", &PlayerProfile::LimbsRemovingTutorialPassed},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.hand);
        // Unlocked but not worn: no tip.
        StartAfresh();
        Run("level 2");
        Run(std::string("equip ") + one.hand + " WaterHand");
        Run("equip RedHand WaterHand");
        Run("lobby");
        PlayerProfile::SetLevelsToOfferSuperpower(3);
        Run("tap Play");
        ASSERT_TRUE(RunUntil([&] { return !StopEnemies().empty(); }, 20));
        Run("wait 1");
        EXPECT_FALSE(Shown(one.tip)) << "the hand is unlocked but not worn";

        StartAfresh();
        Run("level 2");
        Run(std::string("equip ") + one.hand + " WaterHand");
        Run("lobby");
        PlayerProfile::SetLevelsToOfferSuperpower(3);
        Run("tap Play");
        ASSERT_TRUE(RunUntil([&] { return Shown(one.tip); }, 20)) << "the tip never came";
        EXPECT_FALSE(Shown("KnifeTip/Target/TargetMarker") && Shown("LimbsTip/Target/TargetMarker"))
            << "only the worn hand's";
        Run("wait 0.5");
        Shot(std::string(one.hand) + "_tip");
        Press(1, 0.75f);
        EXPECT_FALSE(Shown(one.tip)) << "a tap anywhere ends it";
        EXPECT_TRUE(one.passed());
        // A later stop's start tests again, and finds it passed.
        const auto* tutorial = Find(std::string(kTips) + (one.tip == cases[0].tip ? "KnifeTip" : "LimbsTip"))
                                   .GetComponent<metagame::HandMarkerTutorial>();
        ASSERT_NE(tutorial, nullptr);
        foundation::Hub::LevelStageStarted.Publish();
        Run("wait 0.2");
        EXPECT_FALSE(tutorial->IsShown()) << "a passed tip came back at a stop's start";
        EXPECT_FALSE(Shown(one.tip));
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(LevelTipsPlayTest, TheForemansFirstEncounterHintsEachStageOfItsFirstLoopsAndMarksItsShots) {
    Ref<world::Enemy> boss;
    engine::Subscription arrived =
        foundation::Hub::BossArrived.Subscribe(nullptr, [&](const Ref<world::Enemy>& enemy) { boss = enemy; });
    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_05")));
    Run("lobby");
    PlayerProfile::SetLevelsToOfferSuperpower(3);
    Run("tap Play");
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!boss)
                BreakMinions();
            return static_cast<bool>(boss);
        },
        90));
    ASSERT_TRUE(RunUntil([] { return Shown("BossTips/AttackHint"); }, 10)) << "the encounter starts standing still";
    EXPECT_FALSE(boss->IsInvulnerable().Value()) << "with the shield down";
    Run("wait 2");
    EXPECT_TRUE(Shown("BossTips/AttackHint")) << "until the first hit";
    const Json hint = Shot("boss_attack_hint");
    EXPECT_LE(hint["triangles"], kMaxTriangles);
    boss->TakeDamage(1);
    Run("wait 0.1");
    EXPECT_FALSE(Shown("BossTips/AttackHint"));

    const auto* tutorial = Find(std::string(kTips) + "BossTips").GetComponent<metagame::BossTutorial>();
    auto* controller = dynamic_cast<world::TutorialBossController*>(&boss->Controller());
    ASSERT_NE(controller, nullptr);
    const auto* protection = controller->GetStage<world::ProtectionStage>();
    ASSERT_NE(protection, nullptr);
    EXPECT_FLOAT_EQ(protection->Duration, metagame::BossTutorial::kFirstProtectionDuration);
    bool protectedSeen = false, fendOffSeen = false, shotMarked = false, hintAfterSecondLoop = false;
    int maxLoop = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (boss->IsAlive() && !boss->IsInvulnerable().Value())
                boss->TakeDamage(2);
            if (!protectedSeen && Shown("BossTips/ProtectedHint")) {
                protectedSeen = true;
                Shot("boss_protected_hint");
            }
            if (Shown("BossTips/FendOffHint")) {
                if (!fendOffSeen) {
                    EXPECT_FLOAT_EQ(protection->Duration, metagame::BossTutorial::kLaterProtectionDuration)
                        << "the shield is short from the first shots on";
                }
                fendOffSeen = true;
                if (!shotMarked && Shown("BossTips/ShotMarkers/Shot1/TargetMarker")) {
                    shotMarked = true;
                    Shot("boss_fend_off_hint");
                }
            }
            maxLoop = std::max(maxLoop, tutorial->LoopNumber());
            if (tutorial->LoopNumber() > metagame::BossTutorial::kHintedLoops)
                hintAfterSecondLoop = hintAfterSecondLoop || tutorial->CurrentHint();
            // The hands shoot the shots down once they have been seen marked.
            if (shotMarked)
                if (auto* shots = world::ProjectilesHandler::Instance())
                    shots->KillAllProjectiles();
            return !boss->IsAlive() || !gameplay::PlayerController::Instance()->IsAlive();
        },
        120));
    EXPECT_TRUE(protectedSeen);
    EXPECT_TRUE(fendOffSeen);
    EXPECT_TRUE(shotMarked);
    EXPECT_EQ(maxLoop, 3) << "three standing stages of 0.34 each take the foreman's health";
    EXPECT_FALSE(hintAfterSecondLoop);
    EXPECT_FALSE(boss->IsAlive());
    EXPECT_TRUE(RunUntil([] { return !Shown("BossTips/ShotMarkers"); }, 2)) << "the markers go with the boss";
    arrived.Dispose();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(LevelTipsPlayTest, ADeathAndRevivalBeforeTheForemanStillLetsHisFirstArrivalStartTheEncounter) {
    Ref<world::Enemy> boss;
    engine::Subscription arrived =
        foundation::Hub::BossArrived.Subscribe(nullptr, [&](const Ref<world::Enemy>& enemy) { boss = enemy; });
    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_05")));
    Run("lobby");
    PlayerProfile::SetLevelsToOfferSuperpower(3);
    Run("tap Play");
    ASSERT_TRUE(RunUntil([] { return !StopEnemies().empty(); }, 20));
    gameplay::PlayerController::Instance()->Kill();
    Run("wait 0.5");
    foundation::Hub::RevivePlayer.Publish();
    ASSERT_TRUE(RunUntil([] { return gameplay::PlayerController::Instance()->IsAlive(); }, 5));
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!boss)
                BreakMinions();
            return static_cast<bool>(boss);
        },
        90));
    EXPECT_TRUE(RunUntil([] { return Shown("BossTips/AttackHint"); }, 10)) << "the encounter was taken for a revival";
    const auto* tutorial = Find(std::string(kTips) + "BossTips").GetComponent<metagame::BossTutorial>();
    EXPECT_EQ(tutorial->LoopNumber(), 1);
    EXPECT_TRUE(Find(std::string(kTips) + "BossTips/ShotMarkers").IsActiveInHierarchy());
    arrived.Dispose();
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
