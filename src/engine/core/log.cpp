/*
 * Sends each line to standard error and then to the sinks, in the order they were added. All
 * functions share one LogState, created on first use, so logging also works during static
 * initialisation. Errors are counted even with echo off.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool echo = true;
    int errors = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    if (level == LogLevel::Error)
        ++state.errors;
    if (state.echo) {
        // A string_view need not end in a null, so the length is passed explicitly.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    }
    // Copy so that a sink may add or remove sinks.
    auto sinks = state.sinks;
    // A sink removed during this loop still receives the current line; one added waits for the
    // next.
    for (auto& [id, sink] : sinks)
        sink(level, line);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    state.sinks.emplace_back(state.nextId, std::move(sink));
    // Ids only rise, so a stale id cannot remove a newer sink.
    return state.nextId++;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

int Log::ErrorCount() {
    return State().errors;
}

}  // namespace engine
