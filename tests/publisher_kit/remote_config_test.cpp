// The kit's remote configuration: the table of defaults, how values read back, how a test value is sent, and the
// notice that fresh values are active.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/files.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/log_capture.h"
#include "platform/local/local_kit_services.h"
#include "platform/service_fixture.h"
#include "platform/service_settings.h"
#include "publisher_kit/ads/firebase_manager.h"
#include "publisher_kit/parvel_sdk_settings.h"
#include "test_paths.h"

namespace publisher_kit {
namespace {

using foundation::testing::LogCapture;

// The table holds 13 built-in keys, then the custom ones by kind: texts, flags, numbers. Five
// custom keys are given and two of them repeat an earlier key, so 13 + 5 - 2 = 16 entries stay. A
// repeat is logged and dropped, even when it comes from a list of another kind.
TEST(KitRemoteConfig, DefaultsListThePacingAndTestKeysThenTheCustomOnesAndSkipARepeatedKey) {
    ParvelSDKSettings settings;
    settings.customRemoteConfig.stringValues = {{"evening_X_notice_time", "20:00"}, {"test_name", "mine"}};
    settings.customRemoteConfig.booleanValues = {{"show_int_on_exit_pet_shop", true}};
    settings.customRemoteConfig.numberValues = {{"AFK_interstitials_time", 20}, {"evening_X_notice_time", 1}};
    LogCapture log;
    const std::vector<platform::RemoteDefault> table = FirebaseManager::BuildDefaults(settings);
    std::vector<std::string> keys;
    for (const auto& entry : table)
        keys.push_back(entry.key);
    const std::vector<std::string> expected = {"int_grace_level",
                                               "int_grace_time",
                                               "int_sessions_grace",
                                               "cooldown_between_INTs",
                                               "cooldown_after_RVs",
                                               "show_int_if_fail",
                                               "int_in_stage",
                                               "firebase_test",
                                               "test_name",
                                               "test_id",
                                               "test_parameter",
                                               "is_baseline",
                                               "test_value",
                                               "evening_X_notice_time",
                                               "show_int_on_exit_pet_shop",
                                               "AFK_interstitials_time"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(log.Count("The remote key 'test_name' is listed twice"), 1);
    EXPECT_EQ(log.Count("The remote key 'evening_X_notice_time' is listed twice"), 1);
    // Index 8 is test_name: the built-in text stays and the custom "mine" is dropped.
    EXPECT_EQ(table[8].text, "value") << "the first of two keys stays";
}

class KitAnalyticsTest : public platform::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        engine::files::SetDataFolder(_folder.Path());
        platform::KitServices::Install({&_analytics, nullptr, nullptr, nullptr, nullptr});
    }
    void TearDown() override {
        // Uninstalled while _analytics still exists, because the global pointer to it must not
        // outlive the member.
        platform::KitServices::Install({});
        ServiceTest::TearDown();
    }

    // Turns the callback-style fetch into a plain call by running frames until the answer arrives.
    // With no answer in time it returns a default-built FetchResult, so callers check the status.
    // It passes the kit's own cache time, on which the second fetch in the next test depends.
    platform::FetchResult FetchNow() {
        std::optional<platform::FetchResult> result;
        _analytics.Fetch(nullptr, FirebaseManager::kCacheSeconds,
                         [&](platform::FetchResult answer) { result = answer; });
        RunFramesUntil([&] { return result.has_value(); }, 5);
        return result.value_or(platform::FetchResult{});
    }

    platform::testing::TempFolder _folder;
    platform::LocalAnalytics _analytics;
};

TEST_F(KitAnalyticsTest, WholeNumbersReadBackWholeAndAFetchKeepsTheCooldownsAndTheDefaults) {
    ParvelSDKSettings settings;
    // 0.1f is slightly more than 0.1 and would print as 0.10000000149 once widened to double; the
    // default has to read back in its short form.
    settings.customRemoteConfig.numberValues = {{"AFK_interstitials_time", 20}, {"ratio", 0.1f}};
    bool registered = false;
    _analytics.SetDefaults(nullptr, FirebaseManager::BuildDefaults(settings), [&] { registered = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return registered; }, 5));
    EXPECT_EQ(_analytics.GetValue("AFK_interstitials_time"), std::optional<std::string>("20"));
    EXPECT_EQ(_analytics.GetValue("ratio"), std::optional<std::string>("0.1"));
    EXPECT_EQ(_analytics.GetValue("is_baseline"), std::optional<std::string>("true"));
    EXPECT_EQ(_analytics.GetValue("nothing"), std::nullopt);

