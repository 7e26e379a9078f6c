// Advertisements in the running game: the gate before the first passed level, the card a player closes, the
// waterfall's choice by revenue, the cooldown, the idle interstitial, the banner, the revenue report, the upper
// tiers' retries, a quick double tap on a ladder step's video, and the stand-in's failures, none of which may leave a
// screen waiting or pay a reward nobody earned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "foundation/hub/hub.h"
#include "foundation/log_capture.h"
#include "game_fixture.h"
#include "platform/kit_services.h"
#include "platform/service_settings.h"
#include "publisher_kit/ads/ads_manager.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "publisher_kit/ads/applovin_manager.h"
#include "publisher_kit/kit_components.h"
#include "screens/screen_seams.h"

namespace play::testing {
namespace {

using publisher_kit::AdsManager;
using publisher_kit::AdvertisementManager;

// These names are keys of the "units" settings, arguments to the mediation and values compared
// with the journal, so one spelling has to fit all of these uses.
constexpr const char* kDefaultInterstitial = "TOKEN_UNIT_DEFAULT_InterstitialAndroidAdUnit";
constexpr const char* kMediumInterstitial = "TOKEN_UNIT_MEDIUM_InterstitialAndroidAdUnit";
constexpr const char* kHighInterstitial = "TOKEN_UNIT_HIGH_InterstitialAndroidAdUnit";
constexpr const char* kDefaultRewarded = "TOKEN_UNIT_DEFAULT_RewardedVideoAndroidAdUnit";
constexpr const char* kMediumRewarded = "TOKEN_UNIT_MEDIUM_RewardedVideoAndroidAdUnit";
constexpr const char* kHighRewarded = "TOKEN_UNIT_HIGH_RewardedVideoAndroidAdUnit";
constexpr const char* kDefaultBanner = "TOKEN_UNIT_DEFAULT_BannerAndroidAdUnit";
constexpr const char* kMediumBanner = "TOKEN_UNIT_MEDIUM_BannerAndroidAdUnit";
// Shown when an advertisement was chosen but failed to display; kNotAvailableText is for a request
// that found none available. The tests tell the two refusals apart by these texts.
constexpr const char* kFailedText = "FAILED TO SHOW VIDEO!\nPLEASE TRY AGAIN LATER";
constexpr const char* kNotAvailableText = "NO VIDEO AVAILABLE!\nPLEASE TRY AGAIN LATER";
// Every tier has started and loaded 10 s after the first.
constexpr double kTiersLoadedSeconds = 12;

// Base of the suites below. A test starts the game with chosen settings, usually passes level 1 to
// open the interstitial gate, then publishes requests on the hub and judges the result by
// callbacks, by what is on screen or by the journal. The cooldown timer is static in
// AdvertisementManager, so tests set it directly.
class AdsPlayTest : public GameTest {
protected:
    /// Starts a game whose advertisements take these settings from the first frame, with other service settings
    /// beside them, and on the shipped content with the kit's settings edited when `editKitSettings` is given.
    void StartWith(const Json& ads, Json services = Json::object(),
                   const std::function<void(Json&)>& editKitSettings = {}) {
        // Written last, so `ads` wins over an "ads" section already in `services`. The parameter
        // is a copy and the caller's settings stay as they were.
        services["ads"] = ads;
        StartWithServices(services, editKitSettings ? ContentWithKitSettings(editKitSettings) : "");
    }

    /// The shipped content, linked, with an edited copy of the kit's settings.
    std::filesystem::path ContentWithKitSettings(const std::function<void(Json&)>& edit) {
        namespace fs = std::filesystem;
        // Made absolute because the paths become symlink targets, and a relative target would be
        // resolved from the folder that holds the link.
        const fs::path shipped = fs::canonical(app::DefaultContentDir());
        const fs::path content = _folder / "content";
        fs::create_directories(content / "ParvelSDK");
        // Everything but the kit's folder is linked whole. That folder has to be a real directory,
        // since a file created through a linked one would land in the shipped content.
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "ParvelSDK")
                fs::create_symlink(entry.path(), content / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "ParvelSDK")) {
            // Left out for the same reason: opening a link for writing would truncate and
            // overwrite the shipped settings. The edited copy takes the free name below.
            if (entry.path().filename() != "Settings.json")
                fs::create_symlink(entry.path(), content / "ParvelSDK" / entry.path().filename());
        }
        std::ifstream in(shipped / "ParvelSDK" / "Settings.json");
        // The arguments after the stream mean no callback, throw on bad syntax, and accept
        // comments. The comments are lost in the copy.
        Json settings = Json::parse(in, nullptr, true, true);
        edit(settings);
        std::ofstream(content / "ParvelSDK" / "Settings.json") << settings.dump(2);
        return content;
    }

    // Dereferences the instance unchecked, so it may be called only once the game has started.
    static AdsManager& Ads() { return *AdsManager::Instance(); }

    /// Journal entries of one kind and name since the last call (the call empties the journal).
    std::vector<Json> Entries(const std::string& kind, const std::string& name) {
        std::vector<Json> found;
        // Takes entries of every kind out of the journal, so a second call for another name finds
        // only what came later. Tests that need several kinds from one stretch read the journal
        // once and sort it themselves.
        const Json journal = Run("journal");
        for (const Json& entry : journal["entries"]) {
            if (entry["kind"] == kind && entry["name"] == name)
                found.push_back(entry);
        }
        return found;
    }

