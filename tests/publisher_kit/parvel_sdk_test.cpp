// The kit's level and store timing as the level events report it, and its purchase and custom events.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "platform/kit_services.h"
#include "platform/local/local_kit_services.h"
#include "platform/service_journal.h"
#include "publisher_kit/kit_components.h"
#include "publisher_kit/parvel_sdk.h"

namespace publisher_kit {
namespace {

// Time stands still until a test moves now, so an interval is the sum of the steps added.
class SteppedClock final : public engine::WallClock {
public:
    double NowUtcSeconds() const override { return now; }
    int LocalOffsetSeconds(double) const override { return 0; }
    double now = 1772452800;
};

// One object plays both attribution and game analytics, so a test finds events and progressions in
// one place. The callbacks handed to the two request methods are never run.
class Recorder final : public platform::Attribution, public platform::GameAnalytics {
public:
    void Start(std::string_view) override {}
    void TrackEvent(const platform::AttributionEvent& event) override { events.push_back(event); }
    void TrackAdRevenue(const platform::AttributionAdRevenue&) override {}
    std::string DeviceId() const override { return "device-7"; }
    void RequestTrackingAuthorization(const engine::Object*, std::function<void(int)>) override {}
    void RequestAttribution(const engine::Object*, std::function<void(std::optional<std::string>)>) override {}
    void Initialize() override {}
    void Progression(std::string_view status, std::string_view name) override {
        progressions.push_back(std::string(status) + " " + std::string(name));
    }
    void DesignEvent(std::string_view name) override { designEvents.emplace_back(name); }

    // Reads a callback parameter of the event at that index, counted from 0 in the order tracked.
    // at() throws when there is no such event, which fails the test. A missing parameter gives
    // "(none)", which tells it from one that was sent empty.
    std::string Parameter(size_t event, const std::string& name) const {
        for (const auto& [key, value] : events.at(event).callbackParameters) {
            if (key == name)
                return value;
        }
        return "(none)";
    }

    std::vector<platform::AttributionEvent> events;
    std::vector<std::string> progressions;
    std::vector<std::string> designEvents;
};

/// Records what the kit tells the social platform and analytics (their stand-ins report it to the journal).
struct JournalRecorder {
    // The callback holds this, so the object must stay at its address: copying is deleted, and the
    // destructor disposes of the subscription before the members go.
    JournalRecorder()
        : subscription(platform::ServiceJournal::Subscribe(
              nullptr, [this](const platform::ServiceCall& call) { calls.push_back(call); })) {}
    ~JournalRecorder() { subscription.Dispose(); }
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;
    std::vector<platform::ServiceCall> Named(const std::string& name) const {
        std::vector<platform::ServiceCall> found;
        for (const auto& call : calls) {
            if (call.name == name)
                found.push_back(call);
        }
        return found;
    }
    std::vector<platform::ServiceCall> calls;
    // Declared after calls because members are initialised in this order: the list exists before
    // the subscription that fills it.
    engine::Subscription subscription;
};

class ParvelSDKTest : public ::testing::Test {
protected:
    // No content: the events go out with empty tokens, and no asset outlives the test.
    void SetUp() override {
        engine::Content::Reset();
        // The playtime totals are static, so they are cleared before and after each test; a store
        // visit or session start left by one test would change the times of the next.
        PlaytimeCalculator::Reset();
        engine::Time::SetWallClock(&_clock);
        // The recorder fills both the attribution and the game analytics slot. The other two
        // services are the local ones, whose calls are read through JournalRecorder.
        platform::KitServices::Install({&_analytics, &_recorder, &_recorder, &_social, nullptr});
    }
    void TearDown() override {
        // The services and the clock are members of the fixture, so the global pointers to them
        // are cleared here, before the members are destroyed.
        platform::KitServices::Install({});
        engine::Time::SetWallClock(nullptr);
        PlaytimeCalculator::Reset();
        engine::Content::Reset();
    }
    void Start(int level) { ParvelSDK::SendLevelDataStartEvent(level, 0, 0, 0, "", {}); }

