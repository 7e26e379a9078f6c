// The kill leaderboard: the player's place at the first showing and after reaching the top, the climb held to one
// place a kill and to the top, the climb's steps in time, the board a climb leaves (played out or cut short), rows
// kept between showings, and rivals without names.
#include "screens/leaderboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/core/random.h"
#include "engine/render/render_assets.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "gameplay/player/stats_tracker.h"
#include "screens_fixture.h"
#include "test_paths.h"

namespace screens {
namespace {

using foundation::PlayerProfile;
using foundation::testing::SetField;

// Turns the climb's times in seconds into frames; it must match the frame length RunFrames uses,
// or every time checked below shifts.
constexpr int kFramesPerSecond = 60;

// Builds the board from the real row template, so these tests depend on the content directory as
// well as on the code.
class LeaderboardTest : public testing::ScreensTest {
protected:
    // The component names have to be registered before MakeBoard loads the row template, which is
    // made of them. The fixed seed makes the random draws the same in each run.
    void SetUp() override {
        ScreensTest::SetUp();
        engine::Tweens::Install();
        engine::Content::SetRoot(SCRAPSTORM_CONTENT_DIR);
        engine::Content::Reset();
        engine::RegisterRenderAssets();
        engine::Content::RegisterComponent<engine::RectTransform>("RectTransform");
        engine::Content::RegisterComponent<engine::Image>("Image");
        engine::Content::RegisterComponent<engine::Text>("Text");
        engine::Content::RegisterComponent<LeaderboardItem>("LeaderboardItem");
        engine::Random::Seed(7);
    }
    // The scene goes first and the content after it, so the rows are gone before the content their
    // template came from is reset.
    void TearDown() override {
        ScreensTest::TearDown();
        engine::Content::Reset();
    }

    /// The board as its template builds it, after a level in which the kill count went from `before` to `after`.
    LeaderboardUI& MakeBoard(int32_t before, int32_t after, bool withNames = true) {
        // Scene managers are found among the loaded scenes, which the persistent one is part of.
        engine::SceneObject& stats = engine::Scenes::Persistent().CreateObject("Stats");
        // The board compares this count with the profile's: 40 before and 60 after means a level
        // with 20 kills. Both must be set before ShowScores.
        stats.AddComponent<gameplay::StatsTracker>().KillingsBeforeLevel = before;
        PlayerProfile::SetKillings(after);
        // Without names the list is left as the asset has it, which is empty in a fresh fixture.
        if (withNames)
            SetField(namesAsset, "names", std::vector<std::string>{"Ann", "Bob", "Cid"});
        engine::SceneObject& object = Inactive("Board");
        object.AddComponent<engine::RectTransform>().SetSizeDelta({900, 460});
        engine::SceneObject& bottom = object.CreateChild("Bottom");
        auto& bottomRect = bottom.AddComponent<engine::RectTransform>();
        bottomRect.SetAnchoredPosition({0, 40});
        LeaderboardUI& board = object.AddComponent<LeaderboardUI>();
        SetField(board, "config", engine::Ref<LeaderboardConfig>(&config));
        SetField(board, "playersNames", engine::Ref<PlayersNames>(&namesAsset));
        SetField(board, "itemsParent",
                 engine::Ref<engine::RectTransform>(object.GetComponent<engine::RectTransform>()));
        SetField(board, "itemPrefab", engine::Content::LoadTemplate("screens/results/leaderboard_item"));
        SetField(board, "bottomPoint", engine::Ref<engine::RectTransform>(&bottomRect));
        // Activation comes last, when the config, the names, the template and the bottom point are
        // all in place.
        object.SetActive(true);
        return board;
    }
    // The cast drops a part of a frame, so 3.5 s runs 210 frames. Times that must add up exactly
    // go through the test's own running frame count instead.
    static void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }

