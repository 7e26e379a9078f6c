// Collects log lines during a test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace foundation::testing {

/// Records every log line written while it exists.
class LogCapture {
public:
    LogCapture() {
        _sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
            lines.emplace_back(line);
            levels.push_back(level);
        });
    }
    ~LogCapture() { engine::Log::RemoveSink(_sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines that contain `text`.
    int Count(std::string_view text) const {
        int count = 0;
        for (const auto& line : lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;
    std::vector<engine::LogLevel> levels;

private:
    int _sink = 0;
};

}  // namespace foundation::testing
