/*
 * Three feeds, the engine's log, the hub's publishes and the service calls, run into one list
 * through Add, which stamps each entry with the unscaled time. The list grows until Take empties
 * it or the cap is reached.
 */
#include "playtest/journal.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/hub/hub.h"
#include "platform/service_journal.h"

namespace playtest {

// Entries beyond this many are dropped until the next `journal`, so a script that never looks stays bounded.
constexpr size_t kMaxEntries = 100000;

Journal::Journal() {
    _logSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
        // Error lines are also kept apart, ahead of the cap in Add, so Errors() still has them
        // after Take or with a full list.
        if (level == engine::LogLevel::Error)
            _errors.emplace_back(line);
        Add("log", std::string(line));
    });
    _hub = foundation::Hub::ObservePublishes(nullptr,
                                             [this](const foundation::HubSubjectInfo& subject, std::string_view json) {
                                                 Add("hub", std::string(subject.Name()), std::string(json));
                                             });
    _services = platform::ServiceJournal::Subscribe(
        nullptr, [this](const platform::ServiceCall& call) { Add(call.kind, call.name, call.data); });
}

// The callbacks hold `this`, so all three feeds are cut before the members they write to are
// destroyed.
Journal::~Journal() {
    engine::Log::RemoveSink(_logSink);
    _services.Dispose();
    _hub.Dispose();
}

void Journal::Add(std::string kind, std::string name, std::string data) {
    if (_entries.size() >= kMaxEntries)
        return;
    _entries.push_back({engine::Time::UnscaledTime(), std::move(kind), std::move(name), std::move(data)});
}

std::vector<JournalEntry> Journal::Take() {
    // Leaves an empty list behind, so the cap counts from zero again.
    return std::exchange(_entries, {});
}

}  // namespace playtest
