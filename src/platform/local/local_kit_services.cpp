/*
 * Answers analytics, remote configuration, attribution, social and preference calls on the local
 * machine, with outcomes picked by the service settings. Requests are noted in the service
 * journal, and callbacks go through ServiceReplies instead of being called directly. Remote values
 * move in stages: Fetch fills _fetched, Activate copies that to _active, and GetValue looks there
 * before it falls back to the defaults. The fetch cache, the device id and the preferences are
 * files in the data folder, so they outlast the process.
 */
#include "platform/local/local_kit_services.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "platform/service_journal.h"
#include "platform/service_replies.h"
#include "platform/service_settings.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Flattens a typed default to text, the one form GetValue returns, so that defaults and fetched
// values can share a lookup.
std::string DefaultText(const RemoteDefault& value) {
    switch (value.kind) {
        case RemoteDefault::Kind::Text:
            return value.text;
        case RemoteDefault::Kind::Bool:
            return value.flag ? "true" : "false";
        case RemoteDefault::Kind::Integer:
            return std::to_string(value.integer);
        case RemoteDefault::Kind::Number:
            // The kit registers numbers in single precision; the shortest form that reads back the same keeps 20 as
            // "20" and 0.1 as "0.1".
            return fmt::format("{}", static_cast<float>(value.number));
    }
    // A kind outside the cases becomes an empty text, which GetValue still reports as a present
    // value.
    return {};
}

/// A setting value as the service would hold it: texts as they are, anything else in its JSON form.
std::string ValueText(const Json& value) {
    // Text is taken out with get because dump() would keep its quotes. The number 45 becomes 45
    // and a flag becomes true or false.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string CachePath() {
    return engine::files::Join(engine::files::DataFolder(), LocalAnalytics::kCacheFile);
}

std::optional<Json> ReadCache() {
    auto text = engine::files::Read(CachePath());
    if (!text)
        return std::nullopt;
    // The last argument turns parse exceptions off: broken text gives a discarded value, which
    // is_object() rejects, so it ends like a missing file.
    Json cache = Json::parse(*text, nullptr, false);
    // Fetch reads both members without checks of its own, so their types are settled here. A file
    // that fails counts as no cache, and the next successful fetch overwrites it.
    if (!cache.is_object() || !cache.contains("fetchedAt") || !cache["fetchedAt"].is_number() ||
        !cache.contains("values") || !cache["values"].is_object())
        return std::nullopt;
    return cache;
}

std::string UtcText(double seconds) {
    // The cast drops the fraction of a second, so 0.9 prints as 1970-01-01 00:00:00.
    return fmt::format("{:%Y-%m-%d %H:%M:%S}", fmt::gmtime(static_cast<std::time_t>(seconds)));
}

// Delay("social") reads "social.delaySeconds", so each section can be slowed on its own; unset
// means no delay.
double Delay(std::string_view section) {
    return ServiceSettings::Get<double>(std::string(section) + ".delaySeconds", 0.0);
}

}  // namespace

const std::map<std::string, std::string>& LocalAnalytics::ServerDefaults() {
    static const std::map<std::string, std::string> values = {{"cooldown_between_INTs", "45"},
                                                              {"cooldown_after_RVs", "45"}};
    return values;
}

void LocalAnalytics::CheckDependencies(const engine::Object* owner, std::function<void(bool)> done) {
    ServiceJournal::Asked(kJournalKind, "CheckDependencies");
    // Read when the call is made, so a setting changed before the reply runs does not alter this
    // answer.
    const bool available = ServiceSettings::Get<bool>("analytics.available", true);
    ServiceReplies::Post(owner, 0, [done = std::move(done), available] {
        ServiceJournal::Answered(kJournalKind, "CheckDependencies", Json{{"available", available}}.dump());
        done(available);
    });
}

void LocalAnalytics::SetDefaults(const engine::Object* owner, std::vector<RemoteDefault> defaults,
                                 std::function<void()> done) {
    Json keys = Json::object();
    for (const RemoteDefault& value : defaults) {
        // A repeated key takes its newest value, and keys set by earlier calls but absent here
        // stay. The store is made at once, so GetValue can return a default before done has run.
        _defaults[value.key] = DefaultText(value);
        keys[value.key] = _defaults[value.key];
    }
    ServiceJournal::Asked(kJournalKind, "SetDefaults", keys.dump());
    ServiceReplies::Post(owner, 0, [done = std::move(done)] {
        ServiceJournal::Answered(kJournalKind, "SetDefaults");
        done();
    });
}

