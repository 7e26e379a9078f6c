/*
 * Turns the consent record into JSON text and back, and keeps that text in one file in the data
 * folder. Saving passes the whole record through TCDataToJson; loading passes the text through
 * TCDataFromJson, which starts from a default record and lays the stored fields over it with the
 * Read helpers. The functions share no state, so the link between the two directions is the field
 * names: a name changed on one side must change on the other. Loading always hands back a usable
 * record, falling back to the defaults when the file is missing or its text cannot be used.
 */
#include "publisher_kit/consent/tc_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "publisher_kit/consent/consent_ids.h"

namespace publisher_kit {
namespace {

// The JSON library keeps the fields in the order they are written.
using Json = nlohmann::ordered_json;

// An unset text is written as null rather than left out, so ReadText can tell "cleared" from
// "never stored".
Json OptionalText(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// Wraps the table in an object of its own, with the ids as string keys because JSON allows no
// others: 1 on and 2 off gives {"consents":{"1":true,"2":false}}.
Json ConsentsJson(const TCData::Consents& consents) {
    // Made an object up front so that an empty table is written as {} and not as null.
    Json object = Json::object();
    for (const auto& [id, consent] : consents)
        object[std::to_string(id)] = consent;
    return {{"consents", object}};
}

/// Stored entries over the defaults. Keys that are not ids in range, and values that are not flags, are passed over.
void ReadConsents(const Json& stored, TCData::Consents& consents) {
    // The order of the tests matters: on a const value, operator[] needs a key that exists, so
    // contains has to pass first. A table of the wrong shape is ignored here, while a plain field
    // of the wrong type throws and costs the whole record.
    if (!stored.is_object() || !stored.contains("consents") || !stored["consents"].is_object())
        return;
    for (const auto& [key, value] : stored["consents"].items()) {
        if (!value.is_boolean())
            continue;
        // stoi stops at the first character that is not a digit and reports how many it used. For
        // "12x" it returns 12 with used at 2, and the comparison with the key's length of 3
        // rejects it; "abc" or a number too big for int throws and is skipped as well.
        size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(key, &used);
        } catch (const std::exception&) {
            continue;
        }
        if (used != key.size() || id < 1 || id > ConsentIDs::kMaxVendorId)
            continue;
        // Adds the id if the defaults lack it. Ids the stored table does not mention keep their
        // default.
        consents[id] = value.get<bool>();
    }
}

// An absent or null field leaves the default in place. A value that cannot convert to T makes get
// throw, which TCDataFromJson catches.
template <class T>
void ReadValue(const Json& stored, const char* name, T& field) {
    auto found = stored.find(name);
    if (found == stored.end() || found->is_null())
        return;
    field = found->get<T>();
}

// Unlike ReadValue, a stored null counts here: it clears the field even if the default holds a
// text. Only an absent name keeps the default.
void ReadText(const Json& stored, const char* name, std::optional<std::string>& field) {
    auto found = stored.find(name);
    if (found == stored.end())
        return;
    if (found->is_null())
        field.reset();
    else
        field = found->get<std::string>();
}

// A missing or wrongly shaped list keeps the defaults, but an empty array is a valid list and
// leaves no vendors at all.
void ReadLegitimateInterests(const Json& stored, std::vector<VendorLegitimateInterests>& list) {
    if (!stored.is_object() || !stored.contains("consents") || !stored["consents"].is_array())
        return;
    std::vector<VendorLegitimateInterests> read;
    // An element that is not an object still adds an entry, with its fields at their defaults,
    // because find and contains match nothing on it.
    for (const Json& vendor : stored["consents"]) {
        VendorLegitimateInterests entry;
        ReadValue(vendor, "vendorName", entry.vendorName);
        if (vendor.contains("legitimateInterests") && vendor["legitimateInterests"].is_array()) {
            for (const Json& model : vendor["legitimateInterests"]) {
                LegitimateInterestModel interest;
                ReadValue(model, "legitimateInterestName", interest.legitimateInterestName);
                ReadValue(model, "purposeID", interest.purposeID);
                ReadValue(model, "isConsented", interest.isConsented);
                entry.legitimateInterests.push_back(interest);
            }
        }
        read.push_back(entry);
    }
    // The stored list replaces the defaults whole, as it was written.
    list = std::move(read);
}

}  // namespace

// Purposes 1 to 11, all off. The legitimate-interest models cover only 2 to 11, so purpose 1
// appears in this table alone.
TCData::Consents TCData::DefaultPurposes() {
    Consents purposes;
    for (int id = 1; id <= 11; ++id)
        purposes[id] = false;
    return purposes;
}

// This table goes by id, whereas the legitimate interests go by name and cover a different set of
// vendors, so neither list can be built from the other.
TCData::Consents TCData::DefaultVendors() {
    using V = ConsentIDs::Vendors;
    // Every vendor of the table but Adcolony, which has no entry of its own.
    Consents vendors;
    for (int id : {V::Adjust,     V::Google,         V::Applovin,   V::Facebook,   V::Amazon,     V::EngineAds,
                   V::IronSource, V::DigitalTurbine, V::Liftoff,    V::Bidmachine, V::Chartboost, V::Pangle,
                   V::Inmobi,     V::Smaato,         V::Verve,      V::Tappex,     V::StartIO,    V::Mintegral,
                   V::Ogury,      V::Moloco,         V::Mobilefuse, V::BigoAds})
        vendors[id] = false;
    return vendors;
}

// Gives each of the 20 named vendors its own copy of the 11 models, 220 flags in all, every one
// off.
std::vector<VendorLegitimateInterests> TCData::DefaultLegitimateInterests() {
    // These names are written to the file as they stand. A changed spelling would not reach
    // records already stored, since their list replaces this one on loading. The last model
    // concerns the vendor as a whole and carries -1 in place of a purpose id.
    static const std::pair<const char*, int> kModels[] = {
        {"UseLimitedDataToSelectAds", 2},
        {"CreateProfilesForPersonalizedAds", 3},
        {"UseProfilesToSelectPersonalizedAds", 4},
        {"CreateProfilesToPersonalizeContent", 5},
        {"UseProfilesToSelectPersonalizedContent", 6},
        {"MeasureAdvertisingPerfomance", 7},
        {"MeasureContentPerfomance", 8},
        {"UnderstandAudiencesThroughStatistics", 9},
        {"DevelopAndImproveServices", 10},
        {"UseLimitedDataToSelectContent", 11},
        {"VendorLegitimateInterest", -1},
    };
    std::vector<VendorLegitimateInterests> list;
    for (const char* vendor : {"Parvel",     "Adjust",         "Firebase", "Applovin",
                               "Meta",       "Mintegral",      "Amazon",   kEngineAdsVendorName,
                               "Ironsource", "DigitalTurbine", "Liftoff",  "Bidmachine",
                               "Chartboost", "Pangle",         "Inmobi",   "Smaato",
                               "StartIO",    "Tappex",         "Adcolony", "Verve"}) {
        VendorLegitimateInterests entry{vendor, {}};
        for (const auto& [name, purpose] : kModels)
            entry.legitimateInterests.push_back({name, purpose, false});
        list.push_back(entry);
    }
    return list;
}

// Every field is written, including those still at their defaults, so a later change of a default
// does not affect a record that has been saved.
std::string TCDataToJson(const TCData& record) {
    // Must start as an array: an empty list left as null would fail the is_array test on reading,
    // and the defaults would come back in its place.
    Json interests = Json::array();
    for (const VendorLegitimateInterests& vendor : record.legitimateInterests) {
        Json models = Json::array();
        for (const LegitimateInterestModel& model : vendor.legitimateInterests)
            models.push_back({{"legitimateInterestName", model.legitimateInterestName},
                              {"purposeID", model.purposeID},
                              {"isConsented", model.isConsented}});
        interests.push_back({{"vendorName", vendor.vendorName}, {"legitimateInterests", models}});
    }
    Json json = {
        {"tcString", OptionalText(record.tcString)},
        {"acString", OptionalText(record.acString)},
        {"tcfPolicyVersion", record.tcfPolicyVersion},
        {"cmpId", record.cmpId},
        {"cmpVersion", record.cmpVersion},
        {"gdprApplies", record.gdprApplies},
        {"eventStatus", OptionalText(record.eventStatus)},
        {"cmpStatus", OptionalText(record.cmpStatus)},
        {"listenerId", record.listenerId},
        {"isServiceSpecific", record.isServiceSpecific},
        {"useNonStandardTexts", record.useNonStandardTexts},
        {"publisherCC", record.publisherCC},
        {"purposeOneTreatment", record.purposeOneTreatment},
        {"consentAll", record.consentAll},
        {"CreatedDate", OptionalText(record.CreatedDate)},
        {"LastUpdatedDate", OptionalText(record.LastUpdatedDate)},
        {"purposes", ConsentsJson(record.purposes)},
        {"specialPurposes", ConsentsJson(record.specialPurposes)},
        {"features", ConsentsJson(record.features)},
        {"specialFeatures", ConsentsJson(record.specialFeatures)},
        {"vendors", ConsentsJson(record.vendors)},
        {"legitimateInterests", {{"consents", interests}}},
        {"IsAlreadyAsked", record.IsAlreadyAsked},
    };
    // Compact text on a single line. dump throws on strings that are not valid UTF-8.
    return json.dump();
}

// Fields are optional and unknown ones are ignored, so a record with fewer or more fields than
// this one still loads.
TCData TCDataFromJson(const std::string& text) {
    TCData record;
    // With exceptions turned off, a syntax error comes back as a discarded value instead of a
    // throw.
    Json stored = Json::parse(text, nullptr, false);
    if (stored.is_discarded()) {
        // Blank text counts as no record and gives the defaults without a warning, as a bare null
        // does below.
        if (text.find_first_not_of(" \t\r\n") != std::string::npos)
            engine::Log::Warning("CMP: the stored consent record does not parse; the player is asked again");
        return record;
    }
    if (stored.is_null())
        return record;
    if (!stored.is_object()) {
        engine::Log::Warning("CMP: the stored consent record is not an object; the player is asked again");
        return record;
    }
    try {
        ReadText(stored, "tcString", record.tcString);
        ReadText(stored, "acString", record.acString);
        ReadValue(stored, "tcfPolicyVersion", record.tcfPolicyVersion);
        ReadValue(stored, "cmpId", record.cmpId);
        ReadValue(stored, "cmpVersion", record.cmpVersion);
        ReadValue(stored, "gdprApplies", record.gdprApplies);
        ReadText(stored, "eventStatus", record.eventStatus);
        ReadText(stored, "cmpStatus", record.cmpStatus);
        ReadValue(stored, "listenerId", record.listenerId);
        ReadValue(stored, "isServiceSpecific", record.isServiceSpecific);
        ReadValue(stored, "useNonStandardTexts", record.useNonStandardTexts);
        ReadValue(stored, "publisherCC", record.publisherCC);
        ReadValue(stored, "purposeOneTreatment", record.purposeOneTreatment);
        ReadValue(stored, "consentAll", record.consentAll);
        ReadText(stored, "CreatedDate", record.CreatedDate);
        ReadText(stored, "LastUpdatedDate", record.LastUpdatedDate);
        if (stored.contains("purposes"))
            ReadConsents(stored["purposes"], record.purposes);
        if (stored.contains("specialPurposes"))
            ReadConsents(stored["specialPurposes"], record.specialPurposes);
        if (stored.contains("features"))
            ReadConsents(stored["features"], record.features);
        if (stored.contains("specialFeatures"))
            ReadConsents(stored["specialFeatures"], record.specialFeatures);
        if (stored.contains("vendors"))
            ReadConsents(stored["vendors"], record.vendors);
        if (stored.contains("legitimateInterests"))
            ReadLegitimateInterests(stored["legitimateInterests"], record.legitimateInterests);
        ReadValue(stored, "IsAlreadyAsked", record.IsAlreadyAsked);
    } catch (const Json::exception& error) {
        engine::Log::Warning("CMP: the stored consent record is unreadable ({}); the player is asked again",
                             error.what());
        // A fresh record rather than the one being filled, which may already hold some of the
        // stored fields. One plain field of the wrong type, such as a text in gdprApplies,
        // therefore drops all stored choices together.
        return TCData{};
    }
    return record;
}

TCData LoadTCDataFile() {
    const std::string path = engine::files::Join(engine::files::DataFolder(), kTCDataFileName);
    // Tested apart from the read so that having no file yet is logged as information, and only a
    // file that exists but cannot be read gives a warning.
    if (!engine::files::Exists(path)) {
        engine::Log::Info("No save data to load");
        return TCData{};
    }
    auto text = engine::files::Read(path);
    if (!text) {
        engine::Log::Warning("CMP: cannot read {}; the player is asked again", path);
        return TCData{};
    }
    engine::Log::Info("Loaded: {}", *text);
    return TCDataFromJson(*text);
}

// Serialises the whole record each time, so the caller must pass a complete one, not just the
// changed fields. The path has to be built as in LoadTCDataFile, or the saved record will not be
// found.
void SaveTCDataFile(const TCData& record) {
    engine::files::WriteDurably(engine::files::Join(engine::files::DataFolder(), kTCDataFileName),
                                TCDataToJson(record));
}

}  // namespace publisher_kit
