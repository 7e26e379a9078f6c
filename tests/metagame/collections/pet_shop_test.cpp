// The pet shop over the game's window: each pet's state from the level, the record and the Vovodo count; buying a
// pet for the last Vovodo or for a video and selecting it; riding without a pet; the upgrade panels' three views and
// their prices; the interstitial of its closing; and the lobby button that opens it.
#include "metagame/collections/pet_shop.h"

#include <map>
#include <string>
#include <vector>

#include "foundation/data/pet_tables.h"
#include "metagame/collections/pet_collection_fixture.h"
#include "metagame/collections/pet_shop_button.h"
#include "world/pets/pet_previews.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PetsManager;
using foundation::PlayerProfile;

// Shop() has to run before the helpers below it, since they look their parts up from root, which
// stays null until then. The journal, the video request and the level come from the shared base
// fixture.
class PetShopTest : public testing::PetCollectionTest {
protected:
    PetShop& Shop() {
        PetShop& shop = Window<PetShop>("meta/pet_shop");
        root = &shop.Owner();
        return shop;
    }
    // Opens the shop the way the game does, through the hub, and then empties the journal.
    // Whatever a test did beforehand to set up its pets, such as selecting one, is therefore left
    // out of the journal it checks later.
    PetShop& OpenShop() {
        PetShop& shop = Shop();
        Hub::TogglePetShop.Publish(true);
        journal.clear();
        return shop;
    }

    // The grid's cells are numbered like the pets, so Item(3) is the cell of Pet_3.
    PetItem& Item(int pet) { return *root->Find("Root/Grid/Pet" + std::to_string(pet))->GetComponent<PetItem>(); }
    std::map<std::string, UIItemState> States(const PetShop& shop) const {
        std::map<std::string, UIItemState> states;
        for (const engine::Ref<PetItem>& item : shop.Items())
            states[item->PetConfig()->Id()] = item->State();
        return states;
    }
    // Looks at the whole chain of parents, so a part counts as hidden when its panel or the
    // window's Root is off, even if its own switch is on.
    bool Active(const std::string& path) const { return root->Find(path)->IsActiveInHierarchy(); }
    /// Either face of the coin reward shows.
    bool RewardShown(const std::string& panel) const {
        return Active(panel + "GetCoins/Ad") || Active(panel + "GetCoins/Vovodo");
    }
    // An empty list means that no preview was found. Comparing the list with a single id therefore
    // also proves that no second pet was left on the stage.
    std::vector<std::string> ShownPets() const {
        std::vector<std::string> shown;
        std::vector<world::PetPreview*> previews;
        root->GetComponentsInChildren(previews);
        for (world::PetPreview* preview : previews)
            shown.push_back(preview->PetId());
        return shown;
    }
    // Reads the text whether or not the part shows, so a test can check the label of a face that
    // is hidden at that moment.
    std::string TextOf(const std::string& path) const {
        return root->Find(path)->GetComponent<engine::Text>()->GetText();
    }

    engine::SceneObject* root = nullptr;
};