    /// The board reads as a ranking: from the top row down the places rise by one, the player's row among them
    /// at its final place and kills, each row one pitch under the one before.
    static void ExpectRanked(LeaderboardUI& board) {
        const auto& items = board.Items();
        // PlayerItemId is an index into Items, not a place in the ranking.
        const LeaderboardItem& player = *items[static_cast<size_t>(board.PlayerItemId())];
        EXPECT_EQ(player.Place(), board.FinalPlace());
        EXPECT_EQ(player.Score(), PlayerProfile::Killings());
        EXPECT_EQ(player.Nickname(), "Player");
        // Rows that are switched off are left out: near the top there are fewer rivals ahead than
        // rows to hold them.
        std::vector<const LeaderboardItem*> shown;
        for (const auto& item : items) {
            if (item->Owner().IsActiveSelf())
                shown.push_back(&*item);
        }
        // After a climb the order in Items no longer matches the order on screen, so the rows are
        // sorted by height, the highest first.
        std::sort(shown.begin(), shown.end(), [](const LeaderboardItem* a, const LeaderboardItem* b) {
            return a->RectTransform().AnchoredPosition().y > b->RectTransform().AnchoredPosition().y;
        });
        for (size_t i = 1; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->Place(), shown[i - 1]->Place() + 1) << "row " << i;
            EXPECT_NEAR(
                shown[i - 1]->RectTransform().AnchoredPosition().y - shown[i]->RectTransform().AnchoredPosition().y,
                board.Pitch(), 0.01f)
                << "row " << i;
            EXPECT_GE(shown[i]->Place(), 1);
            EXPECT_EQ(shown[i]->Owner().LocalScale(), engine::Vec3(1));
        }
        // FinalPlace plus the boost is the place the climb started from, and the first row stood
        // PlayerItemId places above that. From 300 with index 22 the top row shows 278; from 5 the
        // sum is -17, so the top row shows 1.
        EXPECT_EQ(shown.front()->Place(),
                  std::max(1, board.FinalPlace() - board.PlayerItemId() + board.CurrentPlayerBoost()));
    }

    // The tests never change it, so the board runs on the config's default values, and the times
    // and ranges expected here hold for those defaults.
    LeaderboardConfig config;
    PlayersNames namesAsset;
};

// The start and the boost may be drawn at random, so each case is shown under eight seeds and
// checked against ranges. The exact relations, such as final place equals start minus boost, must
// hold for every draw.
TEST_F(LeaderboardTest, EachShowingClimbsAtMostOnePlaceAKillAndNeverAboveTheTop) {
    struct Case {
        int32_t savedPlace;  // 0: never shown
        int32_t killsBefore, killsAfter;
        int32_t lowestStart, highestStart;  // where the climb starts
        // The boost is held by both the kills and the places left: from place 5 with nine kills it
        // is 3 or 4, ending at place 2 or 1, and with two kills it cannot pass 2.
        int32_t leastBoost, mostBoost;
    };
    const Case cases[] = {
        {0, 10, 30, 1500, 1500, 3, 9},  // the first showing starts at 1500
        {0, 10, 10, 1500, 1500, 0, 0},  // a level without kills: no climb
        {200, 10, 12, 200, 200, 2, 2},  // two kills, two places
        {5, 0, 9, 5, 5, 3, 4},          // near the top: to place 1 or 2
        {1, 0, 50, 26, 99, 3, 9},       // back into the field from the top
    };
    for (const Case& c : cases) {
        for (int showing = 0; showing < 8; ++showing) {
            SetUp();
            SCOPED_TRACE(::testing::Message() << "from place " << c.savedPlace << ", showing " << showing);
            // Has to follow SetUp, which seeds the generator with 7 and would make all eight
            // showings alike.
            engine::Random::Seed(static_cast<uint64_t>(100 + showing));
            PlayerProfile::SetPlaceInLeaderboard(c.savedPlace);
            LeaderboardUI& board = MakeBoard(c.killsBefore, c.killsAfter);
            board.ShowScores();
            EXPECT_GE(board.StartPlace(), c.lowestStart);
            EXPECT_LE(board.StartPlace(), c.highestStart);
            EXPECT_GE(board.CurrentPlayerBoost(), c.leastBoost);
            EXPECT_LE(board.CurrentPlayerBoost(), c.mostBoost);
            EXPECT_EQ(board.FinalPlace(), board.StartPlace() - board.CurrentPlayerBoost());
            // The new place is saved as soon as the showing starts, so leaving during the climb
            // does not lose it.
            EXPECT_EQ(PlayerProfile::PlaceInLeaderboard(), board.FinalPlace());
            EXPECT_EQ(board.IsAnimating(), c.killsBefore != c.killsAfter);
            // The climb ends at 3.15 s, so by 3.5 s the board must be at rest.
            RunSeconds(3.5f);
            EXPECT_FALSE(board.IsAnimating());
            ExpectRanked(board);
            TearDown();
        }
    }
}

