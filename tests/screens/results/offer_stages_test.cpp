// The revive stage's answers (a revival that leaves the stage open, a refusal or the end of the countdown that
// rejects it once), its absence without the advertisement layer, and the pet stage completing on either answer of
// its offer, with the stand-in popup that declines it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "screens/pet_offer_stand_in.h"
#include "screens/proposal_fixture.h"
#include "screens/results/pet_offer_stage.h"
#include "screens/results/revive_stage.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::testing::SetField;

class ReviveStageTest : public testing::ProposalTest {
protected:
    ReviveStage& MakeStage() {
        engine::SceneObject& object = Inactive("Revive");
        ProposalUI& proposal = MakeProposal(object);
        ReviveStage& stage = object.AddComponent<ReviveStage>();
        SetField(stage, "reviveUI", engine::Ref<ProposalUI>(&proposal));
        stage.Initialize();
        Record(stage.Completed, "completed");
        Record(Hub::RevivePlayer, "RevivePlayer");
        Record(Hub::PlayerRevivalRejected, "PlayerRevivalRejected");
        return stage;
    }
};

TEST_F(ReviveStageTest, WithoutALoadedVideoTheStageStaysOutAndRejectsNothing) {
    // No advertisement layer, so no video to offer: the screen goes past the stage without a word of rejection.
    EXPECT_FALSE(MakeStage().ShouldBeShown());
    EXPECT_TRUE(journal.empty());
}

TEST_F(ReviveStageTest, ARevivalLeavesTheStageOpenAndARefusalOrTheCountdownRejectsItOnce) {
    struct Case {
        const char* name;
        bool vovodo, reject;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"revived with a Vovodo", true, false, {"RevivePlayer"}},
        {"refused", false, true, {"PlayerRevivalRejected", "completed"}},
        {"run out", false, false, {"PlayerRevivalRejected", "completed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        foundation::PlayerProfile::SetZuvadar(c.vovodo ? 1 : 0);
        ReviveStage& stage = MakeStage();
        stage.Show();
        RunSeconds(2.5f);
        if (c.vovodo)
            vovodoButton->OnClick().Invoke();
        else if (c.reject)
            rejectButton->OnClick().Invoke();
        RunSeconds(3);
        // A video's reward that comes after the answer changes nothing.
        placement->ReceiveReward.Publish();
        rejectButton->OnClick().Invoke();
        RunSeconds(1);
        EXPECT_EQ(journal, c.expected);
        Hub::ClearSubscribers();
        stage.Owner().Destroy();
        RunFrames(1);
    }
}

class PetOfferStageTest : public testing::ScreensTest {
protected:
    PetOfferStage& MakeStage() {
        engine::SceneObject& object = Inactive("PetOffer");
        PetOfferStage& stage = object.AddComponent<PetOfferStage>();
        stage.Initialize();
        Record(stage.Completed, "completed");
        Hub::OfferPet.Subscribe(nullptr, [this](const foundation::PetOfferRequest& request) { offer = request; });
        return stage;
    }
    std::optional<foundation::PetOfferRequest> offer;
};

TEST_F(PetOfferStageTest, TheStageCompletesOnEitherAnswerAndNotOnAnAnswerToAnEarlierShowing) {
    PetOfferStage& stage = MakeStage();
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "declined");
        journal.clear();
        stage.Show();
        ASSERT_TRUE(offer.has_value());
        const foundation::PetOfferRequest first = *offer;
        stage.Show();
        first.Callback(taken);
        EXPECT_TRUE(journal.empty()) << "the earlier showing's answer moved the new one on";
        offer->Callback(taken);
        offer->Callback(!taken);
        EXPECT_EQ(journal, std::vector<std::string>{"completed"});
    }
}

TEST_F(PetOfferStageTest, TheStandInPopupDeclinesEveryOfferOnTheNextFrame) {
    engine::SceneObject& popup = Inactive("PetOfferPopup");
    popup.AddComponent<PetOfferStandIn>();
    popup.SetActive(true);
    PetOfferStage& stage = MakeStage();
    stage.Show();
    foundation::PetOfferRequest bare;
    Hub::OfferPet.Publish(bare);
    std::vector<bool> answers;
    foundation::PetOfferRequest watched;
    watched.Callback = [&](bool taken) { answers.push_back(taken); };
    Hub::OfferPet.Publish(watched);
    EXPECT_TRUE(journal.empty());
    RunFrames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"completed"});
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the pet is never taken for nothing";
}

}  // namespace
}  // namespace screens
