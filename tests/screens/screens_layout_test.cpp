// The lobby, its tab bar and the in-level display as they stand in the real game scene: readable text, fingertip
// touch targets, nothing outside the view, counters and tabs apart, the hint pulsing clear of a bar over a banner,
// long locations inside their panel, and the coin counters that flights aim at and that follow a level's coins.
// SCRAPSTORM_SCREENS_SHOTS=DIR keeps pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/ui/layout.h"
#include "foundation/data/table_builders.h"
#include "foundation/hub/hub.h"
#include "foundation/presentation/ab_tweeners.h"
#include "foundation/profile/player_profile.h"
#include "foundation/ui/ui_manager.h"
#include "screens/currency_counters.h"
#include "screens/location_bar.h"
#include "screens_layout_fixture.h"
#include "world/environment/obstacles.h"

namespace screens {
namespace {

using testing::kSlack;
using testing::ScreensLayoutTest;

// The layout tests drive the running game by publishing hub events, step it with `Run("wait ...")`
// and then measure rectangles in canvas units. The wait matters: what an event shows is measured
// only after the game has had frames to lay it out.
TEST_F(ScreensLayoutTest, TheLobbyAndItsBarAreReadablePressableAndApart) {
    foundation::Hub::ShowLobbyScreen.Publish();
    Run("wait 1");
    Shot("lobby");
    ASSERT_TRUE(Find("ScreensCanvas/Lobby/Root").IsActiveSelf());
    ASSERT_TRUE(Find("ScreensCanvas/BottomBar/Root").IsActiveSelf());
    // The check skips inactive objects, which is why both roots are asserted active first. With
    // the slack of 1, a text 31 units high or a button 109 units wide still passes.
    ExpectReadableAndInView(Find("ScreensCanvas/Lobby"));
    ExpectReadableAndInView(Find("ScreensCanvas/BottomBar"));

    // Each row is a group whose members must not touch one another; members of different rows are
    // not compared. `Level` is in two rows because it has neighbours both above and below. Paths
    // are relative to `ScreensCanvas`.
    const std::vector<std::string> apart[] = {
        {"Lobby/Root/TopBar/Coins", "Lobby/Root/TopBar/Zuvadar", "Lobby/Root/TopBar/Keys", "Lobby/Root/Level"},
        {"BottomBar/Root/Tabs/Shop", "BottomBar/Root/Tabs/Play", "BottomBar/Root/Tabs/Hands"},
        {"Lobby/Root/Hint", "BottomBar/Root", "Lobby/Root/Level"},
    };
    for (const auto& group : apart) {
        for (size_t i = 0; i < group.size(); ++i) {
            // Starting at `i + 1` takes each pair once, so the row of four gives six checks.
            // Rectangles that share an edge, or overlap by up to 1 unit, count as apart.
            for (size_t j = i + 1; j < group.size(); ++j) {
                EXPECT_FALSE(
                    Overlap(RectOf(Find("ScreensCanvas/" + group[i])), RectOf(Find("ScreensCanvas/" + group[j]))))
                    << group[i] << " overlaps " << group[j];
            }
        }
    }
}

/// The tab bar's height over the tallest banner strip we expect: 50 dp at three pixels a dp on a 1080-wide screen,
/// the strip's own padding of 35 and a gesture bar's inset of about 60.
constexpr float kBarHeightOverBanner = 220 + 20 + (150 + 35 + 60);

// The first half follows the pulse through showing, hiding and showing again. The second half
// measures how far the hint reaches at its largest and compares that with a bar raised by hand, as
// no banner is shown here.
TEST_F(ScreensLayoutTest, TheHintPulsesWhileTheLobbyShowsAndStaysClearOfTheBarOverABanner) {
    foundation::Hub::ShowLobbyScreen.Publish();
    Run("wait 0.3");
    engine::SceneObject& hint = Find("ScreensCanvas/Lobby/Root/Hint");
    auto* pulse = hint.GetComponent<foundation::ABScaler>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->IsRunning());
    EXPECT_GT(hint.LocalScale().x, 1.0f);
    foundation::Hub::RequestLevelStart.Publish();
    Run("wait 0.1");
    EXPECT_FALSE(pulse->IsRunning()) << "a hidden lobby does not pulse";
    foundation::Hub::LevelLoadingStarted.Publish({});
    foundation::Hub::ShowLobbyScreen.Publish();
    Run("wait 0.3");
    EXPECT_TRUE(pulse->IsRunning()) << "each showing starts the pulse again";

