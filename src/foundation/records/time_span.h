// A signed span of time, as the debug time cheats move the saved clocks by.
#pragma once

#include <chrono>

namespace foundation {

/// A signed duration in whole seconds (the saved time stamps are whole seconds).
using TimeSpan = std::chrono::seconds;

}  // namespace foundation
