// The player's hands in the hand yard, on the real game, content and pointer path: a finger held and dragged on
// the left half beams a robot down in about a second, a drag moves the aim as far as the finger went while the hand
// keeps its corner, a tap throws a shot, a picture of every hand firing, and the element and shooting hands at their
// edges: the dark threshold, crumbling, the aimed fire rate, and the tapped hand's waiting, reload and held shot; and
// every super hand bringing a robot down clearly quicker than either hand it is merged from.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "foundation/data/craft_config.h"
#include "foundation/data/hand_config.h"
#include "foundation/data/symbol.h"
#include "foundation/profile/hands_manager.h"
#include "gameplay/hands/area_hand.h"
#include "gameplay/hands/beam_hand.h"
#include "gameplay/hands/black_hole.h"
#include "gameplay/hands/hand_controllers.h"
#include "gameplay/hands/player_hands_controller.h"
#include "gameplay/hands/shoot_hands.h"
#include "gameplay/hands/whipchain_hand.h"
#include "picture_sheet.h"
#include "playtest/driver.h"
#include "world/effects/beam_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "yard_fixture.h"

namespace {

using Json = nlohmann::json;
using play::testing::YardTest;

constexpr int kMaxTriangles = 30'000;
constexpr int kMaxDrawCalls = 150;

class HandYardTest : public YardTest {
protected:
    HandYardTest() : YardTest("scrapstorm_hand_yard_") {}

    void SetUp() override {
        YardTest::SetUp();
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.5);
    }

    static world::Enemy& Robot(const std::string& name) {
        engine::SceneObject* object = engine::Scenes::Active()->Find("Robots/" + name);
        if (!object)
            throw std::runtime_error("no robot " + name);
        return *object->GetComponent<world::Enemy>();
    }

    static gameplay::PlayerHandsController& Hands() {
        return *engine::Scenes::Active()->Find("Player/Camera/Hands")->GetComponent<gameplay::PlayerHandsController>();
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

    /// Game seconds the hand takes, alone on the left, to bring down the robot in front of fresh robots: a held
    /// finger for a hand that aims, a tap on the robot every quarter second for one that is tapped; infinity when
    /// the robot outlives eight seconds of it.
    double SecondsToBringDownTheFrontRobot(const std::string& id) {
        constexpr double kGiveUpSeconds = 8;
        constexpr int kFramesBetweenTaps = 15;
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.3);
        foundation::HandsManager::UnlockHand(id);
        foundation::HandsManager::SelectLeftHand(id);
        // A power counts its first reload from the start of the clock: every hand starts ready.
        _driver->RunFor(1.5);
        gameplay::HandController* controller = Hands().LeftHandController();
        if (!controller || controller->HandId() != id)
            throw std::runtime_error("the left hand is not " + id);
        const bool tapped = dynamic_cast<gameplay::TapHandController*>(controller) != nullptr;
        world::Enemy& robot = Robot("Front");
        const engine::Vec2 chest = OnScreen(robot);
        if (!tapped) {
            Run(At("down", 0, {0.25f, 0.35f}));
            Run(At("move", 0, {0.255f, 0.35f}));
        }
        const double start = engine::Time::GameTime();
        double took = std::numeric_limits<double>::infinity();
        for (int frame = 0; engine::Time::GameTime() - start < kGiveUpSeconds; ++frame) {
            if (tapped && frame % kFramesBetweenTaps == 0) {
                Run(At("down", 0, chest));
                Run("up 0");
            } else {
                _driver->Step();
            }
            if (!robot.IsAlive()) {
                took = engine::Time::GameTime() - start;
                break;
            }
        }
        if (!tapped)
            Run("up 0");
        return took;
    }
};

TEST_F(HandYardTest, AHeldAndDraggedFingerBeamsAPlainRobotDownInAboutASecondWithEveryBeam) {
    const auto list = engine::Content::Load<foundation::HandConfigList>("config/hand_config_list");
    int measured = 0;
    for (const auto& config : list->AllConfigs()) {
        const std::string& id = config->Id();
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.3);
        foundation::HandsManager::SelectLeftHand(id);
        _driver->RunFor(0.1);
        auto* controller = dynamic_cast<gameplay::AimHandController*>(Hands().LeftHandController());
        if (!controller || controller->HandId() != id || !dynamic_cast<gameplay::BeamHand*>(&controller->Hand()))
            continue;
        SCOPED_TRACE(id);
        world::Enemy& robot = Robot("Front");
        ASSERT_TRUE(robot.IsAlive());

        Run(At("down", 0, {0.25f, 0.35f}));
        Run(At("move", 0, {0.255f, 0.35f}));
        double firstHit = -1, death = -1, now = 0;
        for (int frame = 0; frame < 180 && death < 0; ++frame) {
            _driver->Step();
            now += playtest::Driver::kFrameSeconds;
            if (firstHit < 0 && robot.CurrentHealth() < robot.MaxHealth())
                firstHit = now;
            if (!robot.IsAlive())
                death = now;
        }
        Run("up 0");
        ASSERT_GE(firstHit, 0) << "the beam never reached the robot";
        ASSERT_GE(death, 0) << "the robot outlived three seconds of beam";
        // A common beam takes about a second over a plain robot; a super beam is clearly quicker.
        if (config->IsSuper())
            EXPECT_LT(death - firstHit, 0.9);
        else
            EXPECT_NEAR(death - firstHit, 1.0, 0.2);
        EXPECT_EQ(Robot("Left").CurrentHealth(), Robot("Left").MaxHealth()) << "the beam hits the first thing only";
        ++measured;
    }
    EXPECT_GE(measured, 17) << "every beam of the rig";
}

