// The reminders: what a pause schedules and a resume cancels, the journey reminder's waking hours, the events of a
// start from a notification and of the previous run, the permission request and the one report of a switch-off.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/preferences.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "platform/notification_service.h"
#include "platform/service_settings.h"
#include "store/notifications/notifications_fixture.h"

namespace store {
namespace {

using engine::Preferences;
using foundation::PlayerProfile;
using testing::Json;
using testing::NotificationsTest;
using testing::SentEvent;

// In the cases below, fire times from 08:00 up to but not including 22:00 are expected in kSound
// and the rest in kSilent, whichever reminder it is.
constexpr const char* kSilent = "MorningChannel";
constexpr const char* kSound = "DefaultChannel";

// Pausing at 21:55 puts three reminders at night and two in the ringing hours, so one pause covers
// both channels. The short notice comes 10 minutes after the pause and the long one 2 hours after
// it.
TEST_F(NotificationsTest, APauseSchedulesFiveRemindersInTheirChannelsAndAResumeCancelsThem) {
    // An offset other than zero tells local time from UTC. With zero, the fireTimeUtc check below
    // would pass even if local time were stored as the instant.
    clock.offset = 3600;
    At("2026-03-02T14:30:00");
    Launch();
    // The last journey reward was just taken; the next one, eight hours away, is due at 22:30.
    auto& progress = PlayerProfile::JourneyRewardsProgress();
    // The progress is a reference into the profile, so these writes are what the pause reads. A
    // copy would leave the profile unchanged and no journey reminder would come.
    progress.CurrentRewardIndex = 14;
    progress.LastRewardTime = static_cast<int64_t>(clock.now);
    // The clock stops 35 minutes before the reward opens at 22:30. That falls outside the waking
    // hours, so the journey reminder moves to 08:00 the next day.
    Advance(7 * 3600 + 25 * 60);  // 21:55
    Pause();

    struct Expected {
        const char* id;
        const char* fireTime;
        const char* channel;
        const char* largeIcon;
    };
    // Rows are compared by index, so their order counts: ascending fire time. The evening row
    // falls on 3 March because 20:00 had already passed at 21:55, and it is the only one with a
    // large icon.
    const Expected expected[] = {
        {"short_time_X_after_session_notice", "2026-03-02T22:05:00", kSilent, ""},
        {"long_time_X_after_session_notice", "2026-03-02T23:55:00", kSilent, ""},
        {"morning_X_notice", "2026-03-03T06:00:00", kSilent, ""},
        {"Journey_unlock_notice", "2026-03-03T08:00:00", kSound, ""},
        {"evening_X_notice", "2026-03-03T20:00:00", kSound, "icon_evening"},
    };
    const Json scheduled = Scheduled();
    // The loop indexes expected by the size of scheduled, so a differing size must stop the test
    // here, before it reads past the array.
    ASSERT_EQ(scheduled.size(), std::size(expected)) << scheduled.dump(1);
    for (size_t i = 0; i < scheduled.size(); ++i) {
        const Json& notification = scheduled[i];
        EXPECT_EQ(notification["intentData"], expected[i].id);
        EXPECT_EQ(notification["fireTime"], expected[i].fireTime) << expected[i].id;
        EXPECT_EQ(notification["channel"], expected[i].channel) << expected[i].id;
        EXPECT_EQ(notification["largeIcon"], expected[i].largeIcon) << expected[i].id;
        EXPECT_EQ(notification["smallIcon"], "icon_small");
        EXPECT_EQ(notification["title"], "Scrapstorm");
        EXPECT_EQ(notification["style"], 2) << "big text";
    }
    // Index 0 is the short notice and index 4 the evening one, as ordered in the table above.
    EXPECT_EQ(scheduled[0]["text"], "Robots' attack on earth is still on! Come and help your fellow humans!");
    EXPECT_EQ(scheduled[4]["text"], "Come and help us! Robots are coming!");
    // The tray keeps UTC instants; local time runs an hour ahead.
    EXPECT_EQ(scheduled[0]["fireTimeUtc"], static_cast<int64_t>(clock.now) + 600);
    // The fire times the opened events measure from, one form whatever the phone's language.
    EXPECT_EQ(Preferences::GetString(NotificatonsEventsTracker::kShortTimeNoticeFireTime), "2026-03-02T22:05:00");
    // The pause writes these texts to the preferences, where a later run finds them after the
    // process is gone. They hold local time, as fireTime does.
    EXPECT_EQ(Preferences::GetString(NotificatonsEventsTracker::kEveningNoticeFireTime), "2026-03-03T20:00:00");
    EXPECT_EQ(Preferences::GetString(NotificatonsEventsTracker::kJourneyUnlockNoticeFireTime), "2026-03-03T08:00:00");

    // A resume both empties the tray's schedule and clears the flag of the sheduler. Checking only
    // one would miss the two drifting apart.
    Resume();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_FALSE(sheduler->NotificationsSheduled());
    // Cancelling removes the notifications but not the channels: both are still registered after
    // the resume.
    const Json channels = Tray()["channels"];
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0]["importance"], 4);
    EXPECT_EQ(channels[1]["importance"], 2);
    EXPECT_EQ(channels[1]["group"], "MainGroup");
    EXPECT_EQ(channels[1]["lockScreenVisibility"], 1);
}

