// A fresh engine, a private data folder and a virtual wall clock for the player-record tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/core/time.h"
#include "engine/engine_fixture.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/days_checker.h"
#include "foundation/profile/play_time_tracker.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/settings_outputs.h"

namespace foundation::testing {

/// A wall clock that stands still until a test moves it, in a zone with a fixed offset.
class FakeWallClock final : public engine::WallClock {
public:
    double now = 1'700'000'000.0;  // 2023-11-14 22:13:20 UTC
    int offset = 0;
    double NowUtcSeconds() const override { return now; }
    int LocalOffsetSeconds(double) const override { return offset; }
};

/// Seconds since 1970 of a UTC date and time.
inline std::int64_t UtcSeconds(int year, unsigned month, unsigned day, int hour = 0, int minute = 0) {
    using namespace std::chrono;
    auto days = sys_days(std::chrono::year(year) / month / day).time_since_epoch().count();
    return days * 86400 + hour * 3600 + minute * 60;
}

class ProfileTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/profile-test-XXXXXX";
        _folder = ::mkdtemp(pattern);
        _previousFolder = engine::files::DataFolder();
        engine::files::SetDataFolder(_folder);
        engine::Time::SetWallClock(&clock);
        ResetStatics();
    }
    void TearDown() override {
        ResetStatics();
        engine::Time::SetWallClock(nullptr);
        engine::files::SetDataFolder(_previousFolder);
        std::filesystem::remove_all(_folder);
        EngineTest::TearDown();
    }
    static void ResetStatics() {
        PlayerProfile::Reset();
        PlayTimeTracker::Reset();
        DaysChecker::Reset();
        SettingsOutputs::Reset();
        Hub::ClearSubscribers();
    }
    /// Ends this run of the game and starts the next one from what is on disk.
    void Restart() {
        ResetStatics();
        ResetEngine();
        PlayerProfile::Init();
    }
    std::string SavePath() const { return _folder + "/Data/PlayerData.dat"; }
    const std::string& Folder() const { return _folder; }

    FakeWallClock clock;

private:
    std::string _folder;
    std::string _previousFolder;
};

}  // namespace foundation::testing
