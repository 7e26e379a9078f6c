// Every kind of prop at work in the running rooftop levels: the player rides to the prop's stop with the hands
// chosen through the player's own path, a finger taps the prop until it goes off, and the robots of that stop are
// then hurt, shocked still, thrown or swallowed by it. A slot shows the prop that suits the chosen hands. A picture
// of each prop at work is written as level_prop_<name>.png into the folder SCRAPSTORM_PROP_SHOTS names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/render/render_system.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/player_controller.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/environment/dynamic_interactable_object.h"
#include "world/environment/interactable_object.h"

namespace play::testing {
namespace {

using engine::Ref;
using engine::Vec3;
using gameplay::ControlPoint;

constexpr double kStopSeconds = 10;
constexpr int kTapsAtMost = 10;
constexpr double kWatchSeconds = 3;
// A robot thrown up or knocked off its feet: its spine rose or fell this far from the height it walks at.
constexpr float kThrownHeight = 0.5f;

/// A prop standing at a stop of a level, the hands that the player rides there with, and the kind of prop that the
/// stop shows for them (a slot's choice).
struct PropAtStop {
    const char* level;  // the level's asset
    int stop;           // the control point of the route, from 1
    const char* path;   // the prop or its slot in the world scene
    const char* left;
    const char* right;
    const char* kind;  // the prop's template name
    float tapHeight;   // metres above its foot where a finger finds it
    double shotAfter = 0.5;
};

/// What a robot of the stop was like before the prop went off, and the farthest its spine rose or fell since.
struct RobotBefore {
    Ref<world::Enemy> robot;
    float health;
    float spineHeight;
    float thrown = 0;
};

bool ActedOn(const RobotBefore& before) {
    const world::Enemy& robot = *before.robot;
    return !robot.Owner().IsActiveInHierarchy() || robot.CurrentHealth() < before.health || robot.IsImmobilized() ||
           robot.IsInBlackHole() || before.thrown > kThrownHeight;
}

class LevelPropsTest : public GameTest {
protected:
    static gameplay::LevelLogic& CurrentLevel() { return *gameplay::WorldLogic::Instance()->CurrentLevel(); }

    /// Rides to the stop; the robots and eggs of the stops before it are broken outright, being no part of the case.
    ControlPoint& RideTo(int number) {
        std::vector<Ref<ControlPoint>> stops;
        CurrentLevel().GetControlPoints(stops);
        Ref<gameplay::PlayerController> player = gameplay::PlayerController::Instance();
        for (int index = 0; index < number; ++index) {
            ControlPoint& stop = *stops.at(static_cast<size_t>(index));
            EXPECT_TRUE(RunUntil([&] { return stop.IsActivated() && !player->IsMoving(); }, kStopSeconds))
                << "the ride never reached stop " << index + 1;
            if (index + 1 == number)
                return stop;
            std::vector<Ref<foundation::IDamagable>> targets;
            stop.GetDamagables(targets);
            for (const auto& target : targets) {
                if (!dynamic_cast<world::InteractableObject*>(target.TryGet()))
                    target->Kill();
            }
        }
        throw std::runtime_error("no stop " + std::to_string(number));
    }

    static world::InteractableObject& PropAt(const std::string& path) {
        engine::Scene* world = engine::Scenes::Find(gameplay::WorldLogic::Instance()->SceneName());
        engine::SceneObject* placed = world ? world->Find(path) : nullptr;
        if (!placed)
            throw std::runtime_error("no object " + path);
        if (auto* slot = placed->GetComponent<world::DynamicInteractableObject>()) {
            if (!slot->CurrentObject())
                throw std::runtime_error(path + " shows no prop");
            return *slot->CurrentObject();
        }
        return *placed->GetComponent<world::InteractableObject>();
    }

    /// Taps the prop until it goes off; false when ten taps did not do it. The robots are looked at before each
    /// tap, so that what a tap's shot did is told from what the prop did.
    bool TapUntilActivated(world::InteractableObject& prop, float height, ControlPoint& stop,
                           std::vector<RobotBefore>& robots) {
        for (int tap = 0; tap < kTapsAtMost && !prop.IsActivated(); ++tap) {
            robots.clear();
            std::vector<Ref<world::Enemy>> enemies;
            stop.GetEnemies(enemies);
            for (const auto& enemy : enemies) {
                if (enemy->IsAlive())
                    robots.push_back({enemy, enemy->CurrentHealth(), enemy->Body().MiddleSpine().Position().y});
            }
            const Vec3 aim = prop.Owner().Position() + Vec3(0, height, 0);
            const Vec3 screen = engine::RenderSystem::WorldToScreenPoint(aim);
            Run("down 0 " + std::to_string(screen.x / engine::RenderSystem::kShotWidth) + " " +
                std::to_string(screen.y / engine::RenderSystem::kShotHeight));
            Run("up 0");
            for (int step = 0; step < 12 && !prop.IsActivated(); ++step)
                Run("wait 0.05");
        }
        return prop.IsActivated();
    }

