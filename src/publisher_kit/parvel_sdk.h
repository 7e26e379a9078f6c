// The kit's static entry for the publisher's attribution events that the kit itself sends.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "publisher_kit/consent/tc_data.h"

namespace publisher_kit {

enum class LevelResult { start = 0, win = 1, fail = 2 };
enum class iAPType { product = 0, subscription = 1 };
enum class AnalyticsProvider { Firebase = 0, GameAnalytics = 1 };
enum class SegmentationEventType { error = 0, load = 1 };

/// A completed purchase as the shop hands it over: the cart's first product, its receipt and the catalogue the
/// price is looked up in.
struct RevenueOrder {
    struct CatalogueItem {
        std::vector<std::string> storeIds;
        double googlePlayPrice = 0;
    };
    std::string productId;
    std::string transactionId;
    bool isGooglePlayReceipt = false;
    std::string orderId;        ///< Google Play receipts only
    std::string purchaseToken;  ///< Google Play receipts only
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    std::vector<CatalogueItem> catalogue;
};

/// One rewarded-video placement's counts in the current level.
struct RewardedVideoData {
    std::string rewardedVideoName;
    int rewardedVideoCalled = 0, rewardedVideoShow = 0, rewardedVideoComplete = 0;
};

/// The advertisement counts of the current level, as the level events report them.
struct AdsLevelInfoModel {
    int interstitialCalled = 0, interstitialsShow = 0, interstitialsComplete = 0;
    std::vector<RewardedVideoData> rewardedVideoData;
    static inline AdsLevelInfoModel* current = nullptr;  ///< the advertisement layer's, when it runs
};

/// Attribution events with the tokens of the settings asset.
class ParvelSDK {
public:
    static constexpr const char* Version = "1.4.4";

    static void SendLevelDataStartEvent(int levelNumber, int coinsAmount, int producedCoinsAmount,
                                        int consumedCoinsAmount, const std::string& purchaseIDs,
                                        const std::map<std::string, std::string>& customParameters);
    static void SendLevelDataCompleteEvent(int levelNumber, LevelResult result, bool isContinueLevel, int coinsAmount,
                                           int producedCoinsAmount, int consumedCoinsAmount, int moves,
                                           const std::map<std::string, std::string>& customParameters);
    static void OpenInGameStore();
    static void CloseInGameStore();
    static void TrackLevelEventsToGA(LevelResult result, int levelIndex);
    static std::string StringLineFromList(const std::vector<RewardedVideoData>& list);
    /// Whole seconds from `from` to `to`, rounded half to even; 0 when either moment was never set, so an unset
    /// start never turns into decades.
    static long long WholeSecondsBetween(std::optional<double> from, std::optional<double> to);
    /// The consent event: the record's two strings and the time of its last completion.
    static void SendConsentEventToAdjust(const TCData& record);
    /// A remote-configuration fetch problem.
    static void SendFirebaseErrorEvent(const std::string& fetchStatus);
    /// A purchase's revenue event, every purchase taken as genuine, and its log with the social platform.
    static void TrackAdjustRevenueEvent(const RevenueOrder& order, iAPType type, const std::string& levelNumber);
    /// A named event for one analytics provider; other providers get nothing.
    static void TrackCustomEvent(const std::string& eventName, AnalyticsProvider provider);
    /// An event with any token; an empty token is refused with a warning.
    static void SendAdjustEvent(const std::string& eventToken, const std::map<std::string, std::string>& parameters);
};

}  // namespace publisher_kit
