// The knife, boulder, earthquake, air-blast, storm-cloud and typhoon hands on the real game and content: in the
// hand yard, where they act on practice robots with no level around them, and on the rooftops, where the storm
// cloud strikes the robots of a stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "foundation/data/hand_config.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/profile/hands_manager.h"
#include "game_fixture.h"
#include "gameplay/hands/earth_hand.h"
#include "gameplay/hands/hand_controllers.h"
#include "gameplay/hands/knife_hand.h"
#include "gameplay/hands/player_hands_controller.h"
#include "gameplay/hands/strike_powers.h"
#include "gameplay/hands/thunder_cloud.h"
#include "gameplay/hands/typhoon.h"
#include "gameplay/player/player_controller.h"
#include "playtest/game_view.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/pets/pet.h"
#include "world/pets/pet_spawner.h"

namespace {

using engine::Content;
using play::testing::Json;

// Game seconds that one _driver->Step() stands for; loops that step and add kFrame to a counter
// keep pace with the game clock.
constexpr double kFrame = playtest::Driver::kFrameSeconds;

/// Every component of a type in the loaded scenes, active or not.
template <class T>
std::vector<T*> AllOf() {
    std::vector<T*> found;
    for (engine::Scene* scene : engine::Scenes::Loaded()) {
        for (engine::SceneObject* root : scene->Roots()) {
            // The root's own component is taken separately. Should the child search report it as
            // well, the sort and unique below drop the double.
            if (T* own = root->GetComponent<T>())
                found.push_back(own);
            root->GetComponentsInChildren(found, true);
        }
    }
    // Sorting by address puts equal pointers side by side, which unique needs. The result is
    // therefore in address order, not scene order, so a caller that takes front() must expect a
    // single element.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Pooled elements that are in use now. AllOf also returns inactive ones, so those resting in a
// pool have to be filtered out by their commission state.
template <class T>
std::vector<T*> Commissioned() {
    std::vector<T*> all = AllOf<T>();
    std::erase_if(all, [](T* element) { return !element->IsCommissioned(); });
    return all;
}

// Loads the hand yard for each test and offers two ways to drive a hand: pointer commands through
// Run, which take the path of a real finger, and the hand object itself, for tests that need a
// call at an exact moment.
class HandPowersTest : public play::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadYard();
    }

    // Tests with several cases call this again to get unhurt robots. Robots and hands have to be
    // looked up anew afterwards, since references taken before the load belong to the old scene.
    void LoadYard() {
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.3);
    }

    // The name is the path below Robots, such as Front, and must exist in the active scene,
    // because the result is dereferenced at once.
    static world::Enemy& Robot(const std::string& name) { return *Find("Robots/" + name).GetComponent<world::Enemy>(); }

    // Needs a loaded scene with a hands controller in it: front() of an empty list is undefined.
    static gameplay::PlayerHandsController& Hands() { return *AllOf<gameplay::PlayerHandsController>().front(); }

    // Unlocks before selecting, then runs a moment so that the controller can change hands. It
    // throws if the wanted hand is not there, so that a test stops instead of measuring another
    // hand.
    void SelectLeft(const std::string& id) {
        foundation::HandsManager::UnlockHand(id);
        foundation::HandsManager::SelectLeftHand(id);
        _driver->RunFor(0.1);
        gameplay::HandController* controller = Hands().LeftHandController();
        if (!controller || controller->HandId() != id)
            throw std::runtime_error("the left hand is not " + id);
    }

    // Selects the hand and returns it as its concrete type. Aimed and tapped hands sit behind
    // different controllers, so the aiming kind is tried first and the tapped kind is assumed
    // otherwise. The reference casts throw std::bad_cast when the id and HandType do not belong
    // together.
    template <class HandType>
    HandType& Left(const std::string& id) {
        SelectLeft(id);
        gameplay::HandController* controller = Hands().LeftHandController();
        if (auto* aim = dynamic_cast<gameplay::AimHandController*>(controller))
            return dynamic_cast<HandType&>(aim->Hand());
        return dynamic_cast<HandType&>(dynamic_cast<gameplay::TapHandController&>(*controller).Hand());
    }

    static gameplay::Aim& LeftAim() { return *Hands().Owner().Find("LeftAim")->GetComponent<gameplay::Aim>(); }

    /// A robot's chest as a view fraction, where a finger would tap it.
    static engine::Vec2 OnScreen(const world::Enemy& robot) {
        const engine::Vec3 chest = robot.Owner().Find("Ragdoll/Pelvis/Chest")->Position();
        const engine::Vec3 point = engine::RenderSystem::WorldToScreenPoint(chest);
        // Pixels divided by the shot size give fractions, the form the pointer commands take: a
        // point in the middle of the shot becomes 0.5, 0.5.
        return {point.x / engine::RenderSystem::kShotWidth, point.y / engine::RenderSystem::kShotHeight};
    }

    // Starts at the camera, as a tap's ray would. The point must not be the camera's own position,
    // because a zero vector cannot be normalised.
    static engine::Ray RayTo(const engine::Vec3& point) {
        const engine::Vec3 eye = engine::RenderSystem::MainCamera().position;
        return {eye, glm::normalize(point - eye)};
    }

    // Straight up from the camera, for a tap or throw that should meet no robot.
    static engine::Ray Sky() { return {engine::RenderSystem::MainCamera().position, engine::Vec3(0, 1, 0)}; }

    // Press and release with finger 0, through the input path; hand.Tap skips that path and takes
    // a ray directly.
    void TapAt(engine::Vec2 point) {
        Run("down 0 " + std::to_string(point.x) + " " + std::to_string(point.y));
        Run("up 0");
    }

    /// Holds the left finger down and drags it a little, so that the left hand aims.
    void HoldLeft() {
        Run("down 1 0.25 0.35");
        // A drag of 0.005 of the view. Finger 1 stays down when this returns, so the hand goes on
        // aiming until the test runs "up 1".
        Run("move 1 0.255 0.35");
    }

    template <class Config>
    static const Config& ConfigOf(const std::string& file) {
        return *Content::Load<Config>("config/hands/" + file);
    }
};

