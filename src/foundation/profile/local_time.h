// Saved time stamps on the player's calendar: whole UTC seconds with the local offset in force at that instant.
#pragma once

#include <chrono>
#include <cstdint>

namespace foundation {

/// An instant with the offset of local time at it, as the day-based systems read the saved UTC stamps.
struct LocalDateTime {
    std::int64_t UtcSeconds = 0;
    std::int32_t OffsetSeconds = 0;

    /// The instant with the local offset from the engine's wall clock.
    static LocalDateTime FromUtc(std::int64_t utcSeconds);
    static LocalDateTime Now();
    /// The local calendar day of the instant.
    std::chrono::sys_days LocalDate() const;
    std::chrono::year_month_day LocalYearMonthDay() const { return std::chrono::year_month_day(LocalDate()); }
    bool operator==(const LocalDateTime&) const = default;
};

/// The wall clock now, in whole seconds since 1970-01-01 UTC (fraction dropped toward the past).
std::int64_t UtcNowSeconds();

}  // namespace foundation