// The shop is never closed here, so each later publish of true reaches a window that is already
// open, and the items still have to follow the new level, count and record.
TEST_F(PetShopTest, APetIsLockedUpToItsLevelThenOffersAVovodoOrAVideoAndOwnedOrWornPetsShowSo) {
    struct Case {
        int level;
        int64_t zuvadar;
        UIItemState pip;  // Pet_1, open from level 6 on (its level to unlock is 5)
    };
    // The first two rows differ only in the level: one Vovodo does not open Pet_1 at 5, but buys
    // it at 6. The last two differ only in the count, which turns the same open pet from a Vovodo
    // to a video.
    const Case cases[] = {
        {5, 1, UIItemState::Locked},
        {6, 1, UIItemState::AvailableForVovodo},
        {6, 0, UIItemState::AvailableForAd},
    };
    PetShop& shop = Shop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        AtLevel(c.level);
        PlayerProfile::SetZuvadar(c.zuvadar);
        Hub::TogglePetShop.Publish(true);
        EXPECT_EQ(Item(1).State(), c.pip);
        EXPECT_EQ(Item(2).State(), UIItemState::Locked) << "Bramble opens from level 9";
        EXPECT_EQ(Active("Root/Grid/Pet1/Badge"), c.level > 5) << "a pet to be had is marked new";
    }
    // A new player has neither a pet nor chosen to go without one: nothing is worn, the paw shows, no upgrades.
    EXPECT_FALSE(shop.SelectedItem());
    EXPECT_TRUE(Active("Root/Grid/NoPet/Face/Available"));
    EXPECT_TRUE(Active("Root/Stage/NoPet"));
    EXPECT_TRUE(ShownPets().empty());
    EXPECT_FALSE(Active("Root/Upgrades/AttackPanel"));

    // The ids go straight into the record, without a purchase. The last case left the count at 0,
    // so a pet that was open but not owned would show as AvailableForAd; Available can only come
    // from the record.
    PlayerProfile::UnlockedPetsIds().insert("Pet_3");
    PlayerProfile::UnlockedPetsIds().insert("Pet_4");
    PetsManager::SelectPet("Pet_4");
    Hub::TogglePetShop.Publish(true);
    EXPECT_EQ(Item(3).State(), UIItemState::Available);
    EXPECT_EQ(Item(4).State(), UIItemState::Selected);
    EXPECT_FALSE(Active("Root/Grid/Pet3/Badge")) << "an owned pet is not new";
    EXPECT_EQ(ShownPets(), std::vector<std::string>{"Pet_4"});
    EXPECT_TRUE(Active("Root/Upgrades/AttackPanel"));
    // The label names the level to unlock, 5, although the pet opens from level 6 on. By now Pet_1
    // is no longer locked, so this reads the text of a face that is not its current one.
    EXPECT_EQ(TextOf("Root/Grid/Pet1/Face/Locked/Level"), "LVL 5");
}

// Follows one count down to zero: with 1 Vovodo the first pet is paid for at once, and with 0 left
// the next one has to go through a video.
TEST_F(PetShopTest, TheLastVovodoBuysAPetAndTurnsTheOthersToVideosAndAVideoBuysOneOnlyWhenItRewards) {
    AtLevel(12);  // Pip, Bramble and Sprocket are to be had
    PlayerProfile::SetZuvadar(1);
    PetShop& shop = OpenShop();
    Press(*root, "Root/Grid/Pet2");
    EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
    EXPECT_EQ(Item(2).State(), UIItemState::Selected);
    EXPECT_EQ(Item(1).State(), UIItemState::AvailableForAd);
    EXPECT_EQ(Item(3).State(), UIItemState::AvailableForAd);
    EXPECT_EQ(ShownPets(), std::vector<std::string>{"Pet_2"});
    EXPECT_TRUE(Active("Root/Upgrades/HealthPanel"));
    // The unlock has to be announced before the selection, so a listener to the selection finds a
    // pet that is already owned.
    EXPECT_EQ(journal, (std::vector<std::string>{"PetUnlocked:Pet_2", "SelectedPetChanged:Pet_2"}));

    // A video: nothing changes when it closes or fails, the pet is bought when it rewards.
    journal.clear();
    Press(*root, "Root/Grid/Pet3");
    EXPECT_TRUE(journal.empty()) << "the video is asked for a moment later";
    // Six frames at 60 a second are 0.1 s, enough for the delayed request to go out. The check
    // just before shows that the press itself publishes nothing.
    RunFrames(6);
    ASSERT_TRUE(video.has_value());
    EXPECT_EQ(video->ShowReason, foundation::RVShowReason::GetPet);
    // Both callbacks are left empty, so OnAdRewarded is the one way this request can grant the
    // pet, and the item stays AvailableForAd until the test calls it.
    EXPECT_FALSE(video->OnAdClosed);
    EXPECT_FALSE(video->OnAdShowFailed);
    EXPECT_EQ(Item(3).State(), UIItemState::AvailableForAd);
    video->OnAdRewarded();
    EXPECT_EQ(Item(3).State(), UIItemState::Selected);
    // Wearing the new pet takes the old one off but leaves it owned, so Pet_2 goes back to
    // Available and not to a price.
    EXPECT_EQ(Item(2).State(), UIItemState::Available);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"ShowRewardedVideo", "PetUnlocked:Pet_3", "SelectedPetChanged:Pet_3"}));
    EXPECT_EQ(shop.SelectedItem(), &Item(3));

    // Pressing an owned pet wears it again.
    Press(*root, "Root/Grid/Pet2");
    EXPECT_TRUE(PetsManager::IsSelected("Pet_2"));
}