    // True once the card can be closed, not merely once it appears: the close button comes after a
    // countdown, hence the wait of up to 4 s.
    bool CardUp() {
        return RunUntil([this] { return Pressable("CloseAdvertisement"); }, 4);
    }

    /// Asks for an interstitial; true when the waterfall showed one, false when it was refused.
    bool InterstitialShown() {
        bool failed = false;
        foundation::Hub::ShowInterstitial.Publish({nullptr, [&failed] { failed = true; }});
        // A refusal calls back from inside Publish, so the flag is already settled here and no
        // frame has to run.
        if (failed)
            return false;
        EXPECT_TRUE(CardUp());
        Run("tap CloseAdvertisement");
        Run("wait 0.1");
        return true;
    }

public:
    using GameTest::Run;
    /// Keeps a finger on the banner strip, where a touch starts nothing, so that the idle interstitial stays away.
    void HoldFinger() { Run("down 7 0.5 0.03"); }
    // The pointer number has to match the one HoldFinger presses. These helpers are public because
    // the functions in IdleCase drive the player from outside the class.
    void LiftFinger() { Run("up 7"); }
    // Down and up with no wait between them: a contact that restarts the idle count without
    // holding it back.
    void Touch() {
        HoldFinger();
        LiftFinger();
    }

    /// A player who has passed level 1, in the lobby, with every tier loaded and no cooldown.
    void PassFirstLevel() {
        Run("lobby");
        // A failing assertion here leaves only this helper; the calling test goes on and will fail
        // on its own expectations.
        ASSERT_FALSE(Ads().CanShowInterstitial()) << "a new player's passed-level index is -1";
        Run("play 1");
        Run("wait 3");
        // The win screen's interstitial: the card, its countdown, then its close button.
        if (Pressable("CloseAdvertisement"))
            Run("tap CloseAdvertisement");
        Run("lobby");
        Run("wait " + std::to_string(kTiersLoadedSeconds));
        // The win screen's interstitial started a cooldown, 45 s unless a value was fetched, and
        // the 12 s wait for the tiers does not use it up. Clearing it lets the test begin with an
        // interstitial allowed.
        AdvertisementManager::SetInterstitialTimer(0);
        Run("wait 0.1");
    }
};

TEST_F(AdsPlayTest, ANewPlayerGetsNoInterstitialUntilTheFirstLevelIsPassedAndThenClosesTheCard) {
    Start();
    Run("lobby");
    Run("wait " + std::to_string(kTiersLoadedSeconds));
    // With the tiers loaded and the cooldown cleared, the level gate is the one reason left for
    // the refusal below.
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

// Revenue per tier and the unit expected to win. A medium tier that does not fill stays unloaded,
// whatever its revenue says.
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
    // The request carries no callbacks; the outcome is read from which unit is no longer ready.
    foundation::Hub::ShowInterstitial.Publish({});
    // The shown unit is spent; the others stay loaded.
    platform::AdMediation& mediation = *platform::KitServices::Installed().mediation;
    // When the medium tier does not fill, it is neither spent nor ready, so neither expectation is
    // applied to it.
    for (const char* unit : {kDefaultInterstitial, kMediumInterstitial, kHighInterstitial}) {
        if (std::string(unit) == c.shown) {
            EXPECT_FALSE(mediation.IsInterstitialReady(unit)) << unit;
        } else if (c.mediumFills || std::string(unit) != kMediumInterstitial) {
            EXPECT_TRUE(mediation.IsInterstitialReady(unit)) << unit;
        }
    }
}

// Case 0 ties medium and high at 0.005 and the lower of the two, medium, wins. Case 1 has high
// alone on top with 0.009. In case 2 medium's 0.050 would win but is not loaded, so high follows.
// Case 3 ties all three and default wins.
INSTANTIATE_TEST_SUITE_P(Revenues, AdsChoiceTest,
                         ::testing::Values(ChoiceCase{0.002, 0.005, 0.005, true, kMediumInterstitial},
                                           ChoiceCase{0.002, 0.005, 0.009, true, kHighInterstitial},
                                           ChoiceCase{0.002, 0.050, 0.009, false, kHighInterstitial},
                                           ChoiceCase{0.008, 0.008, 0.008, true, kDefaultInterstitial}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AdsPlayTest, TheUpperTiersRetryThreeTimesAndTheDefaultTierKeepsTrying) {
    // Created before the game starts, so that the first failed loads are counted too.
    foundation::testing::LogCapture log;
    StartWith({{"fill", false}});
    Run("lobby");
    // The upper tier's three waits, 12 + 14 + 18 = 44 s, end well inside this time even when the
    // tier starts 10 s late, which leaves ample room for a fourth retry to betray itself.
    Run("wait 140");
    auto count = [&](const std::string& text) { return log.Count(text); };
    const std::string high = std::string("Segmentation: High ") + kHighInterstitial + " was not loaded";
    // The waits grow as 10 plus a power of two: 10 + 2 = 12, 10 + 4 = 14, 10 + 8 = 18. The two
    // spaces before "no fill" belong to the upper tiers' message; the default tier's has one, and
    // the counts depend on matching each exactly.
    EXPECT_EQ(count(high + ", type: Interstitial,  no fill, retrying in 12, attempt #1"), 1);
    EXPECT_EQ(count(high + ", type: Interstitial,  no fill, retrying in 14, attempt #2"), 1);
    EXPECT_EQ(count(high + ", type: Interstitial,  no fill, retrying in 18, attempt #3"), 1);
    EXPECT_EQ(count(high), 3) << "no fourth retry";
    const std::string base = std::string("Segmentation: Default ") + kDefaultInterstitial + " was not loaded";
    // The sixth wait of the default tier is 64, two to the sixth power. It is checked with "at
    // least" because this tier has no last attempt.
    EXPECT_GE(count(base + ", type: Interstitial, no fill, retrying in 64, attempt #6"), 1);
    EXPECT_GE(count(base), 6);
}

/// A test name from a case's description, its words run together.
const auto ByWhat = [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in these names. "touched at 19 s"
    // becomes "TouchedAt19S": other characters are dropped and the next one kept is raised.
    // Descriptions within a suite must still differ after that.
    std::string name;
    bool capital = true;
    for (char c : std::string(info.param.what)) {
        // The cast matters because the character functions are undefined for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            capital = true;
            continue;
        }
        name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        capital = false;
    }
    return name;
};