// There is no resume between the two pauses, so the second has to replace the first one's set. If
// it only added to it, the tray would hold eight reminders.
TEST_F(NotificationsTest, PausingTwiceAtTheEveningTimeLeavesOneSetWithTheEveningTomorrow) {
    At("2026-03-02T20:00:00");
    Launch();
    Pause();
    // The checks follow the second pause, at 20:01, so the delays count from there: 20:01 plus 10
    // minutes is 20:11, and plus 2 hours is 22:01. The evening time has passed and moves to the
    // next day.
    Advance(60);
    Pause();
    const Json scheduled = Scheduled();
    // The four are the short, long, morning and evening notices.
    ASSERT_EQ(scheduled.size(), 4u) << "a new player's journey has nothing to announce: " << scheduled.dump(1);
    EXPECT_EQ(ScheduledNotice("evening_X_notice")["fireTime"], "2026-03-03T20:00:00");
    EXPECT_EQ(ScheduledNotice("short_time_X_after_session_notice")["fireTime"], "2026-03-02T20:11:00");
    // A reminder after leaving rings before 22:00 and comes silently from then on.
    EXPECT_EQ(ScheduledNotice("short_time_X_after_session_notice")["channel"], kSound);
    EXPECT_EQ(ScheduledNotice("long_time_X_after_session_notice")["fireTime"], "2026-03-02T22:01:00");
    EXPECT_EQ(ScheduledNotice("long_time_X_after_session_notice")["channel"], kSilent);
    Resume();

    // The morning edge of the ringing hours, and the evening and morning times as the remote values give them (a
    // text that does not read keeps that reminder's own default).
    struct Case {
        // A row gives the moment of the pause and the one notice to look at; the other notices of
        // that pause are not checked.
        const char* paused;
        // Both texts are set or both are nullptr, since the loop tests only this one before it
        // passes the two on.
        const char* evening;  ///< the remote texts, nullptr: the defaults
        const char* morning;
        const char* id;
        const char* fireTime;
        const char* channel;
    };
    // 07:45 plus 10 minutes is 07:55, still silent, while 07:50 gives 08:00, which already rings,
    // so the lower edge is inclusive. 05:59 plus 2 hours is 07:59, silent again. For pauses at
    // noon the evening falls on the same day and the morning on the next. The text "six" does not
    // read, so the morning stays at 06:00.
    const Case cases[] = {
        {"2026-03-03T07:45:00", nullptr, nullptr, "short_time_X_after_session_notice", "2026-03-03T07:55:00", kSilent},
        {"2026-03-03T07:50:00", nullptr, nullptr, "short_time_X_after_session_notice", "2026-03-03T08:00:00", kSound},
        {"2026-03-03T05:59:00", nullptr, nullptr, "long_time_X_after_session_notice", "2026-03-03T07:59:00", kSilent},
        {"2026-03-03T12:00:00", "8 PM", "07:15", "evening_X_notice", "2026-03-03T20:00:00", kSound},
        {"2026-03-03T12:00:00", "8 PM", "07:15", "morning_X_notice", "2026-03-04T07:15:00", kSilent},
        {"2026-03-03T12:00:00", "21:30", "six", "evening_X_notice", "2026-03-03T21:30:00", kSound},
        {"2026-03-03T12:00:00", "21:30", "six", "morning_X_notice", "2026-03-04T06:00:00", kSilent},
    };
    for (const Case& c : cases) {
        // Without the reset, the values a previous row applied would still be in force for a row
        // that expects the defaults.
        foundation::CustomRemoteConfigValues::Reset();
        if (c.evening)
            ApplyRemoteValues({{"evening_X_notice_time", c.evening}, {"morning_X_notice_time", c.morning}});
        At(c.paused);
        Pause();
        const Json notice = ScheduledNotice(c.id);
        EXPECT_EQ(notice.value("fireTime", "none"), c.fireTime) << c.id << " paused at " << c.paused;
        EXPECT_EQ(notice.value("channel", "none"), c.channel) << c.id << " paused at " << c.paused;
        // Cancels this row's set, so that the next row starts with an empty schedule.
        Resume();
    }
}

