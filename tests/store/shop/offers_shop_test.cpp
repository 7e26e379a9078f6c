// The offers shop over the store: dollar prices until the store answers and the store's own after, packs that pay
// once and count up, the free gift's hour, the starter pack on offer, buttons of products owned for good, and one
// shop view a visit.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/profile/player_profile.h"
#include "platform/service_settings.h"
#include "shop_fixture.h"
#include "store/shop/ad_offer_panel.h"
#include "store/shop/currency_offer_panel.h"
#include "store/shop/purchase_button.h"

namespace store::testing {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// Both helpers are static, so these cases need neither a shop nor a store.
TEST(ShopTextsTest, AmountsAndCountdowns) {
    const std::pair<int64_t, const char*> amounts[] = {{0, "0"},          {999, "999"},           {1000, "1,000"},
                                                       {12500, "12,500"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (const auto& [amount, text] : amounts)
        EXPECT_EQ(CurrencyOfferPanel::GroupedAmount(amount), text);
    EXPECT_EQ(AdOfferPanel::TimerText(3599), "Next attempt in\n00:59:59");
    // Fractions of a second are cut off, not rounded: 3599.7 shows as 59:59, and 0.5 already shows
    // as zero.
    EXPECT_EQ(AdOfferPanel::TimerText(3599.7), "Next attempt in\n00:59:59");
    EXPECT_EQ(AdOfferPanel::TimerText(0.5), "Next attempt in\n00:00:00");
    // 7261 seconds are two hours, one minute and one second, so each field carries into the next.
    EXPECT_EQ(AdOfferPanel::TimerText(2 * 3600 + 61), "Next attempt in\n02:01:01");
}

TEST_F(ShopTest, PricesAreInDollarsUntilTheStoreAnswersThenInTheStoresOwnText) {
    // The currency is set before the store starts. The dollar prices that follow therefore come
    // from the catalogue and not from the store.
    platform::ServiceSettings::Merge(R"({"store": {"currency": "EUR"}})");
    BuildShop();
    Open();
    EXPECT_EQ(TextOf("CoinPacks/CoinsMedium/Face/Price/Face/Label"), "$4.99");
    EXPECT_EQ(TextOf("CoinPacks/CoinsLarge/Face/Amount/Value"), "15,000");
    // The crossed-out price is ten times the pack's own: 6.99 becomes 69.90.
    EXPECT_EQ(TextOf("StarterPackNoAds/Face/FullPrice/Was"), "$69.90");
    EXPECT_EQ(TextOf("StarterPackNoAds/Face/BuyPulse/BuyStarterPack/Face/Label"), "$6.99");
    EXPECT_FALSE(Shown("VovodoPacks/JourneyPass")) << "a single product waits for the store";
    Launch();
    EXPECT_EQ(TextOf("CoinPacks/CoinsMedium/Face/Price/Face/Label"), "4,99 €");
    // The store has no text of its own for this multiplied amount, so it is written as the
    // currency code and the number, unlike the 6,99 € on the button.
    EXPECT_EQ(TextOf("StarterPackNoAds/Face/FullPrice/Was"), "EUR 69.90");
    EXPECT_EQ(TextOf("StarterPackNoAds/Face/BuyPulse/BuyStarterPack/Face/Label"), "6,99 €");
    EXPECT_TRUE(Shown("VovodoPacks/JourneyPass"));
    EXPECT_EQ(TextOf("VovodoPacks/JourneyPass/Face/Price/Face/Label"), "3,99 €");
}

TEST_F(ShopTest, APackBoughtPaysOnceAndCountsUpWhileACancelledOneChangesNothing) {
    BuildShop();
    Launch();
    Open();
    std::vector<std::string> countUps;
    // The shop announces each amount to count up on the hub; the test listens there instead of
    // reading the animated labels.
    Hub::AnimateSoftCurrencyToProfile.Subscribe(
        nullptr, [&](int64_t added) { countUps.push_back("coins " + std::to_string(added)); });
    Hub::AnimateZuvadarToProfile.Subscribe(
        nullptr, [&](int64_t added) { countUps.push_back("vovodo " + std::to_string(added)); });
    const int64_t coins = PlayerProfile::SoftCurrency();
    Press("CoinPacks/CoinsMedium");
    AnswerSheet(true);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 6000);
    Press("CoinPacks/CoinsSmall");
    AnswerSheet(false);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 6000);
    Press("VovodoPacks/VovodoLarge");
    AnswerSheet(true);
    // Half a second more, so that a late or repeated count-up would still be caught below.
    RunFrames(30);
    EXPECT_EQ(PlayerProfile::Zuvadar(), 30);
    // Two lines for three presses: the cancelled pack announces nothing, and the order of the
    // purchases is kept.
    EXPECT_EQ(countUps, (std::vector<std::string>{"coins 6000", "vovodo 30"}));
    // The event after the comma is the shop's own, added to the request by the pressed panel.
    EXPECT_EQ(CountHub("TrackPurchaseAnalytics:coins_medium,IAP_coins_medium"), 1);
}

// The store is never launched here, so the gift has to work without it.
TEST_F(ShopTest, TheGiftIsTakenForAVideoAndComesBackAnHourLater) {
    BuildShop();
    Open();
    ASSERT_TRUE(Shown("Gift/Face/GetWiggle/GetGift")) << "a new player's gift is ready";
    EXPECT_FALSE(Shown("Gift/Face/Timer"));
    Press("Gift/Face/GetWiggle/GetGift");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].ShowReason, foundation::RVShowReason::AdOffer);
    EXPECT_TRUE(videos[0].TrackSpecificShow);
    EXPECT_EQ(videos[0].SpecificShowEvent, "RV_gamestore");
    // No callback is set for a closed video, so closing one without the reward gives nothing.
    EXPECT_FALSE(videos[0].OnAdClosed);
    const int64_t coins = PlayerProfile::SoftCurrency();
    // The test plays the part of the ad service and reports the reward itself; the grant is
    // complete when this call returns.
    videos[0].OnAdRewarded();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 500);
    EXPECT_EQ(PlayerProfile::Zuvadar(), 1);
    EXPECT_EQ(PlayerProfile::OffersShopData().LastAdOfferTime, static_cast<int64_t>(clock.now));
    EXPECT_FALSE(Shown("Gift/Face/GetWiggle/GetGift"));
    // The clock moves only by hand. One second of the 3600 is gone, which leaves 3599, shown as
    // 00:59:59.
    clock.now += 1;
    RunFrames(1);
    EXPECT_EQ(TextOf("Gift/Face/Timer"), "Next attempt in\n00:59:59");
    // The cooldown lies in the record: a shop closed and opened again counts on.
    Hub::ToggleOffersShop.Publish(false);
    // 1 and 3598 make 3599 seconds since the gift, so the reopened shop has one second left.
    clock.now += 3598;
    Open();
    EXPECT_FALSE(Shown("Gift/Face/GetWiggle/GetGift"));
    EXPECT_EQ(TextOf("Gift/Face/Timer"), "Next attempt in\n00:00:01");
    // Exactly 3600 seconds have passed, and the gift is ready at that moment, not one second
    // later.
    clock.now += 1;  // 13:00:00
    RunFrames(1);
    EXPECT_TRUE(Shown("Gift/Face/GetWiggle/GetGift"));
    EXPECT_FALSE(Shown("Gift/Face/Timer"));
}

