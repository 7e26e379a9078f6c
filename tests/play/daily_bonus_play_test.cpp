// The daily bonus popup opens by itself after a start while the bonus is active and something waits, and the
// playtest bot passes it as a player would: it takes the days, opens the chest that can be opened and closes it.
#include <gtest/gtest.h>

#include "foundation/profile/player_profile.h"
#include "game_fixture.h"

namespace play::testing {
namespace {

using foundation::PlayerProfile;

class DailyBonusPlayTest : public GameTest {};

TEST_F(DailyBonusPlayTest, TheBotTakesTheDayAndTheChestAndClosesThePopupThatOpensAfterAStart) {
    // The first level starts by itself; the popup opens in the lobby of the next.
    StartOnTheSecondLevel();
    Run("lobby");
    Run("wait 4");
    EXPECT_FALSE(TextVisible("DAILY BONUS")) << "the bonus is not active yet";
    PlayerProfile::SetDailyRewardsActivated(true);
    PlayerProfile::SetProgressRewardsActivated(true);
    Run("pause");
    Start();

    Run("wait 4");
    EXPECT_TRUE(TextVisible("DAILY BONUS")) << "day 1 and the first chest wait";
    Run("lobby");
    Run("wait 1");

    EXPECT_FALSE(TextVisible("DAILY BONUS"));
    EXPECT_EQ(PlayerProfile::CollectedDailyRewardsLoopDays(), (std::vector<int32_t>{1}));
    EXPECT_EQ(PlayerProfile::CollectedProgressRewardsDays().size(), 1u);
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace play::testing
