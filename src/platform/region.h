// Countries as the phone names them: two-letter codes with English names, and the phone's own region.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// A country: its two-letter code (ISO 3166-1 alpha-2) and its English name.
struct Region {
    std::string code;
    std::string englishName;

    bool operator==(const Region&) const = default;
};

/// A code that names no known region; the message says which.
class UnknownRegion : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// The region database.
class Regions {
public:
    /// The region with this two-letter code (upper case), or nothing.
    static std::optional<Region> Find(std::string_view code);
    /// The region with this code; throws UnknownRegion when there is none.
    static Region Make(std::string_view code);
    /// Every known region.
    static std::span<const Region> All();

    /// The phone's own region: the `region` setting, else the locale's country (LC_ALL, then LANG), else "US".
    /// A setting or locale that names no known region is passed over.
    static Region System();
    /// The country part of a locale name ("de_DE.UTF-8" gives "DE"), or nothing ("C", "POSIX", "en").
    static std::optional<std::string> CountryOfLocale(std::string_view locale);
};

}  // namespace platform
