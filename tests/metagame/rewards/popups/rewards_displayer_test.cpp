// The reward popup queue on the game's own popups: requests show one at a time in the order they came, each on the
// popup of its type, the next when the one on screen closes; a currency popup closes when its flight lands, an item
// popup at once. A request of a type without a popup is logged and dropped, and the queue goes on. Every showing
// takes one answer: a storm of taps, a multiplier after a take or a take after a multiplier pays once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render_assets.h"
#include "engine/ui/text.h"
#include "foundation/log_capture.h"
#include "metagame/rewards/popups/reward_popups_fixture.h"

namespace metagame {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;
using foundation::RewardShowRequest;
using foundation::RewardType;
using foundation::RVShowReason;

// The helpers reach into the popup templates by node path, so a node renamed in the content has to
// be renamed here too.
class RewardsDisplayerTest : public testing::RewardPopupsTest {
protected:
    static std::string AmountText(const CurrencyRewardPopup& popup) {
        return popup.Owner().Find("Root/Frame/Body/Amount")->GetComponent<engine::Text>()->GetText();
    }
    static screens::RewardPlacement& Multiplier(const SoftCurrencyRewardPopup& popup) {
        return *popup.Owner().Find("Root/Frame/Body/Multiplier")->GetComponent<screens::RewardPlacement>();
    }
    // `face` is the name of the placement's button node, "Ad" or "Vovodo". Only one of them may be
    // on screen, but the text of either can be read, even before the popup has been shown.
    static std::string MultiplierLabel(const SoftCurrencyRewardPopup& popup, const std::string& face) {
        return Multiplier(popup).Owner().Find(face + "/Face/Label")->GetComponent<engine::Text>()->GetText();
    }
    // Either button counts as an offer, because which one is up depends on whether the player owns
    // a Vovodo. IsActiveSelf reads the button's own flag only, so the answer does not depend on
    // the popup's root being shown or hidden.
    static bool MultiplierVisible(const SoftCurrencyRewardPopup& popup) {
        const engine::SceneObject& placement = Multiplier(popup).Owner();
        return placement.Find("Ad")->IsActiveSelf() || placement.Find("Vovodo")->IsActiveSelf();
    }
};

TEST_F(RewardsDisplayerTest, ThreeRequestsOfOneCallShowInTurnEachWhenTheOneBeforeCloses) {
    // Displayer() has to come before the first request: it builds the scene and fills the popup
    // pointers, which are null until then and which Shown() and Tap() follow.
    Displayer();
    Hub::RewardRecieved.Publish(Request(RewardType::Zuvadar, 3, "vovodo"));
    Hub::RewardRecieved.Publish(Request(RewardType::Keys, 2, "keys"));
    Hub::RewardRecieved.Publish(Request(RewardType::Pet, 0, "pet", "Pet_1"));
    RunFrames(1);
    ASSERT_EQ(Shown(), zuvadar) << "the first shows at once";
    EXPECT_EQ(AmountText(*zuvadar), "3");

    Tap(*zuvadar);
    EXPECT_EQ(collected, std::vector<std::string>{"vovodo x1"}) << "taken at the tap";
    EXPECT_EQ(zuvadarAnimated, std::vector<int64_t>{3});
    // Ten frames are far short of the 90 that Flights() allows for a landing, so the popup is
    // caught with its reward already paid but its icons still flying.
    RunFrames(10);
    EXPECT_EQ(Shown(), zuvadar) << "the popup stays over the lobby while its flight is in the air";
    Flights();
    ASSERT_EQ(Shown(), keys) << "the second shows when the first has landed";
    EXPECT_EQ(AmountText(*keys), "2");

    Tap(*keys);
    Flights();
    ASSERT_EQ(Shown(), pet);
    // Tap() runs its 30 frames before the click and none after it, so the check below sees whether
    // the popup closed within the click itself.
    Tap(*pet);
    EXPECT_EQ(Shown(), nullptr) << "an item popup closes at once";
    EXPECT_EQ(collected, (std::vector<std::string>{"vovodo x1", "keys x1", "pet x1"}));
    EXPECT_EQ(keysAnimated, std::vector<int64_t>{2});
}

// Two requests of one type in a row are the case where the popup that closes and the popup that
// opens are the same object, so a close counted twice would skip a reward.
TEST_F(RewardsDisplayerTest, TwoCoinRewardsShareThePopupAndOneCloseAdvancesTheQueueByOne) {
    RewardsDisplayer& displayer = Displayer();
    Hub::RewardRecieved.Publish(Request(RewardType::SoftCurrency, 100, "first"));
    Hub::RewardRecieved.Publish(Request(RewardType::SoftCurrency, 250, "second"));
    Hub::RewardRecieved.Publish(Request(RewardType::Keys, 1, "third"));
    ASSERT_EQ(Shown(), soft);
    Tap(*soft);
    Flights();
    ASSERT_EQ(Shown(), soft) << "the second coin reward on the same popup";
    // Shown() gives the same pointer for both coin rewards, so only the amount tells that the
    // second request has taken the place of the first.
    EXPECT_EQ(AmountText(*soft), "250");
    // The count includes the request on screen: of the three published, the 250 coins now showing
    // and the keys still waiting make 2.
    EXPECT_EQ(displayer.QueuedRewards(), 2u) << "the first close removed the first request only";
    Tap(*soft);
    Flights();
    EXPECT_EQ(Shown(), keys);
    EXPECT_EQ(collected, (std::vector<std::string>{"first x1", "second x1"}));
    EXPECT_EQ(coinsAnimated, (std::vector<int64_t>{100, 250}));
}

TEST_F(RewardsDisplayerTest, TheMultiplierPaysItsFactorOnceAndAPlainTakePaysOne) {
    enum class Answer {
        Video,        // pressed twice while the video is on its way
        Vovodo,       // the player owns a Vovodo and spends it
        Take,         // the plain take
        StrayReward,  // a multiplier's reward the showing did not offer, then the take
    };
    struct Case {
        const char* what;
        // Goes into the request's WithMultiplier, and is also whether a multiplier button is
        // expected on screen.
        bool offered;
        Answer answer;
        // The factor the collect action must be given; the flight and the amount on screen must
        // then be 200 times it, so 2 gives 400 and 1 gives 200.
        int32_t multiplier;
        int64_t animated;
    };
    const Case cases[] = {
        {"a video watched", true, Answer::Video, 2, 400},
        {"a Vovodo spent", true, Answer::Vovodo, 2, 400},
        {"taken as it is, though offered", true, Answer::Take, 1, 200},
        {"no multiplier offered", false, Answer::Take, 1, 200},
        {"a multiplier's reward on a showing that offered none", false, Answer::StrayReward, 1, 200},
    };
    Displayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one displayer and one popup, so what the callbacks noted for the case
        // before is emptied first; otherwise the exact comparisons below would see its entries
        // too.
        collected.clear();
        coinsAnimated.clear();
        video.reset();
        videoRequests = 0;
        // Set before the request is published, since the Vovodos owned decide which button is
        // offered. A single one lets the Vovodo case check that the price was taken: 1 goes to 0.
        PlayerProfile::SetZuvadar(c.answer == Answer::Vovodo ? 1 : 0);
        RewardShowRequest request = Request(RewardType::SoftCurrency, 200, "coins");
        request.WithMultiplier = c.offered;
        request.AdPlacementReason = RVShowReason::JourneyMultiplier;
        Hub::RewardRecieved.Publish(request);
        ASSERT_EQ(Shown(), soft);
        EXPECT_EQ(MultiplierVisible(*soft), c.offered);
        screens::RewardPlacement& placement = Multiplier(*soft);
        EXPECT_EQ(placement.AdReason(), RVShowReason::JourneyMultiplier) << "the reason comes with the request";
        // The same buttons serve one case after another, and the video case locks them, so a
        // showing that did not open them again would be caught here.
        EXPECT_TRUE(placement.Interactable()) << "each showing starts with both buttons open";
        switch (c.answer) {
            case Answer::Take:
                Tap(*soft);
                break;
            case Answer::StrayReward:
                // Published straight on the placement, past its hidden buttons. The popup itself
                // has to know that this showing offered nothing, and must leave the reward untaken
                // so that the tap below can still pay it once.
                placement.ReceiveReward.Publish();
                EXPECT_TRUE(collected.empty());
                EXPECT_EQ(AmountText(*soft), "200");
                Tap(*soft);
                break;
            case Answer::Vovodo:
                // No wait is needed here as there is before a take: the delay after showing holds
                // back the take button, not the multiplier.
                placement.Owner().Find("Vovodo")->GetComponent<engine::Button>()->Click();
                EXPECT_EQ(PlayerProfile::Zuvadar(), 0);
                break;
            case Answer::Video: {
                engine::Button& ad = *placement.Owner().Find("Ad")->GetComponent<engine::Button>();
                ad.Click();
                EXPECT_FALSE(Claim(*soft).IsInteractable()) << "the take waits while the video is on its way";
                EXPECT_FALSE(ad.IsInteractable()) << "and so does the video button";
                // Pressed again in the same frame and once more five frames later, to cover both a
                // double tap and a press made while the request is already out.
                ad.Click();
                RunFrames(5);
                ad.Click();
                RunFrames(5);
                EXPECT_EQ(videoRequests, 1) << "one video for the presses of one showing";
                ASSERT_TRUE(video.has_value());
                EXPECT_EQ(video->ShowReason, RVShowReason::JourneyMultiplier);
                // The test plays the advertisement's part through the callbacks the popup's
                // request carried, which the fixture kept in `video`: first the reward, then the
                // close.
                video->OnAdRewarded();
                video->OnAdClosed();
                break;
            }
        }
        // Whatever comes after the answer pays nothing more.
        Tap(*soft);
        // A second answer is tried both ways it can come, as a tap on the take button and as a
        // reward published on the placement. The lists compared below hold exactly one entry, so a
        // second payment by either way would fail them.
        placement.ReceiveReward.Publish();
        EXPECT_EQ(collected, std::vector<std::string>{"coins x" + std::to_string(c.multiplier)});
        EXPECT_EQ(coinsAnimated, std::vector<int64_t>{c.animated});
        EXPECT_EQ(AmountText(*soft), std::to_string(c.animated)) << "the amount shown is the amount flown";
        EXPECT_FALSE(MultiplierVisible(*soft));
        // The popup has to be gone before the next case, whose request would otherwise wait in the
        // queue behind this one.
        Flights();
        EXPECT_EQ(Shown(), nullptr);
    }
}

