// Every hand of the game wins a level on its own: a new player, with no pet, wears the hand in both slots and the bot
// plays the first rooftop level, whose stops hold robots and nothing else that could fight for it. The hands come
// from the game's list of hand configurations, one case each, named by the hand's id.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "game_fixture.h"
#include "gameplay/hands/player_hands_controller.h"
#include "player_rig.h"
#include "test_paths.h"

namespace play::testing {
namespace {

Json ReadContent(const std::string& path) {
    std::ifstream in(std::string(SCRAPSTORM_CONTENT_DIR) + "/" + path + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
}

/// The ids of the hand configurations in the list's order.
std::vector<std::string> HandIds() {
    std::vector<std::string> ids;
    const Json list = ReadContent("config/hand_config_list");
    for (const Json& path : list["allConfigs"])
        ids.push_back(ReadContent(path.get<std::string>())["id"].get<std::string>());
    return ids;
}

class HandsPlayTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HandsPlayTest, TheBotWinsTheFirstLevelWithOnlyThisHandInBothSlots) {
    const std::string& id = GetParam();
    Run("lobby");
    const Json equip = Answer("equip " + id + " " + id);
    ASSERT_EQ(equip["ok"], true) << equip.dump();
    const Json record = Run("state")["record"];
    EXPECT_EQ(record["SelectedLeftHandId"], id);
    EXPECT_EQ(record["SelectedRightHandId"], id);
    EXPECT_TRUE(record["SelectedPetId"].is_null() || record["SelectedPetId"] == "") << "no pet helps";
    ASSERT_EQ(WornHand(true), id) << "the player's rig has no " << id << " on the left";
    ASSERT_EQ(WornHand(false), id) << "the player's rig has no " << id << " on the right";

    const Json fight = Answer("fight");
    EXPECT_TRUE(fight["ok"] == true && fight["won"] == true) << id << " alone lost the first level: " << fight.dump();
    EXPECT_EQ(Errors(), std::vector<std::string>{}) << id;
}

INSTANTIATE_TEST_SUITE_P(EveryHand, HandsPlayTest, ::testing::ValuesIn(HandIds()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace play::testing
