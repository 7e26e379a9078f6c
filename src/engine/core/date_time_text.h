// The one text form of a date and time that the game writes and reads back: ISO 8601 without a zone.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A clock reading in whole seconds since 1970-01-01 on its own dial (UTC, or a local clock with its offset added):
/// "2026-03-02T20:00:00".
std::string DateTimeText(int64_t dialSeconds);

}  // namespace engine
