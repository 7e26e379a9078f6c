/*
 * Binds the settings asset's named values to the members that hold them, and loads the asset from
 * its fixed content path. A Describe method pairs each key with one member, and the records nested
 * in the asset describe their own keys in the same way. Readers go through
 * ParvelSDKSettings::Load, which turns a failed load into a null pointer. No value is checked for
 * content here, so an empty token or id reaches the reader as it is.
 */
#include "publisher_kit/parvel_sdk_settings.h"

#include "engine/content/fields.h"

namespace publisher_kit {

// The name is required because it is what identifies the entry; the default may be left out and is
// then the empty string.
void StringValueModel::Describe(engine::Fields& fields) {
    fields.Required("valueName", valueName);
    fields.Optional("defaultValue", defaultValue);
}

// A left-out default means false, so a flag that has to start as true must say so in the asset.
void BooleanValueModel::Describe(engine::Fields& fields) {
    fields.Required("valueName", valueName);
    fields.Optional("defaultValue", defaultValue);
}

// The default is held as a float, so whole numbers above 16,777,216 are not all exact: 16,777,217
// is held as 16,777,216.
void NumberValueModel::Describe(engine::Fields& fields) {
    fields.Required("valueName", valueName);
    fields.Optional("defaultValue", defaultValue);
}

// Any of the three lists may be absent or empty. The same valueName in two lists, or twice in one,
// is not detected here.
void CustomRemoteConfigModel::Describe(engine::Fields& fields) {
    fields.Optional("stringValues", stringValues);
    fields.Optional("booleanValues", booleanValues);
    fields.Optional("numberValues", numberValues);
}

// Every id is optional and stays empty when the asset leaves it out, so a tier may cover only some
// formats or one platform. Code that picks an id has to allow for an empty one.
void MonetizationSegmentation::Describe(engine::Fields& fields) {
    fields.Optional("applovinInterstitialAndroidAdUnit", applovinInterstitialAndroidAdUnit);
    fields.Optional("applovinRewardedVideoAndroidAdUnit", applovinRewardedVideoAndroidAdUnit);
    fields.Optional("applovinBannerAndroidAdUnit", applovinBannerAndroidAdUnit);
    fields.Optional("applovinMRecAndroidAdUnit", applovinMRecAndroidAdUnit);
    fields.Optional("applovinInterstitialIOSAdUnit", applovinInterstitialIOSAdUnit);
    fields.Optional("applovinRewardedVideoIOSAdUnit", applovinRewardedVideoIOSAdUnit);
    fields.Optional("applovinBannerIOSAdUnit", applovinBannerIOSAdUnit);
    fields.Optional("applovinMRecIOSAdUnit", applovinMRecIOSAdUnit);
}

// Null comes back in two ways: TryGet yields it, or the load throws a std::exception, which is
// swallowed without a log entry. Callers must test the pointer before use, as the intro's Play
// does.
ParvelSDKSettings* ParvelSDKSettings::Load() {
    try {
        return engine::Content::Load<ParvelSDKSettings>(SETTING_RESOURCES_PATH).TryGet();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The quoted keys are the contract with stored assets. A member can be renamed freely, but a
// changed key no longer finds the value saved under the old one, and since all keys here are
// optional, nothing marks it as required.
void ParvelSDKSettings::Describe(engine::Fields& fields) {
    fields.Optional("Facebook", Facebook);
    fields.Optional("facebookAppId", facebookAppId);
    fields.Optional("facebookClientId", facebookClientId);
    fields.Optional("GameAnalytics", GameAnalytics);
    fields.Optional("gameAnalyticsIosGameKey", gameAnalyticsIosGameKey);
    fields.Optional("gameAnalyticsIosSecretKey", gameAnalyticsIosSecretKey);
    fields.Optional("gameAnalyticsAndroidGameKey", gameAnalyticsAndroidGameKey);
    fields.Optional("gameAnalyticsAndroidSecretKey", gameAnalyticsAndroidSecretKey);
    fields.Optional("AdjustBasic", AdjustBasic);
    fields.Optional("adjustToken", adjustToken);
    fields.Optional("adjustLevelDataCompleteEventToken", adjustLevelDataCompleteEventToken);
    fields.Optional("adjustLevelDataStartEventToken", adjustLevelDataStartEventToken);
    fields.Optional("StudioLogo", StudioLogo);
    fields.Optional("studioLogoSprite", studioLogoSprite);
    fields.Optional("AdjustAdvanced", AdjustAdvanced);
    fields.Optional("adjustConsentToken", adjustConsentToken);
    fields.Optional("adjustIAPRevenueToken", adjustIAPRevenueToken);
    fields.Optional("adjustTestEventToken", adjustTestEventToken);
    fields.Optional("segmentationEventToken", segmentationEventToken);
    fields.Optional("appOpenAdAdjustToken", appOpenAdAdjustToken);
    fields.Optional("Applovin", Applovin);
    fields.Optional("maxSDKKey", maxSDKKey);
    fields.Optional("monetizationSegmentation", monetizationSegmentation);
    fields.Optional("isAppOpenAddEnabled", isAppOpenAddEnabled);
    fields.Optional("appOpenAndroidAdUnit", appOpenAndroidAdUnit);
    fields.Optional("appOpenIOSAdUnit", appOpenIOSAdUnit);
    fields.Optional("nativeIOSAdUnit", nativeIOSAdUnit);
    fields.Optional("nativeAndroidAdUnit", nativeAndroidAdUnit);
    fields.Optional("areSegmentationListenersEnabled", areSegmentationListenersEnabled);
    fields.Optional("maxSDKDebugger", maxSDKDebugger);
    fields.Optional("AdMob", AdMob);
    fields.Optional("adMobIOSAppKey", adMobIOSAppKey);
    fields.Optional("adMobAndroidAppKey", adMobAndroidAppKey);
    fields.Optional("Firebase", Firebase);
    // This key and isCloudMessagingEnabled below differ only in spelling, yet they are separate
    // flags with separate members; setting one leaves the other as it was.
    fields.Optional("isCloudMesasgingEnabled", isCloudMesasgingEnabled);
    fields.Optional("customRemoteConfig", customRemoteConfig);
    fields.Optional("isCloudMessagingEnabled", isCloudMessagingEnabled);
    fields.Optional("Amazon", Amazon);
    fields.Optional("amazonAndroidAppId", amazonAndroidAppId);
    // The slot keys mix upper-case and lower-case first letters, so copy them exactly when editing
    // an asset.
    fields.Optional("AmazonAndroidRewardedVideoSlotID", AmazonAndroidRewardedVideoSlotID);
    fields.Optional("AmazonAndroidInterstitialSlotID", AmazonAndroidInterstitialSlotID);
    fields.Optional("AmazonAndroidBannerSlotID", AmazonAndroidBannerSlotID);
    fields.Optional("amazonAndroidMRecSlotID", amazonAndroidMRecSlotID);
    fields.Optional("amazonIOSAppId", amazonIOSAppId);
    fields.Optional("AmazonIOSRewardedVideoSlotID", AmazonIOSRewardedVideoSlotID);
    fields.Optional("AmazonIOSInterstitialSlotID", AmazonIOSInterstitialSlotID);
    fields.Optional("AmazonIOSBannerSlotID", AmazonIOSBannerSlotID);
    fields.Optional("amazonIOSMRecSlotID", amazonIOSMRecSlotID);
    fields.Optional("rateUsScreen", rateUsScreen);
    fields.Optional("googlePlayLink", googlePlayLink);
    fields.Optional("appStoreLink", appStoreLink);
    fields.Optional("appIcon", appIcon);
}

}  // namespace publisher_kit
