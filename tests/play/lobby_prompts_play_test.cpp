// The lobby's prompts in the running game: a player back in the lobby after the first level is offered the starter
// pack without advertisements, buys it through the test sheet and sees no advertisement after it, also once the
// game has started again, which offers no pack any more; a player free of advertisements is offered the pack with
// Zuvadar; and when the VIP offer, the VIP trial and a pack are all due they open one after another in that order.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "game_fixture.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "screens/flight_coin_fx.h"
#include "store/purchasing/iap_service.h"

namespace play::testing {
namespace {

using foundation::PopupNames;

constexpr const char* kNoAdsPack = "starter_pack_pro";
constexpr const char* kZuvadarPack = "starter_pack";
// The no-thanks button waits this long.
constexpr double kNoThanksSeconds = 1.5;
// More than the flights of a pack take to land.
constexpr double kFlightsSeconds = 3;
// What the test taps on its way from a won level to the next lobby: the result screens' continues and declines,
// an interstitial's close; never a starter pack's buttons.
const std::vector<std::string> kOnToTheLobby = {"Continue",           "CONTINUE", "No thanks", "NO THANKS",
                                                "CloseAdvertisement", "Later",    "CLAIM",     "Skip"};

class LobbyPromptsPlayTest : public GameTest {
protected:
    static foundation::UIManager& Popups() { return *foundation::UIManager::Instance(); }
    static bool IsOpen(const std::string& popup) {
        const foundation::UIPopup* shown = Popups().GetPopup(popup);
        return shown && shown->IsActive();
    }
    bool Owns(const std::string& product) {
        const Json entitlements = Run("state")["record"]["Entitlements"];
        return std::find(entitlements.begin(), entitlements.end(), product) != entitlements.end();
    }

    /// From a won level to the next lobby, tapping what moves on, until `popup` opens; false when it never does.
    bool PassTheResultScreensUntil(const std::string& popup) {
        constexpr int kMaxTaps = 40;
        for (int tap = 0; tap < kMaxTaps; ++tap) {
            if (RunUntil([&popup] { return IsOpen(popup); }, 1))
                return true;
            const Json screen = Run("screen");
            for (const Json& button : screen["buttons"]) {
                const bool goesOn = std::any_of(
                    kOnToTheLobby.begin(), kOnToTheLobby.end(),
                    [&](const std::string& name) { return button["name"] == name || button["text"] == name; });
                if (goesOn) {
                    Run("tap " + button["name"].get<std::string>());
                    break;
                }
            }
        }
        return IsOpen(popup);
    }

    /// Buys the open offer through its gold button and the test sheet.
    void BuyThroughTheSheet(const std::string& sheetTitle, const std::string& price) {
        ASSERT_TRUE(Pressable("Buy"));
        Run("tap Buy");
        Run("wait 0.3");
        ASSERT_TRUE(TextVisible("Test purchase: no money is taken"));
        EXPECT_TRUE(TextVisible(sheetTitle));
        EXPECT_TRUE(TextVisible(price));
        Run("tap BUY");
        Run("wait 0.1");
    }

