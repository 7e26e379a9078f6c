/*
 * Checks how country codes are looked up, how a country is read out of a locale name, and how the
 * system's region is chosen. The last test works on process-wide state, the service settings and
 * environment variables, so it resets the former at both ends and changes the latter through a
 * scoped helper.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/service_settings.h"

namespace platform {
namespace {

TEST(Regions, NameTheConsentCountriesAsThePhoneDoes) {
    struct Case {
        const char* code;
        const char* name;
    } cases[] = {{"AT", "Austria"},        {"BE", "Belgium"},      {"BG", "Bulgaria"}, {"HR", "Croatia"},
                 {"CY", "Cyprus"},         {"CZ", "Czechia"},      {"DK", "Denmark"},  {"EE", "Estonia"},
                 {"FI", "Finland"},        {"FR", "France"},       {"DE", "Germany"},  {"GR", "Greece"},
                 {"HU", "Hungary"},        {"IE", "Ireland"},      {"IT", "Italy"},    {"LV", "Latvia"},
                 {"LT", "Lithuania"},      {"LU", "Luxembourg"},   {"MT", "Malta"},    {"NL", "Netherlands"},
                 {"PL", "Poland"},         {"PT", "Portugal"},     {"RO", "Romania"},  {"SK", "Slovakia"},
                 {"SI", "Slovenia"},       {"ES", "Spain"},        {"SE", "Sweden"},   {"CH", "Switzerland"},
                 {"GB", "United Kingdom"}, {"US", "United States"}};
    for (const Case& c : cases)
        EXPECT_EQ(Regions::Make(c.code), (Region{c.code, c.name}));
    // Lookup is exact: lower case and three-letter codes are unknown too. Find reports that
    // quietly, while Make throws.
    for (const char* unknown : {"XX", "de", "", "DEU"}) {
        EXPECT_FALSE(Regions::Find(unknown)) << unknown;
        EXPECT_THROW(Regions::Make(unknown), UnknownRegion) << unknown;
    }
}

// The country is the two letters after the language, raised to upper case: "en_gb.utf8" gives
// "GB". In "zh_Hans_CN" another part follows the language, so no country is read.
TEST(Regions, ReadTheCountryOfALocale) {
    struct Case {
        const char* locale;
        std::optional<std::string> code;
    } cases[] = {
        {"de_DE.UTF-8", "DE"}, {"fr_FR", "FR"},         {"ca_ES@valencia", "ES"}, {"en_gb.utf8", "GB"},
        {"C", std::nullopt},   {"POSIX", std::nullopt}, {"en", std::nullopt},     {"zh_Hans_CN", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(Regions::CountryOfLocale(c.locale), c.code) << c.locale;
}

/// Sets or clears an environment variable for the life of a test, then puts it back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // Copied into a string, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (const char* old = std::getenv(name))
            _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Kept as a pointer, so the name must outlive this object; the tests pass literals.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(Regions, TheSystemRegionPrefersTheSettingThenTheLocaleThenUs) {
    ServiceSettings::Reset();
    // Cleared because LC_ALL outranks LANG, as the "de_AT" step below shows.
    ScopedVariable all("LC_ALL", nullptr);
    ScopedVariable lang("LANG", "fr_FR.UTF-8");
    EXPECT_EQ(Regions::System().code, "FR");
    {
        ScopedVariable overriding("LC_ALL", "de_AT.UTF-8");
        EXPECT_EQ(Regions::System().code, "AT");
    }
    ServiceSettings::LoadText(R"({"region": "IT"})");
    EXPECT_EQ(Regions::System().code, "IT");
    // An unknown code in the settings is passed over, not thrown, and the locale answers again.
    ServiceSettings::LoadText(R"({"region": "XX"})");
    EXPECT_EQ(Regions::System().code, "FR");
    {
        ScopedVariable plain("LANG", "C.UTF-8");
        EXPECT_EQ(Regions::System().code, "US");
    }
    ServiceSettings::Reset();
}

}  // namespace
}  // namespace platform
