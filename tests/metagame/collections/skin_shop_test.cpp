// The skin shop as its templates build it, over the real skin lists and lists made for a test: the coin purchase and
// its price, the reward unlock, choosing a skin, the tabs, the window and the lobby badge.
#include "metagame/collections/skin_shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/assembly.h"
#include "engine/content/content.h"
#include "engine/engine.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/config/custom_remote_config_values.h"
#include "foundation/data/table_builders.h"
#include "foundation/field_setter.h"
#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/profile/skins_manager.h"
#include "foundation/update/update_system.h"
#include "metagame/collections/complex_skin_shop.h"
#include "metagame/collections/skin_shop_button.h"
#include "metagame/collections/skin_tab.h"
#include "test_paths.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::SkinsManager;
using foundation::testing::SetField;

// Each test first calls MakeSkinsManager and then MakeWindow; skins, window, shop and lobbyButton
// are empty until then. Toggle opens the window on its first tab, and a test with a list of its
// own then hands it to the shop through Setup.
class SkinShopTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The hub, the profile, the remote values and the update system are static and outlive a test,
    // so they are put back to a known state first. The journal subscribes after ClearSubscribers,
    // which would otherwise drop its handlers.
    void SetUp() override {
        engine::Engine::Install({SCRAPSTORM_CONTENT_DIR, false});
        app::RegisterGameLayers(services);
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
        foundation::UpdateSystem::Reset();
        foundation::UpdateSystem::Init();
        // A new player's hands.
        PlayerProfile::UnlockedHandIds() = {"LightHand", "WaterHand"};
        Hub::SkinShopOpened.Subscribe(nullptr, [this] { journal.push_back("opened"); });
        Hub::SkinShopClosed.Subscribe(nullptr, [this] { journal.push_back("closed"); });
        Hub::ShowInterstitial.Subscribe(nullptr,
                                        [this](const foundation::InterstitialAdRequest&) { journal.push_back("ad"); });
        Hub::ForceRefreshSoftCurrency.Subscribe(nullptr, [this] { journal.push_back("refresh"); });
    }
    // The hub's handlers hold a pointer to this fixture, so they have to be cleared before it is
    // destroyed. The profile and the remote values are reset too, so that no skins, coins or flags
    // reach the next test.
    void TearDown() override {
        engine::Engine::Shutdown();
        app::ReleaseGameLayers();
        foundation::UpdateSystem::Reset();
        Hub::ClearSubscribers();
        PlayerProfile::Reset();
        foundation::CustomRemoteConfigValues::Reset();
    }

    /// The real lists, then any the test made.
    void MakeSkinsManager(std::vector<engine::Ref<foundation::SkinConfigList>> extra = {}) {
        std::vector<engine::Ref<foundation::SkinConfigList>> lists;
        for (const char* hand : {"light_hand", "water_hand", "fire_hand"})
            lists.push_back(
                engine::Content::Load<foundation::SkinConfigList>(std::string("config/skins/") + hand + "/list"));
        lists.insert(lists.end(), extra.begin(), extra.end());
        engine::SceneObject& object = engine::Scenes::Persistent().CreateObject("SkinsManager");
        // The object stays inactive while its lists are set, so the manager starts with them in
        // place. Instance() is read only after the object has been switched on.
        object.SetActive(false);
        SetField(object.AddComponent<SkinsManager>(), "skinConfigLists", lists);
        object.SetActive(true);
        skins = SkinsManager::Instance();
    }

    /// A list of `count` skins of a made-up hand, with its start price and multiplier.
    engine::Ref<foundation::SkinConfigList> MadeList(const std::string& hand, int count, int32_t price = 100,
                                                     float multiplier = 1.5f) {
        std::vector<std::string> ids;
        for (int i = 0; i < count; ++i)
            ids.push_back(hand + "_" + std::to_string(i));
        engine::Ref<foundation::SkinConfigList> list = tables.Skins(hand, ids, price);
        SetField(*list, "randomUnlockPriceIncreaseMultiplier", multiplier);
        return list;
    }

    /// The window and the lobby button on a canvas, the button set as the window's opener.
    void MakeWindow() {
        engine::SceneObject& canvas = engine::Scenes::Persistent().CreateObject("Canvas");
        // The canvas is inactive until both templates are in it and openBtn is set, so the window
        // does not start without its opener. The one frame at the end lets the new parts run once
        // before a test looks at them.
        canvas.SetActive(false);
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& button = engine::Content::LoadTemplate("meta/skin_shop_button")->Instantiate(&canvas);
        lobbyButton = button.GetComponent<SkinShopButton>();
        window = engine::Content::LoadTemplate("meta/skin_shop")->Instantiate(&canvas).GetComponent<ComplexSkinShop>();
        SetField(*window, "openBtn", engine::Ref<engine::Button>(button.GetComponent<engine::Button>()));
        canvas.SetActive(true);
        shop = window->Owner().Find("Root/Frame/Skins")->GetComponent<SkinShop>();
        Frames(1);
    }

    // Tweens and scrolling move only as frames run. At 1/60 s a frame, 30 frames are half a
    // second, the same on each machine.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine::Frame::Run(kFrame);
    }
    // Paths start below Root/Frame. The part has to exist, as the result of Find is dereferenced
    // at once.
    engine::SceneObject& Part(const std::string& path) const { return *window->Owner().Find("Root/Frame/" + path); }
    engine::Button& UnlockButton() const { return *Part("Buttons/Unlock").GetComponent<engine::Button>(); }
    screens::RewardPlacement& Placement() const {
        return *Part("Buttons/Placement").GetComponent<screens::RewardPlacement>();
    }
    HandSkinTab& Tab(const std::string& hand) const {
        return *Part("Tabs/Viewport/Content/" + hand).GetComponent<HandSkinTab>();
    }
    // Gives the states in the list's order and skips items that are switched off, since the shop
    // keeps spare ones from a longer list. It asks for the item's own switch, so the answer does
    // not depend on the window being open.
    std::vector<UIItemState> States() const {
        std::vector<UIItemState> states;
        for (const auto& item : shop->Items()) {
            if (item->Owner().IsActiveSelf())
                states.push_back(item->State());
        }
        return states;
    }
    // Counts owned skins, worn or not. The default is among them, so an untouched list gives 1 and
    // not 0.
    static int Unlocked(const foundation::SkinConfigList& list) {
        int count = 0;
        for (const auto& skin : list.AllSkins())
            count += SkinsManager::SkinIsUnlocked(skin->Id()) ? 1 : 0;
        return count;
    }

    app::LocalServices services{false};
    foundation::testing::TableBuilder tables;
    engine::Ref<SkinsManager> skins;
    engine::Ref<ComplexSkinShop> window;
    engine::Ref<SkinShop> shop;
    engine::Ref<SkinShopButton> lobbyButton;
    // Holds the order of the shop's opening and closing, the interstitial and the coin refresh.
    // Changes of skin are not noted here; a test that needs them subscribes for itself.
    std::vector<std::string> journal;
};

