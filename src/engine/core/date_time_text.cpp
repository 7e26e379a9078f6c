/*
 * Formats a second count as calendar date and clock time with std::chrono.
 */
#include "engine/core/date_time_text.h"

#include <fmt/format.h>

#include <chrono>

namespace engine {

std::string DateTimeText(int64_t dialSeconds) {
    using namespace std::chrono;
    const sys_seconds stamp{seconds(dialSeconds)};
    // Floor rounds down even before 1970: -1 gives the previous day and 23:59:59, not a negative
    // clock.
    const auto day = floor<days>(stamp);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{stamp - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count());
}

}  // namespace engine
