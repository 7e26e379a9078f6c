// The chest stages of the win screens in the real game scene, played by taps as a player would: the key chests
// with their three views, keys that run out before the chests and the reward of keys, and the coins flown once,
// spread and with a sound, however fast continue is pressed and with the reward of keys out of reach meanwhile; the
// roulette's landings, a key each, and the won loot until nothing is left to roll for. SCRAPSTORM_SCREENS_SHOTS=DIR
// keeps the pictures.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/audio_object.h"
#include "foundation/profile/player_profile.h"
#include "screens/screens_layout_fixture.h"

namespace screens {
namespace {

using foundation::Hub;
using foundation::PlayerProfile;

class ChestStagesPlayTest : public testing::ScreensLayoutTest {
protected:
    /// Level 4 won with `keys` keys, normal or special; runs until the screen's chest stage is up, passing the scores
    /// and closing an interstitial that may come before it.
    void WinWithKeys(bool special, int32_t keys = 3) {
        PlayerProfile::SetKeys(keys);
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
        // The interstitial's stage of the fourth level brings the offer to remove advertisements, once.
        if (Pressable("DeclineNoAds")) {
            Run("tap DeclineNoAds");
            Run("wait 0.1");
        }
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
    /// Taps closed chests one after another, each spending a key.
    void OpenChests(int count) {
        for (int i = 0; i < count; ++i) {
            Run("tap OPEN");
            Run("wait 0.3");
        }
    }
    /// Long enough for a roll of three landings on the full wheel and the pause after it.
    static constexpr const char* kRollWait = "wait 7";
    /// The tap command for where that button stands now.
    std::string TapAt(const std::string& nameOrText) {
        const auto screen = nlohmann::json::parse(_driver->Execute("screen"));
        for (const auto& button : screen["buttons"]) {
            if (button["name"] == nameOrText || button["text"] == nameOrText)
                return fmt::format("tap {} {}", button["x"].get<float>(), button["y"].get<float>());
        }
        ADD_FAILURE() << "no " << nameOrText << " to tap";
        return "wait 0";
    }
    static void ExpectApart(const std::string& a, const std::string& b) {
        EXPECT_FALSE(Overlap(RectOf(Find(a)), RectOf(Find(b)))) << a << " overlaps " << b;
    }
    /// The coin icons in the air: active children of the flight layer.
    static std::vector<engine::SceneObject*> InTheAir() {
        std::vector<engine::SceneObject*> flying;
        for (engine::SceneObject* child : Find("ScreensCanvas/FlyingCoins").Children()) {
            if (child->IsActiveSelf())
                flying.push_back(child);
        }
        return flying;
    }
    /// Audio objects of the loaded scenes playing the loot sound now.
    static size_t LootSoundsPlaying() {
        const engine::Asset* loot = &engine::Content::LoadAsset("audio/loot");
        std::vector<engine::Scene*> scenes = engine::Scenes::Loaded();
        scenes.push_back(&engine::Scenes::Persistent());
        size_t playing = 0;
        for (const engine::Scene* scene : scenes) {
            for (const engine::SceneObject* root : scene->Roots()) {
                std::vector<foundation::AudioObject*> objects;
                root->GetComponentsInChildren(objects);
                for (const foundation::AudioObject* object : objects)
                    playing += object->Event() == loot ? 1 : 0;
            }
        }
        return playing;
    }
};

TEST_F(ChestStagesPlayTest, KeyChestsPayAsTheyOpenAKeyRewardRefillsAndTheCoinsFlyOnceHoweverFastContinueIsPressed) {
    // The second offer ever takes the default list: six chests, more than the three keys, the first of coins.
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
    EXPECT_TRUE(Shown(stage + "/Card/Grid/Chest6")) << "one chest for each of the list's six";
    Shot("chests_open");
    ExpectReadableAndInView(Find(stage));
    ExpectApart(stage + "/Card/Grid", stage + "/Keys");

    Run("tap OPEN");
    Run("wait 0.3");
    EXPECT_EQ(PlayerProfile::Keys(), 2);
    EXPECT_GT(PlayerProfile::SoftCurrency(), coinsBefore) << "a coin chest pays at once";

    OpenChests(2);
    EXPECT_EQ(PlayerProfile::Keys(), 0);
    ASSERT_TRUE(Shown(stage + "/GetKeys/Ad")) << "the keys ran out before the chests: a reward of keys is offered";
    EXPECT_TRUE(Shown(stage + "/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Keys"));
    Shot("chests_get_keys");
    ExpectReadableAndInView(Find(stage));
    ExpectApart(stage + "/GetKeys", stage + "/NoThanks");
    Run("tap Ad");
    Run("wait 0.5");
    CloseAdvertisementIfShown();
    EXPECT_EQ(PlayerProfile::Keys(), 3) << "the video paid three keys";
    EXPECT_TRUE(Shown(stage + "/Keys"));

    OpenChests(3);
    EXPECT_EQ(PlayerProfile::Keys(), 0);
    EXPECT_TRUE(Shown(stage + "/Continue")) << "every chest is open";
    EXPECT_FALSE(Shown(stage + "/Keys"));
    EXPECT_FALSE(Shown(stage + "/GetKeys/Ad"));
    Shot("chests_continue");
    ExpectReadableAndInView(Find(stage));
    const int64_t collected = PlayerProfile::SoftCurrency() - coinsBefore;

    TapRepeatedly("CONTINUE", 3);
    EXPECT_TRUE(Shown(stage)) << "the stage waits for its coins to land";
    Run("wait 2");
    EXPECT_EQ(countUps, std::vector<int64_t>{collected});
    EXPECT_EQ(PlayerProfile::SoftCurrency(), coinsBefore + collected) << "the flight credits nothing more";
    EXPECT_FALSE(Shown(stage));
    EXPECT_TRUE(Shown("ScreensCanvas/WinScreen/Root/Stages/Continue"));
}

TEST_F(ChestStagesPlayTest, LeavingWithCoinsSpraysThemWithASoundAndTheKeyRewardTakesNoPressWhileTheyFly) {
    PlayerProfile::SetChestOffersCount(1);
    PlayerProfile::SetZuvadar(1);
    WinWithKeys(false);
    const std::string stage = "ScreensCanvas/WinScreen/Root/Stages/Chests";
    ASSERT_TRUE(Shown(stage));
    OpenChests(3);
    ASSERT_TRUE(Shown(stage + "/GetKeys/Vovodo")) << "a player with a Vovodo is offered the keys for it";
    const std::string vovodoAt = TapAt("Vovodo");
    const size_t soundsBefore = LootSoundsPlaying();

    Run("tap No thanks");
    Run(vovodoAt);
    EXPECT_FALSE(Pressable("Vovodo")) << "the reward of keys stays on screen, but takes no press";
    EXPECT_EQ(PlayerProfile::Zuvadar(), 1) << "a Vovodo spent now would buy nothing";
    EXPECT_EQ(PlayerProfile::Keys(), 0);
    EXPECT_GT(LootSoundsPlaying(), soundsBefore) << "the coins leave with a sound";
    // The icons wait a moment where they appear: each at its own point around the grid, not one on another.
    const std::vector<engine::SceneObject*> icons = InTheAir();
    ASSERT_GE(icons.size(), 2u);
    float spread = 0;
    for (const engine::SceneObject* icon : icons)
        spread = std::max(spread, glm::distance(RectOf(*icon).Center(), RectOf(*icons.front()).Center()));
    EXPECT_GT(spread, 10) << "every icon leaves from the same point";
    Shot("chests_leaving");

    Run("wait 2");
    EXPECT_FALSE(Shown(stage));
    EXPECT_EQ(PlayerProfile::Zuvadar(), 1);
}

TEST_F(ChestStagesPlayTest, TheRouletteLandsOnAChestForEachKeyWithTheWonLootBetweenAndThenOnlyGoesOn) {
    // Four keys: a roll of three leaves one for another roll, which runs the keys out before the six chests; the
    // video's three keys then outlast the two chests left.
    WinWithKeys(true, 4);
    const std::string stage = "ScreensCanvas/SpecialWinScreen/Root/Stages/Roulette";
    ASSERT_TRUE(Shown(stage)) << "four keys bring up the roulette";
    EXPECT_EQ(PlayerProfile::ChestOffersCount(), 0) << "the roulette does not count the offer";
    EXPECT_TRUE(Shown(stage + "/Wheel/Roll"));
    EXPECT_FALSE(Shown(stage + "/Loot"));
    for (int tile = 1; tile <= 6; ++tile)
        EXPECT_TRUE(Shown(fmt::format("{}/Wheel/Ring/Tile{}", stage, tile))) << "a tile for each of the list's six";
    Shot("roulette");
    ExpectReadableAndInView(Find(stage));

    TapRepeatedly("ROLL", 2);
    Run(kRollWait);
    EXPECT_EQ(PlayerProfile::Keys(), 1) << "one roll lands on three chests, a key each, and a second press rolls none";
    ASSERT_TRUE(Shown(stage + "/Loot"));
    EXPECT_FALSE(Shown(stage + "/Wheel"));
    for (int tile = 1; tile <= 3; ++tile)
        EXPECT_TRUE(Shown(fmt::format("{}/Loot/Card/Tiles/Tile{}", stage, tile))) << "the three chests won";
    ASSERT_TRUE(Shown(stage + "/Loot/GetMore")) << "a key is left: another roll is offered";
    EXPECT_TRUE(Shown(stage + "/Loot/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Loot/GetKeys/Ad"));
    EXPECT_FALSE(Shown(stage + "/Loot/Continue"));
    Shot("roulette_more");
    ExpectReadableAndInView(Find(stage));
    Run("tap GetMore");
    Run("wait 0.3");
    ASSERT_TRUE(Shown(stage + "/Wheel/Roll")) << "the wheel is back for the key left";

    Run("tap ROLL");
    Run(kRollWait);
    EXPECT_EQ(PlayerProfile::Keys(), 0);
    EXPECT_TRUE(Shown(stage + "/Loot/Card/Tiles/Tile1"));
    EXPECT_FALSE(Shown(stage + "/Loot/Card/Tiles/Tile2")) << "one key, one chest";
    ASSERT_TRUE(Shown(stage + "/Loot/GetKeys/Ad")) << "the keys ran out before the chests: a reward of keys is offered";
    EXPECT_TRUE(Shown(stage + "/Loot/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Loot/GetMore"));
    EXPECT_FALSE(Shown(stage + "/Loot/Continue"));
    Shot("roulette_get_keys");
    ExpectReadableAndInView(Find(stage));
    Run("tap Ad");
    Run("wait 0.5");
    CloseAdvertisementIfShown();
    EXPECT_EQ(PlayerProfile::Keys(), 3) << "the video paid three keys";
    ASSERT_TRUE(Shown(stage + "/Wheel/Roll")) << "and the wheel is back";
    Shot("roulette_again");
    ExpectReadableAndInView(Find(stage));

    Run("tap ROLL");
    Run(kRollWait);
    EXPECT_EQ(PlayerProfile::Keys(), 1) << "the last two chests take two of the three keys";
    EXPECT_TRUE(Shown(stage + "/Loot/Continue")) << "all six chests of the list are won, with a key left";
    EXPECT_FALSE(Shown(stage + "/Loot/GetMore"));
    EXPECT_FALSE(Shown(stage + "/Loot/NoThanks"));
    EXPECT_FALSE(Shown(stage + "/Loot/GetKeys/Ad"));
    Shot("roulette_won");
    ExpectReadableAndInView(Find(stage));
    Run("tap CONTINUE");
    Run("wait 0.3");
    EXPECT_FALSE(Shown(stage));
    EXPECT_TRUE(Shown("ScreensCanvas/SpecialWinScreen/Root/Stages/Continue"));
}

}  // namespace
}  // namespace screens
