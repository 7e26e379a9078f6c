// The playtest protocol as a script sees it: one line of JSON per command with "ok" and the answer's keys, errors
// that name the fault, taps that find buttons by name or text through hit testing, and a wall clock that moves
// both ways.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "game_fixture.h"
#include "playtest/driver.h"

namespace {

using Json = nlohmann::json;

// Longer than the start cover's minimum time plus its fade.
constexpr double kCoverSeconds = 3;
// Equals 86400; the clock test adds one such day and then takes off two, so it ends a day before
// its start.
constexpr double kDaySeconds = 24 * 60 * 60;

using PlaytestProtocolTest = play::testing::GameTest;

/// One command line, whether it is ok, and the keys its answer carries.
struct Row {
    // Only a borrowed pointer, so the text behind it must outlive the row; the literals in the
    // table do, and a composed command needs a named string.
    const char* command;
    bool ok;
    // Keys that must be present; further keys in the answer are not a failure, and an empty list
    // checks none.
    std::vector<const char*> keys;
};

// All rows run in order within one test, so earlier commands shape the state that later ones meet:
// touch 0 goes down, moves and lifts over three rows, "resume" follows "pause", and "clock -3600"
// takes back "clock 3600".
TEST_F(PlaytestProtocolTest, EachCommandAnswersOkWithItsKeysOrAnError) {
    const std::string shot = (_folder / "shot.png").string();
    // Kept in a variable of its own because its row stores the result of c_str(), which would
    // dangle if the string were a temporary.
    const std::string shotCommand = "shot " + shot;
    const std::vector<Row> rows = {
        {"wait 0.5", true, {}},
        {"wait 0", true, {}},
        {"wait", false, {}},
        {"wait -1", false, {}},
        {"wait abc", false, {}},
        {"wait 1.5s", false, {}},
        {"wait nan", false, {}},
        {"wait inf", false, {}},
        {"wait 1e9", false, {}},  // beyond the cap: every command ends in bounded game time
        {"wait 1 2", false, {}},
        {"screen", true, {"texts", "buttons"}},
        {"state", true, {"record", "level", "errors", "objects"}},
        {"lobby", true, {}},
        {"lobby now", false, {}},
        {"level 2", true, {}},
        {"level 0", false, {}},
        {"level two", false, {}},
        {"level", false, {}},
        {"equip FireHand IceHand", true, {}},
        {"equip NoSuchHand IceHand", false, {}},
        {"equip FireHand", false, {}},
        {"pet Pet_3", true, {}},
        {"pet NoSuchPet", false, {}},
        {"pet", false, {}},
        {"play 0", false, {}},
        {"play 101", false, {}},  // beyond the cap: every command ends in bounded game time
        {"play", false, {}},
        {"fight 1", false, {}},
        {"journal", true, {"entries"}},
        {"down 0 0.5 0.5", true, {}},
        {"move 0 0.6 0.4", true, {}},
        {"up 0", true, {}},
        {"down 1 0.5", false, {}},
        {"down x 0.5 0.5", false, {}},
        {"down 1.5 0.5 0.5", false, {}},
        {"move 0 1.2 0.5", false, {}},
        {"up", false, {}},
        {"tap 0.5 0.5", true, {}},
        {"tap .5 .5", true, {}},
        {"tap 1.5 0.5", false, {}},
        {"tap 0.5 -0.1", false, {}},
        {"tap 0.5", false, {}},
        {"tap NoSuchButtonAnywhere", false, {}},
        {"tap", false, {}},
        {"pause", true, {}},
        {"resume", true, {}},
        {"clock 3600", true, {}},
        {"clock -3600", true, {}},
        {"clock", false, {}},
        {"clock soon", false, {}},
        {"until", false, {}},
        {"shot", false, {}},
        {shotCommand.c_str(), true, {"triangles", "drawCalls"}},
        {"frobnicate", false, {}},
        {"WAIT 1", false, {}},
        {"   ", false, {}},
    };
    for (const Row& row : rows) {
        const Json answer = Answer(row.command);
        EXPECT_EQ(answer["ok"], row.ok) << row.command << ": " << answer.dump();
        if (row.ok) {
            EXPECT_FALSE(answer.contains("error")) << row.command;
        } else {
            // Stops the test when the key is missing, since the next line indexes a const Json,
            // which is undefined for an absent key.
            ASSERT_TRUE(answer.contains("error")) << row.command;
            // The type is tested first because get<std::string>() throws on a value that is not a
            // string.
            EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty()) << row.command;
        }
        for (const char* key : row.keys)
            EXPECT_TRUE(answer.contains(key)) << row.command << " lacks " << key << ": " << answer.dump();
    }
    // An ok answer alone does not prove that the picture reached the disk.
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(_driver->AllOk()) << "a failed command must make the run fail";
}

