/*
 * Copies the remote service's texts into one shared static set of typed values. Initialize hooks
 * FetchRemoteConfigValues to RemoteConfigNotice and must run before the notice fires, because
 * handlers are dropped after that. The refresh walks the key list with a reader that picks a typed
 * getter by field type, and each getter takes its text from the installed service. It then sets
 * the synchronised flag, logs a dump made by walking the same list with a writer, and runs the
 * actions InvokeOnSync had queued.
 */
#include "foundation/config/custom_remote_config_values.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <exception>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/process.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/util/queued_actions.h"
#include "foundation/util/saving_system.h"

namespace foundation {

namespace {

constexpr std::array<std::string_view, 6> kTrueTexts = {"1", "true", "t", "yes", "y", "on"};
constexpr std::array<std::string_view, 7> kFalseTexts = {"0", "false", "f", "no", "n", "off", ""};

// The four-iterator form of std::equal also compares lengths, so "TRUE" matches "true" but "tru"
// does not. The casts matter because std::tolower is undefined for a negative char.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool MatchesAny(std::string_view text, std::span<const std::string_view> texts) {
    return std::any_of(texts.begin(), texts.end(), [text](std::string_view t) { return EqualsIgnoringCase(text, t); });
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text.
std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A decimal 64-bit integer with an optional sign and surrounding white space, as the service's numbers are written.
std::int64_t ParseLong(std::string_view original) {
    std::string_view text = TrimSpaces(original);
    // std::from_chars accepts a minus but no plus, so "+5" is cut to "5". The plus stays on "+-5"
    // and on a lone "+", which makes the conversion below refuse them instead of reading "+-5" as
    // -5.
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must consume the whole text: "12x" stops after two characters and is refused. A
    // number outside the 64-bit range sets the error code and ends up here too.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        throw std::invalid_argument(fmt::format("ConfigValue '{}' is not a 64-bit integer", original));
    return value;
}

// Turns a record's typed Describe into a plain function over void*, so the JSON helpers take one
// function pointer type for both records. The pointer passed must really be a Record.
template <class Record>
void DescribeRecord(void* record, engine::Fields& fields) {
    static_cast<Record*>(record)->Describe(fields);
}

template <class Record>
Record ReadJson(std::string_view key, const Record& defaultValue) {
    try {
        // A field the text leaves out keeps its default, so a partial record never turns an amount into 0.
        Record record = defaultValue;
        // Fields are filled in a local copy, so a failure halfway through leaves nothing
        // half-read: the caller gets the untouched default.
        if (!detail::ReadRecordJson(CustomRemoteConfigValues::GetStringValue(key), &record, &DescribeRecord<Record>))
            throw std::runtime_error("the text holds no record");
        return record;
    } catch (const std::exception& error) {
        engine::Log::Error("Error parsing JSON ({}): {}", key, error.what());
        return defaultValue;
    }
}

template <class Record>
std::string WriteJson(const Record& value) {
    // Describe is not const, because the same field list also serves reading, so writing works on
    // a copy of the const value.
    Record copy = value;
    return detail::WriteRecordJson(&copy, &DescribeRecord<Record>);
}

/// Visits every key with its stored value, in the order the refresh reads them and the dump writes them.
template <class Visitor>
void VisitKeys(CustomRemoteConfigValues::Values& v, Visitor&& visit) {
    // A key and its field are paired only by standing on the same line here. A value added to the
    // struct but not to this list is neither refreshed nor dumped.
    visit("levels_to_offer_superpower", v.levels_to_offer_superpower);
    visit("IAP_starter_pack_promotion_pop_firstly_after_level_X",
          v.IAP_starter_pack_promotion_pop_firstly_after_level_X);
    visit("IAP_starter_pack_promotion_pop_every_Y_levels", v.IAP_starter_pack_promotion_pop_every_Y_levels);
    visit("RV_gamestore_placement_refresh_every_x_minutes", v.RV_gamestore_placement_refresh_every_x_minutes);
    visit("Rate_Us_First_show_after_level", v.Rate_Us_First_show_after_level);
    visit("No_Ads_First_show_after_level", v.No_Ads_First_show_after_level);
    visit("daily_bonus_show_after_level", v.daily_bonus_show_after_level);
    visit("journey_rewards_show_after_level", v.journey_rewards_show_after_level);
    visit("short_time_X_after_session_notice_time", v.short_time_X_after_session_notice_time);
    visit("short_time_X_after_session_notice_text", v.short_time_X_after_session_notice_text);
    visit("long_time_X_after_session_notice_time", v.long_time_X_after_session_notice_time);
    visit("long_time_X_after_session_notice_text", v.long_time_X_after_session_notice_text);
    visit("evening_X_notice_time", v.evening_X_notice_time);
    visit("evening_X_notice_text", v.evening_X_notice_text);
    visit("morning_X_notice_time", v.morning_X_notice_time);
    visit("morning_X_notice_text", v.morning_X_notice_text);
    visit("Journey_unlock_notice_text", v.Journey_unlock_notice_text);
    visit("show_int_on_exit_hands_menu", v.show_int_on_exit_hands_menu);
    visit("show_int_on_exit_merge_lab", v.show_int_on_exit_merge_lab);
    visit("show_int_on_exit_pet_shop", v.show_int_on_exit_pet_shop);
    visit("show_int_on_exit_daily_bonus_popup", v.show_int_on_exit_daily_bonus_popup);
    visit("show_int_on_exit_journey_rewards_popup", v.show_int_on_exit_journey_rewards_popup);
    visit("show_int_on_exit_skin_shop", v.show_int_on_exit_skin_shop);
    visit("AFK_interstitials_time", v.AFK_interstitials_time);
    // The last two fields are records, so they reach the visitors' template overload and travel as
    // JSON text under one key each.
    visit(CustomRemoteConfigValues::kVipTrialConfigKey, v.VipTrialConfig);
    visit(CustomRemoteConfigValues::kDailyLadderRewardConfigKey, v.DailyLadderRewardConfig);
}

/// Reads one key into its value; a long or flag that does not convert is logged and the value stays.
struct KeyReader {
    // The getter throws before the assignment happens, so the field keeps what it had: "abc" for a
    // threshold of 3 logs a warning and leaves 3. Only std::invalid_argument is caught; another
    // exception ends the whole refresh.
    template <class T>
    void Guarded(std::string_view key, T& field, T (*read)(std::string_view)) {
        try {
            field = read(key);
        } catch (const std::invalid_argument& error) {
            engine::Log::Warning("CustomRemoteConfigValues:: {} ({}); keeping {}", error.what(), key, field);
        }
    }
    void operator()(std::string_view key, std::int64_t& field) {
        Guarded(key, field, &CustomRemoteConfigValues::GetLongValue);
    }
    void operator()(std::string_view key, bool& field) { Guarded(key, field, &CustomRemoteConfigValues::GetBoolValue); }
    // Text needs no conversion, so whatever the service returns replaces the field without a
    // guard.
    void operator()(std::string_view key, std::string& field) { field = CustomRemoteConfigValues::GetStringValue(key); }
    // Chosen only for the two records, since the exact overloads above win for the other types.
    // The field is passed as its own default, so a record that omits one amount or fails to parse
    // keeps the current amounts.
    template <class Record>
    void operator()(std::string_view key, Record& field) {
        field = CustomRemoteConfigValues::GetJsonValue(key, field);
    }
};

/// Writes one "key: value" line of the dump.
struct KeyWriter {
    // Refers to the caller's string, so the lines of successive calls gather there; that string
    // must outlive the writer.
    std::string& text;
    void Line(std::string_view key, std::string_view value) {
        fmt::format_to(std::back_inserter(text), "{}: {}\n", key, value);
    }
    void operator()(std::string_view key, std::int64_t& field) { Line(key, fmt::format("{}", field)); }
    void operator()(std::string_view key, bool& field) { Line(key, field ? "True" : "False"); }
    void operator()(std::string_view key, std::string& field) { Line(key, field); }
    template <class Record>
    void operator()(std::string_view key, Record& field) {
        Line(key, WriteJson(field));
    }
};

// Overload resolution prefers this plain function for a bool, giving "True" as KeyWriter does,
// where the template below would give fmt's "true".
std::string KitValueText(bool value) {
    return value ? "True" : "False";
}
template <class T>
std::string KitValueText(T value) {
    return fmt::format("{}", value);
}

}  // namespace

// One list serves both directions: reading fills the fields from JSON and the dump writes them
// back under the same names. Renaming a text here changes the remote format.
void VipTrialConfig::Describe(engine::Fields& fields) {
    fields.Optional("enable", enable);
    fields.Optional("day_start", day_start);
    fields.Optional("availability_time", availability_time);
    fields.Optional("frequency", frequency);
}

void DailyLadderRewardConfig::Describe(engine::Fields& fields) {
    fields.Optional("coinsFree", coinsFree);
    fields.Optional("coinsS", coinsS);
    fields.Optional("coinsB", coinsB);
    fields.Optional("key", key);
    fields.Optional("vovodo", vovodo);
}

std::int64_t CustomRemoteConfigValues::GetLongValue(std::string_view key) {
    return ParseLong(GetStringValue(key));
}

// FetchRemoteConfigValues checks for a service before it reads, so the fallback without one serves
// direct callers of the getters.
std::string CustomRemoteConfigValues::GetStringValue(std::string_view key) {
    const RemoteConfigSource* source = RemoteConfigSource::Installed();
    return source ? source->GetValue(key) : std::string();
}

// Compares the text as it stands, without the trimming that long values get, so " true " yields
// nothing. No text is in both lists, so the order of the two checks does not matter.
std::optional<bool> ParseRemoteFlag(std::string_view text) {
    if (MatchesAny(text, kTrueTexts))
        return true;
    if (MatchesAny(text, kFalseTexts))
        return false;
    return std::nullopt;
}

// Turns an unrecognised text into the exception type that KeyReader catches, which is how the flag
// keeps its previous value.
bool CustomRemoteConfigValues::GetBoolValue(std::string_view key) {
    std::string text = GetStringValue(key);
    if (std::optional<bool> flag = ParseRemoteFlag(text))
        return *flag;
    throw std::invalid_argument(fmt::format("ConfigValue '{}' is not a boolean value", text));
}

foundation::VipTrialConfig CustomRemoteConfigValues::GetJsonValue(std::string_view key,
                                                                  const foundation::VipTrialConfig& defaultValue) {
    return ReadJson(key, defaultValue);
}

foundation::DailyLadderRewardConfig CustomRemoteConfigValues::GetJsonValue(
    std::string_view key, const foundation::DailyLadderRewardConfig& defaultValue) {
    return ReadJson(key, defaultValue);
}

void CustomRemoteConfigValues::Initialize() {
    RemoteConfigNotice::Add(nullptr, [] { FetchRemoteConfigValues(); });
}

void CustomRemoteConfigValues::FetchRemoteConfigValues() {
    // Returns before the flag is set, so queued actions go on waiting.
    if (!RemoteConfigSource::Installed()) {
        engine::Log::Warning("CustomRemoteConfigValues:: No remote configuration service; keeping the defaults");
        return;
    }
    VisitKeys(_values, KeyReader{});
    // Set after the values are read and before the queue runs, so an action that calls
    // InvokeOnSync again runs at once and already sees the new values.
    _isSynchronized = true;
    // The dump has its own guard so that a formatting failure cannot keep the waiting actions from
    // running.
    try {
        engine::Log::Info("Firebase Remote Config values recieved.\n{}", LogAllRemoteConfigValues());
    } catch (const std::exception& error) {
        engine::Log::Error("CustomRemoteConfigValues:: Failed to log the values: {}", error.what());
    }
    RunQueuedActions(_invokeOnSyncActions, "CustomRemoteConfigValues");
}

// The action may run inside this call or much later, so what it captures must stay valid until the
// refresh.
void CustomRemoteConfigValues::InvokeOnSync(std::function<void()> action) {
    if (!_isSynchronized) {
        _invokeOnSyncActions.push_back(std::move(action));
        return;
    }
    if (action)
        action();
}

std::string CustomRemoteConfigValues::LogAllRemoteConfigValues() {
    std::string text;
    KeyWriter writer{text};
    // The pacing values live in RemoteConfigValues, outside the key list, so they are written by
    // hand. At its default the first line reads "int_grace_level: 0".
    writer.Line("int_grace_level", KitValueText(RemoteConfigValues::int_grace_level));
    writer.Line("int_grace_time", KitValueText(RemoteConfigValues::int_grace_time));
    writer.Line("cooldown_after_RVs", KitValueText(RemoteConfigValues::cooldown_after_RVs));
    writer.Line("cooldown_between_INTs", KitValueText(RemoteConfigValues::cooldown_between_INTs));
    writer.Line("show_int_if_fail", KitValueText(RemoteConfigValues::show_int_if_fail));
    VisitKeys(_values, writer);
    return text;
}

// Waiting actions are discarded without being run. The hook on the notice is separate, so
// Initialize has to run again before another refresh can arrive.
void CustomRemoteConfigValues::Reset() {
    _values = Values{};
    _isSynchronized = false;
    _invokeOnSyncActions.clear();
}

void RegisterRemoteConfigStartupHooks() {
    using engine::Process;
    Process::AddStartupHook(engine::StartupStage::BeforeFirstScene, "CustomRemoteConfigValues.Initialize",
                            [] { CustomRemoteConfigValues::Initialize(); });
    // One reset entry covers all three holders of state, so values, pacing and handlers return to
    // their start together.
    Process::AddReset("CustomRemoteConfigValues", [] {
        CustomRemoteConfigValues::Reset();
        RemoteConfigValues::Reset();
        RemoteConfigNotice::Reset();
    });
}

}  // namespace foundation
