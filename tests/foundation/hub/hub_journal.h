// A journal of what the hub announced, for tests that check the order of announcements.
#pragma once

#include <string>
#include <vector>

#include "foundation/hub/hub_subject.h"

namespace foundation::testing {

/// Writes "Subject:value" into the journal for each publish of the subject from now on.
inline void Record(std::vector<std::string>& journal, HubSubject<std::string>& subject, const std::string& name) {
    subject.Subscribe(nullptr, [&journal, name](const std::string& value) { journal.push_back(name + ":" + value); });
}

/// Writes the subject's name into the journal for each publish from now on.
inline void Record(std::vector<std::string>& journal, HubSubject<void>& subject, const std::string& name) {
    subject.Subscribe(nullptr, [&journal, name] { journal.push_back(name); });
}

}  // namespace foundation::testing