// Knife --------------------------------------------------------------------------------------------------------

TEST_F(HandPowersTest, AKnifeFliesAtTheTappedRobotSticksInItAndTheNextIsReadyOneReloadAfterTheThrow) {
    auto& hand = Left<gameplay::KnifeHand>("KnifeHand");
    const auto& config = ConfigOf<foundation::ShootHandConfig>("knife_hand");
    // The knife shown in the hand. It is hidden when the real one leaves, which gives the test the
    // moment of the throw.
    engine::SceneObject& held = *hand.Owner().Find("Model/RayOrigin/Held");
    world::Enemy& robot = Robot("Front");
    ASSERT_TRUE(hand.IsKnifeReady());
    ASSERT_TRUE(held.IsActiveSelf());

    TapAt(OnScreen(robot));
    // Readiness goes with the tap, although the knife leaves the hand only later; that gap is what
    // the second tap below falls into.
    ASSERT_FALSE(hand.IsKnifeReady());
    // A second tap before the throw is ignored: it does not turn the throw.
    const engine::Vec3 direction = hand.ThrowDirection();
    hand.Tap(Sky());
    EXPECT_EQ(hand.ThrowDirection(), direction);

    ASSERT_TRUE(RunUntil([&] { return !held.IsActiveSelf(); }, 1)) << "the knife never left the hand";
    const double thrownAt = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return robot.CurrentHealth() < robot.MaxHealth(); }, 1)) << "the knife missed";
    // Equality, not just less health: a knife that counted a hit for more than one bone would take
    // its damage off more than once.
    EXPECT_FLOAT_EQ(robot.CurrentHealth(), robot.MaxHealth() - config.ProjectileDamage()) << "one knife, one hit";
    std::vector<gameplay::Knife*> stuck = Commissioned<gameplay::Knife>();
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_TRUE(stuck.front()->IsStuck());
    EXPECT_TRUE(stuck.front()->Owner().Parent()->IsChildOf(robot.Owner())) << "it rides with the robot's body";

    // FireRate is in throws per second, so a rate of 2 would mean a reload of 0.5 s.
    const double reload = 1.0 / config.FireRate();
    ASSERT_TRUE(RunUntil([&] { return hand.IsKnifeReady(); }, 2 * reload));
    const double readyAt = engine::Time::GameTime();
    // The reload runs from the throw, not from the tap. Readiness is looked at once a frame, hence
    // the two frames of slack above, while 1e-6 below only absorbs rounding.
    EXPECT_GE(readyAt, thrownAt + reload - 1e-6);
    EXPECT_LT(readyAt, thrownAt + reload + 2 * kFrame) << "the next knife came late";
    EXPECT_TRUE(held.IsActiveSelf());
}