TEST_F(HandYardTest, EverySuperHandBringsARobotDownClearlyQuickerThanEachOfItsIngredients) {
    // A fifth quicker at least: a few percent is a copy of the ingredient in another colour.
    constexpr double kClearlyQuicker = 0.8;
    const auto craft = engine::Content::Load<foundation::HandsCraftConfig>("config/hands_craft_config");
    std::map<std::string, double> seconds;
    auto measure = [&](const foundation::HandConfig& hand) {
        if (!seconds.contains(hand.Id()))
            seconds[hand.Id()] = SecondsToBringDownTheFrontRobot(hand.Id());
        return seconds[hand.Id()];
    };
    int compared = 0;
    for (const foundation::HandCraftRecipe& recipe : craft->AllRecipes()) {
        const std::string& result = recipe.ResultHand->Id();
        // The storm cloud strikes the robots of a level's stop and nothing else; the rooftops show it.
        if (result == "ThunderCloudsHand")
            continue;
        SCOPED_TRACE(result);
        const double super = measure(*recipe.ResultHand);
        EXPECT_LT(super, 8) << result << " never brought the robot down";
        for (const foundation::HandConfig* ingredient : {recipe.FirstHand.TryGet(), recipe.SecondHand.TryGet()}) {
            // One boulder throws the lone practice robot over at once, which no sustained power can beat on this
            // measure; its supers are stronger over a stop of several robots, not against one.
            if (ingredient->Id() == "EarthHand")
                continue;
            const double own = measure(*ingredient);
            EXPECT_LT(super, own * kClearlyQuicker)
                << result << " takes " << super << " s, its ingredient " << ingredient->Id() << " " << own << " s";
        }
        ++compared;
    }
    EXPECT_GE(compared, 25);
}

TEST_F(HandYardTest, AnElementBeamDosesTheRobotItHoldsEveryFrame) {
    using engine::Content;
    using foundation::GlassHandConfig, foundation::IceHandConfig, foundation::MeltHandConfig;
    using foundation::MetalLiquidHandConfig;
    struct Case {
        const char* id;
        float (world::Enemy::*power)() const;
        float perSecond;
    };
    const Case cases[] = {
        {"IceHand", &world::Enemy::IcePower, Content::Load<IceHandConfig>("config/hands/ice_hand")->IcePerSecond()},
        {"MeltHand", &world::Enemy::MeltPower,
         Content::Load<MeltHandConfig>("config/hands/melt_hand")->MeltPerSecond()},
        {"MetalLiquidHand", &world::Enemy::MetallicPower,
         Content::Load<MetalLiquidHandConfig>("config/hands/metal_liquid_hand")->MetalPerSecond()},
        {"GlassHand", &world::Enemy::GlassPower,
         Content::Load<GlassHandConfig>("config/hands/glass_hand")->GlassPerSecond()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.3);
        foundation::HandsManager::SelectLeftHand(c.id);
        _driver->RunFor(0.1);
        ASSERT_EQ(Hands().LeftHandController()->HandId(), c.id);
        world::Enemy& robot = Robot("Front");
        Run(At("down", 0, {0.25f, 0.35f}));
        Run(At("move", 0, {0.255f, 0.35f}));
        // Half a second of frames in which the beam holds the robot.
        int held = 0;
        float last = robot.CurrentHealth();
        for (int frame = 0; frame < 90 && held < 30; ++frame) {
            _driver->Step();
            if (robot.CurrentHealth() < last)
                ++held;
            last = robot.CurrentHealth();
        }
        Run("up 0");
        ASSERT_EQ(held, 30) << "the beam did not hold the robot for half a second";
        EXPECT_NEAR((robot.*c.power)(), c.perSecond * 0.5f, c.perSecond * 0.1f);
    }
}

TEST_F(HandYardTest, TheKeysHoldAndDragAFingerOnEachHalfSoThatBothHandsAimAtOnce) {
    auto* left = dynamic_cast<gameplay::AimHandController*>(Hands().LeftHandController());
    auto* right = dynamic_cast<gameplay::AimHandController*>(Hands().RightHandController());
    ASSERT_TRUE(left && right);
    engine::Input::InjectKeyDown(engine::Key::W);
    engine::Input::InjectKeyDown(engine::Key::Up);
    _driver->RunFor(0.3);
    EXPECT_TRUE(left->IsWorking());
    EXPECT_TRUE(right->IsWorking());
    EXPECT_GT(gameplay::ControlHub::LeftHandInput->Delta().y, 0.1f) << "W drags the left finger up";
    EXPECT_GT(gameplay::ControlHub::RightHandInput->Delta().y, 0.1f) << "the up arrow drags the right one";
    engine::Input::InjectKeyUp(engine::Key::W);
    engine::Input::InjectKeyUp(engine::Key::Up);
    _driver->RunFor(0.1);
    EXPECT_FALSE(left->IsWorking());
    EXPECT_FALSE(right->IsWorking());
}

