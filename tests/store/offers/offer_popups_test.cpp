// The six offer popups from the game's templates, filed by the popup registry beside the store and the VIP and
// no-ads services: what each shows, what it asks the store for, and when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "screens/flight_coin_fx.h"
#include "store/offers/offers_fixture.h"
#include "store/offers/popups/vip_offer_popup.h"

namespace store {
namespace {

using foundation::EVipOfferPopupPlacement;
using foundation::Hub;
using foundation::PlayerProfile;
using foundation::PopupNames;
using testing::OffersTest;

// Replaces the fixture's popups with the real templates and offers helpers that address their
// parts by path. The paths, component types and field names are looked up at run time, so renaming
// an object in a template breaks these tests only when they run.
class OfferPopupsTest : public OffersTest {
protected:
    void AddPopups(engine::SceneObject& root) override {
        std::vector<engine::Ref<engine::Template>> templates;
        for (const char* path : {"store/vip_daily_rewards_popup", "store/no_ads_offer_popup", "store/vip_offer_popup",
                                 "store/vip_trial_offer_popup", "store/no_ads_info_popup", "store/vip_terms_popup"})
            templates.push_back(engine::Content::LoadTemplate(path));
        engine::SceneObject& popups = root.CreateChild("Popups");
        // Sets the registry's fields by name, so both names have to match its members. The
        // templates are handed over as a list and the popups are later fetched through the
        // registry.
        foundation::testing::SetField(*ui, "popupsRoot", engine::Ref<engine::SceneObject>(&popups));
        foundation::testing::SetField(*ui, "popupPrefabs", templates);
    }