TEST_F(HandPowersTest, AKnifeThatMeetsNothingGoesBackToItsPoolJustBeyondItsRange) {
    auto& hand = Left<gameplay::KnifeHand>("KnifeHand");
    const auto& config = ConfigOf<foundation::ShootHandConfig>("knife_hand");
    // Lifetime times speed: 2 s at 10 units a second would carry a knife 20 units.
    const float range = config.ProjectileLifetime() * config.ProjectileSpeed();
    hand.Tap(Sky());
    // Throwing by hand skips the wait between tap and throw, so the knife is out of its pool by
    // the next line. The tap has to come first, since it sets the direction.
    hand.Throw();
    std::vector<gameplay::Knife*> flying = Commissioned<gameplay::Knife>();
    ASSERT_EQ(flying.size(), 1u);
    gameplay::Knife& knife = *flying.front();
    const engine::Vec3 from = knife.Owner().Position();
    float last = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The position is recorded only while the knife is in use; once it is back in its pool
            // its position says nothing about the flight.
            if (knife.IsCommissioned())
                last = glm::distance(from, knife.Owner().Position());
            return !knife.IsCommissioned();
        },
        2 * config.ProjectileLifetime()));
    // Seen last a frame before it went: within a step or two of its range.
    EXPECT_NEAR(last, range, 2 * config.ProjectileSpeed() * engine::Time::kFixedDeltaTime);
}

TEST_F(HandPowersTest, AKnifeHandSwitchedOffBeforeItsThrowOrItsReloadThrowsAgainWhenChosenAgain) {
    // With waitForThrow the test calls Throw itself, so the hand is switched off during its
    // reload; without it, the throw asked for by the tap is still pending at the switch.
    struct Case {
        const char* when;
        bool waitForThrow;
    };
    for (const Case& c : {Case{"between the tap and the throw", false}, Case{"while reloading", true}}) {
        SCOPED_TRACE(c.when);
        auto& hand = Left<gameplay::KnifeHand>("KnifeHand");
        hand.Tap(RayTo(Robot("Left").Owner().Position() + engine::Vec3(0, 1, 0)));
        ASSERT_FALSE(hand.IsKnifeReady());
        if (c.waitForThrow)
            hand.Throw();
        SelectLeft("RedHand");
        // Time passes while the knife hand is off. Whatever was pending at the switch, throw or
        // reload, must not leave the hand stuck when it is chosen again.
        _driver->RunFor(1);
        auto& again = Left<gameplay::KnifeHand>("KnifeHand");
        EXPECT_TRUE(again.IsKnifeReady());
        EXPECT_TRUE(again.Owner().Find("Model/RayOrigin/Held")->IsActiveSelf()) << "no knife in the hand";
        again.Tap(Sky());
        EXPECT_FALSE(again.IsKnifeReady()) << "the tap was refused";
        // The yard is not reloaded between the cases, so the throw this tap has just asked for is
        // cancelled before the next case begins.
        again.ResetToInitialState();
    }
}

TEST_F(HandPowersTest, AKnifeHandResetWhileStillOnAndReloadingIsNotMadeReadyEarlyByTheOldReload) {
    auto& hand = Left<gameplay::KnifeHand>("KnifeHand");
    const double reload = 1.0 / ConfigOf<foundation::ShootHandConfig>("knife_hand").FireRate();
    hand.Tap(Sky());
    hand.Throw();
    // The second throw comes 0.6 of a reload after the first. If the first reload were still
    // running, it would ready the hand 0.4 of a reload after the second throw, which the last
    // check would catch.
    _driver->RunFor(0.6 * reload);
    ASSERT_FALSE(hand.IsKnifeReady());
    // A level load resets the aims of hands that stay on.
    hand.ResetToInitialState();
    ASSERT_TRUE(hand.IsKnifeReady());
    hand.Tap(Sky());
    hand.Throw();
    const double thrownAt = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return hand.IsKnifeReady(); }, 2 * reload));
    EXPECT_GE(engine::Time::GameTime(), thrownAt + reload - 1e-6) << "the first throw's reload readied the second";
}

