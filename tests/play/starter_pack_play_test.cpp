// The starter packs in the running game: their popups' prices, the take popups that follow a pack bought in the
// shop, and a restore that closes an open offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/records/store_records.h"
#include "foundation/ui/ui_manager.h"
#include "game_fixture.h"
#include "store/purchasing/iap_service.h"

namespace play::testing {
namespace {

// Plays the starter packs through on screen: offer prices, a purchase with its take popup, and a
// restore that closes an offer. The fixture opens popups through the UI manager, publishes
// purchase requests and restores on the hub, and moves the game on with text commands. Results are
// read both from labels and from the player's record, because the two differ while the rewards are
// still in flight. Commands act in order on a running game, so each wait decides which state the
// next check sees.
constexpr const char* kNoAdsPack = "starter_pack_pro";
constexpr const char* kZuvadarPack = "starter_pack";
// The no-thanks button waits this long, and the flights of a pack take less than this to land.
constexpr double kNoThanksSeconds = 1.5;
constexpr double kFlightsSeconds = 3;

class StarterPackPlayTest : public GameTest {
protected:
    static foundation::UIManager& Popups() { return *foundation::UIManager::Instance(); }
    static std::string PopupText(const std::string& popup, const std::string& path) {
        return Find("Canvas/Popups/" + popup + "/" + path).GetComponent<engine::Text>()->GetText();
    }
    static bool IsOpen(const std::string& popup) { return Popups().GetPopup(popup)->IsActive(); }

    Json Record() { return Run("state")["record"]; }
    bool Owns(const std::string& product) {
        // Kept in a variable because each call of Record asks the game again, and the search needs
        // both ends of the same array.
        const Json entitlements = Record()["Entitlements"];
        return std::find(entitlements.begin(), entitlements.end(), product) != entitlements.end();
    }