    // The served values hold a key that is not among the defaults and leave out
    // AFK_interstitials_time, so the checks after activation cover both a new key and a kept
    // default.
    platform::ServiceSettings::LoadText(R"({"remoteConfig": {"values": {"levels_to_offer_superpower": 5}}})");
    EXPECT_EQ(FetchNow().status, platform::FetchStatus::Success);
    bool active = false;
    // Activation is a separate step after the fetch and answers through a callback too, so the
    // values are read once that has come.
    _analytics.Activate(nullptr, [&] { active = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return active; }, 5));
    EXPECT_EQ(RemoteValue::AsLong("levels_to_offer_superpower"), 5);
    EXPECT_EQ(RemoteValue::AsDouble("cooldown_between_INTs"), 45) << "the stand-in serves both cooldowns";
    EXPECT_EQ(RemoteValue::AsDouble("cooldown_after_RVs"), 45);
    EXPECT_EQ(RemoteValue::AsLong("AFK_interstitials_time"), 20) << "a key the fetch lacks keeps its default";

    // Within a day the answer comes from the cache, whatever the server would say now.
    platform::ServiceSettings::LoadText(R"({"remoteConfig": {"outcome": "error"}})");
    EXPECT_EQ(FetchNow().status, platform::FetchStatus::Success);
}

/// The game's remote values straight from the stand-in, as the game reads them at run time.
class AnalyticsSource final : public foundation::RemoteConfigSource {
public:
    explicit AnalyticsSource(const platform::LocalAnalytics& analytics) : _analytics(analytics) {}
    // A key that analytics does not know reads as an empty text. The check below for "keeping" in
    // the log relies on this to expose a key the settings lack.
    std::string GetValue(std::string_view key) const override { return _analytics.GetValue(key).value_or(""); }

private:
    // Held by reference: the analytics object must outlive this source.
    const platform::LocalAnalytics& _analytics;
};

TEST_F(KitAnalyticsTest, TheShippedSettingsKeepEveryGameKeyAtItsDefaultThroughAFetchThatLacksThem) {
    engine::Content::RegisterAsset<ParvelSDKSettings>("ParvelSDKSettings");
    engine::Content::Reset();
    engine::Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    ASSERT_NE(settings, nullptr);
    bool registered = false;
    _analytics.SetDefaults(nullptr, FirebaseManager::BuildDefaults(*settings), [&] { registered = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return registered; }, 5));
    // The fetch succeeds but its list of values is empty, so the game's own keys must come from
    // the defaults registered above.
    platform::ServiceSettings::LoadText(R"({"remoteConfig": {"values": {}}})");
    ASSERT_EQ(FetchNow().status, platform::FetchStatus::Success);
    bool active = false;
    _analytics.Activate(nullptr, [&] { active = true; });
    ASSERT_TRUE(RunFramesUntil([&] { return active; }, 5));

    using foundation::CustomRemoteConfigValues;
    // The game's values are static. They are reset and dumped before the fetch, so that this dump
    // can be compared with the one taken afterwards.
    CustomRemoteConfigValues::Reset();
    const std::string defaults = CustomRemoteConfigValues::LogAllRemoteConfigValues();
    AnalyticsSource source(_analytics);
    foundation::RemoteConfigSource::Install(&source);
    LogCapture log;
    CustomRemoteConfigValues::FetchRemoteConfigValues();
    // The source is a local object, so it is taken out again as soon as the values are read.
    foundation::RemoteConfigSource::Install(nullptr);

    EXPECT_TRUE(CustomRemoteConfigValues::IsSynchronized());
    EXPECT_EQ(log.Count("keeping"), 0) << "a number or flag key the settings lack reads as an empty text";
    EXPECT_EQ(CustomRemoteConfigValues::LogAllRemoteConfigValues(), defaults);
    std::istringstream lines(defaults);
    int keys = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(": ");
        // A line without ": ", or one that opens with a brace or a space, is not taken as a key.
        // The npos test comes first, so front() is not called on an empty line.
        if (colon == std::string::npos || line.front() == '{' || line.front() == ' ')
            continue;
        ++keys;
        EXPECT_TRUE(_analytics.GetValue(line.substr(0, colon)).has_value()) << line.substr(0, colon);
    }
    // The count guards the loop: if the dump's layout changed and no line matched, the checks
    // inside would pass without running. A new game key means raising the 26.
    EXPECT_EQ(keys, 5 + 26) << "the dump opens with five pacing values, then the game's own keys";
    CustomRemoteConfigValues::Reset();
    engine::Content::Reset();
}

