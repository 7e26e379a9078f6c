// Local stand-ins of the publisher's services: they answer on a later frame, keep their state in the data folder,
// report every call to the service journal, and can be made slow or failing by the service settings.
#pragma once

#include <map>
#include <string>

#include "platform/kit_services.h"
#include "platform/local/local_ad_mediation.h"
#include "platform/service_replies.h"

namespace platform {

/// Analytics and remote configuration. The fetch ends as `remoteConfig.outcome` says and serves
/// `remoteConfig.values` over the registered defaults; a successful fetch is cached for a day in the data folder.
class LocalAnalytics final : public Analytics {
public:
    static constexpr const char* kJournalKind = "analytics";
    static constexpr const char* kCacheFile = "remote_config_cache.json";
    /// What the stand-in's server holds when the settings name no values: the advertisement cooldowns, so that a
    /// successful fetch paces advertisements as a live configuration would.
    static const std::map<std::string, std::string>& ServerDefaults();

    void CheckDependencies(const engine::Object* owner, std::function<void(bool)> done) override;
    void SetDefaults(const engine::Object* owner, std::vector<RemoteDefault> defaults,
                     std::function<void()> done) override;
    void Fetch(const engine::Object* owner, double cacheSeconds, std::function<void(FetchResult)> done) override;
    void Activate(const engine::Object* owner, std::function<void()> done) override;
    std::optional<std::string> GetValue(std::string_view key) const override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) override;
    void SubscribeTopic(std::string_view topic) override;
    /// Delivers `messaging.token` and then `messaging.message` from the service settings, when they are set.
    void ListenForMessages(const engine::Object* owner, std::function<void(const std::string&)> onToken,
                           std::function<void(const std::string&)> onMessage) override;

private:
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
};

/// Attribution: events go to the journal; tracking permission is answered "authorised" (3). The device id is made
/// once and kept in the data folder, so it stays the same over launches.
class LocalAttribution final : public Attribution {
public:
    static constexpr const char* kJournalKind = "attribution";
    static constexpr const char* kDeviceIdFile = "attribution_device_id";
    std::string DeviceId() const override;
    void Start(std::string_view appToken) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
    void RequestTrackingAuthorization(const engine::Object* owner, std::function<void(int)> done) override;
    void RequestAttribution(const engine::Object* owner, std::function<void(std::optional<std::string>)> done) override;
};

class LocalGameAnalytics final : public GameAnalytics {
public:
    static constexpr const char* kJournalKind = "gameAnalytics";
    void Initialize() override;
    void Progression(std::string_view status, std::string_view name) override;
    void DesignEvent(std::string_view name) override;
};

class LocalSocialPlatform final : public SocialPlatform {
public:
    static constexpr const char* kJournalKind = "social";
    bool IsInitialized() const override { return _initialized; }
    void Initialize(const engine::Object* owner, std::function<void(bool)> done,
                    std::function<void(bool)> onHideGame) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view name, float valueToSum) override;
    void LogPurchase(double price, std::string_view currency,
                     const std::vector<std::pair<std::string, std::string>>& parameters) override;
    /// The service covering (false) or showing (true) the game, as its hide callback hears it.
    void SetGameShown(bool isGameShown);

private:
    bool _initialized = false;
    ReplyOwner _hideOwner;
    std::function<void(bool)> _onHideGame;
};

/// Shared preferences in one JSON file of the data folder, named as the phone names the app's default ones.
class LocalSharedPreferences final : public SharedPreferences {
public:
    static constexpr const char* kJournalKind = "preferences";
    static constexpr const char* kFile = "shared_prefs/games.scrapstorm_preferences.json";

    void SetString(std::string_view key, std::string_view value) override;
    void SetBoolean(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    bool GetBoolean(std::string_view key, bool fallback) const override;
    int GetInt(std::string_view key, int fallback) const override;
    bool Has(std::string_view key) const override;
    void Remove(std::string_view key) override;
    /// The whole store as JSON text (for tests and the journal).
    std::string Dump() const;

private:
    void Set(std::string_view key, std::string json, std::string_view type);
};

/// The stand-ins that the app holds for a game's lifetime.
struct LocalKitServices {
    LocalAnalytics analytics;
    LocalAttribution attribution;
    LocalGameAnalytics gameAnalytics;
    LocalSocialPlatform social;
    LocalSharedPreferences preferences;
    LocalAdMediation mediation;
    LocalHeaderBidding bidding;

    KitServices View() {
        return {&analytics, &attribution, &gameAnalytics, &social, &preferences, &mediation, &bidding};
    }
};

}  // namespace platform
