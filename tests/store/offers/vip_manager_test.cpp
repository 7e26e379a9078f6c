// VIP over the store: turned on by a bought or restored plan, its daily gift once per local calendar day, the trial
// marked used by its product, and the actions that wait for the manager.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "store/offers/offers_fixture.h"

namespace store {
namespace {

using foundation::PlayerProfile;
using foundation::PopupNames;
using testing::OffersTest;

TEST_F(OffersTest, AVipPlanRemovesAdsAndPaysOneGiftADayAcrossRestarts) {
    LaunchAll();
    EXPECT_FALSE(vip->IsVipEnabled());
    EXPECT_FALSE(daily->CanClaimRewards());
    EXPECT_EQ(Shown(PopupNames::VipDailyRewardsPopup), 0);
    RequestPlan("vip_week");
    AnswerSheet(true);
    ASSERT_TRUE(vip->IsVipEnabled());
    EXPECT_TRUE(noAds->HasNoAds()) << "VIP counts as no-ads without a no-ads product";
    EXPECT_TRUE(IsOpen(PopupNames::VipDailyRewardsPopup));
    EXPECT_EQ(Shown(PopupNames::NoAdsInfoPopup), 1);
    EXPECT_EQ(vip->GetRemainingTime().count(), 7 * 86400);

    const int64_t coins = PlayerProfile::SoftCurrency();
    const int64_t zuvadar = PlayerProfile::Zuvadar();
    daily->TryClaimRewards();
    daily->TryClaimRewards();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 300);
    EXPECT_EQ(PlayerProfile::Zuvadar(), zuvadar + 2);
    EXPECT_FALSE(daily->CanClaimRewards());

    // The same day after a restart: VIP is back and no gift is offered.
    Restart();
    LaunchAll();
    RunFrames(10);
    EXPECT_TRUE(vip->IsVipEnabled());
    EXPECT_EQ(Shown(PopupNames::VipDailyRewardsPopup), 0);
    EXPECT_EQ(Shown(PopupNames::NoAdsInfoPopup), 0) << "a restore tells nothing";

    // The next day's start offers it again.
    PlayerProfile::SaveDataNow();
    Restart();
    clock.now += kDay;
    LaunchAll();
    RunFrames(10);
    EXPECT_EQ(Shown(PopupNames::VipDailyRewardsPopup), 1);
    EXPECT_TRUE(daily->CanClaimRewards());
}

TEST_F(OffersTest, TheGiftFollowsTheLocalCalendarDate) {
    LaunchAll();
    RequestPlan("vip_month");
    AnswerSheet(true);
    ASSERT_TRUE(vip->IsVipEnabled());
    // 23:59 local time, three hours ahead of UTC.
    clock.offset = 3 * 3600;
    clock.now = 1'772'485'140.0;  // 2026-03-02 20:59 UTC
    ASSERT_TRUE(daily->CanClaimRewards());
    daily->TryClaimRewards();
    EXPECT_FALSE(daily->CanClaimRewards());
    clock.now += 59;
    EXPECT_FALSE(daily->CanClaimRewards()) << "still 23:59:59";
    clock.now += 1;
    EXPECT_TRUE(daily->CanClaimRewards()) << "midnight";
    // A zone change moves the gift with the calendar: the same instant is still the day before in UTC.
    clock.offset = 0;
    EXPECT_FALSE(daily->CanClaimRewards());
}

TEST_F(OffersTest, APlanGrantedBeforeTheVipStepWaitsForItsGiftUntilThen) {
    Launch();
    RunFrames(5);
    foundation::VipTrialData open;
    open.IsActivated = true;
    open.ActivationTime = static_cast<int64_t>(clock.now);
    PlayerProfile::SetVipTrialData(open);
    std::vector<bool> trialChanges;
    foundation::Hub::VipTrialOfferStateChanged.Subscribe(nullptr, [&](bool on) { trialChanges.push_back(on); });
    RequestPlan("vip_week");
    AnswerSheet(true);
    EXPECT_TRUE(vip->IsVipEnabled());
    EXPECT_EQ(Shown(PopupNames::VipDailyRewardsPopup), 0);
    EXPECT_TRUE(PlayerProfile::VipTrialData().IsActivated) << "the trial window is left alone";
    EXPECT_EQ(vip->GetRemainingTime().count(), 0) << "nothing before initialisation";
    vip->Initialize();
    EXPECT_EQ(Shown(PopupNames::VipDailyRewardsPopup), 1);
    EXPECT_TRUE(trialChanges.empty());
    // Once initialised, VIP turned on again closes the window without marking the trial used.
    vip->EnableVip();
    EXPECT_FALSE(PlayerProfile::VipTrialData().IsActivated);
    EXPECT_FALSE(PlayerProfile::VipTrialData().IsUsed);
    EXPECT_EQ(trialChanges, std::vector<bool>{false});
}

TEST_F(OffersTest, TheTrialProductMarksTheTrialUsedAtThePurchaseAndAtEveryRestore) {
    LaunchAll();
    RequestPlan("vip_trial");
    AnswerSheet(true);
    EXPECT_TRUE(PlayerProfile::VipTrialData().IsUsed);
    EXPECT_TRUE(vip->IsVipEnabled());
    foundation::VipTrialData data = PlayerProfile::VipTrialData();
    data.IsUsed = false;
    PlayerProfile::SetVipTrialData(data);
    PlayerProfile::SaveDataNow();
    Restart();
    LaunchAll();
    foundation::Hub::RestorePurchases.Publish();
    RunFrames(10);
    EXPECT_TRUE(PlayerProfile::VipTrialData().IsUsed);
    // A week plan is not the trial.
    data.IsUsed = false;
    PlayerProfile::SetVipTrialData(data);
    RequestPlan("vip_week");
    AnswerSheet(true);
    EXPECT_FALSE(PlayerProfile::VipTrialData().IsUsed);
}

TEST_F(OffersTest, ActionsWaitingForVipRunInOrderAndAThrowingOneStopsNoOther) {
    std::vector<int> ran;
    VipManager::InvokeOnInit([&] { ran.push_back(1); });
    VipManager::InvokeOnInit(nullptr);
    VipManager::InvokeOnInit([] { throw std::runtime_error("broken panel"); });
    VipManager::InvokeOnInit([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    LaunchAll();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    VipManager::InvokeOnInit([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "at once once initialised";
}

}  // namespace
}  // namespace store
