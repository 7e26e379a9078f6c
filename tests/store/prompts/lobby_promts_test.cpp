// The lobby's three prompts over the game's services and a popup registry whose popups only note that they shown:
// when each is due, which popup it opens, and what it writes down.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "store/offers/offers_fixture.h"
#include "store/prompts/lobby_promts.h"

namespace store {
namespace {

using foundation::PlayerProfile;
using foundation::PopupNames;
using foundation::testing::SetField;

/// The VIP offer's popup: it notes each opening and keeps where it was shown from.
class NotedVipOfferPopup final : public foundation::UIPopup, public foundation::IVipOfferPopup {
public:
    std::string Name() const override { return PopupNames::VipOfferPopup; }
    void Show() override {
        UIPopup::Show();
        // ShowAndClose finds the popup to hide by the last name in this list, so an opening that
        // went unnoted would make it hide the wrong one.
        shown->push_back(Name());
    }
    // The purchase callback is dropped. The tests below turn VIP on by writing the profile, so
    // none of them depends on it.
    void SetOnPurchaseComplete(std::function<void()>) override {}
    void SetPlacement(foundation::EVipOfferPopupPlacement value) override { placement = value; }

    // Starts at NotSpecified, so finding OfferPopup here later proves that the prompt itself set
    // the placement.
    foundation::EVipOfferPopupPlacement placement = foundation::EVipOfferPopupPlacement::NotSpecified;
    // Points at the fixture's list and is not owned. Show uses it unchecked, so it must be set
    // before the popup first opens.
    std::vector<std::string>* shown = nullptr;
};

// Adds the pack service, the lobby service and the remaining offer popups to the offers fixture.
// The first three tests build one prompt of their own over the fixture's services and question it
// directly; the last goes through the lobby service by publishing Hub::LobbyScreenShown. Levels,
// the trial window, VIP and owned products are all set by writing PlayerProfile.
class LobbyPromtsTest : public testing::OffersTest {
protected:
    void AddServices(engine::SceneObject& root) override {
        // The base call must come first: it creates ui and the offer services and, through the
        // virtual AddPopups, also files the popups of this class.
        OffersTest::AddServices(root);
        packs = &root.CreateChild("StarterPackOfferService").AddComponent<StarterPackOfferService>();
        SetField(*packs, "starterPackNoAdsProduct", Offer("starter_pack_pro")->Product());
        SetField(*packs, "starterPackZuvadarProduct", Offer("starter_pack")->Product());
        // Placed as in the game scene, where it finds the services by itself.
        lobby = &root.CreateChild("LobbyPromtsService").AddComponent<LobbyPromtsService>();
    }
    void AddPopups(engine::SceneObject& root) override {
        OffersTest::AddPopups(root);
        // This popup has a class of its own because a test reads back its placement; the plain
        // noting popups below keep only their names.
        vipPopup = &root.CreateChild(PopupNames::VipOfferPopup).AddComponent<NotedVipOfferPopup>();
        vipPopup->shown = &shown;
        ui->FilePopup(*vipPopup);
        for (const char* name : {PopupNames::VipTrialOfferPopup, PopupNames::StarterPackNoAdsOfferPopup,
                                 PopupNames::StarterPackZuvadarOfferPopup}) {
            auto& popup = root.CreateChild(name).AddComponent<testing::NotingPopup>();
            popup.name = name;
            popup.shown = &shown;
            ui->FilePopup(popup);
        }
    }

    /// The player stands in the lobby of that level, counted from 1.
    static void AtLevel(int32_t number) { PlayerProfile::SetVisualLevelIndex(number - 1); }
    /// Opens the prompt's popup and closes it again, which runs the prompt's close.
    void ShowAndClose(IPromt& promt) {
        bool closed = false;
        // The callback holds a reference to a local, so the close has to run before this method
        // returns.
        promt.Show([&closed] { closed = true; });
        // The prompt chooses its popup, so the name is read from the list rather than passed in.
        // This relies on Show opening the popup at once, as an empty list has no last entry.
        ui->GetPopup(shown.back())->Hide();
        EXPECT_TRUE(closed);
    }

