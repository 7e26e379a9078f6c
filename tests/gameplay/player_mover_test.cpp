// The player's ride along a route built in code, with a pet beside it: a stop on the way halts the ride and the pet
// until the ride goes on, and a route that ends on a stop announces the arrival at once and leaves the pet running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "foundation/field_setter.h"
#include "foundation/profile/player_profile.h"
#include "gameplay/levels/control_point.h"
#include "gameplay/player/player_mover.h"
#include "world/pets/pet_fixture.h"
#include "world/pets/pet_spawner.h"

namespace gameplay::testing {
namespace {

using engine::Ref;
using foundation::testing::SetField;

/// A stop with nothing to fight: the ride only halts there.
class EmptyStop final : public ControlPoint {
public:
    // Having neither enemies nor a boss, the stop leaves the mover nothing to wait for except the
    // test's own call to go on.
    bool HasEnemies() const override { return false; }
    bool HasBoss() const override { return false; }
    Ref<world::Enemy> Boss() const override { return {}; }
    void Revive() override {}
    // The buffer is emptied rather than left alone, so a caller that reuses it does not keep the
    // entries of another stop.
    void GetDamagables(std::vector<Ref<foundation::IDamagable>>& buffer) override { buffer.clear(); }
    void GetTargetables(std::vector<Ref<foundation::ITargetable>>& buffer) override { buffer.clear(); }
    void OnEnemyDied(const Ref<world::Enemy>&) override {}
    void ToggleContent(bool) override {}
    bool ContainsEnemy(const world::Enemy&) const override { return false; }
    void GetEnemies(std::vector<Ref<world::Enemy>>& buffer) override { buffer.clear(); }
};

class PlayerMoverTest : public world::testing::PetTest {
protected:
    /// A route from the origin along +z through a stop at 10 m to one more stop at 20 m, where it ends.
    PlayerMover& MakeRide() {
        engine::SceneObject& route = TestScene().CreateObject("Route");
        // Left at the origin and given no stop, this child only marks where the ride begins.
        route.CreateChild("Start");
        engine::SceneObject& middle = route.CreateChild("Middle");
        middle.SetPosition({0, 0, 10});
        engine::SceneObject& last = route.CreateChild("Last");
        last.SetPosition({0, 0, 20});
        middleStop = &middle.AddComponent<EmptyStop>();
        lastStop = &last.AddComponent<EmptyStop>();
        // The spline is added last, when its points are placed and carry their stops, so it finds
        // the finished route whenever it reads its children.
        engine::Spline& spline = route.AddComponent<engine::Spline>();

        engine::SceneObject& player = TestScene().CreateObject("Player");
        // The player stays inactive while it is put together, so that nothing the mover does on
        // activation runs before its body and its spline follower are set.
        player.SetActive(false);
        engine::SceneObject& rider = player.CreateChild("Rider");
        auto& follower = rider.AddComponent<engine::SplineFollower>();
        engine::SceneObject& body = player.CreateChild("Body");
        auto& mover = player.AddComponent<PlayerMover>();
        SetField(mover, "body", Ref<engine::SceneObject>(&body));
        SetField(mover, "splineController", Ref<engine::SplineFollower>(&follower));
        player.SetActive(true);
        // The order counts: the player is activated with its fields filled, then the mover is
        // initialized, and only then does it get a route.
        mover.Initialize();
        mover.SetRouteSpline(Ref<engine::Spline>(&spline), true, true);
        // Each announced stop is kept in order of arrival, so the tests can check both which stops
        // were reached and how often.
        mover.ControlPointReached.Subscribe(nullptr,
                                            [this](const Ref<ControlPoint>& stop) { reached.push_back(stop); });
        return mover;
    }

    /// A spawner whose one pet stands ready beside the player.
    world::Pet& MakePetBeside() {
        // The selected id has to match the pet made on the next line, and both must be in place
        // before the spawner is activated below.
        foundation::PlayerProfile::SetSelectedPetId(std::string("Pet_1"));
        world::Pet& pet = MakePet("Pet_1");
        engine::SceneObject& object = TestScene().CreateObject("Pets");
        // As with the player, the spawner is activated only after its pets, spawn point and tip
        // have been set.
        object.SetActive(false);
        engine::SceneObject& spawnPoint = TestScene().CreateObject("SpawnPoint");
        auto& spawner = object.AddComponent<world::PetSpawner>();
        SetField(spawner, "pets", std::vector<Ref<world::Pet>>{&pet});
        SetField(spawner, "spawnPoint", Ref<engine::SceneObject>(&spawnPoint));
        SetField(spawner, "rechargeTip", Ref<engine::SceneObject>(&TestScene().CreateObject("Tip")));
        object.SetActive(true);
        return pet;
    }

    // Reads the flag in the pet's behaviour tree that sends it on its way. A tree without that
    // variable counts as a pet at rest.
    static bool PetRuns(world::Pet& pet) {
        auto flag = pet.AI().Behaviour().FindVariable<bool>("MoveToDestination");
        return flag && flag->value;
    }

    // Both stops belong to the scene's objects. The pointers are null until the route has been
    // made and serve only for comparison.
    EmptyStop* middleStop = nullptr;
    EmptyStop* lastStop = nullptr;
    std::vector<Ref<ControlPoint>> reached;
};

TEST_F(PlayerMoverTest, AStopOnTheWayHoldsThePetAndAStopThatEndsTheRouteLeavesItRunning) {
    world::Pet& pet = MakePetBeside();
    PlayerMover& mover = MakeRide();
    int finished = 0;
    mover.SplineFinished.Subscribe(nullptr, [&](const Ref<engine::Spline>&) { ++finished; });

    // The next target is moved by hand before each go, to 10 and then to 20, in step with the
    // stops of the route.
    level.nextPoint = {0, 0, 10};
    mover.ContinueMovement();
    EXPECT_TRUE(PetRuns(pet)) << "the ride went on without sending the pet";
    // Two seconds must cover the 10 m to the stop, so the test relies on a ride of at least 5 m/s
    // on average.
    RunSeconds(2);
    ASSERT_EQ(reached.size(), 1u);
    // Comparing with the kept pointer shows that the right stop was announced, not merely some
    // stop.
    EXPECT_EQ(reached[0].TryGet(), middleStop);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_NEAR(mover.Position().z, 10, 0.05f);
    EXPECT_FALSE(PetRuns(pet)) << "the pet runs on past the stop where the player halted";

    level.nextPoint = {0, 0, 20};
    mover.ContinueMovement();
    RunSeconds(2);
    // Exactly two entries mean that the middle stop was not announced again when the ride left it.
    ASSERT_EQ(reached.size(), 2u) << "the route's last stop was never announced";
    EXPECT_EQ(reached[1].TryGet(), lastStop);
    // The count is taken after both halts: the end of the route adds the single announcement and
    // the middle stop adds none.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_NEAR(mover.Position().z, 20, 0.05f);
    // The same halt has opposite results for the pet: held at 10, where the route goes on, but
    // still running at 20, where it ends.
    EXPECT_TRUE(PetRuns(pet)) << "the pet was halted short of the route's last stop";
}

}  // namespace
}  // namespace gameplay::testing
