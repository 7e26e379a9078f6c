// The lobby tutorials of the daily bonus and the journey: the wait before the level check, the level they show at,
// the features started without them past it (both daily flags), their markers step by step with the close button
// off, the start and finish events (the journey's with the hour of the take), a repeated showing that still counts
// one tap once, and a reward taken (or waiting for its popup) before the tutorial led to it, which starts the feature
// without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ui/widgets.h"
#include "metagame/rewards/journey_fixture.h"
#include "metagame/rewards/rewards_manager.h"
#include "metagame/tutorials/daily_bonus_tutorial.h"
#include "metagame/tutorials/journey_rewards_tutorial.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::testing::SetField;
using Parameters = std::vector<std::pair<std::string, std::string>>;

// Plays the two lobby tutorials by clicking their buttons and publishing level loads, and reads
// the outcome from marker flags, the profile's activation flags and the recorded events. MakeDaily
// and MakeJourney build a tutorial on an inactive object, fill in its fields and then switch it
// on. ReachTutorial lets the start wait run out and publishes a load, at which the tutorial
// compares its level with the profile's, so a test sets the level index before that. From there
// each tap moves the tutorial one step on, and the next marker follows after a short delay.
class RewardTutorialsTest : public testing::JourneyTest {
protected:
    engine::Button& MakeButton(const std::string& name) {
        engine::SceneObject& object = Canvas().CreateChild(name);
        object.AddComponent<engine::RectTransform>().SetSizeDelta({200, 120});
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    engine::SceneObject& MakeMarker(const std::string& name) {
        engine::SceneObject& object = Canvas().CreateChild(name);
        object.AddComponent<engine::RectTransform>();
        object.SetActive(false);
        return object;
    }
    // Made once, in the persistent scene, so that loading another scene would not take the buttons
    // and markers with it.
    engine::SceneObject& Canvas() {
        if (!_canvas) {
            engine::SceneObject& canvas = engine::Scenes::Persistent().CreateObject("TutorialCanvas");
            canvas.AddComponent<engine::RectTransform>();
            canvas.AddComponent<engine::Canvas>();
            _canvas = &canvas;
        }
        return *_canvas;
    }

    /// The shared fields: the popup's close button, the lobby button, the take button and their markers.
    template <class T>
    T& SetCommon(T& tutorial) {
        // Each call replaces these members. In a test with two tutorials they belong to the one
        // made last, so the order of MakeDaily and MakeJourney decides whose marker openMarker is.
        closeBtn = &MakeButton("Close");
        openBtn = &MakeButton("Open");
        takeBtn = &MakeButton("Take");
        openMarker = &MakeMarker("OpenMarker");
        takeMarker = &MakeMarker("TakeMarker");
        SetField(tutorial, "closeBtn", engine::Ref<engine::Button>(closeBtn));
        SetField(tutorial, "openBtn", engine::Ref<engine::Button>(openBtn));
        SetField(tutorial, "openBtnTrackUI", engine::Ref<engine::SceneObject>(openMarker));
        SetField(tutorial, "takeBtn", engine::Ref<engine::Button>(takeBtn));
        SetField(tutorial, "takeBtnTrackUI", engine::Ref<engine::SceneObject>(takeMarker));
        return tutorial;
    }

    DailyBonusTutorial& MakeDaily() {
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("DailyTutorial");
        // Stays off until the last field is set, so that the tutorial does not wake with an empty
        // button or marker.
        object.SetActive(false);
        DailyBonusTutorial& tutorial = SetCommon(object.AddComponent<DailyBonusTutorial>());
        dayBtn = &MakeButton("Day");
        dayMarker = &MakeMarker("DayMarker");
        SetField(tutorial, "dayItemBtn", engine::Ref<engine::Button>(dayBtn));
        SetField(tutorial, "dayItemTrackUI", engine::Ref<engine::SceneObject>(dayMarker));
        object.SetActive(true);
        return tutorial;
    }

    JourneyRewardsTutorial& MakeJourney() {
        // The popup comes first, since the tutorial's fields point at its close button, its first
        // row and that row's free item.
        JourneyRewardsPopup& journey = MakePopup();
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("JourneyTutorial");
        object.SetActive(false);
        // SetCommon fills closeBtn and openBtn with plain buttons, and the lines below replace
        // them. Tests of the journey therefore click Button().Button() and look up the popup's
        // close button instead of using those two members.
        JourneyRewardsTutorial& tutorial = SetCommon(object.AddComponent<JourneyRewardsTutorial>());
        // The popup's own buttons, as the scene points the tutorial at them.
        SetField(
            tutorial, "closeBtn",
            engine::Ref<engine::Button>(journey.Owner().Find("Root/Frame/ClosePopup")->GetComponent<engine::Button>()));
        SetField(tutorial, "openBtn", engine::Ref<engine::Button>(&Button().Button()));
        SetField(tutorial, "journeyRewardsPopup", engine::Ref<JourneyRewardsPopup>(&journey));
        SetField(tutorial, "rewardRow", engine::Ref<JourneyRewardRow>(&Row(0)));
        SetField(tutorial, "rewardItem", engine::Ref<JourneyRewardItem>(&Row(0).FreeRewardItem()));
        engine::SceneObject& marker = MakeMarker("RowMarker");
        auto& track = marker.AddComponent<foundation::TrackTargetUI>();
        SetField(track, "markerParent",
                 engine::Ref<engine::RectTransform>(Canvas().GetComponent<engine::RectTransform>()));
        SetField(track, "targetMarker",
                 engine::Ref<engine::RectTransform>(marker.GetComponent<engine::RectTransform>()));
        rowMarker = &marker;
        SetField(tutorial, "rewardItemTrackUI", engine::Ref<foundation::TrackTargetUI>(&track));
        object.SetActive(true);
        return tutorial;
    }

    /// The start wait and a level load at the tutorial's level.
    void ReachTutorial() {
        // A tenth of a second over the wait, so that it has surely ended; a load published during
        // it would not show the tutorial.
        Seconds(RewardFeatureTutorial::kDefaultRemoteConfigTimeout + 0.1);
        Hub::LevelLoadingCompleted.Publish({});
    }

    engine::Button* closeBtn = nullptr;
    engine::Button* openBtn = nullptr;
    engine::Button* takeBtn = nullptr;
    engine::Button* dayBtn = nullptr;
    engine::SceneObject* openMarker = nullptr;
    engine::SceneObject* takeMarker = nullptr;
    engine::SceneObject* dayMarker = nullptr;
    engine::SceneObject* rowMarker = nullptr;

private:
    engine::SceneObject* _canvas = nullptr;
};

TEST_F(RewardTutorialsTest, TheDailyTutorialWaitsThreeSecondsThenShowsWhenItsLevelLoads) {
    PlayerProfile::SetVisualLevelIndex(3);
    MakeDaily();
    // The load comes at 1 s and the check at 1 + 1.9 = 2.9 s, just inside the three seconds.
    Seconds(1);
    Hub::LevelLoadingCompleted.Publish({});
    Seconds(1.9);
    EXPECT_FALSE(openMarker->IsActiveSelf()) << "a level loaded during the wait shows nothing";
    EXPECT_TRUE(Named(DailyBonusTutorial::kStartEvent).empty());
    ReachTutorial();
    EXPECT_TRUE(openMarker->IsActiveSelf());
    EXPECT_EQ(Named(DailyBonusTutorial::kStartEvent).size(), 1u);
    // Showing the tutorial does not start the feature; that comes with the tap on the day.
    EXPECT_FALSE(PlayerProfile::DailyRewardsActivated());
}

TEST_F(RewardTutorialsTest, BeforeItsLevelATutorialWaitsForIt) {
    PlayerProfile::SetVisualLevelIndex(2);
    MakeDaily();
    ReachTutorial();
    EXPECT_FALSE(openMarker->IsActiveSelf());
    // The level is read anew when a level loads, and the start wait is not repeated: the marker is
    // on as soon as the load is published.
    PlayerProfile::SetVisualLevelIndex(3);
    Hub::LevelLoadingCompleted.Publish({});
    EXPECT_TRUE(openMarker->IsActiveSelf());
}

TEST_F(RewardTutorialsTest, PastTheirLevelsTheFeaturesStartWithoutTheTutorials) {
    // The daily tutorial belongs to index 3 and the journey's to index 4, so index 5 is past both.
    PlayerProfile::SetVisualLevelIndex(5);
    MakeDaily();
    MakeJourney();
    ReachTutorial();
    EXPECT_TRUE(PlayerProfile::DailyRewardsActivated());
    EXPECT_TRUE(PlayerProfile::ProgressRewardsActivated()) << "the progress chests start with the calendar";
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().Activated);
    EXPECT_FALSE(openMarker->IsActiveSelf());
    // Features started this way send neither a start nor a finish event.
    EXPECT_TRUE(events.empty());
}

