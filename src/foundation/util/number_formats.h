// The number formats content writes for labels, as "x{0}" or "DAY {0}".
#pragma once

#include <string_view>

namespace foundation {

/// Whether `format` takes one number, so that a wrongly written format is refused at load rather than in play.
bool FormatsOneNumber(std::string_view format);

}  // namespace foundation
