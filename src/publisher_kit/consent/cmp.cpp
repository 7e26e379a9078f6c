/*
 * Decides at launch whether the user has to be asked for consent, keeps the answers in one shared
 * record, and publishes them in the shared preferences under IABTCF keys. OnCreate loads the
 * record; OnStart then either enables the SDK starter or finds the region first and opens the
 * consent screen where the country table requires it. While that screen is open the starter waits
 * for CMP_Completed, which enables it, tells the listeners and stores the result. CMPListener
 * hears these events and, after a delay, forwards a finished choice to attribution.
 */
#include "publisher_kit/consent/cmp.h"

#include <exception>

#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "platform/kit_services.h"
#include "platform/service_replies.h"
#include "publisher_kit/consent/consent_strings.h"
#include "publisher_kit/consent/gdpr_view.h"
#include "publisher_kit/parvel_sdk.h"
#include "publisher_kit/parvel_sdk_settings.h"
#include "publisher_kit/sdk_starter.h"

namespace publisher_kit {
namespace {

constexpr const char* kGdprViewPath = "GDPRView";
constexpr const char* kPrivacySettingsViewPath = "PrivacySettingsView";

// These names are stored in the record as text, and SendLater compares against
// "useractioncomplete", so the spelling must stay the same in both places.
const char* StatusName(EventStatus status) {
    switch (status) {
        case EventStatus::tcloaded:
            return "tcloaded";
        case EventStatus::cmpuishown:
            return "cmpuishown";
        case EventStatus::useractioncomplete:
            return "useractioncomplete";
    }
    return "";
}

platform::SharedPreferences* Preferences() {
    return platform::KitServices::Installed().preferences;
}

// Asked by both CMP and CMPListener, so the two switch on and off together: missing settings or an
// empty consent token turn the module off.
bool ModuleOn() {
    ParvelSDKSettings* settings = ParvelSDKSettings::Load();
    return settings && !settings->adjustConsentToken.empty();
}

}  // namespace

// --- region -------------------------------------------------------------------------------------------------

void RegionIdentifier::Describe(engine::Fields& fields) {
    fields.Optional("timeoutSeconds", _timeoutSeconds);
}

void RegionIdentifier::SetCurrentRegion(std::function<void()> completion) {
    engine::Log::Info("Starting DetermineCountryByIP coroutine.");
    // A call made while a lookup is running replaces its completion and makes its replies stale,
    // so only the latest completion runs.
    _completion = std::move(completion);
    const uint64_t attempt = ++_attempt;
    if (!_lookup) {
        // Posted instead of called directly, so the result comes through the reply queue as it
        // does with a real lookup.
        platform::ServiceReplies::Post(this, 0, [this, attempt] {
            if (attempt == _attempt)
                Finish(nullptr);
        });
        return;
    }
    _lookup->Lookup(this, [this, attempt](const platform::CountryAnswer& answer) {
        if (attempt == _attempt)
            Finish(&answer);
    });
    // A lookup that never answers would hold the launch for good: after the time-out the phone's region decides.
    platform::ServiceReplies::Post(this, _timeoutSeconds, [this, attempt] {
        // Finish raises _attempt, so whichever of answer and time-out comes second does nothing.
        // If this call took number 1, the answer moves the counter to 2 and the timer, still
        // holding 1, returns here.
        if (attempt != _attempt)
            return;
        engine::Log::Warning("The country lookup did not answer within {} s", _timeoutSeconds);
        Finish(nullptr);
    });
}

// A null answer means that none came, through the time-out or for want of a lookup; the region is
// then the phone's own.
void RegionIdentifier::Finish(const platform::CountryAnswer* answer) {
    ++_attempt;  // later answers of this lookup are stale
    bool found = false;
    if (answer && answer->ok) {
        if (std::optional<platform::Region> known = platform::Regions::Find(answer->country)) {
            region = *known;
            found = true;
            engine::Log::Warning("Fetched IP's country");
            const std::string frame(40, '-');
            engine::Log::Info("{}{}{}", frame, known->englishName, frame);
        } else {
            engine::Log::Warning("No region has the code '{}'", answer->country);
        }
    } else if (answer) {
        engine::Log::Warning("{}", answer->error);
    }
    // Covers all three misses: no answer, a failed answer and a country code that Regions does not
    // know.
    if (!found) {
        region = platform::Regions::System();
        engine::Log::Warning("Couldn't fetch the country IP, using system region");
    }
    // The member is emptied before the call, so the completion runs once and may itself start a
    // new lookup without having its new completion wiped.
    if (auto completion = std::exchange(_completion, nullptr))
        completion();
}

// Before a lookup has finished this gives the phone's region without storing it.
platform::Region RegionIdentifier::GetCurrentRegion() const {
    return region ? *region : platform::Regions::System();
}

const std::vector<std::pair<std::string, std::string>>& CheckGDPRCountry::countryCodesMapping() {
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"Austria", "43"},  {"Belgium", "32"},    {"Bulgaria", "359"},   {"Croatia", "385"},      {"Cyprus", "357"},
        {"Czechia", "420"}, {"Denmark", "45"},    {"Estonia", "372"},    {"Finland", "358"},      {"France", "33"},
        {"Germany", "49"},  {"Greece", "30"},     {"Hungary", "36"},     {"Ireland", "353"},      {"Italy", "39"},
        {"Latvia", "371"},  {"Lithuania", "370"}, {"Luxembourg", "352"}, {"Malta", "356"},        {"Netherlands", "31"},
        {"Poland", "48"},   {"Portugal", "351"},  {"Romania", "40"},     {"Slovakia", "421"},     {"Slovenia", "386"},
        {"Spain", "34"},    {"Sweden", "46"},     {"Switzerland", "41"}, {"United Kingdom", "44"}};
    return table;
}