TEST_F(RewardTutorialsTest, AtTheDailyLevelTheJourneyWaitsForItsOwn) {
    // Index 4 is past the daily level but is the journey's own, so the same load starts the
    // calendar at once and leaves the journey for its tutorial to start.
    PlayerProfile::SetVisualLevelIndex(4);
    MakeJourney();
    DailyBonusTutorial& daily = MakeDaily();
    ReachTutorial();
    EXPECT_TRUE(PlayerProfile::DailyRewardsActivated());
    EXPECT_FALSE(daily.IsShown());
    EXPECT_FALSE(PlayerProfile::JourneyRewardsProgress().Activated);
}

TEST_F(RewardTutorialsTest, TheDailyTutorialLeadsFromTheButtonToTheDayToTheTake) {
    PlayerProfile::SetVisualLevelIndex(3);
    DailyBonusTutorial& tutorial = MakeDaily();
    ReachTutorial();
    // The time is counted from the showing to the tap on the day: 12 + 0.4 + 0.2 = 12.6 seconds,
    // sent as 13. The journey test below sends 0.6 + 0.6 = 1.2 as 1, so the value is rounded to
    // the nearest second.
    Seconds(12);
    openBtn->Click();
    EXPECT_FALSE(openMarker->IsActiveSelf());
    EXPECT_FALSE(closeBtn->Interactable());
    // Together with the next wait this brackets the delay of the day marker: still off after 0.4
    // s, on after 0.6 s.
    Seconds(0.4);
    EXPECT_FALSE(dayMarker->IsActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(dayMarker->IsActiveSelf());

    dayBtn->Click();
    EXPECT_FALSE(dayMarker->IsActiveSelf());
    EXPECT_TRUE(PlayerProfile::DailyRewardsActivated());
    EXPECT_TRUE(PlayerProfile::ProgressRewardsActivated());
    const std::vector<testing::SentEvent> finished = Named(DailyBonusTutorial::kFinishEvent);
    ASSERT_EQ(finished.size(), 1u) << "the finish comes with the day, before its reward is taken";
    EXPECT_EQ(finished[0].parameters, (Parameters{{"time_completed", "13"}}));
    Seconds(0.6);
    EXPECT_TRUE(takeMarker->IsActiveSelf());

    int completed = 0;
    // Subscribed after the tap on the day, so the one completion it counts comes from the tap on
    // take.
    Hub::DailyBonusTutorialCompleted.Subscribe(nullptr, [&] { ++completed; });
    takeBtn->Click();
    EXPECT_FALSE(takeMarker->IsActiveSelf());
    // The close button, off since the open tap, is given back here; otherwise the player could not
    // leave the popup with it.
    EXPECT_TRUE(closeBtn->Interactable());
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_EQ(completed, 1);
    // Done for good: neither the buttons nor a later load bring it back.
    dayBtn->Click();
    takeBtn->Click();
    Hub::LevelLoadingCompleted.Publish({});
    EXPECT_EQ(Named(DailyBonusTutorial::kFinishEvent).size(), 1u);
    EXPECT_EQ(Named(DailyBonusTutorial::kStartEvent).size(), 1u);
    EXPECT_EQ(completed, 1);
}

TEST_F(RewardTutorialsTest, ALevelLoadedAgainBeforeTheOpenTapStillCountsEachTapOnce) {
    PlayerProfile::SetVisualLevelIndex(3);
    MakeDaily();
    ReachTutorial();
    Hub::LevelLoadingCompleted.Publish({});
    EXPECT_EQ(Named(DailyBonusTutorial::kStartEvent).size(), 2u);
    // The second showing sends its start event again but must not add a second listener to the
    // button, or one tap would be handled twice.
    EXPECT_EQ(openBtn->OnClick().ListenerCount(), 1u);
    openBtn->Click();
    Seconds(0.6);
    dayBtn->Click();
    Seconds(0.6);
    takeBtn->Click();
    EXPECT_EQ(Named(DailyBonusTutorial::kFinishEvent).size(), 1u);
    EXPECT_TRUE(closeBtn->Interactable());
}

TEST_F(RewardTutorialsTest, TheJourneyTutorialHoldsTheListStillAndFinishesAtTheTakeWithItsHour) {
    // The hour is sent without its minutes: 09:41 becomes 09:00, where rounding would give 10:00.
    clock.now = 1772444460;  // 2026-03-02 09:41 UTC
    PlayerProfile::SetVisualLevelIndex(4);
    JourneyRewardsTutorial& tutorial = MakeJourney();
    ReachTutorial();
    ASSERT_TRUE(Button().Owner().IsActiveSelf());
    ASSERT_TRUE(openMarker->IsActiveSelf());
    EXPECT_EQ(Named(JourneyRewardsTutorial::kStartEvent).size(), 1u);
    auto& scroll = *popup->Owner().Find("Root/Frame/List")->GetComponent<engine::ScrollRect>();

    // One click both opens the popup and moves the tutorial on, which holds the list still so that
    // the row stays under its marker.
    Button().Button().Click();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_FALSE(scroll.IsEnabled());
    Seconds(0.6);
    ASSERT_TRUE(rowMarker->IsActiveSelf());
    const engine::Rect cell = Row(0).FreeRewardItem().Owner().GetComponent<engine::RectTransform>()->CanvasRect();
    const engine::Rect marker = rowMarker->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_NEAR(marker.Center().x, cell.Center().x, 1);
    EXPECT_NEAR(marker.Center().y, cell.Center().y, 1);

    Row(0).FreeRewardItem().Button()->Click();
    EXPECT_FALSE(rowMarker->IsActiveSelf());
    EXPECT_EQ(requests.size(), 1u) << "the row's own handler asked for the reward first";
    // Unlike the daily calendar, which starts with the tap on the day, the journey is not
    // activated until the take.
    EXPECT_FALSE(PlayerProfile::JourneyRewardsProgress().Activated);
    EXPECT_FALSE(scroll.IsEnabled());
    Seconds(0.6);
    EXPECT_TRUE(takeMarker->IsActiveSelf());

    takeBtn->Click();
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().Activated);
    EXPECT_TRUE(scroll.IsEnabled());
    EXPECT_FALSE(tutorial.IsShown());
    const std::vector<testing::SentEvent> finished = Named(JourneyRewardsTutorial::kFinishEvent);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].parameters, (Parameters{{"time_completed", "1"}, {"time_activation", "09:00"}}));
}