// Settles the whole outcome now and lets the reply only publish it. The order of the branches is a
// rule: a fresh cache wins even when offline or when a failure is configured, and being offline
// wins over the configured outcome.
void LocalAnalytics::Fetch(const engine::Object* owner, double cacheSeconds, std::function<void(FetchResult)> done) {
    ServiceJournal::Asked(kJournalKind, "Fetch", Json{{"cacheSeconds", cacheSeconds}}.dump());
    const double now = engine::Time::WallNow();
    // The cached and success branches set only fetchTime, so they rely on the defaults of
    // FetchResult for task and status.
    FetchResult result;
    std::map<std::string, std::string> values;
    std::optional<Json> cache = ReadCache();
    const std::string outcome = ServiceSettings::Get("remoteConfig.outcome", "success");
    bool fromCache = false;
    // The comparison is strict: with cacheSeconds at 3600, a copy 3599 seconds old is used and one
    // exactly 3600 seconds old is not.
    if (cache && now - cache->at("fetchedAt").get<double>() < cacheSeconds) {
        fromCache = true;
        for (const auto& [key, value] : cache->at("values").items())
            values[key] = ValueText(value);
        // Reports when the copy was first fetched, not the time of this call.
        result.fetchTime = UtcText(cache->at("fetchedAt").get<double>());
    } else if (!ServiceSettings::Get<bool>("online", true)) {
        result.task = FetchTaskOutcome::Faulted;
        result.faultMessage = "the network is unreachable";
        result.status = FetchStatus::Error;
    } else if (outcome == "success") {
        values = ServerDefaults();
        // Settings are laid over the server defaults key by key: a setting for
        // "cooldown_after_RVs" replaces its "45" while the other key keeps its own. Anything but a
        // JSON object is ignored.
        Json settingValues = Json::parse(ServiceSettings::JsonAt("remoteConfig.values"), nullptr, false);
        if (settingValues.is_object()) {
            for (const auto& [key, value] : settingValues.items())
                values[key] = ValueText(value);
        }
        result.fetchTime = UtcText(now);
        // Saved now and not after the reply delay, so a second Fetch made while this one waits can
        // already be served from the cache.
        Json stored = {{"fetchedAt", now}, {"values", values}};
        engine::files::WriteDurably(CachePath(), stored.dump());
    } else if (outcome == "cancelled") {
        result.task = FetchTaskOutcome::Cancelled;
        result.status = FetchStatus::Other;
    } else if (outcome == "faulted") {
        result.task = FetchTaskOutcome::Faulted;
        result.faultMessage = ServiceSettings::Get("remoteConfig.faultMessage", "");
        result.status = FetchStatus::Error;
    } else if (outcome == "pending") {
        result.status = FetchStatus::Pending;
    } else if (outcome == "throttled") {
        result.status = FetchStatus::Throttled;
        // One hour after the call, not after the delayed reply.
        result.throttledUntil = UtcText(now + 3600);
    } else {
        // An outcome name matched by no branch ends as an error status, with task left at its
        // default.
        result.status = FetchStatus::Error;
    }
    // The reply works on copies taken at call time but holds a bare this, so the object must
    // outlive its pending replies.
    ServiceReplies::Post(
        owner, Delay("remoteConfig"), [this, done = std::move(done), result, values, fromCache, outcome] {
            // A success replaces the whole map, so keys from an earlier fetch do not linger; any
            // other status keeps the earlier values ready for Activate.
            if (result.status == FetchStatus::Success)
                _fetched = values;
            ServiceJournal::Answered(kJournalKind, "Fetch",
                                     Json{{"outcome", fromCache ? "cached" : outcome}, {"values", values}}.dump());
            done(result);
        });
}

void LocalAnalytics::Activate(const engine::Object* owner, std::function<void()> done) {
    ServiceJournal::Asked(kJournalKind, "Activate");
    ServiceReplies::Post(owner, 0, [this, done = std::move(done)] {
        // Copied inside the reply, so GetValue keeps giving the old values until then. An Activate
        // that runs before a slow Fetch has answered copies the previous set.
        _active = _fetched;
        ServiceJournal::Answered(kJournalKind, "Activate");
        done();
    });
}

