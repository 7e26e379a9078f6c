// The debug panel's entries driven by the playtest driver's `debug` command, through the same list the panel shows:
// a level killed and won, coins added, a day moved forward that opens the next day of the daily bonus, and the
// advertisement service's debugger opened and closed.
#include <gtest/gtest.h>

#include <string>

#include "foundation/profile/player_profile.h"
#include "game_fixture.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

class DebugPlayTest : public GameTest {
protected:
    /// Whether a visible text contains `part`.
    bool Shows(const std::string& part) {
        const Json screen = Run("screen");
        for (const Json& text : screen["texts"]) {
            if (text.get<std::string>().find(part) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(DebugPlayTest, EntriesKillTheStopsRobotsWinTheLevelAddCoinsAndOpenTheNextDailyBonusDay) {
    StartOnTheSecondLevel();
    Run("lobby");
    Run("tap PLAY");
    Run("wait 4");
    ASSERT_FALSE(Run("state")["level"]["enemies"].empty()) << "the first stop's robots came";
    Run("debug KillEnemies");
    Run("wait 1");
    EXPECT_TRUE(Run("state")["level"]["enemies"].empty());
    Run("debug WinLevel");
    Run("lobby");
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 2) << "the second level was won";

    const int64_t coins = PlayerProfile::SoftCurrency();
    Run("debug AddTenThousandsSoftCurrency");
    Run("debug RemoveThousandSoftCurrency");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 9000);

    // The daily bonus before its level, as the daily bonus test opens it: today's day is taken after the start.
    PlayerProfile::SetDailyRewardsActivated(true);
    Run("pause");
    Start();
    Run("wait 4");
    Run("lobby");
    ASSERT_EQ(PlayerProfile::CollectedDailyRewardsLoopDays(), (std::vector<int32_t>{1}));

    EXPECT_EQ(Run("debug ForwardDays 1")["value"], "1");
    Run("debug MoveTimeForwardDays");
    EXPECT_EQ(PlayerProfile::DailyRewardsLoopDay(), 2);
    Run("tap DailyBonusButton");
    Run("wait 1");
    EXPECT_TRUE(TextVisible("DAILY BONUS"));
    Run("lobby");
    EXPECT_EQ(PlayerProfile::CollectedDailyRewardsLoopDays(), (std::vector<int32_t>{1, 2}));

    // The advertisement service's debugger lists the units the game loaded, over everything, until it is closed.
    Run("debug ShowMediationDebugger");
    Run("wait 0.5");
    EXPECT_TRUE(Shows("Mediation debugger"));
    EXPECT_TRUE(Shows("InterstitialAndroidAdUnit: loaded"));
    Run("tap CloseMediationDebugger");
    Run("wait 0.5");
    EXPECT_FALSE(Shows("Mediation debugger"));

    EXPECT_FALSE(Answer("debug NoSuchEntry")["ok"]);
    EXPECT_FALSE(Answer("debug LevelToGo ten")["ok"]);
    EXPECT_FALSE(Answer("debug WinLevel 1")["ok"]);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace play::testing
