// The shipped reward tables load and keep the rules the views and the journey's bookkeeping rely on; a table that
// breaks one is refused at load with its file named.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "fmt/format.h"
#include "metagame/rewards/rewards_config.h"
#include "test_paths.h"

namespace metagame {
namespace {

using engine::Content;

// Runs the reward tables through Content, first as shipped and then deliberately damaged. The base
// fixture registers both asset types and resets Content around each test, and one test reads the
// tables under the shipped content root. The derived fixture points the root at a temporary folder
// instead, where a good table is parsed, patched and written out under its own name. The refusal
// test then resets Content, loads that file and matches the error text, and ends by loading
// unpatched copies as a control.
class RewardsConfigContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterAsset<RewardsConfig>("RewardsConfig");
        Content::RegisterAsset<JourneyRewardsConfig>("JourneyRewardsConfig");
        // Comes after the registrations, so the tests count on Reset leaving registered types in
        // place.
        Content::Reset();
    }
    void TearDown() override { Content::Reset(); }
};

TEST_F(RewardsConfigContentTest, TheShippedTablesGiveAWeekOfDailyRewardsAndAJourneyOfSingleRewards) {
    Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    auto config = Content::Load<RewardsConfig>("config/rewards/rewards_config");
    ASSERT_EQ(config->DailyRewards().size(), 7u);
    EXPECT_EQ(config->DailyLadderRewards().size(), 5u);
    // Must be fatal, because the next line dereferences the reference.
    ASSERT_TRUE(config->JourneyRewardsConfig());
    const JourneyRewardsConfig& journey = *config->JourneyRewardsConfig();
    EXPECT_GE(journey.FreeRewards().size(), 15u);

    // A player who comes back daily sees coins in hundreds to low thousands, some keys and Zuvadar, and skins.
    int skinDays = 0;
    // Keys and Zuvadar are summed over the week, so a single day giving some is enough, while the
    // coin cap applies to each day by itself.
    int keys = 0;
    int zuvadar = 0;
    for (const DailyRewardData& day : config->DailyRewards()) {
        EXPECT_LE(day.SoftCurrency, 3000) << day.Name();
        skinDays += day.RandomSkin ? 1 : 0;
        keys += day.Keys;
        zuvadar += day.Zuvadar;
    }
    EXPECT_GE(skinDays, 1);
    EXPECT_GT(keys, 0);
    EXPECT_GT(zuvadar, 0);
    // The journey paces the player from minutes to hours.
    EXPECT_LE(journey.FreeRewards().front().TimerInMinutes, 1);
    // Only the two ends are compared: at most 1 minute for the first reward, at least 120 for the
    // last. The timers between them are not checked here.
    EXPECT_GE(journey.FreeRewards().back().TimerInMinutes, 120);
}

