// Every prop in the prop yard, on the real game, content and pointer path: a finger taps the prop with the tapped
// hand until it goes off, and the prop then visibly acts on the robots set out around it. Props left alone wait,
// props taken back come out whole, slots choose anew, props without a stop act on nothing, and a robot that a prop
// cannot hurt or that is destroyed under it leaves the prop working. A picture of each prop at work is written as
// prop_<name>.png into the folder SCRAPSTORM_PROP_SHOTS names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene.h"
#include "foundation/hub/hub.h"
#include "foundation/pooling/pooling_ext.h"
#include "foundation/profile/hands_manager.h"
#include "playtest/driver.h"
#include "world/effects/beam_fx.h"
#include "world/enemies/enemy.h"
#include "world/enemies/enemy_body.h"
#include "world/enemies/enemy_bone.h"
#include "world/enemies/enemy_controller.h"
#include "world/environment/dynamic_interactable_object.h"
#include "world/environment/dynamic_objects_handler.h"
#include "world/environment/hazard_props.h"
#include "world/environment/interactable_object.h"
#include "yard_fixture.h"

namespace {

using Json = nlohmann::json;
using engine::Vec3;
using play::testing::YardTest;

constexpr int kMaxTriangles = 30'000;
constexpr int kMaxDrawCalls = 150;

/// The yard's stand-in for a stop: its robots are the yard's robots.
class YardStop final : public engine::Component, public world::IInteractableTargetPoint {
public:
    bool HasEnemies() const override { return !Robots().empty(); }
    bool IsActivated() const override { return true; }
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

class PropYardTest : public YardTest {
protected:
    PropYardTest() : YardTest("scrapstorm_prop_yard_") {}