TEST_F(HandYardTest, TwoBeamsSteeredAcrossEachOtherByTheKeysMergeAndPartWhenOneKeyIsLetGo) {
    auto* left = dynamic_cast<gameplay::AimHandController*>(Hands().LeftHandController());
    auto* right = dynamic_cast<gameplay::AimHandController*>(Hands().RightHandController());
    ASSERT_TRUE(left && right);
    ASSERT_TRUE(left->IsSyncCompatible() && right->IsSyncCompatible()) << "the yard's hands can merge";
    auto& leftHand = dynamic_cast<gameplay::BeamHand&>(left->Hand());
    auto& rightHand = dynamic_cast<gameplay::BeamHand&>(right->Hand());
    // D drags the left finger to the right and the left arrow the right finger to the left: the beams swing
    // towards each other and cross ahead.
    engine::Input::InjectKeyDown(engine::Key::D);
    engine::Input::InjectKeyDown(engine::Key::Left);
    _driver->RunFor(0.6);
    ASSERT_TRUE(left->IsWorking() && right->IsWorking());
    ASSERT_TRUE(Hands().Sync().Synchronized()) << "the crossing beams did not merge";
    for (gameplay::BeamHand* hand : {&leftHand, &rightHand}) {
        EXPECT_TRUE(hand->IsSynchronized);
        ASSERT_NE(hand->SyncBeam(), nullptr);
        EXPECT_TRUE(hand->SyncBeam()->FX()->Owner().IsActiveSelf()) << "the merged ray shows";
        EXPECT_NEAR(glm::distance(hand->SyncBeam()->StartPosition(), hand->SyncPoint), 0, 1e-4f)
            << "the merged ray leaves from the crossing";
        EXPECT_NEAR(glm::distance(hand->MainBeam().StartPosition(), hand->MainBeam().EndPosition()),
                    std::min(glm::distance(hand->MainBeam().StartPosition(), hand->SyncPoint),
                             glm::distance(hand->MainBeam().StartPosition(), hand->MainBeam().EndPosition())),
                    1e-3f)
            << "the hand's own ray ends at the crossing at the latest";
    }
    EXPECT_EQ(leftHand.SyncPoint, rightHand.SyncPoint);
    if (const char* folder = std::getenv("SCRAPSTORM_HAND_SHOTS"))
        Run("shot " + std::string(folder) + "/hands_merged.png");

    engine::Input::InjectKeyUp(engine::Key::Left);
    _driver->RunFor(0.1);
    EXPECT_FALSE(Hands().Sync().Synchronized()) << "one hand let go ends the merge";
    for (gameplay::BeamHand* hand : {&leftHand, &rightHand}) {
        EXPECT_FALSE(hand->IsSynchronized);
        EXPECT_FALSE(hand->SyncBeam()->FX()->Owner().IsActiveSelf());
    }
    EXPECT_TRUE(left->IsWorking()) << "the other hand beams on alone";
    engine::Input::InjectKeyUp(engine::Key::D);
    _driver->RunFor(0.1);
}

TEST_F(HandYardTest, ATapThrowsATappedShotThatHitsTheTappedRobot) {
    foundation::HandsManager::SelectRightHand("RedHand");
    _driver->RunFor(0.1);
    ASSERT_EQ(Hands().RightHandController()->HandId(), "RedHand");
    world::Enemy& robot = Robot("Right");
    const engine::Vec2 target = OnScreen(robot);

    Run(At("down", 0, target));
    Run("up 0");
    _driver->RunFor(1);
    EXPECT_LT(robot.CurrentHealth(), robot.MaxHealth()) << "the shot did not land";
    EXPECT_TRUE(robot.IsAlive()) << "one shot is not a kill";
    EXPECT_EQ(Robot("Front").CurrentHealth(), Robot("Front").MaxHealth()) << "a tap fires no beam";
}

TEST_F(HandYardTest, ADragMovesTheAimAsFarAcrossTheViewAsTheFingerWentAndTheHandStaysInItsCorner) {
    engine::SceneObject& target = *engine::Scenes::Active()->Find("Player/Camera/Hands/LeftAim/Target");
    engine::SceneObject& hand = Hands().LeftHandController()->Owner().Child(0);
    const engine::Camera camera = engine::RenderSystem::MainCamera();
    auto view = [&](const engine::SceneObject& object) {
        const engine::Vec3 point = camera.WorldToViewportPoint(object.Position());
        return engine::Vec2(point.x, point.y);
    };
    // Finger drags by the mouse's path, and W A S D, which drag a finger at their own pace; the right key drags
    // past the middle of the view.
    struct Case {
        engine::Vec2 drag;
        engine::Key key = engine::Key::Unknown;
        float seconds = 0;
    };
    const float pace = engine::Input::kKeyFingerSpeed;
    for (const Case& c :
         {Case{{0.2f, 0}}, Case{{-0.15f, 0.1f}}, Case{{0.1f, -0.12f}}, Case{{pace * 0.8f, 0}, engine::Key::D, 0.8f},
          Case{{0, -pace * engine::Screen::kAspect * 0.4f}, engine::Key::S, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y);
        Hands().LeftHandController()->ResetAim();
        const engine::Vec2 from = view(target);
        if (c.key == engine::Key::Unknown) {
            Run(At("down", 1, {0.25f, 0.4f}));
            Run(At("move", 1, engine::Vec2(0.25f, 0.4f) + c.drag));
            _driver->RunFor(0.1);
        } else {
            engine::Input::InjectKeyDown(c.key);
            _driver->RunFor(c.seconds);
        }
        engine::Vec2 dragged = c.drag;
        if (const engine::Finger* keys = engine::Input::FindFinger(engine::Input::kLeftKeysFinger)) {
            dragged = engine::Screen::ScreenToViewport(keys->position) -
                      engine::Screen::ScreenToViewport(keys->pressPosition);
            EXPECT_NEAR(glm::length(dragged), glm::length(c.drag), 0.02f) << "the keys drag at their pace";
        }
        const engine::Vec2 moved = view(target) - from;
        EXPECT_NEAR(moved.x, dragged.x, 0.01f);
        EXPECT_NEAR(moved.y, dragged.y, 0.01f);
        const engine::Vec2 at = view(hand);
        EXPECT_LT(at.x, 0.2f) << "the hand leaves its corner";
        EXPECT_LT(at.y, 0.3f) << "the hand leaves its corner";
        if (c.key == engine::Key::Unknown)
            Run("up 1");
        else
            engine::Input::InjectKeyUp(c.key);
        _driver->RunFor(0.1);
    }
}

/// A picture of every hand of the beam and shooting kinds firing from both sides, written as hand_<id>.png into
/// SCRAPSTORM_HAND_SHOTS when that names a folder, with a sheet of them all in the list's order (hands.png, the
/// picture in docs/pictures); each stays within the drawing budget.
TEST_F(HandYardTest, PicturesOfEveryHandFiringStayWithinTheBudget) {
    const char* folder = std::getenv("SCRAPSTORM_HAND_SHOTS");
    const auto list = engine::Content::Load<foundation::HandConfigList>("config/hand_config_list");
    int pictured = 0;
    std::vector<engine::PixelImage> tiles;
    for (const auto& config : list->AllConfigs()) {
        const std::string& id = config->Id();
        // Fresh robots for every picture.
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.2);
        foundation::HandsManager::SelectLeftHand(id);
        foundation::HandsManager::SelectRightHand(id);
        _driver->RunFor(0.1);
        gameplay::HandController* left = Hands().LeftHandController();
        if (!left || left->HandId() != id)
            continue;  // a kind of hand these controllers do not serve yet
        SCOPED_TRACE(id);
        const bool tapped = dynamic_cast<gameplay::TapHandController*>(left) != nullptr;
        if (tapped) {
            Run(At("down", 0, OnScreen(Robot("Left"))));
            Run("up 0");
            // The shot still in flight, where a still picture shows it best.
            _driver->RunFor(0.15);
        } else {
            Run(At("down", 1, {0.25f, 0.3f}));
            Run(At("down", 2, {0.75f, 0.3f}));
            Run(At("move", 1, {0.255f, 0.3f}));
            Run(At("move", 2, {0.745f, 0.3f}));
            _driver->RunFor(0.35);
        }
        const std::string path =
            folder ? std::string(folder) + "/hand_" + id + ".png" : (_folder / "shot.png").string();
        const Json shot = Run("shot " + path);
        EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles);
        EXPECT_LE(shot["drawCalls"].get<int>(), kMaxDrawCalls);
        // The lower part of the view, where the hands, their powers and the robots are.
        if (folder)
            tiles.push_back(play::testing::Tile(engine::RenderSystem::Capture(), 0, 400, 540, 560));
        if (!tapped) {
            Run("up 1");
            Run("up 2");
        }
        ++pictured;
    }
    EXPECT_GE(pictured, 26);
    if (folder && !tiles.empty())
        play::testing::Sheet(tiles, 8).SavePng(std::string(folder) + "/hands.png");
}

}  // namespace

