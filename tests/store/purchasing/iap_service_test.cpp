// The store service over the local purchase service: orders through their states, the grants of each kind of
// product, restores, subscription plans, and stops at the worst moments that neither lose nor double a purchase.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/profile/player_profile.h"
#include "store/purchasing/store_fixture.h"

namespace store {
namespace {

using foundation::PlayerProfile;
using testing::StoreTest;

// Follows one purchase from the hub request through the sheet to the grant, the callback and the
// analytics. Request only publishes; the sheet opens in a later frame, and AnswerSheet then runs
// ten frames so that the store's answers can arrive.
TEST_F(StoreTest, ABoughtPackPaysOnceAndCompletesOnce) {
    Launch();
    ASSERT_TRUE(IAPService::IsInitialized());
    EXPECT_EQ(launchCallbacks, 1);
    EXPECT_EQ(service->GetLocalizedPriceString("coins_medium"), "$4.99");
    EXPECT_EQ(service->GetProductMetadata("coins_medium").LocalizedPrice.ToString(), "4.99");
    // The balance is read after the launch and later checks compare against it, so the test does
    // not depend on what a new player starts with.
    const int64_t coins = PlayerProfile::SoftCurrency();
    // Two taps before the store answers send one purchase.
    Request("coins_medium", {"shop_coins"});
    Request("coins_medium", {"shop_coins"});
    AnswerSheet(true);
    // Count matches whole names in the journal of calls to the store, with the store's answers
    // filtered out, so 1 means that the second tap never reached the store.
    EXPECT_EQ(Count("Purchase"), 1);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 6000);
    EXPECT_EQ(PlayerProfile::LastPurchaseId(), "games.scrapstorm.coins_medium");
    EXPECT_EQ(completions, std::vector<std::string>{"coins_medium"});
    EXPECT_EQ(CountHub("PurchaseCompleted:coins_medium"), 1);
    // The hub journal writes the product id and then each additional event after a comma, so this
    // line also shows that the event given with the request survived the whole trip.
    EXPECT_EQ(CountHub("TrackPurchaseAnalytics:coins_medium,shop_coins"), 1);
    // An entry left here would be analytics still waiting to be sent, so a completed purchase has
    // to take its own entry out.
    EXPECT_TRUE(service->CacheService()->Cache().PendingAnalyticsData.empty());
    EXPECT_FALSE(PlayerProfile::Entitlements().contains("coins_medium")) << "a consumable is no entitlement";
    // Bought again, it pays again.
    Buy("coins_medium");
    // Two purchases of 6000 make 12000. The second Buy also needs the mark of the first to be
    // gone, or its request would be dropped as a double tap and no sheet would open.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 12000);
    EXPECT_THROW(service->GetLocalizedPriceString("nothing"), ProductNotFetched);
}

// The three outcomes run on the same product in one session. Each has to clear the initiated mark,
// because a mark left behind would swallow the next request and AnswerSheet would report that no
// sheet was open.
TEST_F(StoreTest, ACancelledRefusedOrDeferredPurchaseGrantsNothing) {
    Launch();
    const int64_t zuvadar = PlayerProfile::Zuvadar();
    Request("zuvadar_small");
    AnswerSheet(false);
    EXPECT_FALSE(service->IsPurchaseInitiated("zuvadar_small")) << "a cancelled product can be asked again at once";
    // Merged settings stay until TearDown resets them, so this outcome holds for the next sheet
    // and is then overwritten by the deferred one. BUY is tapped in both cases; the setting
    // decides how the purchase ends.
    platform::ServiceSettings::Merge(R"({"store": {"outcome": "failure"}})");
    Request("zuvadar_small");
    AnswerSheet(true);
    platform::ServiceSettings::Merge(R"({"store": {"outcome": "deferred"}})");
    Request("zuvadar_small", {"deferred_try"});
    AnswerSheet(true);
    // One check after all three attempts is enough, since a grant from any of them would have
    // raised the balance.
    EXPECT_EQ(PlayerProfile::Zuvadar(), zuvadar);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(CountHub("TrackDefferedPurchase:zuvadar_small"), 1);
    EXPECT_FALSE(service->IsPurchaseInitiated("zuvadar_small"));
    // The deferred purchase's analytics wait in the cache.
    foundation::PurchaseAnalyticsData cached;
    // An assertion, because the next line reads the entry that this call fills in.
    ASSERT_TRUE(service->CacheService()->TryGetPendingAnalyticsData("zuvadar_small", cached));
    EXPECT_EQ(cached.AdditionalEvents, std::vector<std::string>{"deferred_try"});
}

// Requests made before initialisation are not queued. If they were, the purchase sheet would open
// by itself some frames after the launch, long after the tap.
TEST_F(StoreTest, ARequestBeforeTheStoreIsReadyIsLost) {
    Request("coins_small");
    RunFrames(2);
    Launch();
    RunFrames(5);
    EXPECT_FALSE(services.purchases.IsSheetOpen());
    // The same request now opens the sheet within one frame, which shows that the lost one left no
    // mark blocking the product.
    Request("coins_small");
    RunFrames(1);
    EXPECT_TRUE(services.purchases.IsSheetOpen());
}

TEST_F(StoreTest, ANonConsumableIsOwnedAndRestoredAtEveryStartWithoutItsCurrency) {
    Launch();
    const int64_t coins = PlayerProfile::SoftCurrency();
    Buy("starter_pack");
    Buy("journey_pass");
    // The 5000 comes from the starter pack alone; the journey pass adds an entitlement and its
    // journey flag but no coins.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 5000);
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("starter_pack"));
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().HasJourneyPass);
    const auto completed = std::find(hub.begin(), hub.end(), "PurchaseCompleted:journey_pass");
    ASSERT_NE(completed, hub.end());
    // The search starts at the completion notice, so a restore notice that came before it would
    // not count.
    EXPECT_NE(std::find(completed, hub.end(), "PurchaseRestored:journey_pass"), hub.end())
        << "the check after a purchase restores what it bought";
    // A new phone: the record is gone, the store still knows the orders.
    const int64_t afterPurchases = PlayerProfile::SoftCurrency();
    StopGame();
    // The record is deleted between the stop and the start, because StartGame reads the profile
    // from disk. The preferences file lies outside this folder and stays.
    std::filesystem::remove_all(std::filesystem::path(Folder()) / "Data");
    StartGame();
    Launch();
    RunFrames(10);
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("starter_pack"));
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("journey_pass"));
    EXPECT_TRUE(PlayerProfile::JourneyRewardsProgress().HasJourneyPass);
    // If the restore paid the starter pack's 5000 again, the new record would climb back to the
    // old balance and this comparison would fail.
    EXPECT_LT(PlayerProfile::SoftCurrency(), afterPurchases) << "a restore pays no currency";
    // Stopping the game clears the hub journal, so this counts the second run only.
    EXPECT_EQ(CountHub("PurchaseRestored:starter_pack"), 1);
    // The store refuses to sell it twice.
    Request("starter_pack");
    RunFrames(5);
    EXPECT_FALSE(services.purchases.IsSheetOpen());
    EXPECT_FALSE(service->IsPurchaseInitiated("starter_pack"));
}

