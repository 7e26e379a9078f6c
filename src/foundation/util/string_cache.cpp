/*
 * Turns numbers into text through one lookup helper and a separate map for each format, so 7 can
 * be held as "7", "7." and "07" at once without the entries clashing.
 */
#include "foundation/util/string_cache.h"

#include <unordered_map>

namespace foundation {
namespace {

template <class Key, class Make>
const std::string& Cached(std::unordered_map<Key, std::string>& cache, Key value, Make make) {
    auto found = cache.find(value);
    if (found != cache.end())
        return found->second;
    // The reference stays valid as the cache grows, because an unordered_map does not move its
    // elements when it rehashes.
    return cache.emplace(value, make(value)).first->second;
}

std::string WithThousands(int64_t value) {
    std::string digits = std::to_string(value);
    // The sign is left out of the digit count; counted in, -123 would come out as "-,123".
    size_t start = digits[0] == '-' ? 1 : 0;
    std::string result = digits.substr(0, start);
    size_t count = digits.size() - start;
    for (size_t i = 0; i < count; ++i) {
        // A comma goes in when the digits left, this one included, are a multiple of three:
        // 1234567 gets them at i = 1 and i = 4. The i > 0 test keeps 123456 from starting with
        // one.
        if (i > 0 && (count - i) % 3 == 0)
            result += ',';
        result += digits[start + i];
    }
    return result;
}

}  // namespace

const std::string& StringCache::CachedString(int64_t value) {
    static std::unordered_map<int64_t, std::string> cache;
    return Cached(cache, value, [](int64_t v) { return std::to_string(v); });
}

const std::string& StringCache::CachedString(uint32_t value) {
    static std::unordered_map<uint32_t, std::string> cache;
    return Cached(cache, value, [](uint32_t v) { return std::to_string(v); });
}

const std::string& StringCache::CachedString(bool value) {
    static const std::string kTrue = "true", kFalse = "false";
    return value ? kTrue : kFalse;
}

const std::string& StringCache::CachedStringAnalytics(bool value) {
    static const std::string kOne = "1", kZero = "0";
    return value ? kOne : kZero;
}

const std::string& StringCache::CachedDotString(int64_t value) {
    static std::unordered_map<int64_t, std::string> cache;
    return Cached(cache, value, [](int64_t v) { return std::to_string(v) + "."; });
}

const std::string& StringCache::CachedDoubleDigits(int64_t value) {
    static std::unordered_map<int64_t, std::string> cache;
    // Negative values get no padding: 5 gives "05", -5 stays "-5".
    return Cached(cache, value, [](int64_t v) { return (v >= 0 && v <= 9 ? "0" : "") + std::to_string(v); });
}

const std::string& StringCache::CachedThousandsString(int64_t value) {
    static std::unordered_map<int64_t, std::string> cache;
    return Cached(cache, value, WithThousands);
}

}  // namespace foundation
