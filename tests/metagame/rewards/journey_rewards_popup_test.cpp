// The journey popup over the real journey table: when its lobby button shows, one tap taking a row's free and paid
// rewards in that order and nothing more while their popups wait, the lock and check overlays, the wait of a row
// not yet open, the short wait texts, a finished track starting over at the top of the list, the lobby openings
// counted, the interstitial on closing, and hand and skin cells showing what the grant would give.
#include "metagame/rewards/views/journey_rewards_popup.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/ui/text.h"
#include "foundation/config/remote_config_source.h"
#include "foundation/profile/hands_manager.h"
#include "journey_fixture.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

class JourneyRewardsPopupTest : public testing::JourneyTest {
protected:
    // A reference into the live record: writing through it changes progress at once, without an
    // event to tell the popup.
    static foundation::JourneyRewardsProgressData& Progress() { return PlayerProfile::JourneyRewardsProgress(); }
    static bool ButtonShown(const JourneyRewardsPopup& popup) { return popup.OpenButton().Owner().IsActiveSelf(); }
    static bool Interactable(const JourneyRewardItem& item) { return item.IsButtonInteractable(); }
    // The lobby button decides whether to show when this event arrives, so tests change the record
    // first and publish afterwards.
    static void LevelLoaded() { Hub::LevelLoadingCompleted.Publish({}); }
};

TEST_F(JourneyRewardsPopupTest, TheButtonShowsFromTheFifthLevelOrOnceTheJourneyIsOpen) {
    struct Case {
        int32_t levelIndex;
        bool activated;
        bool shown;
    };
    // The index counts from 0, so 4 is the fifth level. An activated journey shows the button at
    // any lower level, as the rows for 0 and 3 check.
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, false},
                          {4, false, true},  {5, false, true},  {0, true, true},   {3, true, true}};
    JourneyRewardsPopup& popup = MakePopup();
    EXPECT_FALSE(ButtonShown(popup));
    for (const Case& c : cases) {
        PlayerProfile::SetVisualLevelIndex(c.levelIndex);
        // Both inputs are written for each case, so the result doesn't depend on the case before
        // it.
        Progress().Activated = c.activated;
        LevelLoaded();
        EXPECT_EQ(ButtonShown(popup), c.shown) << "level index " << c.levelIndex << ", activated " << c.activated;
    }
}

TEST_F(JourneyRewardsPopupTest, TheButtonStaysHiddenUntilThePopupIsFilled) {
    // Index 6 is past the level limit, so the level cannot be what keeps the button hidden. The
    // button is created alone, with no popup to fill it.
    PlayerProfile::SetVisualLevelIndex(6);
    engine::SceneObject& canvas = engine::Scenes::Persistent().CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& button = engine::Content::LoadTemplate("meta/journey_button")->Instantiate(&canvas);
    LevelLoaded();
    EXPECT_FALSE(button.IsActiveSelf());
}

TEST_F(JourneyRewardsPopupTest, ATapTakesTheFreeRewardAndWithThePassThePaidOneAfterIt) {
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "with the pass" : "without the pass");
        JourneyRewardsPopup& popup = MakePopup();
        // A blank record has its last take at 1970, so the first row's timer ran out long ago and
        // the row is open.
        Progress() = {};
        Progress().HasJourneyPass = pass;
        requests.clear();
        popup.Show();
        JourneyRewardRow& row = Row(0);
        row.FreeRewardItem().OnClick();
        // Both requests are queued by the one tap, before either popup is taken, and the free one
        // comes first.
        ASSERT_EQ(requests.size(), pass ? 2u : 1u);
        EXPECT_EQ(requests[0].Amount, row.FreeRewardItem().Rewards().SoftCurrency);
        if (pass) {
            EXPECT_EQ(requests[1].Amount, row.PaidRewardItem().Rewards().SoftCurrency);
        }
        // The parent is the canvas, so the button goes with the popup. This comes before the next
        // MakePopup replaces the service they were filled from.
        popup.Owner().Parent()->Destroy();
        Frames(1);
    }
}