TEST_F(RewardsDisplayerTest, AFailedVideoGivesBothButtonsBack) {
    Displayer();
    RewardShowRequest request = Request(RewardType::SoftCurrency, 50, "coins");
    request.WithMultiplier = true;
    Hub::RewardRecieved.Publish(request);
    engine::Button& ad = *Multiplier(*soft).Owner().Find("Ad")->GetComponent<engine::Button>();
    ad.Click();
    RunFrames(5);
    ASSERT_TRUE(video.has_value());
    // A failure is no answer: nothing is paid, and the showing goes on with both the take and the
    // video open again.
    video->OnAdShowFailed();
    EXPECT_TRUE(Claim(*soft).IsInteractable());
    EXPECT_TRUE(ad.IsInteractable());
    ad.Click();
    RunFrames(5);
    EXPECT_EQ(videoRequests, 2) << "the player may ask again";
    // `video` now holds the second request, as the fixture overwrites it each time one is asked
    // for. Failing that one too frees the take button for the tap below, which pays the plain
    // amount.
    video->OnAdShowFailed();
    Tap(*soft);
    EXPECT_EQ(collected, std::vector<std::string>{"coins x1"});
}

TEST_F(RewardsDisplayerTest, TheMultiplierButtonSaysTheMultiplierItPays) {
    Displayer();
    EXPECT_EQ(MultiplierLabel(*soft, "Ad"), "CLAIM x2");
    EXPECT_EQ(MultiplierLabel(*soft, "Vovodo"), "CLAIM x2");

    // A popup whose multiplier is 3: both faces say so, and a Vovodo spent pays and flies three times the amount.
    engine::SceneObject& holder = soft->Owner().Parent()->CreateChild("Holder");
    // The holder stays inactive while the field is set, so that the popup is created with the 3
    // already in place when the holder is activated. Set after that, the value could come too late
    // for the labels.
    holder.SetActive(false);
    SoftCurrencyRewardPopup& triple = Popup<SoftCurrencyRewardPopup>(holder, "soft_currency");
    foundation::testing::SetField(triple, "multiplier", int32_t{3});
    holder.SetActive(true);
    EXPECT_EQ(MultiplierLabel(triple, "Ad"), "CLAIM x3");
    EXPECT_EQ(MultiplierLabel(triple, "Vovodo"), "CLAIM x3");
    PlayerProfile::SetZuvadar(1);
    triple.SetAmount(100);
    // This popup is not known to the displayer, so it is driven by hand: the amount first, then
    // Show with the collect action and the multiplier offered. The Vovodo then pays factor 3, and
    // 100 coins fly as 300.
    triple.Show([this](int32_t multiplier) { collected.push_back("coins x" + std::to_string(multiplier)); }, true);
    Multiplier(triple).Owner().Find("Vovodo")->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(collected, std::vector<std::string>{"coins x3"});
    EXPECT_EQ(coinsAnimated, std::vector<int64_t>{300});
}

