// The chest stages of the win screens in the real game scene, played by taps as a player would: the key chests
// with their three views, the reward of keys, and the coins flown once however fast continue is pressed; the
// roulette's rolls and won loot until nothing is left to roll for. SCRAPSTORM_SCREENS_SHOTS=DIR keeps the pictures.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "foundation/profile/player_profile.h"
#include "screens/screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

class ChestStagesPlayTest : public testing::ScreensLayoutTest {
protected:
    /// Level 4 won with three keys, normal or special; runs until the screen's chest stage is up, passing the scores
    /// and closing an interstitial that may come before it.
    void WinWithKeys(bool special) {
        PlayerProfile::SetKeys(3);
        // The feature track is done, so that the chests hand over straight to the continue stage.
        PlayerProfile::SetUnlockingFeatureData({5, 100, 0});
        PlayerProfile::SetVisualLevelIndex(3);
        foundation::LevelMetaData meta;
        meta.VisualLevelIndex = 3;
        meta.IsSpecial = special;
        Hub::LevelLoadingCompleted.Publish(meta);
        Hub::LevelStarted.Publish();
        Hub::LevelComplete.Publish();
        PlayerProfile::SetVisualLevelIndex(4);
        Run("wait 3");
        // The screen opens with the level's coins; this level earned none, and the scores stage's button goes on.
        Run("tap Continue");
        Run("wait 0.6");
        CloseAdvertisementIfShown();
    }
    /// Closes a test advertisement over the screen once its countdown lets it be closed.
    void CloseAdvertisementIfShown() {
        if (!AdvertisementShown())
            return;
        for (int tries = 0; tries < 30 && !Pressable("CloseAdvertisement"); ++tries)
            Run("wait 0.1");
        Run("tap CloseAdvertisement");
        Run("wait 0.3");
    }
    bool AdvertisementShown() {
        const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
        for (const auto& text : screen["texts"]) {
            if (text == "Test advertisement")
                return true;
        }
        return false;
    }
    /// Taps the button of that name or text `times` times where it was, as fast as a finger can.
    void TapRepeatedly(const std::string& nameOrText, int times) {
        const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
        for (const auto& button : screen["buttons"]) {
            if (button["name"] != nameOrText && button["text"] != nameOrText)
                continue;
            const std::string at = fmt::format("tap {} {}", button["x"].get<float>(), button["y"].get<float>());
            for (int i = 0; i < times; ++i)
                Run(at);
            return;
        }
        ADD_FAILURE() << "no " << nameOrText << " to tap";
    }
    bool Pressable(const std::string& nameOrText) {
        const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
        for (const auto& button : screen["buttons"]) {
            if (button["name"] == nameOrText || button["text"] == nameOrText)
                return true;
        }
        return false;
    }
    static bool Shown(const std::string& path) { return Find(path).IsActiveInHierarchy(); }
};