TEST_F(JourneyRewardsPopupTest, ARewardWaitingForItsPopupCannotBeTakenAgain) {
    JourneyRewardsPopup& popup = MakePopup();
    popup.Show();
    JourneyRewardItem& free = Row(0).FreeRewardItem();
    ASSERT_TRUE(Interactable(free));
    free.OnClick();
    ASSERT_EQ(requests.size(), 1u);
    // Its popup is on screen, not taken yet: the cell takes no tap, and a tap that comes through takes nothing.
    EXPECT_FALSE(Interactable(free));
    // OnClick is called directly and so passes by the button's interactable state; what stops it
    // must be the code behind the cell.
    free.OnClick();
    Row(0).PaidRewardItem().OnClick();
    EXPECT_EQ(requests.size(), 1u);

    // The balance is read after the request and before the take, so the difference is what the
    // take itself credits.
    const int64_t before = PlayerProfile::SoftCurrency();
    TakeRequest();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), before + free.Rewards().SoftCurrency);
    EXPECT_TRUE(Shown(free, "Checkmark"));
    // Without the pass a row is done once its free reward is taken; the locked paid cell doesn't
    // hold it back.
    EXPECT_TRUE(Active(Row(0).Status().Owner().Find("Done")));
    EXPECT_FALSE(Active(Row(0).Status().Owner().Find("Timer")));
    free.OnClick();
    EXPECT_TRUE(requests.empty());
}

TEST_F(JourneyRewardsPopupTest, PassCellsAreLockedWithoutThePassAndCheckedOnceTakenWithIt) {
    JourneyRewardsPopup& popup = MakePopup();
    popup.Show();
    // The lock does not depend on progress: even row 0, whose free reward is open, shows its paid
    // cell locked.
    for (const auto& row : popup.Rows()) {
        const JourneyRewardItem& paid = row->PaidRewardItem();
        EXPECT_TRUE(Shown(paid, "Lock") && Shown(paid, "Shadow") && !Shown(paid, "Checkmark"));
        EXPECT_FALSE(Interactable(paid));
        EXPECT_FALSE(Shown(row->FreeRewardItem(), "Lock"));
    }

    // The pass goes straight into the record. No frame runs before the cells are read, so their
    // new look comes from the tap and the takes that follow.
    Progress().HasJourneyPass = true;
    Row(0).FreeRewardItem().OnClick();
    // The first request is the free reward and the second the paid one, so both takes are needed
    // before the paid cell can show its check.
    TakeRequest();
    TakeRequest();
    const JourneyRewardItem& taken = Row(0).PaidRewardItem();
    EXPECT_TRUE(Shown(taken, "Checkmark") && Shown(taken, "Shadow") && !Shown(taken, "Lock"));
    // Row 1 has not been reached in time, yet with the pass its paid cell carries no overlay: the
    // lock stands for the pass, not for the wait.
    const JourneyRewardItem& untaken = Row(1).PaidRewardItem();
    EXPECT_FALSE(Shown(untaken, "Checkmark") || Shown(untaken, "Shadow") || Shown(untaken, "Lock"));
}