// Boulder ------------------------------------------------------------------------------------------------------

TEST_F(HandPowersTest, ABoulderHurtsByTheStrengthOfItsBlowAndConditionsOnlyAStrongEnoughOne) {
    const auto& config = ConfigOf<foundation::EarthHandConfig>("earth_hand");
    // The threshold has to lie strictly between nothing and full damage, otherwise no blow could
    // fall on either side of it.
    ASSERT_GT(config.DamageForCondition(), 0);
    ASSERT_LT(config.DamageForCondition(), config.MaxDamage());
    // Damage is MaxDamage times strength, so this is the strength at which the condition starts.
    // With a maximum of 100 and 40 needed, it is 0.4, and the cases deal 36 (no condition), 44 and
    // 100 (both conditioned).
    const float threshold = config.DamageForCondition() / config.MaxDamage();
    struct Case {
        float strength;
        bool conditioned;
    };
    for (const Case& c : {Case{threshold * 0.9f, false}, Case{threshold * 1.1f, true}, Case{1, true}}) {
        SCOPED_TRACE(c.strength);
        // Each case needs a robot with full health and no condition left from the blow before.
        LoadYard();
        auto& boulder =
            foundation::PoolingExt::Pool<gameplay::Boulder>(*Content::LoadTemplate("hands/projectiles/boulder"));
        // High above the robots, so that the boulder touches none by itself; the only blow is the
        // DamageAttempt call below. With no hand to throw it, the test also fills in its damage
        // fields.
        boulder.Owner().SetPosition({0, 30, 0});
        boulder.MaxDamage = config.MaxDamage();
        boulder.Element = config.Element();
        boulder.DamageForCondition = config.DamageForCondition();
        boulder.Condition = config.Condition();
        world::Enemy& robot = Robot("Front");
        engine::Collider& chest = *robot.Owner().Find("Ragdoll/Pelvis/Chest")->GetComponent<engine::Collider>();
        boulder.DamageAttempt(chest, c.strength);
        EXPECT_NEAR(robot.CurrentHealth(), robot.MaxHealth() - config.MaxDamage() * c.strength, 1e-3f);
        EXPECT_EQ(robot.HasCondition(config.Condition().Element), c.conditioned);
    }
}

TEST_F(HandPowersTest, ABoulderIsDrivenForItsRangeThenSlowedOnceAndLeftToFall) {
    const auto& config = ConfigOf<foundation::EarthHandConfig>("earth_hand");
    auto& boulder =
        foundation::PoolingExt::Pool<gameplay::Boulder>(*Content::LoadTemplate("hands/projectiles/boulder"));
    // High up, with nothing in the way, so that only the driven distance ends the drive.
    // Direction, speed, distance and reduction are all set before Launch.
    boulder.Body().SetPosition({0, 40, 0});
    boulder.SetDirection({1, 0, 0});
    boulder.Speed = config.Speed();
    boulder.MaxDistance = config.MaxDistance();
    boulder.VelocityReduction = config.VelocityReduction();
    boulder.Launch();
    int drivenSteps = 0;
    float speedWhenFreed = 0;
    for (int frame = 0; frame < 300 && boulder.IsDriven(); ++frame) {
        const float before = boulder.FlyTimer();
        _driver->Step();
        // A frame may hold no physics step or several, so steps are worked out from how far the
        // timer fell: with steps of 0.02 s, a fall of 0.04 counts as two. The second condition
        // keeps the steps of the frame in which the drive ends.
        if (boulder.IsDriven() || boulder.FlyTimer() != before)
            drivenSteps += static_cast<int>(std::lround((before - boulder.FlyTimer()) / engine::Time::kFixedDeltaTime));
        // Overwritten each frame, so the value left is from the frame that freed the boulder. The
        // x axis is read because gravity does not change it.
        speedWhenFreed = boulder.Body().Velocity().x;
    }
    ASSERT_FALSE(boulder.IsDriven());
    // Distance over speed is the time of the drive: 10 units at 20 a second last 0.5 s. The
    // tolerance leaves room for about one physics step.
    EXPECT_NEAR(drivenSteps * engine::Time::kFixedDeltaTime, config.MaxDistance() / config.Speed(), 0.021f);
    // A reduction of 0.5 would turn a speed of 20 into 10; applied twice it would leave 5 and fail
    // here.
    EXPECT_NEAR(speedWhenFreed, config.Speed() * config.VelocityReduction(), 0.05f) << "slowed once, then free";
}

