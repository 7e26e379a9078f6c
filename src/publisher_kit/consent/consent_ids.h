// The numbers of the consent groups: vendors as the industry's global vendor list numbers them, and the purposes,
// special purposes, features and special features of the consent framework; and the kinds of consent toggle.
#pragma once

#include "engine/content/fields.h"

namespace publisher_kit {

/// Every id the consent record and the toggles use.
struct ConsentIDs {
    struct Vendors {
        static constexpr int Adjust = 597, Google = 755, Applovin = 1301, Facebook = 89, Amazon = 793, EngineAds = 3234,
                             IronSource = 2878, DigitalTurbine = 262, Liftoff = 667, Bidmachine = 736,
                             Chartboost = 2898, Pangle = 986, Inmobi = 333, Smaato = 82, Adcolony = 458, Verve = 512,
                             Tappex = 628, StartIO = 1216, Mintegral = 867, Ogury = 31, Moloco = 807, Mobilefuse = 909,
                             BigoAds = 16831;
    };
    struct Purposes {
        static constexpr int StoreAndAccessInformation = 1, UseLimitedDataToSelectAds = 2,
                             CreateProfilesForPersonalizedAds = 3, UseProfilesToSelectPersonalizedAds = 4,
                             CreateProfilesToPersonalizeContent = 5, UseProfilesToSelectPersonalizedContent = 6,
                             MeasureAdvertisingPerformance = 7, MeasureContentPerformance = 8,
                             UnderstandAudiencesThroughStatistics = 9, DevelopAndImproveServices = 10,
                             UseLimitedDataToSelectContent = 11;
    };
    struct SpecialPurposes {
        static constexpr int EnsureSecurity = 1, DeliverAndPresentAdvertisingAndContent = 2,
                             SaveAndCommunicatePrivacyChoices = 3;
    };
    struct Features {
        static constexpr int MatchAndCombineData = 1, LinkDifferentDevices = 2, IdentifyDevicesBasedOnInformation = 3;
    };
    struct SpecialFeatures {
        static constexpr int UsePreciseGeolocationData = 1, ActivelyScanDeviceCharacteristicsForIdentification = 2;
    };
    /// The largest vendor number; it sets the length of the vendor consent string.
    static constexpr int kMaxVendorId = Vendors::BigoAds;
};

/// What one consent toggle stands for; the names of the purpose kinds are also the names of the legitimate-interest
/// models they find in the record.
enum class ToogleType {
    Dedault = 0,
    EnableAllPurposes = 1,
    EnableAllPartners = 2,
    Adjust = 3,
    Firebase = 4,
    GameAnalytics = 5,
    Applovin = 6,
    Google = 7,
    Meta = 8,
    Mintegral = 9,
    Amazon = 10,
    EngineAds = 11,
    Ironsource = 12,
    DigitalTurbine = 13,
    Liftoff = 14,
    Bidmachine = 15,
    Chartboost = 16,
    Pangle = 17,
    Inmobi = 18,
    Smaato = 19,
    StartIO = 20,
    Tappex = 21,
    Adcolony = 22,
    Verve = 23,
    Ogury = 24,
    Moloco = 25,
    MobileFuse = 26,
    StoreAndAccessInformation = 27,
    UseLimitedDataToSelectAds = 28,
    CreateProfilesForPersonalizedAds = 29,
    UseProfilesToSelectPersonalizedAds = 30,
    CreateProfilesToPersonalizeContent = 31,
    UseProfilesToSelectPersonalizedContent = 32,
    MeasureAdvertisingPerfomance = 33,
    MeasureContentPerfomance = 34,
    UnderstandAudiencesThroughStatistics = 35,
    DevelopAndImproveServices = 36,
    UseLimitedDataToSelectContent = 37,
    VendorLegitimateInterest = 38,
    PersonalisedAdvertisingAndContent = 39,
    SaveAndCommunicatePrivacyChoices = 40,
    EnsureSecurity = 41,
    DeliverAndPresentAdvertisingAndContent = 42,
    MatchAndCombineData = 43,
    LinkDifferentDevices = 44,
    IdentifyDevicesBasedOnInformation = 45,
    UsePreciseGeolocationData = 46,
    ActivelyScanDeviceCharacteristicsForIdentification = 47,
    BigoAds = 48,
};

/// The name of a toggle type as it stands in the enumeration ("UseLimitedDataToSelectAds").
const char* ToogleTypeName(ToogleType type);

}  // namespace publisher_kit

SCRAPSTORM_ENUM_NAMES(
    publisher_kit::ToogleType, {0, "Dedault"}, {1, "EnableAllPurposes"}, {2, "EnableAllPartners"}, {3, "Adjust"},
    {4, "Firebase"}, {5, "GameAnalytics"}, {6, "Applovin"}, {7, "Google"}, {8, "Meta"}, {9, "Mintegral"},
    {10, "Amazon"}, {11, "EngineAds"}, {12, "Ironsource"}, {13, "DigitalTurbine"}, {14, "Liftoff"}, {15, "Bidmachine"},
    {16, "Chartboost"}, {17, "Pangle"}, {18, "Inmobi"}, {19, "Smaato"}, {20, "StartIO"}, {21, "Tappex"},
    {22, "Adcolony"}, {23, "Verve"}, {24, "Ogury"}, {25, "Moloco"}, {26, "MobileFuse"},
    {27, "StoreAndAccessInformation"}, {28, "UseLimitedDataToSelectAds"}, {29, "CreateProfilesForPersonalizedAds"},
    {30, "UseProfilesToSelectPersonalizedAds"}, {31, "CreateProfilesToPersonalizeContent"},
    {32, "UseProfilesToSelectPersonalizedContent"}, {33, "MeasureAdvertisingPerfomance"},
    {34, "MeasureContentPerfomance"}, {35, "UnderstandAudiencesThroughStatistics"}, {36, "DevelopAndImproveServices"},
    {37, "UseLimitedDataToSelectContent"}, {38, "VendorLegitimateInterest"}, {39, "PersonalisedAdvertisingAndContent"},
    {40, "SaveAndCommunicatePrivacyChoices"}, {41, "EnsureSecurity"}, {42, "DeliverAndPresentAdvertisingAndContent"},
    {43, "MatchAndCombineData"}, {44, "LinkDifferentDevices"}, {45, "IdentifyDevicesBasedOnInformation"},
    {46, "UsePreciseGeolocationData"}, {47, "ActivelyScanDeviceCharacteristicsForIdentification"}, {48, "BigoAds"});
