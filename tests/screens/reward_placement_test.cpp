// The reward button pair: which button shows for the Vovodo count, the Vovodo path that pays at once, and the
// advertisement path whose request goes out a moment after the press and answers through the widget.
#include "screens/reward_placement.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/graphic.h"
#include "screens_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;

// Each test builds its widget through `Placement()`, which connects the widget's subjects and the
// hub's video request to the inherited `journal`. Comparing the whole journal therefore checks
// which events came, how often and in what order. `AdShown()` and `VovodoShown()` dereference
// pointers that `Placement()` sets, so it has to run first.
class RewardPlacementTest : public testing::ScreensTest {
protected:
    RewardPlacement& Placement(foundation::RVShowReason reason = foundation::RVShowReason::Revive) {
        engine::SceneObject& object = Inactive("Placement");
        _ad = &object.CreateChild("Ad").AddComponent<engine::Button>();
        _vovodo = &object.CreateChild("Vovodo").AddComponent<engine::Button>();
        // The pair starts with the advertisement button up, so a test that has Vovodo in the
        // profile sees the widget itself swap the two.
        _vovodo->Owner().SetActive(false);
        // The component joins an object that is still inactive. Its fields and the recorders below
        // are in place before `SetActive(true)` enables it.
        RewardPlacement& placement = object.AddComponent<RewardPlacement>();
        SetField(placement, "adButton", engine::Ref<engine::Button>(_ad));
        SetField(placement, "vovodoButton", engine::Ref<engine::Button>(_vovodo));
        SetField(placement, "adReason", reason);
        Record(placement.ReceiveReward, "reward");
        Record(placement.AdShow, "adShow");
        Record(placement.AdShowFailed, "failed");
        Record(placement.AdClosed, "closed");
        // The request is copied as well as journaled, so a test can fire its callbacks later, even
        // once the widget is gone. A second request overwrites the first copy.
        Hub::ShowRewardedVideo.Subscribe(nullptr, [this](const foundation::RewardedVideoAdRequest& request) {
            journal.push_back("request");
            lastRequest = request;
        });
        object.SetActive(true);
        return placement;
    }
    bool AdShown() const { return _ad->Owner().IsActiveSelf(); }
    bool VovodoShown() const { return _vovodo->Owner().IsActiveSelf(); }

    engine::Button* _ad = nullptr;
    engine::Button* _vovodo = nullptr;
    std::optional<foundation::RewardedVideoAdRequest> lastRequest;
};

TEST_F(RewardPlacementTest, TheLastVovodoPaysAtOnceAndHandsOverToTheAdvertisementButton) {
    // The count is set before the widget is built, so the right button must show from the first
    // enabling, with no change of the count to prompt it.
    PlayerProfile::SetZuvadar(1);
    RewardPlacement& placement = Placement();
    ASSERT_TRUE(VovodoShown());
    EXPECT_FALSE(AdShown());
    EXPECT_EQ(placement.CurrentButtonTransform(), _vovodo->Owner().GetComponent<engine::RectTransform>());

    int refreshes = 0;
    Hub::ForceRefreshZuvadar.Subscribe(nullptr, [&] { ++refreshes; });
    _vovodo->OnClick().Invoke();
    EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
    EXPECT_EQ(refreshes, 1);
    // The journal holds the reward alone: this path publishes no `AdShow` and sends no video
    // request.
    EXPECT_EQ(journal, (std::vector<std::string>{"reward"}));
    EXPECT_TRUE(AdShown());
    EXPECT_FALSE(VovodoShown());
}

TEST_F(RewardPlacementTest, AHiddenWidgetStaysHiddenAndADisabledOneCatchesUpWhenEnabled) {
    RewardPlacement& placement = Placement();
    placement.Hide();
    PlayerProfile::SetZuvadar(3);
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(VovodoShown());

    // `Show()` has to read the count afresh, since the change to 3 came while the pair was hidden.
    placement.Show();
    EXPECT_TRUE(VovodoShown());
    placement.Owner().SetActive(false);
    PlayerProfile::SetZuvadar(0);  // not followed while disabled
    EXPECT_TRUE(VovodoShown());
    placement.Owner().SetActive(true);
    EXPECT_TRUE(AdShown());
    EXPECT_FALSE(VovodoShown());
}

TEST_F(RewardPlacementTest, TheVideoIsAskedForAMomentAfterThePressAndAnswersThroughTheWidget) {
    Placement(foundation::RVShowReason::Multiplier);
    _ad->OnClick().Invoke();
    EXPECT_EQ(journal, (std::vector<std::string>{"adShow"}));
    RunFrames(4);  // 0.067 s of game time
    ASSERT_TRUE(lastRequest);
    EXPECT_EQ(journal, (std::vector<std::string>{"adShow", "request"}));
    EXPECT_EQ(lastRequest->ShowReason, foundation::RVShowReason::Multiplier);
    EXPECT_FALSE(lastRequest->TrackSpecificShow);
    // The test plays the advertisement layer and calls the answers by hand; each must come out
    // once on the widget's matching subject.
    lastRequest->OnAdRewarded();
    lastRequest->OnAdClosed();
    lastRequest->OnAdShowFailed();
    EXPECT_EQ(journal, (std::vector<std::string>{"adShow", "request", "reward", "closed", "failed"}));
}

TEST_F(RewardPlacementTest, TwoPressesAMomentApartSendTwoRequests) {
    // The widget counts nothing: a holder that wants one video at a time locks the pair on AdShow.
    Placement();
    _ad->OnClick().Invoke();
    // One frame of 0.01 s is shorter than the delay, so the second press comes while the first
    // request is still pending. It neither cancels nor replaces it.
    RunFrames(1, 0.01f);
    _ad->OnClick().Invoke();
    RunFrames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"adShow", "adShow", "request", "request"}));
}

TEST_F(RewardPlacementTest, AWidgetDisabledBeforeTheRequestSendsNoneAndAGoneWidgetDropsLateAnswers) {
    RewardPlacement& placement = Placement();
    _ad->OnClick().Invoke();
    // A single frame leaves the request pending when the widget is disabled. The six frames after
    // that exceed the four that are enough to send one in the test above.
    RunFrames(1);
    placement.Owner().SetActive(false);
    RunFrames(6);
    EXPECT_EQ(journal, (std::vector<std::string>{"adShow"}));

    // Enabling the widget again does not revive the dropped request: the final journal has two
    // `adShow` entries but one `request`.
    placement.Owner().SetActive(true);
    _ad->OnClick().Invoke();
    RunFrames(4);
    ASSERT_TRUE(lastRequest);
    // `lastRequest` is the fixture's own copy, so its callback can still be called after this. The
    // call must do nothing, and no `reward` joins the journal.
    placement.Owner().Destroy();
    RunFrames(1);
    lastRequest->OnAdRewarded();  // the layer may answer after the screen is gone
    EXPECT_EQ(journal, (std::vector<std::string>{"adShow", "adShow", "request"}));
}

}  // namespace
}  // namespace screens
