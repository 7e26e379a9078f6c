// The lobby, its tab bar and the in-level display as they stand in the real game scene: readable text, fingertip
// touch targets, nothing outside the view, counters and tabs apart. SCRAPSTORM_SCREENS_SHOTS=DIR keeps pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hub/hub.h"
#include "screens_layout_fixture.h"

namespace screens {
namespace {

using testing::ScreensLayoutTest;

TEST_F(ScreensLayoutTest, TheLobbyAndItsBarAreReadablePressableAndApart) {
    foundation::Hub::ShowLobbyScreen.Publish();
    Run("wait 1");
    Shot("lobby");
    ASSERT_TRUE(Find("ScreensCanvas/Lobby/Root").IsActiveSelf());
    ASSERT_TRUE(Find("ScreensCanvas/BottomBar/Root").IsActiveSelf());
    ExpectReadableAndInView(Find("ScreensCanvas/Lobby"));
    ExpectReadableAndInView(Find("ScreensCanvas/BottomBar"));

    const std::vector<std::string> apart[] = {
        {"Lobby/Root/TopBar/Coins", "Lobby/Root/TopBar/Zuvadar", "Lobby/Root/TopBar/Keys", "Lobby/Root/Level"},
        {"BottomBar/Root/Tabs/Shop", "BottomBar/Root/Tabs/Play", "BottomBar/Root/Tabs/Hands"},
        {"Lobby/Root/Hint", "BottomBar/Root", "Lobby/Root/Level"},
    };
    for (const auto& group : apart) {
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                EXPECT_FALSE(
                    Overlap(RectOf(Find("ScreensCanvas/" + group[i])), RectOf(Find("ScreensCanvas/" + group[j]))))
                    << group[i] << " overlaps " << group[j];
            }
        }
    }
}

TEST_F(ScreensLayoutTest, TheInLevelDisplayIsReadableWithItsBossAlertAndPowerButton) {
    foundation::Hub::LevelStarted.Publish();
    Find("ScreensCanvas/GameScreen/Root/BossAlert/Banner").SetActive(true);
    Find("ScreensCanvas/GameScreen/Root/SuperPower").SetActive(true);
    Run("wait 1");
    Shot("game_screen");
    ExpectReadableAndInView(Find("ScreensCanvas/GameScreen"));
    const char* parts[] = {"LevelBar", "Coins", "BossAlert", "SuperPower"};
    for (size_t i = 0; i < std::size(parts); ++i) {
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            const std::string a = std::string("ScreensCanvas/GameScreen/Root/") + parts[i];
            const std::string b = std::string("ScreensCanvas/GameScreen/Root/") + parts[j];
            EXPECT_FALSE(Overlap(RectOf(Find(a)), RectOf(Find(b)))) << a << " overlaps " << b;
        }
    }
}

}  // namespace
}  // namespace screens
