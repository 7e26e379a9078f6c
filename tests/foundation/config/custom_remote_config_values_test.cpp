// The game's remote values: code defaults, the refresh when fresh values arrive, conversions and bad values.
#include "foundation/config/custom_remote_config_values.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/config/remote_config_source.h"
#include "foundation/config/table_source.h"
#include "foundation/log_capture.h"

namespace foundation {
namespace {

using testing::LogCapture;

using foundation::testing::TableSource;

class RemoteConfigTest : public ::testing::Test {
protected:
    // The values and the notice are static and outlive a test, so anything left over is cleared
    // before the source is installed and Initialize runs. Every test therefore starts
    // unsynchronized, with the code defaults.
    void SetUp() override {
        ResetAll();
        RemoteConfigSource::Install(&source);
        CustomRemoteConfigValues::Initialize();
    }
    void TearDown() override {
        ResetAll();
        // The source is a member of the fixture and dies with it, so the static pointer to it must
        // be cleared first.
        RemoteConfigSource::Install(nullptr);
    }
    static void ResetAll() {
        CustomRemoteConfigValues::Reset();
        RemoteConfigValues::Reset();
        RemoteConfigNotice::Reset();
    }
    /// Values for every number and flag key, as the service gives them when it has its registered defaults.
    void FillNumbersAndFlags() {
        // A key missing from the table reads as empty text, which does not convert to a number.
        // Filling these in lets a refresh go through without conversion failures. The value 5 also
        // differs from the defaults checked below, such as 3, 20 and 120, so a refreshed value can
        // be told from an untouched one.
        for (const char* key :
             {"levels_to_offer_superpower", "IAP_starter_pack_promotion_pop_firstly_after_level_X",
              "IAP_starter_pack_promotion_pop_every_Y_levels", "RV_gamestore_placement_refresh_every_x_minutes",
              "Rate_Us_First_show_after_level", "No_Ads_First_show_after_level", "daily_bonus_show_after_level",
              "journey_rewards_show_after_level", "short_time_X_after_session_notice_time",
              "long_time_X_after_session_notice_time", "AFK_interstitials_time"})
            source.values[key] = "5";
        // "false" is the opposite of the code default of the flags checked below, which makes a
        // refresh visible here too.
        for (const char* key : {"show_int_on_exit_hands_menu", "show_int_on_exit_merge_lab",
                                "show_int_on_exit_pet_shop", "show_int_on_exit_daily_bonus_popup",
                                "show_int_on_exit_journey_rewards_popup", "show_int_on_exit_skin_shop"})
            source.values[key] = "false";
    }
    // Looked up at the moment a value is asked for, so a test can change the table between two
    // reads without installing it again.
    TableSource source;
};

TEST_F(RemoteConfigTest, WithoutRemoteValuesEveryKeyKeepsItsCodeDefault) {
    const auto& v = CustomRemoteConfigValues::All();
    EXPECT_FALSE(CustomRemoteConfigValues::IsSynchronized());
    EXPECT_EQ(CustomRemoteConfigValues::levels_to_offer_superpower(), 3);
    EXPECT_EQ(CustomRemoteConfigValues::AFK_interstitials_time(), 20);
    EXPECT_EQ(CustomRemoteConfigValues::long_time_X_after_session_notice_time(), 120);
    EXPECT_EQ(CustomRemoteConfigValues::evening_X_notice_time(), "20:00");
    EXPECT_TRUE(v.show_int_on_exit_skin_shop);
    EXPECT_EQ(CustomRemoteConfigValues::VipTrialConfig(), (VipTrialConfig{true, 1, 60, 2}));
    EXPECT_EQ(CustomRemoteConfigValues::DailyLadderRewardConfig(), (DailyLadderRewardConfig{200, 500, 1000, 1, 3}));
    // Nothing has been synchronized yet, so the action is held back instead of run.
    bool ran = false;
    CustomRemoteConfigValues::InvokeOnSync([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(RemoteConfigTest, TheNoticeRefreshesOnceThenRunsTheWaitingActionsInOrder) {
    FillNumbersAndFlags();
    source.values["morning_X_notice_text"] = "Wake up!";
    // Names one of the five fields; the other four should come from the record's defaults, giving
    // {300, 500, 1000, 1, 3}.
    source.values["DailyLadder_RewardConfig"] = R"({"coinsFree":300})";
    source.values["vip_trial_config"] = R"({"enable":false,"day_start":3,"availability_time":30,"frequency":7})";
    std::vector<std::string> order;
    CustomRemoteConfigValues::InvokeOnSync([&] { order.push_back("first"); });
    // An empty action is accepted and must not disturb the ones queued around it.
    CustomRemoteConfigValues::InvokeOnSync(nullptr);
    CustomRemoteConfigValues::InvokeOnSync([&] {
        order.push_back("second");
        // Thrown after the push, so the order shows that this action ran, and "third" shows that
        // the exception did not stop the queue.
        throw std::runtime_error("broken action");
    });
    CustomRemoteConfigValues::InvokeOnSync([&] { order.push_back("third"); });
    // Has to exist before the notice fires, since both the refresh and the actions write to the
    // log.
    LogCapture log;

    // Refresh and waiting actions finish inside this call, so the checks can follow at once.
    RemoteConfigNotice::Fire();

    EXPECT_TRUE(CustomRemoteConfigValues::IsSynchronized());
    EXPECT_EQ(CustomRemoteConfigValues::levels_to_offer_superpower(), 5);
    EXPECT_FALSE(CustomRemoteConfigValues::show_int_on_exit_pet_shop());
    EXPECT_EQ(CustomRemoteConfigValues::morning_X_notice_text(), "Wake up!");
    // The key is absent from the table, and the empty text it reads as replaces the default
    // "20:00". Unlike numbers, text has no conversion that could fail and keep the old value.
    EXPECT_EQ(CustomRemoteConfigValues::evening_X_notice_time(), "") << "a text key takes the service's text";
    EXPECT_EQ(CustomRemoteConfigValues::DailyLadderRewardConfig(), (DailyLadderRewardConfig{300, 500, 1000, 1, 3}))
        << "a field the value leaves out keeps its default";
    EXPECT_EQ(CustomRemoteConfigValues::VipTrialConfig(), (VipTrialConfig{false, 3, 30, 7}));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(log.Count("broken action"), 1);
    // Compared character for character, so changing the wording or order of this dump breaks the
    // test. The next check begins with a line break to pin its key to the start of a line.
    EXPECT_EQ(log.Count("Firebase Remote Config values recieved.\nint_grace_level: 0\nint_grace_time: 0\n"), 1);
    EXPECT_EQ(log.Count("\nAFK_interstitials_time: 5\nvip_trial_config: "), 1);

    source.values["levels_to_offer_superpower"] = "9";
    RemoteConfigNotice::Fire();
    EXPECT_EQ(CustomRemoteConfigValues::levels_to_offer_superpower(), 5) << "the notice drops its handlers";
    // Once synchronized, an action runs inside the InvokeOnSync call, without waiting for another
    // notice.
    CustomRemoteConfigValues::InvokeOnSync([&] { order.push_back("now"); });
    EXPECT_EQ(order.back(), "now");
}

TEST_F(RemoteConfigTest, FlagsAndNumbersConvertAndABadValueKeepsOnlyItsOwnKey) {
    struct Case {
        const char* text;
        bool converts;
        bool value;
    };
    // Words, single letters and digits are accepted, in upper or lower case. Empty text counts as
    // false rather than as an error, while "2" is refused even though "1" is true.
    const Case flags[] = {{"YES", true, true}, {"on", true, true},      {"1", true, true},
                          {"T", true, true},   {"", true, false},       {"Off", true, false},
                          {"n", true, false},  {"maybe", false, false}, {"2", false, false}};
    for (const Case& c : flags) {
        SCOPED_TRACE(c.text);
        // GetBoolValue reads the source directly, so no notice is needed between the cases.
        source.values["show_int_on_exit_hands_menu"] = c.text;
        if (c.converts)
            EXPECT_EQ(CustomRemoteConfigValues::GetBoolValue("show_int_on_exit_hands_menu"), c.value);
        else
            EXPECT_THROW(CustomRemoteConfigValues::GetBoolValue("show_int_on_exit_hands_menu"), std::invalid_argument);
    }
    // Trailing letters, empty text, a fraction, and a number of about 1e20, beyond the 9.2e18 that
    // 64 signed bits can hold. All are refused rather than cut short or clamped.
    for (const char* text : {"12x", "", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        source.values["AFK_interstitials_time"] = text;
        EXPECT_THROW(CustomRemoteConfigValues::GetLongValue("AFK_interstitials_time"), std::invalid_argument);
    }
    // Spaces around the number are ignored and a sign is allowed.
    source.values["AFK_interstitials_time"] = " -42 ";
    EXPECT_EQ(CustomRemoteConfigValues::GetLongValue("AFK_interstitials_time"), -42);

    // Overwrites what the loops above left in the table. It must come before the two bad values,
    // or it would replace them.
    FillNumbersAndFlags();
    source.values["levels_to_offer_superpower"] = "three";
    source.values["show_int_on_exit_merge_lab"] = "maybe";
    LogCapture log;
    RemoteConfigNotice::Fire();
    // This is the first refresh, so the previous value is the code default.
    EXPECT_EQ(CustomRemoteConfigValues::levels_to_offer_superpower(), 3) << "kept its previous value";
    EXPECT_TRUE(CustomRemoteConfigValues::show_int_on_exit_merge_lab()) << "kept its previous value";
    EXPECT_EQ(log.Count("ConfigValue 'maybe' is not a boolean value"), 1);
    EXPECT_EQ(CustomRemoteConfigValues::AFK_interstitials_time(), 5) << "later keys are still read";
    EXPECT_FALSE(CustomRemoteConfigValues::show_int_on_exit_skin_shop());
    // A key that fails to convert does not hold back the synchronization as a whole.
    EXPECT_TRUE(CustomRemoteConfigValues::IsSynchronized());
}

TEST_F(RemoteConfigTest, AJsonKeyThatDoesNotParseKeepsThePreviousRecord) {
    FillNumbersAndFlags();
    // Empty text, broken syntax, an array where an object is expected, and a field of the wrong
    // type. Each must give back the whole fallback record, with no half-read fields.
    for (const char* text : {"", "{not json", "[1,2]", R"({"enable":"sometimes"})"}) {
        SCOPED_TRACE(text);
        source.values["vip_trial_config"] = text;
        // Made anew for each text, so the count of one below belongs to this text alone.
        LogCapture log;
        EXPECT_EQ(CustomRemoteConfigValues::GetJsonValue("vip_trial_config", VipTrialConfig{true, 1, 60, 2}),
                  (VipTrialConfig{true, 1, 60, 2}));
        EXPECT_EQ(log.Count("Error parsing JSON (vip_trial_config): "), 1);
    }
}

}  // namespace
}  // namespace foundation