    /// Buys a pack as the shop's starter-pack panel does, through the sheet; the take popup opens once the store has
    /// confirmed the order.
    void BuyInTheShop(const std::string& product, const std::string& takePopup) {
        auto request = std::make_shared<foundation::InstantOfferRequest>();
        request->Offer = store::IAPService::Instance()->Config()->GetInstantOffer(product);
        // The popup name is captured by copy, so the callback does not depend on this call's
        // argument when it runs later.
        request->OnPurchaseCompleted = [takePopup] { Popups().ShowPopup(takePopup, nullptr); };
        foundation::Hub::PurchaseInstantOffer.Publish(request);
        Run("wait 0.3");
        // A failed ASSERT leaves only this helper, not the test; the caller's own check that the
        // take popup is open then stops the test.
        ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
        Run("tap BUY");
        Run("wait 0.5");
    }
};

// Each full price is ten times the pack's price: 6.99 gives 69.90 and 2.99 gives 29.90. With a
// failed connection it has a dollar sign; once the store answers it carries the currency code,
// while the buy button shows a price text such as 6,99 €.
TEST_F(StarterPackPlayTest, OfferPricesShowInDollarsUntilTheStoreAnswersWithItsOwn) {
    struct Case {
        Json services;
        std::string fullPrice;
        std::string discountedPrice;
    };
    const std::vector<Case> cases = {
        {{{"store", {{"connect", "failure"}}}}, "$69.90", "$6.99"},
        {Json::object(), "USD 69.90", "$6.99"},
        {{{"store", {{"currency", "EUR"}}}}, "EUR 69.90", "6,99 €"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.services.dump());
        StartWithServices(test.services);
        const std::string popup = foundation::PopupNames::StarterPackNoAdsOfferPopup;
        Popups().ShowPopup(popup, nullptr);
        // Gives the store time to answer or fail before the labels are read; the second popup then
        // needs only 0.1 seconds.
        Run("wait 3");
        EXPECT_EQ(PopupText(popup, "Root/Frame/Body/FullPrice"), test.fullPrice);
        EXPECT_EQ(PopupText(popup, "Root/Frame/Body/Buy/Face/Label"), test.discountedPrice);
        Popups().HidePopup(popup);
        // The Zuvadar pack is 2.99 dollars.
        const std::string zuvadarPopup = foundation::PopupNames::StarterPackZuvadarOfferPopup;
        Popups().ShowPopup(zuvadarPopup, nullptr);
        Run("wait 0.1");
        // The empty object is the default dollar store, and a full price with a leading $ is the
        // failed connection. The euro case meets neither condition, so its second pack has no
        // price check.
        if (test.services.empty()) {
            EXPECT_EQ(PopupText(zuvadarPopup, "Root/Frame/Body/FullPrice"), "USD 29.90");
        } else if (test.fullPrice.starts_with("$")) {
            EXPECT_EQ(PopupText(zuvadarPopup, "Root/Frame/Body/FullPrice"), "$29.90");
        }
    }
}

// The record is paid at once, while the take popup shows the old balance until the coins fly. From
// 700 coins, the first pack would put 12700 in the record, leave 700 in the popup, and end with
// 12700 in the lobby.
TEST_F(StarterPackPlayTest, ATakePopupCountsTheCountersUpFromBeforeThePack) {
    struct Case {
        std::string product;
        std::string popup;
        int64_t coins;
        int64_t zuvadar;
    };
    const std::vector<Case> cases = {
        {kNoAdsPack, foundation::PopupNames::TakeStarterPackNoAdsPopup, 12000, 0},
        {kZuvadarPack, foundation::PopupNames::TakeStarterPackZuvadarPopup, 5000, 10},
    };
    Run("level 3");
    Run("lobby");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.product);
        // Taken anew in each round, because the second pack starts from the balance the first one
        // left.
        const Json before = Record();
        BuyInTheShop(test.product, test.popup);
        ASSERT_TRUE(IsOpen(test.popup));
        // The pack without advertisements says so first, over the take popup.
        if (IsOpen(foundation::PopupNames::NoAdsInfoPopup))
            Run("tap Ok");
        const Json after = Record();
        EXPECT_EQ(after["SoftCurrency"], before["SoftCurrency"].get<int64_t>() + test.coins) << "paid once";
        EXPECT_EQ(after["Zuvadar"], before["Zuvadar"].get<int64_t>() + test.zuvadar);
        const std::string coinsBefore = std::to_string(before["SoftCurrency"].get<int64_t>());
        EXPECT_EQ(PopupText(test.popup, "TopBar/Coins/Amount"), coinsBefore) << "the counter waits for the flight";
        EXPECT_EQ(PopupText(test.popup, "TopBar/Zuvadar/Amount"), std::to_string(before["Zuvadar"].get<int64_t>()));
        Run("tap CLAIM");
        Run("wait 0.3");
        EXPECT_FALSE(Pressable("Claim")) << "the take button goes with the first tap";
        EXPECT_TRUE(IsOpen(test.popup)) << "the popup stays while the flights fly";
        Run("wait " + std::to_string(kFlightsSeconds));
        EXPECT_FALSE(IsOpen(test.popup));
        EXPECT_EQ(Find("ScreensCanvas/Lobby/Root/TopBar/Coins/Amount").GetComponent<engine::Text>()->GetText(),
                  std::to_string(after["SoftCurrency"].get<int64_t>()));
        EXPECT_EQ(Find("ScreensCanvas/Lobby/Root/TopBar/Zuvadar/Amount").GetComponent<engine::Text>()->GetText(),
                  std::to_string(after["Zuvadar"].get<int64_t>()));
        EXPECT_TRUE(Owns(test.product));
    }
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(StarterPackPlayTest, ARestoreClosesAnOpenOfferOnceAndLeavesAClosedOneAlone) {
    Run("level 3");
    Run("lobby");
    int closes = 0;
    const std::string popup = foundation::PopupNames::StarterPackNoAdsOfferPopup;
    // The callback counts the closings, which tells one close from two; IsOpen would be false
    // after either.
    Popups().ShowPopup(popup, [&closes] { ++closes; });
    Run("wait 0.5");
    EXPECT_TRUE(Pressable("Buy"));
    EXPECT_FALSE(Pressable("NoThanks")) << "no thanks waits a moment";
    Run("wait " + std::to_string(kNoThanksSeconds));
    EXPECT_TRUE(Pressable("NoThanks"));
    // Another pack's restore leaves the offer open; its own closes it.
    foundation::Hub::PurchaseRestored.Publish(std::string(kZuvadarPack));
    EXPECT_TRUE(IsOpen(popup));
    foundation::Hub::PurchaseRestored.Publish(std::string(kNoAdsPack));
    // No command runs between the publish and this check, so the popup has to close within Publish
    // itself.
    EXPECT_FALSE(IsOpen(popup));
    EXPECT_EQ(closes, 1);
    // Restores come at every start and after every purchase: a closed popup does not close again.
    foundation::Hub::PurchaseRestored.Publish(std::string(kNoAdsPack));
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace play::testing
