// Advertisements in the running game: the gate before the first passed level, the card a player closes, the
// waterfall's choice by revenue, the upper tiers' retries, and the stand-in's failures, none of which may leave a
// screen waiting or pay a reward twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "foundation/hub/hub.h"
#include "game_fixture.h"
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

    /// The journal's `ads` entries since the last call, as "name unit".
    std::vector<std::string> AdsJournal() {
        std::vector<std::string> lines;
        for (const Json& entry : Run("journal")["entries"]) {
            if (entry["kind"] != "ads")
                continue;
            const Json& data = entry["data"];
            std::string unit = data.is_object() && data.contains("unit") ? data["unit"].get<std::string>() : "";
            lines.push_back(entry["name"].get<std::string>() + " " + unit);
        }
        return lines;
    }

    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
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

    Run("play 1");
    bool closed = false;
    ASSERT_TRUE(RunUntil([this] { return TextVisible("2") || Pressable("CloseAdvertisement"); }, 10))
        << "the win screen shows an interstitial once level 1 is passed";
    Shot("ad_card_countdown");
    EXPECT_FALSE(Pressable("Play")) << "the card takes every touch";
    ASSERT_TRUE(RunUntil([this] { return Pressable("CloseAdvertisement"); }, 3));
    Shot("ad_card_close");
    foundation::Hub::InterstitialAdClosed.Subscribe(nullptr, [&closed] { closed = true; });
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
    Run("lobby");
    Shot("ad_banner_lobby");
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
    AdsJournal();
    foundation::Hub::ShowInterstitial.Publish({});
    const std::vector<std::string> journal = AdsJournal();
    EXPECT_TRUE(Has(journal, "ShowInterstitial " + c.shown)) << ::testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(Revenues, AdsChoiceTest,
                         ::testing::Values(ChoiceCase{0.002, 0.005, 0.005, true, kMediumInterstitial},
                                           ChoiceCase{0.002, 0.005, 0.009, true, kHighInterstitial},
                                           ChoiceCase{0.002, 0.050, 0.009, false, kHighInterstitial},
                                           ChoiceCase{0.008, 0.008, 0.008, true, kDefaultInterstitial}));

TEST_F(AdsPlayTest, TheUpperTiersRetryThreeTimesAndTheDefaultTierKeepsTrying) {
    StartWith({{"fill", false}});
    Run("lobby");
    Run("wait 140");
    std::vector<std::string> lines;
    for (const Json& entry : Run("journal")["entries"]) {
        if (entry["kind"] == "log")
            lines.push_back(entry["name"].get<std::string>());
    }
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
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
    EXPECT_TRUE(TextVisible("FAILED TO SHOW VIDEO!\nPLEASE TRY AGAIN LATER"));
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
    EXPECT_TRUE(TextVisible("NO VIDEO AVAILABLE!\nPLEASE TRY AGAIN LATER"));
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace play::testing
