// The player record as JSON by its member names, for the playtest `state` command.
#pragma once

#include <string>

namespace playtest {

/// The current player record as a JSON text: members by name, lists and sets as arrays, null kept apart from empty.
std::string PlayerRecordJson();

}  // namespace playtest
