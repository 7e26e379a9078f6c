// The kit's level and store timing as the level events report it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/time.h"
#include "platform/kit_services.h"
#include "publisher_kit/kit_components.h"
#include "publisher_kit/parvel_sdk.h"

namespace publisher_kit {
namespace {

class SteppedClock final : public engine::WallClock {
public:
    double NowUtcSeconds() const override { return now; }
    int LocalOffsetSeconds(double) const override { return 0; }
    double now = 1772452800;
};

class Recorder final : public platform::Attribution, public platform::GameAnalytics {
public:
    void Start(std::string_view) override {}
    void TrackEvent(const platform::AttributionEvent& event) override { events.push_back(event); }
    std::string DeviceId() const override { return "device-7"; }
    void RequestTrackingAuthorization(const engine::Object*, std::function<void(int)>) override {}
    void RequestAttribution(const engine::Object*, std::function<void(std::optional<std::string>)>) override {}
    void Initialize() override {}
    void Progression(std::string_view status, std::string_view name) override {
        progressions.push_back(std::string(status) + " " + std::string(name));
    }
    void DesignEvent(std::string_view) override {}

    std::string Parameter(size_t event, const std::string& name) const {
        for (const auto& [key, value] : events.at(event).callbackParameters) {
            if (key == name)
                return value;
        }
        return "(none)";
    }

    std::vector<platform::AttributionEvent> events;
    std::vector<std::string> progressions;
};

class ParvelSDKTest : public ::testing::Test {
protected:
    // No content: the events go out with empty tokens, and no asset outlives the test.
    void SetUp() override {
        engine::Content::Reset();
        PlaytimeCalculator::Reset();
        engine::Time::SetWallClock(&_clock);
        platform::KitServices::Install({nullptr, &_recorder, &_recorder, nullptr, nullptr});
    }
    void TearDown() override {
        platform::KitServices::Install({});
        engine::Time::SetWallClock(nullptr);
        PlaytimeCalculator::Reset();
        engine::Content::Reset();
    }
    void Start(int level) { ParvelSDK::SendLevelDataStartEvent(level, 0, 0, 0, "", {}); }

    SteppedClock _clock;
    Recorder _recorder;
};

TEST_F(ParvelSDKTest, TimesFromAMomentNeverSetAreZero) {
    ParvelSDK::SendLevelDataCompleteEvent(3, LevelResult::win, false, 0, 0, 0, -1, {});
    EXPECT_EQ(_recorder.Parameter(0, "level_playtime"), "0");
    EXPECT_EQ(_recorder.Parameter(0, "moves"), "(none)");
    Start(4);
    EXPECT_EQ(_recorder.Parameter(1, "not_level_time"), "0");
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
    _clock.now += 10.4;
    ParvelSDK::CloseInGameStore();
    ParvelSDK::OpenInGameStore();
    _clock.now += 5.3;
    ParvelSDK::CloseInGameStore();
    Start(12);
    EXPECT_EQ(_recorder.Parameter(0, "time_in_store"), "16");
    EXPECT_EQ(_recorder.Parameter(0, "not_level_time"), "28");
    EXPECT_EQ(_recorder.Parameter(0, "rewardedVideoData"), "none");
    EXPECT_EQ(_recorder.Parameter(0, "parvel_sdk_version"), "1.4.4") << "the first session carries the version";

    _clock.now += 30.5;
    ParvelSDK::SendLevelDataCompleteEvent(12, LevelResult::fail, true, 1, 2, 3, 7, {{"extra", "x"}});
    EXPECT_EQ(_recorder.Parameter(1, "level_playtime"), "30") << "halves round to even";
    EXPECT_EQ(_recorder.Parameter(1, "result"), "fail");
    EXPECT_EQ(_recorder.Parameter(1, "if_continue"), "True");
    EXPECT_EQ(_recorder.Parameter(1, "moves"), "7");
    EXPECT_EQ(_recorder.Parameter(1, "extra"), "x");

    _clock.now += 4;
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
    ParvelSDK::TrackLevelEventsToGA(LevelResult::win, 12345);
    EXPECT_EQ(_recorder.progressions, std::vector<std::string>{"complete level12345"});
}

}  // namespace
}  // namespace publisher_kit