TEST_F(HandPowersTest, TheEarthHandThrowsAtOnceThenNotUntilItsBoulderIsPreparedAndNotAtAllAfterLosingControl) {
    auto& hand = Left<gameplay::EarthHand>("EarthHand");
    gameplay::Aim& aim = LeftAim();
    hand.StartAiming(aim);
    hand.TakeAim(aim, static_cast<float>(kFrame));
    EXPECT_FALSE(hand.IsBoulderReady()) << "the first frame of aiming throws";
    const float reload = ConfigOf<foundation::EarthHandConfig>("earth_hand").ReloadDuration();
    int thrown = 0;
    for (double t = 0; t < reload; t += kFrame) {
        // A throw shows as readiness lost during this one TakeAim call, so it is read just before
        // and just after. A hand that is unready both times has thrown nothing.
        const bool ready = hand.IsBoulderReady();
        hand.TakeAim(aim, static_cast<float>(kFrame));
        thrown += ready && !hand.IsBoulderReady() ? 1 : 0;
        _driver->Step();
    }
    EXPECT_EQ(thrown, 0) << "a boulder went while the last one was being prepared";
    // TakeAim is no longer called here, so the prepared boulder is not thrown the moment it is
    // ready and the wait can see it.
    ASSERT_TRUE(RunUntil([&] { return hand.IsBoulderReady(); }, 2 * reload));
    // Losing control takes the ready boulder away, and only the full reset that follows brings it
    // back.
    hand.ResetControl(aim);
    EXPECT_FALSE(hand.IsBoulderReady());
    hand.ResetToInitialState();
    EXPECT_TRUE(hand.IsBoulderReady());

    // Switched off while the next boulder is being prepared, and chosen again: a boulder is ready in the palm.
    engine::SceneObject& held = *hand.Owner().Find("Model/RayOrigin/Held");
    hand.StartAiming(aim);
    hand.TakeAim(aim, static_cast<float>(kFrame));
    ASSERT_TRUE(RunUntil([&] { return !held.IsActiveSelf(); }, 1)) << "the boulder never left the palm";
    SelectLeft("RedHand");
    _driver->RunFor(2 * reload);
    auto& again = Left<gameplay::EarthHand>("EarthHand");
    EXPECT_TRUE(again.IsBoulderReady());
    // This reference was taken before the switch, so the check also counts on the hand's object
    // being kept and switched on again.
    EXPECT_TRUE(held.IsActiveSelf()) << "no boulder in the palm";
}

// Earthquake and air blast -------------------------------------------------------------------------------------

TEST_F(HandPowersTest, AStrikeDamagesEveryRobotInItsAreaOnceAndATapDuringTheReloadDoesNothing) {
    struct Case {
        const char* id;
        const char* config;
    };
    for (const Case& c : {Case{"EarthquakeHand", "earthquake_hand"}, Case{"ForceHand", "force_hand"}}) {
        SCOPED_TRACE(c.id);
        LoadYard();
        SelectLeft(c.id);
        // The damage is read through the shared area type, but the reload is declared by each
        // hand's own config type, so that one is chosen by id below.
        const auto& config = *Content::Load<foundation::AreaHandConfig>(std::string("config/hands/") + c.config);
        // The id is a C string; comparing it with a std::string compares the text and not the
        // addresses.
        const float reload = c.id == std::string("ForceHand")
                                 ? ConfigOf<foundation::ForceHandConfig>(c.config).ReloadDuration()
                                 : ConfigOf<foundation::EarthquakeHandConfig>(c.config).ReloadDuration();
        // The power counts its reload from the start of the game's clock.
        _driver->RunFor(reload);
        TapAt({0.5f, 0.5f});
        _driver->RunFor(0.5);
        for (const char* name : {"Front", "Left", "Right"}) {
            world::Enemy& robot = Robot(name);
            EXPECT_FLOAT_EQ(robot.CurrentHealth(), robot.MaxHealth() - config.CreatureDamage()) << name;
        }
        // A tap while the power reloads: nothing; the first one after it strikes again.
        const auto& hand = dynamic_cast<gameplay::StrikeHand&>(
            dynamic_cast<gameplay::TapHandController&>(*Hands().LeftHandController()).Hand());
        const double struckAt = hand.LastThrowTime();
        // This tap comes half a second after the strike, so the check needs hands whose reload is
        // longer than that.
        TapAt({0.5f, 0.5f});
        _driver->RunFor(0.3);
        EXPECT_EQ(hand.LastThrowTime(), struckAt);
        // A whole reload on top of the 0.8 s already gone, so the next tap falls after the reload,
        // and its strike time must exceed struckAt + reload.
        _driver->RunFor(reload);
        TapAt({0.5f, 0.5f});
        _driver->RunFor(0.5);
        EXPECT_GT(hand.LastThrowTime(), struckAt + reload);
    }
}