// Going without a pet is a recorded choice of its own. A new player wears nothing either, but sees
// the NoPet cell as Available; here the press turns it to Selected.
TEST_F(PetShopTest, RidingWithoutAPetHidesThePreviewAndTheUpgradesAndAPetBringsThemBack) {
    PlayerProfile::UnlockedPetsIds().insert("Pet_1");
    PetsManager::SelectPet("Pet_1");
    OpenShop();
    Press(*root, "Root/Grid/NoPet");
    EXPECT_TRUE(PlayerProfile::NoPetsSelected());
    EXPECT_TRUE(ShownPets().empty());
    EXPECT_TRUE(Active("Root/Stage/NoPet"));
    EXPECT_FALSE(Active("Root/Upgrades/AttackPanel"));
    EXPECT_TRUE(Active("Root/Grid/NoPet/Face/Selected"));
    EXPECT_EQ(Item(1).State(), UIItemState::Available);
    EXPECT_EQ(journal, std::vector<std::string>{"NoPetsSelected"});

    // Choosing a pet has to clear the recorded choice as well as put the pet on, or the profile
    // would hold both at once.
    Press(*root, "Root/Grid/Pet1");
    EXPECT_FALSE(PlayerProfile::NoPetsSelected());
    EXPECT_EQ(ShownPets(), std::vector<std::string>{"Pet_1"});
    EXPECT_FALSE(Active("Root/Stage/NoPet"));
    EXPECT_TRUE(Active("Root/Upgrades/AttackPanel"));
    EXPECT_TRUE(Active("Root/Grid/NoPet/Face/Available"));
}

TEST_F(PetShopTest, AStatPanelUpgradesForCoinsPaysCoinsForAVideoWhileTheyFallShortAndStopsAtTheTop) {
    // Cost 150 for a quarter of it: 37.5 coins rounds up to 38.
    auto upgrades = engine::Content::Load<foundation::PetUpgradesConfig>("config/pets/upgrades/standard");
    std::vector<foundation::StatUpgradeData> steps = upgrades->AttackUpgrades();
    steps[0].Cost = 150;
    steps[0].PercentageCostForAd = 0.25f;
    foundation::testing::SetField(*upgrades, "attackUpgrades", steps);
    PlayerProfile::UnlockedPetsIds().insert("Pet_1");
    PetsManager::SelectPet("Pet_1");
    PlayerProfile::SetSoftCurrency(100);
    OpenShop();
    const std::string panel = "Root/Upgrades/AttackPanel/";
    EXPECT_EQ(TextOf(panel + "Levels/Current"), "LVL 1");
    EXPECT_EQ(TextOf(panel + "Levels/Next"), "LVL 2");
    EXPECT_EQ(TextOf(panel + "GetCoins/Ad/Face/Label"), "38");
    EXPECT_EQ(TextOf(panel + "Tag/Cost"), "150");
    // Exactly one of the views may show. With 100 coins against a cost of 150 that is the coin
    // reward, together with the tag that holds the price.
    EXPECT_TRUE(RewardShown(panel) && Active(panel + "Tag/Off") && !Active(panel + "Upgrade"));

    PlayerProfile::SetZuvadar(1);
    // The held Vovodo pays for the reward in place of a video: 100 + 38 = 138 coins. The reward is
    // a share of the cost, not the missing 50, so one may not be enough.
    Press(*root, panel + "GetCoins/Vovodo");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 138);
    EXPECT_TRUE(RewardShown(panel)) << "138 coins still fall short of 150";
    PlayerProfile::SetSoftCurrency(160);
    EXPECT_TRUE(Active(panel + "Upgrade")) << "the panels follow the coins while the shop is open";
    EXPECT_FALSE(RewardShown(panel));
    EXPECT_FALSE(Active(panel + "Tag"));
    Press(*root, panel + "Upgrade");
    // The upgrade takes the full cost, 160 - 150 = 10, and raises attack alone. The next price,
    // 400, is the table's own second step, and its label is filled in although 10 coins cannot pay
    // it.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 10);
    EXPECT_EQ(PetsManager::GetPetUpgradesData("Pet_1").AttackLevel, 2);
    EXPECT_EQ(PetsManager::GetPetUpgradesData("Pet_1").HealthLevel, 1) << "health is a stat of its own";
    EXPECT_EQ(TextOf(panel + "Levels/Current"), "LVL 2");
    EXPECT_EQ(TextOf(panel + "Upgrade/Face/Label"), "400");

    // The table's last step is level 5: from there the panel shows MAX and nothing to buy.
    PetsManager::ApplyPetUpgradesData({"Pet_1", 5, 1});
    // With 5000 coins the price is no obstacle, so the missing button on the attack panel comes
    // from level 5 alone. Health is still at level 1, and its panel offers the upgrade for the
    // same coins.
    PlayerProfile::SetSoftCurrency(5000);
    EXPECT_TRUE(Active(panel + "Max"));
    EXPECT_FALSE(Active(panel + "Upgrade") || RewardShown(panel) || Active(panel + "Tag"));
    EXPECT_TRUE(Active("Root/Upgrades/HealthPanel/Upgrade"));
}