std::optional<std::string> LocalAnalytics::GetValue(std::string_view key) const {
    // With a default of "30" and a fetched "45", the answer is "30" until Activate has run and
    // "45" afterwards. No value comes back only when neither map has the key.
    if (auto found = _active.find(std::string(key)); found != _active.end())
        return found->second;
    if (auto found = _defaults.find(std::string(key)); found != _defaults.end())
        return found->second;
    return std::nullopt;
}

void LocalAnalytics::LogEvent(std::string_view name) {
    ServiceJournal::Asked(kJournalKind, "LogEvent", Json{{"name", name}}.dump());
}

void LocalAnalytics::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    // An array of name and value pairs, unlike an object, keeps the order and repeated names.
    // Visiting the variant hands over the value in its own type, so a number stays a number in the
    // journal.
    Json named = Json::array();
    for (const EventParameter& parameter : parameters)
        std::visit([&](const auto& value) { named.push_back({parameter.name, value}); }, parameter.value);
    ServiceJournal::Asked(kJournalKind, "LogEvent", Json{{"name", name}, {"parameters", named}}.dump());
}

void LocalAnalytics::SubscribeTopic(std::string_view topic) {
    ServiceJournal::Asked(kJournalKind, "SubscribeTopic", Json{{"topic", topic}}.dump());
}

void LocalAnalytics::ListenForMessages(const engine::Object* owner, std::function<void(const std::string&)> onToken,
                                       std::function<void(const std::string&)> onMessage) {
    ServiceJournal::Asked(kJournalKind, "ListenForMessages");
    const std::string token = ServiceSettings::Get("messaging.token", "");
    const std::string message = ServiceSettings::Get("messaging.message", "");
    const double delay = Delay("messaging");
    // A callback is posted only when its setting has text and the callback itself is set;
    // otherwise it is dropped without a journal entry.
    if (!token.empty() && onToken)
        ServiceReplies::Post(owner, delay, [onToken = std::move(onToken), token] { onToken(token); });
    if (!message.empty() && onMessage)
        ServiceReplies::Post(owner, delay, [onMessage = std::move(onMessage), message] { onMessage(message); });
}

void LocalAttribution::Start(std::string_view appToken) {
    ServiceJournal::Asked(kJournalKind, "Start", Json{{"appToken", appToken}}.dump());
}

void LocalAttribution::TrackEvent(const AttributionEvent& event) {
    Json callback = Json::array();
    for (const auto& [name, value] : event.callbackParameters)
        callback.push_back({name, value});
    Json partner = Json::array();
    for (const auto& [name, value] : event.partnerParameters)
        partner.push_back({name, value});
    Json data{{"token", event.token}, {"callback", callback}, {"partner", partner}};
    // The purchase fields are added only when a revenue is present, so the journal tells no
    // revenue from a revenue of 0.
    if (event.revenue) {
        data["revenue"] = *event.revenue;
        data["currency"] = event.currency;
        data["productId"] = event.productId;
        data["transactionId"] = event.transactionId;
        data["purchaseToken"] = event.purchaseToken;
    }
    ServiceJournal::Asked(kJournalKind, "TrackEvent", data.dump());
}

void LocalAttribution::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    Json callback = Json::array();
    for (const auto& [name, value] : revenue.callbackParameters)
        callback.push_back({name, value});
    ServiceJournal::Asked(kJournalKind, "TrackAdRevenue",
                          Json{{"source", revenue.source},
                               {"revenue", revenue.revenue},
                               {"currency", revenue.currency},
                               {"network", revenue.network},
                               {"unit", revenue.unit},
                               {"placement", revenue.placement},
                               {"callback", callback}}
                              .dump());
}

// The id is made on the first call and read back afterwards, so it stays the same between runs
// while the file remains. An empty file counts as none.
std::string LocalAttribution::DeviceId() const {
    const std::string path = engine::files::Join(engine::files::DataFolder(), kDeviceIdFile);
    if (auto stored = engine::files::Read(path); stored && !stored->empty())
        return *stored;
    std::random_device source;
    std::string id;
    // Padding to eight hex digits keeps the length fixed at 32 characters: a draw of 255 adds
    // "000000ff".
    for (int i = 0; i < 4; ++i)
        id += fmt::format("{:08x}", source());
    engine::files::WriteDurably(path, id);
    return id;
}

