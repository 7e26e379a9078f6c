// Real enemies from the game's templates: bones scale damage, a death runs its whole sequence inside the damage that
// caused it (also while the conditions are being walked), immunities and weaknesses hold, conditions show their
// effects, and powers slow, freeze, melt, pump, dissolve and crumble the robot or leave its statue.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ragdoll/ragdoll_puppet.h"
#include "engine/render/render_components.h"
#include "world/effects/crumble_fx.h"
#include "world/effects/enemy_fx.h"
#include "world/enemies/enemy_yard_fixture.h"
#include "world/environment/dynamic_objects_handler.h"

namespace world::testing {
namespace {

/// The colour a renderer draws with now.
engine::Color DrawnColour(const engine::MeshRenderer& renderer) {
    // Collects the items the renderer would submit and reads the first one's material, so a
    // material swapped in at run time is seen, not the one it was set up with. A renderer that
    // submits nothing gives the clear colour, which then fails a comparison with real paint
    // instead of crashing.
    std::vector<engine::DrawItem> items;
    renderer.Collect(items);
    return items.empty() ? engine::Color::Clear() : items[0].material->baseColor;
}

// `bone` is the whole path below "Ragdoll", such as "Pelvis/Chest". Neither lookup is checked, so
// the path has to name a bone that has a Shell child with a renderer.
engine::MeshRenderer& Shell(const Enemy& enemy, const std::string& bone) {
    return *enemy.Owner().Find("Ragdoll/" + bone + "/Shell")->GetComponent<engine::MeshRenderer>();
}

// The animator and the nav agent sit on the "Target" child, the animated model, while the bones
// that take hits are under "Ragdoll".
engine::Animator& AnimatorOf(const Enemy& enemy) {
    return *enemy.Owner().Find("Target")->GetComponent<engine::Animator>();
}

using EnemyHealthTest = EnemyYardTest;

// The numbers fix the walker's health at 100: a head hit of 10 costs 15 and leaves 85, a chest hit
// of 10 costs 10 and leaves 75, and the pelvis hit of 75 takes exactly the rest.
TEST_F(EnemyHealthTest, BonesScaleHitsAndADeathRunsItsSequenceOnceInsideTheKillingHit) {
    Enemy& enemy = Spawn("walker", {0, 0, 0});
    Run(0.3f);
    Bone(enemy, "Pelvis/Chest/Head").TakeDamage(10, Element("metal"));
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 85) << "a head hit counts half again";
    Bone(enemy, "Pelvis/Chest").TakeDamage(10, Element("metal"));
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 75);

    std::vector<std::string> order;
    // Whether the agent is still enabled tells the subscriber below if the controller has already
    // been shut down.
    engine::NavMeshAgent& agent = *enemy.Owner().Find("Target")->GetComponent<engine::NavMeshAgent>();
    // The label is chosen at the moment the event arrives. Expecting plain "died" therefore checks
    // two things at once: that the event came, and that the agent had been switched off before it.
    enemy.Died.Subscribe(nullptr, [&](const engine::Ref<Enemy>&) {
        order.push_back(agent.IsEnabled() ? "died before the controller" : "died");
    });
    foundation::Hub::EnemyDied.Subscribe(nullptr, [&](const engine::Ref<Enemy>&) { order.push_back("hub"); });
    // No frame runs between this hit and the expectations after it, so whatever they see was done
    // inside TakeDamage. A step of the death put off to the next frame would fail here.
    Bone(enemy, "Pelvis").TakeDamage(75);
    EXPECT_EQ(order, (std::vector<std::string>{"died", "hub"})) << "all of it within the hit";
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_EQ(enemy.Body().Puppet().State(), engine::PuppetState::Dead) << "it goes limp";
    const engine::Color dead =
        engine::Content::Load<engine::MaterialAsset>("materials/robots/dead")->Settings().baseColor;
    // The four shells lie at different depths of the skeleton, so a repaint that reached only the
    // root bone or its direct children would be noticed.
    for (const char* bone : {"Pelvis", "Pelvis/Chest", "Pelvis/Chest/Head", "Pelvis/UpperLegR/LowerLegR"})
        EXPECT_EQ(DrawnColour(Shell(enemy, bone)), dead) << bone;