/// What a request heard of its advertisement.
struct Outcome {
    // Counts rather than flags, so that a callback run twice is noticed.
    int rewarded = 0, failed = 0, closed = 0;
};

// The callbacks hold a reference to `outcome`, so it has to outlive the request and the
// advertisement it leads to.
foundation::RewardedVideoAdRequest CountingRequest(Outcome& outcome,
                                                   foundation::RVShowReason reason = foundation::RVShowReason::Revive) {
    foundation::RewardedVideoAdRequest request;
    request.ShowReason = reason;
    request.OnAdRewarded = [&outcome] { ++outcome.rewarded; };
    request.OnAdShowFailed = [&outcome] { ++outcome.failed; };
    request.OnAdClosed = [&outcome] { ++outcome.closed; };
    return request;
}

struct DisplayFailureCase {
    // The unit that wins the choice and then fails to display.
    const char* failingUnit;
    const char* what;
};

class AdsDisplayFailureTest : public AdsPlayTest, public ::testing::WithParamInterface<DisplayFailureCase> {};

// A rewarded video keeps its reward callback apart; an interstitial standing in for one keeps it with the finish
// callbacks, where the next dismissal of any advertisement would run it.
TEST_P(AdsDisplayFailureTest, TheCallerHearsOfItWithAMessageAndTheNextDismissalPaysNothing) {
    // A revenue of 0.5 makes the failing unit outbid the rest. For the high interstitial this
    // means it is picked to stand in for the rewarded video that was asked for.
    StartWith({{"units", {{GetParam().failingUnit, {{"revenue", 0.5}, {"displayFailure", true}}}}}});
    PassFirstLevel();
    Outcome outcome;
    foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(outcome));
    // A display failure arrives some frames after the request, unlike a refusal for lack of an
    // advertisement, which calls back at once.
    ASSERT_TRUE(RunUntil([&outcome] { return outcome.failed > 0; }, 1)) << GetParam().what;
    EXPECT_FALSE(publisher_kit::PlaytimeCalculator::isOnFocusFromAds);
    EXPECT_TRUE(TextVisible(kFailedText));
    EXPECT_FALSE(Pressable("CloseAdvertisement")) << "no screen waits on a card";

    // Another advertisement, while the failed unit loads again.
    foundation::Hub::ShowInterstitial.Publish({});
    ASSERT_TRUE(CardUp());
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    // A callback left over from the failed video would have run when the interstitial closed,
    // raising one of these counts.
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.rewarded, 0) << GetParam().what;
    EXPECT_EQ(outcome.closed, 0);
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Units, AdsDisplayFailureTest,
                         ::testing::Values(DisplayFailureCase{kDefaultRewarded, "a rewarded video"},
                                           DisplayFailureCase{kHighInterstitial, "an interstitial standing in"}),
                         ByWhat);

struct SecondRequestCase {
    bool rewarded;  ///< the second request is a rewarded video, else an interstitial
};

class AdsSecondRequestTest : public AdsPlayTest, public ::testing::WithParamInterface<SecondRequestCase> {};

// The stand-in refuses to show a second advertisement over its card, as a busy service does.
TEST_P(AdsSecondRequestTest, ASecondRequestThatFailsToDisplayWhileAVideoPlaysLeavesTheVideoToPayAndClose) {
    // At 0.9 the medium tier takes the first request, which leaves other units loaded, so the
    // second request gets as far as trying to display and fails there.
    StartWith({{"units", {{kMediumRewarded, {{"revenue", 0.9}}}}}});
    PassFirstLevel();
    Outcome first, second;
    int interstitialFailed = 0;
    foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(first));
    ASSERT_TRUE(CardUp());
    if (GetParam().rewarded)
        foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(second, foundation::RVShowReason::Keys));
    else
        foundation::Hub::ShowInterstitial.Publish({nullptr, [&interstitialFailed] { ++interstitialFailed; }});
    Run("wait 0.5");
    // Only one of the two counters is in play in either case, so the sum suits both.
    EXPECT_EQ(second.failed + interstitialFailed, 1) << "the second request hears of its failure";
    EXPECT_TRUE(publisher_kit::PlaytimeCalculator::isOnFocusFromAds) << "the video is still on screen";
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    // The layer serves one rewarded request at a time: a second one takes over the outcomes of the video on screen.
    const Outcome& served = GetParam().rewarded ? second : first;
    // When the second request was an interstitial, `second` was never published and its counts are
    // zero by construction; the check bites when both requests are videos.
    const Outcome& replaced = GetParam().rewarded ? first : second;
    EXPECT_EQ(served.rewarded, 1);
    EXPECT_EQ(served.closed, 1);
    EXPECT_EQ(replaced.rewarded + replaced.closed, 0);
    EXPECT_FALSE(publisher_kit::PlaytimeCalculator::isOnFocusFromAds);
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AdsSecondRequestTest,
                         ::testing::Values(SecondRequestCase{true}, SecondRequestCase{false}),
                         [](const auto& info) { return info.param.rewarded ? "RewardedVideo" : "Interstitial"; });

