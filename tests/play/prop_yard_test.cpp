// Every prop in the prop yard, on the real game, content and pointer path: a finger taps the prop with the tapped
// hand until it goes off, and the prop then visibly acts on the robots set out around it. A picture of each prop at
// work is written as prop_<name>.png into the folder SCRAPSTORM_PROP_SHOTS names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "foundation/profile/hands_manager.h"
#include "playtest/driver.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/interactable_object.h"

namespace {

using Json = nlohmann::json;
using engine::Vec3;

constexpr int kMaxTriangles = 30'000;
constexpr int kMaxDrawCalls = 150;

/// The yard's stand-in for a stop: its robots are the yard's robots.
class YardStop final : public engine::Component, public world::IInteractableTargetPoint {
public:
    bool HasEnemies() const override { return !Robots().empty(); }
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override {
        buffer.clear();
        for (world::Enemy* robot : Robots())
            buffer.emplace_back(robot);
    }
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override {
        buffer.clear();
        for (world::Enemy* robot : Robots())
            buffer.emplace_back(robot);
    }

private:
    static std::vector<world::Enemy*> Robots() {
        std::vector<world::Enemy*> robots;
        engine::Scenes::Active()->Find("Robots")->GetComponentsInChildren(robots, true);
        return robots;
    }
};

/// One prop set out with its robots: where it stands, which way it faces, where a finger taps it, and how long
/// after it goes off its picture shows it at work.
struct PropCase {
    const char* name;
    Vec3 position;
    float yaw;
    float tapHeight;
    std::vector<Vec3> robots;
    double shotAfter = 0.5;
};

class PropYardTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("scrapstorm_prop_yard_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        playtest::DriverSettings settings;
        settings.dataDir = (_folder / "data").string();
        settings.clock = "2026-03-02T12:00:00Z";
        _driver = std::make_unique<playtest::Driver>(settings);
    }
    void TearDown() override {
        _driver.reset();
        std::filesystem::remove_all(_folder);
    }

    Json Run(const std::string& command) {
        Json answer = Json::parse(_driver->Execute(command));
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }

    /// Loads the yard with the case's prop and robots, the tapped hand on the right.
    world::InteractableObject& SetOut(const PropCase& c) {
        engine::Scenes::Load("prop_yard");
        _driver->RunFor(0.3);
        foundation::HandsManager::SelectRightHand("RedHand");
        engine::SceneObject& robots = *engine::Scenes::Active()->Find("Robots");
        const auto robot = engine::Content::LoadTemplate("hands/practice_robot");
        for (const Vec3& at : c.robots)
            robot->Instantiate(&robots, at, engine::math::AngleAxis(180, engine::math::kUp));
        engine::SceneObject& props = *engine::Scenes::Active()->Find("Props");
        auto& stop = props.AddComponent<YardStop>();
        const auto prop = engine::Content::LoadTemplate(std::string("props/") + c.name);
        engine::SceneObject& placed =
            prop->Instantiate(&props, c.position, engine::math::AngleAxis(c.yaw, engine::math::kUp));
        auto* interactable = placed.GetComponent<world::InteractableObject>();
        interactable->SetTargetPoint(engine::Ref<world::IInteractableTargetPoint>(&stop));
        _driver->RunFor(0.5);
        // The robots wake as at a stop that plays, their ragdolls live to what hits them.
        std::vector<world::Enemy*> standing;
        robots.GetComponentsInChildren(standing, true);
        for (world::Enemy* enemy : standing)
            enemy->Controller().Activate();
        _driver->RunFor(0.2);
        return *interactable;
    }

    static engine::Vec2 OnScreen(const Vec3& point) {
        const Vec3 screen = engine::RenderSystem::WorldToScreenPoint(point);
        return {screen.x / engine::RenderSystem::kShotWidth, screen.y / engine::RenderSystem::kShotHeight};
    }

    /// Taps the prop with the right hand until it goes off; false when ten taps did not do it. `beforeTap` runs
    /// before each tap, so that what a tap's shot did to the robots is told from what the prop did.
    bool TapUntilActivated(world::InteractableObject& prop, float height, const std::function<void()>& beforeTap) {
        const engine::Vec2 at = OnScreen(prop.Owner().Position() + Vec3(0, height, 0));
        for (int tap = 0; tap < 10 && !prop.IsActivated(); ++tap) {
            beforeTap();
            Run("down 0 " + std::to_string(at.x) + " " + std::to_string(at.y));
            Run("up 0");
            // Stops as soon as the prop goes off, so that what follows is timed from that moment.
            for (int step = 0; step < 12 && !prop.IsActivated(); ++step)
                _driver->RunFor(0.05);
        }
        return prop.IsActivated();
    }

