// The kit's settings asset: which services start, their tokens and ids, the intro's studio logo and the defaults of
// the remote configuration.
#pragma once

#include <string>
#include <vector>

#include "engine/content/content.h"

namespace publisher_kit {

struct StringValueModel {
    std::string valueName;
    std::string defaultValue;
    void Describe(engine::Fields& fields);
};
struct BooleanValueModel {
    std::string valueName;
    bool defaultValue = false;
    void Describe(engine::Fields& fields);
};
struct NumberValueModel {
    std::string valueName;
    float defaultValue = 0;
    void Describe(engine::Fields& fields);
};

/// The game's own remote keys with the defaults the service is told.
struct CustomRemoteConfigModel {
    std::vector<StringValueModel> stringValues;
    std::vector<BooleanValueModel> booleanValues;
    std::vector<NumberValueModel> numberValues;
    void Describe(engine::Fields& fields);
};

/// One revenue tier's advertisement unit ids.
struct MonetizationSegmentation {
    std::string applovinInterstitialAndroidAdUnit, applovinRewardedVideoAndroidAdUnit, applovinBannerAndroidAdUnit,
        applovinMRecAndroidAdUnit, applovinInterstitialIOSAdUnit, applovinRewardedVideoIOSAdUnit,
        applovinBannerIOSAdUnit, applovinMRecIOSAdUnit;
    void Describe(engine::Fields& fields);
};

/// The settings asset, read anew by every reader through Load.
class ParvelSDKSettings final : public engine::Asset {
public:
    static constexpr const char* SETTING_RESOURCES_PATH = "ParvelSDK/Settings";
    /// The asset, or nullptr when the content has none.
    static ParvelSDKSettings* Load();

    void Describe(engine::Fields& fields) override;

    bool Facebook = false;
    std::string facebookAppId, facebookClientId;
    bool GameAnalytics = false;
    std::string gameAnalyticsIosGameKey, gameAnalyticsIosSecretKey, gameAnalyticsAndroidGameKey,
        gameAnalyticsAndroidSecretKey;
    bool AdjustBasic = false;
    std::string adjustToken, adjustLevelDataCompleteEventToken, adjustLevelDataStartEventToken;
    bool StudioLogo = false;
    std::string studioLogoSprite;
    bool AdjustAdvanced = false;
    std::string adjustConsentToken, adjustIAPRevenueToken, adjustTestEventToken, segmentationEventToken,
        appOpenAdAdjustToken;
    bool Applovin = false;
    std::string maxSDKKey;
    std::vector<MonetizationSegmentation> monetizationSegmentation;
    bool isAppOpenAddEnabled = false;
    std::string appOpenAndroidAdUnit, appOpenIOSAdUnit, nativeIOSAdUnit, nativeAndroidAdUnit;
    bool areSegmentationListenersEnabled = false, maxSDKDebugger = false;
    bool AdMob = false;
    std::string adMobIOSAppKey, adMobAndroidAppKey;
    bool Firebase = false, isCloudMesasgingEnabled = false;
    CustomRemoteConfigModel customRemoteConfig;
    bool isCloudMessagingEnabled = false;
    bool Amazon = false;
    std::string amazonAndroidAppId, AmazonAndroidRewardedVideoSlotID, AmazonAndroidInterstitialSlotID,
        AmazonAndroidBannerSlotID, amazonAndroidMRecSlotID, amazonIOSAppId, AmazonIOSRewardedVideoSlotID,
        AmazonIOSInterstitialSlotID, AmazonIOSBannerSlotID, amazonIOSMRecSlotID;
    bool rateUsScreen = false;
    std::string googlePlayLink, appStoreLink, appIcon;
};

/// The same settings as plain records for exchanging them as JSON with the publisher's tools; the game never reads
/// them.
struct ParvelSDKSettingsModel {
    std::string facebookAppId, facebookClientId, gameAnalyticsIosGameKey, gameAnalyticsIosSecretKey,
        gameAnalyticsAndroidGameKey, gameAnalyticsAndroidSecretKey, adjustToken, adjustLevelDataCompleteEventToken,
        adjustLevelDataStartEventToken, adjustConsentToken, adjustIAPRevenueToken, adjustTestEventToken,
        segmentationEventToken, maxSDKKey, adMobIOSAppKey, adMobAndroidAppKey, isCloudMessagingEnabled,
        amazonAndroidAppId, amazonAndroidRewardedVideoSlotID, amazonAndroidInterstitialSlotID,
        amazonAndroidBannerSlotID, amazonIOSAppId, amazonIOSRewardedVideoSlotID, amazonIOSInterstitialSlotID,
        amazonIOSBannerSlotID;
    std::vector<MonetizationSegmentation> monetizationSegmentation;
};
struct RawSettingsWrapper {
    publisher_kit::ParvelSDKSettingsModel ParvelSDKSettingsModel;
};
struct ErrorsInfoModel {};
struct ApplePriceTier {
    int tier = 0;
    double value = 0;
};
struct ApplePriceTierMatrix {
    std::vector<ApplePriceTier> tiers;
};

}  // namespace publisher_kit
