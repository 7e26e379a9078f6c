// The consent record: the consent platform's identity, the dialogue's status and dates, the player's choices per
// group and vendor, the legitimate-interest choices, and the generated strings. Stored as one JSON file.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace publisher_kit {

/// One legitimate-interest choice of a vendor; its name is the name of the toggle type that finds it.
struct LegitimateInterestModel {
    std::string legitimateInterestName;
    int purposeID = 0;
    bool isConsented = false;
};

struct VendorLegitimateInterests {
    std::string vendorName;
    std::vector<LegitimateInterestModel> legitimateInterests;
};

/// The name the engine maker's advertisement network goes by in the legitimate interests and on its toggles.
inline constexpr const char* kEngineAdsVendorName = "EngineAds";

/// The record; a new one holds the defaults of every group.
struct TCData {
    using Consents = std::map<int, bool>;

    std::optional<std::string> tcString;
    std::optional<std::string> acString;
    int tcfPolicyVersion = 4;
    int cmpId = 421;
    int cmpVersion = 1;
    bool gdprApplies = false;
    std::optional<std::string> eventStatus;
    std::optional<std::string> cmpStatus;
    int listenerId = 0;
    bool isServiceSpecific = false;
    bool useNonStandardTexts = false;
    std::string publisherCC = "IL";
    bool purposeOneTreatment = false;
    bool consentAll = false;
    std::optional<std::string> CreatedDate;
    std::optional<std::string> LastUpdatedDate;
    Consents purposes = DefaultPurposes();
    Consents specialPurposes = {{1, false}, {2, false}, {3, false}};
    Consents features = {{1, false}, {2, false}, {3, false}};
    Consents specialFeatures = {{1, false}, {2, false}};
    Consents vendors = DefaultVendors();
    std::vector<VendorLegitimateInterests> legitimateInterests = DefaultLegitimateInterests();
    bool IsAlreadyAsked = false;

    static Consents DefaultPurposes();
    static Consents DefaultVendors();
    static std::vector<VendorLegitimateInterests> DefaultLegitimateInterests();
};

/// The record's file in the data folder, named after the record type.
inline constexpr const char* kTCDataFileName = "Parvel.CMP.TCData";

/// The record as the file holds it: fields in declaration order, consents keyed by their ids as text.
std::string TCDataToJson(const TCData& record);
/// Reads stored values over a new record. Anything that cannot be read gives a new record (with a warning), so
/// the player is asked again instead of the start failing; ids outside 1 to the largest vendor id are ignored, and
/// a group or field stored as null keeps its default.
TCData TCDataFromJson(const std::string& text);

/// Loads the stored record from the data folder ("No save data to load" and a new record when there is none).
TCData LoadTCDataFile();
/// Stores the record durably; a failed write throws.
void SaveTCDataFile(const TCData& record);

}  // namespace publisher_kit