// The due time is the last reward's time plus the wait of the current index. A due time outside
// the waking hours moves to the next 08:00, and one already past gives no reminder.
TEST_F(NotificationsTest, TheJourneyReminderComesOnlyForAFutureRewardAndInWakingHours) {
    struct Case {
        const char* now;
        int32_t index;
        bool justTaken;         ///< the previous reward was taken now, else long ago (the reward is open already)
        const char* announced;  ///< nullptr: no journey reminder
    };
    // Reward 14 opens eight hours after the previous one; rewards 0 and 1 a minute after.
    const Case cases[] = {
        {"2026-03-02T21:30:00", 14, true, "2026-03-03T08:00:00"},
        {"2026-03-02T14:30:00", 14, true, "2026-03-03T08:00:00"},
        {"2026-03-02T14:00:00", 14, true, "2026-03-02T22:00:00"},
        {"2026-03-02T12:00:00", 14, true, "2026-03-02T20:00:00"},
        {"2026-03-02T12:00:00", 0, true, nullptr},
        {"2026-03-02T12:00:00", 1, true, nullptr},
        {"2026-03-02T12:00:00", 14, false, nullptr},
        {"2026-03-02T12:00:00", 15, true, nullptr},
    };
    At("2026-03-02T12:00:00");
    Launch();
    for (const Case& c : cases) {
        At(c.now);
        auto& progress = PlayerProfile::JourneyRewardsProgress();
        progress.CurrentRewardIndex = c.index;
        // Zero puts the previous reward at the start of the epoch, so its eight hours ended long
        // ago and the reward is open already.
        progress.LastRewardTime = c.justTaken ? static_cast<int64_t>(clock.now) : 0;
        Pause();
        // The lookup gives a null value when no such notice is scheduled, which is what the rows
        // without an announced time expect.
        const Json reminder = ScheduledNotice("Journey_unlock_notice");
        if (c.announced)
            EXPECT_EQ(reminder.value("fireTime", "none"), c.announced) << c.now << " index " << c.index;
        else
            EXPECT_TRUE(reminder.is_null()) << c.now << " index " << c.index << ": " << reminder.dump();
        Resume();
    }
}

// The delay is the start's time minus the fire time the earlier run saved at its pause, sent as
// text in whole minutes. An early start gives a negative number.
TEST_F(NotificationsTest, AStartFromANotificationReportsHowManyMinutesAfterItsFireTimeItWasTapped) {
    struct Case {
        const char* tapped;
        const char* opened;
        const char* event;
        const char* timeToOpen;
    };
    // The evening reminder fires at 20:00 and the short one at 12:10, after a pause at 12:00.
    const Case cases[] = {
        {"evening_X_notice", "2026-03-02T20:07:29", "evening_notice", "7"},
        {"evening_X_notice", "2026-03-02T20:07:30", "evening_notice", "8"},
        {"evening_X_notice", "2026-03-02T20:06:30", "evening_notice", "6"},
        {"evening_X_notice", "2026-03-02T19:50:00", "evening_notice", "-10"},
        {"short_time_X_after_session_notice", "2026-03-02T12:40:00", "short_time_after_session_notice", "30"},
        {"long_time_X_after_session_notice", "2026-03-02T14:00:00", "long_time_after_session_notice", "0"},
        {"morning_X_notice", "2026-03-03T06:01:00", "morning_notice", "1"},
    };
    for (const Case& c : cases) {
        At("2026-03-02T12:00:00");
        Launch();
        // The pause has to come before the kill, because it is what saves the fire times that the
        // second launch measures from.
        Pause();
        Kill();
        // Drops what the first run sent, so the count below belongs to the second start alone.
        events.clear();
        At(c.opened);
        // Must be merged before the launch, since the start is when the opening notification is
        // looked up.
        platform::ServiceSettings::Merge(Json{{"notifications", {{"openedFrom", c.tapped}}}}.dump());
        Launch();
        const std::vector<SentEvent> opened = Named(c.event);
        ASSERT_EQ(opened.size(), 1u) << c.tapped << " at " << c.opened;
        // The comparison covers the order of the parameters as well as their names.
        EXPECT_EQ(opened[0].Names(), (std::vector<std::string>{"level_number", "time_to_open"}));
        EXPECT_EQ(opened[0].Value("level_number"), "1");
        EXPECT_EQ(opened[0].Value("time_to_open"), c.timeToOpen) << c.tapped << " at " << c.opened;
        EXPECT_TRUE(Scheduled().empty()) << "the start cancels what the previous run left";
        Kill();
        // Takes openedFrom away again. Otherwise the next row's first launch would count as a
        // start from this row's notification.
        platform::ServiceSettings::Reset();
    }
}

