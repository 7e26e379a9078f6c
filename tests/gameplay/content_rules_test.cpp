// Content that would leave a level unwinnable or a world unplayable is refused when it loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/engine.h"
#include "foundation/data/data_types.h"
#include "foundation/presentation/presentation_types.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/levels/register_level_types.h"
#include "test_paths.h"
#include "world/enemies/register_enemy_types.h"

namespace {

/// A stop that the player may ride through, as an egg whose pet is owned is.
class SkippableStop final : public gameplay::ControlPoint {
public:
    // Says yes without being asked about any pet, and the two answers below report no enemies and
    // no boss. A route that ends on this stop could be ridden to its end without stopping.
    bool MayBeSkipped() const override { return true; }
    bool HasEnemies() const override { return false; }
    bool HasBoss() const override { return false; }
    engine::Ref<world::Enemy> Boss() const override { return {}; }
    void Revive() override {}
    void GetDamagables(std::vector<engine::Ref<foundation::IDamagable>>& buffer) override { buffer.clear(); }
    void GetTargetables(std::vector<engine::Ref<foundation::ITargetable>>& buffer) override { buffer.clear(); }
    void OnEnemyDied(const engine::Ref<world::Enemy>&) override {}
    void ToggleContent(bool) override {}
    bool ContainsEnemy(const world::Enemy&) const override { return false; }
    void GetEnemies(std::vector<engine::Ref<world::Enemy>>& buffer) override { buffer.clear(); }
};

// Installs a fresh engine for each test, without a window and with its content root at the broken
// levels, and shuts it down afterwards. Component types are registered after the install and
// before any scene is built.
class ContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Install({.contentRoot = SCRAPSTORM_TEST_DATA_DIR "/content/levels_broken", .window = false});
        foundation::RegisterDataTypes();
        foundation::RegisterPresentationTypes();
        world::RegisterEnemyTypes();
        gameplay::RegisterLevelTypes();
        // The string is the name under which the content system knows the class, so it must stay
        // the same as the one used in scene data.
        engine::Content::RegisterComponent<SkippableStop>("SkippableStop");
    }
    void TearDown() override { engine::Engine::Shutdown(); }
};

TEST_F(ContentRulesTest, BrokenWorldsNameTheirFault) {
    struct Case {
        const char* scene;
        const char* fault;
    };
    // Pairs a scene with a fragment of the message its load must give. The fragment is searched
    // for inside the whole message, so text around it may change freely, but rewording the
    // fragment itself fails the case.
    const Case cases[] = {
        {"no_enemy_stop", "primaryRoute: a route needs a stop with enemies"},
        {"stop_last", "the last stop must be followed by a bare control point"},
        {"empty_stop", "an enemy stop needs at least one enemy placed under its content root"},
        {"level_outside", "the world level number of config/three is not one of this world's levels"},
        {"unordered", "levels of one world must come in ascending world level numbers: config/three and config/one"},
        {"skipped_last", "primaryRoute: the last stop may be ridden through, so the level could never finish"},
        {"level_zero", "worldLevelNumber counts from 1"},
    };
    for (const Case& c : cases) {
        // Adds the scene's name to every failure reported in this pass, since all cases share the
        // same lines.
        SCOPED_TRACE(c.scene);
        try {
            engine::Content::BuildScene(c.scene);
            // Reached only when the build throws nothing. The failure is not fatal, so the
            // remaining scenes are still tried.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
}

}  // namespace
