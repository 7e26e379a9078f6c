// Advertisements in the running game: the gate before the first passed level, the card a player closes, the
// waterfall's choice by revenue, the upper tiers' retries, and the stand-in's failures, none of which may leave a
// screen waiting or pay a reward twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "foundation/hub/hub.h"
#include "foundation/log_capture.h"
#include "game_fixture.h"
#include "platform/kit_services.h"
#include "platform/service_settings.h"
#include "publisher_kit/ads/ads_manager.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "publisher_kit/ads/applovin_manager.h"

namespace play::testing {
namespace {

using publisher_kit::AdsManager;
using publisher_kit::AdvertisementManager;

constexpr const char* kDefaultInterstitial = "TOKEN_UNIT_DEFAULT_InterstitialAndroidAdUnit";
constexpr const char* kMediumInterstitial = "TOKEN_UNIT_MEDIUM_InterstitialAndroidAdUnit";
constexpr const char* kHighInterstitial = "TOKEN_UNIT_HIGH_InterstitialAndroidAdUnit";
constexpr const char* kDefaultRewarded = "TOKEN_UNIT_DEFAULT_RewardedVideoAndroidAdUnit";
// Every tier has started and loaded 10 s after the first.
constexpr double kTiersLoadedSeconds = 12;

class AdsPlayTest : public GameTest {
protected:
    /// Starts a game whose services take these settings first.
    void StartWith(const Json& ads) {
        Start();
        Run("services " + Json{{"ads", ads}}.dump());
    }

    static AdsManager& Ads() { return *AdsManager::Instance(); }

