// What happened in the game since the last look: log lines, hub messages and service calls.
#pragma once

#include <string>

#include <vector>
#include "engine/core/signal.h"

namespace playtest {

/// One journal entry; `data` is a JSON text.
struct JournalEntry {
    double time = 0;
    std::string kind;
    std::string name;
    std::string data = "null";
};

/// Collects entries until they are taken.
class Journal {
public:
    Journal();
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    void Add(std::string kind, std::string name, std::string data = "null");
    /// The entries since the last call.
    std::vector<JournalEntry> Take();
    /// Error lines logged since the start.
    const std::vector<std::string>& Errors() const { return _errors; }

private:
    std::vector<JournalEntry> _entries;
    std::vector<std::string> _errors;
    int _logSink = 0;
    engine::Subscription _hub;
    engine::Subscription _services;
};

}  // namespace playtest