    StarterPackOfferService* packs = nullptr;
    LobbyPromtsService* lobby = nullptr;
    NotedVipOfferPopup* vipPopup = nullptr;
};

TEST_F(LobbyPromtsTest, TheVipOfferComesAfterTheFirstLevelThenEveryFourLevelsWhileVipIsOff) {
    VipOfferPromt promt(ui, vip, noAds);
    AtLevel(1);
    EXPECT_FALSE(promt.ShouldShow());
    AtLevel(2);
    ASSERT_TRUE(promt.ShouldShow());
    ShowAndClose(promt);
    EXPECT_EQ(shown, std::vector<std::string>{PopupNames::VipOfferPopup});
    EXPECT_EQ(vipPopup->placement, foundation::EVipOfferPopupPlacement::OfferPopup);
    EXPECT_TRUE(PlayerProfile::VipOfferData().WasShown);
    // The record keeps the level counted from 1: AtLevel(2) stores index 1 in the profile, yet 2
    // is written here.
    EXPECT_EQ(PlayerProfile::VipOfferData().LastShowLevel, 2);
    // Level 5 is three past the showing at level 2 and too early; level 6 is four past it and due.
    AtLevel(5);
    EXPECT_FALSE(promt.ShouldShow());
    AtLevel(6);
    EXPECT_TRUE(promt.ShouldShow());
    // The player stays on level 6, where the prompt was just due, so VIP alone can account for the
    // refusal.
    foundation::VipSubscriptionData on = PlayerProfile::VipSubscriptionData();
    on.IsVipEnabled = true;
    PlayerProfile::SetVipSubscriptionData(on);
    EXPECT_FALSE(promt.ShouldShow()) << "a VIP player is not offered VIP";
}

TEST_F(LobbyPromtsTest, TheTrialComesOnceInItsWindowThenEveryFiveLevelsWhileItStaysOpen) {
    VipTrialOfferPromt promt(ui, trial, noAds);
    AtLevel(3);
    EXPECT_FALSE(promt.ShouldShow()) << "the window is closed";
    // The window is opened by writing the record instead of moving the clock. The other fields are
    // read first and written back unchanged.
    foundation::VipTrialData open = PlayerProfile::VipTrialData();
    open.IsActivated = true;
    PlayerProfile::SetVipTrialData(open);
    ASSERT_TRUE(promt.ShouldShow());
    ShowAndClose(promt);
    EXPECT_EQ(shown, std::vector<std::string>{PopupNames::VipTrialOfferPopup});
    EXPECT_TRUE(PlayerProfile::VipTrialData().WasShown);
    EXPECT_EQ(PlayerProfile::VipTrialData().LastShowLevel, 3);
    EXPECT_TRUE(PlayerProfile::VipTrialData().IsActivated) << "the rest of the record stays";
    // Shown at level 3, so level 7 is only four on, while level 8 makes the five.
    AtLevel(7);
    EXPECT_FALSE(promt.ShouldShow());
    AtLevel(8);
    EXPECT_TRUE(promt.ShouldShow());
}

TEST_F(LobbyPromtsTest, APackIsOfferedPastTheFirstLevelThenAfterFiveLevelStartsWhileNoneIsOwned) {
    StarterPackOfferPromt promt(ui, noAds, packs);
    AtLevel(1);
    EXPECT_FALSE(promt.ShouldShow()) << "never on the first level";
    AtLevel(2);
    ASSERT_TRUE(promt.ShouldShow());
    ShowAndClose(promt);
    EXPECT_EQ(shown.back(), PopupNames::StarterPackNoAdsOfferPopup) << "a player who sees advertisements";
    // Still level 2 and no pack owned: the showing has restarted the countdown at 5, which is what
    // holds the prompt back. Four starts leave 1, and the fifth brings it to 0.
    EXPECT_FALSE(promt.ShouldShow());
    for (int start = 0; start < 4; ++start)
        foundation::Hub::LevelStarted.Publish();
    EXPECT_FALSE(promt.ShouldShow());
    foundation::Hub::LevelStarted.Publish();
    ASSERT_TRUE(promt.ShouldShow());
    // Added after the prompt was found due and before it opens, so the switch to the other pack
    // shows that the choice is made in Show.
    PlayerProfile::Entitlements().insert("no_ads");
    ShowAndClose(promt);
    EXPECT_EQ(shown.back(), PopupNames::StarterPackZuvadarOfferPopup) << "a player free of advertisements";
    for (const char* pack : {"starter_pack", "starter_pack_pro"}) {
        // Assigning replaces the whole set, so no_ads and the pack of the previous pass are gone
        // and each pack is tested alone.
        PlayerProfile::Entitlements() = {pack};
        // The last showing left the countdown at 5. Five starts bring it to 0 in the first pass
        // and to -5 in the second, so the count allows an offer and only ownership can refuse it.
        for (int start = 0; start < 5; ++start)
            foundation::Hub::LevelStarted.Publish();
        EXPECT_FALSE(promt.ShouldShow()) << pack << " is owned";
    }
}

TEST_F(LobbyPromtsTest, TheLobbyOpensTheDuePromptsInOrderEachWhenTheLastClosesWhateverWasBought) {
    // Level 2 is the lowest at which both the VIP offer and the pack are due; the open window
    // below adds the trial, making three.
    AtLevel(2);
    foundation::VipTrialData open = PlayerProfile::VipTrialData();
    open.IsActivated = true;
    PlayerProfile::SetVipTrialData(open);
    foundation::Hub::LobbyScreenShown.Publish();
    // Three prompts are due but a single name is noted: the others wait for this popup to close.
    EXPECT_EQ(shown, std::vector<std::string>{PopupNames::VipOfferPopup});
    // VIP bought in the first popup leaves the trial queued behind it.
    foundation::VipSubscriptionData on = PlayerProfile::VipSubscriptionData();
    on.IsVipEnabled = true;
    PlayerProfile::SetVipSubscriptionData(on);
    // Hiding a popup runs its prompt's close, which opens the next one within the same call, so
    // the list can be checked without running a frame.
    ui->GetPopup(PopupNames::VipOfferPopup)->Hide();
    EXPECT_EQ(shown.back(), PopupNames::VipTrialOfferPopup);
    ui->GetPopup(PopupNames::VipTrialOfferPopup)->Hide();
    // The pack is chosen as it opens: VIP takes the advertisements away, so it is the Zuvadar pack.
    EXPECT_EQ(shown.back(), PopupNames::StarterPackZuvadarOfferPopup);
    ui->GetPopup(PopupNames::StarterPackZuvadarOfferPopup)->Hide();
    // Closing the last popup opens nothing more, and no prompt has come round twice.
    EXPECT_EQ(shown.size(), 3u);
}

}  // namespace
}  // namespace store