struct FromCloseCase {
    double cooldownAfterVideos;
    bool shown;
};

class AdsRequestFromCloseTest : public AdsPlayTest, public ::testing::WithParamInterface<FromCloseCase> {};

TEST_P(AdsRequestFromCloseTest, AnInterstitialAskedForFromAVideosCloseMeetsTheCooldownAndKeepsItsOwnCallbacks) {
    const FromCloseCase& c = GetParam();
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}}}}}},
              {{"remoteConfig", {{"values", {{"cooldown_after_RVs", c.cooldownAfterVideos}}}}}});
    PassFirstLevel();
    Outcome video;
    int secondClosed = 0, secondFailed = 0;
    foundation::RewardedVideoAdRequest request = CountingRequest(video);
    // Replaces the counting callback with one that also asks for an interstitial from inside the
    // video's close, while that close is still being handled.
    request.OnAdClosed = [&] {
        ++video.closed;
        foundation::Hub::ShowInterstitial.Publish(
            {[&secondClosed] { ++secondClosed; }, [&secondFailed] { ++secondFailed; }});
    };
    foundation::Hub::ShowRewardedVideo.Publish(request);
    ASSERT_TRUE(CardUp());
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    EXPECT_EQ(video.rewarded, 1);
    EXPECT_EQ(video.closed, 1);
    // The video's cooldown is already running when its close callback is called: at 45 s the
    // interstitial is refused on the spot, at 0 s it is accepted.
    EXPECT_EQ(secondFailed, c.shown ? 0 : 1);
    EXPECT_EQ(publisher_kit::PlaytimeCalculator::isOnFocusFromAds, c.shown) << "set for the interstitial on screen";
    if (c.shown) {
        ASSERT_TRUE(CardUp()) << "the interstitial shows";
        Run("tap CloseAdvertisement");
        Run("wait 0.5");
    }
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
    // Clearing the video's callbacks after its close must not take the new interstitial's with
    // them, or this count would stay at 0.
    EXPECT_EQ(secondClosed, c.shown ? 1 : 0) << "its finish callback survived the video's";
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, AdsRequestFromCloseTest,
                         ::testing::Values(FromCloseCase{45, false}, FromCloseCase{0, true}),
                         [](const auto& info) { return info.param.shown ? "NoCooldown" : "Cooldown"; });

TEST_F(AdsPlayTest, ClosingBeforeTheRewardPaysNothingAndNoDisplayLeavesTheScreenWaiting) {
    // The card can be closed before the reward is earned. The caller must still hear of the close,
    // since that is what releases a waiting screen.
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
    EXPECT_TRUE(TextVisible(kNotAvailableText));
    EXPECT_TRUE(Errors().empty());
}

// Availability is asked of the default tier alone. Here the medium video and the high interstitial
// are loaded at 0.9, yet both kinds of request are refused because the default units have no fill.
TEST_F(AdsPlayTest, OnlyTheDefaultTierMakesAnAdvertisementAvailable) {
    StartWith({{"units",
                {{kDefaultInterstitial, {{"fill", false}}},
                 {kDefaultRewarded, {{"fill", false}}},
                 {kMediumRewarded, {{"revenue", 0.9}}},
                 {kHighInterstitial, {{"revenue", 0.9}}}}}});
    PassFirstLevel();
    Outcome outcome;
    foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(outcome));
    EXPECT_EQ(outcome.failed, 1) << "the upper tiers' loaded advertisements are not asked for";
    EXPECT_TRUE(TextVisible(kNotAvailableText));
    EXPECT_FALSE(Ads().CanShowInterstitial());
    // Level 1 is passed and the cooldown cleared, so this refusal comes from the default tier's
    // missing fill.
    EXPECT_FALSE(InterstitialShown());
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
}

TEST_F(AdsPlayTest, AnInterstitialWinsATieWithAVideoAndStandsInForItDespiteTheCooldownPayingAfterItsClose) {
    // At 0.5 each the two formats tie above the other units, and the interstitial is taken.
    StartWith({{"units", {{kDefaultInterstitial, {{"revenue", 0.5}}}, {kDefaultRewarded, {{"revenue", 0.5}}}}}});
    PassFirstLevel();
    // Holds back plain interstitials, as the next check shows, but not one that serves a rewarded
    // request.
    AdvertisementManager::SetInterstitialTimer(30);
    Run("wait 0.1");
    EXPECT_FALSE(InterstitialShown()) << "the cooldown holds plain interstitials back";
    // Called only to empty the journal, so that the entries read further down stem from the video
    // request.
    Entries("ads", "ShowInterstitial");
    std::vector<std::string> order;
    foundation::RewardedVideoAdRequest request;
    request.OnAdRewarded = [&order] { order.push_back("rewarded"); };
    request.OnAdClosed = [&order] { order.push_back("closed"); };
    foundation::Hub::ShowRewardedVideo.Publish(request);
    ASSERT_TRUE(CardUp());
    const std::vector<Json> shown = Entries("ads", "ShowInterstitial");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["data"]["unit"], kDefaultInterstitial);
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    // A standing-in interstitial pays after its close, so a caller must not take "closed" without
    // an earlier "rewarded" to mean that no reward will follow.
    EXPECT_EQ(order, (std::vector<std::string>{"closed", "rewarded"}));
}