TEST_F(HandPowersTest, TheAirBlastBlowsARobotsArmourOffBeforeItThrowsTheRobot) {
    SelectLeft("ForceHand");
    // The plated robot takes the place of the front one, turned half round to face the player.
    Robot("Front").Owner().Destroy();
    world::Enemy& robot = *Content::LoadTemplate("robots/plated")
                               ->Instantiate(nullptr, {0, 0, 8}, engine::math::AngleAxis(180, engine::math::kUp))
                               .GetComponent<world::Enemy>();
    _driver->RunFor(0.3);
    ASSERT_TRUE(robot.Body().HasUnbrokenShardsOrProtection());
    gameplay::ForceController& blast = *Find("Player/HandPowers/AirBlast").GetComponent<gameplay::ForceController>();
    _driver->RunFor(ConfigOf<foundation::ForceHandConfig>("force_hand").ReloadDuration());
    // The blast is struck directly, without a tap. No frame runs before the checks, so the armour
    // has to come off within this call.
    blast.Strike();
    ASSERT_GT(blast.LastThrowTime(), 0) << "the blast was refused";
    EXPECT_FALSE(robot.Body().HasUnbrokenShardsOrProtection()) << "the armour stayed on";
}

// Storm cloud --------------------------------------------------------------------------------------------------

TEST_F(HandPowersTest, AFullCloudWithNoLevelAroundItStrikesNothingAndFadesAwayWhenLeftAlone) {
    SelectLeft("ThunderCloudsHand");
    auto& keeper = *Find("Player/HandPowers/ThunderCloud").GetComponent<gameplay::ThunderCloudController>();
    const float speed = ConfigOf<foundation::ThunderCloudsHandConfig>("thunder_clouds_hand").CloudExpandSpeed();
    // Errors are compared by count, so that any logged before the cloud do not fail the test.
    const size_t errors = Errors().size();
    HoldLeft();
    // The charge grows from 0 to 1 at CloudExpandSpeed a second, so a speed of 0.5 fills the cloud
    // in 2 s; the wait allows twice that.
    ASSERT_TRUE(RunUntil([&] { return keeper.Cloud() && keeper.Cloud()->IsActivated(); }, 2 / speed));
    // The full cloud is held for another second, to give it time to strike if it were going to.
    _driver->RunFor(1);
    Run("up 1");
    for (const char* name : {"Front", "Left", "Right"})
        EXPECT_EQ(Robot(name).CurrentHealth(), Robot(name).MaxHealth()) << "a cloud with no stop struck " << name;
    EXPECT_EQ(Errors().size(), errors) << "the cloud's strikes failed";
    ASSERT_TRUE(RunUntil([&] { return !keeper.HasCloud(); }, 6)) << "the cloud never faded";
    EXPECT_EQ(keeper.CloudPower(), 0);
}

// Keeps the helpers of the yard tests but starts on the plain game, so that a test can choose its
// hand and level before the rooftops load.
class RooftopPowersTest : public HandPowersTest {
protected:
    // Calls GameTest::SetUp directly, past the parent's, which would load the hand yard.
    void SetUp() override { GameTest::SetUp(); }
};