// Two parts share one profile: first a start from the journey reminder, then two restarts that
// show how an unknown name travels to the following run.
TEST_F(NotificationsTest, TheJourneyReminderNamesTheRewardAndAnUnknownNotificationIsOnlyRemembered) {
    At("2026-03-02T12:00:00");
    Launch();
    auto& progress = PlayerProfile::JourneyRewardsProgress();
    progress.CurrentRewardIndex = 14;
    progress.LastRewardTime = static_cast<int64_t>(clock.now);
    Pause();
    Kill();
    events.clear();
    // The reward taken at 12:00 makes the next one due at 20:00, within the waking hours, so the
    // reminder is not moved and the tap comes 3 minutes after it.
    At("2026-03-02T20:03:00");
    platform::ServiceSettings::Merge(R"({"notifications": {"openedFrom": "Journey_unlock_notice"}})");
    Launch();
    const std::vector<SentEvent> journeyOpened = Named("Journey_unlock_notice");
    ASSERT_EQ(journeyOpened.size(), 1u);
    EXPECT_EQ(journeyOpened[0].Names(), (std::vector<std::string>{"level_number", "journey_reward", "time_to_open"}));
    // The name counts rewards from one, so index 14 is sent as reward_15.
    EXPECT_EQ(journeyOpened[0].Value("journey_reward"), "reward_15");
    EXPECT_EQ(journeyOpened[0].Value("time_to_open"), "3");

    // A notification the game does not know sends nothing, and the next run's session names it.
    platform::ServiceSettings::Merge(R"({"notifications": {"openedFrom": "spring_sale"}})");
    events.clear();
    // This run starts from the unknown notification and keeps its name. Its own session_time event
    // describes the run before it, so the name cannot be seen there yet.
    RestartAfterPause();
    // The second restart is an ordinary start. The name in its session event can therefore only
    // come from what the run before it stored.
    platform::ServiceSettings::Merge(R"({"notifications": {"openedFrom": null}})");
    const size_t opened = Named("evening_notice").size() + Named("Journey_unlock_notice").size() +
                          Named("short_time_after_session_notice").size();
    EXPECT_EQ(opened, 0u);
    // The first restart sent a session_time of its own; without clearing, the single event
    // expected below would be two.
    events.clear();
    RestartAfterPause();
    const std::vector<SentEvent> session = Named("session_time");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0].Value("push_notification"), "1");
    EXPECT_EQ(session[0].Value("notification_name"), "spring_sale");
}

TEST_F(NotificationsTest, TheSecondStartReportsTheFirstRunsLengthTimeInTheBackgroundIncluded) {
    Launch();
    EXPECT_TRUE(Named("session_time").empty()) << "the first launch has no previous run";
    // 40 s of play, ten minutes in the background, 20.4 s more of play: the run lasted 660.4 s, of which the frames
    // saw only the play.
    for (int i = 0; i < 40; ++i) {
        Advance(1);
        Frames(60);
    }
    Pause();
    Advance(600);
    Resume();
    Frames(10);
    // The length is taken from the clock, not from summed frames: 40 + 600 + 20.4 is 660.4, sent
    // as the whole number 660. Leaving the background out would give 60.
    Advance(20.4);
    RestartAfterPause();
    const std::vector<SentEvent> session = Named("session_time");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0].Names(), (std::vector<std::string>{"time", "push_notification", "notification_name"}));
    EXPECT_EQ(session[0].Value("time"), "660");
    EXPECT_EQ(session[0].Value("push_notification"), "0");
    // A run not started from a notification sends the word none rather than leaving the parameter
    // out.
    EXPECT_EQ(session[0].Value("notification_name"), "none");
}