    // The hint at its largest over a whole pulse, against the bar raised over a banner.
    float largest = 0;
    // Eighty waits of 0.02 s sample about 1.6 s of the pulse, and the largest scale seen is kept.
    for (int frame = 0; frame < 80; ++frame) {
        Run("wait 0.02");
        largest = std::max(largest, hint.LocalScale().y);
    }
    // Without this check a pulse that hardly moved would make `grown` almost zero, and the last
    // comparison would only test the hint at rest.
    EXPECT_GT(largest, 1.05f);
    // The hint goes back to its rest state before it is measured, otherwise the growth added below
    // would be counted on top of a rectangle already enlarged.
    pulse->ForceA();
    const engine::Rect rest = RectOf(hint);
    // Half of the added height goes below the hint, as it grows about its middle. A hint 100 units
    // high at a largest scale of 1.1 reaches 5 units lower.
    const float grown = (largest - 1) * rest.height / 2;
    auto& bar = *Find("ScreensCanvas/BottomBar/Root").GetComponent<engine::RectTransform>();
    // The bar becomes 220 + 20 + 245 = 485 units high.
    bar.SetSizeWithCurrentAnchors(engine::Axis::Vertical, kBarHeightOverBanner);
    const engine::Rect barRect = RectOf(bar.Owner());
    // The y axis points up, so `rest.y - grown` is the lowest edge of the hint and `y + height` is
    // the top of the bar.
    EXPECT_GT(rest.y - grown, barRect.y + barRect.height) << "the hint sinks under the bar over a banner";
}

// Locations of several lengths are built in code and put into the real lobby's bar one after
// another, so the cells have to be laid out again for each count in the same panel.
TEST_F(ScreensLayoutTest, LocationsOfFifteenToTwentyFiveLevelsKeepTheirCellsAndIconsInsideThePanel) {
    foundation::Hub::ShowLobbyScreen.Publish();
    Run("wait 0.3");
    auto* bar = Find("ScreensCanvas/Lobby/Root/Level/LocationBar").GetComponent<LocationBarUI>();
    ASSERT_NE(bar, nullptr);
    for (const char* icon : {"Current/Icon", "Next/Icon"})
        EXPECT_TRUE(Find(std::string("ScreensCanvas/Lobby/Root/Level/LocationBar/") + icon).IsActiveSelf()) << icon;

    foundation::testing::TableBuilder tables;
    const auto picture = engine::Content::Load<engine::TextureAsset>("icons/screens/location_rooftops");
    const engine::Rect panel = RectOf(Find("ScreensCanvas/Lobby/Root/Level"));
    // The short location of 4 is there beside the long ones, so the same bar has to grow from few
    // cells to many.
    for (int count : {4, 15, 16, 25}) {
        SCOPED_TRACE(count);
        std::vector<engine::Ref<foundation::LevelData>> levels;
        for (int i = 0; i < count; ++i) {
            auto& level = tables.Keep<foundation::LevelData>();
            foundation::testing::SetField(level, "sceneName", std::string("rooftops_1"));
            levels.emplace_back(&level);
        }
        auto& location = tables.Keep<foundation::LocationConfig>();
        foundation::testing::SetField(location, "levels", levels);
        foundation::testing::SetField(location, "icon", picture);
        auto& order = tables.Keep<foundation::LocationOrderConfig>();
        foundation::testing::SetField(
            order, "locations",
            std::vector<engine::Ref<foundation::LocationConfig>>{engine::Ref<foundation::LocationConfig>(&location)});
        foundation::testing::SetField(*bar, "locationOrder", engine::Ref<foundation::LocationOrderConfig>(&order));
        // The index counts from zero, so `count - 1` puts the player on the last level of the
        // location: 24 for a location of 25.
        foundation::PlayerProfile::SetLocationLevelIndex(count - 1);
        bar->Refresh();
        // No frame runs between `Refresh()` and the measuring, so the layout is rebuilt here by
        // hand. Without it the rectangles would still be those of the previous count.
        engine::LayoutRebuilder::RebuildDirty();
        // The two icons go in first and the cells follow in order. The checks below rely on this:
        // `parts[0]` and `parts[1]` are the icons, `parts[2]` the first cell and `parts.back()`
        // the last.
        std::vector<const engine::SceneObject*> parts = {&Find("ScreensCanvas/Lobby/Root/Level/LocationBar/Current"),
                                                         &Find("ScreensCanvas/Lobby/Root/Level/LocationBar/Next")};
        for (const LocationBarCell* cell : bar->Cells()) {
            if (cell->Owner().IsActiveSelf())
                parts.push_back(&cell->Owner());
        }
        // One active cell per level plus the two icons, so 6 parts for a location of 4. It is an
        // ASSERT because the indexing below needs at least three parts.
        ASSERT_EQ(parts.size(), static_cast<size_t>(count) + 2);
        for (const engine::SceneObject* part : parts) {
            const engine::Rect rect = RectOf(*part);
            // Only the left and right edges are compared with the panel, as the row of cells grows
            // sideways with the count.
            EXPECT_GE(rect.x, panel.x - kSlack) << part->Path();
            EXPECT_LE(rect.x + rect.width, panel.x + panel.width + kSlack) << part->Path();
        }
        EXPECT_FALSE(Overlap(RectOf(*parts[0]), RectOf(*parts[2]))) << "the current icon overlaps the first cell";
        EXPECT_FALSE(Overlap(RectOf(*parts[1]), RectOf(*parts.back()))) << "the next icon overlaps the last cell";
        Shot("location_" + std::to_string(count));
    }
}

// Two counters of the same class are followed here. Coin flights aim at icons in the lobby, while
// the counter registered in `UIReferences` is the in-level one, and only that one may move when a
// box pays during a level.
TEST_F(ScreensLayoutTest, CoinFlightsAimAtTheLobbyCountersAndTheInLevelCounterFollowsTheCoinsABoxPays) {
    auto* references = foundation::UIReferences::Instance().TryGet();
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->CoinsDestination(), &Find("ScreensCanvas/Lobby/Root/TopBar/Coins/Icon"));
    EXPECT_EQ(references->ZuvadarDestination(), &Find("ScreensCanvas/Lobby/Root/TopBar/Zuvadar/Icon"));
    EXPECT_EQ(references->KeysDestination(), &Find("ScreensCanvas/Lobby/Root/TopBar/Keys/Icon"));
    auto* inLevel = Find("ScreensCanvas/GameScreen/Root/Coins").GetComponent<SoftCurrencyPanel>();
    auto* lobby = Find("ScreensCanvas/Lobby/Root/TopBar/Coins").GetComponent<SoftCurrencyPanel>();
    EXPECT_EQ(references->SoftCurrencyPanel(), inLevel) << "each level's start sets the counter it shows";

