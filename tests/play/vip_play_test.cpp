// VIP and no-ads in the running game: VIP bought through the test sheet from the win screen takes the banner away,
// gives the level's multiplier for free and pays one gift a day, again after a restart and on the next day; the
// no-ads offer follows the interstitial of the fourth level once, and bought it says so and ends advertisements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace play::testing {
namespace {

constexpr const char* kBanner = "Test advertisement";
constexpr const char* kNextDay = "2026-03-03T12:00:00Z";

class VipPlayTest : public GameTest {
protected:
    Json Record() { return Run("state")["record"]; }
    bool IsVip() { return Record()["VipSubscriptionData"]["IsVipEnabled"] == true; }
    int64_t Coins() { return Record()["SoftCurrency"].get<int64_t>(); }

    /// The first level won by the bot; its win screen waits with the multiplier.
    void WinTheFirstLevel() {
        Run("lobby");
        ASSERT_EQ(Run("fight")["won"], true);
        Run("wait 3");
    }
    /// The win screen's VIP button, the month plan, and the sheet's BUY.
    void BuyVipFromTheWinScreen() {
        ASSERT_TRUE(Pressable("VipImprove")) << "the win screen offers VIP";
        Run("tap VipImprove");
        Run("wait 0.5");
        ASSERT_TRUE(TextVisible("BECOME VIP"));
        Run("tap Month");
        Run("wait 0.3");
        ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
        Run("tap BUY");
        Run("wait 1");
    }
    /// Until the interstitial after a won level's scores, and its close.
    void PassTheScoresAndTheInterstitial() {
        Run("tap NoThanks");
        Run("until CLOSE");
        Run("tap CloseAdvertisement");
        Run("wait 0.5");
    }
};

TEST_F(VipPlayTest, VipRemovesTheBannerAndPaysOneGiftADayAcrossRestarts) {
    WinTheFirstLevel();
    ASSERT_TRUE(TextVisible(kBanner));
    BuyVipFromTheWinScreen();
    EXPECT_TRUE(IsVip());
    EXPECT_FALSE(TextVisible(kBanner)) << "VIP takes the banner down";
    EXPECT_FALSE(Pressable("VipImprove"));
    EXPECT_TRUE(TextVisible("ADS REMOVED"));
    Run("tap Ok");
    Run("wait 0.3");
    Run("shot " + (_folder / "vip_gift.png").string());
    ASSERT_TRUE(TextVisible("VIP GIFT"));
    const int64_t coins = Coins();
    Run("tap Claim");
    Run("wait 3");
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_FALSE(TextVisible("VIP GIFT")) << "closed once the coins have flown";
    EXPECT_TRUE(Pressable("FreeReward")) << "the multiplier is free for a VIP";

    // The same day: VIP comes back with the store, and no second gift.
    Start();
    Run("wait 8");
    EXPECT_TRUE(IsVip());
    EXPECT_FALSE(TextVisible("VIP GIFT"));
    EXPECT_FALSE(TextVisible(kBanner));
    const Json journal = Run("journal")["entries"];
    EXPECT_GE(CountHub(journal, "PurchaseRestored"), 1);

    // The next day's start brings the gift again.
    Start(kNextDay);
    Run("until VIP GIFT");
    for (int tries = 0; tries < 40 && !Pressable("Claim"); ++tries)
        Run("wait 0.25");  // the start cover lifts
    const int64_t before = Coins();
    Run("tap Claim");
    Run("wait 3");
    EXPECT_EQ(Coins(), before + 300);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(VipPlayTest, TheNoAdsOfferFollowsTheFourthLevelsInterstitialOnce) {
    Run("level 4");
    Run("lobby");
    ASSERT_EQ(Run("fight")["won"], true);
    Run("wait 6");
    PassTheScoresAndTheInterstitial();
    ASSERT_TRUE(TextVisible("NO MORE ADS"));
    EXPECT_TRUE(TextVisible("$2.99"));
    Run("tap DeclineNoAds");
    Run("wait 0.5");
    EXPECT_FALSE(TextVisible("NO MORE ADS"));
    EXPECT_EQ(Record()["NoAdsOffered"], true);
    // The next level's interstitial brings nothing more, nor does a restart.
    Run("play 1");
    EXPECT_FALSE(TextVisible("NO MORE ADS"));
    Start();
    Run("play 1");
    EXPECT_FALSE(TextVisible("NO MORE ADS"));
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(VipPlayTest, NoAdsBoughtFromItsOfferSaysSoAndEndsAdvertisements) {
    Run("level 4");
    Run("lobby");
    ASSERT_EQ(Run("fight")["won"], true);
    Run("wait 6");
    PassTheScoresAndTheInterstitial();
    ASSERT_TRUE(Pressable("Buy"));
    Run("tap Buy");
    Run("wait 0.3");
    Run("tap BUY");
    Run("wait 1");
    EXPECT_TRUE(TextVisible("ADS REMOVED"));
    EXPECT_FALSE(TextVisible("NO MORE ADS"));
    EXPECT_FALSE(TextVisible(kBanner));
    Run("tap Ok");
    // The next win passes without an interstitial or a banner, also after a restart, and the player is no VIP.
    Run("play 1");
    Start();
    Run("play 1");
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "InterstitialAdClosed"), 0);
    EXPECT_FALSE(TextVisible(kBanner));
    EXPECT_FALSE(IsVip());
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace play::testing