TEST_F(RewardsDisplayerTest, ATapSoSoonAfterAPopupShowsIsIgnored) {
    // Item popups close at the tap and the next shows in the same frame, its take where the last one was.
    Displayer();
    Hub::RewardRecieved.Publish(Request(RewardType::Hand, 0, "hand", "FireHand"));
    Hub::RewardRecieved.Publish(Request(RewardType::Skin, 0, "skin", "FireHand_Royal"));
    // Clicked directly and not through Tap(), which would first run the 30 frames that make a take
    // count.
    Claim(*hand).Click();
    EXPECT_TRUE(collected.empty()) << "the hand has not been seen yet";
    Tap(*hand);
    ASSERT_EQ(Shown(), skin);
    // The last of these taps comes 14 frames after the skin has shown, about 0.23 s, and must
    // still be ignored.
    for (int frame = 0; frame < 15; ++frame) {  // a fast double tap, and a quarter of a second of taps
        Claim(*skin).Click();
        RunFrames(1);
    }
    EXPECT_EQ(Shown(), skin) << "the skin stays until it has been seen";
    // The next tap comes 21 frames after the showing, 0.35 s, and must count. It is only 7 frames
    // after the last ignored one, so this also shows that ignored taps do not start the delay
    // again.
    RunFrames(6);
    Claim(*skin).Click();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(collected, (std::vector<std::string>{"hand x1", "skin x1"}));
}

