// Moments on the phone's own clock, as the notifications are planned and their fire times are kept: local date and
// time without a zone, written in one fixed form (ISO 8601) that reads back the same whatever the player's language.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace store {

/// A date and time as the phone's clock shows it.
using LocalTime = std::chrono::local_seconds;

/// Now on the phone's clock (the engine's wall clock in the local zone), in whole seconds.
LocalTime LocalNow();
/// The UTC instant, in seconds since 1970, that the phone's clock shows as `time`.
int64_t ToUtcSeconds(LocalTime time);

/// A time of day written as hours and minutes ("20:00", "6:30", also with seconds "20:00:00"); nothing for any
/// other text or a time outside the day.
std::optional<std::chrono::seconds> ParseTimeOfDay(std::string_view text);
/// The time of day of a moment.
std::chrono::seconds TimeOfDay(LocalTime time);
/// Today at `timeOfDay`, or the same time tomorrow when `now` has reached it.
LocalTime NextAtTimeOfDay(LocalTime now, std::chrono::seconds timeOfDay);
/// Keeps a moment inside the waking hours: before `earliest` it moves to `earliest` of that day, after `latest` to
/// `earliest` of the next day.
LocalTime IntoWakingHours(LocalTime time, std::chrono::seconds earliest, std::chrono::seconds latest);

/// "2026-03-02T20:00:00".
std::string FormatLocalTime(LocalTime time);
/// Reads what FormatLocalTime writes (seconds optional); nothing for any other text.
std::optional<LocalTime> ParseLocalTime(std::string_view text);

}  // namespace store
