// The proposal dialog: the reject button's delay and the countdown, one answer for each showing, and the countdown
// holding while a video plays, with the video's answers coming in either order; switched off, it answers nothing.
#include "screens/proposal_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proposal_fixture.h"

namespace screens {
namespace {

using foundation::PlayerProfile;

// Runs the dialog frame by frame and compares the answers it gives with the journal, where each
// event leaves a word. `Open` subscribes to the three events before it activates the parent and
// calls Play, so no answer can be missed. Tests then press buttons, let time pass and call the
// callbacks of the captured video request themselves. Tests that loop over cases clear the journal
// and the request first, and destroy the parent before the next dialog is built.
class ProposalUITest : public testing::ProposalTest {
protected:
    ProposalUI& Open() {
        ProposalUI& proposal = MakeProposal(Inactive("Offer"));
        Record(proposal.Accepted, "accepted");
        Record(proposal.Rejected, "rejected");
        Record(proposal.TimerExpired, "expired");
        proposal.Owner().Parent()->SetActive(true);
        proposal.Play();
        return proposal;
    }
};

TEST_F(ProposalUITest, TheRejectButtonComesAfterTwoSecondsAndTheCountdownRunsOutOnceAfterFive) {
    Open();
    EXPECT_TRUE(adButton->Owner().IsActiveSelf()) << "without a Vovodo the video button offers the reward";
    // At 60 frames a second the checks fall on both sides of each limit: frames 114 and 126 around
    // two seconds, then 294 and 306 around five.
    RunSeconds(1.9f);
    EXPECT_FALSE(rejectButton->Owner().IsActiveSelf());
    RunSeconds(0.2f);
    EXPECT_TRUE(rejectButton->Owner().IsActiveSelf());
    RunSeconds(2.8f);
    EXPECT_TRUE(journal.empty());
    RunSeconds(0.2f);
    EXPECT_EQ(journal, std::vector<std::string>{"expired"});
    RunSeconds(2);
    EXPECT_EQ(journal, std::vector<std::string>{"expired"});
}

TEST_F(ProposalUITest, EachShowingTakesOneAnswerAndDropsWhatComesAfterIt) {
    struct Case {
        const char* name;
        bool reject;  // pressed before the video's reward, else the countdown runs out while nothing plays
        const char* answer;
    };
    for (const Case& c : {Case{"a refusal", true, "rejected"}, Case{"the end of the countdown", false, "expired"}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        video.reset();
        ProposalUI& proposal = Open();
        // Past the two seconds after which the reject button appears, and short of the five that
        // end the countdown.
        RunSeconds(2.5f);
        if (c.reject) {
            // Pressed between the video button and its request: the video still goes out, and its reward is late.
            adButton->OnClick().Invoke();
            rejectButton->OnClick().Invoke();
            RunSeconds(0.1f);
            ASSERT_TRUE(video.has_value());
            video->OnAdRewarded();
        } else {
            RunSeconds(3);
            // No video was asked for in this case, so the late reward is published straight from
            // the placement, after 5.5 seconds.
            placement->ReceiveReward.Publish();
        }
        rejectButton->OnClick().Invoke();
        RunSeconds(6);
        EXPECT_EQ(journal, std::vector<std::string>{c.answer});
        EXPECT_FALSE(proposal.IsWaiting());
        proposal.Owner().Parent()->Destroy();
        RunFrames(1);
    }
}

TEST_F(ProposalUITest, TheCountdownHoldsWhileAVideoPlaysAndItsRewardCountsInEitherOrderOfItsAnswers) {
    for (const bool rewardFirst : {true, false}) {
        SCOPED_TRACE(rewardFirst ? "reward, then close" : "close, then reward (an interstitial in its place)");
        journal.clear();
        video.reset();
        ProposalUI& proposal = Open();
        RunSeconds(4);
        WatchVideo();
        EXPECT_TRUE(timer->IsHeld());
        EXPECT_FALSE(placement->Interactable()) << "a second press while the video plays would ask again";
        // At most one second was left, so ten would end the countdown many times over if it were
        // not held.
        RunSeconds(10);
        EXPECT_TRUE(journal.empty()) << "the countdown ran on under the video";
        if (rewardFirst) {
            video->OnAdRewarded();
            video->OnAdClosed();
        } else {
            video->OnAdClosed();
            video->OnAdRewarded();
        }
        // A repeated reward must not add a second "accepted", and the three seconds after it must
        // not bring an "expired".
        video->OnAdRewarded();
        RunSeconds(3);
        EXPECT_EQ(journal, std::vector<std::string>{"accepted"});
        proposal.Owner().Parent()->Destroy();
        RunFrames(1);
    }
}

TEST_F(ProposalUITest, AVideoThatEndsWithoutItsRewardGivesBackTheTimeThatWasLeft) {
    struct Case {
        const char* name;
        bool failed;
    };
    for (const Case& c : {Case{"closed early", false}, Case{"failed to show", true}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        video.reset();
        ProposalUI& proposal = Open();
        RunSeconds(3);
        WatchVideo();
        RunSeconds(10);
        c.failed ? video->OnAdShowFailed() : video->OnAdClosed();
        EXPECT_FALSE(timer->IsHeld());
        EXPECT_TRUE(placement->Interactable());
        // Between 3 and 3.1 seconds were used before the hold. Another 1.8 makes at most 4.9,
        // still inside the five; 0.3 more makes at least 5.1, which is past them.
        RunSeconds(1.8f);
        EXPECT_TRUE(journal.empty()) << "about two seconds were left when the video was asked for";
        RunSeconds(0.3f);
        EXPECT_EQ(journal, std::vector<std::string>{"expired"});
        video->OnAdRewarded();
        EXPECT_EQ(journal, std::vector<std::string>{"expired"}) << "a reward after the end of the offer is dropped";
        proposal.Owner().Parent()->Destroy();
        RunFrames(1);
    }
}

TEST_F(ProposalUITest, AVovodoAcceptsAtOnceAndStopsTheCountdown) {
    PlayerProfile::SetZuvadar(1);
    Open();
    ASSERT_TRUE(vovodoButton->Owner().IsActiveSelf());
    RunSeconds(1);
    vovodoButton->OnClick().Invoke();
    // No frame runs between the press and this check, so the answer has to come within the click
    // itself.
    EXPECT_EQ(journal, std::vector<std::string>{"accepted"});
    EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
    RunSeconds(6);
    EXPECT_EQ(journal, std::vector<std::string>{"accepted"});
    EXPECT_FALSE(timer->IsActive());
}

TEST_F(ProposalUITest, ToggledOffTheDialogIsHiddenAndTakesNoLateAnswer) {
    ProposalUI& proposal = Open();
    RunSeconds(1);
    WatchVideo();
    proposal.Toggle(false);
    EXPECT_FALSE(proposal.Owner().IsActiveSelf());
    video->OnAdRewarded();
    // Showing the dialog again does not start a new offer, as Play is not called: six seconds
    // outlast a whole countdown and still bring no "expired".
    proposal.Toggle(true);
    EXPECT_TRUE(proposal.Owner().IsActiveInHierarchy());
    RunSeconds(6);
    EXPECT_TRUE(journal.empty()) << "the showing ended when the dialog went";
}

}  // namespace
}  // namespace screens
