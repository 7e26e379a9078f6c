// Number texts made once and kept, so that counters changing every frame build no new strings for seen values.
#pragma once

#include <cstdint>
#include <string>

namespace foundation {

/// Cached decimal texts. The returned strings live for the process; the caches are never trimmed.
class StringCache {
public:
    /// Digits with a leading "-" for negative values.
    static const std::string& CachedString(int64_t value);
    static const std::string& CachedString(int32_t value) { return CachedString(static_cast<int64_t>(value)); }
    static const std::string& CachedString(uint32_t value);
    /// "true" or "false".
    static const std::string& CachedString(bool value);
    /// "1" or "0", as analytics wants booleans.
    static const std::string& CachedStringAnalytics(bool value);
    /// The text followed by ".".
    static const std::string& CachedDotString(int64_t value);
    /// At least two digits: 0 to 9 get a leading "0".
    static const std::string& CachedDoubleDigits(int64_t value);
    /// Thousands separated by ",": 1234567 is "1,234,567".
    static const std::string& CachedThousandsString(int64_t value);
};

}  // namespace foundation
