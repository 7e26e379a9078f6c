// The shipped reward tables load and keep the rules the views and the journey's bookkeeping rely on; a table that
// breaks one is refused at load with its file named.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "metagame/rewards/rewards_config.h"

namespace metagame {
namespace {

using engine::Content;

class RewardsConfigContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterAsset<RewardsConfig>("RewardsConfig");
        Content::RegisterAsset<JourneyRewardsConfig>("JourneyRewardsConfig");
        Content::Reset();
    }
    void TearDown() override { Content::Reset(); }
};

TEST_F(RewardsConfigContentTest, TheShippedTablesGiveAWeekOfDailyRewardsAndAJourneyOfSingleRewards) {
    Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
    auto config = Content::Load<RewardsConfig>("config/rewards/rewards_config");
    ASSERT_EQ(config->DailyRewards().size(), 7u);
    EXPECT_EQ(config->DailyLadderRewards().size(), 5u);
    ASSERT_TRUE(config->JourneyRewardsConfig());
    const JourneyRewardsConfig& journey = *config->JourneyRewardsConfig();
    EXPECT_GE(journey.FreeRewards().size(), 15u);

    // A player who comes back daily sees coins in hundreds to low thousands, some keys and Zuvadar, and skins.
    int skinDays = 0;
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
    EXPECT_GE(journey.FreeRewards().back().TimerInMinutes, 120);
}

TEST_F(RewardsConfigContentTest, BrokenTablesAreRefusedWithTheirFileNamed) {
    Content::SetRoot(SCRAPSTORM_TEST_DATA_DIR "/content/broken_rewards");
    struct Case {
        const char* path;
        const char* message;
    };
    const std::vector<Case> broken = {
        {"config/journey_two_parts", "exactly one thing"},
        {"config/journey_skin_and_hand", "row 5"},
        {"config/journey_two_pets", "row 7"},
        {"config/journey_uneven", "equally long"},
        {"config/journey_short", "at least 15"},
        {"config/journey_first_keys", "coins only"},
        {"config/journey_index_out_of_place", "position"},
        {"config/calendar_out_of_order", "1 to N"},
        {"config/calendar_first_day_zuvadar", "day 1 gives coins only"},
        {"config/iteration_of_four", "exactly five"},
        {"config/iteration_same_day", "distinct days"},
        {"config/iteration_falling_days", "rising"},
        {"config/no_iterations", "at least one iteration"},
        {"config/ladder_of_four", "five steps"},
    };
    for (const Case& test : broken) {
        Content::Reset();
        try {
            Content::LoadAsset(test.path);
            ADD_FAILURE() << test.path << " loaded";
        } catch (const engine::ContentError& error) {
            const std::string what = error.what();
            const std::string file = std::string(test.path).substr(std::string("config/").size());
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(test.message), std::string::npos) << what;
        }
    }
    for (const char* path : {"config/journey", "config/rewards"}) {
        Content::Reset();
        EXPECT_NO_THROW(Content::LoadAsset(path)) << path;
    }
}

}  // namespace
}  // namespace metagame