TEST_F(RewardTutorialsTest, AJourneyRewardTakenBeforeTheTutorialStartsTheJourneyWithoutIt) {
    PlayerProfile::SetVisualLevelIndex(4);
    MakeJourney();
    popup->Show();
    Row(0).FreeRewardItem().OnClick();
    // Completes the request, so the reward is taken before the start wait ends and the tutorial
    // checks for it.
    TakeRequest();
    popup->OnCloseBtnClicked();
    ReachTutorial();
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().Activated);
    EXPECT_FALSE(openMarker->IsActiveSelf());
    EXPECT_TRUE(Named(JourneyRewardsTutorial::kStartEvent).empty());
    Button().Button().Click();
    EXPECT_TRUE(popup->Owner().Find("Root/Frame/ClosePopup")->GetComponent<engine::Button>()->Interactable());
}

TEST_F(RewardTutorialsTest, AJourneyRewardWaitingForItsPopupCountsAsTaken) {
    PlayerProfile::SetVisualLevelIndex(4);
    MakeJourney();
    // Opened during the start wait: the coin popup waits when the tutorial would show.
    popup->Show();
    // TakeRequest is not called, so the reward is asked for but still waiting. If that did not
    // count as taken, the tutorial would lead to a reward already asked for.
    Row(0).FreeRewardItem().OnClick();
    ReachTutorial();
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().Activated);
    EXPECT_FALSE(openMarker->IsActiveSelf());
    EXPECT_TRUE(Named(JourneyRewardsTutorial::kStartEvent).empty());
}