    /// Asks for an interstitial with no cooldown left; true when one was shown.
    bool InterstitialShown() {
        publisher_kit::AdvertisementManager::SetInterstitialTimer(0);
        bool failed = false;
        foundation::Hub::ShowInterstitial.Publish({nullptr, [&failed] { failed = true; }});
        Run("wait 0.5");
        return !failed;
    }
};

TEST_F(LobbyPromptsPlayTest, AfterTheFirstLevelTheNoAdsPackIsOfferedBoughtAndKeptWithNoAdvertisementsAfter) {
    // The VIP offer waits for a later level here, so that the pack comes first.
    StartWithServices(
        {{"remoteConfig",
          {{"outcome", "success"}, {"values", {{"IAP_starter_pack_promotion_pop_firstly_after_level_X", "9"}}}}}});
    const Json won = Run("fight");
    ASSERT_EQ(won["won"], true);
    ASSERT_TRUE(PassTheResultScreensUntil(PopupNames::StarterPackNoAdsOfferPopup)) << "the lobby of level 2 offers it";
    EXPECT_TRUE(TextVisible("Play on with no ads, ever!"));
    EXPECT_TRUE(TextVisible("$69.90") || TextVisible("USD 69.90"));
    EXPECT_FALSE(Pressable("NoThanks"));
    Run("wait " + std::to_string(kNoThanksSeconds));
    EXPECT_TRUE(Pressable("NoThanks"));
    Shot("no_ads_offer");

    const Json before = Run("state")["record"];
    Run("journal");
    BuyThroughTheSheet("Super Starter Pack", "$6.99");
    EXPECT_FALSE(Pressable("Buy")) << "both buttons go at once";
    EXPECT_FALSE(Pressable("NoThanks"));
    Run("wait 0.3");
    EXPECT_TRUE(IsOpen(PopupNames::StarterPackNoAdsOfferPopup))
        << "the restore after the purchase leaves the flights be";
    Run("wait " + std::to_string(kFlightsSeconds));
    EXPECT_FALSE(IsOpen(PopupNames::StarterPackNoAdsOfferPopup)) << "the flights landed and closed it";
    const Json journal = Run("journal")["entries"];
    EXPECT_EQ(CountHub(journal, "PurchaseCompleted"), 1);
    EXPECT_EQ(CountHub(journal, "AnimateSoftCurrencyToProfile"), 1);
    const Json record = Run("state")["record"];
    EXPECT_EQ(record["SoftCurrency"], before["SoftCurrency"].get<int64_t>() + 12000);
    EXPECT_EQ(Find("ScreensCanvas/Lobby/Root/TopBar/Coins/Amount").GetComponent<engine::Text>()->GetText(),
              std::to_string(record["SoftCurrency"].get<int64_t>()))
        << "the lobby's counter counted up to the record";
    EXPECT_TRUE(Owns(kNoAdsPack));
    EXPECT_FALSE(TextVisible("Test advertisement")) << "the banner is gone";
    EXPECT_FALSE(InterstitialShown());

    // The game starts again: the pack is restored, still without advertisements, and offered no more.
    Start();
    Run("lobby");
    Run("wait 2");
    EXPECT_TRUE(Owns(kNoAdsPack));
    EXPECT_FALSE(IsOpen(PopupNames::StarterPackNoAdsOfferPopup));
    EXPECT_FALSE(IsOpen(PopupNames::StarterPackZuvadarOfferPopup));
    EXPECT_FALSE(TextVisible("Test advertisement"));
    EXPECT_FALSE(InterstitialShown());
    Run("play 1");
    EXPECT_FALSE(IsOpen(PopupNames::StarterPackZuvadarOfferPopup)) << "an owned pack is the last";
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(LobbyPromptsPlayTest, APlayerWithoutAdvertisementsIsOfferedTheZuvadarPackWhichClosesAfterItsLaterFlight) {
    StartWithServices(
        {{"remoteConfig",
          {{"outcome", "success"}, {"values", {{"IAP_starter_pack_promotion_pop_firstly_after_level_X", "9"}}}}}});
    Run("wait 2");
    // No advertisements, bought during the first level as the no-ads offer buys them.
    auto request = std::make_shared<foundation::InstantOfferRequest>();
    request->Offer = store::IAPService::Instance()->Config()->GetInstantOffer("no_ads");
    foundation::Hub::PurchaseInstantOffer.Publish(request);
    Run("wait 0.3");
    Run("tap BUY");
    Run("wait 1");
    ASSERT_TRUE(Owns("no_ads"));
    Run("tap Ok");  // the note that the advertisements are gone
    Run("level 3");
    ASSERT_TRUE(RunUntil([] { return IsOpen(PopupNames::StarterPackZuvadarOfferPopup); }, 5));
    EXPECT_FALSE(IsOpen(PopupNames::StarterPackNoAdsOfferPopup));
    EXPECT_TRUE(TextVisible("A flying start for your hands!"));
    Run("wait " + std::to_string(kNoThanksSeconds));
    Shot("zuvadar_offer");
    // The popup closes after the later of its two flights.
    const std::string body =
        std::string("Canvas/Popups/") + PopupNames::StarterPackZuvadarOfferPopup + "/Root/Frame/Body/";
    int landed = 0;
    engine::Subscription coins =
        Find(body + "CoinFlight").GetComponent<screens::FlightCoinFX>()->Complete.Subscribe(nullptr, [&landed] {
            ++landed;
        });
    engine::Subscription zuvadar =
        Find(body + "ZuvadarFlight").GetComponent<screens::FlightCoinFX>()->Complete.Subscribe(nullptr, [&landed] {
            ++landed;
        });
    BuyThroughTheSheet("Starter Pack", "$2.99");
    bool openAfterTheFirst = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            openAfterTheFirst = openAfterTheFirst || (landed == 1 && IsOpen(PopupNames::StarterPackZuvadarOfferPopup));
            return landed == 2;
        },
        kFlightsSeconds));
    coins.Dispose();
    zuvadar.Dispose();
    Run("wait 0.1");
    EXPECT_TRUE(openAfterTheFirst);
    EXPECT_FALSE(IsOpen(PopupNames::StarterPackZuvadarOfferPopup));
    EXPECT_TRUE(Owns(kZuvadarPack));
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

TEST_F(LobbyPromptsPlayTest, TheVipOfferTheTrialAndAPackAllDueOpenOneAfterAnotherInThatOrder) {
    // The trial's window stands open (it opens from the day after the installation on).
    foundation::VipTrialData open = foundation::PlayerProfile::VipTrialData();
    open.IsActivated = true;
    open.ActivationTime = static_cast<int64_t>(engine::Time::WallNow());
    foundation::PlayerProfile::SetVipTrialData(open);
    Run("level 2");
    const std::vector<std::string> order = {PopupNames::VipOfferPopup, PopupNames::VipTrialOfferPopup,
                                            PopupNames::StarterPackNoAdsOfferPopup};
    for (size_t turn = 0; turn < order.size(); ++turn) {
        SCOPED_TRACE(order[turn]);
        ASSERT_TRUE(RunUntil([&] { return IsOpen(order[turn]); }, 5));
        for (const std::string& other : order) {
            if (other != order[turn]) {
                EXPECT_FALSE(IsOpen(other)) << "one popup at a time";
            }
        }
        if (turn + 1 < order.size()) {
            // The loading cover may still lie over the first.
            ASSERT_TRUE(RunUntil([this] { return Pressable("ClosePopup"); }, 10));
            Run("tap ClosePopup");
        } else {
            ASSERT_TRUE(RunUntil([this] { return Pressable("NoThanks"); }, kNoThanksSeconds + 1));
            Run("tap NoThanks");
        }
    }
    Run("wait 0.5");
    for (const std::string& popup : order)
        EXPECT_FALSE(IsOpen(popup));
    EXPECT_TRUE(Pressable("Play")) << "the lobby is free again";
    EXPECT_EQ(Run("state")["errors"], Json::array());
}

}  // namespace
}  // namespace play::testing