// The element and shooting hands at their edges ----------------------------------------------------------------

class HandEdgesTest : public HandYardTest {
protected:
    template <class HandType>
    HandType& ChooseLeft(const std::string& id) {
        foundation::HandsManager::SelectLeftHand(id);
        _driver->RunFor(0.1);
        auto* controller = dynamic_cast<gameplay::AimHandController*>(Hands().LeftHandController());
        if (!controller || controller->HandId() != id)
            throw std::runtime_error("the left hand is not " + id);
        return dynamic_cast<HandType&>(controller->Hand());
    }

    gameplay::TapShootHand& ChooseRight(const std::string& id) {
        foundation::HandsManager::SelectRightHand(id);
        _driver->RunFor(0.1);
        auto* controller = dynamic_cast<gameplay::TapHandController*>(Hands().RightHandController());
        if (!controller || controller->HandId() != id)
            throw std::runtime_error("the right hand is not " + id);
        return dynamic_cast<gameplay::TapShootHand&>(controller->Hand());
    }

    static gameplay::Aim& LeftAim() {
        return *engine::Scenes::Active()->Find("Player/Camera/Hands/LeftAim")->GetComponent<gameplay::Aim>();
    }

    /// Holds the left finger on the front robot.
    void HoldOnFront() {
        Run(At("down", 0, {0.25f, 0.35f}));
        Run(At("move", 0, {0.255f, 0.35f}));
    }
};

TEST_F(HandEdgesTest, TheDarkBeamOnlyDamagesARobotAboveItsThresholdAndDissolvesItOnceItIsThere) {
    auto& hand = ChooseLeft<gameplay::DarkHand>("AvadaKedavraHand");
    EXPECT_FALSE(hand.IsSyncCompatible());
    EXPECT_EQ(hand.SyncBeam(), nullptr) << "no merged ray on a hand that cannot merge";
    const float threshold =
        engine::Content::Load<foundation::DarkHandConfig>("config/hands/avada_kedavra_hand")->HealthToDissolve();
    world::Enemy& robot = Robot("Front");
    // A few frames of beam above the threshold first.
    robot.TakeDamage(robot.MaxHealth() * (1 - threshold) - 5);
    HoldOnFront();
    int framesAbove = 0, framesAtOrBelow = 0;
    for (int frame = 0; frame < 120 && !robot.IsDissolved(); ++frame) {
        const float before = robot.CurrentHealth();
        _driver->Step();
        if (robot.IsDissolved())
            break;
        if (robot.CurrentHealth() / robot.MaxHealth() > threshold) {
            framesAbove += robot.CurrentHealth() < before ? 1 : 0;
        } else {
            ++framesAtOrBelow;
        }
    }
    Run("up 0");
    EXPECT_TRUE(robot.IsDissolved()) << "the beam never dissolved the robot";
    EXPECT_GE(framesAbove, 2) << "the beam held the robot above its threshold for a few frames";
    EXPECT_LE(framesAtOrBelow, 1) << "at the threshold the next frame of beam dissolves it";
}

