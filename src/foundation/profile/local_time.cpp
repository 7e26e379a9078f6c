/*
 * Pairs whole UTC seconds with the local offset at that instant and derives the local calendar day
 * from their sum.
 */
#include "foundation/profile/local_time.h"

#include <cmath>

#include "engine/core/time.h"

namespace foundation {

namespace {
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// Integer division drops the fraction toward zero, which would put the second before the epoch on
// day 0; rounding down gives -1 / 86400 = -1, the day before.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}
}  // namespace

LocalDateTime LocalDateTime::FromUtc(std::int64_t utcSeconds) {
    return {utcSeconds, engine::Time::LocalOffsetSeconds(static_cast<double>(utcSeconds))};
}

LocalDateTime LocalDateTime::Now() {
    return FromUtc(UtcNowSeconds());
}

std::chrono::sys_days LocalDateTime::LocalDate() const {
    std::int64_t days = FloorDiv(UtcSeconds + OffsetSeconds, kSecondsPerDay);
    return std::chrono::sys_days(std::chrono::days(days));
}

std::int64_t UtcNowSeconds() {
    return static_cast<std::int64_t>(std::floor(engine::Time::WallNow()));
}

}  // namespace foundation
