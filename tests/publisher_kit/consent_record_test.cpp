// The consent record and its file, and what each consent toggle shows and writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/files.h"
#include "foundation/log_capture.h"
#include "platform/kit_services.h"
#include "platform/local/local_kit_services.h"
#include "platform/service_fixture.h"
#include "publisher_kit/consent/cmp.h"
#include "publisher_kit/consent/gdpr_view.h"
#include "publisher_kit/consent/tc_data.h"

namespace publisher_kit {
namespace {

using Json = nlohmann::json;
using foundation::testing::LogCapture;

// Follows a player's consent choices from a toggle into the shared record, on into a JSON file
// and, at completion, into the platform's preferences. Each test has a temporary data folder and
// local platform services, and the static CMP state is reset before and after it, since choices
// would otherwise carry over to the next test. Loading tests write a file by hand and read it as a
// record; toggle tests write through the controller and compare the record, the file and what the
// toggle then shows.
class ConsentRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::files::SetDataFolder(_folder.Path());
        CMP::Reset();
        platform::KitServices::Install(_services.View());
    }
    // The services are withdrawn here, before the members are destroyed, because the installed
    // view was taken from _services.
    void TearDown() override {
        CMP::Reset();
        platform::KitServices::Install({});
    }

    std::string RecordPath() const { return _folder.File(kTCDataFileName); }
    // A missing file gives JSON null; text that is not JSON throws.
    Json StoredRecord() const { return Json::parse(engine::files::Read(RecordPath()).value_or("null")); }
    void Store(const std::string& text) const { engine::files::WriteDurably(RecordPath(), text); }

    platform::testing::TempFolder _folder;
    platform::LocalKitServices _services;
};

TEST_F(ConsentRecordTest, ANewRecordRoundTripsWithItsFieldsInOrderAndTwentyVendorEntries) {
    TCData record;
    record.IsAlreadyAsked = true;
    record.purposes[4] = true;
    SaveTCDataFile(record);
    const Json stored = StoredRecord();
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items())
        keys.push_back(key);
    // The raw text is compared because the parsed Json sorts its keys, which would hide the order
    // in the file.
    EXPECT_EQ(engine::files::Read(RecordPath())->substr(0, 40), R"({"tcString":null,"acString":null,"tcfPol)");
    EXPECT_EQ(stored["cmpId"], 421);
    EXPECT_EQ(stored["publisherCC"], "IL");
    EXPECT_EQ(stored["purposes"]["consents"].size(), 11u);
    EXPECT_EQ(stored["vendors"]["consents"].size(), 22u);
    EXPECT_FALSE(stored["vendors"]["consents"].contains("458")) << "Adcolony has no entry of its own";

    // Loading and saving twice shows that the lists do not grow: if stored entries were added to
    // the defaults instead of laid over them, the 20 entries would become more with each round.
    for (int round = 0; round < 2; ++round)
        SaveTCDataFile(LoadTCDataFile());
    const TCData again = LoadTCDataFile();
    EXPECT_EQ(again.legitimateInterests.size(), 20u);
    EXPECT_EQ(again.legitimateInterests[7].vendorName, kEngineAdsVendorName);
    EXPECT_EQ(again.legitimateInterests[0].legitimateInterests.size(), 11u);
    EXPECT_TRUE(again.IsAlreadyAsked);
    EXPECT_TRUE(again.purposes.at(4));
    EXPECT_EQ(TCDataToJson(again), TCDataToJson(record));
}

