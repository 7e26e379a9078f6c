// What a robot's body holds from the pools (its statue, vines) is its own only until a cleanup takes it back; after
// that the body neither moves nor returns it, even once the pool has handed it to another robot. And content whose
// crack damage would divide by nothing is refused.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "foundation/field_setter.h"
#include "foundation/pooling/pooling_ext.h"
#include "test_paths.h"
#include "world/effects/world_effect_types.h"
#include "world/enemies/enemy_yard_fixture.h"
#include "world/enemies/register_enemy_types.h"
#include "world/environment/beams_chain.h"
#include "world/environment/dynamic_objects_handler.h"
#include "world/environment/world_links.h"

namespace world::testing {
namespace {

/// Vines as the hands would grow them, pooled like every world object.
class TestVines final : public PooledWorldObject, public IEnemyVines {
public:
    void SetTarget(Enemy& enemy) override { target = engine::Ref<Enemy>(&enemy); }
    void SetSize(float value) override { size = value; }
    void Commission() override {
        // A commission that BeginCommission() turns down leaves the object as it is.
        if (BeginCommission())
            Owner().SetActive(true);
    }
    void Decommission() override {
        if (!BeginDecommission())
            return;
        // The object goes off before the return is finished, so vines that are back in the pool
        // are no longer shown.
        Owner().SetActive(false);
        FinishDecommission();
    }
    engine::SceneObject& GameObject() override { return Owner(); }
    engine::Ref<Enemy> target;
    float size = 0;
};

/// Copies the test's own templates by hand and every content template as content does.
class MixedTemplates final : public foundation::TemplateInstantiator {
public:
    engine::SceneObject& Instantiate(const engine::Object& prefab, engine::SceneObject& parent) override {
        // The test's template is recognised by its address, not by its content. Anything else must
        // be a content template; the cast by reference throws std::bad_cast if it is not.
        if (&prefab == &vines) {
            engine::SceneObject& copy = parent.CreateChild("Vines");
            // The copy is handed over switched off; Commission() is what turns it on.
            copy.SetActive(false);
            copy.AddComponent<TestVines>();
            return copy;
        }
        return dynamic_cast<const engine::Template&>(prefab).Instantiate(&parent);
    }
    // Holds nothing and serves only as an identity, so it must stay the same object for the whole
    // test.
    engine::Template vines;
};

class EnemyHoldersTest : public EnemyYardTest {
protected:
    void SetUp() override {
        EnemyYardTest::SetUp();
        // The base set-up comes first because it installs the engine and loads the yard; only then
        // are copies routed through this fixture's templates.
        foundation::PoolingExt::SetInstantiator(&templates);
    }
    void TearDown() override {
        // Taken out before the base tears the yard down and before `templates` itself goes, so
        // that pooling keeps no pointer to a dead member.
        foundation::PoolingExt::SetInstantiator(nullptr);
        EnemyYardTest::TearDown();
    }
    // A walker killed by ice and turned into its statue. The robot's own root is switched off by
    // the time it is returned, but its body can still be asked and called.
    static Enemy& FrozenStatue(float x) {
        Enemy& enemy = Spawn("walker", {x, 0, 0});
        Run(0.3f);
        // The first set kills the robot and the second, on the dead robot, brings the statue; one
        // call alone would leave no statue to test.
        enemy.SetIcePower(1);
        enemy.SetIcePower(1);
        Run(0.05f);
        return enemy;
    }
    MixedTemplates templates;
};

TEST_F(EnemyHoldersTest, AStatueACleanupTookBackIsNoLongerTheBodysToReturn) {
    Enemy& first = FrozenStatue(-2);
    EnemyFrozenModel* statue = first.Body().FrozenModel();
    ASSERT_NE(statue, nullptr);
    EXPECT_TRUE(DynamicObjectsHandler::Instance()->Contains(*statue)) << "the cleanup knows it";
    // The cleanup takes the statue back without asking the first body, which must notice by itself
    // that it holds nothing now.
    foundation::Hub::Cleanup.Publish();
    EXPECT_FALSE(statue->IsCommissioned());
    EXPECT_EQ(first.Body().FrozenModel(), nullptr);
    Enemy& second = FrozenStatue(2);
    ASSERT_EQ(second.Body().FrozenModel(), statue) << "the pool hands the same statue to the next robot";
    // This call returns a statue the body holds, as the second body shows below. Had the first
    // body kept its old pointer, it would take the statue away from the second robot here.
    first.Body().DisableShardsAndProtection();
    EXPECT_TRUE(statue->IsCommissioned()) << "the first body does not take it from the second";
    EXPECT_TRUE(statue->Owner().IsActiveSelf());
    second.Body().DisableShardsAndProtection();
    EXPECT_FALSE(statue->IsCommissioned()) << "its holder hides it with the rest of its robot";
}

TEST_F(EnemyHoldersTest, VinesACleanupTookBackAreNeitherSizedNorReturnedByTheirFormerRobot) {
    Enemy& first = Spawn("walker", {-2, 0, 0});
    Enemy& second = Spawn("walker", {2, 0, 0});
    Run(0.3f);
    // Both bodies get the same template, so they draw from one pool and the second can receive
    // what the first has lost.
    for (Enemy* enemy : {&first, &second})
        foundation::testing::SetField(enemy->Body(), "vinesPrefab", engine::Ref<engine::Template>(&templates.vines));
    first.SetVinesPower(0.4f);
    // The body knows its vines only as an interface; the cast reaches the recorded target and
    // size, and gives null if none were grown.
    auto* vines = dynamic_cast<TestVines*>(first.Body().AttachedVines());
    ASSERT_NE(vines, nullptr);
    EXPECT_EQ(vines->target.Get(), &first);
    EXPECT_FLOAT_EQ(vines->size, 0.4f);
    foundation::Hub::Cleanup.Publish();
    EXPECT_EQ(first.Body().AttachedVines(), nullptr);
    second.SetVinesPower(0.7f);
    ASSERT_EQ(second.Body().AttachedVines(), vines) << "the pool hands the same vines on";
    // The first body no longer holds vines, so a new power must grow others. Writing through the
    // old pointer would turn the second robot's 0.7 into 0.2.
    first.SetVinesPower(0.2f);
    EXPECT_NE(first.Body().AttachedVines(), vines) << "the first robot grows vines of its own";
    EXPECT_FLOAT_EQ(vines->size, 0.7f) << "and leaves the second robot's alone";
    // Power 0 returns the first robot's own vines; the shared ones must stay in use and keep the
    // second robot as their target.
    first.SetVinesPower(0);
    EXPECT_TRUE(vines->IsCommissioned());
    EXPECT_EQ(vines->target.Get(), &second);
}

/// A level whose active enemies a test chooses.
class ChosenLevel final : public ILevelLinks {
public:
    // An enemy counts as active until a test puts it into `inactive`, which may happen in the
    // middle of a message.
    bool EnemyIsActive(const Enemy& enemy) const override { return !inactive.count(&enemy); }
    void GetActiveEnemies(std::vector<engine::Ref<Enemy>>& buffer) override { buffer.clear(); }
    void AddSoftCurrencyCollectedInLevel(int) override {}
    std::set<const Enemy*> inactive;
};

TEST_F(EnemyHoldersTest, AChainReactionSurvivesItsListChangingUnderANestedMessage) {
    ChosenLevel level;
    LevelLinks::Install(&level);
    Enemy& a = Spawn("walker", {-3, 0, 0});
    Enemy& b = Spawn("walker", {0, 0, 0});
    Enemy& c = Spawn("walker", {3, 0, 0});
    Run(0.3f);
    // While the shock spreads, the third robot leaves the level: the message about the second drops it from the list
    // that the message about the first is still walking.
    foundation::Hub::EnemyConditionAdded.Subscribe(nullptr, [&](const foundation::ConditonMessage& message) {
        // Acts on one message only, the shock reaching the second robot. That message is published
        // while the one about the first robot is still being handled, so the list changes under
        // the outer walk.
        if (message.Target.TryGet() == &b && message.Condition.Element->Id() == "electric")
            level.inactive.insert(&c);
    });
    engine::SceneObject& object = engine::Scenes::Active()->CreateObject("Chain");
    // The chain is built switched off, so its elements and beam are in place before it first
    // becomes active.
    object.SetActive(false);
    auto& chain = object.AddComponent<BeamsChainController>();
    foundation::testing::SetField(chain, "conditionElement", Element("acid"));
    foundation::testing::SetField(chain, "causeElement", Element("electric"));
    foundation::testing::SetField(chain, "beam", engine::Content::LoadTemplate("effects/beam_straight"));
    object.SetActive(true);
    // Acid makes the three robots the chain's targets and deals no damage, so none of them can
    // drop out by dying.
    for (Enemy* enemy : {&a, &b, &c})
        enemy->ApplyCondition({Element("acid"), 10, 0, false});
    ASSERT_EQ(chain.ConditionalTargets().size(), 3u);
    // One shock starts it all: it passes from the first robot to the other two. The third has left
    // the level by then but is still shocked, as the outer walk had it ahead.
    a.ApplyCondition({Element("electric"), 10, 0, false});
    EXPECT_EQ(chain.Chain().LinkCount(), 2u) << "the two robots still in the level are joined";
    for (Enemy* enemy : {&a, &b, &c})
        EXPECT_TRUE(enemy->HasCondition(Element("electric"))) << "the walk went on to the end";
    EXPECT_EQ(chain.ConditionalTargets().size(), 2u);
    // The beams are counted after some frames have run; two links need one beam.
    Run(0.1f);
    EXPECT_EQ(chain.Chain().BeamCount(), 1u);
    // `level` is a local, so the link to it must be cut before the test returns.
    LevelLinks::Install(nullptr);
}

TEST(EnemyContentRulesTest, CrackLimitsOutOfOrderAndArmourBrokenFromOutsideAreRefused) {
    // A plain TEST without the yard: it installs the engine on a content folder of its own and
    // registers the types those templates name.
    engine::Engine::Install({.contentRoot = SCRAPSTORM_TEST_DATA_DIR "/content/robots_broken", .window = false});
    RegisterEnemyTypes();
    RegisterWorldEffectTypes();
    // Each template goes with a piece of the message it must be refused with, so that a load
    // failing for another reason does not pass.
    const std::pair<const char*, const char*> cases[] = {
        {"equal_cracks", "maxCrackImpulse must exceed minCrackImpulse"},
        {"reversed_cracks", "maxCrackImpulse must exceed minCrackImpulse"},
        // Armour breaks only when its health runs out; broken otherwise it would hide while its bone still sent
        // every hit to it.
        {"armour_broken_by_event", "ProtectiveElement has no operation 'Break'"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        try {
            engine::Content::LoadTemplate(name);
            // Records the failure and goes on, so the remaining templates are still tried and the
            // engine is still shut down.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    engine::Engine::Shutdown();
}

}  // namespace
}  // namespace world::testing