TEST_F(RewardsDisplayerTest, CoinIconsGoByTheLargestThresholdTheAmountReaches) {
    using Icon = SoftCurrencyRewardPopup::CoinIcon;
    const auto one = engine::Content::Load<engine::TextureAsset>("icons/meta/coins_one");
    const auto stack = engine::Content::Load<engine::TextureAsset>("icons/meta/coins_stack");
    const auto pile = engine::Content::Load<engine::TextureAsset>("icons/meta/coins_pile");
    // Listed out of order: the popup sorts them.
    const std::vector<Icon> icons{{2000, pile}, {0, one}, {500, stack}};
    // Without an entry for 0 an amount can be below all thresholds: 100 reaches neither 500 nor
    // 2000 and gets the icon of the lowest, the stack.
    const std::vector<Icon> noZero{{2000, pile}, {500, stack}};
    struct Case {
        const std::vector<Icon>* thresholds;
        int32_t amount;
        const engine::Ref<engine::TextureAsset>* icon;
    };
    // The amounts sit on both sides of a threshold: 499 still has the single coin, while 500
    // already has the stack, so reaching a threshold exactly is enough.
    const Case cases[] = {
        {&icons, 0, &one},     {&icons, 499, &one},   {&icons, 500, &stack},  {&icons, 700, &stack},
        {&icons, 2000, &pile}, {&icons, 9000, &pile}, {&noZero, 100, &stack}, {&noZero, 2500, &pile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " among " << c.thresholds->size() << " thresholds");
        engine::SceneObject& holder = engine::Scenes::Persistent().CreateObject("Holder");
        // Each case has a popup of its own, with its thresholds written while the holder is
        // inactive, so that they are there when the popup is created. No displayer is needed, as
        // SetAmount alone picks the icon.
        holder.SetActive(false);
        SoftCurrencyRewardPopup& popup = Popup<SoftCurrencyRewardPopup>(holder, "soft_currency");
        foundation::testing::SetField(popup, "spritesToCoins", *c.thresholds);
        holder.SetActive(true);
        popup.SetAmount(c.amount);
        const engine::Image& image = *popup.Owner().Find("Root/Frame/Body/Icon")->GetComponent<engine::Image>();
        EXPECT_EQ(image.Sprite().texture, (*c.icon)->Sprite().texture);
    }
}

