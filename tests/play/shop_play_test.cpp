// The offers shop in the running game: the SHOP tab opens it; a coin pack is bought through the test purchase sheet
// and pays once, a cancelled one nothing; no-ads bought takes its button away for good; the free gift comes back an
// hour after it was taken, also when the clock moves while the shop is open; and offline the shop shows the dollar
// prices, sells nothing, and the game plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game_fixture.h"

namespace play::testing {
namespace {

class ShopPlayTest : public GameTest {
protected:
    /// The shop, opened by its tab from the lobby of the second level.
    void OpenTheShop() {
        Run("level 2");
        Run("wait 4");
        Run("lobby");
        Run("tap Shop");
        Run("wait 0.5");
    }
    /// Drags the shop's list up until the button can be pressed, as a finger would.
    bool ScrollTo(const std::string& button) {
        for (int drag = 0; drag < 8 && !Pressable(button); ++drag) {
            Run("down 1 0.5 0.35");
            for (const char* y : {"0.4", "0.45", "0.5", "0.55", "0.6"})
                Run(std::string("move 1 0.5 ") + y);
            Run("up 1");
            Run("wait 0.6");
        }
        return Pressable(button);
    }
    int64_t Coins() { return Run("state")["record"]["SoftCurrency"].get<int64_t>(); }
    bool Owns(const std::string& productId) {
        const Json entitlements = Run("state")["record"]["Entitlements"];
        if (!entitlements.is_array())
            return false;
        for (const Json& id : entitlements) {
            if (id == productId)
                return true;
        }
        return false;
    }
};

TEST_F(ShopPlayTest, TheShopTabOpensTheShopAndACoinPackIsBoughtOnce) {
    OpenTheShop();
    EXPECT_TRUE(TextVisible("SHOP"));
    EXPECT_TRUE(TextVisible("FREE GIFT"));
    const int64_t coins = Coins();
    ASSERT_TRUE(Pressable("CoinsMedium"));
    Run("tap CoinsMedium");
    Run("wait 0.3");
    ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
    EXPECT_TRUE(TextVisible("$4.99"));
    Run("tap BUY");
    Run("wait 2");
    EXPECT_EQ(Coins(), coins + 6000);
    EXPECT_TRUE(TextVisible(std::to_string(coins + 6000))) << "the shop's counter counts up to the new amount";
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "PurchaseCompleted"), 1);
    EXPECT_EQ(CountHub(journal, "TrackIAPShopView"), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ShopPlayTest, ACancelledPackChangesNothing) {
    OpenTheShop();
    const int64_t coins = Coins();
    Run("tap CoinsSmall");
    Run("wait 0.3");
    ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
    Run("tap CANCEL");
    Run("wait 1");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(CountHub(Run("journal")["entries"], "PurchaseCompleted"), 0);
    EXPECT_TRUE(Pressable("CoinsSmall"));
}

TEST_F(ShopPlayTest, NoAdsBoughtTakesItsButtonAwayAlsoAfterARestart) {
    OpenTheShop();
    ASSERT_TRUE(ScrollTo("NoAds"));
    Run("tap NoAds");
    Run("wait 0.3");
    ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
    EXPECT_TRUE(TextVisible("$2.99"));
    Run("tap BUY");
    Run("wait 1");
    EXPECT_TRUE(Owns("no_ads"));
    EXPECT_FALSE(Pressable("NoAds"));
    Start();
    Run("lobby");
    Run("tap Shop");
    Run("wait 0.5");
    EXPECT_FALSE(Find("ScreensCanvas/OffersShop/Root/List/Viewport/Content/NoAds").IsActiveSelf())
        << "no-ads owned has no button at the next start";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ShopPlayTest, TheGiftComesBackAnHourAfterItWasTaken) {
    OpenTheShop();
    const int64_t coins = Coins();
    ASSERT_TRUE(Pressable("GetGift"));
    Run("tap GetGift");
    Run("wait 2.5");
    Run("tap CloseAdvertisement");
    Run("wait 1");
    EXPECT_EQ(Coins(), coins + 500);
    EXPECT_FALSE(Pressable("GetGift"));
    EXPECT_TRUE(TextVisible("Next attempt in\n00:59:56") || TextVisible("Next attempt in\n00:59:57") ||
                TextVisible("Next attempt in\n00:59:58"));
    Run("clock 3000");
    Run("wait 0.1");
    EXPECT_FALSE(Pressable("GetGift"));
    Run("clock 600");
    Run("wait 0.1");
    EXPECT_TRUE(Pressable("GetGift")) << "an hour on, the gift is back";
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(ShopPlayTest, OfflineTheShopShowsDollarPricesSellsNothingAndTheGamePlaysOn) {
    StartWithServices({{"online", false}, {"store", {{"currency", "EUR"}}}});
    OpenTheShop();
    EXPECT_TRUE(TextVisible("$6.99")) << "the catalogue's price stands while the store is away";
    EXPECT_TRUE(TextVisible("$69.90"));
    EXPECT_FALSE(TextVisible("6,99 €"));
    const int64_t coins = Coins();
    Run("tap CoinsMedium");
    Run("wait 1");
    EXPECT_FALSE(TextVisible("Test purchase: no money is taken"));
    EXPECT_EQ(Coins(), coins);
    Run("tap Play");
    Run("fight");
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