// The order of steps under test is grant, write the record, then confirm. An unconfirmed order is
// delivered again by the store, so a confirmation that comes too early would remove the only way
// back to a lost grant.
TEST_F(StoreTest, AnOrderIsConfirmedOnlyOnceItsGrantIsOnDisk) {
    Launch();
    const int64_t coins = PlayerProfile::SoftCurrency();
    // The record cannot be written: a file stands where its folder should be.
    const std::filesystem::path data = std::filesystem::path(Folder()) / "Data";
    std::filesystem::remove_all(data);
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // purchase starts. A plain file of this name keeps the folder from being created.
    std::ofstream(data) << "in the way";
    Buy("coins_large");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 15000);
    EXPECT_EQ(Count("Confirm"), 0) << "confirmed, the store would forget an order whose grant could be lost";
    // Once the record can be written, the store's next delivery is confirmed, not paid again.
    std::filesystem::remove(data);
    // A restore request makes the store deliver its open orders again. The service has to
    // recognise this one as already granted, write the record and only then confirm.
    foundation::Hub::RestorePurchases.Publish();
    RunFrames(10);
    EXPECT_EQ(Count("Confirm"), 1);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 15000);
    EXPECT_EQ(completions, std::vector<std::string>{"coins_large"});
    // The stop throws away what is in memory, so the balance after this restart can only come from
    // the record on disk.
    Restart();
    Launch();
    RunFrames(10);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 15000);
}

