// A fresh engine with the service base installed, and helpers to run frames until an answer arrives.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/process.h"
#include "engine/engine_fixture.h"
#include "platform/services.h"

namespace platform::testing {

/// A new empty folder under the system's temporary folder, removed with its contents when this goes.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scrapstorm-services-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            _path = pattern;
    }
    ~TempFolder() {
        if (!_path.empty())
            std::filesystem::remove_all(_path);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    /// The folder, or empty when it could not be made.
    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }

private:
    std::string _path;
};

class ServiceTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Process::ResetAll();
        RegisterServices();
    }
    void TearDown() override {
        engine::Process::ResetAll();
        EngineTest::TearDown();
    }

    /// Runs frames (and lets real time pass) until `done` holds or `limitSeconds` of real time have gone by.
    static bool RunFramesUntil(const std::function<bool()>& done, double limitSeconds) {
        auto start = std::chrono::steady_clock::now();
        while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limitSeconds)
                return false;
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
};

}  // namespace platform::testing