// A climb cut short must leave the same board as one played to its end. The cuts fall before the
// first frame, while the row is enlarged, during the count and first slide, during the second
// slide, while shrinking and long after the end.
TEST_F(LeaderboardTest, TheClimbLeavesTheOvertakenRowsUnderThePlayerWhetherPlayedOutOrCutShort) {
    for (float cutAfter : {0.0f, 0.9f, 1.6f, 2.3f, 2.9f, 10.0f}) {
        SetUp();
        SCOPED_TRACE(cutAfter);
        PlayerProfile::SetPlaceInLeaderboard(300);
        LeaderboardUI& board = MakeBoard(40, 60);
        board.ShowScores();
        const int32_t boost = board.CurrentPlayerBoost();
        ASSERT_GT(boost, 0);
        const auto& items = board.Items();
        const int32_t player = board.PlayerItemId();
        // Copied before the climb, so the later comparison shows that the same rival moved rather
        // than the row being filled anew.
        const std::string nearestRival = items[static_cast<size_t>(player - 1)]->Nickname();
        const int32_t nearestScore = items[static_cast<size_t>(player - 1)]->Score();
        RunSeconds(cutAfter);
        // Hiding the board (its stage going away) cuts the climb short.
        board.Owner().SetActive(false);
        // No frame runs after the board comes back, so the finished layout has to be there
        // already.
        board.Owner().SetActive(true);
        ExpectRanked(board);
        // The rival that stood right above the player now stands `boost` rows under it, at the player's old place.
        const LeaderboardItem& rival = *items[static_cast<size_t>(player - 1)];
        EXPECT_EQ(rival.Nickname(), nearestRival);
        EXPECT_EQ(rival.Score(), nearestScore);
        // With a boost of 3 from place 300 the player ends at 297 and this rival goes from 299 to
        // 300, three rows lower.
        EXPECT_EQ(rival.Place(), board.StartPlace());
        EXPECT_NEAR(items[static_cast<size_t>(player)]->RectTransform().AnchoredPosition().y -
                        rival.RectTransform().AnchoredPosition().y,
                    static_cast<float>(boost) * board.Pitch(), 0.01f);
        EXPECT_LT(rival.Score(), PlayerProfile::Killings()) << "an overtaken rival has fewer kills";
        TearDown();
    }
}

