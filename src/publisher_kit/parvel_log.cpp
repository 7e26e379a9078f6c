#include "publisher_kit/parvel_log.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "publisher_kit/consent/consent_strings.h"

namespace publisher_kit {

void ParvelLog::Initialize(ParvelLogLevel level) {
    _level = level;
    _enabled = true;
}

bool ParvelLog::Passes(ParvelLogLevel lineLevel) {
    if (!_enabled)
        return false;
    // The level only trims a development run; a player's build always writes the kit's lines.
    return !engine::Log::DebugEnabled() || static_cast<int>(_level) >= static_cast<int>(lineLevel);
}

void ParvelLog::Log(std::string_view tag, std::string_view message) {
    if (Passes(ParvelLogLevel::DEBUG))
        engine::Log::Info("{}", Format(tag, message));
}

void ParvelLog::LogW(std::string_view tag, std::string_view message) {
    if (Passes(ParvelLogLevel::WARNING))
        engine::Log::Warning("{}", Format(tag, message));
}

void ParvelLog::LogE(std::string_view tag, std::string_view message) {
    if (Passes(ParvelLogLevel::ERROR))
        engine::Log::Error("{}", Format(tag, message));
}

std::string ParvelLog::Format(std::string_view tag, std::string_view message) {
    return fmt::format("{0} - {1}/{2}: {3}", FormatLocalDate(engine::Time::WallNow()), TAG, tag, message);
}

}  // namespace publisher_kit
