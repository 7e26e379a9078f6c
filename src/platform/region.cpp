/*
 * Works out which country the phone counts as being in, and looks countries up by code in a fixed
 * table. A region setting is tried first, then the process's locale variables, then a built-in
 * fallback, and a candidate counts only if the table has it. The table is built on first use and
 * does not change afterwards. The choice itself is not cached, so the next call sees a changed
 * setting.
 */
#include "platform/region.h"

#include <fmt/format.h>
#include <array>
#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"
#include "platform/service_settings.h"

namespace platform {
namespace {

// The fallback when neither the settings nor the locale name a region.
constexpr std::string_view kFallbackRegion = "US";

// Views into string literals, so the list can be a compile-time constant; Table() makes the owning
// strings that callers get.
struct Entry {
    std::string_view code;
    std::string_view englishName;
};

// The European Union's member states, Switzerland and the United Kingdom, and the larger markets beyond them.
constexpr std::array kEntries = {
    Entry{"AE", "United Arab Emirates"},
    Entry{"AR", "Argentina"},
    Entry{"AT", "Austria"},
    Entry{"AU", "Australia"},
    Entry{"BE", "Belgium"},
    Entry{"BG", "Bulgaria"},
    Entry{"BR", "Brazil"},
    Entry{"CA", "Canada"},
    Entry{"CH", "Switzerland"},
    Entry{"CL", "Chile"},
    Entry{"CN", "China"},
    Entry{"CY", "Cyprus"},
    Entry{"CZ", "Czechia"},
    Entry{"DE", "Germany"},
    Entry{"DK", "Denmark"},
    Entry{"EE", "Estonia"},
    Entry{"EG", "Egypt"},
    Entry{"ES", "Spain"},
    Entry{"FI", "Finland"},
    Entry{"FR", "France"},
    Entry{"GB", "United Kingdom"},
    Entry{"GR", "Greece"},
    Entry{"HR", "Croatia"},
    Entry{"HU", "Hungary"},
    Entry{"ID", "Indonesia"},
    Entry{"IE", "Ireland"},
    Entry{"IL", "Israel"},
    Entry{"IN", "India"},
    Entry{"IS", "Iceland"},
    Entry{"IT", "Italy"},
    Entry{"JP", "Japan"},
    Entry{"KR", "South Korea"},
    Entry{"LI", "Liechtenstein"},
    Entry{"LT", "Lithuania"},
    Entry{"LU", "Luxembourg"},
    Entry{"LV", "Latvia"},
    Entry{"MT", "Malta"},
    Entry{"MX", "Mexico"},
    Entry{"NG", "Nigeria"},
    Entry{"NL", "Netherlands"},
    Entry{"NO", "Norway"},
    Entry{"NZ", "New Zealand"},
    Entry{"PH", "Philippines"},
    Entry{"PL", "Poland"},
    Entry{"PT", "Portugal"},
    Entry{"RO", "Romania"},
    Entry{"RS", "Serbia"},
    Entry{"RU", "Russia"},
    Entry{"SA", "Saudi Arabia"},
    Entry{"SE", "Sweden"},
    Entry{"SG", "Singapore"},
    Entry{"SI", "Slovenia"},
    Entry{"SK", "Slovakia"},
    Entry{"TH", "Thailand"},
    Entry{"TR", "Turkey"},
    Entry{"TW", "Taiwan"},
    Entry{"UA", "Ukraine"},
    Entry{"US", "United States"},
    Entry{"VN", "Vietnam"},
    Entry{"ZA", "South Africa"},
};

// Built once, on the first call, and kept until the process ends, so the span that All() hands out
// stays valid.
const std::vector<Region>& Table() {
    static const std::vector<Region> table = [] {
        std::vector<Region> regions;
        for (const Entry& entry : kEntries)
            regions.push_back({std::string(entry.code), std::string(entry.englishName)});
        return regions;
    }();
    return table;
}

std::optional<Region> FromSetting() {
    if (!ServiceSettings::Has("region"))
        return std::nullopt;
    std::string code = ServiceSettings::Get<std::string>("region", "");
    if (auto region = Regions::Find(code))
        return region;
    // The setting is matched as written, so "de" ends up here while "DE" is found; System() then
    // goes on to the locale.
    engine::Log::Warning("The region setting '{}' names no known region", code);
    return std::nullopt;
}

std::optional<Region> FromLocale() {
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        // The first variable that is set decides, as it does for the C library.
        if (auto code = Regions::CountryOfLocale(value))
            return Regions::Find(*code);
        // A set variable without a country ends the search: with LC_ALL=C and LANG=de_DE.UTF-8,
        // LANG is not read and System() falls back to US.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Region> Regions::Find(std::string_view code) {
    for (const Region& region : Table()) {
        if (region.code == code)
            return region;
    }
    return std::nullopt;
}

Region Regions::Make(std::string_view code) {
    if (auto region = Find(code))
        return *region;
    throw UnknownRegion(fmt::format("'{}' is not a known region", code));
}

std::span<const Region> Regions::All() {
    return Table();
}

Region Regions::System() {
    if (auto region = FromSetting())
        return *region;
    if (auto region = FromLocale())
        return *region;
    // Make throws for a code outside the table, so the fallback must keep its entry in kEntries.
    return Make(kFallbackRegion);
}

std::optional<std::string> Regions::CountryOfLocale(std::string_view locale) {
    size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos)
        return std::nullopt;
    std::string_view territory = locale.substr(underscore + 1);
    // Cuts off encoding and modifier: "de_DE.UTF-8" leaves "DE", "sr_RS@latin" leaves "RS". With
    // neither mark the whole rest is kept, since substr accepts npos as a length.
    territory = territory.substr(0, territory.find_first_of(".@"));
    // Exactly two letters pass, so "es_419" and "zh_Hans_CN" (whose rest is "Hans_CN") give
    // nothing. The casts matter because isalpha is undefined for negative char values.
    if (territory.size() != 2 || !std::isalpha(static_cast<unsigned char>(territory[0])) ||
        !std::isalpha(static_cast<unsigned char>(territory[1])))
        return std::nullopt;
    std::string code(territory);
    // Find compares codes exactly and the table is in upper case, so "en_us" has to become "US"
    // here.
    for (char& letter : code)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return code;
}

}  // namespace platform
