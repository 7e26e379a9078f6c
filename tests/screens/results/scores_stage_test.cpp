// The scores stage in the real game scene after a won level: the needle's zones and limits, the rounding of a
// multiplied reward, the record gaining only what the multiplier adds, one answer per showing, a video's press
// keeping its multiplier while the needle runs on, the plain and the zero-coin ways on, and the VIP's free reward.
// SCRAPSTORM_SCREENS_SHOTS=DIR keeps a picture of the stage.
#include "screens/results/scores_stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/player/stats_tracker.h"
#include "screens/screen_seams.h"
#include "screens/screens_layout_fixture.h"
#include "store/offers/popups/vip_offer_popup.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

constexpr int64_t kCoinsBefore = 500;  // the record's coins before the level

TEST(MultipliedRewardTest, TheProductIsRoundedHalfToEven) {
    struct Case {
        float multiplier;
        int64_t base;
        int32_t reward;
    };
    const Case cases[] = {{2.5f, 3, 8}, {2.5f, 5, 12}, {1.5f, 1, 2}, {1.5f, 3, 4}, {3, 0, 0}, {5, 120, 600}};
    for (const Case& c : cases)
        EXPECT_EQ(ScoresStage::MultipliedReward(c.multiplier, c.base), c.reward) << c.multiplier << " x " << c.base;
}

class ScoresStageTest : public testing::ScreensLayoutTest {
protected:
    void SetUp() override {
        ScreensLayoutTest::SetUp();
        _animated = Hub::AnimateSoftCurrencyToProfile.Subscribe(
            nullptr, [this](const int64_t& coins) { animated.push_back(coins); });
    }
    void TearDown() override {
        _animated.Dispose();
        ScreensLayoutTest::TearDown();
    }

    /// Level 4 won with `coins`, which the level flow has already put in the record; the win screen comes 2 s later
    /// and opens with the scores stage.
    ScoresStage& Win(int64_t coins) {
        animated.clear();
        PlayerProfile::SetVisualLevelIndex(3);
        _meta.VisualLevelIndex = 3;
        Hub::LevelLoadingCompleted.Publish(_meta);
        Hub::LevelStarted.Publish();
        gameplay::StatsTracker::Instance()->CollectedSoftCurrency = coins;
        PlayerProfile::SetSoftCurrency(kCoinsBefore + coins);
        Hub::LevelComplete.Publish();
        PlayerProfile::SetVisualLevelIndex(4);
        Run("wait 2.1");
        ScoresStage& stage = *Find(kStage).GetComponent<ScoresStage>();
        EXPECT_TRUE(stage.Owner().IsActiveInHierarchy()) << "the win screen opens with the scores";
        return stage;
    }
    /// The next level's load hides the screen; the interstitial that came after the stage, which holds the game's
    /// time while it is up, is closed as a player would once it can be, and the no-ads offer after it declined.
    void Leave() {
        Hub::LevelLoadingStarted.Publish(_meta);
        for (int i = 0; i < 20; ++i) {
            if (Pressable("CloseAdvertisement")) {
                Run("tap CloseAdvertisement");
                break;
            }
            Run("wait 0.25");
        }
        Run("wait 0.1");
        // The first interstitial closed from the fourth level on brings the offer to remove advertisements.
        if (Pressable("DeclineNoAds"))
            Run("tap DeclineNoAds");
    }
    static DynamicMultiplierView& Needle() {
        return *Find(std::string(kStage) + "/Dial").GetComponent<DynamicMultiplierView>();
    }
    static RewardPlacement& Placement() {
        return *Find(std::string(kStage) + "/Multiplier").GetComponent<RewardPlacement>();
    }
    bool Pressable(const std::string& name) {
        const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
        for (const auto& button : screen["buttons"]) {
            if (button["name"] == name)
                return true;
        }
        return false;
    }
    std::vector<std::string> Errors() const {
        return nlohmann::json::parse(_driver->Execute("state"))["errors"].get<std::vector<std::string>>();
    }
    static int64_t Gained() { return PlayerProfile::SoftCurrency() - kCoinsBefore; }

    static constexpr const char* kStage = "ScreensCanvas/WinScreen/Root/Stages/Scores";
    std::vector<int64_t> animated;

private:
    foundation::LevelMetaData _meta;
    engine::Subscription _animated;
};