bool CheckGDPRCountry::CheckCountryForGDPR() {
    // With no region found yet, the US is stored as the region, so later calls of GetCurrentRegion
    // return it too.
    if (!RegionIdentifier::region)
        RegionIdentifier::region = platform::Regions::Make("US");
    for (const auto& [name, prefix] : countryCodesMapping()) {
        // An exact comparison, case included: a country counts only if the table spells it as the
        // region's englishName does.
        if (name == RegionIdentifier::region->englishName)
            return true;
    }
    return false;
}

// --- controller ---------------------------------------------------------------------------------------------

void CMP::Describe(engine::Fields& fields) {
    fields.Optional("SDKStarter", _sdkStarter);
    fields.Optional("regionIdentifier", _regionIdentifier);
}

void CMP::Reset() {
    // Replaces the object itself, so references to the old record die here. LoadTCData and
    // ClearConsents assign into the existing object and keep such references valid.
    _tcData = std::make_unique<TCData>();
    _eventHandler.RemoveAllListeners();
    _acceptAll.RemoveAllListeners();
    _emailReceived.RemoveAllListeners();
    _staticSDKStarter = {};
    _privacySettingsView = {};
    _gdprView = {};
    // The region belongs to RegionIdentifier but is cleared along with the consent state, so the
    // next check does not reuse an old country.
    RegionIdentifier::region.reset();
}

void CMP::SetStatus(EventStatus status) {
    _tcData->eventStatus = StatusName(status);
}

engine::Subscription CMP::AddEventListener(const engine::Object* owner, EventHandler::Handler handler) {
    // The wrapper catches standard exceptions around each handler, so one failing listener neither
    // stops the others nor breaks the code that called Raise.
    return _eventHandler.AddListener(owner,
                                     [handler = std::move(handler)](int version, const TCData& data, bool isSuccess) {
                                         try {
                                             handler(version, data, isSuccess);
                                         } catch (const std::exception& error) {
                                             engine::Log::Error("A consent listener failed: {}", error.what());
                                         }
                                     });
}

engine::Subscription CMP::AddAcceptAllListener(const engine::Object* owner, std::function<void()> handler) {
    return _acceptAll.AddListener(owner, [handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception& error) {
            engine::Log::Error("An accept-all listener failed: {}", error.what());
        }
    });
}

// The id reaches listeners as their version argument, and the success flag is true for every event
// raised here.
void CMP::Raise(int id) {
    _eventHandler.Invoke(id, *_tcData, true);
}

void CMP::LoadTCData() {
    *_tcData = LoadTCDataFile();
    // Overwrites the status of the loaded record, so that a choice finished in an earlier session
    // is not taken for one made now.
    SetStatus(EventStatus::tcloaded);
    Raise(2);
}

void CMP::SaveTCData() {
    SaveTCDataFile(*_tcData);
}

void CMP::OpenSettingsScreen() {
    // Loads the template on demand, for calls made before OnStart has loaded it or after Reset has
    // dropped it.
    if (!_privacySettingsView)
        _privacySettingsView = engine::Content::LoadTemplate(kPrivacySettingsViewPath);
    engine::Content::Instantiate(*_privacySettingsView, nullptr);
    SetStatus(EventStatus::cmpuishown);
    Raise(2);
}