// Confirm is counted anew in each run, because a restart clears the journal: one failed try in the
// first run, one success in the second, and none in the third, when no open order is left.
TEST_F(StoreTest, AnOrderWhoseConfirmationFailsIsConfirmedAgainAfterARestartButPaidOnce) {
    Launch();
    const int64_t coins = PlayerProfile::SoftCurrency();
    platform::ServiceSettings::Merge(R"({"store": {"confirmOutcome": "failure"}})");
    Buy("coins_small");
    // Sixty frames are one second of game time, long enough for a retry on every frame to show up
    // as many Confirm calls.
    RunFrames(60);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 1000);
    EXPECT_EQ(Count("Confirm"), 1) << "a failed confirmation is tried again at the next start, not every frame";
    EXPECT_TRUE(completions.empty());
    // Stopped now: the grant is on disk and the store still holds the order as paid.
    Restart();
    // Settings survive a restart of the game within a test, so the failing confirmation has to be
    // switched back before the store starts.
    platform::ServiceSettings::Merge(R"({"store": {"confirmOutcome": "success"}})");
    Launch();
    RunFrames(10);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 1000);
    EXPECT_EQ(Count("Confirm"), 1);
    EXPECT_EQ(CountHub("PurchaseCompleted:coins_small"), 1);
    EXPECT_EQ(CountHub("TrackPurchaseAnalytics:coins_small"), 1) << "the earlier run's analytics are sent now";
    Restart();
    Launch();
    RunFrames(10);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 1000);
    EXPECT_EQ(Count("Confirm"), 0);
}

TEST_F(StoreTest, AnOrderPaidJustBeforeAStopIsGrantedAtTheNextStart) {
    Launch();
    const int64_t coins = PlayerProfile::SoftCurrency();
    Request("coins_medium");
    RunFrames(1);
    // The sheet is answered directly on the purchase service. The fixture's AnswerSheet would run
    // ten more frames and let the order reach the game before the stop.
    ASSERT_TRUE(services.purchases.AnswerSheet(true));
    // Stopped before the order reached the game.
    Restart();
    Launch();
    RunFrames(10);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coins + 6000);
    EXPECT_EQ(CountHub("PurchaseCompleted:coins_medium"), 1);
}

TEST_F(StoreTest, ANewPlanReplacesTheHeldOne) {
    Launch();
    std::string held;
    EXPECT_FALSE(service->SubscriptionService()->TryGetCurrentSubscriptionTierId(*Vip(), held));
    EXPECT_EQ(held, "");
    EXPECT_EQ(service->GetSubscriptionRemainingTime(*Vip()).count(), 0);
    RequestPlan("vip_week");
    AnswerSheet(true);
    // With no plan held there is nothing to replace, so the first plan goes through as an ordinary
    // purchase.
    EXPECT_EQ(Count("ChangeSubscription"), 0);
    EXPECT_TRUE(service->IsSubscribedTo(*Vip()));
    // Exactly 604800 seconds, with no tolerance, because the wall clock stands still during the
    // test.
    EXPECT_EQ(service->GetSubscriptionRemainingTime(*Vip()).count(), 7 * 86400);
    EXPECT_FALSE(service->SubscriptionService()->IsSubscriptionChange(*Vip(), "vip_week"));
    EXPECT_TRUE(service->SubscriptionService()->IsSubscriptionChange(*Vip(), "vip_month"));
    RequestPlan("vip_month");
    AnswerSheet(true);
    EXPECT_EQ(Count("ChangeSubscription"), 1);
    EXPECT_EQ(CountHub("TrackSubscriptionUpgrade"), 1);
    EXPECT_FALSE(PlayerProfile::Entitlements().contains("vip_week")) << "the replaced plan is no longer held";
    ASSERT_TRUE(service->SubscriptionService()->TryGetCurrentSubscriptionTierId(*Vip(), held));
    EXPECT_EQ(held, "vip_month");
    // The time left is the new plan's full 30 days, 2592000 seconds; the unused week is not added
    // on top.
    EXPECT_EQ(service->GetSubscriptionRemainingTime(*Vip()).count(), 30 * 86400);
    // At the next start only the new plan is restored.
    Restart();
    Launch();
    RunFrames(10);
    EXPECT_EQ(CountHub("PurchaseRestored:vip_month"), 1);
    EXPECT_EQ(CountHub("PurchaseRestored:vip_week"), 0);
    EXPECT_FALSE(PlayerProfile::Entitlements().contains("vip_week"));
}