TEST_F(PetShopTest, ClosingAsksForAnInterstitialUnlessTheRemoteFlagIsOff) {
    Shop();
    // Uses Shop() and not OpenShop(), because the first message has to reach a window that was
    // never opened. Closing it then must not ask for an ad.
    Hub::TogglePetShop.Publish(false);
    EXPECT_TRUE(journal.empty()) << "a shop that was not open";
    Hub::TogglePetShop.Publish(true);
    EXPECT_TRUE(Active("Root"));
    Press(*root, "Root/ClosePopup");
    EXPECT_FALSE(Active("Root"));
    EXPECT_EQ(journal, std::vector<std::string>{"ShowInterstitial"});
    // The flag goes off after the window was built and closed once, so the shop cannot rely on a
    // value kept from its creation.
    SwitchOff("show_int_on_exit_pet_shop");
    journal.clear();
    Hub::TogglePetShop.Publish(true);
    Press(*root, "Root/ClosePopup");
    EXPECT_TRUE(journal.empty());
}

TEST_F(PetShopTest, TheLobbyButtonOpensFromTheShopsLevelOrOnceAPetIsOwnedAndMarksPetsToBeHad) {
    PetShopButton& button = Window<PetShopButton>("meta/pet_shop_button");
    engine::SceneObject& object = button.Owner();
    auto* press = object.GetComponent<engine::Button>();
    const auto Badge = [&] { return object.Find("Badge")->IsActiveSelf(); };
    AtLevel(4);
    // The button is asked to look again after each change of level. The unlock of Pet_4 below
    // needs no such call, as the button follows that by itself.
    button.ReviseState();
    EXPECT_FALSE(press->IsInteractable());
    EXPECT_TRUE(object.Find("Off")->IsActiveSelf());
    EXPECT_EQ(object.Find("Off/Level")->GetComponent<engine::Text>()->GetText(), "lvl 5");
    // A pet from the offer after a level opens the shop before its level.
    PetsManager::UnlockPet("Pet_4");
    EXPECT_TRUE(press->IsInteractable());
    EXPECT_FALSE(Badge()) << "no pet to be had yet";
    AtLevel(6);
    button.ReviseState();
    EXPECT_TRUE(Badge()) << "Pip may be had from level 6";
    bool opened = false;
    // No shop window exists in this test, so the subscriber takes its place. It stores the value
    // sent, which has to be true: a message that closes the shop would fail the check.
    Hub::TogglePetShop.Subscribe(nullptr, [&](bool open) { opened = open; });
    press->Click();
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace metagame
