/*
 * Moves a fake wall clock through fixed UTC moments and checks that the hour text drops the
 * minutes, keeps no morning or evening mark and follows local time.
 */
#include "metagame/meta_analytics.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "foundation/profile/profile_fixture.h"

namespace {

TEST(MetaAnalyticsTest, TheHourOfDayIsReadOnATwelveHourDial) {
    foundation::testing::FakeWallClock clock;
    engine::Time::SetWallClock(&clock);
    struct Case {
        int hour;
        int minute;
        int offsetHours;
        const char* text;
    };
    const Case cases[] = {
        {9, 41, 0, "09:00"}, {21, 41, 0, "09:00"}, {0, 15, 0, "12:00"},
        {12, 0, 0, "12:00"}, {23, 59, 0, "11:00"}, {13, 5, 2, "03:00"},  // 13:05 UTC is 15:05 two hours east
    };
    for (const Case& c : cases) {
        clock.now = static_cast<double>(foundation::testing::UtcSeconds(2026, 3, 2, c.hour, c.minute));
        clock.offset = c.offsetHours * 3600;
        EXPECT_EQ(metagame::HourOfDayText(), c.text) << c.hour << ":" << c.minute;
    }
    // The clock lives on this test's stack, so the global pointer is cleared before it would
    // dangle.
    engine::Time::SetWallClock(nullptr);
}

}  // namespace