// Both rounds use the Revive reason that CountingRequest defaults to, which is filed under
// "RV_revive". The second round has to raise the counters of the existing entry, not add another.
TEST_F(AdsPlayTest, AVideoAskedForTwiceKeepsOneLevelEntryWithBothCalls) {
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}}}}}});
    PassFirstLevel();
    for (int i = 0; i < 2; ++i) {
        Outcome outcome;
        foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(outcome));
        ASSERT_TRUE(CardUp());
        Run("tap CloseAdvertisement");
        Run("wait 1");
        EXPECT_EQ(outcome.rewarded, 1);
    }
    const auto& entries = AdvertisementManager::adsLevelInfoModel.rewardedVideoData;
    // Asserted before the search, which makes it certain that `revive` points at an entry when it
    // is dereferenced.
    ASSERT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& entry) { return entry.rewardedVideoName == "RV_revive"; }),
              1);
    const auto revive =
        std::ranges::find(entries, std::string("RV_revive"), &publisher_kit::RewardedVideoData::rewardedVideoName);
    EXPECT_EQ(revive->rewardedVideoCalled, 2);
    EXPECT_EQ(revive->rewardedVideoShow, 2);
}

TEST_F(AdsPlayTest, AVideoAskedForWithoutANamedReasonGoesOutUnderThePlacementUnknown) {
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}}}}}});
    PassFirstLevel();
    Entries("ads", "ShowRewardedAd");
    Outcome outcome;
    foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(outcome, foundation::RVShowReason::Other));
    ASSERT_TRUE(CardUp());
    std::vector<std::string> placements;
    for (const Json& entry : Entries("ads", "ShowRewardedAd")) {
        // The entry is const, and reading an absent key from a const Json is undefined, so
        // presence is tested first. A show without a placement then fails the comparison below as
        // a missing element.
        if (entry["data"].contains("placement"))
            placements.push_back(entry["data"]["placement"]);
    }
    EXPECT_EQ(placements, std::vector<std::string>{"Unknown"});
    Run("tap CloseAdvertisement");
    Run("wait 0.5");
    EXPECT_EQ(outcome.rewarded, 1) << "the video pays like any other";
    EXPECT_TRUE(Errors().empty());
}

struct CooldownCase {
    const char* after;       ///< "interstitial" or "video"
    Json remoteConfig;       ///< the fetch's settings
    double cooldownSeconds;  ///< the cooldown that follows
};

class AdsCooldownTest : public AdsPlayTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(AdsCooldownTest, AnInterstitialWaitsOutTheCooldownThatItsPredecessorStarted) {
    const CooldownCase& c = GetParam();
    // The default video's 0.5 outbids the other units, so the "video" cases get a real video and
    // not an interstitial standing in, whose cooldown is a different setting.
    StartWith({{"units", {{kDefaultRewarded, {{"revenue", 0.5}}}}}}, {{"remoteConfig", c.remoteConfig}});
    PassFirstLevel();
    if (std::string(c.after) == "video")
        foundation::Hub::ShowRewardedVideo.Publish({});
    else
        foundation::Hub::ShowInterstitial.Publish({});
    ASSERT_TRUE(CardUp());
    Run("tap CloseAdvertisement");
    // Without the finger the idle interstitial could appear during the longer waits and end the
    // very cooldown being measured.
    HoldFinger();
    // Tries one second before the end and again half a second after it. For a cooldown of 20 s
    // that is at 19 s, refused, and at 20.5 s, shown.
    Run("wait " + std::to_string(c.cooldownSeconds - 1));
    EXPECT_FALSE(InterstitialShown()) << c.after;
    Run("wait 1.5");
    LiftFinger();
    EXPECT_TRUE(InterstitialShown()) << c.after;
}

// Without a fetched value both cooldowns keep the 45 s the game starts with.
INSTANTIATE_TEST_SUITE_P(
    Cooldowns, AdsCooldownTest,
    ::testing::Values(CooldownCase{"interstitial", {{"values", {{"cooldown_between_INTs", 20}}}}, 20},
                      CooldownCase{"video", {{"values", {{"cooldown_after_RVs", 10}}}}, 10},
                      CooldownCase{"interstitial", {{"outcome", "faulted"}}, 45},
                      CooldownCase{"video", {{"outcome", "faulted"}}, 45}),
    [](const auto& info) {
        // Yields names such as "Video10" and "Interstitial45". `after` is a C string, so one side
        // is made a std::string to compare the text and not the pointers.
        return std::string(info.param.after == std::string("video") ? "Video" : "Interstitial") +
               std::to_string(static_cast<int>(info.param.cooldownSeconds));
    });

TEST_F(AdsPlayTest, TheCooldownRunsOnGameTimeAndStandsStillWhileItIsHeld) {
    StartWith({{"fill", true}});
    PassFirstLevel();
    HoldFinger();
    AdvertisementManager::SetInterstitialTimer(30);
    Run("wait 10");
    engine::Time::SetTimeScale(0);
    // Were the cooldown counted in real time, these 40 s would finish the 30 s. With the scale at
    // zero they count for nothing, so 30 - 10 = 20 s remain, and the later wait of 21 s covers
    // them.
    Run("wait 40");
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(InterstitialShown()) << "twenty seconds of game time are left";
    Run("wait 21");
    LiftFinger();
    EXPECT_TRUE(InterstitialShown());
}