void CMP::OpenGDPRScreen(int index) {
    if (!_gdprView)
        _gdprView = engine::Content::LoadTemplate(kGdprViewPath);
    engine::SceneObject& screen = engine::Content::Instantiate(*_gdprView, nullptr);
    if (GDPRView* view = screen.GetComponentInChildren<GDPRView>())
        view->SetStartPage(index);
}

// Only a key already present is changed; an unknown one is not added. The map must belong to the
// shared record, because that record is what gets saved.
void CMP::ChangeConsentStatus(TCData::Consents& consents, int key, bool isConsented) {
    if (auto found = consents.find(key); found != consents.end())
        found->second = isConsented;
    SaveTCData();
}

bool CMP::GetConsentStatus(const TCData::Consents& consents, int key) {
    auto found = consents.find(key);
    // A missing key counts as not consented.
    return found != consents.end() && found->second;
}

void CMP::ChangeLegitimateInterestStatus(ToogleType type, const std::string& vendorName, bool isConsented) {
    const std::string name = ToogleTypeName(type);
    for (VendorLegitimateInterests& vendor : _tcData->legitimateInterests) {
        if (vendor.vendorName != vendorName)
            continue;
        for (LegitimateInterestModel& model : vendor.legitimateInterests) {
            if (model.legitimateInterestName == name) {
                model.isConsented = isConsented;
                // Leaves only the inner loop, so another vendor entry with the same name is
                // updated as well.
                break;
            }
        }
    }
    SaveTCData();
}

// One consented match is enough for true; an unknown vendor or interest gives false.
bool CMP::GetLegitimateInterestStatus(ToogleType type, const std::string& vendorName) {
    const std::string name = ToogleTypeName(type);
    for (const VendorLegitimateInterests& vendor : _tcData->legitimateInterests) {
        if (vendor.vendorName != vendorName)
            continue;
        for (const LegitimateInterestModel& model : vendor.legitimateInterests) {
            if (model.legitimateInterestName == name && model.isConsented)
                return true;
        }
    }
    return false;
}

void CMP::GenerateACString() {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    _tcData->acString = publisher_kit::GenerateACString(*_tcData);
}

void CMP::GenerateTCString() {
    _tcData->tcString = TCStringGenerator::GenerateTCString(_tcData.get());
}

void CMP::UpdateConsents() {
    const std::string vendorConsents = ConsentStringGenerator::CreateBinaryConsentString(_tcData->vendors);
    const std::string purposeConsents = ConsentStringGenerator::CreateBinaryConsentString(_tcData->purposes);
    // Both strings are built before the check for preferences, so the record carries them even
    // where no preferences are installed.
    GenerateACString();
    GenerateTCString();
    platform::SharedPreferences* preferences = Preferences();
    if (!preferences)
        return;
    // Removing the two flags first clears a value of another type under the same key before the
    // integer is written.
    preferences->Remove("IABTCF_gdprApplies");
    preferences->Remove("IABTCF_UseNonStandardStacks");
    preferences->SetInt("IABTCF_CmpSdkID", _tcData->cmpId);
    preferences->SetInt("IABTCF_CmpSdkVersion", _tcData->cmpVersion);
    preferences->SetString("IABTCF_TCString", _tcData->tcString.value_or(""));
    preferences->SetString("IABTCF_AddtlConsent", _tcData->acString.value_or(""));
    preferences->SetString("IABTCF_PurposeConsents", purposeConsents);
    preferences->SetString("IABTCF_VendorConsents", vendorConsents);
    preferences->SetInt("IABTCF_gdprApplies", 1);
    preferences->SetInt("IABTCF_UseNonStandardStacks", 0);
}

// Puts the whole record back to its defaults, including the dates, the legitimate interests and
// the mark that the user was asked. No event is raised, so listeners are not told.
void CMP::ClearConsents() {
    *_tcData = TCData{};
    SaveTCData();
    UpdateConsents();
}

// Refreshes just the two flags on a launch where the user has already answered; the strings stay
// as UpdateConsents last wrote them.
void CMP::CheckBooleanValuesInSharedPreferences() {
    platform::SharedPreferences* preferences = Preferences();
    if (!preferences)
        return;
    preferences->Remove("IABTCF_gdprApplies");
    preferences->Remove("IABTCF_UseNonStandardStacks");
    preferences->SetInt("IABTCF_gdprApplies", 1);
    preferences->SetInt("IABTCF_UseNonStandardStacks", 0);
}

