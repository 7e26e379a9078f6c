// The publisher's online services as the kit sees them: analytics with remote configuration and push topics,
// attribution, game analytics, the social platform, the phone's typed shared preferences, and advertisement
// mediation with header bidding.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "platform/ad_mediation.h"

namespace platform {

/// How the last remote-configuration fetch ended, as the service reports it.
enum class FetchStatus { Success, Pending, Throttled, Error, Other };

/// What a fetch call's task finished as, before its status is read.
enum class FetchTaskOutcome { Completed, Cancelled, Faulted };

/// The fetch call's result: the task outcome (with the fault's message) and the service's last fetch information.
struct FetchResult {
    FetchTaskOutcome task = FetchTaskOutcome::Completed;
    std::string faultMessage;  ///< empty: the fault carried no inner error
    FetchStatus status = FetchStatus::Success;
    std::string throttledUntil;  ///< the throttle's end as text
    std::string fetchTime;       ///< when the values were fetched, as text
};

/// A remote-configuration default: a text, a flag, a whole number or a number.
struct RemoteDefault {
    enum class Kind { Text, Bool, Integer, Number };
    std::string key;
    Kind kind = Kind::Text;
    std::string text;
    bool flag = false;
    std::int64_t integer = 0;
    double number = 0;
};

/// A parameter of an analytics event: a text or a number.
struct EventParameter {
    std::string name;
    std::variant<std::string, double> value;
};

/// Analytics with remote configuration and push messaging.
class Analytics {
public:
    virtual ~Analytics() = default;
    /// Whether the service can run on this machine; answers on a later frame (never for a destroyed owner).
    virtual void CheckDependencies(const engine::Object* owner, std::function<void(bool available)> done) = 0;
    virtual void SetDefaults(const engine::Object* owner, std::vector<RemoteDefault> defaults,
                             std::function<void()> done) = 0;
    /// Fetches unless a successful fetch is younger than `cacheSeconds`.
    virtual void Fetch(const engine::Object* owner, double cacheSeconds, std::function<void(FetchResult)> done) = 0;
    virtual void Activate(const engine::Object* owner, std::function<void()> done) = 0;
    /// The active value of a key as text (whole numbers without a fraction), or nothing.
    virtual std::optional<std::string> GetValue(std::string_view key) const = 0;
    virtual void LogEvent(std::string_view name) = 0;
    /// An event with its parameters, in order.
    virtual void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) = 0;
    virtual void SubscribeTopic(std::string_view topic) = 0;
    /// Push messaging: `onToken` for each new messaging token, `onMessage` with each message's text form. Both
    /// answer on the game's thread, never for a destroyed owner.
    virtual void ListenForMessages(const engine::Object* owner, std::function<void(const std::string& token)> onToken,
                                   std::function<void(const std::string& message)> onMessage) = 0;
};

/// An attribution event: a token with callback and partner parameters, in order.
struct AttributionEvent {
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::vector<std::pair<std::string, std::string>> partnerParameters;
    /// A purchase's revenue with its currency and store identifiers; no revenue for other events.
    std::optional<double> revenue;
    std::string currency;
    std::string productId;
    std::string transactionId;
    std::string purchaseToken;
};

/// The revenue of one shown advertisement, for the attribution service.
struct AttributionAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

/// The attribution service.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Start(std::string_view appToken) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
    /// This device's identifier as the service reports it.
    virtual std::string DeviceId() const = 0;
    /// Asks for tracking permission; the answer (authorised or not) comes on a later frame.
    virtual void RequestTrackingAuthorization(const engine::Object* owner, std::function<void(int status)> done) = 0;
    /// The current attribution's campaign name; nothing when the service has none.
    virtual void RequestAttribution(const engine::Object* owner,
                                    std::function<void(std::optional<std::string> campaign)> done) = 0;
};

/// The game-analytics and social-platform services, as far as the kit starts them.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void Progression(std::string_view status, std::string_view name) = 0;
    virtual void DesignEvent(std::string_view name) = 0;
};

class SocialPlatform {
public:
    virtual ~SocialPlatform() = default;
    virtual bool IsInitialized() const = 0;
    /// Starts the service; `onHideGame(false)` when it covers the game and `onHideGame(true)` when it shows it again.
    virtual void Initialize(const engine::Object* owner, std::function<void(bool initialized)> done,
                            std::function<void(bool isGameShown)> onHideGame) = 0;
    virtual void ActivateApp() = 0;
    /// A named app event with a value the service sums.
    virtual void LogAppEvent(std::string_view name, float valueToSum) = 0;
    /// A purchase in the currency's own price, with its parameters.
    virtual void LogPurchase(double price, std::string_view currency,
                             const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
};

/// The phone's shared preferences: typed values by key, kept apart from the engine's own preferences. Writes are
/// applied at once and stored durably.
class SharedPreferences {
public:
    virtual ~SharedPreferences() = default;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetBoolean(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual bool GetBoolean(std::string_view key, bool fallback) const = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
    virtual bool Has(std::string_view key) const = 0;
    virtual void Remove(std::string_view key) = 0;
};

/// The kit's services for the running game; the app installs them (not owned).
struct KitServices {
    Analytics* analytics = nullptr;
    Attribution* attribution = nullptr;
    GameAnalytics* gameAnalytics = nullptr;
    SocialPlatform* social = nullptr;
    SharedPreferences* preferences = nullptr;
    AdMediation* mediation = nullptr;
    HeaderBidding* bidding = nullptr;

    static void Install(const KitServices& services) { Slot() = services; }
    static const KitServices& Installed() { return Slot(); }

private:
    static KitServices& Slot() {
        static KitServices installed;
        return installed;
    }
};

}  // namespace platform