TEST_F(JourneyRewardsPopupTest, TheCurrentRowWaitsItsTimeWithTheGoldCellButNoTap) {
    JourneyRewardsPopup& popup = MakePopup();
    popup.Show();
    Row(0).FreeRewardItem().OnClick();
    TakeRequest();
    JourneyRewardRow& row = Row(1);
    // The clock has not moved since the take, so the row still has its whole timer ahead and the
    // expected text comes from the table's own minutes.
    const std::string wait =
        JourneyRewardRow::FormatShortTime(std::chrono::minutes(row.FreeRewardItem().Rewards().TimerInMinutes));
    const engine::SceneObject& status = row.Status().Owner();
    EXPECT_TRUE(Active(status.Find("Timer")));
    EXPECT_EQ(status.Find("Timer/Text")->GetComponent<engine::Text>()->GetText(), wait);
    EXPECT_FALSE(Active(status.Find("Available")));
    // The highlighted look marks the current row, not an open one, which is why it shows while the
    // cell refuses a tap.
    EXPECT_TRUE(Shown(row.FreeRewardItem(), "Active"));
    EXPECT_FALSE(Shown(row.FreeRewardItem(), "Normal"));
    EXPECT_FALSE(Interactable(row.FreeRewardItem()));
    // The countdown in the popup runs; once the wait is over the row opens by itself.
    EXPECT_TRUE(Active(popup.Owner().Find("Root/Frame/Footer/NextReward")));
    // The extra second covers rounding in the many small clock steps, so the wait is surely over
    // when the row is read.
    Seconds(row.FreeRewardItem().Rewards().TimerInMinutes * 60.0 + 1);
    EXPECT_TRUE(Active(status.Find("Available")));
    EXPECT_TRUE(Interactable(row.FreeRewardItem()));
    // With a reward ready there is nothing left to count down to, so the footer's countdown goes.
    EXPECT_FALSE(Active(popup.Owner().Find("Root/Frame/Footer/NextReward")));
}

// A started unit counts as a whole one: 61 minutes read as 2h and 1500 minutes, which are 25
// hours, as 2d. The change of unit goes by the minutes themselves, so 1439 is still 24h and 1440
// becomes 1d. The function is static, so no engine is set up.
TEST(JourneyRewardRowTest, WaitsReadInWholeUnitsRoundedUp) {
    const std::pair<int, const char*> cases[] = {{0, "0m"},     {1, "1m"},    {30, "30m"},  {59, "59m"},
                                                 {60, "1h"},    {61, "2h"},   {90, "2h"},   {120, "2h"},
                                                 {1439, "24h"}, {1440, "1d"}, {1500, "2d"}, {4320, "3d"}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(JourneyRewardRow::FormatShortTime(std::chrono::minutes(minutes)), text) << minutes << " minutes";
}

TEST_F(JourneyRewardsPopupTest, AFinishedTrackStartsOverAtTheTopOfTheList) {
    JourneyRewardsPopup& popup = MakePopup();
    const size_t last = journeyConfig->FreeRewards().size() - 1;
    // The record is put on the last row with a take a day ago, so that its timer has run out
    // without playing through the rows before it.
    Progress().CurrentRewardIndex = static_cast<int32_t>(last);
    Progress().LastRewardTime = static_cast<int64_t>(clock.now) - 24 * 3600;
    popup.Show();
    auto& scroll = *popup.Owner().Find("Root/Frame/List")->GetComponent<engine::ScrollRect>();
    // Position 1 is the top of the list and 0 the bottom, so a value under one half means it
    // opened scrolled down.
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.5f) << "the list opens at the current row";

    Row(last).FreeRewardItem().OnClick();
    TakeRequest();
    // The take moves the index past the last row, which starts a new cycle at 0, and the open list
    // jumps back to the top with it.
    EXPECT_EQ(Progress().CurrentRewardIndex, 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    for (const auto& row : popup.Rows())
        EXPECT_FALSE(Active(row->Status().Owner().Find("Done")));
    // The button counts down to the first reward from the last take.
    PlayerProfile::SetVisualLevelIndex(4);
    LevelLoaded();
    ASSERT_TRUE(ButtonShown(popup));
    const auto* countdown = Button().Owner().Find("Countdown");
    // No time has passed since the last take, so the countdown shows the first reward's whole
    // timer. The quotes in the format only mark the colons as plain characters.
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->GetText(),
              foundation::DateTimer::Format(journeyConfig->FreeRewards()[0].TimerInMinutes * 60.0, "hh':'mm':'ss"));
}

