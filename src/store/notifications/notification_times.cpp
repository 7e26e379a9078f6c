/*
 * Converts between the phone's local clock, UTC seconds and text, and shifts planned moments to a
 * wanted time of day. Local moments are plain counts of seconds without a zone, so day arithmetic
 * is simple addition and the zone offset enters only in LocalNow and ToUtcSeconds. Both parsers
 * move one position through the text with Digits and Expect, and accept it only if that position
 * ends exactly at the end of the text.
 */
#include "store/notifications/notification_times.h"

#include <cctype>
#include <cmath>

#include "engine/core/date_time_text.h"
#include "engine/core/time.h"

namespace store {
namespace {

using std::chrono::days;
using std::chrono::seconds;

constexpr seconds kDay = days(1);

/// Reads `count` digits at `at` into `value`; false when any is missing.
bool Digits(std::string_view text, size_t& at, size_t count, int& value) {
    value = 0;
    for (size_t i = 0; i < count; ++i, ++at) {
        // The length test comes first so that nothing past the end is read. The cast is needed
        // because isdigit is undefined for a negative char.
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
            return false;
        value = value * 10 + (text[at] - '0');
    }
    return true;
}

bool Expect(std::string_view text, size_t& at, char wanted) {
    if (at >= text.size() || text[at] != wanted)
        return false;
    ++at;
    return true;
}

}  // namespace

LocalTime LocalNow() {
    const double utc = std::floor(engine::Time::WallNow());
    const auto offset = engine::Time::LocalOffsetSeconds(utc);
    return LocalTime(seconds(static_cast<int64_t>(utc) + offset));
}

int64_t ToUtcSeconds(LocalTime time) {
    const int64_t local = time.time_since_epoch().count();
    // The offset in force at the instant itself: guessed from the local reading, then corrected once, which settles
    // it everywhere but inside the hour a clock change skips.
    int64_t utc = local - engine::Time::LocalOffsetSeconds(static_cast<double>(local));
    // In a zone going from -5 to -4 hours at 07:00 UTC, local 03:30 is first looked up as 03:30
    // UTC, still -5, giving 08:30. The offset at 08:30 UTC is -4, so this step settles on 07:30.
    utc = local - engine::Time::LocalOffsetSeconds(static_cast<double>(utc));
    return utc;
}

std::optional<seconds> ParseTimeOfDay(std::string_view text) {
    size_t at = 0;
    int hours = 0;
    // One or two digits of hours.
    if (!Digits(text, at, 1, hours))
        return std::nullopt;
    int second = 0;
    // "6:30" meets the colon here and keeps 6; "20:00" reads 2, then 0, and makes 20.
    if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        Digits(text, at, 1, second);
        hours = hours * 10 + second;
    }
    int minutes = 0;
    int secs = 0;
    if (!Expect(text, at, ':') || !Digits(text, at, 2, minutes))
        return std::nullopt;
    if (at < text.size() && (!Expect(text, at, ':') || !Digits(text, at, 2, secs)))
        return std::nullopt;
    if (at != text.size() || hours > 23 || minutes > 59 || secs > 59)
        return std::nullopt;
    return std::chrono::hours(hours) + std::chrono::minutes(minutes) + seconds(secs);
}

seconds TimeOfDay(LocalTime time) {
    return time - std::chrono::floor<days>(time);
}

LocalTime NextAtTimeOfDay(LocalTime now, seconds timeOfDay) {
    const LocalTime today = std::chrono::floor<days>(now) + timeOfDay;
    // Reaching the time counts as past it: at 20:00:00 exactly, a 20:00 reminder goes to tomorrow,
    // while at 19:59:59 it is one second away.
    return TimeOfDay(now) >= timeOfDay ? today + kDay : today;
}

LocalTime IntoWakingHours(LocalTime time, seconds earliest, seconds latest) {
    const LocalTime midnight = std::chrono::floor<days>(time);
    const seconds timeOfDay = time - midnight;
    // Both bounds are inside the window. With 8:00 and 22:00, 03:00 moves to 08:00 the same day,
    // 22:00:00 stays, and 22:00:01 moves to 08:00 the next day.
    if (timeOfDay < earliest)
        return midnight + earliest;
    if (timeOfDay > latest)
        return midnight + kDay + earliest;
    return time;
}

std::string FormatLocalTime(LocalTime time) {
    return engine::DateTimeText(time.time_since_epoch().count());
}

std::optional<LocalTime> ParseLocalTime(std::string_view text) {
    size_t at = 0;
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0, secs = 0;
    if (!Digits(text, at, 4, year) || !Expect(text, at, '-') || !Digits(text, at, 2, month) || !Expect(text, at, '-') ||
        !Digits(text, at, 2, day) || !Expect(text, at, 'T') || !Digits(text, at, 2, hours) || !Expect(text, at, ':') ||
        !Digits(text, at, 2, minutes))
        return std::nullopt;
    if (at < text.size() && (!Expect(text, at, ':') || !Digits(text, at, 2, secs)))
        return std::nullopt;
    if (at != text.size() || hours > 23 || minutes > 59 || secs > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Building the date checks nothing, so a text such as "2026-02-30T10:00" is only turned down
    // here.
    if (!date.ok())
        return std::nullopt;
    return LocalTime(std::chrono::local_days(date)) + std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           seconds(secs);
}

}  // namespace store