TEST_F(SkinShopTest, ARandomSkinCostsTheSavedPriceWhichGrowsByTheMultiplierRoundedHalfToEven) {
    struct Case {
        int32_t price;
        float multiplier;
        int32_t next;
    };
    // The last two rows tell the rounding apart: 125 * 0.5 = 62.5 goes down to 62, and 127 * 0.5 =
    // 63.5 goes up to 64. Rounding halves up would give 63 for the first, and cutting them off 63
    // for the second.
    const std::vector<Case> cases = {{1000, 1.25f, 1250}, {250, 1.5f, 375}, {125, 0.5f, 62}, {127, 0.5f, 64}};
    std::vector<engine::Ref<foundation::SkinConfigList>> lists;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each case has a hand of its own, because the price is saved per hand. With a shared one,
        // the price raised by one case would be the start price of the next.
        lists.push_back(MadeList("Hand" + std::to_string(i), 3, cases[i].price, cases[i].multiplier));
        PlayerProfile::UnlockedHandIds().insert("Hand" + std::to_string(i));
    }
    MakeSkinsManager(lists);
    MakeWindow();
    window->Toggle(true);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].price);
        const std::string hand = "Hand" + std::to_string(i);
        PlayerProfile::SetSoftCurrency(5000);
        // Cleared after the coins are set, so the journal holds what the purchase itself does and
        // neither the opening nor the earlier cases.
        journal.clear();
        shop->Setup(lists[i]);
        EXPECT_EQ(Part("Buttons/Unlock/Face/Label").GetComponent<engine::Text>()->GetText(),
                  std::to_string(cases[i].price));

        UnlockButton().Click();
        EXPECT_EQ(PlayerProfile::SoftCurrency(), 5000 - cases[i].price);
        EXPECT_EQ(journal, std::vector<std::string>{"refresh"});
        EXPECT_EQ(skins->GetSkinShopData(hand).RandomUnlockPrice, cases[i].next);
        EXPECT_EQ(Unlocked(*lists[i]), 2) << "the default and the one bought";
        // Two skins are still locked and the purchase picks one at random, so the test reads which
        // one is worn and derives the expected states from it. If hand_2 came up, they are
        // Available, Locked, Selected.
        const std::string worn = skins->GetSkinSelectionData(hand).SkinId.value_or("");
        EXPECT_NE(worn, hand + "_0") << "the new skin is put on at once";
        ASSERT_NE(shop->SelectedItem(), nullptr);
        EXPECT_EQ(shop->SelectedItem()->SkinId(), worn);
        EXPECT_EQ(States(),
                  (std::vector<UIItemState>{UIItemState::Available,
                                            worn == hand + "_1" ? UIItemState::Selected : UIItemState::Locked,
                                            worn == hand + "_2" ? UIItemState::Selected : UIItemState::Locked}))
            << "the default is owned, the bought one worn";
    }
}

