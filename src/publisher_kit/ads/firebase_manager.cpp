/*
 * Brings the analytics service up step by step through callbacks: dependency check, defaults,
 * fetch, activation, and then the copy of the pacing values into RemoteConfigValues. OnActivated
 * ends that chain by firing RemoteConfigNotice, and the listener added in OnStart answers it by
 * starting the A/B test report. The RemoteValue readers ask the service anew at each call and fall
 * back to zero, false or an empty string, so their callers need no check for an absent service or
 * key.
 */
#include "publisher_kit/ads/firebase_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/routine.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/config/remote_config_source.h"
#include "publisher_kit/parvel_sdk.h"
#include "publisher_kit/parvel_sdk_settings.h"

namespace publisher_kit {
namespace {

using platform::RemoteDefault;
using Kind = RemoteDefault::Kind;

// Can be null, so callers test it before use. Callbacks that run later look it up again instead of
// holding an earlier pointer.
platform::Analytics* Service() {
    return platform::KitServices::Installed().analytics;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, so the lambda takes an
    // unsigned char; a plain char can be negative for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    size_t first = text.find_first_not_of(kSpace);
    // Text of nothing but blanks leaves here, because substr throws when its start is npos.
    if (first == std::string_view::npos)
        return "";
    // For " ab " the first index is 1 and the last is 2, so 2 - 1 + 1 = 2 characters are kept.
    return std::string(text.substr(first, text.find_last_not_of(kSpace) - first + 1));
}

// Accepts the text only if the number uses all of it: "12" gives 12, while "12.5", "12abc" and a
// value too large for 64 bits give nothing. from_chars skips no leading blanks, which is why
// callers trim first.
std::optional<std::int64_t> ParseLong(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The same whole-text rule as ParseLong. from_chars ignores the locale, so the decimal sign is a
// point whatever the phone's language.
std::optional<double> ParseDouble(const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

RemoteDefault Integer(const char* key, std::int64_t value) {
    RemoteDefault entry{key, Kind::Integer};
    entry.integer = value;
    return entry;
}

RemoteDefault Flag(const char* key, bool value) {
    RemoteDefault entry{key, Kind::Bool};
    entry.flag = value;
    return entry;
}

RemoteDefault Text(const std::string& key, const std::string& value) {
    RemoteDefault entry{key, Kind::Text};
    entry.text = value;
    return entry;
}

}  // namespace

// A missing service, a missing key and text that is no number all give 0, so a caller cannot tell
// them from a real 0.
double RemoteValue::AsDouble(std::string_view key) {
    platform::Analytics* service = Service();
    std::optional<std::string> text = service ? service->GetValue(key) : std::nullopt;
    return text ? ParseDouble(Trim(*text)).value_or(0) : 0;
}

std::int64_t RemoteValue::AsLong(std::string_view key) {
    platform::Analytics* service = Service();
    std::optional<std::string> text = service ? service->GetValue(key) : std::nullopt;
    if (!text)
        return 0;
    const std::string trimmed = Trim(*text);
    // The whole-number reading comes first because a double holds integers exactly only up to
    // 2^53; larger ones would lose digits.
    if (auto whole = ParseLong(trimmed))
        return *whole;
    // Text with a fraction ends up here and is cut toward zero: "7.9" gives 7.
    return static_cast<std::int64_t>(ParseDouble(trimmed).value_or(0));
}

bool RemoteValue::AsBool(std::string_view key) {
    platform::Analytics* service = Service();
    std::optional<std::string> text = service ? service->GetValue(key) : std::nullopt;
    return text ? foundation::ParseRemoteFlag(*text).value_or(false) : false;
}

std::string RemoteValue::AsString(std::string_view key) {
    platform::Analytics* service = Service();
    return service ? service->GetValue(key).value_or("") : "";
}

std::vector<RemoteDefault> FirebaseManager::BuildDefaults(const ParvelSDKSettings& settings) {
    // The defaults "value", "value" and "grace" of test_name, test_id and test_parameter double as
    // the mark of "no test set": TestEvent compares against the same literals, so change both
    // places together.
    std::vector<RemoteDefault> table = {
        Integer("int_grace_level", 0),    Integer("int_grace_time", 0),
        Integer("int_sessions_grace", 0), Integer("cooldown_between_INTs", 0),
        Integer("cooldown_after_RVs", 0), Flag("show_int_if_fail", false),
        Flag("int_in_stage", false),      Text("firebase_test", "firebase_test"),
        Text("test_name", "value"),       Text("test_id", "value"),
        Text("test_parameter", "grace"),  Flag("is_baseline", true),
        Integer("test_value", 0),
    };
    // Seeded with the built-in keys, so a custom value cannot replace a pacing or test key.
    std::set<std::string> keys;
    for (const RemoteDefault& entry : table)
        keys.insert(entry.key);
    auto add = [&](RemoteDefault entry) {
        // insert both tests and records the key, so a name shared by two custom lists also
        // collides. Strings are added before booleans and booleans before numbers, so the string
        // entry wins over a number of the same name.
        if (!keys.insert(entry.key).second) {
            engine::Log::Error("The remote key '{}' is listed twice in the kit settings; the later one is left out",
                               entry.key);
            return;
        }
        table.push_back(std::move(entry));
    };
    const CustomRemoteConfigModel& custom = settings.customRemoteConfig;
    for (const StringValueModel& value : custom.stringValues)
        add(Text(value.valueName, value.defaultValue));
    for (const BooleanValueModel& value : custom.booleanValues) {
        RemoteDefault entry{value.valueName, Kind::Bool};
        entry.flag = value.defaultValue;
        add(entry);
    }
    for (const NumberValueModel& value : custom.numberValues) {
        RemoteDefault entry{value.valueName, Kind::Number};
        entry.number = value.defaultValue;
        add(entry);
    }
    return table;
}

std::string FirebaseManager::NormalizeTestValue(const std::string& text) {
    const std::string trimmed = Trim(text);
    const std::string lower = Lower(trimmed);
    if (lower == "true")
        return "True";
    if (lower == "false")
        return "False";
    // Whole numbers are tried before fractions, and both are printed back from the parsed value:
    // "007" becomes "7" and " 12 " becomes "12".
    if (auto whole = ParseLong(trimmed))
        return std::to_string(*whole);
    if (auto number = ParseDouble(trimmed))
        return fmt::format("{}", *number);
    // Other text goes back as it came, with its outer blanks, not in the trimmed form.
    return text;
}

void FirebaseManager::OnStart() {
    _settings = ParvelSDKSettings::Load();
    if (!_settings) {
        engine::Log::Error("FirebaseManager: the kit settings are missing");
        return;
    }
    if (_settings->Firebase)
        Initialize();
    else
        Destroy();
    if (_settings->isCloudMesasgingEnabled) {
        if (platform::Analytics* service = Service()) {
            // The token itself stays out of the log: it addresses this phone.
            service->ListenForMessages(
                this, [](const std::string&) { engine::Log::Info("Messaging token received"); },
                [](const std::string& message) { engine::Log::Info("Notification received: {}", message); });
            service->SubscribeTopic(kPushTopic);
        }
    }
    // The token is checked when the notice fires, not here. With an empty token neither the test
    // routine nor the log event happens.
    foundation::RemoteConfigNotice::Add(this, [this] {
        if (_settings && !_settings->adjustTestEventToken.empty()) {
            StartRoutine(TestEvent());
            if (platform::Analytics* service = Service())
                service->LogEvent("Parvel_SDK_1_4_4");
        }
    });
}

void FirebaseManager::Initialize() {
    platform::Analytics* service = Service();
    if (!service)
        return;
    service->CheckDependencies(this, [this, service](bool available) {
        if (!available) {
            engine::Log::Error("Could not resolve all analytics dependencies: Unavailable");
            return;
        }
        // The fetch starts from the completion of SetDefaults, so the defaults are registered
        // before remote values are asked for.
        service->SetDefaults(this, BuildDefaults(*_settings), [this, service] {
            engine::Log::Info("Fetching data...");
            service->Fetch(this, kCacheSeconds, [this](platform::FetchResult result) { HandleFetch(result); });
        });
        // Does not depend on the fetch: IsInitialized tells that the dependencies were found and
        // the defaults handed over, not that remote values have arrived.
        _isInitialized = true;
    });
}

// The task outcome and the fetch status are judged one after the other, so one failed fetch can
// send two error events, for example "fetch_faulted: unknown" and then "general_error". Only the
// status decides whether the values are activated.
void FirebaseManager::HandleFetch(const platform::FetchResult& result) {
    using platform::FetchStatus;
    using platform::FetchTaskOutcome;
    switch (result.task) {
        case FetchTaskOutcome::Cancelled:
            engine::Log::Info("Fetch canceled.");
            ParvelSDK::SendFirebaseErrorEvent("fetch_canceled");
            break;
        case FetchTaskOutcome::Faulted: {
            engine::Log::Info("Fetch encountered an error.");
            const std::string message = result.faultMessage.empty() ? "unknown" : result.faultMessage;
            engine::Log::Info("{}", message);
            ParvelSDK::SendFirebaseErrorEvent("fetch_faulted: " + message);
            break;
        }
        case FetchTaskOutcome::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
    }
    switch (result.status) {
        case FetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            ParvelSDK::SendFirebaseErrorEvent("Latest Fetch call still pending.");
            return;
        case FetchStatus::Success:
            if (platform::Analytics* service = Service()) {
                // The time is copied into the callback because result is only a reference and may
                // be gone when activation ends.
                service->Activate(this, [this, time = result.fetchTime] { OnActivated(time); });
            }
            return;
        case FetchStatus::Throttled:
            engine::Log::Info("Fetch throttled until {}", result.throttledUntil);
            ParvelSDK::SendFirebaseErrorEvent("throttled_until_" + result.throttledUntil);
            return;
        case FetchStatus::Error:
            engine::Log::Info("Fetch failed for unknown reason");
            ParvelSDK::SendFirebaseErrorEvent("general_error");
            return;
        case FetchStatus::Other:
            return;
    }
}

void FirebaseManager::OnActivated(const std::string& fetchTime) {
    engine::Log::Info("Remote data loaded and ready (last fetch time {}).", fetchTime);
    using foundation::RemoteConfigValues;
    RemoteConfigValues::int_grace_time = RemoteValue::AsDouble("int_grace_time");
    // Read as a whole number, so a remote "2.7" counts as level 2.
    RemoteConfigValues::int_grace_level = RemoteValue::AsLong("int_grace_level");
    RemoteConfigValues::int_sessions_grace = RemoteValue::AsDouble("int_sessions_grace");
    RemoteConfigValues::cooldown_between_INTs = RemoteValue::AsDouble("cooldown_between_INTs");
    RemoteConfigValues::cooldown_after_RVs = RemoteValue::AsDouble("cooldown_after_RVs");
    RemoteConfigValues::show_int_if_fail = RemoteValue::AsBool("show_int_if_fail");
    RemoteConfigValues::int_in_stage = RemoteValue::AsBool("int_in_stage");
    // Fired last, so that listeners find the new values already copied.
    foundation::RemoteConfigNotice::Fire();
}

engine::Routine FirebaseManager::TestEvent() {
    co_await engine::Seconds(kTestEventDelaySeconds);
    // Read after the wait, so the report carries what the service holds at that moment.
    const std::string firebaseTest = RemoteValue::AsString("firebase_test");
    const std::string testName = RemoteValue::AsString("test_name");
    const std::string testId = RemoteValue::AsString("test_id");
    const std::string testParameter = RemoteValue::AsString("test_parameter");
    const std::string isBaseline = RemoteValue::AsBool("is_baseline") ? "True" : "False";
    const std::string testValue = RemoteValue::AsString("test_value");
    // Serves as a fingerprint of the test, such as "on|t1|7|speed|False|2"; a change in one of the
    // six values makes a different line.
    const std::string line =
        fmt::format("{}|{}|{}|{}|{}|{}", firebaseTest, testName, testId, testParameter, isBaseline, testValue);
    platform::Analytics* analytics = Service();
    platform::Attribution* attribution = platform::KitServices::Installed().attribution;
    // Sends only if the line differs from the last one stored and name, id and parameter have all
    // left their defaults. One of the three still at its default is enough to take the other
    // branch.
    if (line != engine::Preferences::GetString(kTestParamsPreference) && testName != "value" && testId != "value" &&
        testParameter != "grace") {
        platform::AttributionEvent event{_settings->adjustTestEventToken, {}, {}};
        // The event carries the normalised test value, while the stored line keeps the raw one:
        // "TRUE" goes out as "True".
        event.callbackParameters = {{"firebase_test", firebaseTest},
                                    {"test_name", testName},
                                    {"test_id", testId},
                                    {"test_parameter", testParameter},
                                    {"is_baseline", isBaseline},
                                    {"fetch_status", "success"},
                                    {"test_value", NormalizeTestValue(testValue)}};
        if (attribution)
            attribution->TrackEvent(event);
        engine::Log::Info("A/B test event was sent");
        if (analytics)
            analytics->LogEvent("test_tested");
        // Stored so that the comparison above recognises the same test at a later start and does
        // not report it twice.
        engine::Preferences::SetString(kTestParamsPreference, line);
        engine::Preferences::Save();
    } else {
        if (analytics)
            analytics->LogEvent("test_not_tested");
        engine::Log::Info("Test event not sent (defaults or already tracked)");
    }
    // Asked for whether or not the test event was sent.
    if (attribution) {
        attribution->RequestAttribution(this, [](std::optional<std::string> campaign) {
            platform::Analytics* service = Service();
            if (!campaign || !service)
                return;
            // An empty campaign name counts as organic; a campaign "spring" is logged as
            // "attribution_spring". No answer at all logs nothing.
            service->LogEvent(campaign->empty() ? "attribution_organic" : "attribution_" + *campaign);
        });
    }
}

}  // namespace publisher_kit