/// A good reward table and journey, each broken by a small patch and written under a name of its own.
class BrokenRewardTablesTest : public RewardsConfigContentTest {
protected:
    void SetUp() override {
        RewardsConfigContentTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        // Tests within one process share the name, which works because TearDown removes the
        // folder.
        _folder = std::filesystem::temp_directory_path() / fmt::format("scrapstorm_reward_tables_{}", ::getpid());
        std::filesystem::create_directories(_folder / "config");
        // The broken calendars, chests and ladders refer to the good journey.
        std::filesystem::copy_file(Good("journey"), _folder / "config" / "journey.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Content::SetRoot(_folder.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(_folder);
        RewardsConfigContentTest::TearDown();
    }

    static std::filesystem::path Good(const std::string& table) {
        return std::filesystem::path(SCRAPSTORM_TEST_DATA_DIR) / "content" / "reward_tables" / "config" /
               (table + ".json");
    }
    /// Writes the good table patched as config/<name>.json and returns its content path.
    std::string Write(const std::string& table, const std::string& name,
                      const std::function<void(nlohmann::json&)>& patch) const {
        std::ifstream in(Good(table));
        // Comments in the good table are skipped, and malformed JSON throws.
        nlohmann::json json = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
        patch(json);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone loads it.
        std::ofstream(_folder / "config" / (name + ".json")) << json.dump(1);
        // Relative to the content root and without the .json extension, the form the load calls
        // take.
        return "config/" + name;
    }

private:
    std::filesystem::path _folder;
};

/// Makes a journey reward give this part alone.
void GiveOnly(nlohmann::json& reward, const char* part, nlohmann::json value) {
    // Erasing a key that is absent does nothing, so the reward may hold any of the three. They go
    // before the new part is set, so "keys" can itself be the part given.
    for (const char* amount : {"softCurrency", "zuvadar", "keys"})
        reward.erase(amount);
    reward[part] = std::move(value);
}

TEST_F(BrokenRewardTablesTest, BrokenTablesAreRefusedWithTheirFileNamed) {
    using Patch = std::function<void(nlohmann::json&)>;
    struct Case {
        const char* table;
        const char* name;
        Patch patch;
        // A fragment of the expected error text, not the whole message.
        const char* message;
    };
    const std::vector<Case> broken = {
        {"journey", "journey_two_parts", [](auto& j) { j["freeRewards"][3]["softCurrency"] = 50; },
         "exactly one thing"},
        {"journey", "journey_skin_and_hand",
         [](auto& j) {
             // Each reward still gives one thing, so the single-part rule holds and the clash is
             // between the two lists. Index 5 is reported as "row 5", so rows count from zero.
             GiveOnly(j["freeRewards"][5], "randomSkin", true);
             GiveOnly(j["paidRewards"][5], "randomHand", true);
         },
         "row 5"},
        {"journey", "journey_two_pets",
         [](auto& j) {
             GiveOnly(j["freeRewards"][7], "randomPet", true);
             GiveOnly(j["paidRewards"][7], "randomPet", true);
         },
         "row 7"},
        {"journey", "journey_uneven", [](auto& j) { j["paidRewards"].erase(14); }, "equally long"},
        {"journey", "journey_short",
         [](auto& j) {
             // Both lists lose a row, so they stay equally long and only the minimum length is
             // broken.
             j["freeRewards"].erase(14);
             j["paidRewards"].erase(14);
         },
         "at least 15"},
        {"journey", "journey_first_keys", [](auto& j) { GiveOnly(j["freeRewards"][0], "keys", 1); }, "coins only"},
        {"journey", "journey_index_out_of_place", [](auto& j) { j["freeRewards"][4]["index"] = 9; }, "position"},
        {"rewards", "calendar_six_days", [](auto& j) { j["dailyRewards"].erase(6); }, "exactly seven days"},
        {"rewards", "calendar_eight_days",
         [](auto& j) {
             // Day 8 continues the numbering, leaving the count as the broken rule.
             j["dailyRewards"].push_back({{"loopDay", 8}, {"keys", 1}});
         },
         "exactly seven days"},
        {"rewards", "calendar_out_of_order", [](auto& j) { j["dailyRewards"][2]["loopDay"] = 5; }, "1 to N"},
        {"rewards", "calendar_first_day_zuvadar", [](auto& j) { j["dailyRewards"][0]["zuvadar"] = 1; },
         "day 1 gives coins only"},
        {"rewards", "iteration_of_four", [](auto& j) { j["progressRewardsIterations"][0]["rewards"].erase(4); },
         "exactly five"},
        {"rewards", "iteration_same_day",
         [](auto& j) { j["progressRewardsIterations"][0]["rewards"][3]["gameDay"] = 5; }, "distinct days"},
        {"rewards", "iteration_falling_days",
         [](auto& j) {
             // Day 5 is followed directly by day 3, so the order falls.
             j["progressRewardsIterations"][0]["rewards"][1]["gameDay"] = 5;
             j["progressRewardsIterations"][0]["rewards"][2]["gameDay"] = 3;
         },
         "rising"},
        {"rewards", "no_iterations", [](auto& j) { j["progressRewardsIterations"] = nlohmann::json::array(); },
         "at least one iteration"},
        {"rewards", "ladder_of_four", [](auto& j) { j["dailyLadderRewards"].erase(4); }, "five steps"},
    };
    for (const Case& test : broken) {
        SCOPED_TRACE(test.name);
        // Stays outside the try block, so a failure to prepare the file is not mistaken for a
        // refusal.
        const std::string path = Write(test.table, test.name, test.patch);
        // The root set in SetUp has to survive this call, since the path is resolved against it.
        Content::Reset();
        try {
            Content::LoadAsset(path);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << path << " loaded";
        } catch (const engine::ContentError& error) {
            const std::string what = error.what();
            // The case name is also the file's name, so finding it shows that the error points at
            // the right file.
            EXPECT_NE(what.find(test.name), std::string::npos) << what;
            // Guards against a table being refused for some other reason than the rule its patch
            // breaks.
            EXPECT_NE(what.find(test.message), std::string::npos) << what;
        }
    }
    // The good tables themselves load, as the test writes them.
    for (const char* table : {"journey", "rewards"}) {
        // An empty patch takes the same parse and write path as the broken cases, showing that the
        // rewriting itself does not cause the refusals.
        const std::string path = Write(table, fmt::format("{}_unpatched", table), [](nlohmann::json&) {});
        Content::Reset();
        EXPECT_NO_THROW(Content::LoadAsset(path)) << path;
    }
}

}  // namespace
}  // namespace metagame
