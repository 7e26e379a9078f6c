/*
 * Checks a label format by trying it on the number 1; a format_error means false.
 */
#include "foundation/util/number_formats.h"

#include <fmt/format.h>

namespace foundation {

bool FormatsOneNumber(std::string_view format) {
    try {
        (void)fmt::format(fmt::runtime(format), 1);
        return true;
    } catch (const fmt::format_error&) {
        return false;
    }
}

}  // namespace foundation