TEST_F(HandEdgesTest, ACrumblingBeamCrumblesARobotAtItsHealthToCrumbleAndStillAnnouncesTheHit) {
    auto& hand = ChooseLeft<gameplay::BeamHand>("LightHand");
    gameplay::RayBeamModule& beam = hand.MainBeam();
    beam.Crumble = true;
    beam.HealthToCrumble = 0.3f;
    // The practice robots leave no rubble; a walker of the levels does.
    Robot("Front").Owner().Destroy();
    world::Enemy& robot = *engine::Content::LoadTemplate("robots/walker")
                               ->Instantiate(nullptr, {0, 0, 8}, engine::math::AngleAxis(180, engine::math::kUp))
                               .GetComponent<world::Enemy>();
    _driver->RunFor(0.2);
    robot.TakeDamage(robot.MaxHealth() * 0.7f);
    std::vector<bool> crumbledWhenAnnounced;
    beam.HitEnemy.Subscribe(nullptr, [&](const engine::Ref<world::Enemy>& enemy) {
        if (enemy.TryGet() == &robot)
            crumbledWhenAnnounced.push_back(robot.IsCrumbled());
    });
    HoldOnFront();
    for (int frame = 0; frame < 60 && crumbledWhenAnnounced.empty(); ++frame)
        _driver->Step();
    Run("up 0");
    ASSERT_FALSE(crumbledWhenAnnounced.empty()) << "the hit on a crumbling robot was not announced";
    EXPECT_TRUE(crumbledWhenAnnounced.front()) << "the first hit at 30 % crumbles it";
}

TEST_F(HandEdgesTest, AnAimedShotHandFiresAtOnceThenEveryIntervalWithoutCarryingTheOvershoot) {
    struct Case {
        const char* id;
        const char* config;
    };
    for (const Case& c : {Case{"BlueShotHand", "blue_shot_hand"}, Case{"GreenShotHand", "green_shot_hand"},
                          Case{"PhaserHand", "phaser_hand"}}) {
        SCOPED_TRACE(c.id);
        engine::Scenes::Load("hand_yard");
        _driver->RunFor(0.3);
        auto& hand = ChooseLeft<gameplay::AimShootHand>(c.id);
        const float interval =
            1 / engine::Content::Load<foundation::ShootHandConfig>(std::string("config/hands/") + c.config)->FireRate();
        gameplay::Aim& aim = LeftAim();
        // Frames of 0.4 intervals: a shot every third frame, each overshoot of 0.2 intervals dropped. Carried over,
        // the overshoot would bring the third shot a frame early.
        std::vector<int> shots;
        auto frames = [&](int count) {
            for (int frame = 0; frame < count; ++frame) {
                const float before = hand.ShootTimer();
                hand.TakeAim(aim, 0.4f * interval);
                if (hand.ShootTimer() > before)
                    shots.push_back(frame);
            }
        };
        hand.StartAiming(aim);
        frames(10);
        EXPECT_EQ(shots, (std::vector<int>{0, 3, 6, 9}));
        EXPECT_FLOAT_EQ(hand.ShootTimer(), interval);
        // Let go between shots and press again: the first frame fires.
        hand.EndAiming(aim);
        shots.clear();
        hand.StartAiming(aim);
        frames(1);
        EXPECT_EQ(shots, std::vector<int>{0});
        hand.EndAiming(aim);
    }
}

TEST_F(HandEdgesTest, ATappedShotHandWaitsForItsShotMomentReloadsAndShowsItsHeldShotAgainOnTime) {
    gameplay::TapShootHand& hand = ChooseRight("MeteorHand");
    const double reload =
        1.0 / engine::Content::Load<foundation::ShootHandConfig>("config/hands/meteor_hand")->FireRate();
    const engine::Vec3 origin = engine::RenderSystem::MainCamera().position;
    const engine::Ray sky{origin, engine::Vec3(0, 1, 0)};
    const engine::Ray ahead{origin, glm::normalize(engine::Vec3(0, 0.6f, 1))};
    ASSERT_TRUE(hand.IsFakeProjectileShown()) << "loaded: held from the start";

    // A tap at the empty sky aims 35 m along the ray; a second one before the shot moment is ignored, and with no
    // shot moment the hand waits until it is reset.
    hand.Tap(sky);
    ASSERT_TRUE(hand.IsShooting());
    EXPECT_NEAR(glm::distance(hand.ShootDestination(), origin + engine::Vec3(0, 35, 0)), 0, 1e-3f);
    hand.Tap(ahead);
    EXPECT_NEAR(hand.ShootDestination().z, origin.z, 1e-3f) << "a tap before the shot moment changed the aim";
    hand.ResetToInitialState();
    EXPECT_FALSE(hand.IsShooting());

    // The shot: taps are ignored until a reload period has passed, and the held shot shows again at that moment.
    hand.Tap(sky);
    hand.Shoot();
    const double shotAt = engine::Time::GameTime();
    EXPECT_FALSE(hand.IsShooting());
    EXPECT_FALSE(hand.IsFakeProjectileShown());
    double shownAt = -1;
    while (shownAt < 0 && engine::Time::GameTime() < shotAt + 2 * reload) {
        hand.Tap(sky);
        ASSERT_FALSE(hand.IsShooting()) << "a tap " << engine::Time::GameTime() - shotAt
                                        << " s after the shot, before reloading";
        _driver->Step();
        if (hand.IsFakeProjectileShown())
            shownAt = engine::Time::GameTime();
    }
    ASSERT_GE(shownAt, 0) << "the held shot never came back";
    EXPECT_GE(shownAt, shotAt + reload);
    EXPECT_LT(shownAt, shotAt + reload + playtest::Driver::kFrameSeconds + 1e-6) << "it came back a frame late";
    _driver->Step();
    hand.Tap(sky);
    EXPECT_TRUE(hand.IsShooting()) << "reloaded, a tap is taken";
}

// The whip chain, the area blasts and their air forms, the black hole and the vines -------------------------------

class PowersTest : public HandEdgesTest {
protected:
    static engine::Ref<foundation::Symbol> Element(const std::string& id) {
        return engine::Content::Load<foundation::Symbol>("config/elements/" + id);
    }