TEST_F(RewardTutorialsTest, AJourneyRewardTakenAfterTheShowingEndsTheTutorialAtTheOpenTap) {
    PlayerProfile::SetVisualLevelIndex(4);
    JourneyRewardsTutorial& tutorial = MakeJourney();
    ReachTutorial();
    ASSERT_TRUE(openMarker->IsActiveSelf());
    // Opened directly and not by the lobby button, so the tutorial, already showing, does not get
    // its open tap yet.
    popup->Show();
    Row(0).FreeRewardItem().OnClick();
    TakeRequest();
    popup->OnCloseBtnClicked();

    // The tutorial's first tap. It has to look again whether the reward is taken, and then starts
    // the journey and ends, leaving the close button and the list usable.
    Button().Button().Click();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_TRUE(popup->Owner().Find("Root/Frame/ClosePopup")->GetComponent<engine::Button>()->Interactable())
        << "the popup can be left";
    EXPECT_TRUE(popup->Owner().Find("Root/Frame/List")->GetComponent<engine::ScrollRect>()->IsEnabled());
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().Activated);
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_FALSE(openMarker->IsActiveSelf());
    // Longer than the delay of a step's marker, so a row marker still on its way would be on by
    // now.
    Seconds(0.6);
    EXPECT_FALSE(rowMarker->IsActiveSelf()) << "nothing points at the taken row";
    EXPECT_TRUE(Named(JourneyRewardsTutorial::kFinishEvent).empty());
}