// Stored values are laid over a new record, so a file with only purpose 3 still gives eleven
// purposes, with 3 on. In the vendor case 0, -5, 16832 and x are dropped, as the largest id is
// 16831, while 755 and 42 are kept. A value of the wrong type, such as "yes" for a flag, leaves
// the default, and so does text that is no JSON object.
TEST_F(ConsentRecordTest, AStoredFileIsReadOverTheDefaultsAndWhatCannotBeReadAsksAgain) {
    struct Case {
        const char* file;
        bool asked;
        std::set<int> purposesOn;
        std::set<int> vendorsOn;
    } cases[] = {
        {R"({"IsAlreadyAsked":true,"purposes":{"consents":{"3":true}}})", true, {3}, {}},
        // Ids outside 1 to the largest vendor id are passed over; others count.
        {R"({"vendors":{"consents":{"0":true,"-5":true,"16832":true,"x":true,"755":true,"42":true}}})",
         false,
         {},
         {755, 42}},
        // A group or field stored as null keeps its default.
        {R"({"IsAlreadyAsked":true,"purposes":null,"vendors":{"consents":null},"cmpId":null})", true, {}, {}},
        {R"({"IsAlreadyAsked":"yes"})", false, {}, {}},
        {"not json at all", false, {}, {}},
        {"[1, 2]", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Store(c.file);
        const TCData record = LoadTCDataFile();
        EXPECT_EQ(record.IsAlreadyAsked, c.asked);
        EXPECT_EQ(record.cmpId, 421);
        EXPECT_EQ(record.purposes.size(), 11u);
        std::set<int> purposes, vendors;
        // The maps also hold ids that are off, so only those set to true are collected.
        for (const auto& [id, on] : record.purposes)
            if (on)
                purposes.insert(id);
        for (const auto& [id, on] : record.vendors)
            if (on)
                vendors.insert(id);
        EXPECT_EQ(purposes, c.purposesOn);
        EXPECT_EQ(vendors, c.vendorsOn);
    }
}

TEST_F(ConsentRecordTest, AFileThatCannotBeReadGivesANewRecordAndAWarning) {
    // The text breaks off inside the word true, so it is not valid JSON. The capture starts after
    // this write and sees only what loading logs.
    Store(R"({"IsAlreadyAsked": tru)");
    LogCapture log;
    CMP::LoadTCData();
    EXPECT_FALSE(CMP::Record().IsAlreadyAsked);
    EXPECT_EQ(CMP::Record().eventStatus, std::optional<std::string>("tcloaded"));
    EXPECT_EQ(log.Count("the player is asked again"), 1);

    // The file has to go first, since a folder cannot be made where a file of that name stands.
    std::filesystem::remove(RecordPath());
    std::filesystem::create_directories(RecordPath());  // a folder where the file should be
    EXPECT_NO_THROW(CMP::LoadTCData());
    EXPECT_FALSE(CMP::Record().IsAlreadyAsked);
}

// One group of the record and the ids a toggle should switch on in it; a toggle that writes to
// several groups has one of these for each.
struct Written {
    enum Group { Purposes, SpecialPurposes, Features, SpecialFeatures, Vendors, Nothing };
    Group group;
    std::set<int> ids;
};

// Returns a reference into the record, which has to outlive it. Vendors is answered by the default
// branch.
const TCData::Consents& GroupOf(const TCData& record, Written::Group group) {
    switch (group) {
        case Written::Purposes:
            return record.purposes;
        case Written::SpecialPurposes:
            return record.specialPurposes;
        case Written::Features:
            return record.features;
        case Written::SpecialFeatures:
            return record.specialFeatures;
        default:
            return record.vendors;
    }
}

// All five groups are compared for each toggle, so an id switched on in a group its row does not
// name fails too. EnableAllPurposes, for example, must leave the vendors untouched. Adcolony has
// an empty row: its write turns nothing on, yet still stores the record.
TEST_F(ConsentRecordTest, EachToggleShowsWhatItWritesAndStoresTheRecord) {
    using T = ToogleType;
    const std::set<int> purposes = {2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        ToogleType type;
        std::vector<Written> writes;
    } cases[] = {
        {T::Adjust, {{Written::Vendors, {597}}}},
        {T::Applovin, {{Written::Vendors, {1301}}}},
        {T::Meta, {{Written::Vendors, {89}}}},
        {T::EngineAds, {{Written::Vendors, {3234}}}},
        {T::Verve, {{Written::Vendors, {512}}}},
        {T::Ogury, {{Written::Vendors, {31}}}},
        {T::Moloco, {{Written::Vendors, {807}}}},
        {T::MobileFuse, {{Written::Vendors, {909}}}},
        {T::BigoAds, {{Written::Vendors, {16831}}}},
        {T::PersonalisedAdvertisingAndContent, {{Written::Purposes, purposes}}},
        {T::UsePreciseGeolocationData, {{Written::SpecialFeatures, {1}}}},
        {T::ActivelyScanDeviceCharacteristicsForIdentification, {{Written::SpecialFeatures, {2}}}},
        {T::EnableAllPurposes,
         {{Written::Purposes, purposes},
          {Written::SpecialPurposes, {1, 2, 3}},
          {Written::Features, {1, 2, 3}},
          {Written::SpecialFeatures, {1, 2}}}},
        {T::Adcolony, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToogleTypeName(c.type));
        // Clears what the round before left; otherwise its ids would still be on, and its file
        // would pass for the one this write has to store.
        CMP::Reset();
        std::filesystem::remove(RecordPath());
        ToogleController::WriteState(c.type, "Parvel", false, true);
        const TCData& record = CMP::Record();
        EXPECT_TRUE(engine::files::Exists(RecordPath())) << "the write stores the record";
        for (auto group : {Written::Purposes, Written::SpecialPurposes, Written::Features, Written::SpecialFeatures,
                           Written::Vendors}) {
            std::set<int> expected;
            for (const Written& write : c.writes)
                if (write.group == group)
                    expected = write.ids;
            std::set<int> on;
            for (const auto& [id, consent] : GroupOf(record, group))
                if (consent)
                    on.insert(id);
            EXPECT_EQ(on, expected) << "group " << group;
        }
        // For Adcolony this expects a false that is present, not an empty optional: the toggle has
        // a state, and it is off.
        EXPECT_EQ(ToogleController::ReadState(c.type, "Parvel", false), std::optional<bool>(!c.writes.empty()))
            << "a consent that was given shows as given";
        // Purposes 1 and 11 lie outside the 2 to 10 that the toggles write, so even
        // EnableAllPurposes leaves them off.
        EXPECT_FALSE(record.purposes.at(1));
        EXPECT_FALSE(record.purposes.at(11));
    }
}

// Firebase and Google read and write the same vendor consent, so the later write counts, whichever
// of the two made it. EnableAllPartners gives an empty optional instead of a state.
TEST_F(ConsentRecordTest, PartnersThatShareAVendorShowEachOthersChoice) {
    ToogleController::WriteState(ToogleType::Firebase, "Parvel", false, true);
    EXPECT_EQ(ToogleController::ReadState(ToogleType::Google, "Parvel", false), std::optional<bool>(true));
    ToogleController::WriteState(ToogleType::Google, "Parvel", false, false);
    EXPECT_EQ(ToogleController::ReadState(ToogleType::Firebase, "Parvel", false), std::optional<bool>(false));
    EXPECT_EQ(ToogleController::ReadState(ToogleType::EnableAllPartners, "Parvel", false), std::nullopt);
}

// The third argument selects the legitimate interests; without it neither the read nor the write
// reaches them. A model is found only when vendor and interest both match, so a consent given to
// one vendor shows neither for another vendor nor for another interest of the same one.
TEST_F(ConsentRecordTest, LegitimateInterestTogglesFindTheirModelByVendorAndName) {
    EXPECT_EQ(ToogleController::ReadState(ToogleType::MeasureAdvertisingPerfomance, "Parvel", false), std::nullopt)
        << "without the flag the toggle reads nothing";
    ToogleController::WriteState(ToogleType::MeasureAdvertisingPerfomance, "Parvel", false, true);
    EXPECT_FALSE(CMP::GetLegitimateInterestStatus(ToogleType::MeasureAdvertisingPerfomance, "Parvel"));

    ToogleController::WriteState(ToogleType::MeasureAdvertisingPerfomance, "Parvel", true, true);
    EXPECT_TRUE(CMP::GetLegitimateInterestStatus(ToogleType::MeasureAdvertisingPerfomance, "Parvel"));
    EXPECT_FALSE(CMP::GetLegitimateInterestStatus(ToogleType::MeasureAdvertisingPerfomance, "Adjust"));
    EXPECT_FALSE(CMP::GetLegitimateInterestStatus(ToogleType::MeasureContentPerfomance, "Parvel"));
    const Json stored = StoredRecord();
    EXPECT_EQ(stored["legitimateInterests"]["consents"][0]["legitimateInterests"][5]["isConsented"], true);
}

// Giving a consent leaves consentAll as it was, and taking one back clears it in the record and in
// the file. The first write shows that storing alone does not clear it.
TEST_F(ConsentRecordTest, TakingBackAnyConsentClearsTheAcceptAll) {
    CMP::Record().consentAll = true;
    ToogleController::WriteState(ToogleType::Adjust, "Parvel", false, true);
    EXPECT_TRUE(CMP::Record().consentAll);
    ToogleController::WriteState(ToogleType::Adjust, "Parvel", false, false);
    EXPECT_FALSE(CMP::Record().consentAll);
    EXPECT_EQ(StoredRecord()["consentAll"], false);
}

// Completion works from what the record holds, so the choices are set first. Purposes 1 and 3 and
// vendor 755 give the list 1~1.3.755. In the bit texts an id stands one place before its number,
// counted from zero, so vendor 755 is the 1 at index 754, and finding it from both ends proves it
// is the only one.
TEST_F(ConsentRecordTest, CompletionWritesTheStringsAndThePreferences) {
    CMP::Record().purposes[1] = true;
    CMP::Record().purposes[3] = true;
    CMP::Record().vendors[755] = true;
    CMP::CMP_Completed();
    const TCData& record = CMP::Record();
    EXPECT_TRUE(record.IsAlreadyAsked);
    EXPECT_EQ(record.eventStatus, std::optional<std::string>("useractioncomplete"));
    EXPECT_EQ(record.acString, std::optional<std::string>("1~1.3.755"));
    ASSERT_TRUE(record.CreatedDate);
    // The first completion gives both dates the same value; the ASSERT above keeps two empty dates
    // from passing as equal.
    EXPECT_EQ(record.CreatedDate, record.LastUpdatedDate);
    EXPECT_EQ(record.tcString->substr(0, 4), "EGlB");

    platform::SharedPreferences& preferences = _services.preferences;
    EXPECT_EQ(preferences.GetString("IABTCF_PurposeConsents", ""), "10100000000");
    const std::string vendors = preferences.GetString("IABTCF_VendorConsents", "");
    ASSERT_EQ(vendors.size(), 16831u);
    EXPECT_EQ(vendors.find('1'), 754u);
    EXPECT_EQ(vendors.rfind('1'), 754u);
    EXPECT_EQ(preferences.GetString("IABTCF_AddtlConsent", ""), "1~1.3.755");
    EXPECT_EQ(preferences.GetString("IABTCF_TCString", ""), *record.tcString);
    EXPECT_EQ(preferences.GetInt("IABTCF_CmpSdkID", 0), 421);
    EXPECT_EQ(preferences.GetInt("IABTCF_CmpSdkVersion", 0), 1);
    EXPECT_EQ(preferences.GetInt("IABTCF_gdprApplies", 0), 1);
    // The fallback is 9 because the expected value is 0: a key that was never written would return
    // 9 and fail.
    EXPECT_EQ(preferences.GetInt("IABTCF_UseNonStandardStacks", 9), 0);
    EXPECT_EQ(StoredRecord()["tcString"], *record.tcString);
}

// A link is found by its id, and its text comes back without the tags inside or around it. The
// partner's name stands in its address in lower case without the space. An unknown link or partner
// gives an empty string.
TEST(ConsentLinks, LinkTextsAndPartnerAddresses) {
    EXPECT_EQ(LinkTextOf("Read our <color=#00f><link=t>Terms</link></color>.", "t"), "Terms");
    EXPECT_EQ(LinkTextOf("<link=p><b>Privacy Policy</b></link>", "p"), "Privacy Policy");
    EXPECT_EQ(LinkTextOf("no links", "t"), "");
    EXPECT_EQ(PartnerPrivacyUrl("Digital Turbine"), "https://example.com/partners/digitalturbine/privacy");
    EXPECT_EQ(PartnerPrivacyUrl("Nobody"), "");
}

}  // namespace
}  // namespace publisher_kit
