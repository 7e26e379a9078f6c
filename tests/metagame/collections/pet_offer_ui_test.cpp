// The offer of a found pet over the game's popup: it shows after its delay with the pet in the preview; an accept
// closes it before the pet is unlocked and selected and answers last, an already owned pet included; a decline
// answers false and asks for an interstitial, with or without a callback; a second offer replaces the first, whose
// request is never answered; and the win screen's pet stage goes on through the popup.
#include "metagame/collections/pet_offer_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "metagame/collections/pet_collection_fixture.h"
#include "screens/results/pet_offer_stage.h"
#include "world/pets/pet_previews.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PetsManager;
using foundation::PlayerProfile;

constexpr int kDelayFrames = 48;  // 0.8 s: past the popup's delay of 0.5 s and its growth of 0.25 s

class PetOfferUITest : public testing::PetCollectionTest {
protected:
    PetOfferUI& Popup() { return Window<PetOfferUI>("meta/pet_offer_popup"); }

    foundation::PetOfferRequest Offer(int pet, const std::string& name) {
        foundation::PetOfferRequest request;
        request.PetConfig = Pet(pet);
        request.Callback = [this, name](bool taken) { journal.push_back(name + (taken ? ":taken" : ":declined")); };
        return request;
    }

    /// The pet previews that show now.
    static std::vector<std::string> ShownPets(PetOfferUI& popup) {
        std::vector<std::string> shown;
        std::vector<world::PetPreview*> previews;
        popup.Owner().GetComponentsInChildren(previews);
        for (world::PetPreview* preview : previews)
            shown.push_back(preview->PetId());
        return shown;
    }
};

TEST_F(PetOfferUITest, AnAcceptClosesThePopupBeforeThePetIsUnlockedAndSelectedAndAnswersLast) {
    for (const bool owned : {false, true}) {
        SCOPED_TRACE(owned ? "a pet already owned" : "a new pet");
        PlayerProfile::Reset();
        if (owned)
            PlayerProfile::UnlockedPetsIds().insert("Pet_4");
        PlayerProfile::SetZuvadar(1);
        PetOfferUI& popup = Popup();
        journal.clear();
        Hub::OfferPet.Publish(Offer(4, "offer"));
        RunFrames(kDelayFrames / 2);
        EXPECT_FALSE(popup.IsShown()) << "shown before its delay";
        RunFrames(kDelayFrames / 4);
        ASSERT_TRUE(popup.IsShown());
        Press(popup.Owner(), "Root/Frame/Reject");
        EXPECT_TRUE(popup.IsShown()) << "a tap on the popup growing in answered it";
        RunFrames(kDelayFrames);
        ASSERT_TRUE(popup.IsShown());
        EXPECT_EQ(ShownPets(popup), std::vector<std::string>{"Pet_4"});
        EXPECT_EQ(popup.Owner().Find("Root/Frame/PetName")->GetComponent<engine::Text>()->GetText(), "Mochi");
        Press(popup.Owner(), "Root/Frame/Accept/Vovodo");
        EXPECT_EQ(journal, (std::vector<std::string>{"PetOfferPopupShown", "PetOfferPopupClosed", "PetUnlocked:Pet_4",
                                                     "SelectedPetChanged:Pet_4", "offer:taken"}));
        EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
        EXPECT_TRUE(PetsManager::IsSelected("Pet_4"));
        EXPECT_FALSE(popup.Owner().Find("Root")->IsActiveSelf());
        EXPECT_TRUE(ShownPets(popup).empty()) << "the preview stays on";
        popup.Owner().Parent()->Destroy();
        RunFrames(1);
    }
}

TEST_F(PetOfferUITest, ADeclineAnswersFalseAndAsksForAnInterstitialWithOrWithoutACallback) {
    PetOfferUI& popup = Popup();
    Hub::OfferPet.Publish(Offer(1, "offer"));
    RunFrames(kDelayFrames);
    Press(popup.Owner(), "Root/Frame/Reject");
    EXPECT_EQ(journal, (std::vector<std::string>{"PetOfferPopupShown", "PetOfferPopupClosed", "offer:declined",
                                                 "ShowInterstitial"}));
    EXPECT_FALSE(PetsManager::IsUnlocked("Pet_1"));

    // Without a callback the popup still does its part on both answers.
    journal.clear();
    foundation::PetOfferRequest bare;
    bare.PetConfig = Pet(2);
    Hub::OfferPet.Publish(bare);
    RunFrames(kDelayFrames);
    Press(popup.Owner(), "Root/Frame/Reject");
    Hub::OfferPet.Publish(bare);
    RunFrames(kDelayFrames);
    PlayerProfile::SetZuvadar(1);
    Press(popup.Owner(), "Root/Frame/Accept/Vovodo");
    EXPECT_EQ(journal, (std::vector<std::string>{"PetOfferPopupShown", "PetOfferPopupClosed", "ShowInterstitial",
                                                 "PetOfferPopupShown", "PetOfferPopupClosed", "PetUnlocked:Pet_2",
                                                 "SelectedPetChanged:Pet_2"}));
}

TEST_F(PetOfferUITest, ASecondOfferReplacesTheFirstWhoseRequestIsNeverAnswered) {
    PetOfferUI& popup = Popup();
    Hub::OfferPet.Publish(Offer(1, "first"));
    RunFrames(kDelayFrames / 2);
    Hub::OfferPet.Publish(Offer(2, "second"));
    RunFrames(kDelayFrames);
    EXPECT_EQ(ShownPets(popup), std::vector<std::string>{"Pet_2"});
    // A video's reward for the offer takes the offered pet, once.
    Press(popup.Owner(), "Root/Frame/Accept/Ad");
    RunFrames(6);
    ASSERT_TRUE(video.has_value());
    EXPECT_EQ(video->ShowReason, foundation::RVShowReason::GetPet);
    video->OnAdRewarded();
    video->OnAdRewarded();
    EXPECT_EQ(journal, (std::vector<std::string>{"PetOfferPopupClosed", "PetOfferPopupShown", "ShowRewardedVideo",
                                                 "PetOfferPopupClosed", "PetUnlocked:Pet_2", "SelectedPetChanged:Pet_2",
                                                 "second:taken"}));
    EXPECT_FALSE(PetsManager::IsUnlocked("Pet_1"));
}

TEST_F(PetOfferUITest, TheWinScreensPetStageGoesOnThroughThePopup) {
    PetOfferUI& popup = Popup();
    engine::SceneObject& stageObject = engine::Scenes::Persistent().CreateObject("PetStage");
    auto& stage = stageObject.AddComponent<screens::PetOfferStage>();
    stage.Initialize();
    stage.Completed.Subscribe(nullptr, [this] { journal.push_back("completed"); });
    stage.Show();
    RunFrames(kDelayFrames);
    ASSERT_TRUE(popup.IsShown());
    Press(popup.Owner(), "Root/Frame/Reject");
    EXPECT_EQ(journal.back(), "ShowInterstitial");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "completed"), journal.end());
}

}  // namespace
}  // namespace metagame
