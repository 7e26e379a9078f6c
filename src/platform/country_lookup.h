// The player's country as an online lookup sees it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace platform {

/// The outcome of one lookup: a two-letter country code, or why there is none.
struct CountryAnswer {
    bool ok = false;
    std::string country;
    std::string error;
};

/// Finds the player's country. Every answer, success or failure, arrives on the game's thread on a later frame.
class CountryLookup {
public:
    using Completion = std::function<void(const CountryAnswer&)>;

    virtual ~CountryLookup() = default;
    /// Starts one lookup; `done` runs once with the answer, unless `owner` has been destroyed by then.
    virtual void Lookup(const engine::Object* owner, Completion done) = 0;
};

/// The country code in a lookup's answer: two upper-case letters, with surrounding white space ignored.
std::optional<std::string> ParseCountryCode(std::string_view body);

}  // namespace platform
