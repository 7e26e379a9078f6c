// The game's catalogue as the store reads it, and the stored form of the purchase analytics cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.h"
#include "engine/content/content.h"
#include "store/purchasing/iap_cache_service.h"
#include "store/purchasing/store_catalogue.h"

namespace store {
namespace {

// Loads the game's real content, so these tests also fail when the catalogue's data changes, not
// only its code.
class StoreCatalogueTest : public testing_support::GameContentTest {
protected:
    engine::Ref<IAPConfig> Catalogue() { return engine::Content::Load<IAPConfig>("config/store/iap_config"); }
};

TEST_F(StoreCatalogueTest, AsksForEveryInstantProductThenEveryPlan) {
    const engine::Ref<IAPConfig> catalogue = Catalogue();
    std::vector<std::string> ids;
    for (const platform::ProductDefinition& definition : catalogue->GetProductDefinitions())
        ids.push_back(definition.Id);
    const std::vector<std::string> expected = {"coins_small",   "coins_medium", "coins_large",  "zuvadar_small",
                                               "zuvadar_large", "no_ads",       "starter_pack", "starter_pack_pro",
                                               "journey_pass",  "vip_week",     "vip_month",    "vip_trial"};
    // Compares the whole list, so a missing, extra or moved product fails the test.
    EXPECT_EQ(ids, expected);
    // Nine instant products fill indexes 0 to 8, so index 9 is the first plan, vip_week.
    EXPECT_EQ(catalogue->GetProductDefinitions()[9].Type, platform::ProductType::Subscription);
    EXPECT_EQ(catalogue->GetProductDefinitions()[9].StoreSpecificId, "games.scrapstorm.vip_week");
    // A catalogue with no offers set gives an empty list.
    EXPECT_TRUE(IAPConfig{}.GetProductDefinitions().empty());
}

TEST_F(StoreCatalogueTest, FindsOffersByTheirProducts) {
    const engine::Ref<IAPConfig> catalogue = Catalogue();
    EXPECT_TRUE(catalogue->GetSubscriptionOffer("vip_month"));
    EXPECT_FALSE(catalogue->GetSubscriptionOffer("coins_small"));
    EXPECT_FALSE(catalogue->GetInstantOffer("vip_month"));
    EXPECT_FALSE(catalogue->GetInstantOffer("Coins_Small")) << "ids compare case-sensitively";
    ASSERT_TRUE(catalogue->JourneyPassOffer());
    EXPECT_EQ(catalogue->GetInstantOffer("journey_pass"), catalogue->JourneyPassOffer().TryGet());
    // An offer is found through any of its plans: vip_month above and vip_trial here both lead to
    // a subscription offer.
    const engine::Ref<SubscriptionOfferConfig> vip = catalogue->GetSubscriptionOffer("vip_trial");
    EXPECT_EQ(vip->GetTierProduct("vip_week")->Id(), "vip_week");
    // A product outside the offer gives an empty reference, which a caller has to check before
    // use.
    EXPECT_FALSE(vip->GetTierProduct("no_ads"));
    EXPECT_EQ(vip->GetDailyPayoutAmountOfType(PayoutType::Zuvadar), 2);
}

TEST_F(StoreCatalogueTest, SumsThePayoutsOfAType) {
    const engine::Ref<InstantOfferConfig> pack = Catalogue()->GetInstantOffer("starter_pack");
    EXPECT_EQ(pack->GetPayoutAmountOfType(PayoutType::SoftCurrency), 5000);
    // A type the pack does not pay sums to zero.
    EXPECT_EQ(pack->GetPayoutAmountOfType(PayoutType::Hand), 0);
    EXPECT_EQ(pack->Product()->PriceInUSD().ToString(), "2.99");
    // Multiplying keeps the two decimals, 2.99 to 29.90, where a floating-point number would print
    // 29.9.
    EXPECT_EQ((pack->Product()->PriceInUSD() * 10).ToString(), "29.90");
}

TEST(IAPCacheStoredForm, IsOneObjectWithItsKeysInOrder) {
    IAPCacheData cache;
    // An empty cache still writes its key with an empty list.
    EXPECT_EQ(IAPCacheService::ToJson(cache), R"({"PendingAnalyticsData":[]})");
    // The fields are filled in the order Id, StoreSpecificId, IsSubscriptionChange,
    // AdditionalEvents. The result is compared as text, so a renamed or moved key fails.
    cache.PendingAnalyticsData.push_back({"a", "b", false, {}});
    EXPECT_EQ(
        IAPCacheService::ToJson(cache),
        R"({"PendingAnalyticsData":[{"Id":"a","StoreSpecificId":"b","IsSubscriptionChange":false,"AdditionalEvents":[]}]})");
}

}  // namespace
}  // namespace store
