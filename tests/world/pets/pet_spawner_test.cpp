// The pet spawner over the level's life and the player's choice, and the egg that hatches a pet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_components.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "world/environment/interactable_object.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_fixture.h"
#include "world/pets/pet_previews.h"
#include "world/pets/pet_spawner.h"

namespace world::testing {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

class PetSpawnerTest : public PetTest {
protected:
    void TearDown() override {
        // The statics go first, so no spawner instance or other static state carries over into the
        // next test while the base takes the world apart.
        PetSpawner::ResetStatics();
        PetTest::TearDown();
    }

    /// A spawner over two pets, created with the record as it stands.
    PetSpawner& MakeSpawner() {
        // Both pets are built at z -5, away from the spawn point at (2, 0, 3), so a pet found near
        // the point must have been moved there by the spawner.
        first = &MakePet("Pet_1", {0, 0, -5});
        second = &MakePet("Pet_2", {0, 0, -5});
        engine::SceneObject& object = TestScene().CreateObject("Pets");
        // The spawner reads the profile when it is switched on, so a test has to write the
        // selected pet before it calls MakeSpawner.
        object.SetActive(false);
        spawnPoint = &TestScene().CreateObject("SpawnPoint");
        spawnPoint->SetPosition({2, 0, 3});
        spawnPoint->SetForward({1, 0, 0});
        tip = &TestScene().CreateObject("Tip");
        auto& spawner = object.AddComponent<PetSpawner>();
        SetField(spawner, "pets", std::vector<engine::Ref<Pet>>{first, second});
        SetField(spawner, "spawnPoint", engine::Ref<engine::SceneObject>(spawnPoint));
        SetField(spawner, "rechargeTip", engine::Ref<engine::SceneObject>(tip));
        object.SetActive(true);
        return spawner;
    }

    // Default level data: the tests need the loading signals, not what they carry.
    static foundation::LevelMetaData Meta() { return {}; }

