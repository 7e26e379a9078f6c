// The record's lists that hold one entry for each key (a skin, a hand's choice, a pet's upgrades). Old saves may
// repeat a key; the first entry of a key is the one read and the one written.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// The first entry whose key, as `key` reads it, is `id`; null if there is none.
template <class T, class Key>
T* FindEntry(std::vector<T>& entries, std::string_view id, Key key) {
    auto found =
        std::find_if(entries.begin(), entries.end(), [&](const T& saved) { return key(saved) == std::string(id); });
    return found != entries.end() ? &*found : nullptr;
}

/// Replaces the first entry with the key of `entry`, or appends `entry`.
template <class T, class Key>
void ReplaceOrAppend(std::vector<T>& entries, const T& entry, Key key) {
    auto found = std::find_if(entries.begin(), entries.end(), [&](const T& saved) { return key(saved) == key(entry); });
    if (found != entries.end())
        *found = entry;
    else
        entries.push_back(entry);
}

}  // namespace foundation