// Each command's effect is read back through a single "state" at the end, so this also shows that
// loading the level keeps the hands and the pet chosen before it.
TEST_F(PlaytestProtocolTest, SetUpCommandsMoveTheRecordAndTheStateShowsTheLevel) {
    Run("equip FireHand IceHand");
    Run("pet Pet_3");
    Run("level 2");
    const Json state = Run("state");
    EXPECT_EQ(state["record"]["SelectedLeftHandId"], "FireHand");
    EXPECT_EQ(state["record"]["SelectedRightHandId"], "IceHand");
    for (const char* id : {"FireHand", "IceHand"}) {
        // Bound by reference so that begin() and end() below belong to the same array.
        const Json& unlocked = state["record"]["UnlockedHandsIds"];
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), id), unlocked.end()) << id;
    }
    EXPECT_EQ(state["record"]["SelectedPetId"], "Pet_3");
    EXPECT_EQ(state["level"]["pet"]["id"], "Pet_3");
    EXPECT_EQ(state["level"]["pet"]["stunned"], false);
    EXPECT_EQ(state["level"]["number"], 2);
    EXPECT_EQ(state["level"]["progress"], 0);
    // Without this, an empty list would skip the loop below and the test would pass with no robot
    // checked.
    ASSERT_FALSE(state["level"]["enemies"].empty()) << "the first stop's robots are not listed";
    for (const Json& enemy : state["level"]["enemies"]) {
        EXPECT_GT(enemy["health"].get<float>(), 0);
        // Both bounds are strict: 0.5 passes, while exactly 0 or 1 counts as the edge of the view
        // and fails.
        for (const Json& fraction : enemy["view"])
            EXPECT_TRUE(fraction.get<float>() > 0 && fraction.get<float>() < 1) << enemy.dump();
    }
}

TEST_F(PlaytestProtocolTest, ErrorsNameTheFault) {
    // find() gives npos when the word is absent, so each line demands that the offending word
    // itself be quoted in the error.
    EXPECT_NE(Answer("frobnicate")["error"].get<std::string>().find("frobnicate"), std::string::npos);
    EXPECT_NE(Answer("wait abc")["error"].get<std::string>().find("abc"), std::string::npos);
    EXPECT_NE(Answer("tap Nowhere")["error"].get<std::string>().find("Nowhere"), std::string::npos);
}

// Measured in unscaled game time around the one command, so giving up more than 0.1 seconds early
// fails just as giving up late does.
TEST_F(PlaytestProtocolTest, UntilGivesUpAfterItsLimitOfGameTime) {
    const double before = engine::Time::UnscaledTime();
    const Json answer = Answer("until a text no screen ever shows");
    EXPECT_EQ(answer["ok"], false);
    EXPECT_NEAR(engine::Time::UnscaledTime() - before, playtest::Driver::kUntilLimitSeconds, 0.1);
}

TEST_F(PlaytestProtocolTest, TapByNameOrTextPressesTheLobbysPlayButton) {
    for (const char* label : {"Play", "PLAY"}) {
        SCOPED_TRACE(label);
        // Each label needs a new start, because a successful tap in the first round has already
        // left the lobby.
        StartAfresh();
        StartOnTheSecondLevel();
        // The cover has to be gone first, or it would take the tap in place of the button.
        Run("wait " + std::to_string(kCoverSeconds));
        // Proves that the text was there to begin with; otherwise its absence after the tap would
        // say nothing.
        ASSERT_TRUE(TextVisible("TAP TO PLAY"));
        EXPECT_EQ(Answer(std::string("tap ") + label)["ok"], true);
        Run("wait 1");
        EXPECT_FALSE(TextVisible("TAP TO PLAY")) << "the tap did not reach the PLAY button";
    }
}

TEST_F(PlaytestProtocolTest, TapOnACoveredButtonFindsNothing) {
    // A tenth of a second is far shorter than kCoverSeconds, so the cover is still up when the tap
    // comes.
    Run("wait 0.1");
    EXPECT_EQ(Answer("tap Play")["ok"], false) << "the start cover must keep a finger off the lobby";
}

TEST_F(PlaytestProtocolTest, ClockMovesTheWallClockBothWays) {
    const double start = engine::Time::WallNow();
    Run("clock " + std::to_string(kDaySeconds));
    EXPECT_NEAR(engine::Time::WallNow() - start, kDaySeconds, 1);
    // Shifts add up: +86400 and then -172800 leave the clock 86400 seconds before the start, with
    // a second of slack for time passing meanwhile.
    Run("clock " + std::to_string(-2 * kDaySeconds));
    EXPECT_NEAR(engine::Time::WallNow() - start, -kDaySeconds, 1);
}

TEST_F(PlaytestProtocolTest, JournalHoldsEntriesSinceTheLastCall) {
    StartOnTheSecondLevel();
    Run("wait " + std::to_string(kCoverSeconds));
    Run("tap Play");
    // Copied out of the temporary answer, so the entries stay valid after this line; at() throws
    // if the key is missing.
    const Json entries = Run("journal").at("entries");
    ASSERT_FALSE(entries.empty()) << "starting and tapping left no trace";
    for (const Json& entry : entries) {
        for (const char* key : {"time", "kind", "name", "data"})
            EXPECT_TRUE(entry.contains(key)) << entry.dump();
        EXPECT_TRUE(entry["time"].is_number()) << entry.dump();
    }
    // Nothing runs between the two calls, so the second must answer with an empty array; a null or
    // missing value would not compare equal.
    EXPECT_EQ(Run("journal")["entries"], Json::array()) << "entries came back twice";
}

}  // namespace