    // Killing, hitting and healing a dead robot must each change nothing: the event list stays at
    // two entries and health stays at 0, so healing is no way back to life.
    enemy.Kill();
    Bone(enemy, "Pelvis").TakeDamage(5);
    enemy.Heal(50);
    EXPECT_EQ(order.size(), 2u) << "a dead robot dies once";
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), 0);
}

TEST_F(EnemyHealthTest, ADeathWhileTheConditionsAreWalkedLeavesTheWalkWhole) {
    Enemy& enemy = Spawn("walker", {0, 0, 0});
    Run(0.3f);
    int deaths = 0, removed = 0;
    // The death clears every condition from inside the walk that deals their damage.
    enemy.Died.Subscribe(nullptr, [&](const engine::Ref<Enemy>& dying) {
        // The counter would pass 1 if the conditions still to be walked dealt damage to the dead
        // robot and killed it again.
        ++deaths;
        dying->Conditions().RemoveAllConditions();
    });
    foundation::Hub::EnemyConditionRemoved.Subscribe(nullptr, [&](const foundation::ConditonMessage&) { ++removed; });
    // At 10000 a second one frame of 1/60 s takes about 167, more than the walker's 100, so the
    // first frame that burns for its full length kills.
    enemy.ApplyCondition(Burning(5, 10000));
    // Acid and nature give the walk more entries besides the fatal one. At 50 a second they take
    // about 5 each in the 0.1 s run below, far too little to be the cause of death.
    enemy.ApplyCondition({Element("acid"), 5, 50, false});
    enemy.ApplyCondition({Element("nature"), 5, 50, false});
    Run(0.1f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_TRUE(enemy.Conditions().Conditions().empty());
    // Three conditions went on, so three removals must be heard: clearing the list in the middle
    // of the walk neither skips an announcement nor repeats one.
    EXPECT_EQ(removed, 3);
    EXPECT_FALSE(Find("Effects/Fire", enemy).IsActiveSelf()) << "the flames went with the condition";
}

TEST_F(EnemyHealthTest, AFatalPairKillsInsideItsApplicationAndTheNewcomerIsStillAnnounced) {
    Enemy& enemy = Spawn("walker", {0, 0, 0});
    Run(0.3f);
    std::vector<std::string> heard;
    foundation::Hub::EnemyDied.Subscribe(nullptr, [&](const engine::Ref<Enemy>&) { heard.push_back("died"); });
    foundation::Hub::EnemyConditionAdded.Subscribe(
        nullptr, [&](const foundation::ConditonMessage& message) { heard.push_back(message.Condition.Element->Id()); });
    // Both conditions deal 0 damage a second, so only their meeting can kill the robot.
    enemy.ApplyCondition({Element("water"), 5, 0, false});
    enemy.ApplyCondition({Element("electric"), 5, 0, false});
    // The order is the point: the death happens while electric is being applied, and the message
    // about electric still follows it. A listener to added conditions must therefore expect a
    // target that is already dead.
    EXPECT_EQ(heard, (std::vector<std::string>{"water", "died", "electric"}));
    // Fire and water cannot be on one robot: the newcomer puts out its partner.
    Enemy& other = Spawn("walker", {3, 0, 0});
    Run(0.2f);
    // The fire deals no damage, so the robot being alive at the end speaks for the pair alone and
    // not for the time it burned.
    other.ApplyCondition(Burning(5, 0));
    other.ApplyCondition({Element("water"), 5, 0, false});
    EXPECT_FALSE(other.HasCondition(Element("fire")));
    EXPECT_TRUE(other.IsAlive());
}

// Each row checks one kind against one element twice, first as a direct hit and then as a
// condition, since an immunity has to stop both.
TEST_F(EnemyHealthTest, ImmunitiesDropWhatTheyIgnoreAndWeaknessesDoubleAtTheBone) {
    struct Case {
        const char* kind;
        const char* element;
        float lost;  // health lost to a chest hit of 20
    };
    // A loss of 20 is the plain hit, 0 an immunity and 40 a weakness. Frost against water is the
    // control: the same kind that ignores ice and suffers from fire takes water unchanged.
    const Case cases[] = {{"walker", "fire", 20}, {"firebrand", "fire", 0}, {"firebrand", "water", 40},
                          {"frost", "ice", 0},    {"frost", "fire", 40},    {"frost", "water", 20}};
    float x = -6;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.element);
        // x grows before it is used, so the robots stand at -3.5, -1, 1.5 and so on. A fresh robot
        // for each row keeps the condition of one row from affecting the next.
        Enemy& enemy = Spawn(c.kind, {x += 2.5f, 0, -1});
        Run(0.2f);
        // The loss is measured as a difference, so the table holds whatever health a kind starts
        // with.
        const float before = enemy.CurrentHealth();
        Bone(enemy, "Pelvis/Chest").TakeDamage(20, Element(c.element));
        EXPECT_FLOAT_EQ(before - enemy.CurrentHealth(), c.lost);
        enemy.ApplyCondition({Element(c.element), 3, 0, false});
        // A loss of 0 marks an immunity, so the same column also tells whether the condition may
        // stay on the robot.
        EXPECT_EQ(enemy.HasCondition(Element(c.element)), c.lost > 0) << "an ignored element brings no condition";
    }
}