    void Follow(std::vector<RobotBefore>& robots, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            Run("wait 0.1");
            for (RobotBefore& before : robots) {
                if (before.robot && before.robot->Owner().IsActiveInHierarchy())
                    before.thrown = std::max(
                        before.thrown, std::abs(before.robot->Body().MiddleSpine().Position().y - before.spineHeight));
            }
        }
    }
};

TEST_F(LevelPropsTest, EachPropSetOffByAHandInARunningLevelActsOnTheRobotsOfItsStop) {
    // The right hand taps; a slot's prop is the one its table gives the two hands, the only one when both agree.
    const std::vector<PropAtStop> cases = {
        {"config/levels/rooftops/level_01", 3, "Level1/Stop3Content/Barrel", "RedHand", "RedHand", "explosive_barrel",
         0.6f},
        {"config/levels/rooftops/level_02", 3, "Level2/Stop2Content/PropSlot", "PlasmaHand", "PlasmaHand",
         "explosive_barrel", 0.6f},
        {"config/levels/rooftops/level_03", 3, "Level3/Stop3Content/Tower", "RedHand", "RedHand", "electricity_tower",
         1.5f},
        {"config/levels/rooftops/level_04", 3, "Level4/Stop3Content/Trap", "RedHand", "RedHand", "spring_trap", 0.2f},
        // The crate's balls set off a moment after it bursts.
        {"config/levels/rooftops/level_04", 5, "Level4/Stop5Content/Crate", "RedHand", "RedHand", "obstacles_crate",
         0.8f, 1.6},
        {"config/levels/rooftops/level_07", 1, "Level7/Stop1Content/Fan", "RedHand", "RedHand", "fan", 1.0f},
        {"config/levels/rooftops/level_07", 2, "Level7/Stop2Content/Hydrant", "RedHand", "RedHand", "hydrant", 0.5f},
        {"config/levels/rooftops/level_07", 5, "Level7/Stop5Content/Saw", "RedHand", "RedHand", "patrol_saw", 0.9f},
        {"config/levels/rooftops/level_09", 6, "Level9/Stop6Content/Flamethrower", "RedHand", "RedHand", "flamethrower",
         0.8f},
        {"config/levels/rooftops/level_09", 3, "Level9/Stop3Content/BlackHole", "RedHand", "RedHand", "black_hole",
         1.3f},
        {"config/levels/rooftops/level_09", 4, "Level9/Stop4Content/PropSlot", "DarkEnergyHand", "DarkEnergyHand",
         "black_hole", 1.3f},
    };
    const char* folder = std::getenv("SCRAPSTORM_PROP_SHOTS");
    for (const PropAtStop& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " with " + c.left + " and " + c.right);
        // The first level starts by itself: the jumps are made from the second level's lobby, after which the first
        // one waits for a tap as well.
        StartAfresh();
        StartOnTheSecondLevel();
        Run(std::string("equip ") + c.left + " " + c.right);
        const int number = PlayNumberOf(c.level);
        if (number != 2)
            Run("level " + std::to_string(number));
        Run("lobby");
        // No merged hand is offered at the level's start: the props are to be set off by the hands equipped.
        foundation::PlayerProfile::SetLevelsToOfferSuperpower(3);
        Run("tap Play");
        ControlPoint& stop = RideTo(c.stop);
        world::InteractableObject& prop = PropAt(c.path);
        const bool slot = std::string(c.path).find("PropSlot") != std::string::npos;
        if (slot) {
            EXPECT_EQ(prop.Owner().Name(), c.kind) << "the slot shows a prop that does not suit the hands";
        }
        ASSERT_TRUE(prop.Owner().IsActiveInHierarchy()) << "the prop is not shown at its stop";
        ASSERT_FALSE(prop.IsActivated()) << "the prop went off by itself";

        std::vector<RobotBefore> robots;
        ASSERT_TRUE(TapUntilActivated(prop, c.tapHeight, stop, robots)) << "the taps never set the prop off";
        ASSERT_FALSE(robots.empty());
        Follow(robots, c.shotAfter);
        const std::string name = std::string("level_prop_") + c.kind + (slot ? "_slot" : "");
        const Json shot =
            Run("shot " + (folder ? std::string(folder) + "/" + name + ".png" : (_folder / "shot.png").string()));
        EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles);
        EXPECT_LE(shot["drawCalls"].get<int>(), kMaxDrawCalls);
        Follow(robots, kWatchSeconds - c.shotAfter);
        const auto reached = std::count_if(robots.begin(), robots.end(), ActedOn);
        EXPECT_GE(reached, 1) << "the prop went off without touching a robot of its stop";
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace play::testing
