// Being free of advertisements: which purchases take them away and say so, and the no-ads offer that follows an
// interstitial once, from the remote level on.
#include <gtest/gtest.h>

#include <string>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "store/offers/offers_fixture.h"

namespace store {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::PopupNames;
using testing::OffersTest;

// The popup marks the moment advertisements go away, not the purchase itself. A month of VIP
// bought on top of no_ads changes nothing in that respect and stays quiet.
TEST_F(OffersTest, PurchasesThatRemoveAdvertisementsSaySoOnce) {
    struct Case {
        const char* owned;  // bought first, or nothing
        const char* bought;
        bool isPlan;
        int infoShown;
    };
    const Case cases[] = {
        {"", "no_ads", false, 1},         {"", "starter_pack_pro", false, 1}, {"", "vip_month", true, 1},
        {"no_ads", "vip_month", true, 0}, {"", "starter_pack", false, 0},     {"", "coins_small", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.owned) + " then " + c.bought);
        // Starts the row without the previous row's purchases, which would otherwise make the
        // player free of advertisements already.
        FreshInstall();
        LaunchAll();
        if (*c.owned) {
            Buy(c.owned);
            // Buying no_ads shows the info popup itself; clearing leaves only what the second
            // purchase shows.
            shown.clear();
        }
        // Plans go through the purchase sheet, which has to be answered, while products are bought
        // in one step.
        if (c.isPlan) {
            RequestPlan(c.bought);
            AnswerSheet(true);
        } else {
            Buy(c.bought);
        }
        EXPECT_EQ(Shown(PopupNames::NoAdsInfoPopup), c.infoShown);
        // The player is free of advertisements if this purchase announced it or the first one had
        // brought it, so starter_pack and coins_small expect false.
        EXPECT_EQ(noAds->HasNoAds(), c.infoShown == 1 || *c.owned != 0);
    }
}

TEST_F(OffersTest, TheNoAdsPackIsKeptAndRestoredWithoutAWord) {
    LaunchAll();
    EXPECT_FALSE(noAds->HasNoAds());
    Buy("no_ads");
    EXPECT_TRUE(noAds->IsNonConsumableProductWithNoAdsPurchased());
    Restart();
    LaunchAll();
    // Gives a late announcement of the restored purchase time to appear before the count is
    // checked.
    RunFrames(10);
    EXPECT_TRUE(noAds->HasNoAds());
    EXPECT_FALSE(vip->IsVipEnabled());
    EXPECT_EQ(Shown(PopupNames::NoAdsInfoPopup), 0);
}

TEST_F(OffersTest, TheNoAdsOfferFollowsOneInterstitialFromTheRemoteLevelOn) {
    LaunchAll();
    // No_Ads_First_show_after_level is 4: the fourth level passed (visual index 3) is the first that allows it.
    stats->SetPassedLevelVisualIndex(2);
    Hub::InterstitialAdClosed.Publish();
    // The offer can be asked for in two ways, by a closed interstitial and by this call. Below the
    // level both must do nothing and leave the offer unused.
    noAdsOffer->OfferNoAdsIfNeeded();
    EXPECT_EQ(Shown(PopupNames::NoAdsOfferPopup), 0);
    EXPECT_FALSE(PlayerProfile::NoAdsOffered());
    stats->SetPassedLevelVisualIndex(3);
    Hub::InterstitialAdClosed.Publish();
    EXPECT_EQ(Shown(PopupNames::NoAdsOfferPopup), 1);
    EXPECT_TRUE(PlayerProfile::NoAdsOffered());
    Hub::InterstitialAdClosed.Publish();
    noAdsOffer->OfferNoAdsIfNeeded();
    EXPECT_EQ(Shown(PopupNames::NoAdsOfferPopup), 1) << "neither the next interstitial nor the stage offers again";
    // Writes the offered flag out before the restart, since the second run depends on reading it
    // back.
    PlayerProfile::SaveDataNow();
    Restart();
    LaunchAll();
    // Well past the required level, so only the kept flag can hold the offer back.
    stats->SetPassedLevelVisualIndex(5);
    Hub::InterstitialAdClosed.Publish();
    noAdsOffer->OfferNoAdsIfNeeded();
    EXPECT_EQ(Shown(PopupNames::NoAdsOfferPopup), 0) << "shown once per installation";
}

TEST_F(OffersTest, APlayerWithoutAdvertisementsIsNeverOfferedNoAds) {
    for (const char* product : {"no_ads", "vip_week"}) {
        SCOPED_TRACE(product);
        FreshInstall();
        LaunchAll();
        if (std::string(product) == "no_ads") {
            Buy(product);
        } else {
            RequestPlan(product);
            AnswerSheet(true);
        }
        // Far above the level of 4, so the absence of the offer comes from the purchase and not
        // from the level.
        stats->SetPassedLevelVisualIndex(10);
        Hub::InterstitialAdClosed.Publish();
        noAdsOffer->OfferNoAdsIfNeeded();
        EXPECT_EQ(Shown(PopupNames::NoAdsOfferPopup), 0);
        EXPECT_FALSE(PlayerProfile::NoAdsOffered());
    }
}

}  // namespace
}  // namespace store