// One kind of player and the span in which the idle interstitial is expected, counted from the
// moment the test calls `during`.
struct IdleCase {
    const char* what;
    std::function<void(AdsPlayTest&)> during;  ///< what the player does after the count starts
    Json remoteConfig;
    double earliest, latest;  ///< seconds of real time until the interstitial, or a negative latest for none
};

class AdsIdleTest : public AdsPlayTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(AdsIdleTest, ALobbyLeftUntouchedShowsAnInterstitialAfterTheIdleTime) {
    const IdleCase& c = GetParam();
    StartWith({{"fill", true}}, {{"remoteConfig", c.remoteConfig}});
    PassFirstLevel();
    // A closed interstitial starts the count afresh; the idle interstitial ends the cooldown that is left.
    if (Ads().CanShowInterstitial()) {
        ASSERT_TRUE(InterstitialShown());
    }
    double shownAt = -1;
    // Records when the interstitial shows in unscaled time, because one case stops the game clock.
    engine::Subscription shown =
        Ads().OnInterstitialAdShow.AddListener(nullptr, [&shownAt] { shownAt = engine::Time::UnscaledTime(); });
    const double start = engine::Time::UnscaledTime();
    // Longer than the 20 s of idling, so an interstitial that comes on time shows that idling cuts
    // the cooldown short.
    AdvertisementManager::SetInterstitialTimer(30);
    c.during(*this);
    // The window is 60 s from the start, less what `during` has already used: after a finger held
    // for 30 s about 30 s are left.
    RunUntil([&shownAt] { return shownAt >= 0; }, 60 - (engine::Time::UnscaledTime() - start));
    // Undoes the case that holds game time, before the card is awaited and before any later test
    // runs.
    engine::Time::SetTimeScale(1);
    // The listener writes to a local variable, so it is removed before the test can return.
    shown.Dispose();
    // For a negative `latest` the test passes when the whole window went by without an
    // interstitial.
    if (c.latest < 0) {
        EXPECT_LT(shownAt, 0) << c.what;
        return;
    }
    ASSERT_GE(shownAt, 0) << c.what;
    EXPECT_GE(shownAt - start, c.earliest) << c.what;
    EXPECT_LE(shownAt - start, c.latest) << c.what;
    EXPECT_TRUE(CardUp());
}

// The idle time is 20 s from the last touch, with a small margin on both sides. A touch at 19 s
// moves the show to about 39 s. A finger held for 30 s moves it to about 50 s, since the count
// begins when it lifts. Holding game time changes nothing: the count runs on real time.
INSTANTIATE_TEST_SUITE_P(
    Players, AdsIdleTest,
    ::testing::Values(
        IdleCase{"untouched", [](AdsPlayTest&) {}, Json::object(), 19.9, 21.5},
        IdleCase{"touched at 19 s",
                 [](AdsPlayTest& test) {
                     test.Run("wait 19");
                     test.Touch();
                 },
                 Json::object(), 38.9, 40.5},
        IdleCase{"holding a finger",
                 [](AdsPlayTest& test) {
                     test.HoldFinger();
                     test.Run("wait 30");
                     test.LiftFinger();
                 },
                 Json::object(), 49.9, 51.5},
        IdleCase{"with game time held", [](AdsPlayTest&) { engine::Time::SetTimeScale(0); }, Json::object(), 19.9,
                 21.5},
        IdleCase{"below the grace level", [](AdsPlayTest&) {}, {{"values", {{"int_grace_level", 50}}}}, 0, -1}),
    ByWhat);

// An edit of the kit's settings and whether advertisements can still be served after it.
struct MissingTiersCase {
    const char* what;
    std::function<void(Json&)> edit;
    bool served;
};

class AdsMissingTiersTest : public AdsPlayTest, public ::testing::WithParamInterface<MissingTiersCase> {};