// The kit and the game each parse flags, and one table holds both to the same answers. Capitals
// are accepted, and an empty or unknown text counts as false.
TEST(KitRemoteConfig, TheKitReadsFlagsAsTheGameDoes) {
    struct Case {
        const char* text;
        bool flag;
    } cases[] = {{"yes", true}, {"On", true},   {"t", true},  {"Y", true}, {"1", true},  {"TRUE", true},
                 {"no", false}, {"off", false}, {"f", false}, {"", false}, {"0", false}, {"maybe", false}};
    platform::LocalAnalytics analytics;
    platform::KitServices::Install({&analytics, nullptr, nullptr, nullptr, nullptr});
    for (const Case& c : cases) {
        // The same key gets a new default on each pass. No frames run here, so the value has to be
        // readable as soon as SetDefaults returns.
        analytics.SetDefaults(
            nullptr, {platform::RemoteDefault{"int_in_stage", platform::RemoteDefault::Kind::Text, c.text}}, [] {});
        EXPECT_EQ(RemoteValue::AsBool("int_in_stage"), c.flag) << c.text;
        // value_or covers a text for which the parser returns no flag, so the comparison is on the
        // flag the caller ends up with.
        EXPECT_EQ(foundation::ParseRemoteFlag(c.text).value_or(false), c.flag) << c.text;
    }
    platform::KitServices::Install({});
}

// A text that reads as a number loses its spare zeros (1.50 to 1.5, 007 to 7), a flag is
// capitalised (TRUE to True), and other text, the empty one included, passes unchanged.
TEST(KitRemoteConfig, TestValuesAreSentInTheirPlainestForm) {
    struct Case {
        const char* text;
        const char* sent;
    } cases[] = {{"1.50", "1.5"}, {"007", "7"},       {"TRUE", "True"}, {"false", "False"},
                 {"-3", "-3"},    {"grace", "grace"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(FirebaseManager::NormalizeTestValue(c.text), c.sent) << c.text;
}

TEST(RemoteConfigNoticeTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    foundation::RemoteConfigNotice::Reset();
    std::vector<int> ran;
    foundation::RemoteConfigNotice::Add(nullptr, [&] { ran.push_back(1); });
    foundation::RemoteConfigNotice::Add(nullptr, [&] {
        // Recorded before the throw, so ran shows that this handler was reached; the 3 after it
        // shows that the exception did not end the firing.
        ran.push_back(2);
        throw std::runtime_error("broken listener");
    });
    foundation::RemoteConfigNotice::Add(nullptr, [&] { ran.push_back(3); });
    LogCapture log;
    foundation::RemoteConfigNotice::Fire();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.Count("broken listener"), 1);
    // The handlers capture ran by reference, so dropping them also leaves none pointing at it
    // after the test.
    EXPECT_EQ(foundation::RemoteConfigNotice::HandlerCount(), 0u) << "the handlers are dropped after the firing";
}

}  // namespace
}  // namespace publisher_kit
