// The moments of the reminders: times of day from remote texts, the next such time, the waking hours of the journey
// reminder, and the one written form of a kept fire time.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "store/notifications/notification_times.h"

namespace store {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

LocalTime Local(const std::string& text) {
    const std::optional<LocalTime> time = ParseLocalTime(text);
    EXPECT_TRUE(time) << text;
    return time.value_or(LocalTime{});
}

TEST(NotificationTimesTest, ATimeOfDayReadsAsHoursAndMinutesOnly) {
    struct Case {
        const char* text;
        std::optional<seconds> time;
    };
    const Case cases[] = {
        {"20:00", hours(20)},     {"6:30", hours(6) + minutes(30)},
        {"06:00", hours(6)},      {"23:59:30", hours(23) + minutes(59) + seconds(30)},
        {"0:00", seconds(0)},     {"24:00", std::nullopt},
        {"20:60", std::nullopt},  {"8 PM", std::nullopt},
        {"20.00", std::nullopt},  {"20:0", std::nullopt},
        {" 20:00", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTimeOfDay(c.text), c.time) << "'" << c.text << "'";
}

TEST(NotificationTimesTest, TheNextTimeOfDayIsTomorrowOnceTodaysHasBeenReached) {
    EXPECT_EQ(NextAtTimeOfDay(Local("2026-03-02T19:59:59"), hours(20)), Local("2026-03-02T20:00:00"));
    EXPECT_EQ(NextAtTimeOfDay(Local("2026-03-02T20:00:00"), hours(20)), Local("2026-03-03T20:00:00"));
    EXPECT_EQ(NextAtTimeOfDay(Local("2026-03-02T21:55:00"), hours(6)), Local("2026-03-03T06:00:00"));
    // Across the end of a month and of a year.
    EXPECT_EQ(NextAtTimeOfDay(Local("2026-12-31T23:00:00"), hours(6)), Local("2027-01-01T06:00:00"));
}

TEST(NotificationTimesTest, AMomentOutsideTheWakingHoursMovesToTheMorning) {
    struct Case {
        const char* due;
        const char* announced;
    };
    const Case cases[] = {
        {"2026-03-03T05:30:00", "2026-03-03T08:00:00"}, {"2026-03-02T22:30:00", "2026-03-03T08:00:00"},
        {"2026-03-02T22:00:00", "2026-03-02T22:00:00"}, {"2026-03-02T08:00:00", "2026-03-02T08:00:00"},
        {"2026-03-02T13:15:00", "2026-03-02T13:15:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatLocalTime(IntoWakingHours(Local(c.due), hours(8), hours(22))), c.announced) << c.due;
}

TEST(NotificationTimesTest, AFireTimeIsWrittenInOneFormAndOtherFormsDoNotRead) {
    const LocalTime time = Local("2026-03-02T20:05:09");
    EXPECT_EQ(FormatLocalTime(time), "2026-03-02T20:05:09");
    EXPECT_EQ(ParseLocalTime(FormatLocalTime(time)), time);
    EXPECT_EQ(ParseLocalTime("2026-03-02T20:05"), time - seconds(9));
    // What a phone's language would have written, and texts that are no date at all.
    for (const char* text : {"3/2/2026 8:05:09 PM", "02.03.2026 20:05:09", "2026-03-02 20:05:09", "2026-02-30T10:00:00",
                             "2026-03-02T25:00:00", "2026-03-02T20:05:09Z", ""})
        EXPECT_FALSE(ParseLocalTime(text)) << text;
}

}  // namespace
}  // namespace store