TEST_F(RooftopPowersTest, ACloudChargedAtAStopStrikesEveryRobotThereAndTheCleanupLeavesNoCloudBehind) {
    Run("equip ThunderCloudsHand ThunderCloudsHand");
    Run("level 1");
    // The first level starts by itself.
    Run("lobby");
    auto* player = gameplay::PlayerController::Instance().TryGet();
    ASSERT_NE(player, nullptr);
    // The player has arrived when the stop has its robots and the player stands still; charging
    // earlier would begin on the way there.
    ASSERT_TRUE(RunUntil([&] { return playtest::GameView::Level().enemies.size() >= 2 && !player->IsMoving(); }, 20));
    _driver->RunFor(0.5);
    // On the rooftops the powers hang under the player's Body, unlike in the yard, where they sit
    // directly under Player.
    auto& keeper =
        *player->Owner().Find("Body/HandPowers/ThunderCloud")->GetComponent<gameplay::ThunderCloudController>();
    const float speed = ConfigOf<foundation::ThunderCloudsHandConfig>("thunder_clouds_hand").CloudExpandSpeed();
    HoldLeft();
    ASSERT_TRUE(RunUntil([&] { return keeper.HasCloud(); }, 0.5));
    // The clock starts when the cloud is first seen, which can be a little after the charge began;
    // the tolerance of 0.1 s below covers that.
    const double startedAt = engine::Time::GameTime();
    ASSERT_TRUE(RunUntil([&] { return keeper.Cloud()->IsActivated(); }, 2 / speed));
    EXPECT_NEAR(engine::Time::GameTime() - startedAt, 1 / speed, 0.1) << "a held side charges at the hand's speed";
    // The first strike comes with the activation: every robot of the stop is hit at once.
    _driver->Step();
    std::vector<playtest::EnemyView> robots = playtest::GameView::Level().enemies;
    ASSERT_GE(robots.size(), 2u);
    for (const playtest::EnemyView& robot : robots)
        EXPECT_LT(robot.health, 100) << "a robot of the stop was spared";
    Run("up 1");

    // The cleanup between levels gives the cloud back to its pool: the keeper drops it with its power, and the next
    // charge makes a cloud of its own.
    foundation::Hub::Cleanup.Publish();
    EXPECT_FALSE(keeper.HasCloud());
    EXPECT_EQ(keeper.CloudPower(), 0);
    EXPECT_TRUE(Commissioned<gameplay::ThunderCloud>().empty());
    // Half a charge sent without a finger. A size of exactly 0.5 shows that the new cloud starts
    // from nothing and takes over none of the old one's power.
    foundation::Hub::AddThunderCloudPower.Publish(0.5f);
    ASSERT_TRUE(keeper.HasCloud());
    EXPECT_FLOAT_EQ(keeper.Cloud()->Size(), 0.5f);
}

TEST_F(RooftopPowersTest, TheCloudOverAStopHealsThePlayersHurtPet) {
    Run("equip ThunderCloudsHand ThunderCloudsHand");
    Run("level 1");
    // The pet is chosen before the lobby loads, so that the spawner has it ready when the level
    // begins.
    Run("pet Pet_4");
    Run("lobby");
    auto* player = gameplay::PlayerController::Instance().TryGet();
    ASSERT_NE(player, nullptr);
    world::PetSpawner& spawner = *world::PetSpawner::Instance();
    ASSERT_TRUE(spawner.PetIsSpawned());
    ASSERT_TRUE(RunUntil([&] { return playtest::GameView::Level().enemies.size() >= 2 && !player->IsMoving(); }, 20));
    // The first level starts as the start cover fades, which keeps touches a moment longer.
    _driver->RunFor(0.5);
    auto& keeper =
        *player->Owner().Find("Body/HandPowers/ThunderCloud")->GetComponent<gameplay::ThunderCloudController>();
    world::Pet& pet = *spawner.CurrentPet();
    // One kill's worth down: hurt, not stunned.
    pet.TakeDamage(pet.EnemyKillHealthCost());
    ASSERT_LT(pet.CurrentHealth(), pet.MaxHealth());
    ASSERT_FALSE(pet.IsStunned());
    HoldLeft();
    ASSERT_TRUE(RunUntil([&] { return keeper.HasCloud(); }, 0.5));
    // Both sides have to be compared as the same base pointer, because the cloud knows the pet
    // only as something that can be damaged.
    EXPECT_EQ(keeper.Cloud()->PlayerPet.TryGet(), static_cast<foundation::IDamagable*>(&pet))
        << "the cloud was not told of the player's pet";
    ASSERT_TRUE(RunUntil([&] { return keeper.Cloud()->IsActivated(); }, 5));
    // Read once the cloud is active, so the rise looked for below has to come after the
    // activation.
    const float hurt = pet.CurrentHealth();
    EXPECT_TRUE(RunUntil([&] { return pet.CurrentHealth() > hurt; }, 1)) << "the cloud's strikes left the pet hurt";
    Run("up 1");
}

