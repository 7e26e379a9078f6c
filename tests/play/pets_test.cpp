// Pets in the real game: the egg on the second rooftop hatches a pet that fights beside the player; kept, it follows
// the ride to a later rooftop, hops the pipes across its lane, and its kills stun it, which holds the ride until the
// bot's hands have recharged it; and a chosen pet follows the ride from world to world while the bot wins the first
// four levels. With SCRAPSTORM_PET_PICTURES naming a folder, the pictures of the story are kept there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/content/content.h"
#include "engine/render/render_system.h"
#include "foundation/hub/hub.h"
#include "game_fixture.h"
#include "gameplay/levels/egg_control_point.h"
#include "gameplay/levels/world_logic.h"
#include "gameplay/player/player_controller.h"
#include "world/pets/pet.h"
#include "world/pets/pet_egg.h"
#include "world/pets/pet_previews.h"
#include "world/pets/pet_spawner.h"

namespace play::testing {
namespace {

using engine::Ref;

// Frames from the start of a level until its picture: the pet has run a little way with the player.
constexpr int kPictureDelayFrames = 90;
constexpr int kPets = 10;
constexpr int kPetsInARow = 5;
constexpr float kFrontRow = 6;       // metres ahead of the player
constexpr float kBackRow = 8;        // metres ahead of the player
constexpr float kRowSpacing = 0.8f;  // metres between two pets of a row
// A hop over a run of pipes lands at least this far from where it took off, in metres.
constexpr float kHopLength = 1.5f;
// Frames from the break of the egg until the pet inside has grown.
constexpr int kHatchPictureFrames = 40;

class PetsTest : public GameTest {
protected:
    /// The picture `name`, kept in the pictures folder when one is named.
    void Picture(const std::string& name) { Run("shot " + (PicturesFolder() / (name + ".png")).string()); }
    std::filesystem::path PicturesFolder() const {
        const char* folder = std::getenv("SCRAPSTORM_PET_PICTURES");
        return folder ? std::filesystem::path(folder) : _folder;
    }
    static world::PetSpawner& Spawner() { return *world::PetSpawner::Instance(); }
    static gameplay::LevelLogic& CurrentLevel() { return *gameplay::WorldLogic::Instance()->CurrentLevel(); }
};

TEST_F(PetsTest, AnEggHatchesAPetThatFightsBesideThePlayerForTheRestOfItsLevel) {
    StartOnTheSecondLevel();
    Run("lobby");
    Run("journal");
    ASSERT_FALSE(Spawner().PetIsSpawned()) << "a new player has no pet";

    bool eggPlayed = false;
    bool hatched = false;
    bool fought = false;
    bool jumped = false;
    world::PetEgg* egg = nullptr;
    int hatchFrames = 0;
    std::string spawnedId;  // the first pet out in the level
    _driver->SetAfterFrame([&] {
        world::PetSpawner& spawner = Spawner();
        if (!eggPlayed && gameplay::WorldLogic::IsLevelChoosed()) {
            auto* stop = dynamic_cast<gameplay::EggControlPoint*>(CurrentLevel().GetCurrentControlPoint().TryGet());
            if (stop && stop->IsActivated()) {
                eggPlayed = true;
                egg = &stop->Egg();
                Picture("pet-1-egg");
            }
        }
        if (!hatched && egg && egg->IsBroken() && ++hatchFrames == kHatchPictureFrames) {
            hatched = true;
            Picture("pet-2-hatched");
        }
        if (spawnedId.empty() && spawner.PetIsSpawned())
            spawnedId = spawner.SpawnedPetId();
        if (spawner.PetIsSpawned() && spawner.CurrentPet()->Mover().IsJumping())
            jumped = true;
        if (!fought && spawner.PetIsSpawned() && spawner.CurrentPet()->Mover().IsWatchingTarget()) {
            fought = true;
            const Json shot = Run("shot " + (PicturesFolder() / "pet-3-fighting.png").string());
            EXPECT_LE(shot["triangles"].get<int>(), kMaxTriangles) << "a fight with a pet";
            EXPECT_LE(shot["drawCalls"].get<int>(), kMaxDrawCalls) << "a fight with a pet";
        }
    });
    const Json fight = Run("fight");
    _driver->SetAfterFrame({});
    EXPECT_EQ(fight["won"], true);
    EXPECT_TRUE(eggPlayed);
    EXPECT_TRUE(hatched) << "the egg was never broken";
    EXPECT_TRUE(fought) << "the hatched pet never attacked";
    EXPECT_TRUE(jumped) << "the pet never hopped over the pipes across the lane";

    const Json journal = Run("journal")["entries"];
    std::vector<std::string> subjects;
    for (const Json& entry : journal) {
        if (entry["kind"] == "hub")
            subjects.push_back(entry["name"]);
    }
    const auto found = std::find(subjects.begin(), subjects.end(), "PetFound");
    const auto handedOver = std::find(subjects.begin(), subjects.end(), "TemporarySelectPet");
    ASSERT_NE(found, subjects.end());
    ASSERT_NE(handedOver, subjects.end()) << "the egg never handed over to the real pet";
    EXPECT_LT(found, handedOver) << "the real pet took over before the egg announced its pet";
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(spawnedId, egg->PetConfig()->Id()) << "the pet out is not the one from the egg";
    // The found pet is only lent for its level: the next one starts with the player's own choice, none.
    Run("lobby");
    EXPECT_FALSE(Spawner().PetIsSpawned());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PetsTest, AHatchedPetFollowsTheRideToALaterRooftopWhereItsKillsStunItAndTheHandsRechargeIt) {
    StartOnTheSecondLevel();
    ASSERT_EQ(Run("fight")["won"], true);
    // The player keeps the pet that hatched, as the pet shop does once it is won.
    Run("pet Pet_4");
    Run("level " + std::to_string(PlayNumberOf("config/levels/rooftops/level_07")));
    Run("lobby");
    ASSERT_TRUE(Spawner().PetIsSpawned());
    ASSERT_EQ(Spawner().SpawnedPetId(), "Pet_4");

    int stuns = 0;
    int recharges = 0;
    int heldFrames = 0;
    int hops = 0;
    bool wasStunned = false;
    bool wasJumping = false;
    engine::Vec3 takeOff{0};
    int bites = 0;
    _driver->SetAfterFrame([&] {
        world::PetSpawner& spawner = Spawner();
        if (!spawner.PetIsSpawned())
            return;
        world::Pet& pet = *spawner.CurrentPet();
        // A hop over the pipes across the lane lands the pet well past where it took off.
        const bool jumping = pet.Mover().IsJumping();
        if (jumping && !wasJumping)
            takeOff = pet.Position();
        if (!jumping && wasJumping && glm::distance(takeOff, pet.Position()) > kHopLength)
            ++hops;
        wasJumping = jumping;
        if (pet.Mover().IsWatchingTarget())
            ++bites;
        const bool stunned = pet.IsStunned();
        if (stunned && !wasStunned) {
            ++stuns;
            EXPECT_EQ(pet.CurrentHealth(), 0) << "the pet was stunned by something other than its kills";

            Picture("pet-4-stunned");
        }
        if (!stunned && wasStunned) {
            ++recharges;
            EXPECT_EQ(pet.CurrentHealth(), pet.MaxHealth());
            Picture("pet-5-recharged");
        }
        wasStunned = stunned;
        // A stop done with the pet down: the player stands and waits.
        const gameplay::ControlPoint* stop = CurrentLevel().GetCurrentControlPoint().TryGet();
        if (stunned && stop && stop->IsPassed() && !gameplay::PlayerController::Instance()->IsMoving())
            ++heldFrames;
    });
    const Json fight = Run("fight");
    _driver->SetAfterFrame({});
    EXPECT_EQ(fight["won"], true);
    EXPECT_GT(bites, 0) << "the pet never fought";
    EXPECT_GE(hops, 1) << "the pet never hopped over the pipes across the lane";
    EXPECT_GE(stuns, 1) << "the pet's kills never stunned it";
    EXPECT_EQ(recharges, stuns) << "the bot's hands did not recharge every stun";
    EXPECT_GT(heldFrames, 0) << "the player rode on without its stunned pet";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PetsTest, AChosenPetFollowsTheRideFromWorldToWorldWhileTheBotWinsFourLevels) {
    Run("lobby");
    Run("pet Pet_8");

    // Every level starts with the chosen pet beside the player, in whichever world it lies.
    int levelsWithPet = 0;
    int levels = 0;
    int pictureFrames = -1;
    engine::Subscription started = foundation::Hub::LevelStarted.Subscribe(nullptr, [&] {
        ++levels;
        world::PetSpawner& spawner = Spawner();
        if (spawner.PetIsSpawned() && spawner.CurrentPet()->Owner().IsActiveInHierarchy())
            ++levelsWithPet;
        // The third level is the first of the next world: a picture once the ride there has begun.
        if (levels == 3)
            pictureFrames = kPictureDelayFrames;
    });
    _driver->SetAfterFrame([&] {
        if (pictureFrames >= 0 && pictureFrames-- == 0)
            Picture("pet-6-next-world");
    });
    // The first level, begun before the pet was chosen, is built again; it starts by itself.
    Run("level 1");
    Run("lobby");
    ASSERT_TRUE(Spawner().PetIsSpawned());
    EXPECT_EQ(Spawner().SpawnedPetId(), "Pet_8");
    const Json play = Run("play 4");
    _driver->SetAfterFrame({});
    started.Dispose();
    EXPECT_EQ(play["deaths"], 0);
    EXPECT_EQ(levelsWithPet, levels);
    EXPECT_GE(levels, 4);
    EXPECT_EQ(Spawner().SpawnedPetId(), "Pet_8") << "the egg's pet stays only for its own level";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PetsTest, TheTenPetsStandInTwoRowsAtTheStart) {
    StartOnTheSecondLevel();
    Run("lobby");
    Ref<gameplay::PlayerController> player = gameplay::PlayerController::Instance();
    const engine::Vec3 forward = player->Forward();
    const engine::Vec3 right = player->Right();
    engine::SceneObject& row = player->Owner();
    std::vector<world::PetPreview*> pets;
    for (int n = 1; n <= kPets; ++n) {
        const int column = (n - 1) % kPetsInARow;
        const float distance = n <= kPetsInARow ? kFrontRow : kBackRow;
        const float side = (static_cast<float>(column) - (kPetsInARow - 1) / 2.0f) * kRowSpacing;
        const engine::Vec3 at = player->Position() + forward * distance + right * side;
        engine::SceneObject& pet = engine::Content::LoadTemplate("pets/preview_" + std::to_string(n))
                                       ->Instantiate(&row, at, engine::math::LookRotation(-forward));
        pets.push_back(pet.GetComponent<world::PetPreview>());
        ASSERT_NE(pets.back(), nullptr);
    }
    Run("tap Play");
    Run("wait 0.1");
    Picture("pet-0-line-up");
    // The picture holds every pet of both rows: each stands in the view, the back row above the front one.
    const engine::Camera camera = engine::RenderSystem::MainCamera();
    for (int n = 1; n <= kPets; ++n) {
        SCOPED_TRACE("pet " + std::to_string(n));
        const engine::Vec3 seen = camera.WorldToViewportPoint(pets[n - 1]->Owner().Position());
        EXPECT_GT(seen.z, 0) << "the pet stands behind the view";
        EXPECT_GT(seen.x, 0.05f);
        EXPECT_LT(seen.x, 0.95f);
        EXPECT_GT(seen.y, 0.05f);
        EXPECT_LT(seen.y, 0.95f);
        if (n > kPetsInARow) {
            const engine::Vec3 front = camera.WorldToViewportPoint(pets[n - 1 - kPetsInARow]->Owner().Position());
            EXPECT_GT(seen.y, front.y) << "the back row stands in front";
        }
    }
}

}  // namespace
}  // namespace play::testing