TEST_F(RewardTutorialsTest, ADailyRewardTakenBeforeTheTutorialStartsBothFeaturesWithoutIt) {
    PlayerProfile::SetVisualLevelIndex(3);
    engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("RewardsManager");
    object.SetActive(false);
    RewardsManager& manager = object.AddComponent<RewardsManager>();
    SetField(manager, "config", rewardsConfig);
    SetField(manager, "handList", handList);
    object.SetActive(true);
    // Initialized directly, with no launcher, because the daily service has to give its first
    // reward before the tutorial is made.
    manager.Initialize();
    manager.DailyRewardsService().CollectReward(rewardsConfig->DailyRewards().front());
    MakeDaily();
    int completed = 0;
    // Subscribed before ReachTutorial, because the completion is published while the load is
    // handled.
    Hub::DailyBonusTutorialCompleted.Subscribe(nullptr, [&] { ++completed; });
    ReachTutorial();
    EXPECT_TRUE(PlayerProfile::DailyRewardsActivated());
    EXPECT_TRUE(PlayerProfile::ProgressRewardsActivated());
    EXPECT_EQ(completed, 1) << "the calendar started in this session";
    EXPECT_FALSE(openMarker->IsActiveSelf());
    EXPECT_TRUE(Named(DailyBonusTutorial::kStartEvent).empty());
}

}  // namespace
}  // namespace metagame
