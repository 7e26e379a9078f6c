// The consent module: decides in the first scene whether the player is asked, shows the consent screen, records
// the answer, writes the consent strings and the shared preferences, and tells listeners of each change.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/content/content.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "platform/country_lookup.h"
#include "platform/region.h"
#include "publisher_kit/consent/consent_ids.h"
#include "publisher_kit/consent/tc_data.h"

namespace platform {
class CountryLookup;
}

namespace publisher_kit {

class SDKStarter;

/// The record's event statuses, stored by name.
enum class EventStatus { tcloaded = 0, cmpuishown = 1, useractioncomplete = 2 };

/// A country lookup's answer as a record, for exchanging it as JSON; the lookup itself reads the bare code.
struct IpInfo {
    std::string country;
};

/// Finds the player's country: the lookup's answer, else the phone's region. It gives up after a few seconds, so a
/// lookup that never answers cannot hold the launch.
class RegionIdentifier final : public engine::Component {
public:
    static constexpr double kLookupTimeoutSeconds = 5;

    void Describe(engine::Fields& fields) override;
    /// Starts a lookup; `completion` runs once when it ends, found or not.
    void SetCurrentRegion(std::function<void()> completion);
    platform::Region GetCurrentRegion() const;

    static inline std::optional<platform::Region> region;
    /// The lookup the game uses (not owned; nullptr: every lookup falls back to the phone's region).
    static void InstallLookup(platform::CountryLookup* lookup) { _lookup = lookup; }

private:
    void Finish(const platform::CountryAnswer* answer);

    static inline platform::CountryLookup* _lookup = nullptr;
    std::function<void()> _completion;
    double _timeoutSeconds = kLookupTimeoutSeconds;
    uint64_t _attempt = 0;
};

/// Whether the found region is one where consent must be asked.
struct CheckGDPRCountry {
    static bool CheckCountryForGDPR();
    /// English names of the countries, with their telephone prefixes (carried, never read).
    static const std::vector<std::pair<std::string, std::string>>& countryCodesMapping();
};

/// The consent controller. Its state is process-wide, so that the screens and the settings panel reach it.
class CMP final : public engine::Component {
public:
    using EventHandler = engine::Event<int, const TCData&, bool>;

    void Describe(engine::Fields& fields) override;

    static void LoadTCData();
    static void SaveTCData();
    static void OpenSettingsScreen();
    static void OpenGDPRScreen(int index);
    static void ChangeConsentStatus(TCData::Consents& consents, int key, bool isConsented);
    static bool GetConsentStatus(const TCData::Consents& consents, int key);
    static void ChangeLegitimateInterestStatus(ToogleType type, const std::string& vendorName, bool isConsented);
    static bool GetLegitimateInterestStatus(ToogleType type, const std::string& vendorName);
    static void UpdateConsents();
    static void ClearConsents();
    static void CMP_Completed();
    static void CheckBooleanValuesInSharedPreferences();
    static void GenerateACString();
    static void GenerateTCString();

    /// Listens to the consent events. Each listener is guarded and its failure logged, so a listener that throws
    /// neither skips the others nor stops the record from being completed and written.
    static engine::Subscription AddEventListener(const engine::Object* owner, EventHandler::Handler handler);
    /// Listens to accept-all, guarded like the consent events.
    static engine::Subscription AddAcceptAllListener(const engine::Object* owner, std::function<void()> handler);

    static TCData& Record() { return *_tcData; }
    static EventHandler& eventHandler() { return _eventHandler; }
    static engine::Event<>& acceptAllEventHandler() { return _acceptAll; }
    static engine::Event<std::string>& OnUserEmailReceivedEventHandler() { return _emailReceived; }
    /// Back to a new record with no listeners (a fresh game in the same process).
    static void Reset();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static void SetStatus(EventStatus status);
    static void Raise(int id);

    static inline std::unique_ptr<TCData> _tcData = std::make_unique<TCData>();
    static inline EventHandler _eventHandler;
    static inline engine::Event<> _acceptAll;
    static inline engine::Event<std::string> _emailReceived;
    static inline engine::Ref<SDKStarter> _staticSDKStarter;
    static inline engine::Ref<engine::Template> _privacySettingsView;
    static inline engine::Ref<engine::Template> _gdprView;

    engine::Ref<SDKStarter> _sdkStarter;
    engine::Ref<RegionIdentifier> _regionIdentifier;
    bool _moduleOn = false;
};

/// Forwards each completed consent to the attribution service, six seconds after the event.
class CMPListener final : public engine::Component {
public:
    static constexpr double kDelaySeconds = 6;
    void SendConsentEventToAdjust(int version, const TCData& data, bool isSuccess);
    void SendEmailFromUserToAdjust(const std::string&) {}

protected:
    void OnStart() override;
};

}  // namespace publisher_kit
