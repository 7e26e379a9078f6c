// The reminders in the running game: a pause leaves five notifications on the phone with their times and channels and
// a resume takes them away; a start from the evening reminder reports when it was tapped, and every start but the
// first reports the run before; notifications switched off after the permission was asked are reported once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/profile/player_profile.h"
#include "game_fixture.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

/// 2026-03-02T12:00:00Z, where every run's clock starts unless a test says otherwise.
constexpr int64_t kStartSeconds = 1'772'452'800;

class NotificationsPlayTest : public GameTest {
protected:
    void SetUp() override {
        // The reminders are planned on the phone's local clock: UTC here.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        GameTest::SetUp();
    }

    Json Tray() { return Run("state")["notifications"]; }

    /// The analytics events of the journal's entries with that name, each as its parameters by name.
    static std::vector<Json> Events(const Json& journal, const std::string& name) {
        std::vector<Json> found;
        for (const Json& entry : journal) {
            if (entry["kind"] != "analytics" || entry["name"] != "LogEvent" || entry["data"]["name"] != name)
                continue;
            Json parameters = Json::object();
            Json order = Json::array();
            for (const Json& parameter : entry["data"].value("parameters", Json::array())) {
                parameters[parameter[0].get<std::string>()] = parameter[1];
                order.push_back(parameter[0]);
            }
            parameters["order"] = order;
            found.push_back(parameters);
        }
        return found;
    }
    /// The game time of the first entry of that kind and name, or -1.
    static double TimeOf(const Json& journal, const std::string& kind, const std::string& name) {
        for (const Json& entry : journal) {
            if (entry["kind"] == kind && entry["name"] == name)
                return entry["time"].get<double>();
        }
        return -1;
    }
};

TEST_F(NotificationsPlayTest, APauseLeavesFiveRemindersOnThePhoneAndAResumeTakesThemAway) {
    Run("lobby");
    // The next journey reward, the fourth, opens five minutes after the third was taken at noon.
    auto& journey = PlayerProfile::JourneyRewardsProgress();
    journey.CurrentRewardIndex = 3;
    journey.LastRewardTime = kStartSeconds;
    Run("pause");

    struct Expected {
        const char* id;
        const char* channel;
    };
    // In firing order: the journey at 12:05, ten minutes and two hours after the pause, the evening at 20:00, the
    // morning at 06:00 tomorrow, silent.
    const Expected expected[] = {
        {"Journey_unlock_notice", "DefaultChannel"},
        {"short_time_X_after_session_notice", "DefaultChannel"},
        {"long_time_X_after_session_notice", "DefaultChannel"},
        {"evening_X_notice", "DefaultChannel"},
        {"morning_X_notice", "MorningChannel"},
    };
    const Json tray = Tray();
    const Json& scheduled = tray["scheduled"];
    ASSERT_EQ(scheduled.size(), std::size(expected)) << scheduled.dump(1);
    for (size_t i = 0; i < scheduled.size(); ++i) {
        EXPECT_EQ(scheduled[i]["intentData"], expected[i].id);
        EXPECT_EQ(scheduled[i]["channel"], expected[i].channel) << expected[i].id;
        EXPECT_EQ(scheduled[i]["title"], "Scrapstorm");
    }
    EXPECT_EQ(scheduled[0]["fireTime"], "2026-03-02T12:05:00");
    const int64_t shortTime = scheduled[1]["fireTimeUtc"].get<int64_t>();
    EXPECT_GE(shortTime, kStartSeconds + 10 * 60);
    EXPECT_LT(shortTime, kStartSeconds + 11 * 60) << "ten minutes after a pause in the game's first minute";
    EXPECT_EQ(scheduled[2]["fireTimeUtc"].get<int64_t>() - shortTime, 110 * 60);
    EXPECT_EQ(scheduled[3]["fireTime"], "2026-03-02T20:00:00");
    EXPECT_EQ(scheduled[4]["fireTime"], "2026-03-03T06:00:00");
    EXPECT_EQ(tray["channels"].size(), 2u);

    Run("resume");
    EXPECT_EQ(Tray()["scheduled"], Json::array());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(NotificationsPlayTest, AStartFromTheEveningReminderReportsItsTapAndEachStartReportsTheRunBefore) {
    Run("lobby");
    Run("wait 20");
    EXPECT_TRUE(Events(Run("journal")["entries"], "session_time").empty()) << "the first launch";
    Run("pause");
    const double pausedAt = TimeOf(Run("journal")["entries"], "notifications", "Schedule");
    ASSERT_GT(pausedAt, 20);

    // The player taps the evening reminder five minutes after it came; the game starts from it.
    StartWithServices({{"notifications", {{"openedFrom", "evening_X_notice"}}}}, {}, "2026-03-02T20:05:00Z");
    Run("lobby");
    const Json journal = Run("journal")["entries"];
    const std::vector<Json> opened = Events(journal, "evening_notice");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["order"], Json({"level_number", "time_to_open"}));
    EXPECT_EQ(opened[0]["level_number"], "1");
    EXPECT_EQ(opened[0]["time_to_open"], "5");
    const std::vector<Json> session = Events(journal, "session_time");
    ASSERT_EQ(session.size(), 1u);
    EXPECT_EQ(session[0]["order"], Json({"time", "push_notification", "notification_name"}));
    EXPECT_EQ(session[0]["time"], std::to_string(std::lround(pausedAt)));
    EXPECT_EQ(session[0]["push_notification"], "0");
    EXPECT_EQ(session[0]["notification_name"], "none");
    // What came due while the game was away was shown; the tapped one left the tray, the start cancelled the rest.
    EXPECT_EQ(TimeOf(journal, "notifications", "Suppressed"), -1);
    EXPECT_GE(TimeOf(journal, "notifications", "Shown"), 0);
    EXPECT_EQ(Tray()["shown"], Json::array());

    Run("pause");
    Start("2026-03-02T21:00:00Z");
    Run("lobby");
    const std::vector<Json> next = Events(Run("journal")["entries"], "session_time");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0]["push_notification"], "1");
    EXPECT_EQ(next[0]["notification_name"], "evening_X_notice");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(NotificationsPlayTest, NotificationsSwitchedOffAfterThePermissionWasAskedAreReportedOnce) {
    // The permission is asked once the player has met the daily bonus.
    PlayerProfile::SetDailyRewardsActivated(true);
    Run("pause");
    Start();
    Run("lobby");
    EXPECT_EQ(Tray()["permission"], "allowed");
    EXPECT_TRUE(Events(Run("journal")["entries"], "Unsubscribe_notice").empty());

    // The player switches the game's notifications off in the phone's settings.
    Run("pause");
    StartWithServices({{"notifications", {{"enabled", false}}}});
    Run("lobby");
    std::vector<Json> unsubscribed = Events(Run("journal")["entries"], "Unsubscribe_notice");
    ASSERT_EQ(unsubscribed.size(), 1u);
    EXPECT_EQ(unsubscribed[0]["order"], Json({"level_number", "Unsubscribe_time"}));
    EXPECT_EQ(unsubscribed[0]["Unsubscribe_time"], "12:00");
    // The reminders are still scheduled; the phone shows none of them.
    Run("pause");
    EXPECT_EQ(Tray()["scheduled"].size(), 4u);

    StartWithServices({{"notifications", {{"enabled", false}}}});
    Run("lobby");
    Run("pause");
    StartWithServices({{"notifications", {{"enabled", false}}}});
    Run("lobby");
    EXPECT_TRUE(Events(Run("journal")["entries"], "Unsubscribe_notice").empty()) << "once per installation";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
