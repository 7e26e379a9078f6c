// The process log: leveled lines to standard error and to any attached sinks (the playtest journal, tests).
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes log lines. Debug lines appear only in a development run.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        if (_debugEnabled)
            Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Adds a sink that sees every line; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    /// Whether lines also go to standard error (on by default).
    static void SetEchoToStderr(bool echo);
    static void SetDebugEnabled(bool enabled) { _debugEnabled = enabled; }
    static bool DebugEnabled() { return _debugEnabled; }
    /// Number of error lines written since the start or the last reset.
    static int ErrorCount();

private:
    static inline bool _debugEnabled = false;
};

}  // namespace engine