TEST_F(ChestStagesPlayTest, KeyChestsPayAsTheyOpenAKeyRewardRefillsAndTheCoinsFlyOnceHoweverFastContinueIsPressed) {
    // The second offer ever takes the default list: two coin chests.
    PlayerProfile::SetChestOffersCount(1);
    const int64_t coinsBefore = PlayerProfile::SoftCurrency();
    std::vector<int64_t> countUps;
    Hub::AnimateSoftCurrencyToProfile.Subscribe(nullptr, [&](int64_t coins) { countUps.push_back(coins); });
    WinWithKeys(false);
    const std::string stage = "ScreensCanvas/WinScreen/Root/Stages/Chests";
    ASSERT_TRUE(Shown(stage)) << "three keys bring up the key chests";
    EXPECT_EQ(PlayerProfile::ChestOffersCount(), 2);
    EXPECT_TRUE(Shown(stage + "/Keys"));
    EXPECT_FALSE(Shown(stage + "/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Continue"));
    EXPECT_FALSE(Shown(stage + "/Card/Grid/Chest3")) << "one chest for each of the list's two";
    Shot("chests_open");
    ExpectReadableAndInView(Find(stage));

    Run("tap OPEN");
    Run("wait 0.3");
    EXPECT_EQ(PlayerProfile::Keys(), 2);
    const int64_t firstChest = PlayerProfile::SoftCurrency() - coinsBefore;
    EXPECT_GT(firstChest, 0) << "a coin chest pays at once";

    // The keys are spent elsewhere: the reward of keys takes the panel's place, beside no-thanks.
    PlayerProfile::SetKeys(0);
    EXPECT_TRUE(Shown(stage + "/GetKeys/Ad"));
    EXPECT_TRUE(Shown(stage + "/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Keys"));
    Shot("chests_get_keys");
    ExpectReadableAndInView(Find(stage));
    Run("tap Ad");
    Run("wait 0.5");
    CloseAdvertisementIfShown();
    EXPECT_EQ(PlayerProfile::Keys(), 3) << "the video paid three keys";
    EXPECT_TRUE(Shown(stage + "/Keys"));

    Run("tap OPEN");
    Run("wait 0.3");
    EXPECT_EQ(PlayerProfile::Keys(), 2);
    EXPECT_TRUE(Shown(stage + "/Continue")) << "every chest is open";
    EXPECT_FALSE(Shown(stage + "/Keys"));
    Shot("chests_continue");
    const int64_t collected = PlayerProfile::SoftCurrency() - coinsBefore;

    TapRepeatedly("CONTINUE", 3);
    EXPECT_TRUE(Shown(stage)) << "the stage waits for its coins to land";
    Run("wait 2");
    EXPECT_EQ(countUps, std::vector<int64_t>{collected});
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coinsBefore + collected) << "the flight credits nothing more";
    EXPECT_FALSE(Shown(stage));
    EXPECT_TRUE(Shown("ScreensCanvas/WinScreen/Root/Stages/Continue"));
}

TEST_F(ChestStagesPlayTest, TheRouletteRollsForEachChestInTurnWithTheWonLootBetweenAndThenOnlyGoesOn) {
    WinWithKeys(true);
    const std::string stage = "ScreensCanvas/SpecialWinScreen/Root/Stages/Roulette";
    ASSERT_TRUE(Shown(stage)) << "three keys bring up the roulette";
    EXPECT_EQ(PlayerProfile::ChestOffersCount(), 0) << "the roulette does not count the offer";
    EXPECT_TRUE(Shown(stage + "/Wheel/Roll"));
    EXPECT_FALSE(Shown(stage + "/Loot"));
    Shot("roulette");
    ExpectReadableAndInView(Find(stage));

    TapRepeatedly("ROLL", 2);
    Run("wait 1.5");
    EXPECT_EQ(PlayerProfile::Keys(), 2) << "a press while the roll runs rolls nothing more";
    ASSERT_TRUE(Shown(stage + "/Loot"));
    EXPECT_FALSE(Shown(stage + "/Wheel"));
    EXPECT_TRUE(Shown(stage + "/Loot/GetMore"));
    EXPECT_TRUE(Shown(stage + "/Loot/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Loot/Continue"));
    Shot("roulette_won");
    ExpectReadableAndInView(Find(stage));

    Run("tap GetMore");
    Run("wait 0.3");
    EXPECT_TRUE(Shown(stage + "/Wheel/Roll"));
    Run("tap ROLL");
    Run("wait 1.5");
    EXPECT_EQ(PlayerProfile::Keys(), 1);
    EXPECT_TRUE(Shown(stage + "/Loot/Continue")) << "both chests of the list are won";
    EXPECT_FALSE(Shown(stage + "/Loot/GetMore"));
    EXPECT_FALSE(Shown(stage + "/Loot/NoThanks"));
    Run("tap CONTINUE");
    Run("wait 0.3");
    EXPECT_FALSE(Shown(stage));
    EXPECT_TRUE(Shown("ScreensCanvas/SpecialWinScreen/Root/Stages/Continue"));
}

}  // namespace
}  // namespace screens
