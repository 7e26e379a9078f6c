// The journey in the running game: a player reaching the fifth level is led by the tutorial's markers to the first
// reward and pays it once; then, as the clock moves on, each reward opens in its turn and, however fast its row is
// tapped twice, pays once, until the fifteenth ends the track and it starts over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "game_fixture.h"
#include "metagame/rewards/rewards_config.h"

namespace play::testing {
namespace {

class JourneyPlayTest : public GameTest {
protected:
    /// The tutorial's level, and a wait for its start, which judges the level three seconds after the game came in.
    void ReachTheJourneyTutorial() {
        Run("level 5");
        Run("wait 4");
    }
};

/// The analytics events of a journal, by name.
std::vector<Json> Events(const Json& journal, const std::string& name) {
    std::vector<Json> found;
    for (const Json& entry : journal) {
        if (entry["kind"] == "analytics" && entry["name"] == "LogEvent" && entry["data"]["name"] == name)
            found.push_back(entry["data"]);
    }
    return found;
}

TEST_F(JourneyPlayTest, ANewPlayerIsLedToTheFirstRewardAtTheFifthLevel) {
    ReachTheJourneyTutorial();
    const int64_t coins = Run("state")["record"]["SoftCurrency"].get<int64_t>();
    Run("lobby");
    const Json record = Run("state")["record"];
    const Json journey = record["JourneyRewardsProgress"];
    EXPECT_EQ(journey["Activated"], true);
    EXPECT_EQ(journey["CollectedFreeRewards"], Json::array({0}));
    EXPECT_EQ(journey["CurrentRewardIndex"], 1);
    const auto table = engine::Content::Load<metagame::JourneyRewardsConfig>("config/rewards/journey_rewards");
    EXPECT_EQ(record["SoftCurrency"].get<int64_t>(), coins + table->FreeRewards()[0].SoftCurrency);
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(Events(journal, "Journey_tutorial_start").size(), 1u);
    const std::vector<Json> finished = Events(journal, "Journey_tutorial_finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["parameters"][1], Json::array({"time_activation", "12:00"}));
    EXPECT_EQ(Events(journal, "Journey_get_reward").size(), 1u);
    EXPECT_FALSE(TextVisible("JOURNEY")) << "the bot closed the popup the tutorial left open";
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(JourneyPlayTest, EachRewardOpensInItsTurnAndPaysOnceHoweverFastItsRowIsTapped) {
    ReachTheJourneyTutorial();
    Run("lobby");
    const auto table = engine::Content::Load<metagame::JourneyRewardsConfig>("config/rewards/journey_rewards");
    const auto& free = table->FreeRewards();
    const auto prices = engine::Content::Load<metagame::RewardsConfig>("config/rewards/rewards_config");
    Json record = Run("state")["record"];
    int64_t coins = record["SoftCurrency"].get<int64_t>();
    int64_t zuvadar = record["Zuvadar"].get<int64_t>();
    int64_t keys = record["Keys"].get<int64_t>();
    for (size_t index = 1; index < free.size(); ++index) {
        SCOPED_TRACE("reward " + std::to_string(index + 1));
        // Not yet: the row takes no tap before its wait is over.
        Run("tap JourneyButton");
        Run("wait 0.5");
        EXPECT_FALSE(Pressable("JourneyCell"));
        Run("clock " + std::to_string(free[index].TimerInMinutes * 60 + 1));
        Run("wait 0.5");
        const Json cell = PressableButton("JourneyCell");
        ASSERT_FALSE(cell.is_null()) << "the row opened when its wait was over";
        const std::string at = std::to_string(cell["x"].get<double>()) + " " + std::to_string(cell["y"].get<double>());
        for (int tap = 0; tap < 2; ++tap) {
            Run("down 0 " + at);
            Run("up 0");
        }
        Run("lobby");
        record = Run("state")["record"];
        if (index + 1 < free.size()) {
            EXPECT_EQ(record["JourneyRewardsProgress"]["CurrentRewardIndex"], static_cast<int>(index) + 1);
            EXPECT_EQ(record["JourneyRewardsProgress"]["CollectedFreeRewards"].size(), index + 1);
        }
        // Coins come only from the row: its own amount, or for a skin or pet row nothing or the price its draw falls
        // back to once nothing is left to unlock. Paid twice, either is off.
        const int64_t paid = record["SoftCurrency"].get<int64_t>() - coins;
        if (free[index].SoftCurrency > 0) {
            EXPECT_EQ(paid, free[index].SoftCurrency);
        } else {
            const int64_t fallback = free[index].RandomPet ? prices->PetSoftCurrencyPrice()
                                     : free[index].RandomSkin || free[index].RandomHand
                                         ? prices->SkinSoftCurrencyPrice()
                                         : 0;
            EXPECT_TRUE(paid == 0 || paid == fallback) << paid << " coins";
        }
        coins += paid;
        zuvadar += free[index].Zuvadar;
        keys += free[index].Keys;
        EXPECT_EQ(record["Zuvadar"].get<int64_t>(), zuvadar);
        EXPECT_EQ(record["Keys"].get<int64_t>(), keys);
    }
    // The fifteenth ends the track: it starts over at its first reward.
    EXPECT_EQ(record["JourneyRewardsProgress"]["CurrentRewardIndex"], 0);
    EXPECT_EQ(record["JourneyRewardsProgress"]["CollectedFreeRewards"], Json::array());
    EXPECT_EQ(Events(Run("journal")["entries"], "Journey_get_reward").size(), free.size());
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

}  // namespace
}  // namespace play::testing
