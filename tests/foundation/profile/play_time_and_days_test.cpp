// Play-time sessions and milestones, and the day checker's new-day decisions, on a virtual wall clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/play_time_tracker.h"
#include "foundation/profile/profile_fixture.h"

namespace foundation {
namespace {

using testing::ProfileTest;
using testing::UtcSeconds;

// The tracker joins the scene only after the record is loaded and the milestone listener is in
// place, so an announcement made as early as its creation is recorded too.
class PlayTimeTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerProfile::Init();
        Hub::TrackPlayTimeSecondsMilestone.Subscribe(nullptr, [this](std::int64_t m) { milestones.push_back(m); });
        TestScene().CreateObject("Tracker").AddComponent<PlayTimeTracker>();
    }
    /// Moves the wall clock and lets the tracker measure.
    void Play(double seconds) {
        // The time passes in one jump. RunFrames() leaves the wall clock alone, so the measured
        // play time comes from these jumps.
        clock.now += seconds;
        RunFrames(70);  // more than the tracker's interval of real time
    }
    std::vector<std::int64_t> milestones;
};

// The 100 stored seconds plus 30 whole ones of the measured 30.6 make 130. Counting the unmeasured
// 0.9 as well would give 131, and adding the session at both broadcasts would give 160.
TEST_F(PlayTimeTest, ASessionAddsWhatWasLastMeasuredAndPauseWithFocusLossAddsItOnce) {
    PlayerProfile::SetTotalPlayTimeSeconds(100);
    Play(30.6);
    clock.now += 0.9;  // not yet measured when the session closes
    engine::Frame::BroadcastFocus(false);
    engine::Frame::BroadcastPause(true);
    EXPECT_EQ(PlayerProfile::TotalPlayTimeSeconds(), 130);
    EXPECT_EQ(PlayerProfile::Data().TotalPlayTimeSeconds, 130);
}

// The step back and the next 10 seconds are measured together as -3590, which leaves the session
// at 50. Those 10 seconds are lost, and counting resumes from the new clock reading: 50 + 5 = 55.
TEST_F(PlayTimeTest, SettingTheClockBackNeverLowersThePlayTime) {
    Play(50);
    clock.now -= 3600;  // the player sets the clock an hour back
    Play(10);
    EXPECT_EQ(PlayTimeTracker::SessionPlayTimeSeconds(), 50) << "the session keeps what it had and goes on";
    Play(5);
    EXPECT_EQ(PlayTimeTracker::SessionPlayTimeSeconds(), 55);
    PlayTimeTracker::SaveTotalPlayTime();
    EXPECT_EQ(PlayerProfile::TotalPlayTimeSeconds(), 55);
}

// The first 3660 seconds pass one multiple of 3600, and the next 60 reach only 3720. The restart
// and 60 more make 3780; the cheat's 7200 lift this to 10980, passing 7200 and 10800, which are
// announced together in rising order.
TEST_F(PlayTimeTest, EachMilestoneIsAnnouncedOnceAcrossRestarts) {
    Play(61 * 60);
    EXPECT_EQ(milestones, (std::vector<std::int64_t>{3600}));
    Play(60);
    EXPECT_EQ(milestones.size(), 1u);

    engine::Frame::BroadcastPause(true);
    Restart();
    Hub::TrackPlayTimeSecondsMilestone.Subscribe(nullptr, [this](std::int64_t m) { milestones.push_back(m); });
    TestScene().CreateObject("Tracker").AddComponent<PlayTimeTracker>();
    Play(60);
    EXPECT_EQ(milestones.size(), 1u) << "not announced again after a restart";

    Hub::MoveTimeCheatUsed.Publish(TimeSpan(2 * 3600));
    // Adds no time of its own and only lets the tracker measure what the cheat moved.
    Play(0);
    EXPECT_EQ(milestones, (std::vector<std::int64_t>{3600, 7200, 10800}));
}

class DaysCheckerTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        PlayerProfile::Init();
        Hub::NewDayBegins.Subscribe(nullptr, [this] { heard.push_back("new day"); });
        Hub::AfterNewDayBegins.Subscribe(nullptr, [this] { heard.push_back("after new day"); });
    }
    std::vector<std::string> heard;
};

// Whole local dates are compared, not day numbers or elapsed hours. With the offset of 7200, 21:00
// UTC is 23:00 local on the 20th and 22:30 UTC is 00:30 on the 21st, hence a new day.
TEST_F(DaysCheckerTest, OnlyALaterLocalDateIsANewDay) {
    struct Case {
        const char* name;
        std::int64_t previous;
        std::int64_t current;
        int offset;
        bool isNew;
    };
    const Case cases[] = {
        {"same day", UtcSeconds(2024, 3, 20, 1), UtcSeconds(2024, 3, 20, 23), 0, false},
        {"next day", UtcSeconds(2024, 3, 20, 23, 59), UtcSeconds(2024, 3, 21, 0, 0), 0, true},
        {"31 December to 1 January", UtcSeconds(2023, 12, 31, 12), UtcSeconds(2024, 1, 1, 12), 0, true},
        {"next month, lower day", UtcSeconds(2024, 1, 31), UtcSeconds(2024, 2, 1), 0, true},
        {"clock back a month to a higher day", UtcSeconds(2024, 3, 20), UtcSeconds(2024, 2, 25), 0, false},
        {"clock back a year to a higher month", UtcSeconds(2024, 3, 20), UtcSeconds(2023, 7, 25), 0, false},
        {"local midnight passed, UTC not", UtcSeconds(2024, 3, 20, 21), UtcSeconds(2024, 3, 20, 22, 30), 7200, true},
        {"first start", 0, UtcSeconds(2024, 3, 20), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        clock.offset = c.offset;
        clock.now = static_cast<double>(c.current);
        PlayerProfile::SetLastDayCheckTime(c.previous);
        EXPECT_EQ(DaysChecker::CheckNewDay(), c.isNew);
        const std::vector<std::string> announced = {"new day", "after new day"};
        EXPECT_EQ(heard, c.isNew ? announced : std::vector<std::string>());
        // The check time is stored even when no day begins, including after a step back, so the
        // next check compares with the turned-back date.
        EXPECT_EQ(PlayerProfile::LastDayCheckTime(), c.current);
    }
}

TEST_F(DaysCheckerTest, FindsTheNewDayAtCreationAndWithinASecondAfterMidnight) {
    clock.now = static_cast<double>(UtcSeconds(2024, 3, 20, 23, 59));
    TestScene().CreateObject("Days").AddComponent<DaysChecker>();
    EXPECT_TRUE(DaysChecker::WasNextDayOnStartup()) << "a first start is a new day";
    EXPECT_EQ(heard.size(), 2u);

    RunFrames(60);
    EXPECT_EQ(heard.size(), 2u) << "later checks on the same day are quiet";
    EXPECT_EQ(DaysChecker::GetTimeToNextDay(), TimeSpan(60));

    // From 23:59:00 this lands on 00:00:01 of the 21st, so one more pair of announcements is due.
    clock.now += 61;
    RunFrames(70);
    EXPECT_EQ(heard.size(), 4u) << "midnight passed once";
}

}  // namespace
}  // namespace foundation