TEST_F(EnemyHealthTest, EachConditionShowsItsEffectWhileItLasts) {
    struct Case {
        const char* element;
        // Paths below the enemy's root. A condition may switch on several objects, and they are
        // not all under "Effects": the puddles hang on the model.
        std::vector<std::string> effects;
        const char* animatorFlag;  // "" when the condition does not move the body
    };
    const std::vector<Case> cases = {
        {"fire", {"Effects/Fire"}, "IsBurning"},
        {"water", {"Target/Puddles", "Effects/Drips"}, ""},
        {"electric", {"Effects/Electricity", "Effects/Sparks"}, "IsShocked"},
        {"acid", {"Effects/Acid"}, ""},
        {"ice", {"Effects/Frost"}, ""},
        {"nature", {"Effects/Leaves"}, ""},
        {"earth", {"Effects/Stun"}, "IsStunned"},
        {"dark", {"Effects/Curse"}, ""},
        {"light", {"Effects/Dazzle", "Effects/Glints"}, "IsDazzled"},
    };
    Enemy& enemy = Spawn("walker", {0, 0, 0});
    Run(0.3f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // The condition lasts 0.5 s and is looked at after 0.1 s and again after 0.7 s. It is over
        // before the next row begins, which matters because the rows share one robot: water
        // straight after a live fire would put it out, and electric on a wet robot would kill it.
        enemy.ApplyCondition({Element(c.element), 0.5f, 0, false});
        Run(0.1f);
        for (const std::string& effect : c.effects)
            EXPECT_TRUE(Find(effect, enemy).IsActiveSelf()) << effect;
        if (*c.animatorFlag) {
            EXPECT_TRUE(AnimatorOf(enemy).GetBool(c.animatorFlag));
        }
        Run(0.6f);
        for (const std::string& effect : c.effects)
            EXPECT_FALSE(Find(effect, enemy).IsActiveSelf()) << effect << " outlived its condition";
        if (*c.animatorFlag) {
            EXPECT_FALSE(AnimatorOf(enemy).GetBool(c.animatorFlag));
        }
    }
    // With no damage a second and no two conditions overlapping, nothing in the table may have
    // cost the robot its life.
    EXPECT_TRUE(enemy.IsAlive());
}