TEST_F(JourneyRewardsPopupTest, EachOpeningFromTheLobbyIsCountedForTheDay) {
    JourneyRewardsPopup& popup = MakePopup();
    PlayerProfile::SetVisualLevelIndex(4);
    LevelLoaded();
    // The outer call gives the lobby component and the inner one its clickable button, so this
    // opens the popup the way a player does.
    Button().Button().Click();
    EXPECT_TRUE(popup.IsShown());
    Row(0).FreeRewardItem().OnClick();
    TakeRequest();
    // The popup has to be closed before the lobby button can open it a second time.
    popup.OnCloseBtnClicked();
    Button().Button().Click();
    const std::vector<testing::SentEvent> sent = Named(JourneyRewardsPopup::kInputsEvent);
    ASSERT_EQ(sent.size(), 2u);
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // The event goes out on opening: the first one reports one opening and no reward, and the
    // second two openings and the one reward taken in between.
    EXPECT_EQ(sent[0].parameters, (Parameters{{"cnt_inputs", "1"}, {"unique_reward", "0"}}));
    EXPECT_EQ(sent[1].parameters, (Parameters{{"cnt_inputs", "2"}, {"unique_reward", "1"}}));
}

/// A remote configuration with the popup's interstitial switched off.
class NoInterstitialSource final : public foundation::RemoteConfigSource {
public:
    std::string GetValue(std::string_view key) const override {
        return key == "show_int_on_exit_journey_rewards_popup" ? "false" : "";
    }
};

TEST_F(JourneyRewardsPopupTest, ClosingAsksForAnInterstitialUnlessTheRemoteFlagIsOff) {
    JourneyRewardsPopup& popup = MakePopup();
    int asked = 0;
    // The counter is subscribed before the first closing; a request published earlier would be
    // missed.
    Hub::ShowInterstitial.Subscribe(nullptr, [&](const foundation::InterstitialAdRequest&) { ++asked; });
    popup.Show();
    popup.OnCloseBtnClicked();
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(asked, 1);

    // The source lives on the stack and is installed just for the fetch. The fetched flag must
    // stay in the config values afterwards, since the second closing happens with no source
    // installed.
    NoInterstitialSource source;
    foundation::RemoteConfigSource::Install(&source);
    foundation::CustomRemoteConfigValues::FetchRemoteConfigValues();
    foundation::RemoteConfigSource::Install(nullptr);
    popup.Show();
    popup.OnCloseBtnClicked();
    // The count is still 1, so the second closing hid the popup without a request.
    EXPECT_EQ(asked, 1);
}

TEST_F(JourneyRewardsPopupTest, WithoutAStoreThePassCannotBeBought) {
    JourneyRewardsPopup& popup = MakePopup();
    popup.Show();
    EXPECT_FALSE(Active(popup.Owner().Find("Root/Frame/Footer/BuyPass")));
    // With neither a store nor the pass, the footer offers no purchase and claims no active pass.
    EXPECT_FALSE(Active(popup.Owner().Find("Root/Frame/Footer/PassActive")));
    Progress().HasJourneyPass = true;
    // The pass was written into the record without an event, so the popup is hidden and shown
    // again to draw its footer anew.
    popup.Hide();
    popup.Show();
    EXPECT_TRUE(Active(popup.Owner().Find("Root/Frame/Footer/PassActive")));
}