TEST_F(SkinShopTest, ShortOfCoinsTheButtonLooksDisabledAndAPressOnlyShowsTheMessage) {
    engine::Ref<foundation::SkinConfigList> list = MadeList("Costly", 3, 1000);
    PlayerProfile::UnlockedHandIds().insert("Costly");
    MakeSkinsManager({list});
    MakeWindow();
    PlayerProfile::SetSoftCurrency(900);
    window->Toggle(true);
    // Comes after Toggle, because opening the window puts the first tab's list into the shop and
    // would replace this one.
    shop->Setup(list);
    auto* face = Part("Buttons/Unlock/Face").GetComponent<engine::Image>();
    EXPECT_EQ(face->GetColor(), engine::Color::FromHex(0xc9c1b0ff)) << "the disabled look";
    EXPECT_TRUE(UnlockButton().IsInteractable()) << "still pressable, to say why not";

    // The press goes through but must change nothing: the 900 coins, the one owned skin and the
    // price of 1000 all stay as they were.
    UnlockButton().Click();
    EXPECT_TRUE(Part("NotEnoughCoins").GetComponent<foundation::Popup>()->IsRunning());
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 900);
    EXPECT_EQ(Unlocked(*list), 1);
    EXPECT_EQ(skins->GetSkinShopData("Costly").RandomUnlockPrice, 1000);

    // Exactly the price is enough. Setup is not called again, so the button has to follow the
    // change of coins by itself.
    PlayerProfile::SetSoftCurrency(1000);
    EXPECT_EQ(face->GetColor(), engine::Color::FromHex(0xffc42eff)) << "coins that arrive while it is open count";
}

