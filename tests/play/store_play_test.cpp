// The store in the running game: the journey's pass is bought through the test purchase sheet and opens the paid
// column; a game stopped at any moment of the purchase has the pass after it starts again, paid once; and with the
// network away the game starts and plays without the store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game_fixture.h"

namespace play::testing {
namespace {

class StorePlayTest : public GameTest {
protected:
    /// The journey popup, opened from the lobby of the fifth level after its tutorial.
    void OpenTheJourney() {
        Run("level 5");
        Run("wait 4");
        Run("lobby");
        Run("tap JourneyButton");
        Run("wait 0.5");
    }
    /// Taps the journey's buy button and the sheet's BUY.
    void BuyThePass() {
        ASSERT_TRUE(Pressable("BuyPass")) << "the journey offers its pass";
        Run("tap BuyPass");
        Run("wait 0.3");
        ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
        ASSERT_TRUE(TextVisible("Journey Pass"));
        ASSERT_TRUE(TextVisible("$3.99"));
        Run("tap BUY");
    }
    bool HasPass() {
        const Json record = Run("state")["record"];
        const Json& entitlements = record["Entitlements"];
        const bool entitled = std::find(entitlements.begin(), entitlements.end(), "journey_pass") != entitlements.end();
        return entitled && record["JourneyRewardsProgress"]["HasJourneyPass"] == true;
    }
};

TEST_F(StorePlayTest, TheJourneyPassIsBoughtThroughTheTestSheet) {
    OpenTheJourney();
    BuyThePass();
    Run("wait 0.5");
    EXPECT_FALSE(TextVisible("Test purchase: no money is taken"));
    EXPECT_TRUE(HasPass());
    EXPECT_FALSE(Pressable("BuyPass")) << "a held pass is not offered again";
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "PurchaseCompleted"), 1);
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(StorePlayTest, ACancelledSheetLeavesThePassOnOffer) {
    OpenTheJourney();
    ASSERT_TRUE(Pressable("BuyPass"));
    Run("tap BuyPass");
    Run("wait 0.3");
    Run("tap CANCEL");
    Run("wait 0.5");
    EXPECT_FALSE(HasPass());
    EXPECT_TRUE(Pressable("BuyPass"));
}

TEST_F(StorePlayTest, AGameStoppedAtAnyMomentOfThePurchaseHasThePassOnceItStartsAgain) {
    for (const char* wait : {"", "wait 0.02", "wait 0.04", "wait 1"}) {
        SCOPED_TRACE(std::string("stopped after \"") + wait + "\"");
        // A new player each time, on the folder that Start goes back to.
        _driver.reset();
        std::filesystem::remove_all(_folder / "data");
        Start();
        OpenTheJourney();
        BuyThePass();
        if (*wait)
            Run(wait);
        Start();
        Run("lobby");
        Run("wait 1");
        EXPECT_TRUE(HasPass());
        const Json journal = Run("journal")["entries"];
        EXPECT_LE(CountHub(journal, "PurchaseCompleted"), 1);
        EXPECT_EQ(Run("state")["errors"], Json::array());
    }
}

TEST_F(StorePlayTest, OfflineTheGameStartsAndPlaysWithoutTheStore) {
    StartWithServices({{"online", false}});
    Run("play 1");
    OpenTheJourney();
    EXPECT_FALSE(Pressable("BuyPass")) << "nothing is offered while the store is away";
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

}  // namespace
}  // namespace play::testing