    /// Steps until `done` holds or `seconds` of game time pass; answers the game time it took, or -1.
    double StepUntil(double seconds, const std::function<bool()>& done) {
        const double start = engine::Time::GameTime();
        while (engine::Time::GameTime() - start < seconds) {
            _driver->Step();
            if (done())
                return engine::Time::GameTime() - start;
        }
        return -1;
    }

    /// A boss put in the front robot's place, the front robot taken away.
    static world::Enemy& BossInFront() {
        engine::SceneObject& front = Robot("Front").Owner();
        const auto boss = engine::Content::LoadTemplate("hands/practice_boss");
        engine::SceneObject& placed = boss->Instantiate(front.Parent(), front.Position(), front.Rotation());
        front.SetActive(false);
        auto* enemy = placed.GetComponent<world::Enemy>();
        if (!enemy || !enemy->IsBoss())
            throw std::runtime_error("the practice boss is no boss");
        return *enemy;
    }

    /// The bubbles out of their pool now.
    static int LiveBubbles() {
        std::vector<gameplay::AirBubble*> bubbles;
        for (engine::SceneObject* root : engine::Scenes::Active()->Roots())
            root->GetComponentsInChildren(bubbles, true);
        return static_cast<int>(std::count_if(bubbles.begin(), bubbles.end(), [](const gameplay::AirBubble* bubble) {
            return bubble->IsCommissioned();
        }));
    }
};

TEST_F(PowersTest, TheWhipChainHoldsTheFirstRobotItTouchesDamagingItOnceAFrameUntilTheFingerLifts) {
    auto& hand = ChooseLeft<gameplay::WhipchainHand>("WhipchainHand");
    EXPECT_FALSE(hand.IsSyncCompatible()) << "a chain never merges";
    const float damage =
        engine::Content::Load<foundation::BeamHandConfig>("config/hands/whipchain_hand")->CreatureDamage();
    world::Enemy& robot = Robot("Front");
    HoldOnFront();
    ASSERT_GE(StepUntil(0.5, [&] { return hand.IsEnemyGrabbed(); }), 0) << "the chain never grabbed the robot in front";
    EXPECT_EQ(hand.TargetEnemy(), &robot);
    EXPECT_EQ(robot.GrabCount(), 1);
    EXPECT_TRUE(robot.IsStunned());
    // Held, the robot hangs where the chain ends and the chain's own ray, which meets it, adds no second dose.
    for (int frame = 0; frame < 10; ++frame) {
        const float before = robot.CurrentHealth();
        _driver->Step();
        EXPECT_NEAR(before - robot.CurrentHealth(), damage * playtest::Driver::kFrameSeconds, 0.01f);
    }
    EXPECT_LE(hand.CurrentDistanceToTarget(), hand.StartDistanceToTarget()) << "the chain grew past its grab";
    EXPECT_LT(glm::distance(robot.Body().MiddleSpine().Position(), hand.TargetPos()), 0.5f) << "the robot hangs loose";
    EXPECT_EQ(Robot("Left").CurrentHealth(), Robot("Left").MaxHealth());
    Run("up 0");
    _driver->Step();
    EXPECT_FALSE(hand.IsEnemyGrabbed());
    EXPECT_EQ(robot.GrabCount(), 0);
    EXPECT_FALSE(robot.IsStunned()) << "let go, the robot gets up";
}

TEST_F(PowersTest, TheWhipChainDamagesABossButNeverGrabsIt) {
    auto& hand = ChooseLeft<gameplay::WhipchainHand>("WhipchainHand");
    world::Enemy& boss = BossInFront();
    _driver->Step();
    HoldOnFront();
    ASSERT_GE(StepUntil(0.5, [&] { return boss.CurrentHealth() < boss.MaxHealth(); }), 0)
        << "the chain missed the boss";
    _driver->RunFor(0.2);
    EXPECT_FALSE(hand.IsEnemyGrabbed());
    EXPECT_EQ(boss.GrabCount(), 0) << "the chain grabbed a boss";
    Run("up 0");
}

TEST_F(PowersTest, TheWhipChainLetsGoOfARobotWhoseObjectIsSwitchedOff) {
    auto& hand = ChooseLeft<gameplay::WhipchainHand>("WhipchainHand");
    world::Enemy& robot = Robot("Front");
    HoldOnFront();
    ASSERT_GE(StepUntil(0.5, [&] { return hand.IsEnemyGrabbed(); }), 0);
    robot.Owner().SetActive(false);
    _driver->Step();
    EXPECT_FALSE(hand.IsEnemyGrabbed());
    EXPECT_EQ(robot.GrabCount(), 0);
    Run("up 0");
}

