/*
 * Covers the service settings: merging JSON into them, typed lookups by dotted path, defaults
 * beneath the loaded values, change notices and loading from files. The settings are one
 * process-wide store, so the fixture resets them around each test. Failed loads and merges are
 * checked to leave the former contents in place.
 */
#include "platform/service_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/log_capture.h"
#include "platform/service_fixture.h"

namespace platform {
namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ServiceSettings::Reset(); }
    void TearDown() override { ServiceSettings::Reset(); }
};

// Objects merge key by key, so "delaySeconds" survives a merge that does not name it. Arrays are
// replaced whole: ["a", "b"] becomes ["c"], not a list of three.
TEST_F(ServiceSettingsTest, MergesSectionsKeyByKeyAndNullRemoves) {
    ServiceSettings::LoadText(R"({"country": "DE", "online": true,
        "ads": {"fill": true, "delaySeconds": 0.5, "networks": ["a", "b"]}, "store": {"outcome": "success"}})");
    ServiceSettings::Merge(R"({"ads": {"fill": false, "networks": ["c"]}, "store": null, "online": false})");

    EXPECT_FALSE(ServiceSettings::Get<bool>("ads.fill", true));
    EXPECT_DOUBLE_EQ(ServiceSettings::Get<double>("ads.delaySeconds", 0), 0.5);
    EXPECT_EQ(ServiceSettings::JsonAt("ads.networks"), R"(["c"])");
    EXPECT_FALSE(ServiceSettings::Has("store"));
    EXPECT_FALSE(ServiceSettings::Get<bool>("online", true));
    EXPECT_EQ(ServiceSettings::Get("country", ""), "DE");
    // Keys come back sorted, not in the order in which the text gave them.
    EXPECT_EQ(ServiceSettings::Keys("ads"), (std::vector<std::string>{"delaySeconds", "fill", "networks"}));
    // Paths through absent keys or through values that are not objects give the fallback.
    EXPECT_EQ(ServiceSettings::Get<int>("ads.missing.deeper", 7), 7);
    EXPECT_EQ(ServiceSettings::Get("country.code", "none"), "none");
}

// A number is taken as an int when it has no fraction and fits: 2.0 gives 2, while 2.5 and 1e12
// give the fallback instead of being rounded or cut. A whole number also serves as a double, but
// no number turns into a string.
TEST_F(ServiceSettingsTest, TypedLookupsTakeOnlyTheirOwnTypeAndWarnOnce) {
    ServiceSettings::LoadText(
        R"({"whole": 3, "integral": 2.0, "half": 2.5, "huge": 1e12, "word": "true", "flag": true})");
    EXPECT_EQ(ServiceSettings::Get<int>("whole", -1), 3);
    EXPECT_EQ(ServiceSettings::Get<int>("integral", -1), 2);
    EXPECT_EQ(ServiceSettings::Get<int>("half", -1), -1);
    EXPECT_EQ(ServiceSettings::Get<int>("huge", -1), -1);
    EXPECT_DOUBLE_EQ(ServiceSettings::Get<double>("whole", -1), 3.0);
    EXPECT_EQ(ServiceSettings::Get<std::string>("whole", "fallback"), "fallback");
    EXPECT_TRUE(ServiceSettings::Get<bool>("flag", false));

    // Capturing starts after the lookups above, and the second lookup of 'word' must add no second
    // warning.
    foundation::testing::LogCapture log;
    EXPECT_FALSE(ServiceSettings::Get<bool>("word", false));
    EXPECT_FALSE(ServiceSettings::Get<bool>("word", false));
    EXPECT_EQ(log.Count("'word'"), 1);
}

// Defaults lie in a layer of their own: loading "ads" does not hide the default "ads.fill", and
// merging null over "region" uncovers the default "US" again.
TEST_F(ServiceSettingsTest, DefaultsShowThroughWhereTheLoadedSettingsSayNothing) {
    ServiceSettings::SetDefaults(R"({"region": "US", "ads": {"fill": true}})");
    ServiceSettings::LoadText(R"({"ads": {"delaySeconds": 1}})");
    EXPECT_EQ(ServiceSettings::Get("region", ""), "US");
    EXPECT_TRUE(ServiceSettings::Get<bool>("ads.fill", false));
    EXPECT_EQ(ServiceSettings::Get<int>("ads.delaySeconds", 0), 1);

    ServiceSettings::Merge(R"({"region": "FR"})");
    EXPECT_EQ(ServiceSettings::Get("region", ""), "FR");
    ServiceSettings::Merge(R"({"region": null})");
    EXPECT_EQ(ServiceSettings::Get("region", ""), "US");
}

TEST_F(ServiceSettingsTest, ChangesNotifyAndBrokenTextChangesNothing) {
    int changes = 0;
    engine::Subscription subscription = ServiceSettings::Changed().Subscribe(nullptr, [&] { ++changes; });
    ServiceSettings::LoadText(R"({"country": "DE"})");
    ServiceSettings::Merge(R"({"online": false})");
    EXPECT_EQ(changes, 2);

    // Truncated JSON is refused, and so is valid JSON whose top level is not an object, such as an
    // array or a bare string.
    for (const char* broken : {"{\"country\": ", "[1, 2]", "\"DE\"", ""}) {
        EXPECT_THROW(ServiceSettings::Merge(broken), ServiceSettingsError) << broken;
        EXPECT_THROW(ServiceSettings::LoadText(broken), ServiceSettingsError) << broken;
    }
    // Failed calls send no notice, so the count stays at the two successful changes.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(ServiceSettings::Dump(), R"({"country":"DE","online":false})");
    subscription.Dispose();
}

TEST_F(ServiceSettingsTest, LoadsTheServicesFileAndNamesItWhenBroken) {
    testing::TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::string good = folder.File("good.json"), broken = folder.File("broken.json");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(good) << R"({"store": {"outcome": "failure"}})";
    std::ofstream(broken) << R"({"store": )";

    ServiceSettings::Load(good);
    EXPECT_EQ(ServiceSettings::Get("store.outcome", ""), "failure");
    try {
        ServiceSettings::Load(broken);
        // Reached only when Load did not throw; without it the test would pass silently.
        ADD_FAILURE() << "a broken file loaded";
    } catch (const ServiceSettingsError& error) {
        // The message has to contain the path, so that a reader of the log can find the broken
        // file.
        EXPECT_NE(std::string(error.what()).find(broken), std::string::npos) << error.what();
    }
    EXPECT_THROW(ServiceSettings::Load(folder.File("absent.json")), ServiceSettingsError);
    // Neither the broken nor the absent file has displaced what the good one loaded.
    EXPECT_EQ(ServiceSettings::Get("store.outcome", ""), "failure");
    ServiceSettings::Load("");
    EXPECT_FALSE(ServiceSettings::Has("store"));
}

}  // namespace
}  // namespace platform
