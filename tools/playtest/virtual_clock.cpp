/*
 * Time here is a count of UTC seconds; only the local offset is taken from the system's clock.
 */
#include "playtest/virtual_clock.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace playtest {

int VirtualClock::LocalOffsetSeconds(double utcSeconds) const {
    // The local zone is that of TZ, as for the real clock.
    return engine::SystemWallClock().LocalOffsetSeconds(utcSeconds);
}

double VirtualClock::ParseUtc(const std::string& text) {
    std::tm parts{};
    int seconds = 0;
    char zone = 0;
    int fields = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c", &parts.tm_year, &parts.tm_mon, &parts.tm_mday,
                             &parts.tm_hour, &parts.tm_min, &seconds, &zone);
    // Five fields reach the minutes, so "2026-03-02T12:00" passes with seconds 0 and is read as
    // UTC.
    if (fields < 5 || parts.tm_mon < 1 || parts.tm_mon > 12 || parts.tm_mday < 1 || parts.tm_mday > 31) {
        throw std::invalid_argument("expected a time like 2026-03-02T12:00:00Z, got '" + text + "'");
    }
    if (fields == 7 && zone != 'Z')
        throw std::invalid_argument("only UTC times ending in Z are accepted");
    // std::tm counts years from 1900 and months from 0: March 2026 becomes 126 and 2.
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    parts.tm_sec = fields >= 6 ? seconds : 0;
    // timegm reads the parts as UTC, where mktime would apply the local zone.
    return static_cast<double>(timegm(&parts));
}

}  // namespace playtest
