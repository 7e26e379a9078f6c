// The revive stage's answers (a revival that leaves the stage open, a refusal or the end of the countdown that
// rejects it once) and its absence without a loaded video; the interstitial stage's rule and its completion whatever
// the no-ads offer does; and the pet stage completing on either answer of its offer.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/log_capture.h"
#include "publisher_kit/ads/ads_manager.h"
#include "screens/proposal_fixture.h"
#include "screens/results/interstitial_ad_stage.h"
#include "screens/results/pet_offer_stage.h"
#include "screens/results/revive_stage.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::testing::SetField;

// Each case builds its own revive stage through MakeStage and reads the outcome from the journal,
// which holds the subjects' names in the order they were published.
class ReviveStageTest : public testing::ProposalTest {
protected:
    // The proposal reference is set before Initialize, so the stage has its UI from the start.
    // Recording comes last, so the journal holds only what the showing itself causes. Two of the
    // recorded subjects belong to the shared Hub, so a second call without clearing the
    // subscribers would journal them twice.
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

TEST_F(ReviveStageTest, WithoutALoadedVideoTheStageStaysOut) {
    ReviveStage& stage = MakeStage();
    EXPECT_FALSE(stage.ShouldBeShown()) << "no advertisement layer";
    // The layer is there, but nothing has loaded: being there is not enough.
    engine::SceneObject& ads = engine::Scenes::Persistent().CreateObject("Ads");
    ads.AddComponent<publisher_kit::AdsManager>();
    ASSERT_TRUE(publisher_kit::AdsManager::Instance());
    EXPECT_FALSE(stage.ShouldBeShown()) << "no video loaded";
}

// The three cases share one fixture run, so each pass empties the journal at its start and removes
// its own stage and subscribers at its end. A revival journals no "completed", which is how the
// test sees that the stage stayed open.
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
        // Only the case that presses vovodoButton starts with one in the profile; the other two
        // start with none. The value is in place before the stage is built and shown.
        foundation::PlayerProfile::SetZuvadar(c.vovodo ? 1 : 0);
        ReviveStage& stage = MakeStage();
        stage.Show();
        // The press comes 2.5 s into the showing. The "run out" case presses nothing, so its
        // countdown has to end within 2.5 + 3 = 5.5 s.
        RunSeconds(2.5f);
        if (c.vovodo)
            vovodoButton->OnClick().Invoke();
        else if (c.reject)
            rejectButton->OnClick().Invoke();
        RunSeconds(3);
        // A video's reward that comes after the answer changes nothing.
        placement->ReceiveReward.Publish();
        // This press follows an answer in all three cases. After a revival it must not reject, and
        // after a refusal or a run-out it must not add a second rejection or completion.
        rejectButton->OnClick().Invoke();
        RunSeconds(1);
        EXPECT_EQ(journal, c.expected);
        // Without this the previous pass's recorders would still listen, and one rejection would
        // be journalled twice in the next pass.
        Hub::ClearSubscribers();
        stage.Owner().Destroy();
        RunFrames(1);
    }
}

class InterstitialAdStageTest : public testing::ScreensTest {
protected:
    // The remote values are static and the cases write to them, so they are reset here to keep one
    // test's setting out of the next.
    void TearDown() override {
        foundation::RemoteConfigValues::Reset();
        ScreensTest::TearDown();
    }
    // The half-second delay is what the frame counts in the completion test are measured against.
    // Both fields are set before Initialize.
    InterstitialAdStage& MakeStage(bool isAfterFail) {
        engine::SceneObject& object = Inactive("Interstitial");
        InterstitialAdStage& stage = object.AddComponent<InterstitialAdStage>();
        SetField(stage, "showAdDelay", 0.5f);
        SetField(stage, "isAfterFail", isAfterFail);
        stage.Initialize();
        Record(stage.Completed, "completed");
        return stage;
    }
};

TEST_F(InterstitialAdStageTest, AWinAlwaysTakesPartAndALossOnlyWhenTheRemoteValueAsksForIt) {
    struct Case {
        bool afterFail, showIntIfFail, shown;
    };
    // All four combinations are covered. The stage stays out in just one of them: after a fail
    // with the remote value off.
    for (const Case& c :
         {Case{false, false, true}, Case{false, true, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(fmt::format("after a fail {}, show_int_if_fail {}", c.afterFail, c.showIntIfFail));
        foundation::RemoteConfigValues::show_int_if_fail = c.showIntIfFail;
        EXPECT_EQ(MakeStage(c.afterFail).ShouldBeShown(), c.shown);
    }
}

TEST_F(InterstitialAdStageTest, ANoAdsOfferThatThrowsIsLoggedAndEveryShowingStillCompletesAfterItsDelay) {
    // No advertisement layer, so no interstitial: the stage goes straight to the offer.
    int offers = 0;
    // The count goes up before the throw, so it shows that the offer was reached even though it
    // failed.
    NoAdsOffer::Install([&offers] {
        ++offers;
        throw std::runtime_error("store gone");
    });
    foundation::testing::LogCapture log;
    InterstitialAdStage& stage = MakeStage(false);
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        journal.clear();
        stage.Show();
        // At 60 frames a second the 0.5 s delay takes 30 frames. 27 frames stop just short of it,
        // and the 6 that follow reach 33, or 0.55 s.
        RunFrames(27);  // 0.45 s
        EXPECT_TRUE(journal.empty()) << "the delay comes first";
        RunFrames(6);
        EXPECT_EQ(journal, std::vector<std::string>{"completed"});
        EXPECT_EQ(offers, showing);
        // The offer count and the log run on across both showings, so they are compared with the
        // showing's number, while the journal is emptied each time and must hold exactly one
        // completion.
        EXPECT_EQ(log.Count("InterstitialAdStage:: (Interstitial) no-ads offer failed: store gone"), showing);
    }
}

class PetOfferStageTest : public testing::ScreensTest {
protected:
    PetOfferStage& MakeStage() {
        engine::SceneObject& object = Inactive("PetOffer");
        PetOfferStage& stage = object.AddComponent<PetOfferStage>();
        stage.Initialize();
        Record(stage.Completed, "completed");
        // The test stands in for whoever answers the offer: it keeps the latest request, and each
        // new showing overwrites it.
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
        // The copy is needed because the second Show replaces the stored request, and the test
        // still has to call the first one's callback.
        const foundation::PetOfferRequest first = *offer;
        stage.Show();
        first.Callback(taken);
        EXPECT_TRUE(journal.empty()) << "the earlier showing's answer moved the new one on";
        offer->Callback(taken);
        // A second, opposite answer to the same request must be ignored; otherwise the journal
        // would hold two completions.
        offer->Callback(!taken);
        EXPECT_EQ(journal, std::vector<std::string>{"completed"});
    }
}

}  // namespace
}  // namespace screens
