// One entry of the debug panel: a button that runs an action, or a value shown and edited in place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace store {

/// What an entry holds, and so how the panel draws it and which text sets it.
enum class DebugEntryKind {
    Action,           ///< a button
    Integer,          ///< a signed 32-bit value
    UnsignedInteger,  ///< an unsigned 32-bit value
    ReadOnlyText,     ///< a text that is shown and never set
};

/// One entry: its name in the code, its category and the name the panel shows (empty: the code name).
struct DebugEntry {
    std::string name;
    std::string category;
    std::string displayName;
    DebugEntryKind kind = DebugEntryKind::Action;
    std::function<void()> run;                ///< actions
    std::function<std::int64_t()> getNumber;  ///< numbers
    std::function<void(std::int64_t)> setNumber;
    std::function<std::string()> getText;  ///< read-only texts

    const std::string& Label() const { return displayName.empty() ? name : displayName; }
    bool IsValue() const { return kind != DebugEntryKind::Action; }
    /// The value as the panel shows it; empty for an action.
    std::string ValueText() const;
    /// Sets the value from typed text; throws DebugEntryError when the text does not fit the entry's type.
    void SetFromText(std::string_view text) const;
};

/// A debug entry was asked for something it cannot do: an unknown name, a value of the wrong type.
class DebugEntryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Finds an entry by its code name in a list; throws DebugEntryError when there is none.
const DebugEntry& FindDebugEntry(const std::vector<DebugEntry>& entries, std::string_view name);

/// Uses an entry as a tester does: runs an action (which takes no value) or sets a value from text; without a
/// text a value entry is only read. Returns the entry's value text afterwards. Throws DebugEntryError.
std::string UseDebugEntry(const DebugEntry& entry, const std::optional<std::string>& value);

}  // namespace store
