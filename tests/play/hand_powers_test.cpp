// The knife, boulder, earthquake, air-blast, storm-cloud and typhoon hands on the real game and content, in the
// hand yard and on the rooftops.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "foundation/data/hand_config.h"
#include "foundation/profile/hands_manager.h"
#include "gameplay/hands/earth_hand.h"
#include "gameplay/hands/hand_controllers.h"
#include "gameplay/hands/knife_hand.h"
#include "gameplay/hands/player_hands_controller.h"
#include "game_fixture.h"
#include "world/enemies/enemy.h"

namespace {

using play::testing::Json;

class HandPowersTest : public play::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadYard();
    }

    void LoadYard() {
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.3);
    }

    static world::Enemy& Robot(const std::string& name) { return *Find("Robots/" + name).GetComponent<world::Enemy>(); }

    static gameplay::PlayerHandsController& Hands() {
        return *Find("Player/Camera/Hands").GetComponent<gameplay::PlayerHandsController>();
    }

    template <class HandType>
    HandType& Left(const std::string& id) {
        foundation::HandsManager::SelectLeftHand(id);
        _driver->RunFor(0.1);
        gameplay::HandController* controller = Hands().LeftHandController();
        if (!controller || controller->HandId() != id)
            throw std::runtime_error("the left hand is not " + id);
        if (auto* aim = dynamic_cast<gameplay::AimHandController*>(controller))
            return dynamic_cast<HandType&>(aim->Hand());
        return dynamic_cast<HandType&>(dynamic_cast<gameplay::TapHandController*>(controller)->Hand());
    }

    /// A robot's chest as a view fraction, where a finger would tap it.
    static engine::Vec2 OnScreen(const world::Enemy& robot) {
        const engine::Vec3 chest = robot.Owner().Find("Ragdoll/Pelvis/Chest")->Position();
        const engine::Vec3 point = engine::RenderSystem::WorldToScreenPoint(chest);
        return {point.x / engine::RenderSystem::kShotWidth, point.y / engine::RenderSystem::kShotHeight};
    }

    static std::string At(const std::string& command, int finger, engine::Vec2 point) {
        return command + " " + std::to_string(finger) + " " + std::to_string(point.x) + " " + std::to_string(point.y);
    }
};

TEST_F(HandPowersTest, Scratch) {
    Left<gameplay::EarthHand>("EarthHand");
    world::Enemy& robot = Robot("Front");
    Run(At("down", 1, {0.25f, 0.35f}));
    Run(At("move", 1, {0.255f, 0.35f}));
    for (int i = 0; i < 12; ++i) {
        _driver->RunFor(0.25);
        std::printf("t %.2f health %.1f\n", i * 0.25, robot.CurrentHealth());
        if (i == 3) Shot("earth");
    }
    Run("up 1");
}

}  // namespace