/// The hand and skin cells of the table, and what each shows.
class JourneyItemCellsTest : public JourneyRewardsPopupTest {
protected:
    // What a player can tell from a cell: the pictures that are on and the amount text.
    struct Look {
        std::string icon;
        std::string amount;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const JourneyRewardItem& item) {
        std::string icon;
        // Names of lit pictures are joined, so a cell that showed two at once would read as
        // "Icon+CoinsIcon" and match none of the expected looks.
        for (const char* name : {"Icon", "SkinIcon", "CoinsIcon"}) {
            if (Shown(item, name))
                icon += icon.empty() ? name : std::string("+") + name;
        }
        return {icon, item.Owner().Find("Amount")->GetComponent<engine::Text>()->GetText()};
    }
    template <class T>
    const JourneyRewardItem& FirstCell() const {
        // Searches row by row, the free cell before the paid one, by the cell's dynamic type, so
        // tests don't depend on where the table puts its hands and skins.
        for (const auto& row : popup->Rows()) {
            for (const JourneyRewardItem* item : {&row->FreeRewardItem(), &row->PaidRewardItem()}) {
                if (dynamic_cast<const T*>(item))
                    return *item;
            }
        }
        // A table without such a cell ends the test here, which is clearer than reading through a
        // null pointer.
        throw std::logic_error("no such cell");
    }
    // Adds the hands to the record directly, with no popup or grant, and leaves out the one whose
    // id matches `locked`.
    static void UnlockAllSuperHandsBut(const foundation::HandConfigList& hands, const std::string& locked) {
        for (const auto& hand : hands.AllConfigs()) {
            if (hand->IsSuper() && hand->Id() != locked)
                PlayerProfile::UnlockedHandIds().insert(hand->Id());
        }
    }
    // The amount text of a cell that has fallen back to coins, taken from the config so that a new
    // price doesn't break the tests.
    std::string Price() const { return std::to_string(rewardsConfig->SkinSoftCurrencyPrice()); }
};

TEST_F(JourneyItemCellsTest, AHandCellShowsAHandWhileOneIsLocked) {
    MakeSkinsManager({SkinList("light_hand")});
    // The skin cell needs a hand that is owned and still has locked skins; the light hand serves
    // as that one.
    PlayerProfile::UnlockedHandIds().insert("LightHand");
    MakePopup().Show();
    EXPECT_EQ(LookOf(FirstCell<JourneyHandRewardItem>()), (Look{"Icon", "1"}));
    EXPECT_EQ(LookOf(FirstCell<JourneySkinRewardItem>()), (Look{"Icon", "1"}));
}

TEST_F(JourneyItemCellsTest, WithEverySuperHandOwnedAHandCellShowsASkinOfAnOwnedHand) {
    MakeSkinsManager({SkinList("light_hand")});
    PlayerProfile::UnlockedHandIds().insert("LightHand");
    // With no super hand left to win, the hand cell falls back to the next thing the grant would
    // give, a skin of the light hand.
    UnlockAllSuperHandsBut(*handList, "");
    MakePopup().Show();
    EXPECT_EQ(LookOf(FirstCell<JourneyHandRewardItem>()), (Look{"SkinIcon", "1"}));
}

TEST_F(JourneyItemCellsTest, SkinsLeftOnlyOnSuperHandsAreNotPromised) {
    // A super hand's skins are never drawn by the grant, so the cells show the coins it would pay instead.
    foundation::SkinConfigList superSkins;
    const foundation::SkinConfigList& light = *SkinList("light_hand");
    std::string superHand;
    // The first super hand in the list will do; the test needs just its id.
    for (const auto& hand : handList->AllConfigs()) {
        if (hand->IsSuper()) {
            superHand = hand->Id();
            break;
        }
    }
    // The light hand's skins are filed under the super hand's id, which gives a manager whose
    // locked skins all belong to a super hand.
    foundation::testing::SetField(superSkins, "entityId", superHand);
    foundation::testing::SetField(superSkins, "defaultSkin", light.DefaultSkin());
    foundation::testing::SetField(superSkins, "skins", light.AllSkins());
    MakeSkinsManager({engine::Ref<foundation::SkinConfigList>(&superSkins)});
    // This also unlocks the super hand from above, so its skins are passed over for being a super
    // hand's and not because the hand is locked.
    UnlockAllSuperHandsBut(*handList, "");
    // Guards the premise: there really are locked skins, so the coins below can't come from having
    // run out of them.
    ASSERT_TRUE(skins->HasLockedSkins(superHand));
    MakePopup().Show();
    // The hand cell falls through both steps, from hand to skin to coins, and ends at the same
    // price as the skin cell.
    EXPECT_EQ(LookOf(FirstCell<JourneyHandRewardItem>()), (Look{"CoinsIcon", Price()}));
    EXPECT_EQ(LookOf(FirstCell<JourneySkinRewardItem>()), (Look{"CoinsIcon", Price()}));
}

}  // namespace
}  // namespace metagame
