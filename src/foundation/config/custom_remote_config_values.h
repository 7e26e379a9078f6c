// The game's remotely tunable values: thresholds for offers and popups, notification times and texts, interstitial
// switches and two JSON records, each with a code default that holds until the remote values arrive.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"

namespace foundation {

/// The VIP trial offer: its switch, first day after install, minutes it stays open and days between offers.
struct VipTrialConfig {
    bool enable = false;
    std::int32_t day_start = 0;
    std::int32_t availability_time = 0;
    std::int32_t frequency = 0;
    void Describe(engine::Fields& fields);
    bool operator==(const VipTrialConfig&) const = default;
};

/// The amounts of the five daily-ladder rewards.
struct DailyLadderRewardConfig {
    std::int32_t coinsFree = 0;
    std::int32_t coinsS = 0;
    std::int32_t coinsB = 0;
    std::int32_t key = 0;
    std::int32_t vovodo = 0;
    void Describe(engine::Fields& fields);
    bool operator==(const DailyLadderRewardConfig&) const = default;
};

/// Every remote value of the game, at its code default.
struct CustomRemoteConfigData {
    std::int64_t levels_to_offer_superpower = 3;
    std::int64_t IAP_starter_pack_promotion_pop_firstly_after_level_X = 1;
    std::int64_t IAP_starter_pack_promotion_pop_every_Y_levels = 4;
    std::int64_t RV_gamestore_placement_refresh_every_x_minutes = 60;
    std::int64_t Rate_Us_First_show_after_level = 3;
    std::int64_t No_Ads_First_show_after_level = 4;
    std::int64_t daily_bonus_show_after_level = 3;
    std::int64_t journey_rewards_show_after_level = 4;
    std::int64_t short_time_X_after_session_notice_time = 10;
    std::string short_time_X_after_session_notice_text =
        "Robots' attack on earth is still on! Come and help your fellow humans!";
    std::int64_t long_time_X_after_session_notice_time = 120;
    std::string long_time_X_after_session_notice_text = "Many more hands to try out!";
    std::string evening_X_notice_time = "20:00";
    std::string evening_X_notice_text = "Come and help us! Robots are coming!";
    std::string morning_X_notice_time = "06:00";
    std::string morning_X_notice_text = "The world needs your help! Come save us all!";
    std::string Journey_unlock_notice_text = "Your reward is ready, come and get it!";
    bool show_int_on_exit_hands_menu = true;
    bool show_int_on_exit_merge_lab = true;
    bool show_int_on_exit_pet_shop = true;
    bool show_int_on_exit_daily_bonus_popup = true;
    bool show_int_on_exit_journey_rewards_popup = true;
    bool show_int_on_exit_skin_shop = true;
    std::int64_t AFK_interstitials_time = 20;
    foundation::VipTrialConfig VipTrialConfig = {true, 1, 60, 2};
    foundation::DailyLadderRewardConfig DailyLadderRewardConfig = {200, 500, 1000, 1, 3};
};

/// The game's remote values, read once from the remote-configuration service when it reports fresh values. Each
/// accessor is named after its key. A value that does not convert is logged and keeps its previous value, so one
/// bad key never holds back the others.
class CustomRemoteConfigValues {
public:
    using Values = CustomRemoteConfigData;

    static constexpr std::string_view kVipTrialConfigKey = "vip_trial_config";
    static constexpr std::string_view kDailyLadderRewardConfigKey = "DailyLadder_RewardConfig";

    /// The start-up hook (before the first scene): hooks the refresh to RemoteConfigNotice.
    static void Initialize();
    /// Reads every key in order, marks the values synchronised, logs them all and runs the waiting actions.
    static void FetchRemoteConfigValues();
    /// Runs the action now when synchronised (a null action is ignored), else when the refresh has run.
    static void InvokeOnSync(std::function<void()> action);
    /// Every key and value as the log dump writes them.
    static std::string LogAllRemoteConfigValues();
    /// Back to the code defaults, not synchronised, nothing waiting (a fresh game in the same process).
    static void Reset();

    static bool IsSynchronized() { return _isSynchronized; }
    static const Values& All() { return _values; }