// Follows one climb through its phases: growth, count with the first slide, second slide, change
// of places, shrinking. The samples lie a few frames off each phase's boundary, so that rounding
// to whole frames does not decide a check.
TEST_F(LeaderboardTest, TheClimbGrowsThePlayerCountsSlidesTheRowsTwiceThenMovesTheirPlacesAndShrinks) {
    PlayerProfile::SetPlaceInLeaderboard(300);
    LeaderboardUI& board = MakeBoard(40, 60);
    board.ShowScores();
    const int32_t boost = board.CurrentPlayerBoost();
    ASSERT_GE(boost, 3) << "enough places that a half-done count stands between its ends";
    const auto& items = board.Items();
    const int32_t player = board.PlayerItemId();
    const int32_t start = board.StartPlace();
    const int32_t final = board.FinalPlace();
    // With the player at index 22 and a boost of 3, rival is 21, below is 23 and ahead is 18; the
    // rows 19 to 21 are the overtaken ones.
    const int32_t rival = player - 1;          // overtaken
    const int32_t below = player + 1;          // below the player from the start
    const int32_t ahead = player - boost - 1;  // still ahead after the climb
    auto item = [&items](int32_t index) -> const LeaderboardItem& { return *items[static_cast<size_t>(index)]; };
    const LeaderboardItem& row = item(player);
    // Taken before any frame has run, so these are the heights from the layout and every later
    // slide is measured from them.
    std::vector<float> laidOut;
    for (const auto& each : items)
        laidOut.push_back(each->RectTransform().AnchoredPosition().y);
    // How many pitches the row `index` stands below where the layout put it.
    auto pitchesDown = [&](int32_t index) {
        // Heights grow upwards, so a row that has slid down gives a positive number.
        return (laidOut[static_cast<size_t>(index)] - item(index).RectTransform().AnchoredPosition().y) / board.Pitch();
    };
    int frames = 0;
    // Takes the time since the showing began, not a step: after 0.65 s (39 frames), 1.05 s runs
    // only the 24 frames up to 63. The rounding does not add up over the calls, and the times must
    // rise.
    auto at = [&frames](float seconds) {
        const int until = static_cast<int>(std::lround(seconds * kFramesPerSecond));
        RunFrames(until - frames);
        frames = until;
    };
    auto scale = [&row] { return row.Owner().LocalScale().x; };

    at(0.65f);
    EXPECT_EQ(scale(), 1) << "still waiting";
    at(1.05f);
    EXPECT_NEAR(scale(), 1.25f, 1e-4f) << "grown by 1 s";
    at(1.45f);
    EXPECT_EQ(row.Place(), start) << "the count waits for 1.5 s";
    EXPECT_EQ(row.Score(), 40);
    EXPECT_NEAR(pitchesDown(rival), 0, 1e-4f) << "and so do the slides";
    at(1.6f);
    EXPECT_GT(row.Score(), 40) << "counting from 1.5 s";
    at(1.85f);
    EXPECT_LT(row.Place(), start);
    EXPECT_GT(row.Place(), final);
    EXPECT_GT(row.Score(), 40);
    EXPECT_LT(row.Score(), 60);
    // During the first slide all three kinds of row move together, each somewhere between its
    // start and boost pitches.
    for (int32_t index : {rival, below, ahead}) {
        EXPECT_GT(pitchesDown(index), 0.01f) << index;
        EXPECT_LT(pitchesDown(index), static_cast<float>(boost) - 0.01f) << index;
    }
    at(2.25f);
    EXPECT_EQ(row.Place(), final) << "counted by 2.2 s";
    EXPECT_EQ(row.Score(), 60);
    EXPECT_NEAR(pitchesDown(below), static_cast<float>(boost), 1e-3f) << "the first slide ends at 2.2 s";
    EXPECT_NEAR(pitchesDown(ahead), static_cast<float>(boost), 1e-3f);
    EXPECT_GT(pitchesDown(rival), static_cast<float>(boost)) << "the overtaken slide on at once";
    at(2.45f);
    // The rival began one row above the player's row, so with a boost of 3 it slides four pitches
    // to stand three below it. The row under the player slides three and ends one below the rival.
    EXPECT_NEAR(pitchesDown(rival), static_cast<float>(boost + 1), 1e-3f) << "one pitch further, under the player";
    EXPECT_NEAR(pitchesDown(below), static_cast<float>(boost), 1e-3f) << "the rows below stay";
    EXPECT_NEAR(scale(), 1.25f, 1e-4f);
    at(2.8f);
    EXPECT_EQ(item(rival).Place(), start - 1) << "the places wait for 2.85 s";
    EXPECT_EQ(item(below).Place(), start);
    at(2.9f);
    // Both numbers rise by one in the same step: from a start of 300 the rival turns from 299 to
    // 300 and the row below from 300 to 301, which leaves no gap or repeat under the player.
    EXPECT_EQ(item(rival).Place(), start);
    EXPECT_EQ(item(below).Place(), start + 1);
    EXPECT_EQ(item(ahead).Place(), final - 1) << "a row still ahead keeps its place";
    EXPECT_LT(scale(), 1.25f) << "shrinking from 2.85 s";
    EXPECT_GT(scale(), 1);
    at(3.2f);
    EXPECT_NEAR(scale(), 1, 1e-4f) << "back to size by 3.15 s";
    EXPECT_FALSE(board.IsAnimating());
    ExpectRanked(board);
}

// With 25 rows and the player at index 22, two rows follow the player's. The missing names must
// fall back to a word and not fail on an empty list.
TEST_F(LeaderboardTest, RowsAreMadeOnceAndRivalsWithoutNamesAreCalledPlayer) {
    PlayerProfile::SetPlaceInLeaderboard(800);
    LeaderboardUI& board = MakeBoard(3, 8, false);
    board.ShowScores();
    ASSERT_EQ(board.Items().size(), 25u);
    EXPECT_EQ(board.PlayerItemId(), 22);
    for (const auto& item : board.Items())
        EXPECT_EQ(item->Nickname(), "Player");
    const LeaderboardItem* first = &*board.Items().front();
    // Ends the first climb at once, so the second showing starts from a settled board.
    board.CompleteAnimation();
    board.ShowScores();
    EXPECT_EQ(board.Items().size(), 25u);
    // Compares addresses, so rows destroyed and built again would be noticed even if their number
    // stayed the same.
    EXPECT_EQ(&*board.Items().front(), first) << "the rows stay between showings";
    EXPECT_EQ(board.Owner().ChildCount(), 26u) << "the bottom point and the 25 rows";
}

}  // namespace
}  // namespace screens
