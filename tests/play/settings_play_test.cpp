// The lobby's settings panel in the real game: in a consent country its privacy button opens the privacy settings,
// with the sound off and the interstitial cooldown held until they close; the sound then follows the saved setting.
// One view opens at a time, and a panel closed by leaving the lobby leaves no privacy button behind. Elsewhere the
// panel has no privacy button.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/rect_transform.h"
#include "foundation/profile/player_profile.h"
#include "game_fixture.h"
#include "publisher_kit/ads/advertisement_manager.h"
#include "publisher_kit/consent/gdpr_view.h"

namespace play::testing {
namespace {

using publisher_kit::AdvertisementManager;

constexpr const char* kBackground = "ScreensCanvas/Lobby/Root/Settings/Background";
constexpr const char* kPrivacy = "ScreensCanvas/Lobby/Root/Settings/Root/Privacy";

class SettingsPlayTest : public GameTest {
protected:
    /// Starts a new player in that country, as far as the lobby; a consent country answers its consent screen.
    void StartIn(const std::string& country) {
        const std::filesystem::path file = _folder / "services.json";
        std::filesystem::create_directories(_folder);
        std::ofstream(file) << Json{{"country", country}}.dump();
        StartInFirstScene(_folder / "data", file.string());
        // The first level starts by itself: the panel is the second level's lobby's.
        Run("lobby");
        StartOnTheSecondLevel();
        Run("lobby");
    }
    float PanelHeight() { return Find(kBackground).GetComponent<engine::RectTransform>()->SizeDelta().y; }
    static int OpenPrivacyViews() {
        int open = 0;
        for (engine::Scene* scene : engine::Scenes::Loaded()) {
            for (engine::SceneObject* root : scene->Roots()) {
                if (root->GetComponent<publisher_kit::PrivacySettingsView>() && !root->IsDestroying())
                    ++open;
            }
        }
        return open;
    }
};

TEST_F(SettingsPlayTest, ThePrivacySettingsMuteAndHoldTheCooldownUntilTheyCloseAndTheSoundFollowsTheSetting) {
    StartIn("DE");
    Run("tap Gear");
    Run("wait 0.5");
    EXPECT_NEAR(PanelHeight(), 500, 0.5f);
    for (bool soundOff : {true, false}) {
        SCOPED_TRACE(soundOff ? "sound off" : "sound on");
        Run("tap Sound");
        ASSERT_EQ(foundation::PlayerProfile::SoundDisabled(), soundOff);
        EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), soundOff ? 0.0f : 1.0f);
        Run("tap Privacy");
        Run("wait 0.3");
        ASSERT_TRUE(TextVisible("Privacy settings"));
        EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f) << "silent while the privacy settings are open";
        EXPECT_FALSE(AdvertisementManager::isInterstitialTimer) << "the cooldown waits";
        Run("tap Close");
        Run("wait 0.3");
        EXPECT_FALSE(TextVisible("Privacy settings"));
        EXPECT_TRUE(AdvertisementManager::isInterstitialTimer);
        EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), soundOff ? 0.0f : 1.0f) << "the saved setting, not always 1";
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SettingsPlayTest, APrivacyTapWhileTheViewIsOpenOpensNoSecondOneAndTheButtonWorksAgainOnceItCloses) {
    StartIn("DE");
    Run("tap Gear");
    Run("wait 0.5");
    Run("tap Privacy");
    Run("wait 0.3");
    ASSERT_EQ(OpenPrivacyViews(), 1);
    // The view covers the panel, so the tap goes straight to the button, as one landing in the same frame would.
    Find(kPrivacy).GetComponent<engine::Button>()->Click();
    Run("wait 0.3");
    EXPECT_EQ(OpenPrivacyViews(), 1) << "no second view stacked on the first";
    Run("tap Close");
    Run("wait 0.3");
    EXPECT_EQ(OpenPrivacyViews(), 0);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 1.0f) << "one close restores the sound";

    // The close's consent event frees the button: it opens the view again, muting again.
    ASSERT_TRUE(Pressable("Privacy"));
    Run("tap Privacy");
    Run("wait 0.3");
    EXPECT_EQ(OpenPrivacyViews(), 1);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
    Run("tap Close");
    Run("wait 0.3");
    EXPECT_EQ(OpenPrivacyViews(), 0);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 1.0f);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SettingsPlayTest, LeavingTheLobbyWithThePanelOpenLeavesNoPrivacyButtonStandingOnReturn) {
    StartIn("DE");
    Run("tap Gear");
    Run("wait 0.5");
    ASSERT_TRUE(Pressable("Privacy"));
    Run("tap SHOP");
    Run("wait 0.5");
    Run("tap Play");
    Run("wait 0.5");
    EXPECT_NEAR(PanelHeight(), 150, 0.5f) << "closed at once";
    EXPECT_FALSE(Pressable("Privacy")) << "nothing stands below the closed gear";
    EXPECT_FALSE(Pressable("Sound"));
    Run("tap Gear");
    Run("wait 0.5");
    EXPECT_TRUE(Pressable("Privacy")) << "it comes with the panel again";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(SettingsPlayTest, OutsideTheConsentCountriesThePanelHoldsTheTwoSwitchesAlone) {
    StartIn("US");
    Run("tap Gear");
    Run("wait 0.5");
    EXPECT_NEAR(PanelHeight(), 400, 0.5f);
    EXPECT_TRUE(Pressable("Sound"));
    EXPECT_TRUE(Pressable("Vibration"));
    EXPECT_FALSE(Pressable("Privacy"));
    EXPECT_FALSE(Pressable("Restore"));
    Run("tap Gear");
    Run("wait 0.5");
    EXPECT_FALSE(Pressable("Sound"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

}  // namespace
}  // namespace play::testing