void LocalAttribution::RequestTrackingAuthorization(const engine::Object* owner, std::function<void(int)> done) {
    ServiceJournal::Asked(kJournalKind, "RequestTrackingAuthorization");
    ServiceReplies::Post(owner, Delay("attribution"), [done = std::move(done)] {
        constexpr int kAuthorised = 3;
        ServiceJournal::Answered(kJournalKind, "RequestTrackingAuthorization", Json{{"status", kAuthorised}}.dump());
        if (done)
            done(kAuthorised);
    });
}

void LocalAttribution::RequestAttribution(const engine::Object* owner,
                                          std::function<void(std::optional<std::string>)> done) {
    ServiceJournal::Asked(kJournalKind, "RequestAttribution");
    // done receives a present value even when no campaign is configured: the text is then empty,
    // not a missing optional.
    std::string campaign = ServiceSettings::Get("attribution.campaign", "");
    ServiceReplies::Post(owner, Delay("attribution"), [done = std::move(done), campaign] {
        ServiceJournal::Answered(kJournalKind, "RequestAttribution", Json{{"campaign", campaign}}.dump());
        if (done)
            done(campaign);
    });
}

void LocalGameAnalytics::Initialize() {
    ServiceJournal::Asked(kJournalKind, "Initialize");
}

void LocalGameAnalytics::Progression(std::string_view status, std::string_view name) {
    ServiceJournal::Asked(kJournalKind, "Progression", Json{{"status", status}, {"name", name}}.dump());
}

void LocalGameAnalytics::DesignEvent(std::string_view name) {
    ServiceJournal::Asked(kJournalKind, "DesignEvent", Json{{"name", name}}.dump());
}

void LocalSocialPlatform::Initialize(const engine::Object* owner, std::function<void(bool)> done,
                                     std::function<void(bool)> onHideGame) {
    ServiceJournal::Asked(kJournalKind, "Initialize");
    // Kept at once and not in the reply, so SetGameShown can report before Initialize has
    // answered. A second call replaces both.
    _hideOwner = ReplyOwner::Of(owner);
    _onHideGame = std::move(onHideGame);
    const bool works = ServiceSettings::Get<bool>("social.available", true);
    ServiceReplies::Post(owner, Delay("social"), [this, done = std::move(done), works] {
        _initialized = works;
        ServiceJournal::Answered(kJournalKind, "Initialize", Json{{"initialized", works}}.dump());
        if (done)
            done(works);
    });
}

void LocalSocialPlatform::ActivateApp() {
    ServiceJournal::Asked(kJournalKind, "ActivateApp");
}

void LocalSocialPlatform::LogAppEvent(std::string_view name, float valueToSum) {
    ServiceJournal::Asked(kJournalKind, "LogAppEvent", Json{{"name", name}, {"valueToSum", valueToSum}}.dump());
}

void LocalSocialPlatform::LogPurchase(double price, std::string_view currency,
                                      const std::vector<std::pair<std::string, std::string>>& parameters) {
    // An object, so a repeated name keeps its last value, unlike the pair arrays used for events.
    Json named = Json::object();
    for (const auto& [name, value] : parameters)
        named[name] = value;
    ServiceJournal::Asked(kJournalKind, "LogPurchase",
                          Json{{"price", price}, {"currency", currency}, {"parameters", named}}.dump());
}

void LocalSocialPlatform::SetGameShown(bool isGameShown) {
    ServiceJournal::Asked(kJournalKind, "SetGameShown", Json{{"isGameShown", isGameShown}}.dump());
    // Through the reply queue, so a hide callback never reaches a component that has gone.
    if (_onHideGame)
        ServiceReplies::PostFromAnyThread(_hideOwner, [hide = _onHideGame, isGameShown] { hide(isGameShown); });
}