TEST_F(SkinShopTest, TheRewardUnlocksWithoutTouchingThePriceAndTheLastSkinTakesBothButtonsAway) {
    MakeSkinsManager();
    MakeWindow();
    // With no coins at all, the unlocks below can only come from the reward.
    PlayerProfile::SetSoftCurrency(0);
    window->Toggle(true);
    ASSERT_EQ(shop->EntityId(), "LightHand") << "the first tab is a hand every player holds";
    const auto& light = *skins->GetSkinConfigList("LightHand");
    auto* list = Part("Skins").GetComponent<engine::RectTransform>();
    EXPECT_TRUE(Placement().IsShown());
    EXPECT_EQ(list->SizeDelta(), engine::Vec2(940, 580));

    // Starts at 2 because the default skin is already owned; a list of four would take three
    // rewards. Publishing ReceiveReward stands for a finished placement, and each one has to
    // unlock exactly one more skin.
    for (int unlocked = 2; unlocked <= static_cast<int>(light.AllSkins().size()); ++unlocked) {
        Placement().ReceiveReward.Publish();
        EXPECT_EQ(Unlocked(light), unlocked);
    }
    // Only a purchase with coins raises the price, so after all these unlocks it is still the
    // list's start price.
    EXPECT_EQ(skins->GetSkinShopData("LightHand").RandomUnlockPrice, light.StartRandomUnlockPrice());
    EXPECT_FALSE(Placement().IsShown());
    EXPECT_FALSE(Part("Buttons/Unlock").IsActiveSelf());
    // The height grows from 580 to 810, by 230, while the width stays. This holds only once both
    // buttons are gone.
    EXPECT_EQ(list->SizeDelta(), engine::Vec2(940, 810)) << "the list takes the buttons' room";

    // The skin won last is worn at once, so the selected item is the one that pulses. It is
    // checked in mid pulse, where it has to be larger, and a second later, where the scale has to
    // be back at 1 and not left slightly off.
    SkinItem& pulsed = *shop->SelectedItem();
    Frames(30);  // the scroll, then half of the pulse
    EXPECT_GT(pulsed.Owner().LocalScale().x, 1.05f) << "the new skin pulses once the list reached it";
    Frames(60);
    EXPECT_FLOAT_EQ(pulsed.Owner().LocalScale().x, 1.0f);
}

TEST_F(SkinShopTest, APressOnAnOwnedSkinPutsItOnAndTheWornOneBecomesAvailable) {
    MakeSkinsManager();
    MakeWindow();
    const auto& water = *skins->GetSkinConfigList("WaterHand");
    const std::string gold = water.AllSkins()[2]->Id();
    // Unlocked but not put on, so the third item starts as Available beside the worn default.
    SkinsManager::UnlockSkin(gold);
    std::vector<std::string> changes;
    // Subscribed before the window opens. The single entry expected at the end therefore also
    // shows that opening the shop and changing tabs select nothing.
    Hub::SelectedSkinChanged.Subscribe(nullptr, [&](const foundation::SkinSelectionData& data) {
        changes.push_back(data.EntityId.value_or("") + ":" + data.SkinId.value_or(""));
    });
    window->Toggle(true);
    Tab("WaterHand").Button().OnClick().Invoke();
    ASSERT_EQ(shop->EntityId(), "WaterHand");
    EXPECT_EQ(States(), (std::vector<UIItemState>{UIItemState::Selected, UIItemState::Locked, UIItemState::Available,
                                                  UIItemState::Locked}));

    shop->Items()[2]->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(States(), (std::vector<UIItemState>{UIItemState::Available, UIItemState::Locked, UIItemState::Selected,
                                                  UIItemState::Locked}));
    EXPECT_EQ(changes, std::vector<std::string>{"WaterHand:" + gold});
    EXPECT_EQ(skins->GetSelectedSkinConfig("WaterHand")->Id(), gold);
    EXPECT_FALSE(shop->Items()[1]->Owner().GetComponent<engine::Button>()->IsInteractable()) << "locked";
}