TEST_F(ShopTest, OpeningTheShopTwiceCountsOneVisit) {
    BuildShop();
    Open();
    // The shop is already shown, so the second request to open it is not a new visit.
    Open();
    EXPECT_EQ(shopViews, 1);
    Hub::ToggleOffersShop.Publish(false);
    // Hiding a hidden shop changes nothing, and the next opening counts as the second visit.
    Hub::ToggleOffersShop.Publish(false);
    EXPECT_FALSE(shop->IsShown());
    Open();
    EXPECT_EQ(shopViews, 2);
}

TEST_F(ShopTest, AStarterPackBoughtTakesBothPacksOffTheShop) {
    BuildShop();
    Launch();
    Open();
    EXPECT_TRUE(Shown("StarterPackNoAds"));
    EXPECT_FALSE(Shown("StarterPackVovodo"));
    Press("StarterPackNoAds/Face/BuyPulse/BuyStarterPack");
    AnswerSheet(true);
    EXPECT_FALSE(Shown("StarterPackNoAds"));
    // The pack that was not bought must not move into the free place once the first one is gone.
    EXPECT_FALSE(Shown("StarterPackVovodo"));
}

TEST_F(ShopTest, AProductOwnedForGoodHasNoButtonWhileAConsumableKeepsItsButton) {
    // The entitlement is in the profile before the shop is built, so its button meets an owned
    // product from the start.
    PlayerProfile::Entitlements().insert("journey_pass");
    BuildShop();
    // A button for a pack of coins, which is bought again and again.
    engine::SceneObject& holder = Panel("CoinPacks").CreateChild("CoinsAgain");
    // The object stays switched off while its components get their fields, so they become active
    // only once the button and the offer are set.
    holder.SetActive(false);
    holder.AddComponent<engine::RectTransform>();
    auto& button = holder.AddComponent<engine::Button>();
    auto& coins = holder.AddComponent<PurchaseButton>();
    foundation::testing::SetField(coins, "button", engine::Ref<engine::Button>(&button));
    foundation::testing::SetField(coins, "offer", Offer("coins_small"));
    holder.SetActive(true);
    // The shop opens before the store is ready, so the buttons have to update when the launch
    // finishes.
    Open();
    Launch();
    RunFrames(1);
    // This button also stays hidden before the store answers, so the check counts only after the
    // launch, when an unowned pass would be shown.
    EXPECT_FALSE(Shown("VovodoPacks/JourneyPass"));
    EXPECT_TRUE(holder.IsActiveSelf());
    button.Click();
    AnswerSheet(true);
    EXPECT_TRUE(holder.IsActiveSelf()) << "coins can be bought again";
    EXPECT_EQ(CountHub("PurchaseCompleted:coins_small"), 1);
}

}  // namespace
}  // namespace store::testing