    /// Loads the yard with the case's prop and robots, the tapped hand on the right; the prop works on the yard's
    /// robots unless it is set out without a stop.
    world::InteractableObject& SetOut(const PropCase& c, bool atStop = true) {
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
        if (atStop)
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

    /// Fresh robots at `places` in place of the yard's robots, awake as at a stop that plays.
    void PlaceRobots(const std::vector<Vec3>& places) {
        engine::SceneObject& robots = *engine::Scenes::Active()->Find("Robots");
        for (engine::SceneObject* old : robots.Children())
            old->Destroy();
        _driver->RunFor(0.05);
        const auto robot = engine::Content::LoadTemplate("hands/practice_robot");
        for (const Vec3& at : places)
            robot->Instantiate(&robots, at, engine::math::AngleAxis(180, engine::math::kUp));
        _driver->RunFor(0.5);
        std::vector<world::Enemy*> standing;
        robots.GetComponentsInChildren(standing, true);
        for (world::Enemy* enemy : standing)
            enemy->Controller().Activate();
        _driver->RunFor(0.2);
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

/// Each kind of prop set out with robots where it reaches them.
const std::vector<PropCase>& YardCases() {
    static const std::vector<PropCase> cases = {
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
    return cases;
}

const PropCase& YardCase(std::string_view name) {
    for (const PropCase& c : YardCases()) {
        if (c.name == name)
            return c;
    }
    throw std::runtime_error("no yard case " + std::string(name));
}

TEST_F(PropYardTest, EachPropTappedUntilItGoesOffActsOnTheRobotsAroundIt) {
    const std::vector<PropCase>& cases = YardCases();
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

/// What of a prop is seen: each part by its path, whether it is shown, its drawn meshes, and where a shown part
/// stands in the prop to a tenth of a metre. Sorted, since a piece that fell loose and came back may sit later among
/// its siblings.
void Look(const engine::SceneObject& object, const engine::SceneObject& prop, const std::string& path,
          std::vector<std::string>& looks) {
    std::string look = path + (object.IsActiveInHierarchy() ? " shown" : " hidden");
    std::vector<engine::MeshRenderer*> meshes;
    object.GetComponents(meshes);
    for (const engine::MeshRenderer* mesh : meshes)
        look += mesh->IsEnabled() ? " drawn" : " undrawn";
    // Where a hidden part stands is not seen: the hydrant's spray, spun while it ran, starts turned on its next use.
    if (object.IsActiveInHierarchy()) {
        const Vec3 at = glm::round(glm::inverse(prop.Rotation()) * (object.Position() - prop.Position()) * 10.0f);
        look += " at " + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + "," +
                std::to_string(static_cast<int>(at.z));
    }
    looks.push_back(look);
    for (const engine::SceneObject* child : object.Children())
        Look(*child, prop, path + "/" + child->Name(), looks);
}

std::vector<std::string> Looks(const engine::SceneObject& prop) {
    std::vector<std::string> looks;
    Look(prop, prop, "", looks);
    std::sort(looks.begin(), looks.end());
    return looks;
}

TEST_F(PropYardTest, PropsLeftAloneWaitAndTheHydrantShowsItsJetsOnlyWhileItSprays) {
    for (const char* name : {"obstacles_crate", "hydrant", "explosive_barrel", "fan"}) {
        SCOPED_TRACE(name);
        world::InteractableObject& prop = SetOut({name, {0, 0, 9}, 180, 0.5f, {}});
        _driver->RunFor(1.0);
        EXPECT_FALSE(prop.IsActivated()) << "the prop went off by itself";
    }
    world::InteractableObject& hydrant = SetOut({"hydrant", {0, 0, 7}, 180, 0.5f, {}});
    std::vector<engine::LineRenderer*> jets;
    hydrant.Owner().GetComponentsInChildren(jets, true);
    ASSERT_EQ(jets.size(), 2u);
    const auto drawn = [&] {
        return std::count_if(jets.begin(), jets.end(),
                             [](const engine::LineRenderer* jet) { return jet->Owner().IsActiveInHierarchy(); });
    };
    EXPECT_EQ(drawn(), 0) << "an unhit hydrant draws its jets";
    const char* folder = std::getenv("SCRAPSTORM_PROP_SHOTS");
    Run("shot " + (folder ? std::string(folder) + "/prop_hydrant_idle.png" : (_folder / "idle.png").string()));
    hydrant.Kill();
    _driver->RunFor(0.3);
    ASSERT_TRUE(hydrant.IsActivated());
    EXPECT_EQ(drawn(), 2) << "a hydrant going off draws no jets";
    // Five seconds of spray and a second of fading, then the jets are gone again.
    _driver->RunFor(6.5);
    EXPECT_EQ(drawn(), 0) << "a spent hydrant still draws its jets";
}

TEST_F(PropYardTest, APropSetOffAndTakenBackComesOutOfThePoolWholeWaitingAndWorksAgain) {
    SetOut({"fan", {0, 0, 30}, 180, 0.5f, {}});
    auto* stop = engine::Scenes::Active()->Find("Props")->GetComponent<YardStop>();
    // Whether going off changes what is seen of the prop by the time it is taken back: the fan only spins and the
    // trap is down again.
    const std::vector<std::pair<const char*, bool>> cases = {{"explosive_barrel", true},
                                                             {"electricity_tower", true},
                                                             {"obstacles_crate", true},
                                                             {"hydrant", true},
                                                             {"patrol_saw", true},
                                                             {"spring_trap", false},
                                                             {"fan", false},
                                                             {"flamethrower", true},
                                                             {"black_hole", true}};
    for (const auto& [name, changes] : cases) {
        SCOPED_TRACE(name);
        const PropCase& c = YardCase(name);
        const auto prefab = engine::Content::LoadTemplate(std::string("props/") + name);
        const auto setOut = [&](world::InteractableObject& prop) {
            prop.Owner().SetPositionAndRotation(c.position, engine::math::AngleAxis(c.yaw, engine::math::kUp));
            prop.SetTargetPoint(engine::Ref<world::IInteractableTargetPoint>(stop));
            PlaceRobots(c.robots);
        };
        auto& first = foundation::PoolingExt::Pool<world::InteractableObject>(*prefab);
        setOut(first);
        const std::vector<std::string> whole = Looks(first.Owner());
        first.Kill();
        _driver->RunFor(2.5);
        ASSERT_TRUE(first.IsActivated());
        if (changes) {
            ASSERT_NE(Looks(first.Owner()), whole) << "setting the prop off changed nothing to be seen";
        }
        first.Decommission();

        auto& again = foundation::PoolingExt::Pool<world::InteractableObject>(*prefab);
        ASSERT_EQ(&again, &first) << "the pool made a new prop instead of reusing the old one";
        setOut(again);
        EXPECT_FALSE(again.IsActivated()) << "the reused prop is still spent";
        EXPECT_EQ(Looks(again.Owner()), whole) << "the reused prop is not whole";
        std::vector<world::Enemy*> robots;
        engine::Scenes::Active()->Find("Robots")->GetComponentsInChildren(robots, true);
        std::vector<RobotBefore> before;
        for (world::Enemy* robot : robots)
            before.push_back({robot, robot->Body().MiddleSpine().Position(), robot->CurrentHealth()});
        again.Kill();
        for (int step = 0; step < 30; ++step) {
            _driver->RunFor(0.1);
            Follow(before);
        }
        EXPECT_GE(std::count_if(before.begin(), before.end(), ActedOn), 1) << "the reused prop did nothing";
        again.Decommission();
    }
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(PropYardTest, AfterACleanupEachShownSlotHoldsAPropOfItsOwnAndAHandChangeKeepsAHiddenSlotHidden) {
    SetOut({"fan", {0, 0, 30}, 180, 0.5f, {}});
    world::DynamicObjectsHandler* registry = world::DynamicObjectsHandler::Instance();
    ASSERT_NE(registry, nullptr) << "the yard has no registry of pooled objects";
    ASSERT_EQ(registry->Owner().GetScene(), engine::Scenes::Active());
    auto* stop = engine::Scenes::Active()->Find("Props")->GetComponent<YardStop>();
    std::vector<world::DynamicInteractableObject*> slots;
    engine::Scenes::Active()->Find("Slots")->GetComponentsInChildren(slots, true);
    ASSERT_EQ(slots.size(), 2u);
    for (world::DynamicInteractableObject* slot : slots) {
        slot->Init(engine::Ref<world::IInteractableTargetPoint>(stop));
        ASSERT_NE(slot->CurrentObject(), nullptr);
        EXPECT_TRUE(registry->Contains(*slot->CurrentObject()));
    }
    foundation::Hub::Cleanup.Publish();
    for (world::DynamicInteractableObject* slot : slots)
        EXPECT_EQ(slot->CurrentObject(), nullptr) << "a slot still holds a prop the cleanup took back";
    for (world::DynamicInteractableObject* slot : slots)
        slot->ToggleObject(true);
    world::InteractableObject* a = slots[0]->CurrentObject();
    world::InteractableObject* b = slots[1]->CurrentObject();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "two slots show one prop";
    for (world::InteractableObject* prop : {a, b}) {
        EXPECT_TRUE(prop->IsCommissioned());
        EXPECT_TRUE(prop->Owner().IsActiveInHierarchy());
    }
    // A hand changed while the stop's content is hidden: the slot takes the prop that suits the new pair, hidden
    // with the stop, and shows it when the stop does.
    slots[0]->ToggleObject(false);
    foundation::HandsManager::SelectLeftHand("MeteorHand");
    foundation::HandsManager::SelectRightHand("MeteorHand");
    world::InteractableObject* chosen = slots[0]->CurrentObject();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Owner().Name(), "flamethrower") << "the slot shows a prop that does not suit the new hands";
    EXPECT_FALSE(chosen->Owner().IsActiveInHierarchy()) << "a hand change showed a prop at a hidden stop";
    slots[0]->ToggleObject(true);
    EXPECT_TRUE(chosen->Owner().IsActiveInHierarchy());
}

TEST_F(PropYardTest, ASlotShowsNothingBeforeItsStopSetsItUpAndTwoHandChangesLeaveOnlyTheLastProp) {
    SetOut({"fan", {0, 0, 30}, 180, 0.5f, {}});
    world::DynamicObjectsHandler& registry = *world::DynamicObjectsHandler::Instance();
    const size_t tracked = registry.Count();
    auto& slot = *engine::Scenes::Active()->Find("Slots/SlotA")->GetComponent<world::DynamicInteractableObject>();
    slot.ToggleObject(true);
    slot.ToggleObject(false);
    EXPECT_EQ(slot.CurrentObject(), nullptr) << "a slot chose a prop before its stop set it up";
    EXPECT_EQ(registry.Count(), tracked);

    auto* stop = engine::Scenes::Active()->Find("Props")->GetComponent<YardStop>();
    foundation::HandsManager::SelectLeftHand("WaterHand");
    foundation::HandsManager::SelectRightHand("WaterHand");
    slot.Init(engine::Ref<world::IInteractableTargetPoint>(stop));
    world::InteractableObject* first = slot.CurrentObject();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->Owner().Name(), "hydrant");
    foundation::HandsManager::SelectLeftHand("BlackHoleHand");
    foundation::HandsManager::SelectRightHand("BlackHoleHand");
    world::InteractableObject* last = slot.CurrentObject();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Owner().Name(), "black_hole");
    EXPECT_TRUE(last->IsCommissioned());
    EXPECT_TRUE(registry.Contains(*last));
    EXPECT_FALSE(first->IsCommissioned()) << "the first prop was not given back";
    EXPECT_FALSE(registry.Contains(*first));
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    EXPECT_EQ(registry.Count(), tracked + 1) << "the slot holds more than its last prop";
    const auto hydrant = engine::Content::LoadTemplate("props/hydrant");
    EXPECT_EQ(&foundation::PoolingExt::Pool<world::InteractableObject>(*hydrant), first)
        << "the first prop is not back in its pool";
}

TEST_F(PropYardTest, APropWithoutAStopGoesOffOnNothingAndTheBlackHoleLetsGoARobotItCannotHurt) {
    // A prop that works on its stop's robots but that no stop owns, as in a stage of waves, finds no targets and goes
    // off harmlessly. (A hydrant's, flamethrower's or saw's jets, flames and blade hit what they touch.)
    for (const char* name : {"explosive_barrel", "fan", "electricity_tower", "black_hole"}) {
        SCOPED_TRACE(name);
        world::InteractableObject& prop = SetOut({name, {0, 0, 9}, 180, 0.5f, {{-1.0f, 0, 8}, {1.0f, 0, 8}}}, false);
        std::vector<world::Enemy*> robots;
        engine::Scenes::Active()->Find("Robots")->GetComponentsInChildren(robots, true);
        prop.Kill();
        _driver->RunFor(2.0);
        ASSERT_TRUE(prop.IsActivated());
        for (world::Enemy* robot : robots) {
            EXPECT_TRUE(robot->Owner().IsActiveInHierarchy());
            EXPECT_EQ(robot->CurrentHealth(), robot->MaxHealth()) << "a prop without a stop hurt a robot";
            EXPECT_FALSE(robot->IsImmobilized());
            EXPECT_FALSE(robot->IsInBlackHole());
        }
        EXPECT_EQ(Run("state")["errors"], Json::array());
    }
    // A robot that cannot be hurt is pulled in, survives the swallow and is let go, so that its stop can pass.
    world::InteractableObject& hole = SetOut({"black_hole", {0, 0, 10}, 180, 1.3f, {{0, 0, 8}}});
    std::vector<world::Enemy*> robots;
    engine::Scenes::Active()->Find("Robots")->GetComponentsInChildren(robots, true);
    ASSERT_EQ(robots.size(), 1u);
    world::Enemy& robot = *robots[0];
    robot.SetInvulnerability(true);
    hole.Kill();
    _driver->RunFor(0.1);
    EXPECT_TRUE(robot.IsInBlackHole()) << "the hole never took hold of the robot";
    _driver->RunFor(4.0);
    EXPECT_TRUE(robot.Owner().IsActiveInHierarchy()) << "the hole put away a robot that is still alive";
    EXPECT_TRUE(robot.IsAlive());
    EXPECT_FALSE(robot.IsInBlackHole()) << "the hole still holds a robot it could not swallow";
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(PropYardTest, ATowerZappingARobotThatIsDestroyedKeepsItsOtherBeamsOn) {
    world::InteractableObject& tower =
        SetOut({"electricity_tower", {-1.6f, 0, 10}, 180, 1.5f, {{0.2f, 0, 8}, {1.4f, 0, 9}}});
    std::vector<world::Enemy*> robots;
    engine::Scenes::Active()->Find("Robots")->GetComponentsInChildren(robots, true);
    ASSERT_EQ(robots.size(), 2u);
    tower.Kill();
    _driver->RunFor(0.3);
    ASSERT_TRUE(robots[1]->IsImmobilized()) << "the tower never shocked its robots";
    auto& zapping = static_cast<world::ElectricityTower&>(tower);
    ASSERT_EQ(zapping.BeamCount(), 2u);
    robots[0]->Owner().Destroy();
    _driver->RunFor(1.0);
    const world::EnemyBone& spine = robots[1]->Body().MiddleSpine();
    ASSERT_EQ(zapping.BeamCount(), 2u) << "the tower dropped its beams with the destroyed robot";
    world::BeamFX* beam = zapping.Beam(1);
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->Owner().IsActiveInHierarchy()) << "the other robot's beam went out";
    // The beam stops just short of what it hits, on the line from the tower to the robot's spine.
    const Vec3 toSpine = spine.Position() - beam->StartPosition();
    const Vec3 toEnd = beam->EndPosition() - beam->StartPosition();
    EXPECT_NEAR(glm::length(toSpine) - glm::length(toEnd), world::BeamFX::kDefaultEndOffset, 0.15f)
        << "the other beam no longer follows";
    EXPECT_GT(glm::dot(glm::normalize(toSpine), glm::normalize(toEnd)), 0.995f) << "the other beam no longer follows";
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

}  // namespace
