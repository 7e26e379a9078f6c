// The pets and skins managers: record repairs on creation, get-or-append lookups, announcements and random picks.
#include <gtest/gtest.h>

#include "foundation/profile/managers_fixture.h"
#include "foundation/profile/pets_manager.h"
#include "foundation/profile/skins_manager.h"

namespace foundation {
namespace {

using engine::Ref;
using testing::SetField;

// Exercises the pets manager and the skins manager, each over a fresh player record. Create in
// either fixture sets the configuration lists and loads the lobby, and a record written before
// that call is repaired as the manager comes up. Tests then call the manager or publish level
// events, and check the outcome in PlayerProfile and the announcements in the journal. Recording
// begins at the point from which announcements matter to the test.
class PetsManagerTest : public testing::ManagersTest {
protected:
    PetsManager& Create() {
        PetsManager& manager = Prepare<PetsManager>("Pets");
        // The numbers are the levels from which each pet is offered, 4 for Pet_1 and 5 for Pet_2.
        SetField(manager, "petsList", tables.PetList({tables.Pet("Pet_1", 4), tables.Pet("Pet_2", 5)}));
        LoadLobby();
        return manager;
    }
};

TEST_F(PetsManagerTest, CreationRepairsLevelsAndLookupsAppendMissingEntries) {
    PlayerProfile::PetUpgradesDatas() = {{"Pet_1", 0, 3}};
    Create();
    // The attack level of 0 is raised to the minimum of 1 while the other level keeps its 3, so
    // the repair corrects single values and does not reset the entry.
    EXPECT_EQ(PlayerProfile::PetUpgradesDatas()[0], (PetUpgradesData{"Pet_1", 1, 3}));
    EXPECT_EQ(PetsManager::GetPetUpgradesData("Pet_2"), (PetUpgradesData{"Pet_2", 1, 1}));
    EXPECT_EQ(PlayerProfile::PetUpgradesDatas().size(), 2u);
    PetsManager::ApplyPetUpgradesData({"Pet_2", 4, 2});
    EXPECT_EQ(PetsManager::GetPetUpgradesData("Pet_2").AttackLevel, 4);
    // Applying data for Pet_2 replaces the entry with that id, so the record still has two
    // entries.
    EXPECT_EQ(PlayerProfile::PetUpgradesDatas().size(), 2u);
}

TEST_F(PetsManagerTest, UnlockingAnnouncesEveryTimeAndChoosingFallsBackToTheFirstPet) {
    PetsManager& manager = Create();
    Record(Hub::PetUnlocked, "Unlocked");
    PetsManager::UnlockPet("Pet_2");
    PetsManager::UnlockPet("Pet_2");
    EXPECT_EQ(journal, (std::vector<std::string>{"Unlocked:Pet_2", "Unlocked:Pet_2"}));
    // The second unlock repeats the announcement but adds no second id, so subscribers have to
    // cope with repeats.
    EXPECT_EQ(PlayerProfile::UnlockedPetsIds().size(), 1u);
    // Pet_1 is the only locked pet here, so the random pick has one possible result. Once it is
    // unlocked too, nothing is left to pick and the first pet is returned.
    EXPECT_EQ(manager.ChooseRandomPet(), "Pet_1");
    EXPECT_TRUE(manager.HasLockedPets());
    PetsManager::UnlockPet("Pet_1");
    EXPECT_FALSE(manager.HasLockedPets());
    EXPECT_EQ(manager.ChooseRandomPet(), "Pet_1");
}

TEST_F(PetsManagerTest, APetIsOfferedFromItsUnlockLevelOn) {
    PetsManager& manager = Create();
    // The bound is inclusive: level 4 meets Pet_1's 4 but falls short of Pet_2's 5.
    PlayerProfile::SetVisualLevelIndex(4);
    EXPECT_TRUE(PetsManager::IsAvailableForAd(*manager.GetPetConfig("Pet_1")));
    EXPECT_FALSE(PetsManager::IsAvailableForAd(*manager.GetPetConfig("Pet_2")));
    EXPECT_TRUE(manager.HasNewPets());
}

TEST_F(PetsManagerTest, PlayingWithoutAPetKeepsTheOldChoiceButSelectsNothing) {
    Create();
    Record(Hub::TrackPetUsage, "Used");
    PetsManager::SelectPet("Pet_1");
    PetsManager::SelectNoPets();
    // The id stays in the record after SelectNoPets, so SelectedPetId alone does not tell whether
    // a pet is in play; IsSelected does.
    EXPECT_EQ(PlayerProfile::SelectedPetId(), "Pet_1");
    EXPECT_FALSE(PetsManager::IsSelected("Pet_1"));
    Hub::LevelStarted.Publish();
    PetsManager::SelectPet("Pet_1");
    EXPECT_TRUE(PetsManager::IsSelected("Pet_1"));
    Hub::LevelStarted.Publish();
    // Two levels were started, but only the second was played with a pet.
    EXPECT_EQ(journal, (std::vector<std::string>{"Used:Pet_1"}));
}

TEST_F(PetsManagerTest, ASecondManagerRemovesItselfAndTheFoundPetClearsOnTheNextLoad) {
    PetsManager& first = Create();
    // The record is spoiled after the first manager has made its repairs, so a level still at 0
    // later shows that the copy left it alone.
    PlayerProfile::PetUpgradesDatas() = {{"Pet_1", 0, 0}};
    engine::SceneObject& copy = engine::Scenes::Persistent().CreateObject("MorePets");
    copy.AddComponent<PetsManager>();
    RunFrames(1);
    EXPECT_EQ(PetsManager::Instance().TryGet(), &first);
    EXPECT_EQ(PlayerProfile::PetUpgradesDatas()[0].AttackLevel, 0) << "the copy must not repair the record";

    Hub::PetFound.Publish(first.GetPetConfig("Pet_2"));
    EXPECT_TRUE(PetsManager::PetIsFound());
    Hub::LevelLoadingStarted.Publish(LevelMetaData{});
    EXPECT_FALSE(PetsManager::PetIsFound());
    EXPECT_FALSE(PetsManager::FoundPetConfig());
}

class SkinsManagerTest : public testing::ManagersTest {
protected:
    SkinsManager& Create() {
        SkinsManager& manager = Prepare<SkinsManager>("Skins");
        // The first skin of each list is the hand's default, unlocked at creation. Ice has no
        // other skin, so it has nothing left to unlock.
        SetField(manager, "skinConfigLists",
                 std::vector<Ref<SkinConfigList>>{tables.Skins("Fire", {"FireBase", "Ember", "Ash"}),
                                                  tables.Skins("Ice", {"IceBase"}, 80)});
        LoadLobby();
        return manager;
    }
    // Skin announcements carry structures and not strings, so the fixture's Record cannot take
    // them and these handlers pull out the id. They dereference it, so each announcement must
    // carry one.
    void RecordSkins() {
        Hub::SkinUnlocked.Subscribe(nullptr,
                                    [this](const SkinData& skin) { journal.push_back("Unlocked:" + *skin.Id); });
        Hub::SelectedSkinChanged.Subscribe(
            nullptr, [this](const SkinSelectionData& data) { journal.push_back("Selected:" + *data.SkinId); });
    }
};

TEST_F(SkinsManagerTest, CreationUnlocksAndSelectsDefaultSkinsAndRaisesPricesQuietly) {
    PlayerProfile::SkinShopDatas() = {{"Fire", 30}, {"Ice", 90}};
    // Recording starts before Create, so the empty journal proves that default skins are unlocked
    // and selected without announcements, unlike the default hands in the hands manager.
    RecordSkins();
    Create();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(SkinsManager::SkinIsUnlocked("FireBase"));
    EXPECT_TRUE(SkinsManager::SkinIsUnlocked("IceBase"));
    EXPECT_EQ(PlayerProfile::SkinSelectionDatas().size(), 2u);
    EXPECT_EQ(PlayerProfile::SkinSelectionDatas()[0], (SkinSelectionData{"Fire", "FireBase"}));
    // Fire's saved 30 is raised to 50, while Ice's 90 is already above its configured 80 and
    // stays. A saved price is raised to the configured one but not lowered to it.
    EXPECT_EQ(PlayerProfile::SkinShopDatas()[0].RandomUnlockPrice, 50);
    EXPECT_EQ(PlayerProfile::SkinShopDatas()[1].RandomUnlockPrice, 90);
}

TEST_F(SkinsManagerTest, ARandomSkinOfAFullyUnlockedHandIsItsDefault) {
    SkinsManager& manager = Create();
    SkinsManager::UnlockSkin("Ember");
    SkinsManager::UnlockSkin("Ash");
    // Fire wears Ember so that the fall back to FireBase is a real change and publishes a
    // selection; the second call below finds FireBase worn and publishes only the unlock.
    SkinsManager::SelectSkin("Fire", "Ember");
    RecordSkins();
    SkinData skin = manager.UnlockRandomSkin("Fire");
    EXPECT_EQ(skin.Id, "FireBase");
    EXPECT_EQ(journal, (std::vector<std::string>{"Unlocked:FireBase", "Selected:FireBase"}));
    journal.clear();
    manager.UnlockRandomSkin("Fire");
    EXPECT_EQ(journal, (std::vector<std::string>{"Unlocked:FireBase"})) << "the hand wore it already";
}

TEST_F(SkinsManagerTest, ARandomSkinCostsItsPriceAndNeedsTheHand) {
    SkinsManager& manager = Create();
    PlayerProfile::SetSoftCurrency(50);
    EXPECT_FALSE(manager.CanBuyRandomSkin("Fire")) << "the hand is not unlocked";
    // This scene has no hands manager, so the unlocked hands are written straight into the record.
    PlayerProfile::UnlockedHandIds() = {"Fire", "Ice"};
    EXPECT_TRUE(manager.CanBuyRandomSkin("Fire"));
    EXPECT_FALSE(manager.CanBuyRandomSkin("Ice")) << "no locked skin left";
    // Fire's price is 50: that amount is just enough, and 49 is one short.
    PlayerProfile::SetSoftCurrency(49);
    EXPECT_FALSE(manager.CanBuyRandomSkin());
}

TEST_F(SkinsManagerTest, QueriesAboutUnknownSkinsAddNothingAndFallBackToTheDefault) {
    SkinsManager& manager = Create();
    size_t entries = PlayerProfile::SkinDatas().size();
    EXPECT_FALSE(SkinsManager::SkinIsUnlocked("Ghost"));
    EXPECT_EQ(PlayerProfile::SkinDatas().size(), entries);
    // GetSkinData appends an entry for an id it does not find, while SkinIsUnlocked leaves the
    // record alone, so a mere question should use the latter.
    SkinsManager::GetSkinData("Ghost");
    EXPECT_EQ(PlayerProfile::SkinDatas().size(), entries + 1);

    SkinsManager::SelectSkin("Fire", "Retired");
    EXPECT_EQ(manager.GetSelectedSkinConfig("Fire")->Id(), "FireBase");
    // The fallback needs a skin list for the hand. An unknown hand has no default, so the result
    // is an empty reference and no locked skins.
    EXPECT_FALSE(manager.GetSelectedSkinConfig("Nobody"));
    EXPECT_FALSE(manager.HasLockedSkins("Nobody"));
    EXPECT_TRUE(manager.GetSkinConfigOfType<HandSkinConfig>("Ash"));
}

}  // namespace
}  // namespace foundation