TEST_F(RooftopPowersTest, TheBotWinsTheFirstRooftopWithEachPowerHandInBothSlots) {
    for (const char* id :
         {"KnifeHand", "EarthHand", "EarthquakeHand", "ForceHand", "ThunderCloudsHand", "TyphoonHand"}) {
        SCOPED_TRACE(id);
        // Each hand gets its own fresh start before it is equipped, so that no round plays on with
        // what the one before left behind.
        StartAfresh();
        Run(std::string("equip ") + id + " " + id);
        Run("level 1");
        const Json fight = Run("fight");
        EXPECT_EQ(fight["won"], true);
        EXPECT_EQ(Errors(), std::vector<std::string>());
    }
}

// Typhoon ------------------------------------------------------------------------------------------------------

TEST_F(HandPowersTest, ASecondOfAimingReleasesFourBatchesOfTwoTyphoons) {
    SelectLeft("TyphoonHand");
    auto& spawner = *Find("Player/HandPowers/Typhoon").GetComponent<gameplay::TyphoonController>();
    // Counts typhoons as they are taken from their pool, so that short-lived ones count too.
    std::map<const gameplay::Typhoon*, uint32_t> uses;
    int released = 0;
    auto count = [&] {
        for (const gameplay::Typhoon* typhoon : Commissioned<gameplay::Typhoon>()) {
            uint32_t& seen = uses[typhoon];
            released += typhoon->CommissionSerial() != seen ? 1 : 0;
            seen = typhoon->CommissionSerial();
        }
    };
    // A batch is noticed by a change of the last spawn time, so the value from before the aiming
    // has to be kept.
    const double before = spawner.LastSpawnTime();
    HoldLeft();
    ASSERT_TRUE(RunUntil([&] { return spawner.LastSpawnTime() != before; }, 0.5)) << "aiming sent nothing";
    count();
    // A second from the first batch, which came at the first frame of aiming.
    int batches = 1;
    double last = spawner.LastSpawnTime();
    // The first batch is at 0 and already counted, so three more must fall within the second. That
    // fits an interval from about a quarter to just under a third of a second.
    for (double t = kFrame; t < 1; t += kFrame) {
        _driver->Step();
        count();
        if (spawner.LastSpawnTime() != last)
            ++batches;
        last = spawner.LastSpawnTime();
    }
    Run("up 1");
    EXPECT_EQ(batches, 4);
    EXPECT_EQ(released, 8) << "no boss, no pet: two a batch";
}

TEST_F(HandPowersTest, ATyphoonOverARobotDamagesItOncePerStepHoweverManyOfItsBonesItHolds) {
    auto& typhoon = foundation::PoolingExt::Pool<gameplay::Typhoon>(*Content::LoadTemplate("hands/powers/typhoon"));
    world::Enemy& robot = Robot("Front");
    typhoon.SetPosition(robot.Owner().Position());
    typhoon.SetDirection({0, 0, -1});
    // All bits set, so that no layer is left out of the overlap check.
    typhoon.Layers = ~0u;
    typhoon.Damage = 100;
    // With no speed the typhoon stays over the robot, and with a long lifetime it does not end
    // during the check.
    typhoon.Speed = 0;
    typhoon.Lifetime = 5;
    // Called directly for exactly one step, with no frame run around it: 100 a second times 0.02 s
    // is 2. Damage dealt for each bone would take a multiple of that.
    typhoon.CheckOverlaps(0.02f);
    EXPECT_FLOAT_EQ(robot.CurrentHealth(), robot.MaxHealth() - 2) << "100 a second for one step of 0.02 s";
}

}  // namespace