TEST_F(StoreTest, APlanChangeWithoutAnOrderOrAProductDoesNotBreak) {
    // The week plan's entitlement survives from an earlier phone, with no order behind it in this store; the
    // month plan is not sold by the store at all.
    std::vector<platform::TestStoreProduct> listing =
        engine::Content::Load<platform::TestStoreListing>("config/services/test_store")->Products();
    // Only the store's listing loses the month plan. The game's catalogue still offers it, so the
    // request passes the offer's check and fails on the missing store product.
    std::erase_if(listing,
                  [](const platform::TestStoreProduct& p) { return p.storeId == "games.scrapstorm.vip_month"; });
    // The listing is replaced before the launch, when the service asks the store for its products.
    services.purchases.SetListing(listing);
    Launch();
    // Written straight into the profile, so the trial counts as held although the store has no
    // order for it.
    PlayerProfile::Entitlements().insert("vip_trial");
    RequestPlan("vip_month");
    RunFrames(5);
    EXPECT_FALSE(service->IsPurchaseInitiated("vip_month")) << "an unsold plan is unmarked at once";
    // The sum covers both ways of buying a plan, so zero means that no call of either kind was
    // sent.
    EXPECT_EQ(Count("Purchase") + Count("ChangeSubscription"), 0);
    RequestPlan("vip_week");
    AnswerSheet(true);
    EXPECT_EQ(Count("ChangeSubscription"), 0) << "with no order to replace, the plan is bought plainly";
    EXPECT_EQ(Count("Purchase"), 1);
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("vip_week"));
    EXPECT_FALSE(PlayerProfile::Entitlements().contains("vip_trial"));
    // A plan the offer does not have is refused.
    RequestPlan("coins_small");
    RunFrames(5);
    EXPECT_FALSE(service->IsPurchaseInitiated("coins_small"));
}

TEST_F(StoreTest, OfflineTheLaunchGoesOnAndTheStoreComesWithTheNetwork) {
    platform::ServiceSettings::Merge(R"({"online": false})");
    // The store never becomes ready here, so Launch runs its full sixty frames and returns.
    Launch();
    EXPECT_EQ(launchCallbacks, 1) << "the launch step completes after the first attempt";
    EXPECT_FALSE(IAPService::IsInitialized());
    int queued = 0;
    IAPService::InvokeOnInit([&queued] { ++queued; });
    // A restore asked for while offline must neither fail nor reach the store, as the fetch count
    // below shows.
    service->RestoreTransactions();
    RunFrames(60);
    EXPECT_EQ(Count("FetchPurchases"), 0);
    platform::ServiceSettings::Merge(R"({"online": true})");
    // The store connects again five seconds after the network returns.
    RunFrames(4 * 60);
    // Four seconds after the return of the network are still inside the five-second wait; the next
    // three bring it to seven, past the reconnect.
    EXPECT_FALSE(IAPService::IsInitialized());
    RunFrames(3 * 60);
    EXPECT_TRUE(IAPService::IsInitialized());
    EXPECT_EQ(queued, 1);
    // The later connection runs the queued callback but not the launch callback, which had its one
    // call after the first attempt.
    EXPECT_EQ(launchCallbacks, 1);
}

TEST_F(StoreTest, ACatalogueWithoutAJourneyPassGrantsEverythingElse) {
    IAPConfig bare;
    foundation::testing::SetField(bare, "instantOffers",
                                  std::vector<engine::Ref<InstantOfferConfig>>{Offer("journey_pass")});
    // The processor refers to the local config, which is declared first and so outlives it. The
    // other arguments stay empty, and the grant must work without them.
    IAPProcessor processor(engine::Ref<IAPConfig>(&bare), {}, {}, {});
    processor.UnlockContent(Offer("journey_pass")->Product()->Definition(), false);
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("journey_pass"));
    // With no journey pass offer in the catalogue, nothing links the product to the journey, so it
    // gains its entitlement and the flag stays off.
    EXPECT_FALSE(PlayerProfile::JourneyRewardsProgress().HasJourneyPass);
    // A product no offer holds still gets its entitlement, and nothing else.
    processor.UnlockContent({"old_pack", "games.scrapstorm.old_pack", platform::ProductType::NonConsumable}, false);
    EXPECT_TRUE(PlayerProfile::Entitlements().contains("old_pack"));
}

}  // namespace
}  // namespace store
