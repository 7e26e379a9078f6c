// Starts analytics with its remote configuration and push messaging: registers the defaults of every remote key,
// fetches at most once a day, copies the advertisement pacing values and announces that fresh values are active.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "platform/kit_services.h"

namespace publisher_kit {

class ParvelSDKSettings;

/// The kit's analytics component on the kit object.
class FirebaseManager final : public engine::Component {
public:
    static constexpr double kCacheSeconds = 24 * 3600;
    static constexpr double kTestEventDelaySeconds = 6;
    static constexpr const char* kPushTopic = "Parvel";
    static constexpr const char* kTestParamsPreference = "AdjustTestEventParams";

    static bool IsInitialized() { return _isInitialized; }
    static void Reset() { _isInitialized = false; }

    /// The table of defaults: pacing keys, A/B test keys, then the settings' custom values. A custom key that repeats
    /// an earlier one is logged and left out, so a slip in the settings cannot stop the start.
    static std::vector<platform::RemoteDefault> BuildDefaults(const ParvelSDKSettings& settings);
    /// A test value as the attribution event carries it: "True"/"False", a whole number, a number, or as it is.
    static std::string NormalizeTestValue(const std::string& text);

    void Initialize();

protected:
    void OnStart() override;

private:
    void HandleFetch(const platform::FetchResult& result);
    void OnActivated(const std::string& fetchTime);
    engine::Routine TestEvent();

    static inline bool _isInitialized = false;
    ParvelSDKSettings* _settings = nullptr;
};

/// Reads a remote value as the service converts it.
struct RemoteValue {
    static double AsDouble(std::string_view key);
    static std::int64_t AsLong(std::string_view key);
    static bool AsBool(std::string_view key);
    static std::string AsString(std::string_view key);
};

}  // namespace publisher_kit