namespace {

std::string PreferencesPath() {
    return engine::files::Join(engine::files::DataFolder(), LocalSharedPreferences::kFile);
}

Json ReadPreferences() {
    auto text = engine::files::Read(PreferencesPath());
    if (!text)
        return Json::object();
    Json store = Json::parse(*text, nullptr, false);
    // Covers broken text and valid JSON of another shape. The file is left alone here, but the
    // next Set writes a store holding only its own key over it.
    if (!store.is_object()) {
        engine::Log::Warning("preferences: {} is unreadable; starting empty", PreferencesPath());
        return Json::object();
    }
    return store;
}

void WritePreferences(const Json& store) {
    std::string path = PreferencesPath();
    // The folder may not exist before the first write. Cutting at the last slash turns
    // "a/b/c.json" into "a/b".
    engine::files::CreateFolders(path.substr(0, path.find_last_of('/')));
    engine::files::WriteDurably(path, store.dump(2));
}

/// The stored entry of a key when it has the asked type ({"type": ..., "value": ...}).
const Json* Entry(const Json& store, std::string_view key, std::string_view type) {
    auto found = store.find(std::string(key));
    // is_object() must come before value(), which throws on other JSON types. A key stored as
    // "string" but asked for as "int" gives null, so the getter returns its fallback although Has
    // says true.
    if (found == store.end() || !found->is_object() || found->value("type", "") != type || !found->contains("value"))
        return nullptr;
    // Points into the caller's store, which is why the getters keep the store in a local while
    // they use the result.
    return &found->at("value");
}

}  // namespace

// The setters share this path by passing their value as JSON text. The whole file is read, one key
// changed and everything written back, so there is no copy in memory to go stale. The type is
// replaced with the value: after SetInt on a string key, GetString returns its fallback.
void LocalSharedPreferences::Set(std::string_view key, std::string json, std::string_view type) {
    Json store = ReadPreferences();
    // This parse throws on malformed text, so callers must pass real JSON, as the setters do with
    // dump().
    Json value = Json::parse(json);
    store[std::string(key)] = {{"type", type}, {"value", value}};
    WritePreferences(store);
    ServiceJournal::Asked(kJournalKind, "Set", Json{{"key", key}, {"type", type}, {"value", value}}.dump());
}

void LocalSharedPreferences::SetString(std::string_view key, std::string_view value) {
    engine::Log::Info("JavaBridge_SettingString");
    Set(key, Json(value).dump(), "string");
}

void LocalSharedPreferences::SetBoolean(std::string_view key, bool value) {
    engine::Log::Info("JavaBridge_SettingBoolean");
    Set(key, Json(value).dump(), "boolean");
}

void LocalSharedPreferences::SetInt(std::string_view key, int value) {
    engine::Log::Info("JavaBridge_SettingInt");
    Set(key, Json(value).dump(), "int");
}

std::string LocalSharedPreferences::GetString(std::string_view key, std::string_view fallback) const {
    engine::Log::Info("JavaBridge_GettingString");
    const Json store = ReadPreferences();
    const Json* value = Entry(store, key, "string");
    // The type label alone is not enough: the file could hold a value that does not match it, and
    // get would then throw.
    return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

bool LocalSharedPreferences::GetBoolean(std::string_view key, bool fallback) const {
    engine::Log::Info("JavaBridge_GettingBoolean");
    const Json store = ReadPreferences();
    const Json* value = Entry(store, key, "boolean");
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

int LocalSharedPreferences::GetInt(std::string_view key, int fallback) const {
    engine::Log::Info("JavaBridge_GettingInt");
    const Json store = ReadPreferences();
    const Json* value = Entry(store, key, "int");
    // A value stored as 5.0 is not an integer in JSON terms and gives the fallback.
    return value && value->is_number_integer() ? value->get<int>() : fallback;
}

bool LocalSharedPreferences::Has(std::string_view key) const {
    // Looks at the key alone, whatever the type or shape of its entry.
    return ReadPreferences().contains(std::string(key));
}

void LocalSharedPreferences::Remove(std::string_view key) {
    Json store = ReadPreferences();
    // An unknown key leaves the file untouched, though the request is still journaled.
    if (store.erase(std::string(key)) > 0)
        WritePreferences(store);
    ServiceJournal::Asked(kJournalKind, "Remove", Json{{"key", key}}.dump());
}

std::string LocalSharedPreferences::Dump() const {
    return ReadPreferences().dump();
}

}  // namespace platform
