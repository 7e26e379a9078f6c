/*
 * Turns typed text into calls on an entry's stored functions and reads the value back as text.
 * UseDebugEntry serves both sorts of entry: it runs an action, or sets a value through SetFromText
 * and then returns ValueText. An entry holds no value itself, so reads and writes go to whatever
 * its functions refer to.
 */
#include "store/debug/debug_entry.h"

#include <charconv>
#include <limits>

namespace store {

namespace {

/// A whole number in [min, max], written in decimal digits with an optional sign, or none.
std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min, std::int64_t max) {
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used: "12a" stops at the a and is refused, as are empty text, spaces
    // and a number too large for 64 bits.
    if (text.empty() || error != std::errc() || stop != end || value < min || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

std::string DebugEntry::ValueText() const {
    switch (kind) {
        case DebugEntryKind::Action:
            return {};
        case DebugEntryKind::Integer:
        case DebugEntryKind::UnsignedInteger:
            return std::to_string(getNumber());
        case DebugEntryKind::ReadOnlyText:
            return getText();
    }
    return {};
}

void DebugEntry::SetFromText(std::string_view text) const {
    std::optional<std::int64_t> value;
    switch (kind) {
        case DebugEntryKind::Action:
            throw DebugEntryError("'" + name + "' is an action and takes no value");
        case DebugEntryKind::ReadOnlyText:
            throw DebugEntryError("'" + name + "' is read only");
        case DebugEntryKind::Integer:
            value =
                ParseWhole(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
            if (!value)
                throw DebugEntryError("'" + name + "' takes a whole number, not '" + std::string(text) + "'");
            break;
        case DebugEntryKind::UnsignedInteger:
            value = ParseWhole(text, 0, std::numeric_limits<std::uint32_t>::max());
            if (!value)
                throw DebugEntryError("'" + name + "' takes a whole number from 0, not '" + std::string(text) + "'");
            break;
    }
    // The cases above either threw or stored a checked number.
    setNumber(*value);
}

// The result refers into the list, so the list must outlive it; with duplicate names the first
// wins.
const DebugEntry& FindDebugEntry(const std::vector<DebugEntry>& entries, std::string_view name) {
    for (const DebugEntry& entry : entries) {
        if (entry.name == name)
            return entry;
    }
    throw DebugEntryError("no debug entry is named '" + std::string(name) + "'");
}

std::string UseDebugEntry(const DebugEntry& entry, const std::optional<std::string>& value) {
    if (entry.kind == DebugEntryKind::Action) {
        if (value)
            entry.SetFromText(*value);  // throws: an action takes no value
        entry.run();
        return {};
    }
    if (value)
        entry.SetFromText(*value);
    // Read back after the set, so a typed "+7" returns "7".
    return entry.ValueText();
}

}  // namespace store