    foundation::Hub::ShowLobbyScreen.Publish();
    Run("wait 0.3");
    foundation::Hub::RequestLevelStart.Publish();
    Run("wait 1");
    ASSERT_TRUE(Find("ScreensCanvas/GameScreen/Root").IsActiveInHierarchy());
    // The balance is read once the level display is up, so the difference measured later is what
    // the crate paid.
    const int64_t before = foundation::PlayerProfile::SoftCurrency();
    EXPECT_EQ(inLevel->CurrentValue(), before);

    // A crate in front of the player, broken as a shot would break it.
    engine::Scene& world = *engine::Scenes::Active();
    // The crate is placed 4 units along z from the player's body, wherever the level has put the
    // player.
    const engine::Vec3 ahead = world.Find("Player/Body")->Position() + engine::Vec3(0, 0, 4);
    engine::SceneObject& crate =
        engine::Content::LoadTemplate("boxes/coin_box")->Instantiate(nullptr, ahead, engine::Quat(1, 0, 0, 0));
    auto* box = crate.GetComponent<world::Box>();
    ASSERT_NE(box, nullptr);
    Run("wait 0.2");
    box->Kill();
    Run("wait 0.5");
    const int64_t paid = before + box->Currency();
    // The payment is followed through three stages: the saved record, the value the counter holds
    // and the text it draws. The text must be the plain number, with no separators or shortening.
    EXPECT_EQ(foundation::PlayerProfile::SoftCurrency(), paid);
    EXPECT_EQ(inLevel->CurrentValue(), paid) << "the in-level counter shows the coins as they come";
    auto* amount = Find("ScreensCanvas/GameScreen/Root/Coins/Amount").GetComponent<engine::Text>();
    EXPECT_EQ(amount->GetText(), std::to_string(paid));
    EXPECT_EQ(lobby->CurrentValue(), before) << "the lobby's counter waits for its refresh and its count-up";
    Shot("coins_in_level");
}

// `LevelStarted` is published directly, without the lobby's start request, because only the look
// of the display is under test.
TEST_F(ScreensLayoutTest, TheInLevelDisplayIsReadableWithItsBossAlertAndPowerButton) {
    foundation::Hub::LevelStarted.Publish();
    // The alert and the power button are switched on by hand so that both are up together. Left
    // inactive, they would be skipped by the readability check and pass unmeasured.
    Find("ScreensCanvas/GameScreen/Root/BossAlert/Banner").SetActive(true);
    Find("ScreensCanvas/GameScreen/Root/SuperPower").SetActive(true);
    Run("wait 1");
    Shot("game_screen");
    ExpectReadableAndInView(Find("ScreensCanvas/GameScreen"));
    // The four parts are compared pairwise, six checks in all. `BossAlert` is measured by its own
    // rectangle, not by that of the `Banner` inside it.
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
