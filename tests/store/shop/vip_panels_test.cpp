// The VIP widgets and the no-ads button of the shop over the VIP manager: the
// days counter, the plans a subscriber is offered and the analytics event each
// plan carries, the entry's trial button following the trial's window, and the
// no-ads button's price and state, offline too.
#include <gtest/gtest.h>

#include <string>

#include "foundation/profile/player_profile.h"
#include "shop_fixture.h"
#include "store/offers/vip_trial_offer_service.h"
#include "store/shop/vip_timers.h"

namespace store::testing {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

// Plays a customer at the shop: the fixture builds it, launches the store, initialises VIP and
// opens it, then the tests press widgets by path and answer the purchase sheet. What they check is
// visibility, text, entitlements and hub messages read back from the shop. The trial test also
// moves the fixture's clock forward by hand, so the countdown does not depend on real time.
// Durations are in seconds.
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 24 * kHour;

TEST(VipDaysTimerTest, APartOfADayCountsWhole) {
    // Days round up: two days and an hour are 176400 s, or 2.04 days, and show 3, while exactly
    // 172800 s stays 2. One second still shows a day, and zero or a negative remainder shows 0.
    const std::pair<int64_t, int64_t> cases[] = {{2 * kDay + kHour, 3}, {2 * kDay, 2}, {1, 1}, {0, 0}, {-5, 0}};
    for (const auto& [seconds, days] : cases)
        EXPECT_EQ(VipDaysTimer::DaysOf(seconds), days) << seconds << " s";
}

class VipShopTest : public ShopTest {
protected:
    // The order for a shop that is connected before it opens. The no-ads test makes these calls
    // itself because it needs the shop open before the launch.
    void Ready() {
        BuildShop();
        Launch();
        InitializeVip();
        Open();
    }
};

TEST_F(VipShopTest, AWeekSubscriberIsOfferedTheMonthBesideTheDaysLeftAndEachPlanCarriesTheShopsEvent) {
    Ready();
    EXPECT_TRUE(Shown("VipPlans/Face/Plans/VipWeek"));
    EXPECT_TRUE(Shown("VipPlans/Face/Plans/MonthPulse/VipMonth"));
    EXPECT_FALSE(Shown("VipPlans/Face/Days"));
    EXPECT_TRUE(Shown("VipEntry/Face/SubscribeBounce/Subscribe"));
    EXPECT_FALSE(Shown("VipEntry/Face/Indicator"));
    Press("VipPlans/Face/Plans/VipWeek");
    AnswerSheet(true);
    RunFrames(70);
    EXPECT_FALSE(Shown("VipPlans/Face/Plans/VipWeek"));
    EXPECT_TRUE(Shown("VipPlans/Face/Plans/MonthPulse/VipMonth"));
    EXPECT_TRUE(Shown("VipPlans/Face/Days"));
    EXPECT_EQ(TextOf("VipPlans/Face/Days"), "VIP DAYS LEFT: 7");
    EXPECT_TRUE(Shown("VipEntry/Face/Indicator"));
    EXPECT_FALSE(Shown("VipEntry/Face/SubscribeBounce/Subscribe"));
    // The count must be exactly one: zero means the plan lost its event, two that one purchase was
    // reported twice.
    EXPECT_EQ(CountHub("TrackPurchaseAnalytics:vip_week,IAP_subscription_week"), 1);
    Press("VipPlans/Face/Plans/MonthPulse/VipMonth");
    AnswerSheet(true);
    RunFrames(70);
    EXPECT_FALSE(Shown("VipPlans/Face/Plans/VipWeek"));
    EXPECT_FALSE(Shown("VipPlans/Face/Plans/MonthPulse/VipMonth"));
    EXPECT_TRUE(Shown("VipPlans/Face/Days"));
    EXPECT_EQ(CountHub("TrackPurchaseAnalytics:vip_month,IAP_subscription_months"), 1);
}

TEST_F(VipShopTest, TheTrialButtonFollowsTheTrialWindowWithoutTheShopReopening) {
    Ready();
    EXPECT_FALSE(Shown("VipEntry/Face/WeekTrial"));
    engine::Ref<VipTrialOfferService> trial = VipTrialOfferService::Instance();
    ASSERT_TRUE(trial);
    trial->ActivateOffer();
    RunFrames(1);
    EXPECT_TRUE(Shown("VipEntry/Face/WeekTrial"));
    EXPECT_EQ(TextOf("VipEntry/Face/WeekTrial/Face/Countdown"), "01:00:00");
    // The hour is 3600 s, so 61 s later 3539 are left, which is 58 minutes and 59 seconds.
    clock.now += 61;
    RunFrames(1);
    EXPECT_EQ(TextOf("VipEntry/Face/WeekTrial/Face/Countdown"), "00:58:59");
    trial->DeactivateOffer();
    RunFrames(1);
    EXPECT_FALSE(Shown("VipEntry/Face/WeekTrial"));
}

TEST_F(VipShopTest, NoAdsShowsItsPriceOfflineAndGoesWhenBoughtOrWithVip) {
    BuildShop();
    InitializeVip();  // the store never connects
    Open();
    ASSERT_TRUE(Shown("NoAds"));
    EXPECT_EQ(TextOf("NoAds/Face/Price/Face/Label"), "$2.99");
    // The launch comes only after the price was read, and before the press, which has to lead to a
    // real purchase.
    Launch();
    Press("NoAds");
    AnswerSheet(true);
    EXPECT_FALSE(Shown("NoAds"));
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("no_ads"));
    // Building the shop anew shows that the button stays away because of the stored entitlement,
    // not because of state in the old widget.
    RestartShop();
    Launch();
    InitializeVip();
    Open();
    EXPECT_FALSE(Shown("NoAds")) << "no-ads owned stays without its button";
}

TEST_F(VipShopTest, AVipTierTakesTheNoAdsButtonAwayAndOffersTheVovodoStarterPack) {
    Ready();
    ASSERT_TRUE(Shown("NoAds"));
    EXPECT_TRUE(Shown("StarterPackNoAds"));
    Press("VipPlans/Face/Plans/VipWeek");
    AnswerSheet(true);
    EXPECT_FALSE(Shown("NoAds"));
    EXPECT_FALSE(Shown("StarterPackNoAds"));
    EXPECT_TRUE(Shown("StarterPackVovodo"));
    // With both no-ads and VIP covered, buying this pack must not bring the other one back.
    Press("StarterPackVovodo/Face/BuyPulse/BuyStarterPack");
    AnswerSheet(true);
    EXPECT_FALSE(Shown("StarterPackNoAds"));
    EXPECT_FALSE(Shown("StarterPackVovodo"));
}

}  // namespace
}  // namespace store::testing