// The launch gets false to start without analytics, and the events have to wait until
// StartAnalytics. The order matters: the opened notification first, then the previous run's
// session.
TEST_F(NotificationsTest, EventsBeforeTheAnalyticsServiceIsReadyArriveLaterInTheirOrder) {
    Launch();
    At("2026-03-02T20:00:00");
    // Pausing at exactly 20:00 places the evening reminder on the next day. Had it stayed on 2
    // March, the delay checked below would be 1441 minutes instead of 1.
    Pause();
    Kill();
    events.clear();
    At("2026-03-03T20:01:00");
    platform::ServiceSettings::Merge(R"({"notifications": {"openedFrom": "evening_X_notice"}})");
    Launch(false);
    Frames(30);
    EXPECT_TRUE(events.empty());
    StartAnalytics();
    // Exactly two events also means that nothing was sent twice when the waiting events were
    // delivered.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "evening_notice");
    EXPECT_EQ(events[0].Value("time_to_open"), "1");
    EXPECT_EQ(events[1].name, "session_time");
}

// A stored time that cannot be parsed costs the event only its time_to_open. The event itself, the
// session report and the remembered name must all still come through.
TEST_F(NotificationsTest, AFireTimeThatDoesNotReadLeavesTheDelayOutAndTheStartGoesOn) {
    Launch();
    Pause();
    // A date in a phone's regional form, which is not the form fire times are kept in.
    Preferences::SetString(NotificatonsEventsTracker::kEveningNoticeFireTime, "3/2/2026 8:00:00 PM");
    // Saved explicitly so that the changed text is what the next run reads after the kill.
    Preferences::Save();
    Kill();
    platform::ServiceSettings::Merge(R"({"notifications": {"openedFrom": "evening_X_notice"}})");
    Launch();
    const std::vector<SentEvent> opened = Named("evening_notice");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Names(), std::vector<std::string>{"level_number"});
    EXPECT_EQ(Named("session_time").size(), 1u);
    // The name is kept for the following run's session event, whether or not its fire time could
    // be read.
    EXPECT_EQ(Preferences::GetString(NotificatonsEventsTracker::kNotificationName), "evening_X_notice");
}

TEST_F(NotificationsTest, ThePermissionIsAskedAfterTheDailyBonusTutorialAndThenAtEveryStart) {
    Launch();
    EXPECT_FALSE(PermissionRequestManager::IsNotificationPermissionRequested());
    foundation::Hub::DailyBonusTutorialCompleted.Publish();
    // By the message below, 60 frames are 1.5 seconds, so one frame is 25 ms. The 40 frames that
    // follow bring the total to 2.5 seconds, and the request has to come between those two points.
    for (int i = 0; i < 60; ++i)
        Frames(1);
    EXPECT_FALSE(PermissionRequestManager::IsNotificationPermissionRequested()) << "1.5 s after the tutorial";
    for (int i = 0; i < 40; ++i)
        Frames(1);
    EXPECT_TRUE(PermissionRequestManager::IsNotificationPermissionRequested());
    EXPECT_EQ(Tray()["permission"], "allowed");
    // The tutorial's end asks only once in a run.
    foundation::Hub::DailyBonusTutorialCompleted.Publish();
    // Another 100 frames are as long as the whole wait above, so a second request would have shown
    // by then.
    for (int i = 0; i < 100; ++i)
        Frames(1);
    EXPECT_EQ(permissionRequests, 1);

    // Once the daily rewards run, every start asks at once; a refusal turns the phone's switch off.
    PlayerProfile::SetDailyRewardsActivated(true);
    platform::ServiceSettings::Merge(R"({"notifications": {"permission": "denied"}})");
    // This start asks and is refused, but it had read the switch before the refusal, so it reports
    // nothing. The next start finds the switch off and sends the event.
    RestartAfterPause();
    EXPECT_EQ(Tray()["permission"], "denied");
    EXPECT_TRUE(Named("Unsubscribe_notice").empty()) << "the switch was read before the answer came";
    RestartAfterPause();
    EXPECT_EQ(Named("Unsubscribe_notice").size(), 1u);
}