    SteppedClock _clock;
    Recorder _recorder;
    platform::LocalAnalytics _analytics;
    platform::LocalSocialPlatform _social;
};

TEST_F(ParvelSDKTest, TimesFromAMomentNeverSetAreZero) {
    // No level was started, so there is no moment to measure from and the playtime is 0. The -1
    // for moves leaves that parameter out, while the 7 in the next test is sent.
    ParvelSDK::SendLevelDataCompleteEvent(3, LevelResult::win, false, 0, 0, 0, -1, {});
    EXPECT_EQ(_recorder.Parameter(0, "level_playtime"), "0");
    EXPECT_EQ(_recorder.Parameter(0, "moves"), "(none)");
    Start(4);
    EXPECT_EQ(_recorder.Parameter(1, "not_level_time"), "0");
    // A close with no open before it must add nothing: the next start still reports 0 seconds in
    // the store.
    ParvelSDK::CloseInGameStore();
    Start(5);
    EXPECT_EQ(_recorder.Parameter(2, "time_in_store"), "0");
    EXPECT_EQ(ParvelSDK::WholeSecondsBetween(std::nullopt, 5.0), 0);
}

TEST_F(ParvelSDKTest, LevelAndStoreTimesAreWholeSecondsAndResetAtEachStart) {
    PlaytimeCalculator::sessionStartDateTime = _clock.now;
    PlaytimeCalculator::sessionNumber = 1;
    _clock.now += 12.5;
    ParvelSDK::OpenInGameStore();
    // The two visits last 10.4 and 5.3 seconds. They are summed first and rounded once: 15.7 gives
    // 16, where rounding each visit would give 10 + 5 = 15.
    _clock.now += 10.4;
    ParvelSDK::CloseInGameStore();
    ParvelSDK::OpenInGameStore();
    _clock.now += 5.3;
    ParvelSDK::CloseInGameStore();
    Start(12);
    EXPECT_EQ(_recorder.Parameter(0, "time_in_store"), "16");
    // Store visits count as time outside a level too: 12.5 + 10.4 + 5.3 = 28.2, reported as 28.
    EXPECT_EQ(_recorder.Parameter(0, "not_level_time"), "28");
    EXPECT_EQ(_recorder.Parameter(0, "rewardedVideoData"), "none");
    EXPECT_EQ(_recorder.Parameter(0, "parvel_sdk_version"), "1.4.4") << "the first session carries the version";

    // 30.5 has an exact binary form, so the difference stays a true half and tests the tie:
    // rounding away from zero would give 31.
    _clock.now += 30.5;
    ParvelSDK::SendLevelDataCompleteEvent(12, LevelResult::fail, true, 1, 2, 3, 7, {{"extra", "x"}});
    EXPECT_EQ(_recorder.Parameter(1, "level_playtime"), "30") << "halves round to even";
    EXPECT_EQ(_recorder.Parameter(1, "result"), "fail");
    EXPECT_EQ(_recorder.Parameter(1, "if_continue"), "True");
    EXPECT_EQ(_recorder.Parameter(1, "moves"), "7");
    EXPECT_EQ(_recorder.Parameter(1, "extra"), "x");
    EXPECT_EQ(_recorder.events[1].partnerParameters,
              (std::vector<std::pair<std::string, std::string>>{{"level_complete", "12"}, {"user_id", "device-7"}}))
        << "the user is the attribution service's device";

    _clock.now += 4;
    // The start of level 12 used up the 16 store seconds, and the time outside a level now runs
    // from the completion 4 seconds ago, not from the session start.
    Start(13);
    EXPECT_EQ(_recorder.Parameter(2, "time_in_store"), "0");
    EXPECT_EQ(_recorder.Parameter(2, "not_level_time"), "4");
    EXPECT_EQ(_recorder.progressions,
              (std::vector<std::string>{"start level0012", "fail level0012", "start level0013"}));
}

TEST_F(ParvelSDKTest, RewardedVideoCountsAndProgressionNames) {
    EXPECT_EQ(ParvelSDK::StringLineFromList({{"revive", 1, 2, 3}, {"chest", 0, 0, 0}}),
              "[{rewardedVideoName: revive, rewardedVideoCalled: 1, rewardedVideoShow: 2, rewardedVideoComplete: "
              "3}{rewardedVideoName: chest, rewardedVideoCalled: 0, rewardedVideoShow: 0, rewardedVideoComplete: 0}]");
    // Four digits is a minimum width and not a limit: 12 became level0012 in the test above, and
    // 12345 is kept whole.
    ParvelSDK::TrackLevelEventsToGA(LevelResult::win, 12345);
    EXPECT_EQ(_recorder.progressions, std::vector<std::string>{"complete level12345"});
}

TEST_F(ParvelSDKTest, ARevenueEventTakesTheLastCatalogueMatchLessTheStoresShareAndLogsThePurchase) {
    JournalRecorder journal;
    RevenueOrder order;
    order.productId = "coins_big";
    order.transactionId = "T-1";
    order.isGooglePlayReceipt = true;
    order.orderId = "GPA.1";
    order.purchaseToken = "pt";
    order.localizedPrice = 4.49;
    order.isoCurrencyCode = "EUR";
    // An entry may list several product ids. coins_big is in the first entry at 3 and in the last
    // at 5; the last match wins, so the price is 5, of which 5 x 0.82 = 4.1 is left after the
    // store's share.
    order.catalogue = {{{"coins_big"}, 3.0}, {{"no_ads"}, 9.0}, {{"other", "coins_big"}, 5.0}};
    ParvelSDK::TrackAdjustRevenueEvent(order, iAPType::subscription, "0012");

    ASSERT_EQ(_recorder.events.size(), 1u);
    // This reference holds until the next tracked event, whose push_back may move the vector's
    // storage, so nothing after the second purchase may use it.
    const platform::AttributionEvent& event = _recorder.events[0];
    EXPECT_EQ(event.callbackParameters,
              (std::vector<std::pair<std::string, std::string>>{{"ProductID", "coins_big"},
                                                                {"Token", "pt"},
                                                                {"OrderID", "GPA.1"},
                                                                {"Price_with_comission", "5"},
                                                                {"Type", "subscription"},
                                                                {"Level_number", "0012"},
                                                                {"Price_without_comission", "4.1"}}));
    ASSERT_TRUE(event.revenue.has_value());
    EXPECT_NEAR(*event.revenue, 4.1, 1e-5);
    // The attribution event carries the catalogue price in USD, while the purchase log below takes
    // the order's localized price and currency, 4.49 EUR.
    EXPECT_EQ(event.currency, "USD");
    EXPECT_EQ(event.transactionId, "T-1");
    const auto purchases = journal.Named("LogPurchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].data, R"({"currency":"EUR","parameters":{"product_id":"coins_big"},"price":4.49})");

    // Another store's receipt carries no order id or token, and an unknown product is worth nothing.
    order.isGooglePlayReceipt = false;
    order.productId = "gift";
    ParvelSDK::TrackAdjustRevenueEvent(order, iAPType::product, "0001");
    // An empty text and not "(none)": both parameters are still sent.
    EXPECT_EQ(_recorder.Parameter(1, "Token"), "");
    EXPECT_EQ(_recorder.Parameter(1, "OrderID"), "");
    EXPECT_EQ(_recorder.Parameter(1, "Price_with_comission"), "0");
    EXPECT_EQ(_recorder.Parameter(1, "Type"), "product");
}

TEST_F(ParvelSDKTest, ACustomEventGoesToTheProviderItNames) {
    JournalRecorder journal;
    ParvelSDK::TrackCustomEvent("boss_seen", AnalyticsProvider::GameAnalytics);
    ParvelSDK::TrackCustomEvent("shop_seen", AnalyticsProvider::Firebase);
    // The value 7 reaches neither provider: the checks below find one event on each side, and not
    // this one.
    ParvelSDK::TrackCustomEvent("lost", static_cast<AnalyticsProvider>(7));
    EXPECT_EQ(_recorder.designEvents, std::vector<std::string>{"boss_seen"});
    const auto logged = journal.Named("LogEvent");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].data, R"({"name":"shop_seen"})");
}

}  // namespace
}  // namespace publisher_kit