TEST_F(PowersTest, AnAreaBlastDamagesEachRobotOnceAFrameAndItsMergedBlastAddsItsConditionToTheHandsOwn) {
    auto& hand = ChooseLeft<gameplay::AreaHand>("WhirlpoolHand");
    const auto config = engine::Content::Load<foundation::AreaHandConfig>("config/hands/whirlpool_hand");
    ASSERT_TRUE(hand.IsSyncCompatible() && hand.SyncBeam()) << "a hand that merges carries its merged blast";
    world::Enemy& robot = Robot("Front");
    HoldOnFront();
    ASSERT_GE(StepUntil(0.5, [&] { return robot.CurrentHealth() < robot.MaxHealth(); }), 0) << "the blast missed";
    _driver->Step();
    const float before = robot.CurrentHealth();
    _driver->Step();
    // The blast's own dose, and the soaking's: a second dose through another bone would double the first.
    const float dose =
        (config->CreatureDamage() + config->Condition().DamagePerSecond) * playtest::Driver::kFrameSeconds;
    EXPECT_NEAR(before - robot.CurrentHealth(), dose, 0.01f)
        << "a robot touched on several bones is damaged once a frame";
    EXPECT_TRUE(robot.HasCondition(config->Condition().Element));
    EXPECT_FALSE(robot.HasCondition(config->SyncCondition().Element)) << "only the merged blast applies it";

    // A merge two metres out along the hand's own blast: the hand's blast stops there and the merged one goes on, so
    // that only the merged blast reaches the robot. Its soaking is let run out first, so that what shows after the
    // merge is the merged blast's doing.
    gameplay::AreaBeamModule& main = hand.MainBeam();
    hand.SyncPoint = main.StartPosition() + main.Direction() * 2.0f;
    hand.SyncDirection = main.Direction();
    Run("up 0");
    _driver->RunFor(config->Condition().Duration + 0.2f);
    ASSERT_FALSE(robot.HasCondition(config->Condition().Element)) << "the soaking never ran out";
    robot.Heal(1000);
    hand.StartSynchronization();
    HoldOnFront();
    ASSERT_GE(StepUntil(0.3, [&] { return robot.HasCondition(config->SyncCondition().Element); }), 0);
    EXPECT_TRUE(robot.HasCondition(config->Condition().Element)) << "the merge replaced the hand's own condition";
    EXPECT_NEAR(glm::distance(hand.SyncBeam()->StartPosition(), hand.SyncPoint), 0, 1e-3f);
    hand.EndSynchronization();
    Run("up 0");
}

TEST_F(PowersTest, APumpInflatesARobotOnceAFrameThroughBothBlastsUntilItFloatsOffAndDies) {
    auto& hand = ChooseLeft<gameplay::PumpHand>("PumpHand");
    const auto config = engine::Content::Load<foundation::PumpHandConfig>("config/hands/pump_hand");
    world::Enemy& robot = Robot("Front");
    robot.Heal(1000);  // outlives the pumping, so that the float is what kills it
    HoldOnFront();
    ASSERT_GE(StepUntil(0.5, [&] { return robot.PumpPower() > 0; }), 0) << "the pump missed";
    // Merged two metres past the robot and turned back through it: both blasts cross it in every frame.
    gameplay::AreaBeamModule& main = hand.MainBeam();
    hand.SyncPoint = robot.Body().MiddleSpine().Position() + main.Direction() * 2.0f;
    hand.SyncDirection = -main.Direction();
    hand.StartSynchronization();
    _driver->Step();
    const float before = robot.PumpPower();
    _driver->Step();
    EXPECT_NEAR(robot.PumpPower() - before, config->InflationPerSecond() * playtest::Driver::kFrameSeconds, 1e-3f)
        << "the main and the merged blast pumped it twice in a frame";
    ASSERT_GE(StepUntil(2, [&] { return robot.IsFlying(); }), 0) << "the robot never floated off";
    EXPECT_GE(robot.PumpPower(), config->InflationToFly());
    EXPECT_TRUE(robot.IsAlive());
    const float height = robot.Body().MiddleSpine().Position().y;
    const double death = StepUntil(config->KillDelay() + 0.5, [&] { return !robot.IsAlive(); });
    EXPECT_NEAR(death, config->KillDelay(), 0.05);
    EXPECT_GT(robot.Body().MiddleSpine().Position().y, height) << "it floats up";
    hand.EndSynchronization();
    Run("up 0");
}

TEST_F(PowersTest, AnAirBlastBubblesAWeakenedRobotOnceAndItFloatsUpToItsDeath) {
    ChooseLeft<gameplay::AirHand>("AirHand");
    const auto config = engine::Content::Load<foundation::AirHandConfig>("config/hands/air_hand");
    world::Enemy& robot = Robot("Front");
    robot.TakeDamage(robot.MaxHealth() * 0.8f);
    ASSERT_LE(robot.CurrentHealth() / robot.MaxHealth(), config->HealthToBubble());
    HoldOnFront();
    ASSERT_GE(StepUntil(0.5, [&] { return robot.IsBubbled(); }), 0) << "the weakened robot was not bubbled";
    const double bubbledAt = engine::Time::GameTime();
    EXPECT_TRUE(robot.IsFlying());
    robot.Heal(robot.MaxHealth());  // the blast would end it before the bubble does
    _driver->RunFor(0.2);
    EXPECT_EQ(LiveBubbles(), 1) << "further hits add bubbles";
    Run("up 0");
    ASSERT_GE(StepUntil(config->DelayBeforeKill(), [&] { return !robot.IsAlive(); }), 0) << "the bubble never killed";
    EXPECT_NEAR(engine::Time::GameTime() - bubbledAt, config->DelayBeforeKill(), 0.05);
    robot.Owner().SetActive(false);
    _driver->Step();
    EXPECT_EQ(LiveBubbles(), 0) << "the bubble went back with its robot";
}

TEST_F(PowersTest, AnAirBlastBubblesAWeakenedBossThatDoesNotIgnoreAir) {
    ChooseLeft<gameplay::AirHand>("AirHand");
    const auto config = engine::Content::Load<foundation::AirHandConfig>("config/hands/air_hand");
    world::Enemy& boss = BossInFront();
    _driver->Step();
    boss.TakeDamage(boss.MaxHealth() * 0.8f);
    ASSERT_LE(boss.CurrentHealth() / boss.MaxHealth(), config->HealthToBubble());
    HoldOnFront();
    EXPECT_GE(StepUntil(0.5, [&] { return boss.IsBubbled(); }), 0) << "the weakened boss was not bubbled";
    Run("up 0");
}