TEST_F(SkinShopTest, TabsOfLockedHandsShowTheirLockAndEachOpeningStartsOnTheFirstTab) {
    MakeSkinsManager();
    MakeWindow();
    window->Toggle(true);
    EXPECT_EQ(journal, std::vector<std::string>{"opened"});
    // A locked hand's tab and the open tab both refuse a press, for different reasons. The Lock
    // mark and the Open face tell them apart, so those are checked as well.
    EXPECT_FALSE(Tab("FireHand").Button().Interactable());
    EXPECT_TRUE(Part("Tabs/Viewport/Content/FireHand/Lock").IsActiveSelf());
    EXPECT_FALSE(Part("Tabs/Viewport/Content/WaterHand/Lock").IsActiveSelf());
    EXPECT_FALSE(Tab("LightHand").Button().Interactable()) << "the open tab";
    EXPECT_TRUE(Part("Tabs/Viewport/Content/LightHand/Face/Open").IsActiveSelf());

    Tab("WaterHand").Button().OnClick().Invoke();
    EXPECT_EQ(window->CurrentTab(), &Tab("WaterHand"));
    EXPECT_TRUE(Tab("LightHand").Button().Interactable());
    EXPECT_FALSE(Part("Tabs/Viewport/Content/LightHand/Face/Open").IsActiveSelf());

    Part("Close").GetComponent<engine::Button>()->Click();
    // The shop has to announce its closing before it asks for the ad.
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed", "ad"}));
    EXPECT_FALSE(window->IsOpen());

    // The hand is won while the window is closed, so the tabs have to read the locks again when it
    // opens. The window was left on WaterHand, which shows that the last tab is not remembered.
    PlayerProfile::UnlockedHandIds().insert("FireHand");
    lobbyButton->Owner().GetComponent<engine::Button>()->Click();
    EXPECT_EQ(window->CurrentTab(), &Tab("LightHand"));
    EXPECT_EQ(shop->EntityId(), "LightHand");
    EXPECT_TRUE(Tab("FireHand").Button().Interactable()) << "a hand won since the last opening";
    EXPECT_FALSE(Part("Tabs/Viewport/Content/FireHand/Lock").IsActiveSelf());
}

TEST_F(SkinShopTest, AShorterListHidesTheItemsPastItsEndAndTheListJumpsToTheWornSkin) {
    engine::Ref<foundation::SkinConfigList> longer = MadeList("Long", 10);
    engine::Ref<foundation::SkinConfigList> shorter = MadeList("Short", 8);
    MakeSkinsManager({longer, shorter});
    MakeWindow();
    SkinsManager::UnlockSkin("Long_9");
    // The last of ten skins is worn, so the list has to scroll all the way down to show it. Short
    // keeps its default, the first skin, which needs the opposite end.
    SkinsManager::SelectSkin("Long", "Long_9");
    window->Toggle(true);
    auto* scroll = Part("Skins").GetComponent<engine::ScrollRect>();

    shop->Setup(longer);
    EXPECT_EQ(States().size(), 10u);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3) << "the worn skin is the last";
    shop->Setup(shorter);
    EXPECT_EQ(States().size(), 8u);
    // The shorter list switches off the last two items and keeps them. Setting the longer list
    // again has to bring those two back, which the final count of 10 checks.
    EXPECT_EQ(shop->Items().size(), 10u) << "items are made once and reused";
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3) << "the worn skin is the first";
    shop->Setup(longer);
    EXPECT_EQ(States().size(), 10u);
}

TEST_F(SkinShopTest, TheLobbyBadgeLightsWhileTheCoinsBuyASkinForAHandThePlayerHolds) {
    MakeSkinsManager();
    MakeWindow();
    auto badge = [&] { return lobbyButton->Owner().Find("Badge")->IsActiveSelf(); };
    const int32_t price = skins->GetSkinShopData("LightHand").RandomUnlockPrice;
    // One coin short against the exact price marks the border. As the player also holds WaterHand,
    // the dark badge here shows that its skin costs no less than this one.
    PlayerProfile::SetSoftCurrency(price - 1);
    EXPECT_FALSE(badge());
    PlayerProfile::SetSoftCurrency(price);
    EXPECT_TRUE(badge());

    window->Toggle(true);
    // The purchase takes the whole sum, so the badge has to go out by itself, with no call to the
    // button.
    UnlockButton().Click();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
    EXPECT_FALSE(badge()) << "nothing affordable is left";

    // The hands are replaced first and the coins set afterwards, here and below, so the change of
    // coins makes the badge look at the new hands. The last sum is far above the price, which
    // leaves the missing hands as the reason for the dark badge.
    PlayerProfile::UnlockedHandIds() = {"FireHand"};
    PlayerProfile::SetSoftCurrency(skins->GetSkinShopData("FireHand").RandomUnlockPrice);
    EXPECT_TRUE(badge()) << "any hand the player holds counts";
    PlayerProfile::UnlockedHandIds().clear();
    PlayerProfile::SetSoftCurrency(100000);
    EXPECT_FALSE(badge()) << "a hand the player lacks never lights it";
}

}  // namespace
}  // namespace metagame