TEST_F(EnemyHealthTest, AFrameThatTookNoTimeBurnsNothing) {
    Enemy& enemy = Spawn("walker", {0, 0, 0});
    Run(0.3f);
    Bone(enemy, "Pelvis").TakeDamage(5);
    // The time of a real hit. The half second that follows moves the clock on, so a hit wrongly
    // counted later would carry a different time.
    const float hitAt = enemy.LastHitTime();
    Run(0.5f);
    enemy.ApplyCondition({Element("fire"), 5, 10, false});
    const float health = enemy.CurrentHealth();
    // Frames of zero length, in which 10 damage a second comes to 10 * 0 = 0. Such a tick must not
    // pass for a hit, or it would renew the time of the last one.
    for (int i = 0; i < 3; ++i)
        engine::Frame::Run(0);
    EXPECT_FLOAT_EQ(enemy.CurrentHealth(), health);
    EXPECT_FLOAT_EQ(enemy.LastHitTime(), hitAt) << "no hit of nothing is counted";
    // Twelve ordinary frames at 10 a second take about 2 health, which shows that the condition
    // was still there and had merely had no time to act.
    Run(0.2f);
    EXPECT_LT(enemy.CurrentHealth(), health) << "time going on, it burns";
}

TEST_F(EnemyHealthTest, AnEffectSwitchedOffWithItsObjectCountsAsStopped) {
    Enemy& enemy = Spawn("walker", {0, 0, 0});
    Run(0.3f);
    enemy.ApplyCondition({Element("fire"), 5, 0, false});
    Run(0.1f);
    auto& fire = *Find("Effects/Fire", enemy).GetComponent<FireEnemyFX>();
    ASSERT_TRUE(fire.IsPlaying());
    ASSERT_TRUE(AnimatorOf(enemy).GetBool("IsBurning"));
    // Only the effect's object is switched off here; the condition has been on for 0.1 s of its 5
    // s. The effect has to tidy up after itself, without waiting for the condition to end.
    fire.Owner().SetActive(false);
    EXPECT_FALSE(fire.IsPlaying());
    EXPECT_FALSE(AnimatorOf(enemy).GetBool("IsBurning")) << "the flames leave the pose too";
    EXPECT_EQ(fire.Particles(), nullptr);

    // Water puts out the fire that is still on the robot, so from here the water effect is tested
    // alone.
    enemy.ApplyCondition({Element("water"), 5, 0, false});
    Run(0.1f);
    auto& water = *Find("Target/Puddles", enemy).GetComponent<WaterEnemyFX>();
    ASSERT_TRUE(water.IsPlaying());
    water.Owner().SetActive(false);
    EXPECT_FALSE(water.IsPlaying());
}