void CMP::CMP_Completed() {
    SetStatus(EventStatus::useractioncomplete);
    _tcData->IsAlreadyAsked = true;
    if (SDKStarter* starter = _staticSDKStarter.TryGet())
        starter->SetEnabled(true);
    // Listeners run before the dates and consent strings are refreshed below. One that needs those
    // has to read the record later, as SendLater does after its delay.
    Raise(2);
    const std::string now = FormatLocalDate(engine::Time::WallNow());
    // The creation date is set at the first completed choice and then kept, while the update date
    // moves with each one.
    if (!_tcData->CreatedDate || _tcData->CreatedDate->empty())
        _tcData->CreatedDate = now;
    _tcData->LastUpdatedDate = now;
    // Comes before the save, so that the file holds the newly built strings.
    UpdateConsents();
    SaveTCData();
    engine::Log::Info("CMP: consent was given and saved");
}

void CMP::OnCreate() {
    engine::Log::Info("JavaBridge_CreatingBridgeInstance");
    engine::Log::Info("JavaBridge_BridgeInstanceWasCreated");
    LoadTCData();
    // With the module off nobody is asked: the starter is enabled at once and this object goes
    // away. The record was loaded above all the same.
    if (!ModuleOn()) {
        if (SDKStarter* starter = _sdkStarter.TryGet())
            starter->SetEnabled(true);
        Owner().Destroy();
        return;
    }
    _moduleOn = true;
    engine::Scenes::DontDestroyOnLoad(Owner());
}

void CMP::OnStart() {
    if (!_moduleOn)
        return;
    _privacySettingsView = engine::Content::LoadTemplate(kPrivacySettingsViewPath);
    _gdprView = engine::Content::LoadTemplate(kGdprViewPath);
    // Shared copy through which CMP_Completed reaches the starter when the user finishes.
    _staticSDKStarter = _sdkStarter;
    RegionIdentifier* regionIdentifier = _regionIdentifier.TryGet();
    if (_tcData->IsAlreadyAsked) {
        CheckBooleanValuesInSharedPreferences();
        if (SDKStarter* starter = _sdkStarter.TryGet())
            starter->SetEnabled(true);
        // The region is still looked up for its other readers, but the start does not wait for it,
        // hence the empty completion.
        if (regionIdentifier)
            regionIdentifier->SetCurrentRegion([] {});
        return;
    }
    // Captures the starter reference by value and not this, so the decision does not rely on the
    // component when the lookup ends.
    auto decide = [starter = _sdkStarter] {
        if (CheckGDPRCountry::CheckCountryForGDPR()) {
            engine::Content::Instantiate(*_gdprView, nullptr);
        } else if (SDKStarter* found = starter.TryGet()) {
            found->SetEnabled(true);
        }
    };
    // Without a region identifier the decision falls at once, and CheckCountryForGDPR then uses
    // the US if no region was set before.
    if (regionIdentifier)
        regionIdentifier->SetCurrentRegion(decide);
    else
        decide();
}

// --- listener -----------------------------------------------------------------------------------------------

namespace {

engine::Routine SendLater(CMPListener* /*listener*/) {
    co_await engine::Seconds(CMPListener::kDelaySeconds);
    const TCData& record = CMP::Record();
    // Loading the record or opening the settings also raises events that start this routine; the
    // check lets only a finished choice through.
    if (record.eventStatus == std::string("useractioncomplete"))
        ParvelSDK::SendConsentEventToAdjust(record);
}

}  // namespace

void CMPListener::OnStart() {
    if (!ModuleOn()) {
        Destroy();
        return;
    }
    // Only a root object is kept across scenes here; a child shares the life of its parent.
    if (Owner().Parent() == nullptr)
        engine::Scenes::DontDestroyOnLoad(Owner());
    CMP::AddEventListener(this, [this](int version, const TCData& data, bool isSuccess) {
        SendConsentEventToAdjust(version, data, isSuccess);
    });
}

// The arguments are ignored because SendLater reads the shared record afresh after the wait, when
// dates and strings are up to date.
void CMPListener::SendConsentEventToAdjust(int, const TCData&, bool) {
    StartRoutine(SendLater(this));
}

}  // namespace publisher_kit
