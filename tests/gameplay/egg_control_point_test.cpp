// The egg stop: it holds its egg safe until it plays, hatches the pet on the break and hands over to the real pet,
// and is ridden through once the pet is owned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/pets_manager.h"
#include "gameplay/levels/egg_control_point.h"
#include "world/environment/interactable_object.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_fixture.h"
#include "world/pets/pet_previews.h"

namespace gameplay::testing {
namespace {

using foundation::Hub;
using foundation::testing::SetField;

// Builds egg stops on top of the pet fixture and records what they announce, with the game time of
// each announcement. The tests compare both the order of the events and the gaps between them.
class EggControlPointTest : public world::testing::PetTest {
protected:
    // Builds the egg and then the stop that refers to it. Each object stays inactive until its
    // fields are set, so that nothing wakes up half configured. A second call points the egg
    // member at the new egg, while both stops report into the same event list.
    EggControlPoint& MakeStop() {
        engine::SceneObject& eggObject = TestScene().CreateObject("Egg");
        eggObject.SetActive(false);
        engine::SceneObject& model = eggObject.CreateChild("Pet");
        auto& preview = model.AddComponent<world::PetPreview>();
        SetField(preview, "petConfig", Config("Pet_5"));
        auto& shell = eggObject.AddComponent<world::BreakableModel>();
        egg = &eggObject.AddComponent<world::PetEgg>();
        SetField(*egg, "breakableModel", engine::Ref<world::BreakableModel>(&shell));
        SetField(*egg, "petConfig", Config("Pet_5"));
        SetField(*egg, "maxHealth", 10.0f);
        SetField(*egg, "pet", engine::Ref<world::PetPreview>(&preview));
        eggObject.SetActive(true);

        engine::SceneObject& point = TestScene().CreateObject("EggStop");
        point.SetActive(false);
        auto& stop = point.AddComponent<EggControlPoint>();
        SetField(stop, "egg", engine::Ref<world::PetEgg>(egg));
        point.SetActive(true);
        stop.Passed.Subscribe(nullptr, [this] { Note("Passed"); });
        return stop;
    }
    // Pushes to both lists together, so times[i] is always the moment of events[i].
    void Note(const std::string& what) {
        times.push_back(engine::Time::GameTime());
        events.push_back(what);
    }

    world::PetEgg* egg = nullptr;
    std::vector<std::string> events;
    std::vector<double> times;
    engine::Camera camera{};
};

TEST_F(EggControlPointTest, ABrokenEggAnnouncesItsPetPassesAndHandsOverInTurn) {
    EggControlPoint& stop = MakeStop();
    Hub::PetFound.Subscribe(nullptr, [this](const engine::Ref<foundation::PetConfig>&) { Note("PetFound"); });
    Hub::TemporarySelectPet.Subscribe(nullptr, [this](const std::string& id) { Note("TemporarySelectPet:" + id); });
    stop.Initialize(camera);
    // 50 is five times the egg's health of 10, so only the protection before Play can keep it
    // alive. The same blow after Play breaks it.
    egg->TakeDamage(50);
    EXPECT_TRUE(egg->IsAlive()) << "the egg is safe until its stop plays";
    EXPECT_FALSE(stop.HasEnemies());
    std::vector<engine::Ref<foundation::IDamagable>> damagables;
    stop.GetDamagables(damagables);
    // The egg is offered as something to shoot at although the stop reports no enemies.
    EXPECT_EQ(damagables.size(), 1u);

    stop.Play();
    EXPECT_FALSE(stop.IsPassed());
    egg->TakeDamage(50);
    RunSeconds(3);
    // Must be fatal on a mismatch, because the lines below index times up to 2 and need all three
    // events to be there.
    ASSERT_EQ(events, (std::vector<std::string>{"PetFound", "Passed", "TemporarySelectPet:Pet_5"}));
    EXPECT_NEAR(times[1] - times[0], EggControlPoint::kPassDelay, 0.021);
    EXPECT_NEAR(times[2] - times[1], EggControlPoint::kHandOverDelay, 0.021);
    EXPECT_TRUE(stop.IsPassed());
    EXPECT_FALSE(egg->Pet().Owner().IsActiveSelf()) << "the model hides when the real pet takes over";
}

// Covers both orders: a pet unlocked after the stop was initialized, and a pet already owned when
// a second stop is initialized.
TEST_F(EggControlPointTest, AnEggOfAnOwnedPetIsHiddenAndRiddenThrough) {
    EggControlPoint& stop = MakeStop();
    stop.Initialize(camera);
    EXPECT_FALSE(stop.ShoudBeSkipped());
    foundation::PetsManager::UnlockPet("Pet_5");
    // The same question answered no two lines earlier, so the answer has to follow the current
    // ownership and cannot be fixed at Initialize.
    EXPECT_TRUE(stop.ShoudBeSkipped()) << "the pet was unlocked while the level stood ready";
    EXPECT_FALSE(egg->Owner().IsActiveSelf());
    stop.Play();
    // No time is run between Play and this check, so a skipped stop passes within the call itself,
    // without the delays of a hatching and without announcing the pet.
    EXPECT_EQ(events, std::vector<std::string>{"Passed"});

    EggControlPoint& again = MakeStop();
    again.Initialize(camera);
    EXPECT_TRUE(again.ShoudBeSkipped());
}

}  // namespace
}  // namespace gameplay::testing