TEST_F(EnemyHealthTest, PowersSlowMeltAndPumpTheRobot) {
    Enemy& slowed = Spawn("walker", {-3, 0, 0});
    Enemy& melted = Spawn("plated", {0, 0, 0});
    Enemy& pumped = Spawn("walker", {3, 0, 0});
    Run(0.3f);
    // Glass at 0.3 slows less than metal at 0.5, so adding it leaves the modifier at 0.5; the two
    // slowings do not multiply.
    slowed.SetMetallicPower(0.5f);
    slowed.SetGlassPower(0.3f);
    EXPECT_FLOAT_EQ(slowed.SpeedModifier(), 0.5f) << "the strongest slowing holds";
    // The modifier reaches the agent itself: the walker's 1.3 times 0.5 is 0.65.
    EXPECT_FLOAT_EQ(slowed.Owner().Find("Target")->GetComponent<engine::NavMeshAgent>()->speed, 1.3f * 0.5f);
    slowed.SetGlassPower(0);
    EXPECT_FLOAT_EQ(slowed.SpeedModifier(), 0.5f) << "and is never given back";

    melted.SetMeltPower(0.2f);
    EXPECT_TRUE(melted.IsImmobilized());
    EXPECT_FALSE(melted.Body().HasUnbrokenShards()) << "melting throws the plates off";
    EXPECT_NE(Find("Effects/Melt", melted).GetComponent<MeltEnemyFX>()->Puddle(), nullptr);
    // Height goes in a straight line from 1 at no power to 0.05 at full power, so 0.97 gives 1 -
    // 0.97 * 0.95 = 0.0785. The robot dies at this power but its puppet turns kinematic instead of
    // going limp.
    melted.SetMeltPower(0.97f);
    EXPECT_FALSE(melted.IsAlive());
    EXPECT_TRUE(melted.IsFrozen());
    EXPECT_EQ(melted.Body().Puppet().Mode(), engine::PuppetMode::Kinematic);
    EXPECT_NEAR(melted.Owner().LocalScale().y, 1 + 0.97f * (0.05f - 1), 1e-4f) << "flattened to the ground";
    // Metal, glass and ice turn a robot they have killed into a statue when set once more; melting
    // goes through the same two steps and must not.
    melted.SetMeltPower(1);
    Run(0.1f);
    EXPECT_EQ(melted.Body().FrozenModel(), nullptr) << "melting leaves a puddle, not a statue";

    Enemy& meltedAtOnce = Spawn("walker", {6, 0, 0});
    Run(0.3f);
    // One jump from 0 to 1, without the steps in between that the robot above went through, so the
    // puddle has to be taken and placed within a single call.
    meltedAtOnce.SetMeltPower(1);
    MeltPool* puddle = Find("Effects/Melt", meltedAtOnce).GetComponent<MeltEnemyFX>()->Puddle();
    ASSERT_NE(puddle, nullptr);
    EXPECT_LT(glm::distance(puddle->Owner().Position(), Find("Target", meltedAtOnce).Position()), 0.05f)
        << "a robot melted in one go melts into its own puddle";
    auto& meltFX = *Find("Effects/Melt", meltedAtOnce).GetComponent<MeltEnemyFX>();
    // Driving the effect directly gives up the puddle at 0 and takes one again at 0.5, the case in
    // which a link to the model could be lost.
    meltFX.SetPower(0);
    meltFX.SetPower(0.5f);
    ASSERT_NE(meltFX.Puddle(), nullptr);
    engine::SceneObject& model = Find("Target", meltedAtOnce);
    // The model moves a whole unit, so a puddle left where it was would miss the 0.05 tolerance by
    // far.
    model.SetPosition(model.Position() + engine::Vec3(1, 0, 0));
    Run(0.1f);
    EXPECT_LT(glm::distance(meltFX.Puddle()->Owner().Position(), model.Position()), 0.05f)
        << "a puddle taken again follows its robot";

    pumped.SetPumpPower(1);
    EXPECT_TRUE(pumped.IsAlive()) << "pumping never kills";
    EXPECT_NEAR(Shell(pumped, "Pelvis/Chest").Owner().LocalScale().x, 1.6f, 1e-5f) << "the chest balloons";
    // Unlike the slowing above, pumping is undone when its power goes back to 0.
    pumped.SetPumpPower(0);
    EXPECT_NEAR(Shell(pumped, "Pelvis/Chest").Owner().LocalScale().x, 1.0f, 1e-5f);
}

TEST_F(EnemyHealthTest, AFrozenDeathLeavesAStatueInTheRigsPose) {
    struct Case {
        const char* element;
        // A pointer to the power's setter lets the three powers go through the same steps.
        void (Enemy::*set)(float);
    };
    const Case cases[] = {
        {"metal", &Enemy::SetMetallicPower}, {"glass", &Enemy::SetGlassPower}, {"ice", &Enemy::SetIcePower}};
    float x = -4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Enemy& enemy = Spawn("walker", {x += 2.5f, 0, 0});
        Run(0.5f);
        (enemy.*c.set)(0.95f);
        EXPECT_FALSE(enemy.IsAlive());
        EXPECT_TRUE(enemy.IsFrozen());
        EXPECT_FLOAT_EQ(AnimatorOf(enemy).Speed(), 0);
        // Setting 0.95 kills, but no statue exists yet. It comes with a later set on the robot
        // that is already dead, which is why the setter is called a second time below.
        EXPECT_EQ(enemy.Body().FrozenModel(), nullptr) << "the killing set comes before the statue test";
        // The pose is read from the animated model after the death and before the statue exists.
        // The animator's speed is 0 by then, so the pose cannot drift before the statue copies it.
        std::vector<engine::Vec3> rig;
        for (const char* bone : {"Pelvis", "Pelvis/Chest", "Pelvis/Chest/Head", "Pelvis/Chest/UpperArmR/LowerArmR",
                                 "Pelvis/UpperLegL/LowerLegL"})
            rig.push_back(Find(std::string("Target/") + bone, enemy).Position());
        (enemy.*c.set)(1);
        Run(0.05f);
        EnemyFrozenModel* statue = enemy.Body().FrozenModel();
        ASSERT_NE(statue, nullptr);
        // Builds the template's name from the element: "metal" gives "Statue" + 'M' + "etal".
        EXPECT_EQ(statue->Owner().Name(), std::string("Statue") + (char)std::toupper(c.element[0]) + (c.element + 1));
        EXPECT_FALSE(enemy.Owner().IsActiveSelf()) << "the statue takes the robot's place";
        // Places in the statue's Hips() of the five bones listed above, in the same order: pelvis
        // 0, chest 1, head 2, right lower arm 6, left lower leg 8. The two lists have to change
        // together.
        const size_t picks[] = {0, 1, 2, 6, 8};
        for (size_t i = 0; i < rig.size(); ++i)
            EXPECT_LT(glm::distance(statue->Hips()[picks[i]]->Position(), rig[i]), 1e-3f) << "bone " << picks[i];
    }
}