TEST_F(ScoresStageTest, TheNeedlePicksTheZoneItStandsInAndTurnsBetweenItsAngles) {
    ScoresStage& stage = Win(10);
    DynamicMultiplierView& needle = Needle();
    needle.Pause();
    // The dial of the game: x2, x3, x5, x3, x2, each zone a fifth, from 90 degrees to -90.
    struct Case {
        float value;
        float multiplier;
        float angle;
    };
    const Case cases[] = {{0, 2, 90},     {0.1f, 2, 72},  {0.2f, 2, 54},  {0.2001f, 3, 54}, {0.4f, 3, 18}, {0.5f, 5, 0},
                          {0.6f, 5, -18}, {0.7f, 3, -36}, {0.8f, 3, -54}, {0.9f, 2, -72},   {1, 2, -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        needle.Restart();
        needle.Pause();
        needle.OnSystemUpdate(c.value / 0.85f);  // the dial's speed
        ASSERT_NEAR(needle.CurrentValue(), c.value, 1e-4f);
        EXPECT_EQ(needle.GetCurrentMultiplier(), c.multiplier) << "a value at a zone's upper limit is in that zone";
        float angle = Find(std::string(kStage) + "/Dial/Needle").LocalEulerAngles().z;
        if (angle > 180)
            angle -= 360;
        EXPECT_NEAR(angle, c.angle, 0.05f);
    }
    // Past the end it turns back; at the start it turns forth again.
    needle.Restart();
    needle.Pause();
    needle.OnSystemUpdate(2);
    needle.OnSystemUpdate(0.5f);
    EXPECT_NEAR(needle.CurrentValue(), 1 - 0.5f * 0.85f, 1e-4f);
    needle.OnSystemUpdate(3);
    needle.OnSystemUpdate(0.1f);
    EXPECT_NEAR(needle.CurrentValue(), 0.085f, 1e-4f);
    EXPECT_EQ(Find(std::string(kStage) + "/Dial/Zone3").GetComponent<engine::Text>()->GetText(), "<size=46>x</size>5");
    Shot("scores_stage");
    ExpectReadableAndInView(stage.Owner());
    // The stage's parts stand apart from each other and from the screen's emblem, and clear of the banner's strip.
    constexpr float kBannerZone = 300;  // canvas units
    const std::string root = "ScreensCanvas/WinScreen/Root/";
    const std::string parts[] = {"Emblem", "Stages/Scores/Coins", "Stages/Scores/Dial", "Stages/Scores/Multiplier",
                                 "Stages/Scores/NoThanks"};
    for (size_t i = 0; i < std::size(parts); ++i) {
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(Overlap(RectOf(Find(root + parts[i])), RectOf(Find(root + parts[j]))))
                << parts[i] << " overlaps " << parts[j];
        EXPECT_GE(RectOf(Find(root + parts[i])).y + testing::kSlack, kBannerZone) << parts[i];
    }
    EXPECT_TRUE(Pressable("Ad"));
    EXPECT_TRUE(Pressable("VipImprove")) << "a player who is not VIP is offered it";
}

TEST_F(ScoresStageTest, EachShowingPaysOneAnswerAndTheRecordGainsOnlyWhatTheMultiplierAdds) {
    enum class Answer { Reward, Free, Decline };
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        bool multiplied;
    };
    const Case cases[] = {
        {"a reward, then a second one", {Answer::Reward, Answer::Reward}, true},
        {"a decline, then a video's late reward", {Answer::Decline, Answer::Reward}, false},
        {"a video's reward, then the free one", {Answer::Reward, Answer::Free}, true},
        {"a reward, then a decline", {Answer::Reward, Answer::Decline}, true},
    };
    constexpr int64_t kCoins = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoresStage& stage = Win(kCoins);
        const float multiplier = Needle().GetCurrentMultiplier();
        for (Answer answer : c.answers) {
            if (answer == Answer::Reward)
                Placement().ReceiveReward.Publish();
            else if (answer == Answer::Free)
                stage.OnFreeRewardBtnClicked();
            else
                stage.Continue();
        }
        const int64_t reward = c.multiplied ? ScoresStage::MultipliedReward(multiplier, kCoins) : kCoins;
        EXPECT_EQ(Gained(), reward) << "the level's own coins were in the record already";
        EXPECT_EQ(animated, std::vector<int64_t>{reward}) << "the counter counts the whole reward up, once";
        EXPECT_EQ(Find(std::string(kStage) + "/Coins/Amount").GetComponent<engine::Text>()->GetText(),
                  "+" + std::to_string(reward));
        Run("wait 1.5");
        EXPECT_FALSE(stage.Owner().IsActiveSelf()) << "the stage completes when the coins land";
        Leave();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScoresStageTest, AVideoKeepsTheMultiplierOfItsPressAndTheStageEndsWhenTheCoinsLand) {
    constexpr int64_t kCoins = 40;
    Win(kCoins);
    float atPress = 0;
    float valueAtPress = 0;
    engine::Subscription press = Placement().AdShow.Subscribe(nullptr, [&] {
        atPress = Needle().GetCurrentMultiplier();
        valueAtPress = Needle().CurrentValue();
    });
    Run("tap Ad");
    Run("wait 1");
    EXPECT_EQ(Needle().CurrentValue(), valueAtPress) << "the needle holds while the video plays";
    for (int i = 0; i < 40 && !Pressable("CloseAdvertisement"); ++i)
        Run("wait 0.25");
    Run("tap CloseAdvertisement");
    Run("wait 0.1");
    press.Dispose();
    const int64_t reward = ScoresStage::MultipliedReward(atPress, kCoins);
    EXPECT_GT(reward, kCoins);
    EXPECT_EQ(Gained(), reward);
    EXPECT_FALSE(Pressable("NoThanks"));
    Run("wait 1.5");
    EXPECT_FALSE(Find(kStage).IsActiveSelf());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScoresStageTest, AVideoWithoutItsRewardLetsTheNeedleRunOnAndALaterRewardPaysTheMultiplierOfThePress) {
    struct Case {
        const char* what;
        engine::Subject<> RewardPlacement::*ended;
    };
    const Case cases[] = {
        {"the video failed to show, then a Vovodo", &RewardPlacement::AdShowFailed},
        {"the video was closed early, then its late reward", &RewardPlacement::AdClosed},
    };
    constexpr int64_t kCoins = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoresStage& stage = Win(kCoins);
        DynamicMultiplierView& needle = Needle();
        RewardPlacement& placement = Placement();
        placement.AdShow.Publish();
        const float atPress = needle.GetCurrentMultiplier();
        const float valueAtPress = needle.CurrentValue();
        EXPECT_FALSE(placement.Interactable());
        Run("wait 0.3");
        EXPECT_EQ(needle.CurrentValue(), valueAtPress);
        (placement.*c.ended).Publish();
        EXPECT_TRUE(placement.Interactable()) << "the button may be pressed again";
        // The needle runs on into another zone.
        for (int i = 0; i < 40 && needle.GetCurrentMultiplier() == atPress; ++i)
            Run("wait 0.05");
        EXPECT_NE(needle.CurrentValue(), valueAtPress);
        ASSERT_NE(needle.GetCurrentMultiplier(), atPress);
        placement.ReceiveReward.Publish();
        EXPECT_EQ(Gained(), ScoresStage::MultipliedReward(atPress, kCoins)) << "the zone under the needle at the press";
        Run("wait 1.5");
        EXPECT_FALSE(stage.Owner().IsActiveSelf());
        Leave();
    }
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScoresStageTest, NoThanksComesAfterItsDelayAndALevelWithoutCoinsOnlyGoesOn) {
    Win(25);
    Run("wait 2.2");
    EXPECT_FALSE(Pressable("NoThanks"));
    Run("wait 0.4");
    ASSERT_TRUE(Pressable("NoThanks"));
    Run("tap NoThanks");
    // A second tap that lands before the button is gone.
    Find(std::string(kStage) + "/NoThanks").GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(Gained(), 25) << "declined: the record keeps the level's coins";
    EXPECT_EQ(animated, std::vector<int64_t>{25});
    Run("wait 1.5");
    EXPECT_FALSE(Find(kStage).IsActiveSelf());
    Leave();

    Win(0);
    Run("wait 3");
    EXPECT_FALSE(Pressable("Ad"));
    EXPECT_FALSE(Pressable("NoThanks"));
    ASSERT_TRUE(Pressable("Continue"));
    Run("tap Continue");
    EXPECT_FALSE(Find(kStage).IsActiveSelf()) << "nothing to fly: the stage completes at once";
    EXPECT_TRUE(animated.empty());
    EXPECT_EQ(Gained(), 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ScoresStageTest, AVipTakesTheMultipliedCoinsForFreeAndBecomingOneSwapsTheButtons) {
    ScoresStage& stage = Win(20);
    ASSERT_TRUE(Pressable("VipImprove")) << "a player who is not VIP is offered it";
    Run("tap VipImprove");
    // The store's VIP offer opens with what a purchase made there does to the stage; the purchase is made.
    auto* offer = dynamic_cast<store::VipOfferPopup*>(
        foundation::UIManager::Instance()->GetPopup(foundation::PopupNames::VipOfferPopup));
    ASSERT_TRUE(offer && offer->IsActive());
    ASSERT_TRUE(offer->OnPurchaseComplete);
    VipStatus::Install([] { return true; });
    offer->OnPurchaseComplete();
    offer->Hide();
    Run("wait 0.6");
    EXPECT_TRUE(Pressable("FreeReward"));
    EXPECT_FALSE(Pressable("Ad"));
    EXPECT_FALSE(Pressable("VipImprove"));
    Run("wait 2.5");
    EXPECT_FALSE(Pressable("NoThanks")) << "the way out without the multiplier is gone";
    const float multiplier = Needle().GetCurrentMultiplier();
    Run("tap FreeReward");
    EXPECT_EQ(Gained(), ScoresStage::MultipliedReward(multiplier, 20));
    Run("wait 1.5");
    Leave();

    Win(20);
    EXPECT_TRUE(Pressable("FreeReward")) << "a VIP gets the free button from the start";
    EXPECT_FALSE(Pressable("Ad"));
    EXPECT_FALSE(Pressable("VipImprove"));
    EXPECT_EQ(Find(std::string(kStage) + "/Multiplier/Ad").LocalScale().y, 1) << "the swapped button is whole again";
    (void)stage;
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace screens
