// The real engine and content in the enemy yard: its services, ground and the post that stands in for the player.
// Tests spawn enemies from the game's own templates; the yard's own robots are taken away unless a test keeps them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"
#include "foundation/update/update_system.h"
#include "foundation/util/material_block_lookup.h"
#include "test_paths.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/enemies/player_stand_in.h"

namespace world::testing {

class EnemyYardTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { Start(true); }
    void TearDown() override { Stop(); }

    /// Loads the yard afresh; without `keepEnemies` its own robots go, so that only a test's enemies stand there.
    void Start(bool clearYard, uint64_t seed = 7) {
        engine::Time::Reset();
        engine::Random::Seed(seed);
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(_services);
        engine::Scenes::Load("enemy_yard");
        foundation::UpdateSystem::Init();
        foundation::MaterialBlockLookup::Init();
        if (clearYard) {
            Find("Enemies").Destroy();
            engine::Frame::Run(kFrame);
        }
    }
    void Stop() {
        app::ReleaseGameLayers();
        engine::Engine::Shutdown();
        foundation::UpdateSystem::Reset();
        foundation::Hub::ClearSubscribers();
    }

    static engine::SceneObject& Find(const std::string& path) {
        engine::SceneObject* object = engine::Scenes::Active()->Find(path);
        if (!object)
            throw std::runtime_error("no object " + path);
        return *object;
    }

    /// An object of an enemy, by its path below the enemy's root.
    static engine::SceneObject& Find(const std::string& path, const Enemy& enemy) {
        engine::SceneObject* object = enemy.Owner().Find(path);
        if (!object)
            throw std::runtime_error("no object " + path + " on " + enemy.Owner().Name());
        return *object;
    }

    /// A new enemy of the template `robots/<kind>` at a place, turned `yaw` degrees about the vertical.
    static Enemy& Spawn(const std::string& kind, const engine::Vec3& position, float yaw = 180) {
        engine::Ref<engine::Template> source = engine::Content::LoadTemplate("robots/" + kind);
        engine::SceneObject& root =
            source->Instantiate(nullptr, position, engine::math::AngleAxis(yaw, engine::math::kUp));
        return *root.GetComponent<Enemy>();
    }

    static void Run(float seconds, const std::function<void()>& eachFrame = {}) {
        const int frames = static_cast<int>(std::round(seconds / kFrame));
        for (int frame = 0; frame < frames; ++frame) {
            engine::Frame::Run(kFrame);
            if (eachFrame)
                eachFrame();
        }
    }
    /// Runs until the condition holds, at most `seconds`; whether it came to hold.
    static bool RunUntil(const std::function<bool()>& condition, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
            if (condition())
                return true;
            engine::Frame::Run(kFrame);
        }
        return condition();
    }

    static PlayerStandIn& Player() { return *Find("Player").GetComponent<PlayerStandIn>(); }
    static engine::Ref<foundation::Symbol> Element(const std::string& id) {
        return engine::Content::Load<foundation::Symbol>("config/elements/" + id);
    }
    static foundation::Condition Burning(float duration, float damagePerSecond) {
        return foundation::Condition{Element("fire"), duration, damagePerSecond, false};
    }
    static EnemyBone& Bone(const Enemy& enemy, const std::string& path) {
        return *enemy.Owner().Find("Ragdoll/" + path)->GetComponent<EnemyBone>();
    }

private:
    app::LocalServices _services{false};
};

}  // namespace world::testing