TEST_F(NotificationsTest, NotificationsSwitchedOffAfterThePermissionAreReportedOncePerInstallation) {
    // Switched off before the permission was ever asked: nothing to report.
    platform::ServiceSettings::Merge(R"({"notifications": {"enabled": false}})");
    Launch();
    RestartAfterPause();
    EXPECT_TRUE(Named("Unsubscribe_notice").empty());

    PlayerProfile::SetDailyRewardsActivated(true);
    // An afternoon hour with minutes shows both conversions at once: 15 becomes 03 on the
    // twelve-hour dial, and the 20 minutes are dropped.
    At("2026-03-02T15:20:00");
    // A switch that cannot be read counts as on.
    platform::ServiceSettings::Merge(R"({"notifications": {"switchFails": true}})");
    // With the daily rewards activated, this start asks for the permission, which is the condition
    // for a later report. The unreadable switch keeps it from reporting already.
    RestartAfterPause();
    EXPECT_TRUE(PermissionRequestManager::IsNotificationPermissionRequested());
    EXPECT_TRUE(Named("Unsubscribe_notice").empty());
    platform::ServiceSettings::Merge(R"({"notifications": {"switchFails": null}})");
    // The switch can be read again and is still off, and the permission was asked in the run
    // before, so now the report goes out.
    RestartAfterPause();
    const std::vector<SentEvent> unsubscribed = Named("Unsubscribe_notice");
    ASSERT_EQ(unsubscribed.size(), 1u);
    EXPECT_EQ(unsubscribed[0].Names(), (std::vector<std::string>{"level_number", "Unsubscribe_time"}));
    EXPECT_EQ(unsubscribed[0].Value("Unsubscribe_time"), "03:00") << "the hour on the twelve-hour dial";
    // Two further starts with the switch still off add nothing, so the fact that it was reported
    // has to outlast a run.
    RestartAfterPause();
    RestartAfterPause();
    EXPECT_EQ(Named("Unsubscribe_notice").size(), 1u);
}

/// A phone whose notification switch answers as told or throws.
class SwitchService final : public platform::NotificationService {
public:
    // Must be set before the switch is read: calling an empty std::function throws
    // std::bad_function_call.
    std::function<bool()> answer;
    void RegisterChannelGroup(const platform::NotificationChannelGroup&) override {}
    void RegisterChannel(const platform::NotificationChannel&) override {}
    int32_t Schedule(const platform::ScheduledNotification&) override { return 0; }
    void CancelAll() override {}
    std::optional<std::string> LastOpenedIntentData() override { return std::nullopt; }
    bool AreNotificationsEnabled() override { return answer(); }
    // A null request is enough here, since the test using this class reads only the switch.
    std::shared_ptr<const platform::NotificationPermissionRequest> RequestPermission() override { return nullptr; }
};

// A plain test without the fixture: the platform is built directly on the stub, so no tray or
// launch is involved.
TEST(AndroidNotificationsPlatform, ASwitchThatCannotBeReadCountsAsOnWhateverTheFailure) {
    struct Case {
        const char* what;
        std::function<bool()> answer;
        bool disabled;
    };
    // The throwing lambdas spell out their bool result, because a body that only throws would
    // deduce void and not convert to the function type. The thrown int does not derive from
    // std::exception, so a handler for exceptions alone would let it through.
    const Case cases[] = {
        {"on", [] { return true; }, false},
        {"off", [] { return false; }, true},
        {"the service's own error", []() -> bool { throw platform::NotificationQueryError("unavailable"); }, false},
        {"a value thrown", []() -> bool { throw 7; }, false},
    };
    for (const Case& c : cases) {
        // The service is declared before the platform that is given its address, so it is
        // destroyed after it.
        SwitchService service;
        service.answer = c.answer;
        AndroidNotificationsPlatform platform(&service);
        EXPECT_EQ(platform.NotificationsDisabled(), c.disabled) << c.what;
    }
}

}  // namespace
}  // namespace store
