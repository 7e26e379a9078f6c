// The meta-game sends its analytics events straight to the analytics service, as a name with text parameters.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace metagame {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

/// Sends the event with its parameters in order; without an analytics service it goes nowhere.
void SendAnalyticsEvent(std::string_view name, const EventParameters& parameters = {});
/// The local hour now on a twelve-hour dial as "hh:00" ("09:00" at 9:41 and at 21:41, "12:00" at 0:15), the form the
/// reward events report times of day in.
std::string HourOfDayText();
/// The level number the player sees: the record's visual level index + 1, as decimal text.
std::string LevelNumberText();

}  // namespace metagame
