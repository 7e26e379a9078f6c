// The local notification tray: its schedule kept in the data folder in firing order, what counts as shown once its
// moment passes (also while the game was away), cancel-all, the permission's answer on a later frame, the switch and
// the tap that started the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "platform/local/local_notification_service.h"
#include "platform/service_journal.h"
#include "platform/service_settings.h"
#include "service_fixture.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Time stands still until a test changes `now`, so due moments are crossed exactly when a test
// says so. The fixed offset puts local time one hour ahead of UTC.
class StillClock final : public engine::WallClock {
public:
    double now = 1'772'452'800.0;  // 2026-03-02 12:00 UTC
    double NowUtcSeconds() const override { return now; }
    int LocalOffsetSeconds(double) const override { return 3600; }
};

// Gives each test a tray with one usable channel, "Loud", on a temporary data folder and a still
// clock, and collects the names of the tray's journal entries in `calls`.
class LocalNotificationServiceTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::files::SetDataFolder(_folder.Path());
        // The clock is handed over as a pointer to a member, so TearDown has to put null back
        // before the fixture is destroyed.
        engine::Time::SetWallClock(&clock);
        _journal = ServiceJournal::Subscribe(nullptr, [this](const ServiceCall& call) {
            if (call.kind == LocalNotificationService::kJournalKind)
                calls.push_back(call.name);
        });
        // The group comes first because the channel refers to it by its id.
        tray.RegisterChannelGroup({"Group", "Group"});
        NotificationChannel channel;
        channel.Id = "Loud";
        channel.Group = "Group";
        tray.RegisterChannel(channel);
    }
    void TearDown() override {
        _journal.Dispose();
        engine::Time::SetWallClock(nullptr);
        ServiceTest::TearDown();
    }
    // Fires `inSeconds` after the still clock's current time. The id is also stored as intent
    // data, which is how Ids() recognises the notification later.
    int32_t Schedule(const std::string& id, int64_t inSeconds, const std::string& channel = "Loud") {
        ScheduledNotification notification;
        notification.Title = "Scrapstorm";
        notification.Text = id;
        notification.IntentData = id;
        notification.Channel = channel;
        notification.FireTimeUtc = static_cast<int64_t>(clock.now) + inSeconds;
        return tray.Schedule(notification);
    }
    // `list` is "scheduled" or "shown". The order of the dump is kept, so comparing the result
    // also checks the firing order. The key must exist, since operator[] on a const Json does not
    // add a missing one.
    std::vector<std::string> Ids(const char* list) {
        std::vector<std::string> ids;
        const Json dump = Json::parse(tray.Dump());
        for (const Json& notification : dump[list])
            ids.push_back(notification["intentData"].get<std::string>());
        return ids;
    }
    /// The game stops and starts again: the tray reads the data folder.
    void Restart() { tray.Clear(); }

    StillClock clock;
    LocalNotificationService tray;
    std::vector<std::string> calls;

private:
    testing::TempFolder _folder;
    engine::Subscription _journal;
};

TEST_F(LocalNotificationServiceTest, TheScheduleSurvivesARestartAndWhatCameDueMeanwhileWasShown) {
    // Scheduled out of order on purpose of the check below: "soon" must come out ahead of "later".
    // The one for an unknown channel must not enter the schedule at all.
    Schedule("later", 7200);
    Schedule("soon", 600);
    Schedule("lost", 60, "NoSuchChannel");
    EXPECT_EQ(Ids("scheduled"), (std::vector<std::string>{"soon", "later"}));
    // 12:00 UTC plus 600 s is 12:10 UTC, written in local time as 13:10.
    EXPECT_EQ(Json::parse(tray.Dump())["scheduled"][0]["fireTime"], "2026-03-02T13:10:00");
    Restart();
    // One hour passes the 600 s of "soon" but not the 7200 s of "later".
    clock.now += 3600;
    EXPECT_EQ(Ids("scheduled"), std::vector<std::string>{"later"});
    EXPECT_EQ(Ids("shown"), std::vector<std::string>{"soon"});
    // The tray has been dumped twice since the clock moved, so a count of one also shows that a
    // repeated look does not report the notification again.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Shown"), 1);
    tray.CancelAll();
    EXPECT_TRUE(Ids("scheduled").empty());
    EXPECT_TRUE(Ids("shown").empty());
    // Reading the folder again proves that the cancel was stored and did not only empty the
    // running tray.
    Restart();
    EXPECT_TRUE(Ids("scheduled").empty());
}

TEST_F(LocalNotificationServiceTest, WithTheSwitchOffNothingIsShownAndAFailingQueryThrows) {
    ServiceSettings::Merge(R"({"notifications": {"enabled": false}})");
    Schedule("soon", 600);
    // One second past the due moment. The notification is journaled as "Suppressed" and does not
    // appear among the shown ones.
    clock.now += 601;
    EXPECT_FALSE(tray.AreNotificationsEnabled());
    EXPECT_TRUE(Ids("shown").empty());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Suppressed"), 1);
    ServiceSettings::Merge(R"({"notifications": {"switchFails": true}})");
    // A query that fails must throw, so that a caller can tell it from a plain "off".
    EXPECT_THROW(tray.AreNotificationsEnabled(), NotificationQueryError);
}

TEST_F(LocalNotificationServiceTest, ThePermissionIsAnsweredOnALaterFrameAndARefusalSwitchesNotificationsOff) {
    ServiceSettings::Merge(R"({"notifications": {"permission": "deniedForGood"}})");
    const auto request = tray.RequestPermission();
    EXPECT_EQ(request->Status(), PermissionStatus::RequestPending);
    // A pending request changes nothing yet; only the refusal, once delivered, turns notifications
    // off.
    EXPECT_TRUE(tray.AreNotificationsEnabled());
    RunFrames(2);
    EXPECT_EQ(request->Status(), PermissionStatus::DeniedDontAskAgain);
    EXPECT_FALSE(tray.AreNotificationsEnabled());
    // No new request is made after the restart, so the result has to come from the stored refusal.
    Restart();
    EXPECT_FALSE(tray.AreNotificationsEnabled()) << "the answer is kept";
}

TEST_F(LocalNotificationServiceTest, TheTapThatStartedTheGameIsHandedBackForTheRunAndLeavesTheTray) {
    EXPECT_EQ(tray.LastOpenedIntentData(), std::nullopt);
    Schedule("evening", 60);
    clock.now += 61;
    // The first query above already settled this run's answer as "no tap"; a new run is needed
    // before a tap can be seen. The notification, due at 60 s, counts as shown at 61 s and is
    // taken out of the tray by the tap.
    Restart();
    ServiceSettings::Merge(R"({"notifications": {"openedFrom": "evening"}})");
    EXPECT_EQ(tray.LastOpenedIntentData(), std::optional<std::string>("evening"));
    EXPECT_TRUE(Ids("shown").empty());
    ServiceSettings::Merge(R"({"notifications": {"openedFrom": "other"}})");
    EXPECT_EQ(tray.LastOpenedIntentData(), std::optional<std::string>("evening")) << "one start, one tap";
}

}  // namespace
}  // namespace platform