    // A wrong path ends the test with a message naming it, instead of a null dereference in the
    // caller. The popup has to be registered, as its pointer is used directly.
    engine::SceneObject& Find(const std::string& popup, const std::string& path) const {
        engine::SceneObject* found = ui->GetPopup(popup)->Owner().Find(path);
        if (!found)
            throw std::logic_error("no " + path + " in " + popup);
        return *found;
    }
    // Invokes the click handlers directly, without a pointer event, so a handler has to guard
    // itself against repeated presses.
    void Press(const std::string& popup, const std::string& path) {
        Find(popup, path).GetComponent<engine::Button>()->OnClick().Invoke();
    }
    std::string TextOf(const std::string& popup, const std::string& path) const {
        return Find(popup, path).GetComponent<engine::Text>()->GetText();
    }
    // Reads the object's own flag and not its parents', so the answer is about the part itself and
    // not about whether the popup is open.
    bool Shows(const std::string& popup, const std::string& path) const { return Find(popup, path).IsActiveSelf(); }
};

TEST_F(OfferPopupsTest, TheVipOfferShowsThePlansThePlayerDoesNotHold) {
    LaunchAll();
    struct Case {
        const char* held;
        bool week, month, indicator;
    };
    // A held week or trial still leaves the month on offer as a step up, while a held month hides
    // both plans. The indicator shows as soon as one of them is held.
    for (const Case& c : {Case{"", true, true, false}, Case{"vip_week", false, true, true},
                          Case{"vip_trial", false, true, true}, Case{"vip_month", false, false, true}}) {
        SCOPED_TRACE(c.held);
        // The entitlements are written directly, without a purchase, so a row holds exactly its
        // own plan and no gift or info popup gets in the way.
        PlayerProfile::Entitlements().clear();
        if (*c.held)
            PlayerProfile::Entitlements().insert(c.held);
        ui->ShowVipOfferPopup(EVipOfferPopupPlacement::IAPShop, nullptr, nullptr);
        EXPECT_EQ(Shows(PopupNames::VipOfferPopup, "Frame/Plans/Week"), c.week);
        EXPECT_EQ(Shows(PopupNames::VipOfferPopup, "Frame/Plans/Month"), c.month);
        EXPECT_EQ(Shows(PopupNames::VipOfferPopup, "Frame/Plans/VipIndicator"), c.indicator);
        // Closed before the next row, so the popup is opened afresh with that row's entitlements.
        Press(PopupNames::VipOfferPopup, "Frame/ClosePopup");
    }
    // Read after the popup has closed and with the month hidden by the last row: the text remains
    // readable on an inactive object.
    EXPECT_EQ(TextOf(PopupNames::VipOfferPopup, "Frame/Plans/Month/Face/Price"), "$7.99");
}

TEST_F(OfferPopupsTest, APlanBoughtFromTheVipOfferSendsItsPlacementsEventThenCloses) {
    LaunchAll();
    struct Case {
        EVipOfferPopupPlacement placement;
        const char* plan;
        const char* button;
        // The expected hub record: the product, then the placement's event name after a comma. An
        // unspecified placement sends the product alone, with no comma.
        std::string analytics;
    };
    const Case cases[] = {
        {EVipOfferPopupPlacement::OfferPopup, "vip_month", "Frame/Plans/Month",
         "TrackPurchaseAnalytics:vip_month,PopUp_subscription_months"},
        {EVipOfferPopupPlacement::IAPShop, "vip_month", "Frame/Plans/Month",
         "TrackPurchaseAnalytics:vip_month,IAP_subscription_months"},
        {EVipOfferPopupPlacement::OfferPopup, "vip_week", "Frame/Plans/Week",
         "TrackPurchaseAnalytics:vip_week,PopUp_subscription_week"},
        {EVipOfferPopupPlacement::NotSpecified, "vip_month", "Frame/Plans/Month", "TrackPurchaseAnalytics:vip_month"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analytics);
        // Needed because two rows in succession buy vip_month, and a month already held would hide
        // the button the next row presses.
        FreshInstall();
        LaunchAll();
        std::vector<std::string> order;
        // The first action runs on closing and the second on a completed purchase. Both write to
        // one list, so the order between them can be checked.
        ui->ShowVipOfferPopup(
            c.placement, [&] { order.push_back("closed"); }, [&] { order.push_back("purchased"); });
        Press(PopupNames::VipOfferPopup, c.button);
        AnswerSheet(true);
        EXPECT_EQ(CountHub(c.analytics), 1);
        // The purchase is reported while the popup is still open, and the close action follows
        // once.
        EXPECT_EQ(order, (std::vector<std::string>{"purchased", "closed"}));
        EXPECT_FALSE(ui->GetPopup(PopupNames::VipOfferPopup)->IsActive());
        EXPECT_TRUE(IsOpen(PopupNames::VipDailyRewardsPopup)) << "VIP's first gift";
        EXPECT_TRUE(IsOpen(PopupNames::NoAdsInfoPopup));
    }
}

TEST_F(OfferPopupsTest, TheVipOfferClosedOrCancelledRunsOnlyItsCloseActionAndForgetsItsCallers) {
    LaunchAll();
    std::vector<std::string> order;
    ui->ShowVipOfferPopup(
        EVipOfferPopupPlacement::OfferPopup, [&] { order.push_back("closed"); }, [&] { order.push_back("purchased"); });
    Press(PopupNames::VipOfferPopup, "Frame/Plans/Week");
    // Answering false cancels the purchase: neither action runs and the player can still choose a
    // plan.
    AnswerSheet(false);
    EXPECT_TRUE(ui->GetPopup(PopupNames::VipOfferPopup)->IsActive()) << "a cancelled purchase leaves it open";
    // The terms open over the offer, and closing them must not count as closing the offer.
    Press(PopupNames::VipOfferPopup, "Frame/Links/Terms");
    EXPECT_TRUE(IsOpen(PopupNames::VipTermsPopup));
    Press(PopupNames::VipTermsPopup, "Frame/ClosePopup");
    Press(PopupNames::VipOfferPopup, "Frame/ClosePopup");
    EXPECT_EQ(order, std::vector<std::string>{"closed"});
    // The cast gives access to the placement and the purchase action, which the registry's base
    // type does not offer here.
    auto* popup = dynamic_cast<VipOfferPopup*>(ui->GetPopup(PopupNames::VipOfferPopup));
    EXPECT_EQ(popup->Placement(), EVipOfferPopupPlacement::NotSpecified);
    // The action captured a local list by reference. If the popup kept it, a later purchase could
    // call it after that list is gone.
    EXPECT_FALSE(popup->OnPurchaseComplete);
}

TEST_F(OfferPopupsTest, TheTrialOfferNamesItsPriceBuysTheTrialAndClosesWithItsWindow) {
    // Opened before the launch on purpose, so the same open popup has to change its price text
    // when the store becomes ready.
    ui->ShowPopup(PopupNames::VipTrialOfferPopup, nullptr);
    RunFrames(1);
    EXPECT_EQ(TextOf(PopupNames::VipTrialOfferPopup, "Frame/Price"), "3 days free, then 2.99 a week")
        << "the bare dollar number before the store is ready";
    LaunchAll();
    EXPECT_EQ(TextOf(PopupNames::VipTrialOfferPopup, "Frame/Price"), "3 days free, then $2.99 a week");
    // The end of the trial's window closes the popup by itself, without a press.
    Hub::VipTrialOfferStateChanged.Publish(false);
    EXPECT_FALSE(IsOpen(PopupNames::VipTrialOfferPopup));
    ui->ShowPopup(PopupNames::VipTrialOfferPopup, nullptr);
    Press(PopupNames::VipTrialOfferPopup, "Frame/StartTrial");
    AnswerSheet(true);
    // The purchase marks the trial as used in the profile and closes the popup.
    EXPECT_TRUE(PlayerProfile::VipTrialData().IsUsed);
    EXPECT_FALSE(IsOpen(PopupNames::VipTrialOfferPopup));
}

TEST_F(OfferPopupsTest, TheNoAdsOfferShowsADollarPriceOfflineAndStaysOpenWhileItsPurchaseRuns) {
    // Shown before the launch, so the price cannot come from the store yet. Unlike the trial's
    // text, this label already carries the dollar sign.
    ui->ShowPopup(PopupNames::NoAdsOfferPopup, nullptr);
    RunFrames(1);
    EXPECT_EQ(TextOf(PopupNames::NoAdsOfferPopup, "Frame/Buy/Face/Label"), "$2.99");
    LaunchAll();
    Press(PopupNames::NoAdsOfferPopup, "Frame/Buy");
    // One frame between the press and the answer, so that a popup closing as soon as the purchase
    // starts would be caught.
    RunFrames(1);
    EXPECT_TRUE(IsOpen(PopupNames::NoAdsOfferPopup));
    // Only the successful answer closes the offer, and the info popup then takes its place.
    AnswerSheet(true);
    EXPECT_FALSE(IsOpen(PopupNames::NoAdsOfferPopup));
    EXPECT_TRUE(noAds->HasNoAds());
    EXPECT_TRUE(IsOpen(PopupNames::NoAdsInfoPopup));
    Press(PopupNames::NoAdsInfoPopup, "Frame/Ok");
    EXPECT_FALSE(IsOpen(PopupNames::NoAdsInfoPopup));
}

TEST_F(OfferPopupsTest, TheDailyGiftShowsTheDaysCoinsAndPaysOnceForTwoPresses) {
    LaunchAll();
    // Buying the plan opens the daily gift, so the popup is not shown by hand here.
    RequestPlan("vip_week");
    AnswerSheet(true);
    ASSERT_TRUE(IsOpen(PopupNames::VipDailyRewardsPopup));
    EXPECT_EQ(TextOf(PopupNames::VipDailyRewardsPopup, "Frame/Coins/Amount"), "300");
    EXPECT_EQ(TextOf(PopupNames::VipDailyRewardsPopup, "Frame/Zuvadar/Amount"), "2");
    // Taken after the plan was bought and before the claim, so the difference is the gift alone.
    const int64_t coins = PlayerProfile::SoftCurrency();
    Press(PopupNames::VipDailyRewardsPopup, "Frame/Claim");
    // The second press reaches the handler although the button is disabled by then. Paying twice
    // would add 600 instead of 300.
    Press(PopupNames::VipDailyRewardsPopup, "Frame/Claim");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 300);
    EXPECT_FALSE(Find(PopupNames::VipDailyRewardsPopup, "Frame/Claim").GetComponent<engine::Button>()->Interactable());
    // The flight itself needs the lobby's counters; here it lands at once.
    EXPECT_TRUE(IsOpen(PopupNames::VipDailyRewardsPopup)) << "open while the coins fly";
    // Publishes the end of the flight by hand. The popup closes on this signal and not on the
    // claim.
    Find(PopupNames::VipDailyRewardsPopup, "Frame/CoinFlight")
        .GetComponent<screens::FlightCoinFX>()
        ->Complete.Publish();
    EXPECT_FALSE(IsOpen(PopupNames::VipDailyRewardsPopup)) << "closed once the coins have landed";
}

}  // namespace
}  // namespace store