    std::filesystem::path _folder;
    std::unique_ptr<playtest::Driver> _driver;
};

/// What a robot was like before the prop went off, and the farthest its spine got from there since.
struct RobotBefore {
    world::Enemy* robot;
    Vec3 spine;
    float health;
    float farthest = 0;
};

/// Follows the robots for a while; a robot thrown up that lands where it stood was still thrown.
void Follow(std::vector<RobotBefore>& robots) {
    for (RobotBefore& before : robots) {
        if (before.robot->Owner().IsActiveInHierarchy()) {
            const float moved = glm::distance(before.robot->Body().MiddleSpine().Position(), before.spine);
            before.farthest = std::max(before.farthest, moved);
        }
    }
}

/// A robot the prop reached: hurt, shocked still, thrown, or swallowed.
bool ActedOn(const RobotBefore& before) {
    const world::Enemy& robot = *before.robot;
    if (!robot.Owner().IsActiveInHierarchy() || robot.CurrentHealth() < before.health || robot.IsImmobilized())
        return true;
    return before.farthest > 0.8f;
}

TEST_F(PropYardTest, EachPropTappedUntilItGoesOffActsOnTheRobotsAroundIt) {
    const std::vector<PropCase> cases = {
        {"explosive_barrel", {0, 0, 7}, 180, 0.6f, {{-1.3f, 0, 8}, {1.3f, 0, 8.5f}}},
        {"fan", {-1.8f, 0, 9}, 90, 1.0f, {{0.4f, 0, 9}, {1.1f, 0, 10}}},
        {"flamethrower", {-1.8f, 0, 8.5f}, 90, 0.8f, {{0.6f, 0, 8.5f}, {1.2f, 0, 9.2f}}},
        {"hydrant", {0, 0, 7}, 180, 0.5f, {{-1.5f, 0, 7.5f}, {1.5f, 0, 7.5f}}},
        {"electricity_tower", {-1.6f, 0, 10}, 180, 1.5f, {{0.2f, 0, 8}, {1.4f, 0, 9}}},
        {"black_hole", {0, 0, 10}, 180, 1.3f, {{-1.5f, 0, 8}, {1.5f, 0, 8.5f}}},
        {"patrol_saw", {0, 0, 8.8f}, 180, 0.9f, {{-1.4f, 0, 9.1f}, {1.4f, 0, 9.1f}}},
        {"spring_trap", {0, 0, 7}, 180, 0.2f, {{-0.5f, 0, 7.5f}, {0.5f, 0, 7.5f}}},
        // The crate's balls set off a moment after it bursts.
        {"obstacles_crate", {0, 0, 11}, 180, 0.8f, {{-0.6f, 0, 7}, {0.6f, 0, 7.5f}}, 1.6},
    };
    const char* folder = std::getenv("SCRAPSTORM_PROP_SHOTS");
    for (const PropCase& c : cases) {
        SCOPED_TRACE(c.name);
        world::InteractableObject& prop = SetOut(c);
        std::vector<world::Enemy*> robots;
        engine::Scenes::Active()->Find("Robots")->GetComponentsInChildren(robots, true);
        ASSERT_EQ(robots.size(), c.robots.size());
        std::vector<RobotBefore> before;
        const auto look = [&] {
            before.clear();
            for (world::Enemy* robot : robots)
                before.push_back({robot, robot->Body().MiddleSpine().Position(), robot->CurrentHealth()});
        };
        ASSERT_FALSE(prop.IsActivated()) << "the prop went off by itself";
        ASSERT_TRUE(TapUntilActivated(prop, c.tapHeight, look)) << "the taps never set the prop off";
        const auto follow = [&](double seconds) {
            for (double t = 0; t < seconds; t += 0.1) {
                _driver->RunFor(0.1);
                Follow(before);
            }
        };
        follow(c.shotAfter);
        const std::string path =
            folder ? std::string(folder) + "/prop_" + c.name + ".png" : (_folder / "shot.png").string();
        const Json shot = Run("shot " + path);
        EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles);
        EXPECT_LE(shot["drawCalls"].get<int>(), kMaxDrawCalls);
        follow(3.0 - c.shotAfter);
        int reached = 0;
        for (const RobotBefore& robot : before)
            reached += ActedOn(robot) ? 1 : 0;
        EXPECT_GE(reached, 1) << "the prop went off without touching a robot";
    }
}

}  // namespace