TEST_F(RewardsDisplayerTest, ARequestOfAnUnknownTypeIsLoggedAndDroppedAndTheQueueGoesOn) {
    foundation::testing::LogCapture log;
    RewardsDisplayer& displayer = Displayer();
    // The cast gives a value for which the displayer has no popup. It is sent twice, once to an
    // empty queue and once between two good requests, because the queue moves on differently in
    // the two cases.
    RewardShowRequest unknown = Request(static_cast<RewardType>(9), 5, "unknown");
    Hub::RewardRecieved.Publish(unknown);
    EXPECT_EQ(displayer.QueuedRewards(), 0u) << "dropped at once when nothing else shows";
    EXPECT_EQ(Shown(), nullptr);

    Hub::RewardRecieved.Publish(Request(RewardType::Keys, 1, "keys"));
    // Arrives while the keys are on screen, so when they close the queue has to pass over this
    // request and reach the pet without another tap.
    Hub::RewardRecieved.Publish(unknown);
    Hub::RewardRecieved.Publish(Request(RewardType::Pet, 0, "pet", "Pet_2"));
    Tap(*keys);
    Flights();
    ASSERT_EQ(Shown(), pet) << "the request after the unknown one shows";
    Tap(*pet);
    EXPECT_EQ(displayer.QueuedRewards(), 0u);
    EXPECT_EQ(collected, (std::vector<std::string>{"keys x1", "pet x1"}));
    EXPECT_EQ(log.Count("rewards of type 9"), 2);
}

TEST_F(RewardsDisplayerTest, AStormOfTapsTakesEachRewardOnceAndNeverStrandsThePopup) {
    Displayer();
    for (RewardType type : {RewardType::SoftCurrency, RewardType::Zuvadar, RewardType::Keys})
        Hub::RewardRecieved.Publish(Request(type, 10, "reward"));
    for (int popup = 0; popup < 3; ++popup) {
        RewardPopup* shown = Shown();
        ASSERT_NE(shown, nullptr) << "popup " << popup;
        // Once this popup closes, the next one opens, but `shown` still points to the closed one
        // and the taps stop. The remaining frames only pass, and the next round starts on the new
        // popup.
        for (int frame = 0; frame < kFlightFrames; ++frame) {
            // Taps on every frame of the showing and the flight, as far as the button can still take them.
            if (shown->IsShown())
                Claim(*shown).OnClick().Invoke();
            RunFrames(1);
        }
    }
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(collected, (std::vector<std::string>{"reward x1", "reward x1", "reward x1"}));
    // The three requests are of three currencies, each noted in its own list, so the sizes are
    // added up: one flight per reward makes 3.
    EXPECT_EQ(coinsAnimated.size() + zuvadarAnimated.size() + keysAnimated.size(), 3u);
}

TEST_F(RewardsDisplayerTest, ACollectActionThatThrowsIsLoggedAndThePopupStillCloses) {
    foundation::testing::LogCapture log;
    Displayer();
    RewardShowRequest request = Request(RewardType::Pet, 0, "pet", "Pet_1");
    // Replaces the action that Request() made. The exception must stay inside the click, or the
    // popup would neither close nor let the keys follow.
    request.OnCollected = [](int32_t) { throw std::runtime_error("no room"); };
    Hub::RewardRecieved.Publish(request);
    Hub::RewardRecieved.Publish(Request(RewardType::Keys, 1, "keys"));
    Tap(*pet);
    EXPECT_EQ(Shown(), keys);
    EXPECT_EQ(log.Count("no room"), 1);
}