TEST_F(EnemyHealthTest, DissolvingAndCrumblingAreFinal) {
    Enemy& dissolved = Spawn("walker", {-2, 0, 0});
    // A kind painted otherwise than the crumbs' template, so the crumbs show whose paint they wear.
    Enemy& crumbled = Spawn("firebrand", {2, 0, 0});
    Run(0.3f);
    int dissolves = 0;
    dissolved.Dissolved.Subscribe(nullptr, [&](const engine::Ref<Enemy>&) { ++dissolves; });
    // A power is set first so that the later check for 0 has something to see cleared.
    dissolved.SetIcePower(0.5f);
    dissolved.Dissolve();
    EXPECT_FALSE(dissolved.IsAlive());
    EXPECT_EQ(dissolves, 1);
    EXPECT_FLOAT_EQ(dissolved.IcePower(), 0) << "every power goes";
    EXPECT_NE(dissolved.Body().Puppet().State(), engine::PuppetState::Dead) << "it keeps its pose as it dissolves";
    EXPECT_TRUE(Find("Ragdoll/Pelvis/Chest/Dissolve", dissolved).IsActiveSelf());

    // Taken before the crumbling, which switches the robot off and puts the pieces in its place.
    const engine::Vec3 head = Bone(crumbled, "Pelvis/Chest/Head").Position();
    crumbled.Crumble();
    EXPECT_FALSE(crumbled.IsAlive());
    EXPECT_FALSE(crumbled.Owner().IsActiveSelf());
    auto* handler = DynamicObjectsHandler::Instance();
    std::vector<EnemyCrumbleFX*> crumbs;
    // Crumble() is called for its effect alone, so the crumbs are looked for under the roots of
    // the scene.
    for (engine::SceneObject* root : engine::Scenes::Active()->Roots())
        root->GetComponentsInChildren(crumbs, false);
    ASSERT_EQ(crumbs.size(), 1u);
    EXPECT_TRUE(handler->Contains(*crumbs[0]));
    // Piece 2 is the head, the same place the head has in a statue's Hips().
    EXPECT_LT(glm::distance(crumbs[0]->Fragments()[2]->Position(), head), 0.05f) << "each piece starts at its bone";
    const engine::Color paint =
        engine::Content::Load<engine::MaterialAsset>("materials/robots/shell_red")->Settings().baseColor;
    // If the two paints were equal, the colour check below would pass even for crumbs that kept
    // their template's material.
    EXPECT_NE(paint,
              engine::Content::Load<engine::MaterialAsset>("materials/robots/shell_orange")->Settings().baseColor);
    for (const auto& fragment : crumbs[0]->Fragments())
        EXPECT_EQ(DrawnColour(*fragment->Owner().GetComponent<engine::MeshRenderer>()), paint)
            << "the crumbs wear the robot's paint";
    Run(1.4f);
    // The crumbs can still be asked after they are done because they go back to the pool and are
    // not destroyed.
    EXPECT_FALSE(crumbs[0]->IsCommissioned()) << "the crumbs shrink away and go back to their pool";
}

}  // namespace
}  // namespace world::testing
