// The kit's own log lines: stamped with the local time and the kit's name, and switched off as a whole when a
// build wants the kit quiet.
#pragma once

#include <string>
#include <string_view>

namespace publisher_kit {

enum class ParvelLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

class ParvelLog {
public:
    static constexpr const char* TAG = "Parvel SDK";

    /// Remembers the level and switches the kit's lines on.
    static void Initialize(ParvelLogLevel level);
    static void Log(std::string_view tag, std::string_view message);
    static void LogW(std::string_view tag, std::string_view message);
    static void LogE(std::string_view tag, std::string_view message);
    /// "<local date and time> - Parvel SDK/<tag>: <message>".
    static std::string Format(std::string_view tag, std::string_view message);
    static void EnableLogs() { _enabled = true; }
    static void DisableLogs() { _enabled = false; }
    static bool IsLogsEnabled() { return _enabled; }

private:
    static bool Passes(ParvelLogLevel lineLevel);

    static inline ParvelLogLevel _level = ParvelLogLevel::DEBUG;
    static inline bool _enabled = true;
};

}  // namespace publisher_kit