TEST_F(PowersTest, AFullBlackHoleSwallowsItsRobotThrowsItOutOfTheHighHoleAndCloses) {
    world::Enemy& robot = Robot("Front");
    robot.Heal(1000);
    // A practice robot stands on its animation until it is let loose.
    robot.Controller().Activate();
    robot.AddBlackHolePower(0.5f, Element("dark"));
    auto* hole = dynamic_cast<gameplay::BlackHole*>(robot.Body().AttachedBlackHole());
    ASSERT_NE(hole, nullptr) << "no black hole opened under the robot";
    _driver->Step();
    EXPECT_NEAR(hole->InputHole().Position().y, 0, 0.05f) << "the hole lies on the ground";
    EXPECT_NEAR(hole->InputHole().LocalScale().x, 0.5f, 0.05f) << "it grows with the power";
    EXPECT_FALSE(hole->OutputHole().IsActiveSelf());

    robot.AddBlackHolePower(1, Element("dark"));
    ASSERT_TRUE(hole->IsActivated());
    ASSERT_TRUE(robot.IsInBlackHole());
    const engine::Camera camera = engine::RenderSystem::MainCamera();
    EXPECT_NEAR(hole->OutputHole().Position().y, camera.position.y + gameplay::BlackHole::kDefaultOutputYOffset, 1e-3f);
    // Opened twice, it opens once: the high hole keeps growing.
    _driver->RunFor(0.2);
    const float opening = hole->OutputHole().LocalScale().x;
    hole->Activate();
    _driver->Step();
    EXPECT_GT(hole->OutputHole().LocalScale().x, opening);

    const double swallowed = StepUntil(3, [&] { return !robot.Owner().IsActiveSelf(); });
    ASSERT_GE(swallowed, 0) << "the robot was never swallowed";
    EXPECT_LE(glm::distance(robot.Body().RootBone().Position(), hole->Owner().Find("Input/Pivot")->Position()),
              gameplay::BlackHole::kDefaultThrowDistance + 0.05f);
    const double thrown = StepUntil(1, [&] { return robot.Owner().IsActiveSelf(); });
    EXPECT_NEAR(thrown, gameplay::BlackHole::kDefaultThrowDelay, 0.05);
    EXPECT_LT(glm::distance(robot.Body().RootBone().Position(), hole->OutputHole().Position()), 1.0f)
        << "out of the high hole";
    const double throwAt = engine::Time::GameTime();
    double closed = -1, died = -1;
    StepUntil(2, [&] {
        const double since = engine::Time::GameTime() - throwAt;
        if (closed < 0 && !hole->IsCommissioned())
            closed = since;
        if (died < 0 && !robot.IsAlive())
            died = since;
        return closed >= 0 && died >= 0;
    });
    using gameplay::BlackHole;
    EXPECT_NEAR(closed, BlackHole::kDefaultCollapseDelay + BlackHole::kDefaultCollapseDuration, 0.05);
    EXPECT_NEAR(died, BlackHole::kDefaultKillDelay, 0.05);
}

TEST_F(PowersTest, ABlackHoleTakenBackWhileClosingIsNotClosedOnItsNextUse) {
    world::Enemy& first = Robot("Front");
    first.AddBlackHolePower(0.5f, Element("dark"));
    auto* hole = dynamic_cast<gameplay::BlackHole*>(first.Body().AttachedBlackHole());
    ASSERT_NE(hole, nullptr);
    hole->Collapse(0.2f);
    ASSERT_TRUE(hole->IsCollapsing());
    // A cleanup takes it back before the closing ends; the next robot's hole is the same object.
    hole->Decommission();
    EXPECT_FALSE(hole->IsCollapsing());
    world::Enemy& second = Robot("Left");
    second.AddBlackHolePower(0.5f, Element("dark"));
    ASSERT_EQ(dynamic_cast<gameplay::BlackHole*>(second.Body().AttachedBlackHole()), hole) << "not pooled";
    _driver->RunFor(1);
    EXPECT_TRUE(hole->IsCommissioned()) << "the old closing put the new hole away";
    EXPECT_TRUE(hole->HasTarget());
}

TEST_F(PowersTest, VinesGrowAndTwistWithThePowerUpToItsFullAndLeaveWithTheirRobot) {
    world::Enemy& robot = Robot("Front");
    robot.AddVinesPower(0.5f, Element("nature"));
    auto* vines = dynamic_cast<gameplay::Vines*>(robot.Body().AttachedVines());
    ASSERT_NE(vines, nullptr) << "no vines grew on the robot";
    EXPECT_FLOAT_EQ(vines->RotationY(), 150);
    EXPECT_FLOAT_EQ(vines->UpperObject().LocalScale().x, 0.5f);
    struct Case {
        float size, twist, scale;
    };
    for (const Case& c : {Case{1.7f, 300, 1}, Case{-0.5f, 0, 0}, Case{0.25f, 75, 0.25f}}) {
        SCOPED_TRACE(c.size);
        vines->SetSize(c.size);
        EXPECT_FLOAT_EQ(vines->RotationY(), c.twist);
        EXPECT_FLOAT_EQ(vines->UpperObject().LocalScale().y, c.scale);
        EXPECT_FLOAT_EQ(vines->LowerObject().LocalScale().z, c.scale);
    }
    vines->SetSize(1);
    _driver->Step();
    const world::EnemyBone& spine = robot.Body().MiddleSpine();
    EXPECT_LT(glm::distance(vines->UpperObject().Position(), spine.Position()), 0.1f)
        << "the upper coil follows the chest";
    EXPECT_GT(glm::dot(vines->UpperObject().Up(), spine.Up()), 0.999f);

    // Switched off, as a black hole does to its robot: the vines go back to their pool and forget it.
    robot.Owner().SetActive(false);
    _driver->Step();
    EXPECT_FALSE(vines->IsCommissioned());
    EXPECT_FALSE(vines->HasTarget());
    EXPECT_EQ(robot.Body().AttachedVines(), nullptr);
}
