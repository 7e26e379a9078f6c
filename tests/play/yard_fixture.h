// The playtest driver on a data folder of its own, without the game's start: a yard test loads its yard scene and
// drives it frame by frame.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "playtest/driver.h"

namespace play::testing {

class YardTest : public ::testing::Test {
protected:
    /// `prefix` names the test's data folder, beside those of the other tests that run at the same time.
    explicit YardTest(std::string prefix) : _prefix(std::move(prefix)) {}

    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / (_prefix + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        playtest::DriverSettings settings;
        settings.dataDir = (_folder / "data").string();
        settings.clock = "2026-03-02T12:00:00Z";
        _driver = std::make_unique<playtest::Driver>(settings);
    }

    void TearDown() override {
        _driver.reset();
        std::filesystem::remove_all(_folder);
    }

    nlohmann::json Run(const std::string& command) {
        nlohmann::json answer = nlohmann::json::parse(_driver->Execute(command));
        EXPECT_TRUE(answer["ok"].get<bool>()) << command << ": " << answer.dump();
        return answer;
    }

    std::filesystem::path _folder;
    std::unique_ptr<playtest::Driver> _driver;

private:
    std::string _prefix;
};

}  // namespace play::testing
