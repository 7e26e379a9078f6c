// The pet offer and the pet shop in the real game: the egg's pet is offered after the second level's win and kept
// for a video; it rides along in the next level; the lobby's paw button opens the shop, whose coins raise the pet's
// attack, and the level after that sends the pet out with the attack of its new level. With SCRAPSTORM_PET_PICTURES
// naming a folder, the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/profile/pets_manager.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "world/pets/pet.h"
#include "world/pets/pet_spawner.h"

namespace play::testing {
namespace {

class PetShopPlayTest : public GameTest {
protected:
    void Picture(const std::string& name) { Run("shot " + (PicturesFolder() / (name + ".png")).string()); }
    std::filesystem::path PicturesFolder() const {
        const char* folder = std::getenv("SCRAPSTORM_PET_PICTURES");
        return folder ? std::filesystem::path(folder) : _folder;
    }
    /// Taps the first pressable button of that name, as a finger would.
    void TapFirst(const std::string& name) {
        const Json button = PressableButton(name);
        ASSERT_FALSE(button.is_null()) << name << " cannot be pressed";
        Run("tap " + std::to_string(button["x"].get<double>()) + " " + std::to_string(button["y"].get<double>()));
    }
    static world::PetSpawner& Spawner() { return *world::PetSpawner::Instance(); }
};

TEST_F(PetShopPlayTest, TheEggsPetIsKeptRidesAlongAndFightsWithTheAttackItWasUpgradedTo) {
    StartOnTheSecondLevel();
    Run("lobby");
    ASSERT_TRUE(Run("fight")["won"].get<bool>());
    // The win screen's multiplier is declined and the interstitial after it closed, as a player would.
    ASSERT_TRUE(PassTheWinScreenUntil("Keep it")) << "the pet was never offered";
    Run("wait 0.5");
    Picture("pet-offer");
    Run("tap Keep it");
    // The local video plays and pays; the bot closes it and passes the rest of the win screen.
    Run("lobby");
    EXPECT_EQ(foundation::PlayerProfile::SelectedPetId().value_or(""), "Pet_4");
    EXPECT_FALSE(foundation::PlayerProfile::NoPetsSelected());

    ASSERT_TRUE(Run("fight")["won"].get<bool>());
    EXPECT_EQ(Spawner().SpawnedPetId(), "Pet_4") << "the kept pet did not ride along";
    const float baseAttack = Spawner().CurrentPet()->AttackDamage();

    Run("lobby");
    Picture("pet-shop-lobby");
    foundation::PlayerProfile::SetSoftCurrency(1000);
    Run("tap PetShopButton");
    Run("wait 0.5");
    Picture("pet-shop");
    TapFirst("Upgrade");
    Run("wait 0.3");
    EXPECT_EQ(foundation::PetsManager::GetPetUpgradesData("Pet_4").AttackLevel, 2);
    EXPECT_EQ(foundation::PlayerProfile::SoftCurrency(), 800);
    Picture("pet-shop-upgraded");
    Run("tap ClosePopup");
    Run("lobby");
    EXPECT_TRUE(Pressable("Play")) << "the shop closed onto the lobby";

    Run("fight");
    ASSERT_EQ(Spawner().SpawnedPetId(), "Pet_4");
    EXPECT_GT(Spawner().CurrentPet()->AttackDamage(), baseAttack);
    EXPECT_FLOAT_EQ(Spawner().CurrentPet()->AttackDamage(), 40) << "the attack of level 2";
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace play::testing