    static std::int64_t levels_to_offer_superpower() { return _values.levels_to_offer_superpower; }
    static std::int64_t IAP_starter_pack_promotion_pop_firstly_after_level_X() {
        return _values.IAP_starter_pack_promotion_pop_firstly_after_level_X;
    }
    static std::int64_t IAP_starter_pack_promotion_pop_every_Y_levels() {
        return _values.IAP_starter_pack_promotion_pop_every_Y_levels;
    }
    static std::int64_t RV_gamestore_placement_refresh_every_x_minutes() {
        return _values.RV_gamestore_placement_refresh_every_x_minutes;
    }
    static std::int64_t Rate_Us_First_show_after_level() { return _values.Rate_Us_First_show_after_level; }
    static std::int64_t No_Ads_First_show_after_level() { return _values.No_Ads_First_show_after_level; }
    static std::int64_t daily_bonus_show_after_level() { return _values.daily_bonus_show_after_level; }
    static std::int64_t journey_rewards_show_after_level() { return _values.journey_rewards_show_after_level; }
    static std::int64_t short_time_X_after_session_notice_time() {
        return _values.short_time_X_after_session_notice_time;
    }
    static const std::string& short_time_X_after_session_notice_text() {
        return _values.short_time_X_after_session_notice_text;
    }
    static std::int64_t long_time_X_after_session_notice_time() {
        return _values.long_time_X_after_session_notice_time;
    }
    static const std::string& long_time_X_after_session_notice_text() {
        return _values.long_time_X_after_session_notice_text;
    }
    static const std::string& evening_X_notice_time() { return _values.evening_X_notice_time; }
    static const std::string& evening_X_notice_text() { return _values.evening_X_notice_text; }
    static const std::string& morning_X_notice_time() { return _values.morning_X_notice_time; }
    static const std::string& morning_X_notice_text() { return _values.morning_X_notice_text; }
    static const std::string& Journey_unlock_notice_text() { return _values.Journey_unlock_notice_text; }
    static bool show_int_on_exit_hands_menu() { return _values.show_int_on_exit_hands_menu; }
    static bool show_int_on_exit_merge_lab() { return _values.show_int_on_exit_merge_lab; }
    static bool show_int_on_exit_pet_shop() { return _values.show_int_on_exit_pet_shop; }
    static bool show_int_on_exit_daily_bonus_popup() { return _values.show_int_on_exit_daily_bonus_popup; }
    static bool show_int_on_exit_journey_rewards_popup() { return _values.show_int_on_exit_journey_rewards_popup; }
    static bool show_int_on_exit_skin_shop() { return _values.show_int_on_exit_skin_shop; }
    static std::int64_t AFK_interstitials_time() { return _values.AFK_interstitials_time; }
    static const foundation::VipTrialConfig& VipTrialConfig() { return _values.VipTrialConfig; }
    static const foundation::DailyLadderRewardConfig& DailyLadderRewardConfig() {
        return _values.DailyLadderRewardConfig;
    }

    /// Typed reads of the installed service's value for a key. The long and bool reads throw std::invalid_argument
    /// for text that does not convert; the JSON read logs and returns `defaultValue`.
    static std::int64_t GetLongValue(std::string_view key);
    static std::string GetStringValue(std::string_view key);
    static bool GetBoolValue(std::string_view key);
    static foundation::VipTrialConfig GetJsonValue(std::string_view key,
                                                   const foundation::VipTrialConfig& defaultValue);
    static foundation::DailyLadderRewardConfig GetJsonValue(std::string_view key,
                                                            const foundation::DailyLadderRewardConfig& defaultValue);

private:
    static inline Values _values;
    static inline bool _isSynchronized = false;
    static inline std::vector<std::function<void()>> _invokeOnSyncActions;
};

/// The service's reading of a flag: "1|true|t|yes|y|on" and "0|false|f|no|n|off|" in any case, else nothing. The game
/// and the kit both read flags through it, so one remote text never means two things.
std::optional<bool> ParseRemoteFlag(std::string_view text);

/// Registers CustomRemoteConfigValues.Initialize as a start-up hook before the first scene, and the resets of the
/// remote values, the pacing values and the notice with the process.
void RegisterRemoteConfigStartupHooks();

}  // namespace foundation