TEST_P(AdsMissingTiersTest, TheLobbyTheBannerAndEveryRequestCopeWithTiersThatAreNotThere) {
    const MissingTiersCase& c = GetParam();
    // A refresh each second lets the banner come round several times in the waits below, both
    // before it is hidden and after it is shown again.
    StartWith({{"bannerRefreshSeconds", 1}}, Json::object(), c.edit);
    Run("lobby");
    Run("wait " + std::to_string(kTiersLoadedSeconds));
    Run("play 1");
    if (Pressable("CloseAdvertisement"))
        Run("tap CloseAdvertisement");
    Run("lobby");
    Ads().HideAds();
    Run("wait 1");
    Ads().ShowAds();
    Run("wait 3");
    Outcome outcome;
    foundation::Hub::ShowRewardedVideo.Publish(CountingRequest(outcome));
    if (c.served) {
        ASSERT_TRUE(CardUp()) << c.what;
        Run("tap CloseAdvertisement");
        Run("wait 0.5");
        EXPECT_EQ(outcome.rewarded, 1);
    } else {
        EXPECT_EQ(outcome.failed, 1) << c.what;
        EXPECT_TRUE(TextVisible(kNotAvailableText));
    }
    AdvertisementManager::SetInterstitialTimer(0);
    Run("wait 0.1");
    // One expectation for both cases: with tiers missing, a request is either served or refused
    // through its callback, and in neither case does it leave an error behind.
    EXPECT_EQ(InterstitialShown(), c.served) << c.what;
    EXPECT_TRUE(Errors().empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Settings, AdsMissingTiersTest,
                         ::testing::Values(MissingTiersCase{"advertising off",
                                                            [](Json& kit) { kit["Applovin"] = false; }, false},
                                           MissingTiersCase{"a single tier",
                                                            [](Json& kit) {
                                                                Json& tiers = kit["monetizationSegmentation"];
                                                                // Erases from the second tier on and keeps the
                                                                // first. That one is enough for advertisements to be
                                                                // available, hence `served` is true. The list has to
                                                                // hold at least one tier for begin() + 1 to be
                                                                // valid.
                                                                tiers.erase(tiers.begin() + 1, tiers.end());
                                                            },
                                                            true}),
                         ByWhat);

/// The callback parameters of an attribution revenue report, by name.
std::map<std::string, std::string> CallbackParameters(const Json& report) {
    // The report holds a list of [name, value] pairs. The map sorts them by name, which the banner
    // check relies on, and a repeated name would keep its last value.
    std::map<std::string, std::string> parameters;
    for (const Json& pair : report["data"]["callback"])
        parameters[pair[0].get<std::string>()] = pair[1].get<std::string>();
    return parameters;
}

struct RevenueCase {
    bool reported;  ///< the kit's analytics and attribution reports are on
};

class AdsRevenueTest : public AdsPlayTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(AdsRevenueTest, EveryPaymentIsReportedWithTheChoiceThatLedToIt) {
    const bool reported = GetParam().reported;
    StartWith({{"bannerRefreshSeconds", 2}, {"units", {{kDefaultInterstitial, {{"revenue", 0.5}}}}}}, Json::object(),
              [reported](Json& kit) {
                  kit["Firebase"] = reported;
                  kit["AdjustAdvanced"] = reported;
              });
    PassFirstLevel();
    // Drops what passing the level recorded, including the win screen's interstitial and its
    // payment.
    Run("journal");
    // An interstitial standing in for a rewarded video is reported as the rewarded choice it served.
    foundation::Hub::ShowRewardedVideo.Publish({});
    ASSERT_TRUE(CardUp());
    // Read once and sorted by hand, because a second read would find the journal already emptied.
    const Json journal = Run("journal");
    std::vector<Json> revenues, impressions, appEvents;
    for (const Json& entry : journal["entries"]) {
        if (entry["kind"] == "attribution" && entry["name"] == "TrackAdRevenue" &&
            entry["data"]["unit"] == kDefaultInterstitial)
            revenues.push_back(entry);
        if (entry["kind"] == "analytics" && entry["name"] == "LogEvent" &&
            (entry["data"]["name"] == "ad_impression" || entry["data"]["name"] == "custom_ad_impression") &&
            entry["data"]["parameters"][1][1] == kDefaultInterstitial)
            impressions.push_back(entry);
        if (entry["kind"] == "social" && entry["name"] == "LogAppEvent" && entry["data"]["name"] == "INTER")
            appEvents.push_back(entry);
    }
    ASSERT_EQ(appEvents.size(), 1u) << "the social platform hears of every payment";
    if (!reported) {
        EXPECT_TRUE(revenues.empty());
        EXPECT_TRUE(impressions.empty());
        return;
    }
    // One payment is logged under two event names, "ad_impression" and "custom_ad_impression",
    // with the same parameters.
    ASSERT_EQ(impressions.size(), 2u);
    for (const Json& impression : impressions) {
        const Json& parameters = impression["data"]["parameters"];
        ASSERT_EQ(parameters.size(), 6u);
        EXPECT_EQ(parameters[0], Json::array({"ad_platform", "Applovin"}));
        EXPECT_EQ(parameters[1], Json::array({"ad_unit_name", kDefaultInterstitial}));
        EXPECT_EQ(parameters[2], Json::array({"ad_format", "INTER"}));
        EXPECT_EQ(parameters[4], Json::array({"currency", "USD"}));
        EXPECT_EQ(parameters[5], Json::array({"value", 0.5}));
    }
    ASSERT_EQ(revenues.size(), 1u);
    // A mutable copy, as operator[] needs one. It inserts a missing name with an empty value, so
    // an absent parameter fails its comparison; the presence checks below use names that have not
    // been read this way.
    std::map<std::string, std::string> parameters = CallbackParameters(revenues[0]);
    EXPECT_EQ(parameters["ad_type"], "Interstitial");
    // The advertisement type says what was on screen, the segment type what was asked for; here
    // they differ because an interstitial served a video request.
    EXPECT_EQ(parameters["seg_type"], "RewardedVideo");
    EXPECT_EQ(parameters["seg_layer"], "default");
    EXPECT_EQ(parameters["level_number"], "-1");
    EXPECT_TRUE(parameters.contains("interstitial_real_position"));
    EXPECT_TRUE(parameters.contains("interstitial_potential_position"));
    EXPECT_FALSE(parameters.contains("rv_real_position"));
    Run("tap CloseAdvertisement");

    // A banner's payment carries no choice and no position.
    Run("wait 3");
    std::vector<Json> banners;
    const Json later = Run("journal");
    for (const Json& entry : later["entries"]) {
        if (entry["kind"] == "attribution" && entry["name"] == "TrackAdRevenue" &&
            CallbackParameters(entry)["ad_type"] == "Banner")
            banners.push_back(entry);
    }
    ASSERT_FALSE(banners.empty());
    std::vector<std::string> names;
    for (const auto& [name, value] : CallbackParameters(banners[0]))
        names.push_back(name);
    // The complete list in map order, so an added segment or position parameter would fail the
    // test as surely as a missing one.
    EXPECT_EQ(names, (std::vector<std::string>{"ad_type", "level_number", "test_name", "waterfall_name"}));
}

INSTANTIATE_TEST_SUITE_P(Reports, AdsRevenueTest, ::testing::Values(RevenueCase{true}, RevenueCase{false}),
                         [](const auto& info) { return info.param.reported ? "AllReports" : "SocialOnly"; });

TEST_F(AdsPlayTest, TheBannerMovesToTheTierThatPaysMostAndTheMiddleTierIsLoggedAsReportsSpellIt) {
    foundation::testing::LogCapture log;
    StartWith({{"bannerRefreshSeconds", 2}, {"units", {{kMediumBanner, {{"revenue", 0.9}}}}}});
    Run("lobby");
    Run("journal");
    // The 12 s bring in the tiers; the further 6 s leave room for three refreshes of 2 s, in which
    // the auction can move the banner to the 0.9 unit.
    Run("wait " + std::to_string(kTiersLoadedSeconds + 6));
    std::vector<std::string> shown;
    for (const Json& entry : Entries("ads", "ShowBanner"))
        shown.push_back(entry["data"]["unit"]);
    EXPECT_NE(std::ranges::find(shown, kMediumBanner), shown.end()) << "the auction chose the middle tier";
    // The log text is matched letter for letter, so "meduim" has to stay as the game writes it.
    EXPECT_GE(log.Count("Banner ad loaded - meduim. Revenue is: 0.9"), 1);
    EXPECT_GE(log.Count("Banner ad revenue paid from meduim layer, revenue is: 0.9"), 1);
    EXPECT_GE(log.Count("Segmentation: Showing the choice - Banner Ad: 2"), 1);
    EXPECT_TRUE(Errors().empty());
}

// `offers` is how often the win screen is expected to offer the removal of advertising.
struct NoAdsOfferCase {
    const char* what;
    Json ads;
    int offers;
};

class AdsNoAdsOfferTest : public AdsPlayTest, public ::testing::WithParamInterface<NoAdsOfferCase> {};

TEST_P(AdsNoAdsOfferTest, TheWinScreenOffersToRemoveAdvertisingWhenItsInterstitialIsNotShown) {
    const NoAdsOfferCase& c = GetParam();
    StartWith(c.ads);
    int offers = 0;
    screens::NoAdsOffer::Install([&offers] { ++offers; });
    Run("lobby");
    // Lets the tiers load before the level is played; otherwise the "shown" case could find
    // nothing ready and count an offer.
    Run("wait " + std::to_string(kTiersLoadedSeconds));
    Run("play 1");
    Run("wait 2");
    if (Pressable("CloseAdvertisement"))
        Run("tap CloseAdvertisement");
    // The installed function refers to the local counter, so it is taken out before the test ends.
    screens::NoAdsOffer::Install(nullptr);
    EXPECT_EQ(offers, c.offers) << c.what;
}

// Missing fill on the default interstitial alone is enough to have none available. The last case
// sets "displayFailure" beside the units instead of inside one, so it is not tied to a single
// unit.
INSTANTIATE_TEST_SUITE_P(
    Interstitials, AdsNoAdsOfferTest,
    ::testing::Values(NoAdsOfferCase{"shown", {{"fill", true}}, 0},
                      NoAdsOfferCase{"none loaded", {{"units", {{kDefaultInterstitial, {{"fill", false}}}}}}, 1},
                      NoAdsOfferCase{"failing to display", {{"displayFailure", true}}, 1}),
    ByWhat);

TEST_F(AdsPlayTest, ADoubleTapOnALadderStepsVideoShowsOneAdvertisementForTheStep) {
    StartOnTheSecondLevel();
    Run("lobby");
    Run("tap DailyLadderButton");
    Run("wait 1");
    Run("tap Take");
    Run("wait 2");
    Run("tap Claim");
    Run("wait 3");
    const Json video = PressableButton("Ad");
    ASSERT_FALSE(video.is_null()) << "the second step asks for a video";
    Run("journal");
    // The balance just before the taps, taken after the earlier step was claimed, so the
    // difference at the end belongs to this step alone.
    const int64_t coins = Run("state")["record"]["SoftCurrency"];
    // Two taps on the same spot a frame apart, as a quick finger gives them.
    const std::string tap = "tap " + video["x"].dump() + " " + video["y"].dump();
    Run(tap);
    Run(tap);
    ASSERT_TRUE(CardUp());
    Run("tap CloseAdvertisement");
    Run("wait 3");
    const Json journal = Run("journal")["entries"];
    // Counts both formats, because the waterfall may serve the video request with an interstitial.
    const auto shows = std::count_if(journal.begin(), journal.end(), [](const Json& entry) {
        return entry["kind"] == "ads" && (entry["name"] == "ShowInterstitial" || entry["name"] == "ShowRewardedAd");
    });
    EXPECT_EQ(shows, 1) << "one step, one advertisement";
    // The second tap must not even reach the hub. Counting shows alone would miss a second request
    // that was published and then refused.
    EXPECT_EQ(CountHub(journal, "ShowRewardedVideo"), 1);
    EXPECT_FALSE(Pressable("CloseAdvertisement"));
    EXPECT_EQ(Run("state")["record"]["SoftCurrency"], coins + 500) << "the step is paid once";
}

}  // namespace
}  // namespace play::testing