    // Null until MakeSpawner runs, and overwritten if it runs again, so they refer to the pets and
    // objects of the latest spawner.
    Pet* first = nullptr;
    Pet* second = nullptr;
    engine::SceneObject* spawnPoint = nullptr;
    engine::SceneObject* tip = nullptr;
};

TEST_F(PetSpawnerTest, TheSelectedPetAloneIsAwakeAndASecondSpawnerLeaves) {
    PlayerProfile::SetSelectedPetId(std::string("Pet_2"));
    PetSpawner& spawner = MakeSpawner();
    EXPECT_TRUE(spawner.PetIsSpawned());
    EXPECT_EQ(spawner.SpawnedPetId(), "Pet_2");
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    EXPECT_TRUE(second->Owner().IsActiveSelf());
    // The place is compared loosely, since the pet stands on a navigation mesh and need not land
    // exactly on the point.
    EXPECT_NEAR(second->Position().x, 2, 0.2f) << "placed at the spawn point";
    EXPECT_GT(second->Owner().Forward().x, 0.99f);
    EXPECT_FALSE(tip->IsActiveSelf());

    engine::SceneObject& other = TestScene().CreateObject("OtherPets");
    other.SetActive(false);
    // The second spawner gets no pets, because it is expected to give way as soon as it wakes and
    // finds an instance present.
    auto& copy = other.AddComponent<PetSpawner>();
    SetField(copy, "spawnPoint", engine::Ref<engine::SceneObject>(spawnPoint));
    other.SetActive(true);
    // Destruction is deferred: the object is only marked here and goes at ProcessDestroys, after
    // which the first spawner must still be the instance.
    EXPECT_TRUE(other.IsDestroying());
    engine::Frame::ProcessDestroys();
    EXPECT_EQ(PetSpawner::Instance().TryGet(), &spawner);
}

TEST_F(PetSpawnerTest, ASavedIdThatNamesNoPetPlaysWithoutOneAndKeepsTheRecord) {
    PlayerProfile::SetSelectedPetId(std::string("Pet_Gone"));
    PetSpawner& spawner = MakeSpawner();
    EXPECT_FALSE(spawner.PetIsSpawned());
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    EXPECT_FALSE(second->Owner().IsActiveSelf());
    // A whole level's signals and a move request are sent with no pet out: none of them may need a
    // pet or bring one in.
    Hub::LevelLoadingCompleted.Publish(Meta());
    Hub::LevelStarted.Publish();
    Hub::RevivePlayer.Publish();
    spawner.MoveCurrentPetToNextPoint();
    EXPECT_FALSE(spawner.PetIsSpawned());
    // The unknown id must survive in the record, and the choice to go without a pet must not be
    // written in its place.
    EXPECT_EQ(PlayerProfile::SelectedPetId(), std::optional<std::string>("Pet_Gone"));
    EXPECT_FALSE(PlayerProfile::NoPetsSelected());

    // Without any saved id the player goes without a pet, and the record says so.
    PetSpawner::ResetStatics();
    spawner.Owner().Destroy();
    engine::Frame::ProcessDestroys();
    PlayerProfile::SetSelectedPetId(std::nullopt);
    PetSpawner& fresh = MakeSpawner();
    EXPECT_FALSE(fresh.PetIsSpawned());
    EXPECT_TRUE(PlayerProfile::NoPetsSelected());
}

TEST_F(PetSpawnerTest, TheTreeRunsWithTheLevelAndARevivalWakesAStunnedPet) {
    PlayerProfile::SetSelectedPetId(std::string("Pet_1"));
    PetSpawner& spawner = MakeSpawner();
    // Asks the tree afresh at each call, so one helper serves every stage below.
    auto running = [&] { return first->AI().Behaviour().IsEnabled(); };
    Hub::LevelLoadingCompleted.Publish(Meta());
    // A loaded level is not yet a started one: the tree stays off between the two signals.
    EXPECT_FALSE(running());
    Hub::LevelStarted.Publish();
    EXPECT_TRUE(running());

    // Choosing the pet already out changes nothing: no reset, no new place.
    first->TakeDamage(20);
    RunFrames(1);
    const engine::Vec3 at = first->Position();
    Hub::SelectedPetChanged.Publish("Pet_1");
    EXPECT_EQ(first->CurrentHealth(), 80);
    EXPECT_EQ(first->Position(), at);

    // A stun shows the tip; the player dies and comes back: the pet is whole and fights again.
    first->TakeDamage(first->CurrentHealth());
    EXPECT_TRUE(spawner.PetIsStunned());
    EXPECT_TRUE(tip->IsActiveSelf());
    // The death comes before the failed level, as in play. The tree is off after both, and only
    // the revival turns it on again.
    Hub::PlayerDied.Publish();
    Hub::LevelFailed.Publish();
    EXPECT_FALSE(running()) << "a lost level leaves the tree as the death left it";
    Hub::RevivePlayer.Publish();
    EXPECT_FALSE(spawner.PetIsStunned());
    EXPECT_EQ(first->CurrentHealth(), 100);
    EXPECT_TRUE(running());
    EXPECT_FALSE(tip->IsActiveSelf());
    EXPECT_TRUE(PlayerProfile::PetRechargeTutorialPassed()) << "the tip was seen through a recovery";
    // Stuns the pet a second time. The tip stays hidden because the recovery above has marked the
    // tutorial as passed in the profile.
    first->TakeDamage(100);
    EXPECT_FALSE(tip->IsActiveSelf()) << "the tip shows until the first recovery under it";

    // In the next try a pet found in an egg takes over for the level; the next load gives back the player's own.
    Hub::LevelStarted.Publish();
    // The swap happens in the middle of a running level, so the new pet's tree must be on at once,
    // without waiting for another LevelStarted.
    Hub::TemporarySelectPet.Publish("Pet_2");
    EXPECT_EQ(spawner.SpawnedPetId(), "Pet_2");
    EXPECT_TRUE(second->AI().Behaviour().IsEnabled());
    EXPECT_FALSE(first->Owner().IsActiveSelf());
    // The end of the level puts the borrowed pet away; the player's own choice returns only with
    // the next load, as the checks below show.
    Hub::LevelComplete.Publish();
    EXPECT_FALSE(second->Owner().IsActiveSelf());
    Hub::LevelLoadingStarted.Publish(Meta());
    Hub::LevelLoadingCompleted.Publish(Meta());
    EXPECT_EQ(spawner.SpawnedPetId(), "Pet_1");
    EXPECT_FALSE(spawner.PetIsStunned());

    Hub::NoPetsSelected.Publish();
    EXPECT_FALSE(spawner.PetIsSpawned());
    EXPECT_FALSE(first->Owner().IsActiveSelf());
}

TEST_F(PetSpawnerTest, APetFoundInAnEggAgainComesOutWholeAndAwake) {
    // The player plays without a pet; the egg's pet was stunned in a lost try and not taken.
    PlayerProfile::SetNoPetsSelected(true);
    PetSpawner& spawner = MakeSpawner();
    Hub::LevelLoadingCompleted.Publish(Meta());
    Hub::LevelStarted.Publish();
    Hub::TemporarySelectPet.Publish("Pet_2");
    ASSERT_TRUE(spawner.PetIsSpawned());
    // The stun is left in place on purpose: the pet goes out of play with no health, and nothing
    // revives it before it is chosen again.
    second->TakeDamage(second->CurrentHealth());
    ASSERT_TRUE(spawner.PetIsStunned());
    Hub::PlayerDied.Publish();
    Hub::LevelFailed.Publish();

    // The same level again, its egg broken again: the pet runs whole, its tree on.
    Hub::LevelLoadingStarted.Publish(Meta());
    Hub::LevelLoadingCompleted.Publish(Meta());
    // The load drops the temporary pet, and with no pet of the player's own to fall back on, none
    // is out.
    EXPECT_FALSE(spawner.PetIsSpawned());
    Hub::LevelStarted.Publish();
    Hub::TemporarySelectPet.Publish("Pet_2");
    EXPECT_EQ(spawner.SpawnedPetId(), "Pet_2");
    EXPECT_FALSE(spawner.PetIsStunned()) << "the hatched pet lies stunned from its last run";
    // Compared with its own maximum, so the check holds whatever health the pet's configuration
    // gives.
    EXPECT_EQ(second->CurrentHealth(), second->MaxHealth());
    EXPECT_TRUE(second->AI().Behaviour().IsEnabled());
}

TEST_F(PetSpawnerTest, TheRideSendsThePetToTheNextStop) {
    PlayerProfile::SetSelectedPetId(std::string("Pet_1"));
    PetSpawner& spawner = MakeSpawner();
    level.nextPoint = {2, 0, 12};
    spawner.MoveCurrentPetToNextPoint();
    // The spawner steers the pet through variables of its tree. The handles stay tied to them, so
    // the same two show every later change.
    auto flag = first->AI().Behaviour().FindVariable<bool>("MoveToDestination");
    auto destination = first->AI().Behaviour().FindVariable<engine::Vec3>("Destination");
    ASSERT_TRUE(flag && destination);
    EXPECT_TRUE(flag->value);
    EXPECT_EQ(destination->value, level.nextPoint);
    // Stopping clears the flag, which also readies it for the last check: if it turned true there,
    // only the final call could have done it.
    spawner.StopMovingCurrentPetToPoint();
    EXPECT_FALSE(flag->value);
    // The level now reports no position for either point, so the request must leave the flag down
    // instead of sending the pet to a stale or zero destination.
    level.hasPoints = false;
    destination->value = {};
    spawner.MoveCurrentPetToCurrentPoint();
    EXPECT_FALSE(flag->value) << "no stop ahead, no run";
}

class PetEggTest : public PetTest {
protected:
    PetEgg& MakeEgg(float maxHealth) {
        engine::SceneObject& object = TestScene().CreateObject("Egg");
        object.SetActive(false);
        engine::SceneObject& model = object.CreateChild("Pet");
        // A scale other than 1 lets the test tell growing back to the model's own size from
        // growing to full size.
        model.SetLocalScale(engine::Vec3(0.5f));
        auto& preview = model.AddComponent<PetPreview>();
        SetField(preview, "petConfig", Config("Pet_3"));
        // The shell is drawn whole until the break, when its piece falls loose from the egg.
        shell = &object.AddComponent<engine::MeshRenderer>();
        piece = &object.CreateChild("Piece");
        piece->SetActive(false);
        auto& shellModel = object.AddComponent<BreakableModel>();
        ShardData shard;
        shard.PieceObject = engine::Ref<engine::SceneObject>(piece);
        SetField(shellModel, "shards", std::vector<ShardData>{shard});
        SetField(shellModel, "mainRenderer", engine::Ref<engine::MeshRenderer>(shell));
        auto& egg = object.AddComponent<PetEgg>();
        SetField(egg, "petConfig", Config("Pet_3"));
        SetField(egg, "maxHealth", maxHealth);
        SetField(egg, "breakableModel", engine::Ref<BreakableModel>(&shellModel));
        SetField(egg, "pet", engine::Ref<PetPreview>(&preview));
        object.SetActive(true);
        return egg;
    }
    engine::MeshRenderer* shell = nullptr;
    engine::SceneObject* piece = nullptr;
};

TEST_F(PetEggTest, AnEggBreaksOnceWhenItsStopLetsItAndTheModelGrowsOut) {
    PetEgg& egg = MakeEgg(5);
    int broken = 0;
    egg.Broken.Subscribe(nullptr, [&](const engine::Ref<foundation::PetConfig>& pet) {
        ++broken;
        EXPECT_EQ(pet->Id(), "Pet_3");
    });
    engine::SceneObject& model = egg.Pet().Owner();
    EXPECT_FALSE(model.IsActiveSelf()) << "the pet hides in its egg";

    // The 100 damage and the kill are both ignored, so the health is still 5 when the heal adds 3
    // and makes 8. That is above the maximum of 5: healing is not capped.
    egg.SetInvulnerabiltiy(true);
    egg.TakeDamage(100);
    egg.Kill();
    egg.Heal(3);
    EXPECT_EQ(egg.CurrentHealth(), 8) << "an invulnerable egg still heals";
    // A negative heal takes the 3 back, so the next hit starts from 5 and 5 - 35 gives -30.
    egg.Heal(-3);
    egg.SetInvulnerabiltiy(false);
    egg.TakeDamage(35);
    EXPECT_EQ(egg.CurrentHealth(), -30);
    // A broken egg ignores everything: the hit would give -40 and the heal would bring the health
    // above zero, while a second break would raise the counter to 2.
    egg.TakeDamage(10);
    egg.Kill();
    egg.Heal(50);
    EXPECT_EQ(egg.CurrentHealth(), -30);
    EXPECT_EQ(broken, 1);
    EXPECT_TRUE(egg.IsBroken());
    EXPECT_FALSE(shell->IsEnabled()) << "the whole shell still shows";
    EXPECT_TRUE(piece->IsActiveSelf()) << "the shell broke into no pieces";
    // The freed piece no longer follows the egg or depends on whether the egg is active.
    EXPECT_EQ(piece->Parent(), nullptr) << "a piece of the shell stays fixed to the egg";
    EXPECT_TRUE(model.IsActiveSelf());
    // The pet is switched on at zero size in the same call that breaks the egg, and grows only as
    // time runs; 0.6 s is enough to reach its own 0.5.
    EXPECT_EQ(model.LocalScale(), engine::Vec3(0));
    RunSeconds(0.6f);
    EXPECT_NEAR(model.LocalScale().x, 0.5f, 1e-4f) << "the model grows back to its own size";

    egg.MovePetTo({3, 0, 0}, {0, 0, -1}, 0.6f, 0.2f);
    // One second covers the 0.6 and 0.2 passed above even if they run one after the other, so both
    // the place and the facing have settled.
    RunSeconds(1);
    EXPECT_NEAR(model.Position().x, 3, 1e-3f);
    EXPECT_LT(model.Forward().z, -0.99f);
}

TEST_F(PetTest, APreviewChooserShowsOnePetAndTheRigStartsHidden) {
    std::vector<engine::Ref<PetPreview>> previews;
    for (const char* id : {"Pet_1", "Pet_2", "Pet_3"}) {
        engine::SceneObject& object = TestScene().CreateObject(id);
        auto& preview = object.AddComponent<PetPreview>();
        SetField(preview, "petConfig", Config(id));
        previews.emplace_back(&preview);
    }
    engine::SceneObject& rig = TestScene().CreateObject("Rig");
    rig.SetActive(false);
    engine::SceneObject& root = rig.CreateChild("Stage");
    engine::SceneObject& background = rig.CreateChild("Background");
    auto& chooser = rig.AddComponent<PetPreviewChooser>();
    SetField(chooser, "allPreviews", previews);
    auto& camera = rig.AddComponent<PetPreviewCamera>();
    SetField(camera, "root", engine::Ref<engine::SceneObject>(&root));
    SetField(camera, "previewChooser", engine::Ref<PetPreviewChooser>(&chooser));
    SetField(camera, "addBackgroundGOParent", engine::Ref<engine::SceneObject>(&background));
    rig.SetActive(true);
    // Only the stage is hidden. The rig itself stays active, so its camera and chooser components
    // can still take calls.
    EXPECT_FALSE(root.IsActiveSelf()) << "the rig starts hidden";

    // The choice is made through the camera while the stage is hidden, so a pet can be picked
    // before anything is shown.
    camera.ChooserPetPreview("Pet_2");
    EXPECT_EQ((std::vector<bool>{previews[0]->Owner().IsActiveSelf(), previews[1]->Owner().IsActiveSelf(),
                                 previews[2]->Owner().IsActiveSelf()}),
              (std::vector<bool>{false, true, false}));
    // Pet_2 is showing at this point, so an unknown id must actively hide it rather than leave the
    // last choice in place.
    chooser.Choose("Pet_9");
    EXPECT_FALSE(previews[1]->Owner().IsActiveSelf()) << "an unknown id hides them all";

    camera.Toggle(true);
    EXPECT_TRUE(root.IsActiveSelf());
    camera.Toggle(false);
    EXPECT_FALSE(root.IsActiveSelf());
}

}  // namespace
}  // namespace world::testing