    /// A player who has passed level 1, in the lobby, with every tier loaded and no cooldown.
    void PassFirstLevel() {
        Run("lobby");
        ASSERT_FALSE(Ads().CanShowInterstitial()) << "a new player's passed-level index is -1";
        Run("play 1");
        Run("wait 3");
        // The win screen's interstitial: the card, its countdown, then its close button.
        if (Pressable("CloseAdvertisement"))
            Run("tap CloseAdvertisement");
        Run("lobby");
        Run("wait " + std::to_string(kTiersLoadedSeconds));
        AdvertisementManager::SetInterstitialTimer(0);
        Run("wait 0.1");
    }
};

TEST_F(AdsPlayTest, ANewPlayerGetsNoInterstitialUntilTheFirstLevelIsPassedAndThenClosesTheCard) {
    Start();
    Run("lobby");
    Run("wait " + std::to_string(kTiersLoadedSeconds));
    AdvertisementManager::SetInterstitialTimer(0);
    Run("wait 0.1");
    EXPECT_FALSE(Ads().CanShowInterstitial());
    bool failed = false;
    foundation::Hub::ShowInterstitial.Publish({nullptr, [&failed] { failed = true; }});
    EXPECT_TRUE(failed) << "the gate refuses and says so";
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
    EXPECT_TRUE(TextVisible("Test advertisement")) << "the banner strip is up";

    // The bot closes the win screen's interstitial as a player would.
    int closed = 0;
    foundation::Hub::InterstitialAdClosed.Subscribe(nullptr, [&closed] { ++closed; });
    Run("play 1");
    Run("lobby");
    EXPECT_EQ(closed, 1) << "the win screen shows an interstitial once level 1 is passed";
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
    EXPECT_TRUE(Errors().empty());
}

struct ChoiceCase {
    double defaultRevenue, mediumRevenue, highRevenue;
    bool mediumFills;
    std::string shown;
};

class AdsChoiceTest : public AdsPlayTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AdsChoiceTest, TheReadyInterstitialThatPaysMostIsShownAndTiesGoToTheLowerTier) {
    const ChoiceCase& c = GetParam();
    StartWith({{"units",
                {{kDefaultInterstitial, {{"revenue", c.defaultRevenue}}},
                 {kMediumInterstitial, {{"revenue", c.mediumRevenue}, {"fill", c.mediumFills}}},
                 {kHighInterstitial, {{"revenue", c.highRevenue}}}}}});
    PassFirstLevel();
    foundation::Hub::ShowInterstitial.Publish({});
    // The shown unit is spent; the others stay loaded.
    platform::AdMediation& mediation = *platform::KitServices::Installed().mediation;
    for (const char* unit : {kDefaultInterstitial, kMediumInterstitial, kHighInterstitial}) {
        if (std::string(unit) == c.shown) {
            EXPECT_FALSE(mediation.IsInterstitialReady(unit)) << unit;
        } else if (c.mediumFills || std::string(unit) != kMediumInterstitial) {
            EXPECT_TRUE(mediation.IsInterstitialReady(unit)) << unit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Revenues, AdsChoiceTest,
                         ::testing::Values(ChoiceCase{0.002, 0.005, 0.005, true, kMediumInterstitial},
                                           ChoiceCase{0.002, 0.005, 0.009, true, kHighInterstitial},
                                           ChoiceCase{0.002, 0.050, 0.009, false, kHighInterstitial},
                                           ChoiceCase{0.008, 0.008, 0.008, true, kDefaultInterstitial}));

TEST_F(AdsPlayTest, TheUpperTiersRetryThreeTimesAndTheDefaultTierKeepsTrying) {
    foundation::testing::LogCapture log;
    StartWith({{"fill", false}});
    Run("lobby");
    Run("wait 140");
    auto count = [&](const std::string& text) { return log.Count(text); };
    const std::string high = std::string("Segmentation: High ") + kHighInterstitial + " was not loaded";
    EXPECT_EQ(count(high + ", type: Interstitial,  no fill, retrying in 12, attempt #1"), 1);
    EXPECT_EQ(count(high + ", type: Interstitial,  no fill, retrying in 14, attempt #2"), 1);
    EXPECT_EQ(count(high + ", type: Interstitial,  no fill, retrying in 18, attempt #3"), 1);
    EXPECT_EQ(count(high), 3) << "no fourth retry";
    const std::string base = std::string("Segmentation: Default ") + kDefaultInterstitial + " was not loaded";
    EXPECT_GE(count(base + ", type: Interstitial, no fill, retrying in 64, attempt #6"), 1);
    EXPECT_GE(count(base), 6);
}

TEST_F(AdsPlayTest, ADisplayFailureTellsTheCallerAndPaysNoRewardAtTheNextDismissal) {
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}, {"displayFailure", true}}}}}});
    PassFirstLevel();
    int rewarded = 0, failed = 0, closed = 0;
    foundation::RewardedVideoAdRequest request;
    request.ShowReason = foundation::RVShowReason::Revive;
    request.OnAdRewarded = [&rewarded] { ++rewarded; };
    request.OnAdShowFailed = [&failed] { ++failed; };
    request.OnAdClosed = [&closed] { ++closed; };
    foundation::Hub::ShowRewardedVideo.Publish(request);
    Run("wait 0.5");
    EXPECT_EQ(failed, 1) << "the caller hears of the display failure";
    EXPECT_FALSE(Pressable("CloseAdvertisement")) << "no screen waits on a card";

    // The next advertisement's dismissal pays nothing to the failed request.
    AdvertisementManager::SetInterstitialTimer(0);
    Run("wait 0.1");
    foundation::Hub::ShowInterstitial.Publish({});
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 4));
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AdsPlayTest, ARewardedVideoPaysOnceAndARequestFromItsCloseKeepsItsOwnCallbacks) {
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}}}}}});
    PassFirstLevel();
    int rewarded = 0, secondClosed = 0;
    foundation::RewardedVideoAdRequest request;
    request.OnAdRewarded = [&rewarded] { ++rewarded; };
    request.OnAdClosed = [&secondClosed] {
        // Asked for from inside the first one's dismissal.
        AdvertisementManager::SetInterstitialTimer(0);
        AdvertisementManager::IsCanShowInterstital = true;
        AdvertisementManager::ShowInterstitial(
            nullptr, [&secondClosed] { ++secondClosed; }, nullptr, -1);
    };
    foundation::Hub::ShowRewardedVideo.Publish(request);
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 4));
    Run("tap CloseAdvertisement");
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 4)) << "the second one shows";
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(secondClosed, 1) << "the second advertisement's finish callback survived the first's";
}

TEST_F(AdsPlayTest, ClosingBeforeTheRewardPaysNothingAndNoDisplayLeavesTheScreenWaiting) {
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}, {"closeBeforeReward", true}}}}}});
    PassFirstLevel();
    int rewarded = 0, closed = 0;
    foundation::RewardedVideoAdRequest request;
    request.OnAdRewarded = [&rewarded] { ++rewarded; };
    request.OnAdClosed = [&closed] { ++closed; };
    foundation::Hub::ShowRewardedVideo.Publish(request);
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 4));
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    EXPECT_EQ(rewarded, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdsPlayTest, WithNoFillTheLobbyAndPlayStillWorkAndARewardedRequestIsRefusedWithAMessage) {
    StartWith({{"fill", false}});
    Run("play 2");
    bool failed = false;
    foundation::RewardedVideoAdRequest request;
    request.OnAdShowFailed = [&failed] { failed = true; };
    foundation::Hub::ShowRewardedVideo.Publish(request);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace play::testing
