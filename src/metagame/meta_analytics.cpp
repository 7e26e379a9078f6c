/*
 * Passes named events with text parameters to the installed analytics service, and builds two of
 * the texts such events can carry.
 */
#include "metagame/meta_analytics.h"

#include <chrono>

#include "fmt/format.h"
#include "foundation/profile/local_time.h"
#include "foundation/profile/player_profile.h"
#include "platform/kit_services.h"

namespace metagame {

void SendAnalyticsEvent(std::string_view name, const EventParameters& parameters) {
    platform::Analytics* analytics = platform::KitServices::Installed().analytics;
    if (!analytics)
        return;
    std::vector<platform::EventParameter> values;
    values.reserve(parameters.size());
    for (const auto& [key, value] : parameters)
        values.push_back({key, value});
    analytics->LogEvent(name, values);
}

std::string HourOfDayText() {
    const foundation::LocalDateTime now = foundation::LocalDateTime::Now();
    const std::int64_t localSeconds = now.UtcSeconds + now.OffsetSeconds;
    // The second remainder keeps the value within 0 to 86399 even for a negative sum: -3600
    // becomes 82800, which is 23:00 and is reported as 11:00.
    const std::int64_t secondsOfDay = ((localSeconds % 86400) + 86400) % 86400;
    // A twelve-hour clock: the reports group takes by the hour of the dial, so 14:41 and 2:41 read alike.
    const std::int64_t hour = secondsOfDay / 3600 % 12;
    // Midnight and noon both leave 0, which the dial shows as 12.
    return fmt::format("{:02}:00", hour == 0 ? 12 : hour);
}

std::string LevelNumberText() {
    return std::to_string(foundation::PlayerProfile::VisualLevelIndex() + 1);
}

}  // namespace metagame