TEST_F(RewardsDisplayerTest, ItemPopupsShowTheirItems) {
    Displayer();
    const auto fireHand = engine::Content::Load<foundation::HandConfig>("config/hands/fire_hand");
    // The expected values come from the same configs that the popup looks up by id, so new icons
    // or names in the content do not break the test.
    Hub::RewardRecieved.Publish(Request(RewardType::Hand, 0, "hand", fireHand->Id()));
    ASSERT_EQ(Shown(), hand);
    const engine::Image& handIcon = *hand->Owner().Find("Root/Frame/Body/Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(handIcon.Sprite().texture, fireHand->Icon()->Sprite().texture);
    EXPECT_EQ(hand->Owner().Find("Root/Frame/Body/Name")->GetComponent<engine::Text>()->GetText(), fireHand->Name());
    Tap(*hand);

    // Any pet of the list would do. The list is the one Displayer() gave to the manager, so it can
    // be read only after that call.
    const auto petConfig = foundation::PetsManager::Instance()->PetsList()->AllConfigs().front();
    Hub::RewardRecieved.Publish(Request(RewardType::Pet, 0, "pet", petConfig->Id()));
    ASSERT_EQ(Shown(), pet);
    const engine::Image& petIcon = *pet->Owner().Find("Root/Frame/Body/Icon")->GetComponent<engine::Image>();
    EXPECT_EQ(petIcon.Sprite().texture, petConfig->Icon()->Sprite().texture);
    Tap(*pet);

    const auto skinConfig = engine::Content::Load<foundation::HandSkinConfig>("config/skins/fire_hand/royal");
    Hub::RewardRecieved.Publish(Request(RewardType::Skin, 0, "skin", skinConfig->Id()));
    ASSERT_EQ(Shown(), skin);
    // A skin has no single icon and name like a hand; its popup has a nested view with a power
    // icon and a colour.
    const engine::SceneObject& view = *skin->Owner().Find("Root/Frame/Body/Skin");
    EXPECT_EQ(view.Find("Power")->GetComponent<engine::Image>()->Sprite().texture,
              skinConfig->PowerIcon()->Sprite().texture);
    EXPECT_EQ(view.Find("Color")->GetComponent<engine::Image>()->GetColor(), skinConfig->Color());
    Tap(*skin);
    EXPECT_EQ(collected, (std::vector<std::string>{"hand x1", "pet x1", "skin x1"}));
}

TEST_F(RewardsDisplayerTest, ItemRewardsOfOneTypeInARowShareThePopupAndAnUnknownSkinShowsNone) {
    foundation::testing::LogCapture log;
    RewardsDisplayer& displayer = Displayer();
    const auto royal = engine::Content::Load<foundation::HandSkinConfig>("config/skins/fire_hand/royal");
    const auto frost = engine::Content::Load<foundation::HandSkinConfig>("config/skins/fire_hand/frost");
    Hub::RewardRecieved.Publish(Request(RewardType::Skin, 0, "royal", royal->Id()));
    Hub::RewardRecieved.Publish(Request(RewardType::Skin, 0, "unknown", "FireHand_NoSuchSkin"));
    Hub::RewardRecieved.Publish(Request(RewardType::Skin, 0, "frost", frost->Id()));
    Hub::RewardRecieved.Publish(Request(RewardType::Keys, 1, "keys"));
    // The view and its colour image are looked up once and read through three showings, which
    // works because the skins share one popup object.
    const engine::SceneObject& view = *skin->Owner().Find("Root/Frame/Body/Skin");
    const engine::Image& colour = *view.Find("Color")->GetComponent<engine::Image>();
    ASSERT_EQ(Shown(), skin);
    EXPECT_TRUE(view.IsActiveSelf());
    EXPECT_EQ(colour.GetColor(), royal->Color());

    Tap(*skin);
    ASSERT_EQ(Shown(), skin) << "the next skin on the same popup";
    // Four requests were published. The first close leaves 3 and the second leaves 2, the one on
    // screen included.
    EXPECT_EQ(displayer.QueuedRewards(), 3u) << "one close removed one request";
    EXPECT_FALSE(view.IsActiveSelf()) << "an unknown skin shows nothing rather than the last one";
    EXPECT_EQ(log.Count("FireHand_NoSuchSkin"), 1);

    Tap(*skin);
    ASSERT_EQ(Shown(), skin);
    EXPECT_EQ(displayer.QueuedRewards(), 2u);
    // The unknown skin had hidden the view, so the showing after it has to turn it on again as
    // well as set the new colour.
    EXPECT_TRUE(view.IsActiveSelf());
    EXPECT_EQ(colour.GetColor(), frost->Color());
    Tap(*skin);
    EXPECT_EQ(Shown(), keys);
    // The unknown skin is still collected when taken, as only its picture is lacking. The keys are
    // on screen but not yet taken, so they are not in the list.
    EXPECT_EQ(collected, (std::vector<std::string>{"royal x1", "unknown x1", "frost x1"}));
}

}  // namespace
}  // namespace metagame
