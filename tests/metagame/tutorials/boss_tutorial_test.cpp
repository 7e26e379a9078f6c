// The boss tutorial on the test world, whose arena boss is not a tutorial boss: it shows no hint and no shot marker
// for it, and a tutorial created past its level switches itself off.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/content.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/level_world_fixture.h"
#include "gameplay/levels/special_level_logic.h"
#include "metagame/tutorials/boss_tutorial.h"
#include "world/effects/world_effect_types.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_controller.h"
#include "world/enemies/tutorial_boss.h"

namespace metagame {
namespace {

using engine::Ref;
using engine::SceneObject;
using foundation::PlayerProfile;

/// A boss behaviour of another kind than the tutorial boss's.
class StandingController final : public world::EnemyController {
public:
    // Every reaction is empty, so this behaviour starts no attack and no protection that could
    // explain a hint.
    void Activate() override {}
    void Deactivate() override {}
    void Revive() override {}
    void OnImmobilizationStatusChanged(bool) override {}
    void OnSpeedModifierChanged(float) override {}
    void OnDeath() override {}
};

class BossTutorialTest : public gameplay::testing::LevelWorldTest {
protected:
    void SetUp() override {
        LevelWorldTest::SetUp();
        // Registered before a test loads the arena, so that the component name is known when the
        // scene's objects are built.
        engine::Content::RegisterComponent<StandingController>("ProbeController");
        world::RegisterWorldEffectTypes();
        PlayerProfile::SetSelectedLeftHandId("HandA");
    }

    /// A tutorial on the level of that number, with its three hints and its markers' holder, all off.
    BossTutorial& MakeTutorial(int levelToShow) {
        engine::Scene& scene = *engine::Scenes::Active();
        SceneObject& object = scene.CreateObject("BossTips");
        // Kept off while the fields are filled, so that the tutorial is first switched on with its
        // level, hints and marker holder in place.
        object.SetActive(false);
        for (const char* name : {"AttackHint", "ProtectedHint", "FendOffHint", "ShotMarkers"})
            object.CreateChild(name);
        auto& tutorial = object.AddComponent<BossTutorial>();
        foundation::testing::SetField(tutorial, "levelToShow", levelToShow);
        foundation::testing::SetField(tutorial, "attackBossHint", Ref<SceneObject>(object.Find("AttackHint")));
        foundation::testing::SetField(tutorial, "bossProtectedHint", Ref<SceneObject>(object.Find("ProtectedHint")));
        foundation::testing::SetField(tutorial, "fendOffHint", Ref<SceneObject>(object.Find("FendOffHint")));
        foundation::testing::SetField(tutorial, "projectilesTracker", Ref<SceneObject>(object.Find("ShotMarkers")));
        object.SetActive(true);
        return tutorial;
    }
    // Reads each child's own flag, not the state inherited from the parent, so a hint left on is
    // found even when the tutorial object has switched itself off.
    static bool AnyShown(const SceneObject& object) {
        for (const char* name : {"AttackHint", "ProtectedHint", "FendOffHint", "ShotMarkers"})
            if (object.Find(name)->IsActiveSelf())
                return true;
        return false;
    }
};

TEST_F(BossTutorialTest, ABossOfAnotherKindOnTheTutorialLevelGetsNoHintAndNoShotMarker) {
    // Index 0 is level number 1, the number given to MakeTutorial below; both indices are set
    // before the scene loads.
    PlayerProfile::SetLocationLevelIndex(0);
    PlayerProfile::SetVisualLevelIndex(0);
    engine::Scenes::Load("arena_game");
    ASSERT_TRUE(RunUntil([this] { return Published("LevelLoadingCompleted"); }));
    BossTutorial& tutorial = MakeTutorial(1);
    // The arena level starts once its offer is taken.
    foundation::Hub::RequestLevelStart.Publish();
    foundation::Hub::SpecialLevelOfferDecided.Publish(true);
    // Without an arrived boss the checks below would pass for nothing, so the arrival is asserted.
    // The half second after it gives the tutorial time to react.
    ASSERT_TRUE(RunUntil([this] { return Published("BossArrived"); }));
    RunFor(0.5f);
    EXPECT_TRUE(tutorial.Owner().IsActiveSelf()) << "it waits on its level";
    EXPECT_FALSE(AnyShown(tutorial.Owner()));
    // Beside the objects being off, the tutorial's own state shows that it has no current hint and
    // that its loop count is still 0.
    EXPECT_EQ(tutorial.CurrentHint(), nullptr);
    EXPECT_EQ(tutorial.LoopNumber(), 0);
}

TEST_F(BossTutorialTest, ATutorialCreatedPastItsLevelSwitchesItselfOffAndOneBeforeItWaits) {
    struct Case {
        int visualLevelIndex;
        bool waits;
    };
    engine::Scenes::Load("arena_game");
    ASSERT_TRUE(RunUntil([this] { return Published("LevelLoadingCompleted"); }));
    // The border lies between index 4 and index 5: 4 is still the tutorial's own level, as index 0
    // is for level 1 in the test above, and 5 is the first one past it.
    for (const Case c : {Case{3, true}, Case{4, true}, Case{5, false}, Case{8, false}}) {
        SCOPED_TRACE("visual level index " + std::to_string(c.visualLevelIndex));
        PlayerProfile::SetVisualLevelIndex(c.visualLevelIndex);
        BossTutorial& tutorial = MakeTutorial(BossTutorial::kDefaultLevelToShow);
        EXPECT_EQ(tutorial.Owner().IsActiveSelf(), c.waits);
        EXPECT_FALSE(AnyShown(tutorial.Owner()));
        // Removed, with a short run of frames, before the next case creates another tutorial, so
        // that the cases do not mix.
        tutorial.Owner().Destroy();
        RunFor(0.05f);
    }
}

}  // namespace
}  // namespace metagame
